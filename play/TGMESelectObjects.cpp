/*
 * Shows a stack of pieces and cards as a column of pictures in which the player selects, reorders,
 * flips and moves them or begins a combat. objectItems holds the rows in order, while the
 * selection lives in the shared CurrentSelection.units. ShowObjects fills the list, the viewport's
 * event filter turns the mouse into selection, drag and pop-up menu, and the commands act on the
 * selection or on the row under the menu. The highlight is painted into the row pictures, so a
 * change of selection shows only after Repaint. InstallSelectObjects ties the window to the map's
 * pop-up, to undo and to the closing of the game.
 */
#include "TGMESelectObjects.h"

#include "Bitmaps.h"
#include "CardActions.h"
#include "Cards.h"
#include "CombatInstall.h"
#include "DesktopLook.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "GamePopupMenu.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "PiecePictures.h"
#include "ReplayRecording.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TGMESelectObjects.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

TGMESelectObjects* GMESelectObjects = nullptr;

namespace {
constexpr int ObjectsUndoCode = 1001;
constexpr int LeaveToolUndoCode = -1;
constexpr QRgb SelectedRowColour = 0xFFDCF8FF;  // RGB (220, 248, 255)

int Viewer() { return GameVals.loggedOnPlayer; }
// A visitor looks: only a player logged on changes cards or begins a combat.
bool PlayerLoggedOn() { return Viewer() >= 0 && Viewer() < int(Players.size()); }

// The units under the last right click on the map, for "Expand Selection".
DynamicArray<int>& ExpandItems() {
  // Filled when the map's pop-up opens and read when its command is chosen, so it has to outlive
  // both calls.
  static DynamicArray<int> items;
  return items;
}
}  // namespace

