// The map file, opened as the user opens a map (mode 'S'). A map is open before each input: a
// file the reader refuses must leave it exactly as it was.
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "MapFile.h"
#include "ModelSnapshots.h"

void WriteFuzzSeeds(const QString& folder) { WriteSeedMaps(folder); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray open = (OpenSeedMap(), MapModelSnapshot());
  if (ReadMapFile(FuzzInputFile(data, size, QStringLiteral("input.qm3")), FuzzFolder(), 'S') == 1) {
    OpenSeedMap();
    open = MapModelSnapshot();
  } else {
    RequireUnchanged(open, MapModelSnapshot(), "a map file the reader refused changed the open map");
  }
  return 0;
}
