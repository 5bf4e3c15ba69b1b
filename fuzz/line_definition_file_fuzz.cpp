// The default line definitions beside a terrain set ("<set>.ldf"), loaded with the set.
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "SampleMap.h"
#include "SetLineDefinitionFile.h"

void WriteFuzzSeeds(const QString& folder) {
  SetSampleLineDefinitions();
  MapSymbolSetFile = folder + QStringLiteral("sample.tst");
  ExportLineDefinitionsToSet();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile(data, size, QStringLiteral("input.ldf"));
  MapSymbolSetFile = FuzzFolder() + QStringLiteral("input.tst");
  MapData.HexCount = 0;
  LoadSetLineDefinitions(4);
  return 0;
}
