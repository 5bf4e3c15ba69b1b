#pragma once
// The list of text lines a map tool collects for the "Map Information" dialog, and the door
// through which the model shows it: the window library installs the dialog; without one the
// lines are only kept (tests read them from MemoLines).
#include "ArrayHelpers.h"

#include <QString>
#include <functional>

// Filled by the tool that shows the dialog; the dialog only reads it.
extern DynamicArray<QString> MemoLines;

using MemoViewer = std::function<void()>;
// Installs the dialog that shows the lines; returns the one it replaces.
MemoViewer InstallMemoViewer(MemoViewer viewer);
// Shows MemoLines modally through the installed dialog; false when none is installed.
bool ShowMemoLines();
