#pragma once
// The game editors that make pieces or cards need a unit or card symbol set loaded: these ask
// for one when there is none.

// True when a unit set of kind 2 (pieces) is loaded; otherwise asks "Unit symbol sets have not
// been loaded. Would you like to load one now?" and on any answer but No lets the user choose
// a set. Whether a set is now loaded.
bool EnsureUnitSymbolSet();
// The same for a card set (kind 3).
bool EnsureCardSymbolSet();
