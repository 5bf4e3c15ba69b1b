// A symbol set or card set of the previous version (".set"): read, then converted (the sheets
// beside it are missing, so the conversion leaves its levels empty).
#include "../tests/support/LegacyFileBytes.h"
#include "FuzzSupport.h"
#include "LegacySetImport.h"
#include "SymbolSetModel.h"

void WriteFuzzSeeds(const QString& folder) {
  LegacySetFixture(254, 301).save(folder + QStringLiteral("v301.set"));
  LegacySetFixture(255, 302).save(folder + QStringLiteral("v302.set"));
  LegacySetFixture(252, 252).save(folder + QStringLiteral("v252.set"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    FuzzStream stream = FuzzInputStream(data, size);
    legacy_set_struct set;
    QString refusal;
    ParseLegacySetStream(stream.get(), set, refusal);
  }
  ConvertLegacySymbolSet(FuzzInputFile(data, size, QStringLiteral("input.set")), true, false);
  FreeAllSymbolSets();
  return 0;
}
