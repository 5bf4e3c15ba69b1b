#pragma once
// Remembering where a window was: slots of Prefs.formPlacements (0 main window, 1 map builder,
// 2 tile loader), kept on a screen when restored.
#include <QRect>

class QWidget;

// save true: stores the window's placement in the slot (the list grows to hold it).
// save false: applies the slot; a missing slot keeps the window's own geometry, pulled onto a
// screen.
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
