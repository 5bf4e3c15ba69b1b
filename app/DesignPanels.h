#pragma once
// Docked design panels made the first time something needs them (their mode starts, a command
// or a test asks), not while the main window is built: most runs never open most panels.
#include "DesignModeTable.h"
#include "DesktopLook.h"
#include "MainForm.h"

#include <QObject>
#include <string>

// Adds the panel `name` to the window's design-mode table. When first needed it is made hidden
// for the window and lives as long as it; `global` points at it and forgets it when it goes;
// it gets the pictures and keys the window's own buttons got when it was built; `wire(panel)`
// then connects it to the rest of the window.
template <class Panel, class Wire>
void AddDesignPanel(TMainForm& form, const std::string& name, Panel*& global, Wire wire) {
  form.DesignModes().AddPanel(name, [&form, &global, wire] {
    auto* panel = new Panel(form);
    panel->setParent(&form);
    panel->hide();
    global = panel;
    QObject::connect(panel, &QObject::destroyed, [&global, panel] {
      if (global == panel) global = nullptr;
    });
    ApplyDesktopLookToPart(panel);
    wire(panel);
    return panel;
  });
}

template <class Panel>
void AddDesignPanel(TMainForm& form, const std::string& name, Panel*& global) {
  AddDesignPanel(form, name, global, [](Panel*) {});
}

// The panel `name`, made now when it is not made yet.
template <class Panel>
Panel* DesignPanel(TMainForm& form, const std::string& name) {
  return static_cast<Panel*>(form.DesignModes().Panel(name));
}
