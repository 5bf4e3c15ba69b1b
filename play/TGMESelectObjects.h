#pragma once
// The objects window: a stack unfolded, one row per piece (or card) the player may see, drawn
// as its picture (a card's face only while it lies face up). The picked rows are the main
// window's current selection (the list a map drag moves while the window is open); they can be
// flipped, sent to a pool, deck or hand the player may see, made the attackers of a new combat,
// or dragged to another place in the stack. Made once, not modal, kept on top.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QMenu;
class QMouseEvent;
class TMainForm;
namespace Ui {
class TGMESelectObjects;
}

class TGMESelectObjects : public QDialog {
  Q_OBJECT
 public:
  // The main window, which the window's combat is begun in.
  explicit TGMESelectObjects(TMainForm* owner);
  ~TGMESelectObjects() override;
  Ui::TGMESelectObjects* form() const { return ui.get(); }
  QMenu* popupMenu() const { return grdPop; }

  // Loads the items (units and cards) the player may see, in order; the location is not used.
  // The caller shows the window.
  void ShowObjects(const DynamicArray<int>& items, int location);
  // After an undo of one of this window's steps: rows and selection as the step kept them.
  // False (nothing done) while the window is hidden.
  bool RestoreAfterUndo();
  // Who sees which piece changed: the rows and the selection keep only what the player now
  // sees; fewer than two rows close the window.
  void ForgetUnseenItems();

  // The grid's mouse, by row (-1: outside the rows); with Ctrl or Shift as held.
  void DrawGridMouseDown(int row);
  void DrawGridMouseMove(int row);
  void DrawGridMouseUp(int row, Qt::KeyboardModifiers modifiers);
  // Right (or middle) press: fills and enables the menu for the row; ShowPopup also opens it.
  void PreparePopup(int row);
  void btnFlipClick();
  void btnSelClick();
  void TrackBar1Change();
  void popFlipUnitClick();
  void popFlipCardClick();
  void popBeginCombatClick();
  void MoveUnitsToPoolClick(int pool);
  void MoveCardsToContainerClick(int container);

  // The picture a row shows (what DrawGridDrawCell paints).
  QImage RowPicture(int row) const;

  DynamicArray<int> objectItems;
  int currentRow = -1;
  int previousRow = -1;
  int popupRow = -1;
  bool dragging = false;
  bool moved = false;
  int rowHeight = 50;
  QRgb defaultRowColour = 0xFFFFFFFF;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void InitialSelection();
  void Repaint();
  void Reload();
  int RowAt(int y) const;
  // After pieces left the stack: at least two rows stay open, fewer close the window.
  void AfterItemsLeft();
  void FlipItems(const DynamicArray<int>& items, const QString& caption);

  // What the window's undo steps keep: the rows and the selection as they are now.
  DynamicArray<int> UndoRows() const { return {currentRow, previousRow}; }

  TMainForm* mainForm = nullptr;
  std::unique_ptr<Ui::TGMESelectObjects> ui;
  QMenu* grdPop = nullptr;
  QMenu* moveCardsMenu = nullptr;
  QMenu* moveUnitsMenu = nullptr;
};

extern TGMESelectObjects* GMESelectObjects;

// Puts "Expand Selection" into the game pop-up menu; the window is made when first needed.
void InstallSelectObjects(TMainForm& form);
// The main window's objects window, made now when it is not made yet, then kept.
TGMESelectObjects* SelectObjectsWindow(TMainForm& form);