TGMESelectObjects::TGMESelectObjects(TMainForm* owner)
    : QDialog(owner), mainForm(owner), ui(std::make_unique<Ui::TGMESelectObjects>()) {
  ui->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  setWindowOpacity(225.0 / 255.0);
  setModal(false);
  QTableWidget* grid = ui->DrawGrid;
  grid->setColumnWidth(0, 100);
  grid->setIconSize(QSize(100, rowHeight));
  // A table receives its mouse events on its viewport, not on itself, so the filter has to sit
  // there.
  grid->viewport()->installEventFilter(this);
  grid->viewport()->setMouseTracking(true);
  // RowPicture fills the whole cell itself, so it needs the table's own background colour for
  // plain rows.
  defaultRowColour = grid->palette().color(QPalette::Base).rgb();

  grdPop = new QMenu(this);
  grdPop->setObjectName(QStringLiteral("grdPop"));
  QAction* flipCard = grdPop->addAction(QStringLiteral("Flip Card"));
  // PreparePopup finds the flip and combat entries by their object names; a name changed here has
  // to change there too.
  flipCard->setObjectName(QStringLiteral("popFlipCard"));
  moveCardsMenu = grdPop->addMenu(QStringLiteral("Move Cards To"));
  moveCardsMenu->menuAction()->setObjectName(QStringLiteral("popMoveCards"));
  grdPop->addSeparator();
  QAction* flipUnit = grdPop->addAction(QStringLiteral("Flip Unit"));
  flipUnit->setObjectName(QStringLiteral("popFlipUnit"));
  moveUnitsMenu = grdPop->addMenu(QStringLiteral("Move Units To"));
  moveUnitsMenu->menuAction()->setObjectName(QStringLiteral("popMoveUnits"));
  grdPop->addSeparator();
  QAction* combat = grdPop->addAction(QStringLiteral("Begin Combat"));
  combat->setObjectName(QStringLiteral("popBeginCombat"));

  connect(flipCard, &QAction::triggered, this, [this] { popFlipCardClick(); });
  connect(flipUnit, &QAction::triggered, this, [this] { popFlipUnitClick(); });
  connect(combat, &QAction::triggered, this, [this] { popBeginCombatClick(); });
  connect(ui->btnFlip, &QPushButton::clicked, this, [this] { btnFlipClick(); });
  connect(ui->btnSel, &QPushButton::clicked, this, [this] { btnSelClick(); });
  connect(ui->TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
}

TGMESelectObjects::~TGMESelectObjects() {
  // The callbacks set up by InstallSelectObjects test this pointer before using the window, so it
  // must not outlive the window.
  if (GMESelectObjects == this) GMESelectObjects = nullptr;
}

void TGMESelectObjects::ShowObjects(const DynamicArray<int>& items, int /*location*/) {
  popupRow = -1;
  currentRow = previousRow = -1;
  ui->DrawGrid->viewport()->unsetCursor();
  // A piece the player may not see is not listed at all: not even its picture may show.
  objectItems.clear();
  // Keeps the order of the given items and drops invalid numbers, other kinds and repeats: 7, 3, 7
  // becomes 7, 3 when both may be seen.
  for (int item : items) {
    if (!IsValidUnit(item)) continue;
    const int kind = Units[size_t(item)].kind;
    if ((kind == 1 || kind == 2) && IsUnitVisible(item) && FindIntInArray(item, objectItems) < 0)
      objectItems.push_back(item);
  }
  Reload();
}

// Rebuilds the rows from objectItems and starts a fresh selection; whatever was selected before is
// replaced. The last item becomes the current row, or -1 when the list is empty.
void TGMESelectObjects::Reload() {
  ui->DrawGrid->setRowCount(int(objectItems.size()));
  InitialSelection();
  currentRow = int(objectItems.size()) - 1;
  ui->DrawGrid->setCurrentCell(currentRow, 0);
  Repaint();
}

void TGMESelectObjects::InitialSelection() {
  DynamicArray<int> pieces, cards;
  FilterGamePieces(objectItems, pieces);
  FilterCards(objectItems, cards);
  DynamicArray<int>& selection = CurrentSelection.units;
  // With a piece among the items, or no card, everything starts selected, cards included. A stack
  // of cards alone starts with its face-up cards, or with just the last listed card when all lie
  // face down.
  if (!pieces.empty() || cards.empty()) {
    selection = objectItems;
    return;
  }
  selection.clear();
  for (int card : cards)
    if (Units[size_t(card)].faceUp) selection.push_back(card);
  if (selection.empty() && !objectItems.empty()) selection.push_back(objectItems.back());
}

QImage TGMESelectObjects::RowPicture(int row) const {
  if (row < 0 || row >= int(objectItems.size())) return {};
  const int unit = objectItems[size_t(row)];
  QImage picture;
  if (IsCard(unit)) DrawCardImage(unit, -1, !IsCardFaceShownToViewer(unit), -1, -1, picture);
  else DrawUnitImage(unit, true, picture);
  const int W = ui->DrawGrid->columnWidth(0);
  QImage cell(W, rowHeight, QImage::Format_RGB32);
  QRgb fill = defaultRowColour;
  // Selection wins over the current row: a row that is both gets the highlight colour.
  if (FindIntInArray(unit, CurrentSelection.units) >= 0)
    fill = QApplication::palette().color(QPalette::Highlight).rgb();
  else if (row == ui->DrawGrid->currentRow())
    fill = SelectedRowColour;
  cell.fill(fill);
  if (picture.isNull() || picture.width() <= 0) return cell;
  // A picture is shrunk to the column; it is never enlarged beyond its own height when that
  // fits the row.
  const double f = double(W - 4) / picture.width();
  const int w = int(std::ceil(picture.width() * f));
  const int h = picture.height() <= rowHeight ? picture.height() : int(std::ceil(picture.height() * f));
  QImage scaled;
  StretchBitmap(picture, scaled, w, h, true);
  QPainter painter(&cell);
  painter.drawImage(QPoint(1, 1), scaled, QRect(0, 0, std::min(w, scaled.width()), std::min(h, scaled.height())));
  return cell;
}

void TGMESelectObjects::Repaint() {
  QTableWidget* grid = ui->DrawGrid;
  grid->setIconSize(QSize(grid->columnWidth(0), rowHeight));
  for (int row = 0; row < grid->rowCount(); ++row) {
    if (grid->rowHeight(row) != rowHeight) grid->setRowHeight(row, rowHeight);
    QTableWidgetItem* item = grid->item(row, 0);
    if (!item) {
      item = new QTableWidgetItem;
      // Without the selectable flag Qt marks no cells of its own, which leaves the highlight
      // painted by RowPicture as the one the player sees.
      item->setFlags(Qt::ItemIsEnabled);
      grid->setItem(row, 0, item);
    }
    item->setData(Qt::DecorationRole, QPixmap::fromImage(RowPicture(row)));
  }
  grid->viewport()->update();
}

int TGMESelectObjects::RowAt(int y) const { return ui->DrawGrid->rowAt(y); }

// Takes over the four mouse events of the viewport and returns true for them, so the table never
// handles them itself; that is why the release code sets the current cell explicitly. Events of
// other kinds go on to the dialog.
bool TGMESelectObjects::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ui->DrawGrid->viewport()) return QDialog::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return QDialog::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Only the height of the pointer counts. Below the last row rowAt gives -1, which the handlers
  // take as no row.
  const int row = RowAt(mouse->position().toPoint().y());
  // Qt sends the second press of a double click as its own event type. It has to start a press
  // too, or the release after it would find no drag and be dropped.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    if (mouse->button() == Qt::LeftButton) {
      DrawGridMouseDown(row);
    } else if (mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton) {
      PreparePopup(row);
      grdPop->popup(mouse->globalPosition().toPoint());
    }
  } else if (type == QEvent::MouseMove) {
    DrawGridMouseMove(row);
  } else if (mouse->button() == Qt::LeftButton) {
    DrawGridMouseUp(row, mouse->modifiers());
  }
  return true;
}

