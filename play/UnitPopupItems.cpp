#include "UnitPopupItems.h"

#include "CardPopupItems.h"
#include "GamePopupMenu.h"
#include "ForcePools.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "HexToPool.h"
#include "LastPlaced.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapDragInstall.h"
#include "MapGlobals.h"
#include "PlaceUnitsInstall.h"
#include "UnitClipboard.h"
#include "Visibility.h"

#include <QAction>
#include <QMenu>
#include <array>

namespace {
constexpr std::array<const char*, LastPlacedGroupLimit> LastPlacedItems = {
    "MM_LastPlaced1", "MM_LastPlaced2", "MM_LastPlaced3", "MM_LastPlaced4", "MM_LastPlaced5"};

// The items a right click enables only for a player, by what lies under the pointer.
constexpr const char* PieceItems[] = {"gmePopEditUnits", "gmePopCutUnits", "gmePopCpyUnits"};
constexpr const char* PlayPieceItems[] = {"gmePopMoveUnits", "gmePopStartCombat"};

// "Move Units To ": one item per unit pool the player may see, each carrying its pool.
QMenu* PoolMenu(TMainForm& form) {
  return form.findChild<QMenu*>(QStringLiteral("gmePopSendToBox"));
}

void FillPoolMenu(TMainForm& form, int player) {
  QMenu* pools = PoolMenu(form);
  if (!pools) return;
  pools->clear();
  DynamicArray<int> visible;
  ListVisibleUnitPools(player, visible);
  for (int pool : visible) {
    QAction* item = pools->addAction(GameVals.forcePools[size_t(pool)].name);
    item->setData(pool);
    QObject::connect(item, &QAction::triggered, &form, [&form, pool] {
      if (MovePiecesAtHexToPool(MapData.SelectedHex, pool)) form.RedrawMap();
    });
  }
  pools->menuAction()->setEnabled(!visible.empty());
}

// Before the menu opens on the clicked hex (MapData.SelectedHex is set by then): every unit
// item off but Paste, then on by the pieces the logged-on player sees in that hex, which become
// the right-click list the items act on.
void PrepareUnitItems(TMainForm& form, const MapPointer& pointer) {
  for (const char* name : PieceItems)
    if (QAction* item = PopupItem(form, name)) form.EnableCommand(item, false);
  for (const char* name : PlayPieceItems)
    if (QAction* item = PopupItem(form, name)) form.EnableCommand(item, false);
  if (QAction* paste = PopupItem(form, "gmePopPasteUnits"))
    form.EnableCommand(paste, !GameVals.unitClipboard.empty());
  if (QMenu* pools = PoolMenu(form)) pools->menuAction()->setEnabled(false);
  CurrentSelection.rightClickUnits.clear();
  const int player = GameVals.loggedOnPlayer;
  if (player < 0 || player >= int(Players.size())) {
    UpdatePlaceAnotherMenu(form, -1);
    return;
  }
  UpdatePlaceAnotherMenu(form, player);
  // The hex decides, as the read-out and the pieces list do: a click beside a piece's picture
  // but inside its hex is a click on its hex.
  DynamicArray<int> units;
  ListVisibleUnitsAt(pointer.hex, units);
  DynamicArray<int> seenPieces;
  for (int unit : units)
    if (Units[size_t(unit)].kind != 2) seenPieces.push_back(unit);
  if (seenPieces.empty()) return;
  FillPoolMenu(form, player);
  for (const char* name : PieceItems)
    if (QAction* item = PopupItem(form, name)) form.EnableCommand(item, true);
  if (ViewMode == 3)
    for (const char* name : PlayPieceItems)
      if (QAction* item = PopupItem(form, name)) form.EnableCommand(item, true);
  CurrentSelection.rightClickUnits = seenPieces;
}

QString DisplayModeCaption() {
  return UnitDisplayMode == 0 ? QStringLiteral("Display Mode: Flat") : QStringLiteral("Display Mode: Stacks");
}

void ToggleDisplayMode(QAction* item) {
  UnitDisplayMode = UnitDisplayMode == 1 ? 0 : 1;
  item->setText(DisplayModeCaption());
  // Stacked or flat, the pieces of every hex are composed again.
  ShowPiecesAnew();
}
}  // namespace

