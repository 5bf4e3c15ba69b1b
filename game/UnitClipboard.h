#pragma once
// Cut, Copy and Paste Units of the game pop-up on one hex. The clipboard holds the units the
// logged-on player sees there. A cut takes them off the map (one "Cut Units" undo step) and the
// first paste puts those very units down; a copy changes nothing in the game, and each paste of
// it (and each further paste of a cut) places fresh duplicates made inside the paste's own
// "Unit Placement" step, so undoing the paste takes them away again and no duplicate outlives
// an undo. Pastes are recorded for the replay: the duplicates' records, then the placement.
#include "ArrayHelpers.h"

// The clipboard's size afterwards (0 when the hex shows the player nothing; it is emptied then).
int CutUnitsToClipboard(int location);
int CopyUnitsToClipboard(int location);
// Nothing for an empty clipboard or a hex off the map; whether anything was placed.
bool PasteClipboardUnitsAt(int location);
