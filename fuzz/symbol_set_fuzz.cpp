// Symbol set files, read as a terrain set and as a unit set. The reader fills a set of its own:
// the sets open meanwhile are never touched, whatever the input.
#include "Folders.h"
#include "FuzzSeedSets.h"
#include "FuzzSupport.h"
#include "ModelSnapshots.h"
#include "SampleSymbols.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"

#include <QFile>

void WriteFuzzSeeds(const QString& folder) {
  // The sample sets are written with their sheets; only the set files are seeds.
  const QString terrain = SymbolSetsFolder + QStringLiteral("Default Terrain.tst");
  const QString units = SymbolSetsFolder + QStringLiteral("Default Units.ust");
  if (MakeSampleTerrainSet(terrain)) QFile::copy(terrain, folder + QStringLiteral("terrain.tst"));
  if (MakeSampleUnitSet(units)) QFile::copy(units, folder + QStringLiteral("units.ust"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QByteArray open = (OpenSeedSets(), SymbolSetsSnapshot());
  const QString path = FuzzInputFile(data, size, QStringLiteral("input.tst"));
  for (int setType : {1, 2}) {
    symbol_data set;
    ReadSymbolSetFile(path, setType, set);
    RequireUnchanged(open, SymbolSetsSnapshot(), "reading a set file changed the open sets");
  }
  return 0;
}
