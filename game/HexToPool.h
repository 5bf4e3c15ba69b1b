#pragma once
// "Move Units To " of the game pop-up: the pieces the logged-on player sees on a hex go into a
// unit pool, as one undo step ("Move objects to container"), recorded for the replay.
#include "ArrayHelpers.h"

// Whether anything moved: nothing for a pool that is not a unit pool the player may see, or a
// hex where the player sees no piece (no undo step then).
bool MovePiecesAtHexToPool(int location, int pool);
