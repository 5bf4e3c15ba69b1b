#pragma once
// A set's named game views: alternative looks of the set in which a symbol is shown by another
// symbol of the same set. The set keeps the view names; each symbol keeps, per view, the symbol
// that replaces it (-1 none) and a "Can Rotate" flag.
#include "SymbolSetModel.h"

// Every symbol gets one entry per view; missing entries are {-1, 0}.
void FitGameViews(symbol_data& set);
// Appends a view: every symbol gets an entry {-1, 0} for it.
void AddGameView(symbol_data& set, const QString& name);
void RenameGameView(symbol_data& set, int view, const QString& name);
// Removes view `view` from the names and from every symbol's entries; false when not there.
bool RemoveGameView(symbol_data& set, int view);
// The symbol shown for `symbol` in `view`; -1 when none or out of range.
int GameViewAlternate(const symbol_data& set, int symbol, int view);
