#pragma once
// What makes a window's commands look and act as in any desktop program: pictures on its tool
// buttons and matching menu items, the standard keys, buttons wide enough for their captions
// and no empty menus. The main window applies it once its installers have added their panels.
#include <QObject>

class QWidget;

void ApplyDesktopLook(QWidget* window);
// A part of the main window made after it was built (a docked panel, a kept window made on
// first use): the same pictures, keys, button widths and hidden empty menus the window's own
// call gave its parts.
void ApplyDesktopLookToPart(QWidget* part);

// The kept part `kept` (a pointer or QPointer to it) while it belongs to `owner`; otherwise one
// made now by `make`, given the look above, kept and answered. For windows made on first use.
template <class Kept, class Make>
auto KeptPart(Kept& kept, const QObject* owner, Make make) -> decltype(make()) {
  if (!kept || kept->parent() != owner) {
    kept = make();
    ApplyDesktopLookToPart(kept);
  }
  return kept;
}