void TGMESelectObjects::DrawGridMouseDown(int row) {
  if (row < 0 || row >= int(objectItems.size())) return;
  // The row pressed before this one is kept as the other end of a Shift range.
  previousRow = currentRow;
  currentRow = row;
  // A press leaves the selection alone; whether it was a click or a drag is settled on release.
  dragging = true;
  moved = false;
}

void TGMESelectObjects::DrawGridMouseMove(int row) {
  // Coming back to the pressed row clears the flag again, so a release there counts as a click and
  // not as a drop.
  const bool over = dragging && row != currentRow;
  if (over == moved) return;  // the cursor is set only when it changes
  moved = over;
  if (moved) ui->DrawGrid->viewport()->setCursor(Qt::DragMoveCursor);
  else ui->DrawGrid->viewport()->setCursor(Qt::ArrowCursor);
}

void TGMESelectObjects::DrawGridMouseUp(int row, Qt::KeyboardModifiers modifiers) {
  const bool wasDragging = dragging;
  dragging = false;
  ui->DrawGrid->viewport()->setCursor(Qt::ArrowCursor);
  // A release without a press on a row, or outside the rows, changes neither order nor selection.
  if (!wasDragging || row < 0 || row >= int(objectItems.size())) {
    moved = false;
    return;
  }
  DynamicArray<int>& selection = CurrentSelection.units;
  // What moves is the whole selection, not the pressed row. The new order is applied to
  // objectItems and to the draw order before the map and the list are drawn again.
  if (moved && row != currentRow) {
    moved = false;
    // A drop: the picked rows go to that place, and on top of the stack on the map.
    const DynamicArray<int> picked = selection;
    MoveItemsToPosition(objectItems, picked, row);
    ChangeDrawOrder(picked, true);
    previousRow = currentRow;
    currentRow = row;
    ui->DrawGrid->setCurrentCell(row, 0);
    RedrawGameMap();
    Repaint();
    return;
  }
  moved = false;
  const int item = objectItems[size_t(row)];
  if (modifiers & Qt::ControlModifier) {
    SetListMembership(item, selection, FindIntInArray(item, selection) < 0);
  } else if ((modifiers & Qt::ShiftModifier) && previousRow >= 0 && previousRow != row) {
    // The range runs from the row pressed before to this one in either direction and only adds:
    // after row 5, Shift on row 2 selects rows 2 to 5 and keeps what was already selected. The
    // upper end is cut to the list because row numbers restored by an undo may lie past it.
    const int from = std::min(previousRow, row);
    const int to = std::min(std::max(previousRow, row), int(objectItems.size()) - 1);
    for (int r = from; r <= to; ++r) SetListMembership(objectItems[size_t(r)], selection, true);
  } else {
    selection = {item};
  }
  ui->DrawGrid->setCurrentCell(row, 0);
  Repaint();
}

// Releases over the rows are used up by the event filter; one that reaches the dialog itself ends
// the drag without a drop.
void TGMESelectObjects::mouseReleaseEvent(QMouseEvent* event) {
  dragging = false;
  moved = false;
  ui->DrawGrid->viewport()->setCursor(Qt::ArrowCursor);
  QDialog::mouseReleaseEvent(event);
}

