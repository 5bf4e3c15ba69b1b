// A symbol set or card set of the previous version (".set"): read, then converted (the sheets
// beside it are missing, so the conversion leaves its levels empty). Sets are open before each
// input: a conversion that fails must leave them exactly as they were.
#include "../tests/support/LegacyFileBytes.h"
#include "FuzzSeedSets.h"
#include "FuzzSupport.h"
#include "LegacySetImport.h"
#include "ModelSnapshots.h"
#include "SymbolSetModel.h"

void WriteFuzzSeeds(const QString& folder) {
  LegacySetFixture(254, 301).save(folder + QStringLiteral("v301.set"));
  LegacySetFixture(255, 302).save(folder + QStringLiteral("v302.set"));
  LegacySetFixture(252, 252).save(folder + QStringLiteral("v252.set"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray open = (OpenSeedSets(), SymbolSetsSnapshot());
  {
    FuzzStream stream = FuzzInputStream(data, size);
    legacy_set_struct set;
    QString refusal;
    ParseLegacySetStream(stream.get(), set, refusal);
  }
  const QString path = FuzzInputFile(data, size, QStringLiteral("input.set"));
  for (const bool asUnitSet : {true, false}) {
    if (ConvertLegacySymbolSet(path, asUnitSet, false) == 1) {
      OpenSeedSets();
      open = SymbolSetsSnapshot();
    } else {
      RequireUnchanged(open, SymbolSetsSnapshot(), "a set the conversion refused changed the open sets");
    }
  }
  return 0;
}
