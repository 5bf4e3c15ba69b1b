#pragma once
// The game's start values, set once while the main window is created.
#include "ArrayHelpers.h"

#include <array>

// How cards in a container are spread on the map; the third value of the first rule is the
// spread that the shuffle animation steps.
extern DynamicArray<std::array<int, 3>> CardDisplayRules;

// No game loaded, no game file, no game undo steps, no units; one card display rule {1, 5, 10}.
void SetGameStartupDefaults();
