#pragma once
// The quick layer box ("Layers"): a small stay-on-top tool window listing every layer, top
// first, with its On flag, name and kind; the layers of the active layer's kind are shown in
// black, the others greyed. It switches layers On and Off, picks the active layer among those
// of the current kind, renames, reorders, adds and deletes layers, shows the active layer alone
// and chooses whether the active layer is drawn on top. Map changes are undoable and mark the
// map changed. One box lives for the whole run (QuickLayerBox.h).
#include "ArrayHelpers.h"
#include "PanelEditUndo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TMAPQuickLayer;
}
class QMenu;
class QMenuBar;

class TMAPQuickLayer : public QWidget {
  Q_OBJECT
 public:
  explicit TMAPQuickLayer(QWidget* owner);
  ~TMAPQuickLayer() override;
  Ui::TMAPQuickLayer* form() const { return ui.get(); }

  int filterKind = -1;          // the active layer's kind at the last show, -1 none
  int selectedRow = -1;         // grid row picked last: 1 = first layer row, -1 none
  bool showingAll = true;       // false while "RESTORE" is offered
  DynamicArray<int> rowLayers;  // slot of each layer row, top first
  DynamicArray<int> savedOn;    // On flag of each row layer at the last refill

  void ShowLayersOfKind(int kind);
  void RefillLayerGrid();
  // Paints the grid's cells from the rows (texts, colours).
  void PaintGrid();
  // A press on layer row `row` (1 = first) in `column` with `button`.
  void InfGrdMouseDown(int row, int column, Qt::MouseButton button);
  void Button1Click();
  void MoveUpClick();
  void MoveDownClick();
  void KeepLayerOrderCBClick();
  void LyrNamChange(const QString& text);
  void DeleteSelectedLayer1Click();
  void AddLayerClick(int kind);
  // The zoom level a new object layer is pinned to; negative when the user cancels.
  int AskPinLevel();

  QMenu* addLayerMenu() const { return addMenu_; }
  // Menu items work only on a map, deleting only with a layer row selected.
  void UpdateMenuItems();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int RowLayer(int row) const;
  void Redraw();

  std::unique_ptr<Ui::TMAPQuickLayer> ui;
  QMenuBar* menuBar_ = nullptr;
  QMenu* addMenu_ = nullptr;
  QAction* deleteItem_ = nullptr;
  PanelEditUndo renameUndo_;  // typing a layer's name is one undo step
  bool filling_ = false;
};
