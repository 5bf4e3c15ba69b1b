#pragma once
// Qt lets an owner window's shortcuts act while one of its tool windows is active, so a key both
// windows use (Ctrl+O in the main window and in the map builder) would be ambiguous there and do
// nothing. A tool window that claims its keys takes them first while it is active.
class QWidget;

// From now on the keys of the menu items and button shortcuts under the tool window `window` act
// for it while it is active, ahead of its owner's.
void ClaimToolWindowKeys(QWidget* window);
