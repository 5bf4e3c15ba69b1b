/*
 * Keeps a set's view names and the per-view entries of its symbols in step, since both are matched
 * by index alone. Adding or removing a view therefore edits the names and the symbols' lists
 * together.
 */
#include "GameViews.h"

void FitGameViews(symbol_data& set) {
  const size_t K = set.ViewNames.size();
  for (symbol_data_struct& s : set.Symbols)
    if (s.GameViews.size() < K) s.GameViews.resize(K, GameViewSyms_struct{});
}

void AddGameView(symbol_data& set, const QString& name) {
  // Fills short lists first, so that the insert position below lies within each of them.
  FitGameViews(set);
  set.ViewNames.push_back(name);
  // The index is the old number of views: with two views before, the entry goes in at 2.
  for (symbol_data_struct& s : set.Symbols) s.GameViews.insert(s.GameViews.begin() + (set.ViewNames.size() - 1), GameViewSyms_struct{});
}

void RenameGameView(symbol_data& set, int view, const QString& name) {
  if (view >= 0 && view < int(set.ViewNames.size())) set.ViewNames[view] = name;
}

bool RemoveGameView(symbol_data& set, int view) {
  if (view < 0 || view >= int(set.ViewNames.size())) return false;
  set.ViewNames.erase(set.ViewNames.begin() + view);
  for (symbol_data_struct& s : set.Symbols)
    if (view < int(s.GameViews.size())) s.GameViews.erase(s.GameViews.begin() + view);
  return true;
}

int GameViewAlternate(const symbol_data& set, int symbol, int view) {
  if (symbol < 0 || symbol >= int(set.Symbols.size())) return -1;
  const DynamicArray<GameViewSyms_struct>& views = set.Symbols[symbol].GameViews;
  if (view < 0 || view >= int(views.size())) return -1;
  const int alternate = views[view].AltSymbol;
  // A stored replacement that no longer points at a symbol of the set counts as none.
  return alternate >= 0 && alternate < int(set.Symbols.size()) ? alternate : -1;
}