// Prepares the menu for the row clicked and for the selection, which a right click does not
// change. The flip entries follow the clicked row, while the move and combat entries follow the
// selection. Everything that depends on a test is disabled first, so an early return leaves it
// off.
void TGMESelectObjects::PreparePopup(int row) {
  popupRow = row >= 0 && row < int(objectItems.size()) ? row : -1;
  const auto action = [this](const char* name) { return grdPop->findChild<QAction*>(QLatin1String(name)); };
  QAction* flipUnit = action("popFlipUnit");
  QAction* flipCard = action("popFlipCard");
  flipUnit->setEnabled(false);
  flipCard->setEnabled(false);
  moveCardsMenu->menuAction()->setEnabled(false);
  moveUnitsMenu->menuAction()->setEnabled(false);
  action("popBeginCombat")->setEnabled(PlayerLoggedOn() && !CurrentSelection.units.empty());
  if (popupRow >= 0) {
    const int unit = objectItems[size_t(popupRow)];
    if (IsCard(unit))
      flipCard->setEnabled(PlayerLoggedOn());
    else if (Units[size_t(unit)].flipTo >= 0 && MayMovePiece(Viewer(), unit))
      flipUnit->setEnabled(true);
  }

  DynamicArray<int> cards;
  FilterCards(CurrentSelection.units, cards);
  if (!cards.empty() && PlayerLoggedOn()) {
    // Built anew each time, since the containers offered depend on the viewer. Clearing the menu
    // deletes the entries it owns, and their connections go with them.
    moveCardsMenu->clear();
    DynamicArray<int> containers;
    ListVisibleCardContainers(Viewer(), containers);
    for (int container : containers) {
      QAction* entry = moveCardsMenu->addAction(GameVals.forcePools[size_t(container)].name);
      entry->setData(container);
      connect(entry, &QAction::triggered, this,
              [this, container] { MoveCardsToContainerClick(container); });
    }
    moveCardsMenu->menuAction()->setEnabled(!containers.empty());
  }

  DynamicArray<int> pieces;
  FilterGamePieces(CurrentSelection.units, pieces);
  // The move entry stays disabled unless at least one selected piece may be moved by the viewer; a
  // mixed selection is enough, as MoveUnitsToPoolClick drops the others.
  if (PiecesPlayerMayMove(Viewer(), pieces).empty()) return;
  moveUnitsMenu->clear();
  DynamicArray<int> pools;
  ListVisiblePiecePools(Viewer(), pools);
  for (int pool : pools) {
    QAction* entry = moveUnitsMenu->addAction(GameVals.forcePools[size_t(pool)].name);
    entry->setData(pool);
    connect(entry, &QAction::triggered, this, [this, pool] { MoveUnitsToPoolClick(pool); });
  }
  moveUnitsMenu->menuAction()->setEnabled(!pools.empty());
}

// Flips cards and pieces together as one action. The change callback notes what really turned and
// the record callback writes just that, so change has to run first. Both hold the parameters or
// local lists by reference and must not be used after this call returns.
void TGMESelectObjects::FlipItems(const DynamicArray<int>& items, const QString& caption) {
  DynamicArray<int> cards, units;
  game_action_struct action;
  action.caption = caption;
  action.undoCode = ObjectsUndoCode;
  // The current row comes first and the previous one second, the order in which RestoreAfterUndo
  // reads its rows.
  action.undoListA = {currentRow, previousRow};
  action.undoListB = CurrentSelection.units;
  action.change = [&items, &cards, &units](DynamicArray<int>& hexes) {
    for (int item : items) {
      if (!IsValidUnit(item)) continue;
      units_struct& u = Units[size_t(item)];
      if (u.kind == 2) {
        u.faceUp = u.faceUp ? 0 : 1;
        cards.push_back(item);
      } else if (u.flipTo >= 0 && MayMovePiece(Viewer(), item) && FlipUnit(item) == 1) {
        units.push_back(item);
      } else {
        continue;
      }
      hexes.push_back(Units[size_t(item)].location);
    }
    // False tells the action that nothing turned, for example when the selection was empty.
    return !cards.empty() || !units.empty();
  };
  action.record = [&cards, &units] {
    if (!cards.empty()) RecordCardsFlipped(-1, cards);
    if (!units.empty()) RecordUnitsFlipped(-1, units);
  };
  PerformGameAction(std::move(action));
  Repaint();
}

