/*
 * Decides whether a panel edit joins the newest undo step or takes a snapshot of its own.
 */
#include "PanelEditUndo.h"

#include "HexEditActions.h"
#include "MapGlobals.h"

void PanelEditUndo::Before(const QString& caption, const QString& target) {
  const long long size = static_cast<long long>(MapData.UndoList.size());
  // Another list length means steps came or went since, so the run ends.
  const bool sameStep = size_ == size && size > 0 && caption == caption_ && target == target_ &&
                        MapData.UndoList.back().Caption == caption;
  if (!sameStep) {
    TakeMapSnapshot(caption);
    caption_ = caption;
    target_ = target;
    size_ = static_cast<long long>(MapData.UndoList.size());
  }
  MapChanged = 1;
}
