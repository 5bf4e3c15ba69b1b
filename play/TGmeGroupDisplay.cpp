/*
 * Runs a floating window that lists the units and cards held by one pool, card container or hex,
 * and turns mouse and menu input into changes of the game. SetUp must come first: it makes the
 * container object in shown_, which supplies caption, contents and kind ('U', 'C' or 'L'), and
 * without it the commands do nothing. Mouse events reach GridPress, GridRelease and StartDrag
 * through the grid's callbacks and alter selection, which the drag and menu commands then read in
 * window order. Commands change the game first and then fetch the rows again through
 * ShowWhatIsHeld, which also drops vanished items from the selection and empties the picture
 * cache.
 */
#include "TGmeGroupDisplay.h"

#include "Bitmaps.h"
#include "CardActions.h"
#include "Cards.h"
#include "FloatingWindows.h"
#include "ForcePools.h"
#include "GameRecords.h"
#include "LocationLists.h"
#include "MapUtilities.h"
#include "ModalDialogs.h"
#include "PiecePictures.h"
#include "TGMEDealCards.h"
#include "TGMEMoveCards.h"
#include "ui_TGMEMoveCards.h"
#include "Visibility.h"
#include "ui_TGmeGroupDisplay.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
const QColor CurrentRowColor(220, 248, 255);
// Side of the square the drag picture is fitted into; the proportions are kept, so one side may
// come out shorter.
constexpr int DragPictureSize = 45;
// Room the title bar's buttons (menu, minimise, close) take beside the caption.
constexpr int TitleButtonsWidth = 96;


// The selected items, in window order.
DynamicArray<int> InWindowOrder(const DynamicArray<int>& items, const DynamicArray<int>& selection) {
  // The set serves only for lookup. Walking items gives the result its order, so the order of the
  // clicks is lost and a selected item no longer listed drops out.
  const std::unordered_set<int> selected(selection.begin(), selection.end());
  DynamicArray<int> ordered;
  for (int unit : items)
    if (selected.count(unit)) ordered.push_back(unit);
  return ordered;
}
}  // namespace

// Empty by default, in which case StartDrag runs the drag itself with exec.
std::function<void(QDrag& drag)> TGmeGroupDisplay::runDrag;

// The callbacks hold this, so they must not outlive the window. TrackBar1 is connected only after
// its first value is set, so that setting does not reach TrackBar1Change and the grid is given the
// row height directly.
TGmeGroupDisplay::TGmeGroupDisplay(QWidget* owner, int index)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TGmeGroupDisplay>()),
      index_(index) {
  ui->setupUi(this);
  SetAlphaValue(225);
  GroupItemGrid* grid = ui->DrawGrid;
  baseColor = grid->viewport()->palette().color(QPalette::Window);
  rowHeight = 50;
  ui->TrackBar1->setValue(rowHeight);
  grid->SetRowHeight(rowHeight);
  grid->drawRow = [this](QPainter& painter, int row, const QRect& cell) { DrawRow(painter, row, cell); };
  grid->pressed = [this](QMouseEvent* event, int row) {
    GridPress(row, event->button(), event->globalPosition().toPoint(), event->modifiers());
  };
  grid->moved = [this](QMouseEvent* event, int row) {
    // A drag begins only when the pointer leaves the pressed row with the left button held; small
    // movements inside the row stay a click. Further moves during a drag change nothing.
    if (buttonDown && (event->buttons() & Qt::LeftButton) && row != currentRow) {
      if (!dragging) StartDrag();
      return;
    }
    dragging = false;
    unsetCursor();
  };
  grid->released = [this](QMouseEvent* event, int row) {
    GridRelease(row, event->button(), event->modifiers());
  };
  grid->dragEntered = [this](QDragEnterEvent* event) {
    piece_drag_struct drag;
    if (!PieceDragFromMime(event->mimeData(), drag)) return;
    const bool own = drag.sourceWindow == index_;
    const char kind = PieceDragKind(drag.units);
    // The window always accepts its own drag, which means a new order. A foreign one must match
    // the kind the container takes, and a container whose TakesKind is 0 takes none.
    if (!own && (!shown_ || shown_->TakesKind() == 0 || shown_->TakesKind() != kind)) return;
    if (!own) HighlightGroupWindows(kind, index_);
    event->acceptProposedAction();
  };
  grid->dragMoved = [](QDragMoveEvent* event) { event->acceptProposedAction(); };
  grid->dragLeft = [this](QDragLeaveEvent*) {
    HighlightGroupWindows(0, -1);
    // A stack's window gets out of the way of the map it was dragged from.
    if (dragging && WindowKind() == 'L') hide();
  };
  grid->dropped = [this](QDropEvent* event, int row) { HandleDrop(event, row); };
  connect(ui->btnSel, &QToolButton::clicked, this, [this] { btnSelClick(); });
  connect(ui->TrackBar1, &QSlider::valueChanged, this, [this](int value) { TrackBar1Change(value); });
  BuildPopup();
}

