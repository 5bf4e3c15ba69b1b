#pragma once
// Remembering where a window was: slots of Prefs.formPlacements (0 main window, 1 map builder,
// 2 tile loader), kept on a screen when restored.
#include <QRect>

class QWidget;

// save true: stores the window's placement in the slot (the list grows to hold it).
// save false: applies the slot; a missing slot keeps the window's own geometry, pulled onto a
// screen, except that a window with a parent window opens centred on it.
void SaveRestoreFormPlacement(QWidget* form, bool save, int slot);

// How a restore places a window, worked out without touching it.
struct RestoredPlacement {
  enum class Mode { Geometry, Maximized, Centred } mode = Mode::Geometry;
  QRect geometry;  // frame geometry to apply (Centred: current size, centred)
};
// `stored` null means the slot does not exist. `screen` is the available area of the screen
// the window is placed on.
struct form_size_struct;
RestoredPlacement ComputeRestoredPlacement(const form_size_struct* stored, const QRect& current,
                                           const QRect& screen);

// Where a tool window opens beside its owner (frame `owner`): right of it, else left of it, at
// the height `top` (the owner's content below its menus and buttons), within `screen`; with no
// room beside the owner, inside its right edge at that height. Never above `top`, so the tool
// window never covers the owner's menus.
QPoint ToolWindowPosition(const QRect& owner, int top, const QSize& tool, const QRect& screen);
// Moves the tool window there; `levelWith` is the owner's widget whose top it is level with.
void PlaceToolWindowBeside(QWidget* tool, const QWidget* owner, const QWidget* levelWith);
// Where a window opens centred over `over` (its parent window's frame) within `screen`, never
// over `menus` (the parent's menu bar, empty when it has none): a window that would reach over
// them opens just below them, else (no room below on the screen) just above them, else below
// them with its top on the screen and its foot past the screen's edge.
QPoint CentredPosition(const QRect& over, const QRect& menus, const QSize& window, const QRect& screen);
// Centres the window on its parent window, kept on the parent's screen and off its menu bar.
void CentreOnParent(QWidget* window);
