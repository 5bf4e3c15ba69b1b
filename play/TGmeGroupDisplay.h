#pragma once
// A floating group window: the items of one hex, unit pool or card container as a column of
// pictures. Clicks select (Shift a range, Ctrl one more or one less), a drag moves the selection
// within the window (a new order), into another window or onto the map, and the context menu
// flips the selection or sends it into a pool. What it shows and how items move is its
// container's (GroupContainers.h); the window follows the game after every change.
#include "ArrayHelpers.h"
#include "GroupContainers.h"
#include "PieceDrag.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TGmeGroupDisplay;
}
class QDrag;
class QMenu;
class QPainter;

class TGmeGroupDisplay : public QWidget {
 public:
  // `index`: the window's place in the group window list.
  TGmeGroupDisplay(QWidget* owner, int index);
  ~TGmeGroupDisplay() override;
  Ui::TGmeGroupDisplay* form() const { return ui.get(); }

  // A pool or card container (location below 0) or a hex. False when there is nothing the
  // window could show.
  bool SetUp(int container, int location);
  // A card window's first size: its rows as high as a card (up to the zoom bar's top), the
  // column wide enough for the card and the window for its caption.
  void FitToCards();
  // The items anew after a command of this window: the last row becomes current.
  void ReloadItems();
  // Follows the game: hides itself when its container is gone, else shows what it holds now,
  // keeping the selection of the items still there (and, in a pool, the order the user gave).
  void FollowGame();
  // Items dragged from another window; whether the container took them.
  bool AcceptDroppedItems(const DynamicArray<int>& items);
  // The units of the map drag in progress; whether the container took them.
  bool AcceptMapDrag(const DynamicArray<int>& units);

  char WindowKind() const { return shown_ ? shown_->Kind() : 0; }
  int Container() const { return shown_ ? shown_->Container() : -1; }
  int Location() const { return shown_ ? shown_->Location() : -1; }
  GroupContainer* Shown() const { return shown_.get(); }
  void SetContainer(int container);
  const DynamicArray<int>& Items() const { return items; }
  int Index() const { return index_; }
  int AlphaValue() const { return alpha_; }
  void SetAlphaValue(int alpha);

  // The grid's mouse handling (the row under the pointer, -1 below the rows).
  // A left press on an item not selected selects it (Shift and Ctrl as on release) so that a
  // drag from there carries it; on a selected item the release decides, unless a drag starts.
  void GridPress(int row, Qt::MouseButton button, const QPoint& global,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void GridRelease(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // "+/-": selects every item, or none when some are selected.
  void btnSelClick();
  void TrackBar1Change(int position);
  // The selected items moved to the row (a drag within the window).
  void MoveSelectionToRow(int row);
  // The context menu as it opens (items shown and enabled, submenus filled).
  QMenu* PreparePopup();
  void popFlipCardClick();
  void MoveSelectionToPool(int pool);
  // "Move Cards To": the selected cards to the bottom of the container, face down.
  void MoveSelectionToContainer(int container);
  void popCrdShuffleClick();
  void popDealClick();
  // Every card on the map into this deck or hand, placed and turned as the user chooses.
  void popPickUpCardsClick();
  // What a drag of the selection carries.
  piece_drag_struct SelectionDrag() const;
  // How a drag out of a window is carried out: the platform's own drag unless set (tests set it
  // to say where the drag ends).
  static std::function<void(QDrag& drag)> runDrag;

  DynamicArray<int> items;
  DynamicArray<int> selection;
  int rowHeight = 50;
  QColor baseColor = Qt::white;
  bool dragging = false;
  bool buttonDown = false;
  int currentRow = 0;
  int previousRow = -1;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The container's items now; keepOrder keeps the order the user gave the rows.
  void ShowWhatIsHeld(bool keepOrder);
  void DrawRow(QPainter& painter, int row, const QRect& cell);
  const QImage& PictureOf(int unit, const QSize& box);
  void SetRows();
  void StartDrag();
  // The selection after a click on the row: Ctrl adds or removes its item, Shift adds the rows
  // from the previous one, else the item alone.
  void ChooseRow(int row, Qt::KeyboardModifiers modifiers);
  void BuildPopup();
  void HandleDrop(class QDropEvent* event, int row);

  std::unique_ptr<Ui::TGmeGroupDisplay> ui;
  std::unique_ptr<GroupContainer> shown_;
  int index_;
  int alpha_ = 225;
  QMenu* grdPopCrd = nullptr;
  QHash<int, QImage> pictures_;
  QSize picturesBox_;
  bool chosenOnPress = false;  // the press already chose the selection
};
