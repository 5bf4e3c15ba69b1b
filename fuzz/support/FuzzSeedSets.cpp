/*
 * Makes small terrain and unit sets by cutting down the sample sets, opens them as a known
 * starting state, and packs a set with its sheets into one byte string and back. The cutting goes
 * through the global set lists, because the set writer is given a type and a slot rather than a
 * set. Writing a small set therefore ends with all sets freed, and a caller has to open its own
 * sets afterwards, not before.
 */
#include "FuzzSeedSets.h"

#include "Folders.h"
#include "FuzzSupport.h"
#include "Paths.h"
#include "SampleSymbols.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

// Keeps only the first `levels` levels of the set (the smallest cells) and writes it.
bool WriteCut(symbol_data& set, int setType, int slot, const QString& path, int levels) {
  // Checked before anything is changed: a set of 2 levels accepts 1 or 2, while 0 and 3 are
  // refused with the set intact.
  if (levels < 1 || levels > set.LevelCount) return false;
  set.LevelCount = levels;
  set.LevelImages.resize(size_t(levels));
  // Only ever shrinks: a plain resize would add blank sizes to a list shorter than the level
  // count.
  if (set.CellSizes.size() > size_t(levels)) set.CellSizes.resize(size_t(levels));
  return WriteSymbolSetFile(path, setType, slot, true) == 1;
}

}  // namespace

bool WriteSmallTerrainSet(const QString& folder, const QString& name, int levels) {
  if (!MakeSampleTerrainSet(SymbolSetsFolder + QStringLiteral("Default Terrain.tst")) ||
      TerrainSymbolSets.empty())
    return false;
  const bool written = WriteCut(TerrainSymbolSets[0], 1, 0, folder + name + QStringLiteral(".tst"), levels);
  FreeAllSymbolSets();
  return written;
}

bool WriteSmallUnitSet(const QString& folder, const QString& name, int levels) {
  QString sample = SymbolSetsFolder + QStringLiteral("Default Units.ust");
  int slot = -1;
  if (!MakeSampleUnitSet(sample) || LoadSymbolSetFile(sample, 2, slot) != 1) return false;
  const bool written =
      WriteCut(UnitSymbolSets[size_t(slot)], 2, slot, folder + name + QStringLiteral(".ust"), levels);
  FreeAllSymbolSets();
  return written;
}

void OpenSeedSets() {
  // The files are written once per process, on the first call. This has to come before the opening
  // below, since writing them frees the open sets.
  static const QString folder = [] {
    const QString good = FuzzFolder() + QStringLiteral("good sets/");
    QDir().mkpath(good);
    if (!WriteSmallTerrainSet(good, QStringLiteral("Good"), 2) ||
        !WriteSmallUnitSet(good, QStringLiteral("Good"), 1))
      std::abort();
    return good;
  }();
  // Drops whatever an earlier input left open, so each call ends in the same state.
  FreeAllSymbolSets();
  QString terrain = folder + QStringLiteral("Good.tst");
  QString units = folder + QStringLiteral("Good.ust");
  if (OpenMapSymbolSets(terrain, false, false) != 1 || LoadSymbolSetFile(units, 2) != 1) std::abort();
  // Set by hand because SymbolSetsSnapshot records this path along with the sets.
  UnitSymbolSetFile = units;
}

// A count of n marks gives n + 1 parts, so the list is never empty and parts[0] may be read for
// any input. A mark at the very end yields an empty last part.
QList<QByteArray> SplitSetParts(const QByteArray& input) {
  QList<QByteArray> parts;
  qsizetype from = 0;
  while (true) {
    const qsizetype mark = input.indexOf(SetPartMark, from);
    if (mark < 0) break;
    parts.push_back(input.mid(from, mark - from));
    from = mark + SetPartMark.size();
  }
  parts.push_back(input.mid(from));
  return parts;
}

// Sheets are numbered from 1, so after splitting, the index of a part is its level: 2 levels give
// 3 parts, with the set file at 0. One unreadable sheet makes the whole result empty.
QByteArray JoinSetParts(const QString& setPath, int setType, int levels) {
  QFile set(setPath);
  if (!set.open(QIODevice::ReadOnly)) return {};
  QByteArray joined = set.readAll();
  for (int level = 1; level <= levels; ++level) {
    QFile sheet(FindPathNoCase(SheetFileName(setPath, setType, level)));
    if (!sheet.open(QIODevice::ReadOnly)) return {};
    joined += SetPartMark + sheet.readAll();
  }
  return joined;
}