void TGMESelectObjects::btnFlipClick() {
  // A copy, because FlipItems reads its items by reference while the action runs and the shared
  // selection could change meanwhile.
  const DynamicArray<int> selection = CurrentSelection.units;
  FlipItems(selection, QStringLiteral("Flip Units/Cards"));
}

void TGMESelectObjects::popFlipUnitClick() {
  // The list can change while the menu is open, so the remembered row is tested again before it is
  // used.
  if (popupRow < 0 || popupRow >= int(objectItems.size())) return;
  const int unit = objectItems[size_t(popupRow)];
  if (IsCard(unit)) return;
  FlipItems({unit}, QStringLiteral("Flip Unit"));
}

void TGMESelectObjects::popFlipCardClick() {
  if (popupRow < 0 || popupRow >= int(objectItems.size()) || !PlayerLoggedOn()) return;
  const int card = objectItems[size_t(popupRow)];
  if (!IsCard(card)) return;
  FlipCardsAction({card}, QStringLiteral("Flip Card"), ObjectsUndoCode, UndoRows(),
                  CurrentSelection.units);
  Repaint();
}

void TGMESelectObjects::popBeginCombatClick() {
  if (CurrentSelection.units.empty() || !PlayerLoggedOn() || !mainForm) return;
  // Closing empties the selection: the attackers are a copy.
  const DynamicArray<int> attackers = CurrentSelection.units;
  // The first selected item gives the location of the combat, which is why an empty selection is
  // turned away above.
  BeginCombatSelection(*mainForm, 1, LocationOf(attackers[0]), true, attackers);
  close();
}

void TGMESelectObjects::btnSelClick() {
  // A partial selection is cleared first: with 2 of 5 rows selected, one click leaves none and the
  // next selects all 5.
  if (!CurrentSelection.units.empty()) CurrentSelection.units.clear();
  else CurrentSelection.units = objectItems;
  Repaint();
}

void TGMESelectObjects::TrackBar1Change() {
  // Repaint gives the rows this height and scales the pictures again to fit it.
  rowHeight = ui->TrackBar1->value();
  Repaint();
}

void TGMESelectObjects::MoveUnitsToPoolClick(int pool) {
  if (CurrentSelection.units.empty()) return;
  // Only to a pool the player may see, and only the player's own pieces once the game is on.
  DynamicArray<int> offered;
  ListVisiblePiecePools(Viewer(), offered);
  if (FindIntInArray(pool, offered) < 0) return;
  DynamicArray<int> pieces;
  FilterGamePieces(CurrentSelection.units, pieces);
  pieces = PiecesPlayerMayMove(Viewer(), pieces);
  if (pieces.empty()) return;
  game_action_struct action;
  action.caption = QStringLiteral("Move objects to container");
  action.undoCode = LeaveToolUndoCode;
  // The hexes are noted before the move, while the pieces still have their old locations.
  for (int unit : pieces) action.hexes.push_back(Units[size_t(unit)].location);
  // These callbacks hold their own copies of the pool and the pieces, unlike those in FlipItems.
  action.change = [pool, pieces](DynamicArray<int>&) { return MoveUnitsToPool(pool, pieces) == 1; };
  action.record = [pool, pieces] { RecordUnitsMovedToPool(pool, pieces); };
  // When the action fails, the list and the selection stay as they were.
  if (!PerformGameAction(std::move(action))) return;
  RefreshGroupWindows();
  for (int unit : pieces) {
    RemoveIntFromArray(unit, objectItems);
    RemoveIntFromArray(unit, CurrentSelection.units);
  }
  AfterItemsLeft();
}

void TGMESelectObjects::MoveCardsToContainerClick(int container) {
  if (CurrentSelection.units.empty() || !PlayerLoggedOn()) return;
  // Only to a deck or hand the player may see.
  if (!IsCardContainerVisibleToPlayer(Viewer(), container)) return;
  DynamicArray<int> cards;
  FilterCards(CurrentSelection.units, cards);
  if (!PickUpCardsAction(cards, container, CardsToBottom, CardsFaceDown,
                         QStringLiteral("Move cards to deck/hand")))
    return;
  RefreshGroupWindows();
  // Success of the action does not mean that each card went, so every card's location is looked at
  // before it leaves the list.
  for (int card : cards) {
    if (HexOnMap(LocationOf(card))) continue;  // not taken: it stays in the stack
    RemoveIntFromArray(card, objectItems);
    RemoveIntFromArray(card, CurrentSelection.units);
  }
  AfterItemsLeft();
}

