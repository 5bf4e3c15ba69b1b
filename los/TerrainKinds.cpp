/*
 * Works out which terrain codes a hex has and what its blocking entries are, then shares one
 * record among hexes whose codes and side ownership match. A check first runs current, which
 * empties the table when its sources changed; of then answers from kindOf_ or goes on to fill.
 * There workOut gathers codes and entries, byHash_ is searched for an equal kind, and a new one is
 * stored when none turns up. The tables refer to kinds by 16-bit places, in which 0 means none.
 */
#include "TerrainKinds.h"

#include "GameArrays.h"
#include "GameRecords.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <algorithm>
#include <climits>

int FallbackTecCode() {
  // Looking it up reads symbol names, so it is kept while the game arrays, the chart's length
  // and the terrain set's size stay the same.
  static uint32_t build = 0;
  static size_t chartSize = 0;
  static int symbols = -1;
  static int code = 0;
  const int symbolCount = TerrainSymbolCount();
  if (build == GameArrays.buildNumber && chartSize == TerrainEffects.size() && symbols == symbolCount) return code;
  build = GameArrays.buildNumber;
  chartSize = TerrainEffects.size();
  symbols = symbolCount;
  // Without this reset, a set with no matching name would go on returning the code found for the
  // one before.
  code = 0;
  // An index must be both a symbol and a chart entry: with 40 symbols and 30 entries, symbols 30
  // to 39 are not looked at.
  const int last = std::min(int(TerrainEffects.size()), symbolCount);
  for (int i = 0; i < last; ++i) {
    const QString name = TerrainSymbolName(i).toUpper();
    if (name == QLatin1String("OPEN") || name == QLatin1String("CLEAR")) {
      code = i;
      break;
    }
  }
  return code;
}

// Six entries fill the four lanes and leave two in more_. With two entries the other lanes get
// zero points, so they add nothing whatever the clearance.
void terrain_kind_struct::setBlocking(const std::vector<blocking_struct>& entries) {
  blockingCount = uint32_t(entries.size());
  for (int k = 0; k < Side; ++k) {
    const bool entry = size_t(k) < entries.size();
    heights[k] = entry ? entries[size_t(k)].heightAGL : INT_MIN;
    points[k] = entry ? entries[size_t(k)].points : 0.0f;
  }
  more_.assign(entries.begin() + std::min<size_t>(Side, entries.size()), entries.end());
}

// Goes on from the first four's total in entry order, as float sums depend on it. An entry of 20
// points over a length of 50 adds 20 * 50 / 100 = 10.
float terrain_kind_struct::sumMore(float total, int clearance, float length) const {
  for (const blocking_struct& entry : more_)
    if (entry.heightAGL >= clearance) total += entry.points * length / 100;
  return total;
}

terrain_kinds_struct& TerrainKinds() {
  static terrain_kinds_struct kinds;
  return kinds;
}

namespace {
// The hexes that have terrain: those of the map's grid that the game arrays hold.
unsigned TerrainHexes() {
  const int columns = MapData.Columns;
  int64_t hexes = std::min<int64_t>(GameArrays.hexCount(), MapData.HexCount);
  hexes = columns <= 0 ? 0 : std::min(hexes, int64_t(columns) * MapData.Rows);
  return unsigned(std::clamp<int64_t>(hexes, 0, INT_MAX));
}

uint64_t KindHash(const terrain_kind_struct& kind) {
  uint64_t h = kind.ownsSides ? 0x9E3779B97F4A7C15ull : 0x2545F4914F6CDD1Dull;
  for (int32_t code : kind.codes) h = (h ^ uint32_t(code)) * 0x100000001B3ull;
  return h;
}
}  // namespace

// Compares just the entries that some kind has read, so edits elsewhere in the chart keep the
// table. The codes index the chart unchecked, which is why current compares the chart's size
// first.
bool terrain_kinds_struct::chartAsRead() const {
  const los_ter_struct* chart = TerrainEffects.data();
  for (const read_entry_struct& r : read_)
    if (chart[r.code].heightAGL != r.heightAGL || chart[r.code].blockingPoints != r.blockingPoints) return false;
  return true;
}

void terrain_kinds_struct::current() {
  const unsigned terrainHexes = TerrainHexes();
  const int arrayHexes = GameArrays.hexCount();
  if (build_ == GameArrays.buildNumber && hexes_ == unsigned(arrayHexes) && terrainHexes_ == terrainHexes &&
      chartSize_ == TerrainEffects.size() && chartAsRead() && (!fallbackRead_ || fallback_ == FallbackTecCode()))
    return;
  reset(GameArrays.buildNumber, arrayHexes, terrainHexes);
}

