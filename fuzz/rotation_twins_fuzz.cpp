// The rotation-twin table beside a terrain set ("<set>.alt"). A table is in use before each
// input: a file the reader refuses must leave it, and the name of its file, as they were.
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "ModelSnapshots.h"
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

namespace {

QByteArray InUse() {
  QByteArray out;
  SnapshotPut(out, AltSymbols, AltSymbolsFile);
  return out;
}

QByteArray SetGoodTable() {
  AltSymbols = {{1, 2, 3}, {-1, 0, 7}};
  AltSymbolsFile = FuzzFolder() + QStringLiteral("earlier.alt");
  return InUse();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray good = SetGoodTable();
  FuzzInputFile(data, size, QStringLiteral("input.alt"));
  MapSymbolSetFile = FuzzFolder() + QStringLiteral("input.tst");
  if (LoadAltSymbolList() == 1)
    good = SetGoodTable();
  else
    RequireUnchanged(good, InUse(), "a .alt the reader refused changed the twin table");
  return 0;
}