TGmeGroupDisplay::~TGmeGroupDisplay() = default;

// The window list works with 0 to 255, Qt with 0 to 1: the initial 225 becomes about 0.88.
void TGmeGroupDisplay::SetAlphaValue(int alpha) {
  alpha_ = alpha;
  setWindowOpacity(alpha / 255.0);
}

// A negative location selects the pool or card container given by number; otherwise the hex counts
// and container is ignored. On false the window has no container, so WindowKind returns 0 and
// Container and Location return -1.
bool TGmeGroupDisplay::SetUp(int container, int location) {
  shown_ = location < 0 ? MakePoolContainer(container) : MakeLocationContainer(location);
  if (!shown_) return false;
  setWindowTitle(shown_->Caption());
  items = shown_->Items();
  selection.clear();
  // Only a hex window shows itself here; showing a pool or card window is left to the caller.
  if (location >= 0 && isHidden()) show();
  ReloadItems();
  return true;
}

// Works on the current items and caption, so SetUp has to run before it. The window only ever
// grows: each side is the larger of its present and its needed size.
void TGmeGroupDisplay::FitToCards() {
  if (WindowKind() != 'C') return;
  // The largest of the pictures it shows; an empty container shows its back.
  QSize cardSize;
  for (int unit : items) {
    QImage picture;
    if (IsCard(unit)) DrawCardImage(unit, -1, !IsCardFaceShownToViewer(unit), -1, -1, picture);
    cardSize = cardSize.expandedTo(picture.size());
  }
  if (items.empty()) {
    QImage back;
    DrawCardImage(-1, Container(), true, -1, -1, back);
    cardSize = back.size();
  }
  // With no picture there is nothing to measure, and the height is a divisor below.
  if (cardSize.width() <= 0 || cardSize.height() <= 0) return;
  const QSize card = cardSize;
  QSlider* zoom = ui->TrackBar1;
  // The 4 are the 2 pixels kept free above and below the picture. If the slider stops at 100, a
  // card of 100 by 140 gets a row of 100 instead of 144, and the column becomes ceil(100 * 96 /
  // 140) + 4 = 73.
  const int row = std::clamp(card.height() + 4, zoom->minimum(), zoom->maximum());
  // A changed value runs TrackBar1Change, which passes the new height on to rowHeight and the
  // grid.
  zoom->setValue(row);
  // The picture is fitted into the cell less 2 pixels all round, keeping its proportions.
  const int column = int(std::ceil(double(card.width()) * (row - 4) / card.height())) + 4;
  GroupItemGrid* grid = ui->DrawGrid;
  const int frame = 2 * grid->frameWidth();
  const int scrollBar = grid->verticalScrollBar()->sizeHint().width();
  // The caption shares the title bar with the window's buttons.
  const int caption = fontMetrics().horizontalAdvance(windowTitle()) + TitleButtonsWidth;
  const int bar = std::max({ui->btnSel->sizeHint().height(), zoom->sizeHint().height()});
  // An empty window still gets room for one row; a longer list gets two and is scrolled.
  const int rows = std::clamp(int(items.size()), 1, 2);
  resize(std::max({width(), column + frame + scrollBar, caption}),
         std::max(height(), rows * row + frame + bar + layout()->spacing()));
}

