#include "DesktopLook.h"

#include "EmptyMenus.h"
#include "StandardShortcuts.h"
#include "ToolButtonSizing.h"
#include "ToolIcons.h"

void ApplyDesktopLook(QWidget* window) {
  ApplyToolIcons(window);
  ApplyStandardShortcuts(window);
  // Windows made later (the builder, dialogs made per use) get their pictures as they show.
  InstallToolIcons();
  FitToolButtonsToCaptions(window);
  HideEmptyMenus(window);
}

void ApplyDesktopLookToPart(QWidget* part) {
  ApplyToolIcons(part);
  ApplyStandardShortcuts(part, false);
  FitToolButtonsToCaptions(part);
  HideEmptyMenus(part);
}
