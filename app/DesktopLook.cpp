#include "DesktopLook.h"

#include "EmptyMenus.h"
#include "StandardShortcuts.h"
#include "ToolButtonSizing.h"
#include "ToolIcons.h"

namespace {
void ApplyLook(QWidget* root, bool claimKeysInToolWindow) {
  ApplyToolIcons(root);
  ApplyStandardShortcuts(root, claimKeysInToolWindow);
  FitToolButtonsToCaptions(root);
  HideEmptyMenus(root);
}
}  // namespace

void ApplyDesktopLook(QWidget* window) {
  ApplyLook(window, true);
  // Windows made later (the builder, dialogs made per use) get their pictures as they show.
  InstallToolIcons();
}

void ApplyDesktopLookToPart(QWidget* part) { ApplyLook(part, false); }