void TGmeGroupDisplay::SetContainer(int container) {
  if (shown_) shown_->SetContainer(container);
}

// Takes the container's own order, discarding the user's. previousRow goes back to -1 because the
// old row number may now mean another item, so the next Shift click has no stale start. An empty
// list leaves currentRow at 0.
void TGmeGroupDisplay::ReloadItems() {
  ShowWhatIsHeld(false);
  previousRow = -1;
  unsetCursor();
  currentRow = std::max(int(items.size()) - 1, 0);
  ui->DrawGrid->ScrollToRow(currentRow);
  ui->DrawGrid->viewport()->update();
}

// Unlike ReloadItems this leaves the current row and the scroll position alone, apart from pulling
// currentRow back when the list got shorter.
void TGmeGroupDisplay::FollowGame() { ShowWhatIsHeld(true); }

// Brings items, selection, currentRow and the grid back in step with the container. A container
// that no longer exists closes the window, and nothing else is updated.
void TGmeGroupDisplay::ShowWhatIsHeld(bool keepOrder) {
  if (!shown_) return;
  if (!shown_->Exists()) {
    close();
    return;
  }
  setWindowTitle(shown_->Caption());
  DynamicArray<int> now = shown_->Items();
  if (keepOrder && shown_->KeepsWindowOrder()) {
    // The user's order for what is still there, newcomers after it in the container's order.
    const std::unordered_set<int> present(now.begin(), now.end());
    // Ensures each item is placed once, even if a list names it twice. Rows 5, 3, 9 with a
    // container now holding 3, 4, 5 give 5, 3 from the first loop and 4 from the second; 9 is
    // gone.
    std::unordered_set<int> placed;
    DynamicArray<int> kept;
    for (int unit : items)
      if (present.count(unit) && placed.insert(unit).second) kept.push_back(unit);
    for (int unit : now)
      if (placed.insert(unit).second) kept.push_back(unit);
    now = std::move(kept);
  }
  items = std::move(now);
  const std::unordered_set<int> listed(items.begin(), items.end());
  DynamicArray<int> still;
  for (int unit : selection)
    if (listed.count(unit)) still.push_back(unit);
  selection = std::move(still);
  // The row number is kept, not the item: after a change the current row may show a different
  // piece.
  if (currentRow >= int(items.size())) currentRow = std::max(int(items.size()) - 1, 0);
  pictures_.clear();  // a flip changes a picture without changing the list
  SetRows();
}

// The repaint is needed even when the count stays the same, since a new order or a flip changes
// only what the rows show.
void TGmeGroupDisplay::SetRows() {
  ui->DrawGrid->SetRowCount(int(items.size()));
  ui->DrawGrid->viewport()->update();
}

// The rows are loaded again whether or not the container took the items, so the window shows the
// true contents after a refusal too.
bool TGmeGroupDisplay::AcceptDroppedItems(const DynamicArray<int>& dropped) {
  const bool taken = shown_ && shown_->TakeItems(dropped);
  ReloadItems();
  return taken;
}

bool TGmeGroupDisplay::AcceptMapDrag(const DynamicArray<int>& units) {
  const bool taken = shown_ && shown_->TakeMapDrag(units);
  ReloadItems();
  return taken;
}

// Keeps one fitted picture per item, all for the same box. The reference points into the cache and
// holds only until the next call or until the cache is cleared, so copy the image to keep it
// longer.
const QImage& TGmeGroupDisplay::PictureOf(int unit, const QSize& box) {
  // A picture fitted to another size is of no use, so a change of column width or zoom empties the
  // whole cache.
  if (box != picturesBox_) {
    pictures_.clear();
    picturesBox_ = box;
  }
  auto found = pictures_.find(unit);
  if (found != pictures_.end()) return *found;
  QImage picture;
  // A card whose face the viewer may not see is drawn from its back. The choice is stored with the
  // picture, which is why ShowWhatIsHeld clears the cache after every change.
  if (IsCard(unit)) DrawCardImage(unit, -1, !IsCardFaceShownToViewer(unit), -1, -1, picture);
  else DrawUnitImage(unit, false, picture);
  QImage fitted;
  if (!picture.isNull() && box.width() > 0 && box.height() > 0)
    StretchBitmap(picture, fitted, box.width(), box.height(), true);
  // An empty picture is stored as well, so a failed drawing is not tried again at each repaint.
  return *pictures_.insert(unit, fitted);
}

