// A symbol set's level sheet (a BMP picture), read against the cells of the sample terrain set.
// A sheet the reader refuses must leave the set with the sheets it had.
#include "Folders.h"
#include "FuzzSupport.h"
#include "ModelSnapshots.h"
#include "Paths.h"
#include "SampleSymbols.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"

#include <QFile>

namespace {

QString SampleTerrainSet() { return SymbolSetsFolder + QStringLiteral("Default Terrain.tst"); }

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  if (!MakeSampleTerrainSet(SampleTerrainSet())) return;
  const QString terrainSheet = FindPathNoCase(SheetFileName(SampleTerrainSet(), 1, 1));
  QFile::copy(terrainSheet, folder + QStringLiteral("terrain-t1.bmp"));
  const QString units = SymbolSetsFolder + QStringLiteral("Default Units.ust");
  if (!MakeSampleUnitSet(units)) return;
  QFile::copy(FindPathNoCase(SheetFileName(units, 2, 1)), folder + QStringLiteral("units-u1.bmp"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The set's first level alone, so that the input is the one sheet read.
  static const symbol_data sample = [] {
    symbol_data set;
    if (!MakeSampleTerrainSet(SampleTerrainSet()) || !ReadSymbolSetFile(SampleTerrainSet(), 1, set))
      std::abort();
    set.LevelCount = 1;
    // With its own sheet, so that a refused input has something to keep.
    if (!ReadSetSheetsInto(SampleTerrainSet(), 1, set)) std::abort();
    return set;
  }();
  const QString path = FuzzFolder() + QStringLiteral("input.tst");
  FuzzInputFile(data, size, QStringLiteral("input-t1.BMP"));
  static const QByteArray before = SymbolSetSnapshot(sample);
  symbol_data set = sample;
  QString error;
  if (!ReadSetSheetsInto(path, 1, set, &error))
    RequireUnchanged(before, SymbolSetSnapshot(set), "a sheet the reader refused changed the set");
  return 0;
}
