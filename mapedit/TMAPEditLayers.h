#pragma once
// The "Map Layers" dialog: every layer of the open map in drawing order, top layer first; a
// layer is renamed and described, switched On or Off, given the zoom range it is drawn in,
// moved up or down, deleted, and layers of six kinds are added. Every change is recorded for
// undo and marks the map changed.
#include "ArrayHelpers.h"
#include "PanelEditUndo.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMAPEditLayers;
}
class TGenericHelpForm;

class TMAPEditLayers : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPEditLayers(QWidget* owner);
  ~TMAPEditLayers() override;
  Ui::TMAPEditLayers* form() const { return ui.get(); }

  int shownLayer = -1;       // slot shown on the right, -1 none
  DynamicArray<int> rowLayers;  // slot of each list row, top row first

  // The close box and Escape leave without a layer to make active.
  void reject() override;

  void FormActivate();
  void LayersClick(int row);
  void Button1Click();
  void XLayerClick();
  void MoveUpClick();
  void MoveDownClick();
  void CheckBox1Click();
  void Edit1KeyPress();
  void TrackBar1Change(int value);
  void TrackBar2Change(int value);
  void btnHelpClick();
  void AddLayerClick(int kind);

  void FillLayerList();
  void SelectLayerRow(int row);
  void ShowLayerInfo(int layer);
  void StoreLayerEdits(int layer);
  void ShowZoomRange(int layer);
  // Number of per-hex entries of the layer's kind that are not empty.
  static int CountKind(int layer);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Redraw();
  void MoveSelected(int direction);

  std::unique_ptr<Ui::TMAPEditLayers> ui;
  TGenericHelpForm* help_ = nullptr;
  bool activated_ = false;
  bool showing_ = false;       // controls being filled: their change events store nothing
  PanelEditUndo zoomUndo_;     // moving one layer's zoom range is one undo step
};