void TGmeGroupDisplay::DrawRow(QPainter& painter, int row, const QRect& cell) {
  if (row < 0 || row >= int(items.size())) return;
  const int unit = items[size_t(row)];
  QColor fill = baseColor;
  // The later test wins: a row both current and selected gets the highlight colour.
  if (row == currentRow) fill = CurrentRowColor;
  if (FindIntInArray(unit, selection) >= 0) fill = QApplication::palette().color(QPalette::Highlight);
  painter.fillRect(cell, fill);
  // Leaves 2 pixels free on every side: a cell of 120 by 50 gives a box of 116 by 46.
  const QImage& picture = PictureOf(unit, QSize(cell.width() - 4, cell.height() - 4));
  if (!picture.isNull()) {
    painter.save();
    painter.setClipRect(cell);
    painter.drawImage(cell.topLeft() + QPoint(2, 2), picture);
    painter.restore();
  }
}

void TGmeGroupDisplay::GridPress(int row, Qt::MouseButton button, const QPoint& global,
                                 Qt::KeyboardModifiers modifiers) {
  // An empty window has nothing to press on.
  if (items.empty()) return;
  if (button == Qt::LeftButton) {
    // The row of the press before becomes the start of a Shift range: a click on row 1 and a Shift
    // click on row 4 select rows 1 to 4. A press below the rows sets currentRow to -1.
    previousRow = currentRow;
    currentRow = row;
    buttonDown = true;
    dragging = false;
    // A press on an item not selected selects it at once, as desktop lists do, so that a drag
    // starting there carries it. A press on a selected item leaves the choice to the release,
    // so that a drag carries the whole selection.
    chosenOnPress = row >= 0 && row < int(items.size()) && FindIntInArray(items[size_t(row)], selection) < 0;
    if (chosenOnPress) ChooseRow(row, modifiers);
    ui->DrawGrid->viewport()->update();
    return;
  }
  PreparePopup()->popup(global);
}

void TGmeGroupDisplay::GridRelease(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // A release counts only if its press is still open. StartDrag closes the press, so a release
  // after a drag cannot change the selection that was carried.
  const bool wasDown = buttonDown;
  buttonDown = false;
  unsetCursor();
  if (button != Qt::LeftButton || !wasDown || row < 0 || row >= int(items.size())) return;
  // The choice must be made once per click. With Ctrl a second ChooseRow would take out again the
  // item the press had just added.
  if (!chosenOnPress) ChooseRow(row, modifiers);
  chosenOnPress = false;
  dragging = false;
  ui->DrawGrid->viewport()->update();
}

// The row must be valid; both callers test it. Ctrl goes before Shift when both are held, and
// Shift adds its range to what is already selected. Shift without a usable previous row selects
// the item alone.
void TGmeGroupDisplay::ChooseRow(int row, Qt::KeyboardModifiers modifiers) {
  const int unit = items[size_t(row)];
  if (modifiers & Qt::ControlModifier) {
    SetListMembership(unit, selection, FindIntInArray(unit, selection) < 0);
  } else if ((modifiers & Qt::ShiftModifier) && previousRow >= 0 && previousRow != row &&
             previousRow < int(items.size())) {
    for (int r = std::min(previousRow, row); r <= std::max(previousRow, row); ++r)
      SetListMembership(items[size_t(r)], selection, true);
  } else {
    selection = {unit};
  }
}

void TGmeGroupDisplay::btnSelClick() {
  if (!selection.empty()) selection.clear();
  else selection = items;
  ui->DrawGrid->viewport()->update();
}

