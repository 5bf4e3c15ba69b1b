#pragma once
// The game pop-up menu's placing and unit items: "Place Units" with "Create in Loc", "From
// Group" and the five "Last Placed" groups, "Place Another", "Edit Units", "Move Units To ",
// "Cut Units", "Copy Units", "Paste Units", "Display Mode"; and what the menu offers before it
// opens on a hex (the items enabled by what lies under the pointer and who is logged on).
class TMainForm;

void InstallUnitPopupItems(TMainForm& form);
// "Place Another" and the "Last Placed" items for the player's remembered groups: disabled
// reading "Place Another: -" and all five hidden while the player has none.
void UpdatePlaceAnotherMenu(TMainForm& form, int player);
