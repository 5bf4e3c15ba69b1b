/*
 * Runs the card commands of the game's right-click menu. Installing creates the entries; preparing
 * them for a click adds the movable cards under the pointer to CurrentSelection.rightClickUnits
 * and decides which entries are enabled. The flip, shuffle and "Move Cards To " handlers get no
 * cards passed in: they read them back from that shared list, so it must stay unchanged between
 * preparing the menu and choosing from it.
 */
#include "CardPopupItems.h"

#include "CardActions.h"
#include "Cards.h"
#include "GamePopupMenu.h"
#include "GameRecords.h"
#include "GameStartupDefaults.h"
#include "GeneralUtils.h"
#include "GroupContainers.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "TGMESelectObjects.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {
constexpr int SpreadSteps = 10;
int spreadStepMs = 50;


QMenu* Submenu(TMainForm& form, const char* objectName) {
  return form.findChild<QMenu*>(QLatin1String(objectName));
}

// The cards of the right-click list, in its order (bottom first).
DynamicArray<int> RightClickCards() {
  DynamicArray<int> cards;
  for (int unit : CurrentSelection.rightClickUnits)
    if (IsCard(unit)) cards.push_back(unit);
  return cards;
}

// The spread is put back however the animation ends: the shuffle runs it to the end before
// anything else can happen (the waits let no event run), and an exception cannot skip it.
class SpreadAnimation {
 public:
  explicit SpreadAnimation(TMainForm& form) : form_(form) {
    // Without display rules there is no spread to change: active_ stays false, and both Run and
    // the destructor do nothing.
    if (CardDisplayRules.empty()) return;
    active_ = true;
    remembered_ = CardDisplayRules[0][2];
  }
  ~SpreadAnimation() {
    if (!active_) return;
    CardDisplayRules[0][2] = remembered_;
    form_.RedrawMap();
  }
  SpreadAnimation(const SpreadAnimation&) = delete;
  SpreadAnimation& operator=(const SpreadAnimation&) = delete;
  void Run() {
    if (!active_) return;
    // The value is raised before each redraw, so the ten steps draw spreads 2 to 11; at the
    // default 50 ms they wait about half a second in all.
    CardDisplayRules[0][2] = 1;
    for (int step = 0; step < SpreadSteps; ++step) {
      ++CardDisplayRules[0][2];
      form_.RedrawMap();
      // The waits let no event run: paint now so that each step is seen.
      form_.form()->MapWin->repaint();
      WaitMilliseconds(spreadStepMs);
    }
  }

 private:
  TMainForm& form_;
  bool active_ = false;
  int remembered_ = 0;
};

void FlipTopCard(TMainForm& form) {
  const DynamicArray<int> cards = RightClickCards();
  if (cards.empty()) return;
  if (FlipCardsAction({cards.back()}, QStringLiteral("Flip Top Card"), -1)) form.RedrawMap();
}

// Puts the right-click list in step with the shuffled stack before redrawing. A negative location
// from the action ends the command with the list untouched.
void ShuffleCards(TMainForm& form) {
  const DynamicArray<int> cards = RightClickCards();
  if (cards.empty()) return;
  const int location = ShuffleCardsOnMapAction(cards);
  if (location < 0) return;
  // The right-click list follows the stack's new order.
  DynamicArray<int> order;
  CardsAtLocation(location, order);
  DynamicArray<int> list;
  // Units come first, then the cards in their new order: with unit 4, cards 7 and 9 and a stack
  // now 9, 7, the list {4, 7, 9} becomes {4, 9, 7}.
  for (int unit : CurrentSelection.rightClickUnits)
    if (!IsCard(unit)) list.push_back(unit);
  for (int card : order)
    if (std::find(cards.begin(), cards.end(), card) != cards.end()) list.push_back(card);
  CurrentSelection.rightClickUnits = list;
  form.RedrawMap();
  {
    // The inner block ends the animation's life, so the remembered spread is back before the
    // objects window is refreshed.
    SpreadAnimation animation(form);
    animation.Run();
  }
  if (GMESelectObjects && GMESelectObjects->isVisible()) {
    DynamicArray<int> there;
    ListVisibleUnitsAt(location, there);
    GMESelectObjects->ShowObjects(there, location);
  }
}

void MoveCardsTo(TMainForm& form, int container) {
  const DynamicArray<int> cards = RightClickCards();
  if (cards.empty()) return;
  if (PickUpCardsAction(cards, container, CardsToBottom, CardsFaceDown)) {
    // The list still names the cards just picked up; emptying it keeps a later command from acting
    // on them.
    CurrentSelection.rightClickUnits.clear();
    form.RedrawMap();
  }
}