void TGmeGroupDisplay::TrackBar1Change(int position) {
  rowHeight = position;
  // The cache needs no clearing here: the new cell height gives DrawRow another box, and PictureOf
  // reacts to that.
  ui->DrawGrid->SetRowHeight(rowHeight);
}

void TGmeGroupDisplay::MoveSelectionToRow(int row) {
  // A drop below the rows arrives as -1 and leaves the order as it is.
  if (row < 0 || row >= int(items.size()) || selection.empty()) return;
  MoveItemsToPosition(items, InWindowOrder(items, selection), row);
  // Both row numbers follow the move, so the row dropped on becomes current and the earlier one
  // the start of a Shift range.
  previousRow = currentRow;
  currentRow = row;
  // A hex takes the new order as its draw order (a visitor's window only shows it); a pool keeps
  // it in the window only.
  if (shown_ && GameVals.loggedOnPlayer >= 0) shown_->Reorder(items);
  SetRows();
}

piece_drag_struct TGmeGroupDisplay::SelectionDrag() const {
  piece_drag_struct drag;
  // The receiver compares this number with its own to tell a new order within the window from a
  // move between containers.
  drag.sourceWindow = index_;
  drag.sourceKind = WindowKind();
  drag.container = Container();
  drag.location = Location();
  drag.units = InWindowOrder(items, selection);
  return drag;
}

// Does not return until the drag has ended, so the drop handlers, those of this window included,
// run in the middle of this method. The payload is fixed before that and does not follow later
// changes of the selection.
void TGmeGroupDisplay::StartDrag() {
  const piece_drag_struct carried = SelectionDrag();
  if (carried.units.empty()) return;
  dragging = true;
  setCursor(Qt::DragMoveCursor);
  auto* drag = new QDrag(this);
  drag->setMimeData(NewPieceDragMime(carried));
  // Asking with the box already in use keeps the cache; any other size would empty it.
  const QImage& picture = PictureOf(carried.units.front(), picturesBox_);
  if (!picture.isNull())
    drag->setPixmap(QPixmap::fromImage(picture.scaled(DragPictureSize, DragPictureSize, Qt::KeepAspectRatio)));
  SetWindowDragActive(true);
  if (runDrag) {
    runDrag(*drag);
    // After exec Qt disposes of the QDrag itself; where runDrag stands in for exec, that has to be
    // done here.
    drag->deleteLater();
  } else {
    drag->exec(Qt::MoveAction);
  }
  // Dropped or not, the drag is over; where nothing took it nothing moved.
  SetWindowDragActive(false);
  HighlightGroupWindows(0, -1);
  dragging = false;
  // The platform's drag consumes the button release, so the press is ended here instead of in
  // GridRelease.
  buttonDown = false;
  unsetCursor();
}

void TGmeGroupDisplay::HandleDrop(QDropEvent* event, int row) {
  piece_drag_struct drag;
  if (!PieceDragFromMime(event->mimeData(), drag)) return;
  event->acceptProposedAction();
  if (drag.sourceWindow == index_) {
    // Within the window: a new order.
    MoveSelectionToRow(row);
    HighlightGroupWindows(0, -1);
    return;
  }
  // The event's position is relative to the grid's viewport, while the routing works with a point
  // on the screen.
  RoutePieceDrop(event->mimeData(), ui->DrawGrid->viewport()->mapToGlobal(event->position().toPoint()));
}

