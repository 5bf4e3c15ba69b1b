#pragma once
// The terrain of a hex as the blocking sum reads it: its codes, the tallest entry among them,
// the entries with blocking points and whether the hex owns hex sides. A map mixes its terrain
// in a few ways over and over, so each hex's is worked out the first time a check steps into
// it and kept as one of a few kinds, by hex. Reading a hex's symbols and their chart entries
// anew at every step cost more than the rest of a short check (fog of war asks thousands).
//
// What is kept holds for one build of the game arrays, one size of the map and the chart
// entries it read: every check asks `current` first, which empties the table when any of them
// changed. Line of sight runs on one thread; so does this table.
#include "SmallArray.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <vector>

struct terrain_kind_struct {
  struct blocking_struct {
    int heightAGL;
    float points;
  };
  // The first four entries with blocking points side by side, in the codes' order (one without
  // adds nothing): the places past the last count for no height and no points.
  using side_ints = int __attribute__((vector_size(16)));
  using side_floats = float __attribute__((vector_size(16)));
  static constexpr int Side = 4;
  side_ints heights = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
  side_floats points = {0, 0, 0, 0};
  uint32_t blockingCount = 0;  // all of them, those past the first four in more_
  int tallest = 0;             // the tallest entry's height above the ground, 0 without entries
  bool ownsSides = false;      // the hex owns hex sides
  SmallArray<int32_t, 4> codes;  // ListTecIndexesOfHex of the hex (none outside the map)
  uint64_t hash = 0;             // of the codes and sides, which tell kinds apart

  terrain_kind_struct() = default;
  terrain_kind_struct(const terrain_kind_struct&) = delete;
  terrain_kind_struct& operator=(const terrain_kind_struct&) = delete;
  void setBlocking(const std::vector<blocking_struct>& entries);

  // The points of TerrainPointsAtHex for a line `clearance` above the ground over `length` of
  // path: each entry as tall as the line or taller counts its points per 100 m. The first four
  // are worked out side by side, lane by lane as one at a time would, and those left out add a
  // zero, which leaves the sum as it is: no branch waits on the line's height, which follows
  // the ground. The additions stay in the entries' order.
  float sum(int clearance, float length) const {
    const side_floats add = points * length / 100.0f;
    const side_ints keep = heights >= clearance;
    const side_floats kept = (side_floats)((side_ints)add & keep);
    float total = 0;
    for (int k = 0; k < Side; ++k) total += kept[k];
    if (blockingCount > Side) [[unlikely]]
      return sumMore(total, clearance, length);
    return total;
  }

 private:
  float sumMore(float total, int clearance, float length) const;
  std::vector<blocking_struct> more_;
};

class terrain_kinds_struct {
 public:
  // Keeps the table to the game arrays, the map's size and the chart as they are now.
  void current();
  // The terrain of a hex; one outside the game arrays has none. A hex whose kind cannot be
  // kept (past the most kinds a table holds) is worked out into `spare`, kept by the caller.
  const terrain_kind_struct& of(int hex, terrain_kind_struct& spare) {
    if (unsigned(hex) >= hexes_) return none_;
    const uint16_t id = kindOf_[size_t(hex)];
    if (id != 0) [[likely]]
      return *kinds_[id];
    return fill(hex, spare);
  }

 private:
  const terrain_kind_struct& fill(int hex, terrain_kind_struct& spare);
  void addToHashes(uint16_t id);
  void workOut(int hex, terrain_kind_struct& kind);
  bool chartAsRead() const;
  void reset(uint32_t build, int arrayHexes, unsigned terrainHexes);

  // What the kinds were worked out from.
  uint32_t build_ = 0;
  unsigned hexes_ = 0;        // hexes of the game arrays: the table's length
  unsigned terrainHexes_ = 0;  // hexes of the map and the arrays both, which have terrain
  size_t chartSize_ = 0;
  int fallback_ = 0;  // FallbackTecCode when a kind read it
  bool fallbackRead_ = false;
  // Each chart entry a kind read, as it stood then: the table holds while they stand.
  struct read_entry_struct {
    int code, heightAGL, blockingPoints;
  };
  std::vector<read_entry_struct> read_;
  std::vector<uint8_t> codeRead_;

  std::vector<uint16_t> kindOf_;  // by hex: 0 not yet worked out, else the kind's place
  std::deque<terrain_kind_struct> store_;
  std::vector<const terrain_kind_struct*> kinds_{nullptr};  // by place, from 1
  // The kinds' places by their hashes, open addressed: a power of two long, at most half full.
  std::vector<uint16_t> byHash_;
  std::vector<terrain_kind_struct::blocking_struct> entries_;  // a kind's entries as they are found
  terrain_kind_struct none_;
};
terrain_kinds_struct& TerrainKinds();

// The chart entry of a hex without terrain of its own: the first symbol named "OPEN" or
// "CLEAR" (any case) that has an entry, else entry 0.
int FallbackTecCode();
// The terrain codes of a hex of the game arrays (ListTecIndexesOfHex): its symbols that have a
// chart entry, once each in the order met, else the fallback entry (none with an empty chart).
// True when the fallback was taken.
bool GatherTecCodes(int hex, SmallArray<int32_t, 4>& codes);