// Destroys the stored kinds, so a reference got from of must not be used after a reset.
void terrain_kinds_struct::reset(uint32_t build, int arrayHexes, unsigned terrainHexes) {
  build_ = build;
  hexes_ = unsigned(std::max(0, arrayHexes));
  terrainHexes_ = terrainHexes;
  chartSize_ = TerrainEffects.size();
  fallback_ = 0;
  fallbackRead_ = false;
  read_.clear();
  codeRead_.assign(chartSize_, 0);
  kindOf_.assign(hexes_, 0);
  store_.clear();
  kinds_.assign(1, nullptr);
  byHash_.assign(64, 0);
}

bool GatherTecCodes(int hex, SmallArray<int32_t, 4>& codes) {
  codes.clear();
  const int chart = int(TerrainEffects.size());
  auto take = [&](int v) {
    // Symbols 5, 5 and 7 of a longer chart give the codes 5 and 7.
    if (v < 0 || v >= chart || std::find(codes.begin(), codes.end(), v) != codes.end()) return;
    codes.push_back(v);
  };
  const game_hex_struct& h = GameArrays.HexTypes[size_t(hex)];
  take(h.firstSymbol);
  take(h.secondSymbol);
  for (const hex_item_info_struct& item : GameArrays.addedSymbolsOf(hex)) take(item.item);
  // An empty chart has no entry to fall back on: such terrain gives no code and no points.
  if (!codes.empty() || chart <= 0) return false;
  codes.push_back(FallbackTecCode());
  return true;
}

// A hex's codes (none past the map), each one's entry taken as it is met, and whether the hex
// owns sides: into `found`, its entries with points into entries_.
void terrain_kinds_struct::workOut(int hex, terrain_kind_struct& found) {
  found.codes.clear();
  found.tallest = 0;
  entries_.clear();
  found.ownsSides = !GameArrays.sideItemsOf(hex).empty();
  if (unsigned(hex) >= terrainHexes_) return;
  // The fallback is noted the first time a hex needs it, so that current can tell when it has
  // changed.
  if (GatherTecCodes(hex, found.codes) && !fallbackRead_) fallback_ = found.codes[0], fallbackRead_ = true;
  for (int32_t code : found.codes) {
    const los_ter_struct& entry = TerrainEffects[size_t(code)];
    if (!codeRead_[size_t(code)]) {
      codeRead_[size_t(code)] = 1;
      read_.push_back({code, entry.heightAGL, entry.blockingPoints});
    }
    // Entries without points count here too, and one with a negative height leaves the 0.
    found.tallest = std::max(found.tallest, entry.heightAGL);
    if (entry.blockingPoints != 0) entries_.push_back({entry.heightAGL, float(entry.blockingPoints)});
  }
}

void terrain_kinds_struct::addToHashes(uint16_t id) {
  const size_t mask = byHash_.size() - 1;
  size_t i = size_t(kinds_[id]->hash) & mask;
  while (byHash_[i] != 0) i = (i + 1) & mask;
  byHash_[i] = id;
}

const terrain_kind_struct& terrain_kinds_struct::fill(int hex, terrain_kind_struct& spare) {
  workOut(hex, spare);
  spare.hash = KindHash(spare);
  const size_t mask = byHash_.size() - 1;
  size_t i = size_t(spare.hash) & mask;
  for (; byHash_[i] != 0; i = (i + 1) & mask) {
    const terrain_kind_struct& kept = *kinds_[byHash_[i]];
    if (kept.hash == spare.hash && kept.ownsSides == spare.ownsSides && kept.codes == spare.codes) {
      kindOf_[size_t(hex)] = byHash_[i];
      return kept;
    }
  }
  // A table of as many kinds as its places hold works out the rest each time.
  if (kinds_.size() > UINT16_MAX) {
    spare.setBlocking(entries_);
    return spare;
  }
  // A deque does not move its elements when it grows at the end, so the pointers in kinds_ and
  // references already handed out stay good.
  terrain_kind_struct& kind = store_.emplace_back();
  kind.codes = spare.codes;
  kind.ownsSides = spare.ownsSides;
  kind.tallest = spare.tallest;
  kind.hash = spare.hash;
  kind.setBlocking(entries_);
  const uint16_t id = uint16_t(kinds_.size());
  kinds_.push_back(&kind);
  kindOf_[size_t(hex)] = id;
  // The 32nd kind makes kinds_ 33 long, and 66 > 64 doubles the table to 128. The mask changes
  // with the length, so each kind is entered anew, the new one included.
  if (2 * kinds_.size() > byHash_.size()) {
    byHash_.assign(2 * byHash_.size(), 0);
    for (size_t k = 1; k < kinds_.size(); ++k) addToHashes(uint16_t(k));
  } else {
    byHash_[i] = id;
  }
  return kind;
}