// Runs once, from the constructor. The object names are the link to PreparePopup, which finds the
// entries by them, so a name must be changed in both places.
void TGmeGroupDisplay::BuildPopup() {
  grdPopCrd = new QMenu(this);
  grdPopCrd->setObjectName(QStringLiteral("grdPopCrd"));
  auto add = [this](const char* name, const QString& text) {
    QAction* action = grdPopCrd->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  connect(add("popFlipCard", QStringLiteral("Flip Selected")), &QAction::triggered, this,
          [this] { popFlipCardClick(); });
  connect(add("popCrdShuffle", QStringLiteral("Shuffle")), &QAction::triggered, this,
          [this] { popCrdShuffleClick(); });
  connect(add("popDeal", QStringLiteral("Deal")), &QAction::triggered, this, [this] { popDealClick(); });
  grdPopCrd->addSeparator();
  QMenu* cards = grdPopCrd->addMenu(QStringLiteral("Move Cards To"));
  // The name goes on the action that stands for the submenu in its parent, so PreparePopup can
  // hide or disable the submenu as a whole.
  cards->menuAction()->setObjectName(QStringLiteral("popMoveCards"));
  QMenu* units = grdPopCrd->addMenu(QStringLiteral("Move Units To"));
  units->menuAction()->setObjectName(QStringLiteral("popMoveUnits"));
  connect(add("popPickUpCards", QStringLiteral("Pickup Cards from board")), &QAction::triggered, this,
          [this] { popPickUpCardsClick(); });
}

// Visibility depends on the kind of window, enabling on its contents: a hex window has both Move
// entries, and one holding only units has "Move Cards To" greyed. The selection is not looked at
// here; the move commands return when it is empty.
QMenu* TGmeGroupDisplay::PreparePopup() {
  const char kind = WindowKind();
  auto find = [this](const char* name) { return grdPopCrd->findChild<QAction*>(QString::fromLatin1(name)); };
  QAction* flip = find("popFlipCard");
  QAction* moveCards = find("popMoveCards");
  QAction* moveUnits = find("popMoveUnits");
  find("popCrdShuffle")->setVisible(kind == 'C');
  find("popDeal")->setVisible(kind == 'C');
  find("popPickUpCards")->setVisible(kind == 'C');
  moveCards->setVisible(kind == 'C' || kind == 'L');
  moveUnits->setVisible(kind == 'U' || kind == 'L');
  flip->setEnabled(!items.empty());
  moveCards->setEnabled(false);
  moveUnits->setEnabled(false);
  const bool anyCard = std::any_of(items.begin(), items.end(), [](int unit) { return IsCard(unit); });
  if (anyCard) {
    QMenu* sub = moveCards->menu();
    // The containers on offer can change between two openings, so the entries are made anew;
    // clearing deletes the old ones together with their connections.
    sub->clear();
    DynamicArray<int> containers;
    ListCardContainers(containers);
    for (int container : containers) {
      QAction* entry = sub->addAction(GameVals.forcePools[size_t(container)].name);
      entry->setData(container);
      // The number is captured by value, because the loop variable and the list are gone when the
      // entry is clicked.
      connect(entry, &QAction::triggered, this, [this, container] { MoveSelectionToContainer(container); });
    }
    moveCards->setEnabled(!containers.empty());
  }
  const bool anyPiece = std::any_of(items.begin(), items.end(), [](int unit) { return !IsCard(unit); });
  if (anyPiece) {
    QMenu* sub = moveUnits->menu();
    sub->clear();
    DynamicArray<int> pools;
    ListVisibleUnitPools(GameVals.loggedOnPlayer, pools);  // kind 1 only, as the windows show
    for (int pool : pools) {
      QAction* entry = sub->addAction(GameVals.forcePools[size_t(pool)].name);
      entry->setData(pool);
      connect(entry, &QAction::triggered, this, [this, pool] { MoveSelectionToPool(pool); });
    }
    moveUnits->setEnabled(!pools.empty());
  }
  return grdPopCrd;
}

void TGmeGroupDisplay::popFlipCardClick() {
  if (!shown_) return;
  // Three filters in turn: the selection in window order, what the container holds of it, and what
  // the player may move. FollowGame then keeps order and selection, so a second flip acts on the
  // same items.
  FlipItems(ItemsPlayerMayMove(shown_->HeldOf(InWindowOrder(items, selection))));
  FollowGame();
}

void TGmeGroupDisplay::MoveSelectionToPool(int pool) {
  if (selection.empty() || !shown_) return;
  const DynamicArray<int> moving = ItemsPlayerMayMove(shown_->HeldOf(InWindowOrder(items, selection)));
  // When nothing may be moved the selection stays, so the user can still act on it.
  if (moving.empty()) return;
  MoveItemsToPool(pool, moving);
  RefreshGroupWindow('U', pool);
  // Cleared first because ReloadItems keeps the selection of items still present; selected items
  // that could not be moved would otherwise stay marked.
  selection.clear();
  ReloadItems();
}

void TGmeGroupDisplay::MoveSelectionToContainer(int container) {
  if (selection.empty() || !shown_) return;
  DynamicArray<int> cards;
  // A hex window can have units and cards selected together; the units are passed over and stay
  // where they are.
  for (int unit : ItemsPlayerMayMove(shown_->HeldOf(InWindowOrder(items, selection))))
    if (IsCard(unit)) cards.push_back(unit);
  if (cards.empty()) return;
  // To the bottom, face down; cards on the map are picked up from it.
  if (WindowKind() == 'L') PickUpCardsAction(cards, container, CardsToBottom, CardsFaceDown);
  else MoveCardsToContainerAction(cards, container, CardsToBottom, CardsFaceDown);
  RefreshGroupWindow('C', container);
  selection.clear();
  ReloadItems();
}

void TGmeGroupDisplay::popCrdShuffleClick() {
  if (WindowKind() != 'C') return;
  ShuffleContainerAction(Container());
  // ReloadItems and not FollowGame, which for a container that keeps the window's order would put
  // the rows back as they were before the shuffle.
  ReloadItems();
}

void TGmeGroupDisplay::popPickUpCardsClick() {
  if (WindowKind() != 'C' || !IsAnyCardOnMap()) return;
  TGMEMoveCards dialog(parentWidget() ? parentWidget() : this);
  dialog.setWindowTitle(QStringLiteral("Pickup Cards"));
  dialog.form()->btnMove->setText(QStringLiteral("Pickup"));
  // Centres the dialog on the main window: with the centre at 500, 400 and a dialog of 300 by 200,
  // whose own centre is 149, 99, the corner goes to 351, 301.
  if (parentWidget()) dialog.move(parentWidget()->geometry().center() - dialog.rect().center());
  if (RunModal(dialog) != QDialog::Accepted) return;
  PickUpAllCardsAction(Container(), dialog.Position(), dialog.Face());
  ReloadItems();
}

void TGmeGroupDisplay::popDealClick() {
  if (WindowKind() != 'C') return;
  TGMEDealCards dialog(parentWidget() ? parentWidget() : this);
  dialog.ShowDealCardsForDeck(Container());
  dialog.Dealt = false;
  // Lets the dialog bring the windows of the containers it names up to date while it is still
  // open.
  dialog.RefreshContainers = [](const DynamicArray<int>& containers) {
    for (int container : containers) RefreshGroupWindow('C', container);
  };
  if (parentWidget()) dialog.move(parentWidget()->geometry().center() - dialog.rect().center());
  RunModal(dialog);
  // The dialog's result is not asked for: the rows are fetched again however it was closed.
  ReloadItems();
}

void TGmeGroupDisplay::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event on losing activation as well as on gaining it; only the gain counts.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  NoteGroupWindowActivated(index_);
  FollowGame();
  if (WindowKind() == 'U' || WindowKind() == 'C') SetLocationWindowVisible('X');
}

void TGmeGroupDisplay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window can be shown without becoming active, so showing is noted as well.
  NoteGroupWindowActivated(index_);
}

// Closing hides the window but keeps the object, shown_ and items. Only the grid's rows and the
// mouse and selection state are reset; the next ShowWhatIsHeld sets the row count again.
void TGmeGroupDisplay::closeEvent(QCloseEvent* event) {
  selection.clear();
  buttonDown = false;
  dragging = false;
  ui->DrawGrid->SetRowCount(0);
  event->accept();
  // A pool or hand window closed by its own close box may have been the last of its kind on
  // screen: its button then comes up, once the window is gone.
  if (WindowKind() == 'U' || WindowKind() == 'C')
    QTimer::singleShot(0, this, [] { ShowGroupButtonsAsWindows(); });
}

// Reached by a release on the window outside the grid: it ends the press without choosing a row.
void TGmeGroupDisplay::mouseReleaseEvent(QMouseEvent* event) {
  buttonDown = false;
  unsetCursor();
  QWidget::mouseReleaseEvent(event);
}
