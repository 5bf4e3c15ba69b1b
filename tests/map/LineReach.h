#pragma once
// Where a walk along joined hex lines gets to, for the tests of lines joined across tile seams.
#include "HexGeometry.h"
#include "TileSeams.h"

#include <functional>
#include <set>

// The hexes reached from `from` by stepping to neighbours whose lines of `type` in the hex-line
// layer `layer` join the two hexes. A hex `admit` refuses is neither entered nor left.
inline std::set<int> HexesJoinedByLines(int from, int type, int layer,
                                        const std::function<bool(int hex)>& admit = {}) {
  std::set<int> seen{from};
  DynamicArray<int> todo{from};
  while (!todo.empty()) {
    const int h = todo.back();
    todo.pop_back();
    if (admit && !admit(h)) continue;
    DynamicArray<int> neighbours;
    GetHexNeighbours(h, neighbours);
    for (int n : neighbours) {
      if (n < 0 || seen.count(n) || (admit && !admit(n))) continue;
      if (HexLineJoinsHexes(h, n, type, layer)) {
        seen.insert(n);
        todo.push_back(n);
      }
    }
  }
  return seen;
}
