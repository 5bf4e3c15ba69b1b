#include "GamePopupMenu.h"

#include "MainForm.h"
#include "StructuredMovementInstall.h"

#include <QAction>
#include <QMenu>

QMenu* InstallGamePopupMenu(TMainForm& form) {
  auto* menu = new QMenu(&form);
  menu->setObjectName(QStringLiteral("gmeMainPop"));
  auto* move = menu->addAction(QStringLiteral("Structured Unit Movement"));
  move->setObjectName(QStringLiteral("gmePopMoveUnits"));
  form.BindCommand("gmePopMoveUnits", [&form] { StartStructuredMovement(form); });
  form.showGamePopup = [menu](const MapPointer& pointer) { menu->popup(pointer.globalPos); };
  return menu;
}
