#pragma once
// Line families: line definitions grouped by a keyword of their name, so that a river meets a
// stream and a road meets a trail where tiles are joined.
#include "MapGlobals.h"

// 1 river/stream, 2 road/trail, 3 wall/fence, 4 embankment, 0 none (also for a type without a
// definition). The first keyword found, in that order, decides.
int GetLineKindByKeyword(int lineType);
// `list` gets the type itself first, then every definition of its family in index order (the
// type again when it belongs); for family 0 only the type. Returns the family.
int ListLineDefsOfKind(int lineType, DynamicArray<int>& list);
// The type of the hex's first side entry (in its own order) of the type's family; -1 for none.
int FindSideOfLineKind(int lineType, int hex, int layer);
