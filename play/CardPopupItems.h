#pragma once
// The game pop-up menu's card items: "Flip Top Card", "Shuffle Cards", the "Move Cards To "
// and "Move All Cards To " submenus (one item per deck or hand the logged-on player may see).
// They act on the cards under the right click that the player may move, bottom first as the
// hex draws them (the last is the top card); each change is one undo step with its replay
// entry.
class TMainForm;
struct MapPointer;

void InstallCardPopupItems(TMainForm& form);
// Before the menu opens on the pointer's hex, after the unit items are prepared: the cards
// under the pointer join the right-click list and the card items are enabled by them.
void PrepareCardPopupItems(TMainForm& form, const MapPointer& pointer);
// The card spread the shuffle animates, and how long each of its steps shows (tests shorten it).
int CardSpread();
void SetCardSpreadStepMilliseconds(int ms);
