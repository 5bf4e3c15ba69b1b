// The default line definitions beside a terrain set ("<set>.ldf"), loaded with the set while no
// map is open. Definitions are in use before each input: a file the reader refuses must leave
// them, and the name of the file they came from, as they were.
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "ModelSnapshots.h"
#include "SampleMap.h"
#include "SetLineDefinitionFile.h"

void WriteFuzzSeeds(const QString& folder) {
  SetSampleLineDefinitions();
  MapSymbolSetFile = folder + QStringLiteral("sample.tst");
  ExportLineDefinitionsToSet();
}

namespace {

QByteArray InUse() { return LineDefinitionsSnapshot(LineDefinitions) + LineDefFile.toUtf8(); }

QByteArray SetGoodDefinitions() {
  SetSampleLineDefinitions();
  LineDefFile = FuzzFolder() + QStringLiteral("earlier.ldf");
  return InUse();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray good = SetGoodDefinitions();
  FuzzInputFile(data, size, QStringLiteral("input.ldf"));
  MapSymbolSetFile = FuzzFolder() + QStringLiteral("input.tst");
  MapData.HexCount = 0;
  if (LoadSetLineDefinitions(4) == 1)
    good = SetGoodDefinitions();
  else
    RequireUnchanged(good, InUse(), "a .ldf the reader refused changed the line definitions");
  return 0;
}
