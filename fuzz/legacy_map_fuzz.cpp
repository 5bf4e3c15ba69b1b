// A map of the previous version (".MAP") and its picture list (".SML"): read, then turned into
// layers; and the line-definition part that the line-definition import reads. A map is open
// before each input: a file the reader refuses must leave it exactly as it was.
#include "../tests/support/LegacyFileBytes.h"
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "LegacyMapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "ModelSnapshots.h"

void WriteFuzzSeeds(const QString& folder) {
  LegacyMapFixture(215, "Woods.tst").save(folder + QStringLiteral("v215.MAP"));
  LegacyMapFixture(206, "Woods.tst").save(folder + QStringLiteral("v206.MAP"));
  LegacyMapFixture(211, "C:\\Sets\\Woods.tst", {7, 6, 5, 4, 3, 2, 1, 1}).save(folder + QStringLiteral("v211.MAP"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    FuzzStream stream = FuzzInputStream(data, size);
    legacy_map_struct map;
    legacy_message_struct refusal;
    DynamicArray<legacy_message_struct> warnings;
    ParseLegacyMapStream(stream.get(), LegacyReadPurpose::LineDefinitions, map, refusal, warnings);
  }
  {
    FuzzStream stream = FuzzInputStream(data, size);
    DynamicArray<base_maps_struct> list;
    ParseLegacyPictureList(stream.get(), list);
  }
  const QString path = FuzzInputFile(data, size, QStringLiteral("input.MAP"));
  // The legacy map is read into the open map once the whole file is read, as opening it does.
  const auto openMapReading = [&path] {
    OpenSeedMap();
    MapPath = path;
    return MapModelSnapshot();
  };
  static QByteArray open = openMapReading();
  if (ReadLegacyMapFile(QString()) == 1) {
    ConvertLegacyMapToLayers();
    ClearLegacyMapArrays();
    open = openMapReading();
  } else {
    RequireUnchanged(open, MapModelSnapshot(), "a legacy map the reader refused changed the open map");
  }
  return 0;
}
