// The line-definition block the map file, the layer configuration and the set's ".ldf" share,
// in both its layouts.
#include "BinaryIO.h"
#include "FuzzSupport.h"
#include "LineDefinitions.h"
#include "MapGlobals.h"
#include "SampleMap.h"

void WriteFuzzSeeds(const QString& folder) {
  SetSampleLineDefinitions();
  WriteSeedFile(folder + QStringLiteral("sample.bin"), [](FILE* f) { WriteLineDefinitions(f); });
  WriteSeedFile(folder + QStringLiteral("empty.bin"), [](FILE* f) { WriteLineDefinitions(f, {}); });
  // The older layout: no marker, three widths per definition.
  WriteSeedFile(folder + QStringLiteral("older.bin"), [](FILE* f) {
    WriteBigEndianInt(f, 1);
    WriteString(f, QStringLiteral("Road"));
    WriteBigEndianInt(f, 1);
    WriteBigEndianInt(f, 0x00304050);
    for (int width : {1, 2, 3}) WriteBigEndianInt(f, width);
    WriteByte(f, 0xFE);
  });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStream stream = FuzzInputStream(data, size);
  if (!stream) return 0;
  DynamicArray<linedefs_struct> list;
  ReadLineDefinitions(stream.get(), list);
  return 0;
}