// The window is for choosing within a stack, so it closes when fewer than two items are left:
// moving 2 of 3 closes it, moving 1 of 3 reloads the other two with a fresh selection.
void TGMESelectObjects::AfterItemsLeft() {
  if (objectItems.size() >= 2) {
    Reload();
    return;
  }
  close();
}

void TGMESelectObjects::ForgetUnseenItems() {
  const auto unseen = [](int unit) { return !IsUnitVisible(unit); };
  const auto from = std::remove_if(objectItems.begin(), objectItems.end(), unseen);
  // When nothing has vanished, the selection and the current row are left alone; otherwise both
  // are set anew by the reload.
  if (from == objectItems.end()) return;
  objectItems.erase(from, objectItems.end());
  DynamicArray<int>& selection = CurrentSelection.units;
  selection.erase(std::remove_if(selection.begin(), selection.end(), unseen), selection.end());
  AfterItemsLeft();
}

// Puts back the two row numbers and the selection, with -1 for a row that was not stored. False
// means the window was not showing and did nothing.
bool TGMESelectObjects::RestoreAfterUndo() {
  if (!isVisible()) return false;
  const DynamicArray<int>& rows = PendingUndo.FirstList;
  currentRow = rows.size() > 0 ? rows[0] : -1;
  previousRow = rows.size() > 1 ? rows[1] : -1;
  CurrentSelection.units = PendingUndo.SecondList;
  Repaint();
  RedrawGameMap();
  return true;
}

void TGMESelectObjects::closeEvent(QCloseEvent* event) {
  // The selection is shared, so it is emptied with the list; callers that still need the items
  // take a copy before closing.
  CurrentSelection.units.clear();
  objectItems.clear();
  ui->DrawGrid->setRowCount(0);
  ui->DrawGrid->verticalHeader()->setDefaultSectionSize(1);
  QDialog::closeEvent(event);
}

TGMESelectObjects* SelectObjectsWindow(TMainForm& form) {
  return KeptPart(GMESelectObjects, &form, [&form] { return new TGMESelectObjects(&form); });
}

void InstallSelectObjects(TMainForm& form) {
  InstallObjectsWindowRestore([] { return GMESelectObjects && GMESelectObjects->RestoreAfterUndo(); });
  // The window is made on first use, so the callbacks look it up when they run instead of keeping
  // a pointer from installation.
  QObject::connect(&form, &TMainForm::piecesShownChanged, &form, [] {
    if (GMESelectObjects && GMESelectObjects->isVisible()) GMESelectObjects->ForgetUnseenItems();
  });
  // Its hex and items were the game's.
  QObject::connect(&form, &TMainForm::gameClosed, &form, [] {
    if (GMESelectObjects) GMESelectObjects->close();
  });

  QMenu* popup = GamePopupMenu(form);
  auto* expand = new QAction(QStringLiteral("Expand Selection"), popup);
  expand->setObjectName(QStringLiteral("gmePopSelectCards"));
  popup->addAction(expand);
  form.BindCommand("gmePopSelectCards", [&form] {
    const DynamicArray<int> items = ExpandItems();
    if (items.empty()) return;
    TGMESelectObjects* window = SelectObjectsWindow(form);
    window->ShowObjects(items, LocationOf(items[0]));
    window->show();
    window->raise();
  });
  // The pop-up offers a player the stack under the pointer when it holds more than one piece or
  // card.
  form.showGamePopup = [&form, expand, previous = form.showGamePopup](const MapPointer& pointer) {
    DynamicArray<int> units;
    int pieces = 0, cards = 0;
    if (GameVals.loggedOnPlayer >= 0) UnitsAtPixel(0, pointer.x, pointer.y, units, pieces, cards);
    // Stored even when empty: without a logged-on player the old stack is wiped and the command
    // disabled.
    ExpandItems() = units;
    form.EnableCommand(expand, units.size() > 1);
    if (previous) previous(pointer);
  };
}