// Takes no cards from the right-click list, which is why its submenu is enabled by IsAnyCardOnMap
// and not by the click.
void MoveAllCardsTo(TMainForm& form, int container) {
  if (PickUpAllCardsAction(container, CardsToBottom, CardsFaceDown)) {
    CurrentSelection.rightClickUnits.clear();
    form.RedrawMap();
  }
}

void FillContainerMenu(TMainForm& form, QMenu* menu, const DynamicArray<int>& containers,
                       void (*handler)(TMainForm&, int)) {
  // Clearing also deletes the old actions, which the menu owns, and their connections with them.
  menu->clear();
  for (int container : containers) {
    QAction* item = menu->addAction(GameVals.forcePools[size_t(container)].name);
    item->setData(container);
    // The handler captures the pool's index, which holds only while forcePools keeps its order;
    // refilling the menu at each preparation renews it.
    QObject::connect(item, &QAction::triggered, &form,
                     [&form, container, handler] { handler(form, container); });
  }
}
}  // namespace

int CardSpread() { return CardDisplayRules.empty() ? 0 : CardDisplayRules[0][2]; }
void SetCardSpreadStepMilliseconds(int ms) { spreadStepMs = std::max(0, ms); }

void PrepareCardPopupItems(TMainForm& form, const MapPointer& pointer) {
  QAction* flip = PopupItem(form, "gmePopFlipCard");
  QAction* shuffle = PopupItem(form, "gmePopShuffleCards");
  QMenu* pickUp = Submenu(form, "gmePopPickUp");
  QMenu* pickUpAll = Submenu(form, "gmePopPickUpAll");
  if (!flip || !shuffle || !pickUp || !pickUpAll) return;
  // Everything is switched off first, so the return for a missing player leaves nothing enabled
  // from an earlier click.
  form.EnableCommand(flip, false);
  form.EnableCommand(shuffle, false);
  pickUp->clear();
  pickUpAll->clear();
  pickUp->menuAction()->setEnabled(false);
  pickUpAll->menuAction()->setEnabled(false);

  // The cards under the pointer that the player may move, as their hex draws them.
  DynamicArray<int> under;
  int pieces = 0, cards = 0;
  UnitsAtPixel(2, pointer.x, pointer.y, under, pieces, cards);
  const DynamicArray<int> movable = ItemsPlayerMayMove(under);
  DynamicArray<int> ordered;
  if (!movable.empty()) {
    DynamicArray<int> stack;
    // The stack's own order decides, filtered to the movable cards: stack 3, 5, 8 with 8 and 3
    // movable gives 3, 8.
    CardsAtLocation(Units[size_t(movable[0])].location, stack);
    for (int card : stack)
      if (std::find(movable.begin(), movable.end(), card) != movable.end())
        ordered.push_back(card);
  }
  // Appended, so entries already in the list stay. This comes before the player check, so the
  // cards join even when the items remain disabled.
  for (int card : ordered) CurrentSelection.rightClickUnits.push_back(card);

  const int player = GameVals.loggedOnPlayer;
  if (player < 0 || player >= int(Players.size())) return;
  form.EnableCommand(flip, !ordered.empty());
  // A single card has no order to change.
  form.EnableCommand(shuffle, ordered.size() >= 2);
  DynamicArray<int> containers;
  ListVisibleCardContainers(player, containers);
  FillContainerMenu(form, pickUp, containers, &MoveCardsTo);
  FillContainerMenu(form, pickUpAll, containers, &MoveAllCardsTo);
  pickUp->menuAction()->setEnabled(!containers.empty() && !ordered.empty());
  pickUpAll->menuAction()->setEnabled(!containers.empty() && IsAnyCardOnMap());
}

void InstallCardPopupItems(TMainForm& form) {
  QMenu* menu = GamePopupMenu(form);
  menu->addSeparator();
  AddPopupItem(menu, "gmePopFlipCard", QStringLiteral("Flip Top Card"));
  AddPopupItem(menu, "gmePopShuffleCards", QStringLiteral("Shuffle Cards"));
  QMenu* pickUp = menu->addMenu(QStringLiteral("Move Cards To "));
  // PrepareCardPopupItems finds the submenus by these object names; if one differs, it returns
  // before preparing anything.
  pickUp->setObjectName(QStringLiteral("gmePopPickUp"));
  pickUp->menuAction()->setEnabled(false);
  QMenu* pickUpAll = menu->addMenu(QStringLiteral("Move All Cards To "));
  pickUpAll->setObjectName(QStringLiteral("gmePopPickUpAll"));
  pickUpAll->menuAction()->setEnabled(false);
  form.BindCommand("gmePopFlipCard", [&form] { FlipTopCard(form); });
  form.BindCommand("gmePopShuffleCards", [&form] { ShuffleCards(form); });
}
