// The map file, opened as the user opens a map (mode 'S').
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "MapFile.h"

void WriteFuzzSeeds(const QString& folder) { WriteSeedMaps(folder); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadMapFile(FuzzInputFile(data, size, QStringLiteral("input.qm3")), FuzzFolder(), 'S');
  return 0;
}
