#pragma once
// The keys every desktop program has (open, save, close, quit, undo, print, zoom, help) on the
// commands that do those things, by object name in one table (StandardShortcuts.cpp). They are
// Qt's standard key sequences, so they follow the desktop's conventions, and menus show them.
class QWidget;

// Gives every menu item and button under `root` that the table names its standard keys. A
// button's keys act only while it is shown and enabled, and its hint names them. In a tool
// window they act ahead of its owner's while it is active (unless `claimInToolWindow` is false:
// a part of a window given the keys it would have got from the window's own call).
void ApplyStandardShortcuts(QWidget* root, bool claimInToolWindow = true);
