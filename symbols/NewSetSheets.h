#pragma once
// The sheets a set being made writes under their creation names: nothing older is in them, so
// the set writer that saves the new set right after replaces them without keeping ".bak" copies.
// A sheet that was on disk before the set was made is not one of them and keeps its backup.
#include "ArrayHelpers.h"

#include <QString>

class NewSetSheets {
 public:
  NewSetSheets();
  ~NewSetSheets();
  NewSetSheets(const NewSetSheets&) = delete;
  NewSetSheets& operator=(const NewSetSheets&) = delete;
  // Notes the sheet file just written at `sheet`, until this ends.
  void add(const QString& sheet);

 private:
  NewSetSheets* outer_;
  DynamicArray<QString> sheets_;
  friend bool IsNewSetSheet(const QString& sheet);
};

// Whether the file at `sheet` is one noted by a NewSetSheets that still lives.
bool IsNewSetSheet(const QString& sheet);
