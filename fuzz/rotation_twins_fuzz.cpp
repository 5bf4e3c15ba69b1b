// The rotation-twin table beside a terrain set ("<set>.alt").
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "RotationTwinFile.h"

void WriteFuzzSeeds(const QString& folder) {
  MapSymbolSetFile = folder + QStringLiteral("sample.tst");
  AltSymbols.clear();
  for (int32_t symbol = 0; symbol < 6; ++symbol)
    AltSymbols.push_back({symbol, (symbol + 1) % 6, symbol == 3 ? -1 : symbol});
  SaveAltSymbolList();
  MapSymbolSetFile = folder + QStringLiteral("empty.tst");
  AltSymbols.clear();
  SaveAltSymbolList();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile(data, size, QStringLiteral("input.alt"));
  MapSymbolSetFile = FuzzFolder() + QStringLiteral("input.tst");
  LoadAltSymbolList();
  return 0;
}
