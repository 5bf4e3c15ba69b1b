#pragma once
// A menu whose items are all hidden (by edition, by state) would open as an empty box: it is
// hidden with them and comes back when one of them does. A menu the program hides itself stays
// hidden.
class QWidget;

// Watches every menu under `root` (menu bars' menus and submenus) from now on.
void HideEmptyMenus(QWidget* root);
