/*
 * Builds the right-click menu once per window and finds it again by its object name, so installing
 * it and asking for it are the same call and either may come first.
 */
#include "GamePopupMenu.h"

#include "MainForm.h"
#include "MapGlobals.h"
#include "StructuredMovementInstall.h"

#include <QAction>
#include <QMenu>

QMenu* InstallGamePopupMenu(TMainForm& form) {
  if (auto* menu = form.findChild<QMenu*>(QStringLiteral("gmeMainPop"))) return menu;
  auto* menu = new QMenu(&form);
  menu->setObjectName(QStringLiteral("gmeMainPop"));
  auto* move = menu->addAction(QStringLiteral("Structured Unit Movement"));
  move->setObjectName(QStringLiteral("gmePopMoveUnits"));
  // The window is captured by reference; the menu item itself carries no hex to the command.
  form.BindCommand("gmePopMoveUnits", [&form] { StartStructuredMovement(form); });
  // Only on a hex of the map: every item acts on the clicked hex.
  form.showGamePopup = [menu](const MapPointer& pointer) {
    // The count itself is already outside: with 100 hexes, 99 opens the menu and 100 does nothing.
    if (pointer.hex < 0 || pointer.hex >= MapData.HexCount) return;
    menu->popup(pointer.globalPos);
  };
  return menu;
}

QMenu* GamePopupMenu(TMainForm& form) { return InstallGamePopupMenu(form); }

QAction* AddPopupItem(QMenu* menu, const char* objectName, const QString& caption) {
  auto* item = new QAction(caption, menu);
  item->setObjectName(QLatin1String(objectName));
  menu->addAction(item);
  return item;
}

QAction* PopupItem(TMainForm& form, const char* objectName) {
  return form.findChild<QAction*>(QLatin1String(objectName));
}
