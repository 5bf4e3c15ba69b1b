/*
 * Keeps the living NewSetSheets objects as a chain from Innermost through outer_, and looks a
 * sheet up in all of them. They must end in reverse order of creation, as local variables do, or
 * the chain breaks.
 */
#include "NewSetSheets.h"

#include "Paths.h"

#include <algorithm>

namespace {
NewSetSheets* Innermost = nullptr;
}  // namespace

NewSetSheets::NewSetSheets() : outer_(Innermost) { Innermost = this; }

NewSetSheets::~NewSetSheets() { Innermost = outer_; }

void NewSetSheets::add(const QString& sheet) {
  // The path as found on disk is stored, so a query in another letter case still matches.
  const QString found = FindPathNoCase(sheet);
  if (!found.isEmpty()) sheets_.push_back(found);
}

bool IsNewSetSheet(const QString& sheet) {
  if (!Innermost) return false;  // no set is being made: every save keeps its backups
  const QString found = FindPathNoCase(sheet);
  if (found.isEmpty()) return false;
  for (const NewSetSheets* made = Innermost; made; made = made->outer_)
    if (std::find(made->sheets_.begin(), made->sheets_.end(), found) != made->sheets_.end()) return true;
  return false;
}
