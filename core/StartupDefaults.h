#pragma once
// The start values of the editing state, set once while the main window is created: after
// SetUpFolders, before LoadPreferences.
#include <functional>

// Sets the values this library owns (the symbol-editor settings and tool state), then runs
// every setter that the layers above registered, in the order they registered. Map, symbol,
// game and view globals live above this library, so their owners register their own start
// values (for example from a static initialiser or at program start).
void SetStartupDefaults();
void AddStartupDefaults(std::function<void()> setter);
