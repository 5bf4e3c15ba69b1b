#pragma once
// The game pop-up menu (gmeMainPop) that a right click on the map opens in the game views while
// no design mode runs; its items act on the clicked hex (MapData.SelectedHex). Only items whose
// work is built are in it.
class QAction;
class QMenu;
class QString;
class TMainForm;

// Makes the menu once, owned by the window, and lets the window open it on a hex of the map.
QMenu* InstallGamePopupMenu(TMainForm& form);
// The window's game pop-up menu, made when it does not exist yet: the play tools add their
// items to it.
QMenu* GamePopupMenu(TMainForm& form);

// A new item of `menu` with the object name the window and tests find it by.
QAction* AddPopupItem(QMenu* menu, const char* objectName, const QString& caption);
// The window's item of that object name (in any of its menus), or null.
QAction* PopupItem(TMainForm& form, const char* objectName);
