#pragma once
// What makes a window's commands look and act as in any desktop program: pictures on its tool
// buttons and matching menu items, the standard keys, buttons wide enough for their captions
// and no empty menus. The main window applies it once its installers have added their panels.
class QWidget;

void ApplyDesktopLook(QWidget* window);
// A part of the main window made after it was built (a docked panel, a kept window made on
// first use): the same pictures, keys, button widths and hidden empty menus the window's own
// call gave its parts.
void ApplyDesktopLookToPart(QWidget* part);