void UpdatePlaceAnotherMenu(TMainForm& form, int player) {
  QAction* another = PopupItem(form, "MM_LastPlaced");
  if (!another) return;
  another->setText(QStringLiteral("Place Another: -"));
  form.EnableCommand(another, false);
  for (const char* name : LastPlacedItems)
    if (QAction* item = PopupItem(form, name)) item->setVisible(false);
  if (player < 0 || player >= int(Players.size())) return;
  const int groups = std::min(int(Players[size_t(player)].lastPlaced.size()), LastPlacedGroupLimit);
  if (groups < 1) return;
  another->setText(QStringLiteral("Place Another:") + LastPlacedCaption(player, 0));
  form.EnableCommand(another, true);
  for (int group = 0; group < groups; ++group) {
    QAction* item = PopupItem(form, LastPlacedItems[size_t(group)]);
    if (!item) continue;
    item->setText(LastPlacedCaption(player, group));
    item->setVisible(true);
  }
}

void InstallUnitPopupItems(TMainForm& form) {
  QMenu* menu = GamePopupMenu(form);
  // Editing and placing.
  AddPopupItem(menu, "gmePopEditUnits", QStringLiteral("Edit Units"));
  QMenu* place = menu->addMenu(QStringLiteral("Place Units"));
  place->setObjectName(QStringLiteral("MMS_PlaceUnits"));
  AddPopupItem(place, "MMS_Create", QStringLiteral("Create in Loc"));
  AddPopupItem(place, "MMS_FromGroup", QStringLiteral("From Group"));
  QMenu* last = place->addMenu(QStringLiteral("Last Placed"));
  last->setObjectName(QStringLiteral("MMS_LastPlaced"));
  for (const char* name : LastPlacedItems) AddPopupItem(last, name, QString())->setVisible(false);
  AddPopupItem(menu, "MM_LastPlaced", QStringLiteral("Place Another: -"));
  QMenu* pools = menu->addMenu(QStringLiteral("Move Units To "));
  pools->setObjectName(QStringLiteral("gmePopSendToBox"));
  pools->menuAction()->setEnabled(false);
  AddPopupItem(menu, "gmePopCutUnits", QStringLiteral("Cut Units"));
  AddPopupItem(menu, "gmePopCpyUnits", QStringLiteral("Copy Units"));
  AddPopupItem(menu, "gmePopPasteUnits", QStringLiteral("Paste Units"));
  QAction* display = AddPopupItem(menu, "gmePopToggleDspMde", DisplayModeCaption());

  form.BindCommand("MMS_FromGroup", [&form] { StartPlaceUnits(form); });
  form.BindCommand("MM_LastPlaced", [] {
    PlaceLastPlacedGroup(GameVals.loggedOnPlayer, 0, MapData.SelectedHex);
  });
  for (int group = 0; group < LastPlacedGroupLimit; ++group)
    form.BindCommand(LastPlacedItems[size_t(group)], [group] {
      PlaceLastPlacedGroup(GameVals.loggedOnPlayer, group, MapData.SelectedHex);
    });
  auto clipboardChanged = [&form] {
    form.EnableCommand(PopupItem(form, "gmePopPasteUnits"), !GameVals.unitClipboard.empty());
    form.RedrawMap();
  };
  form.BindCommand("gmePopCutUnits", [clipboardChanged] {
    CutUnitsToClipboard(MapData.SelectedHex);
    clipboardChanged();
  });
  form.BindCommand("gmePopCpyUnits", [clipboardChanged] {
    CopyUnitsToClipboard(MapData.SelectedHex);
    clipboardChanged();
  });
  form.BindCommand("gmePopPasteUnits", [] { PasteClipboardUnitsAt(MapData.SelectedHex); });
  form.BindCommand("gmePopToggleDspMde", [display] { ToggleDisplayMode(display); });

  // The menu is prepared for the hex before it opens.
  auto open = form.showGamePopup;
  form.showGamePopup = [&form, open](const MapPointer& pointer) {
    if (pointer.hex < 0 || pointer.hex >= MapData.HexCount) return;
    // Not while pieces are being dragged: they are off the map until the drop.
    if (const MapDragHandling* drag = MapDrag(form); drag && drag->MapDragRunning()) return;
    PrepareUnitItems(form, pointer);
    PrepareCardPopupItems(form, pointer);
    if (open) open(pointer);
  };
}
