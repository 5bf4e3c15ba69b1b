/*
 * Holds the collected lines and one replaceable viewer callback, which ShowMemoLines runs if one
 * is set.
 */
#include "MapMemo.h"

#include <utility>

DynamicArray<QString> MemoLines;

namespace {
MemoViewer& Viewer() {
  static MemoViewer viewer;
  return viewer;
}
}  // namespace

MemoViewer InstallMemoViewer(MemoViewer viewer) { return std::exchange(Viewer(), std::move(viewer)); }

bool ShowMemoLines() {
  if (!Viewer()) return false;
  Viewer()();
  return true;
}
