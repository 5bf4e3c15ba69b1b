// The default layer configuration ("Default Layer Config.dlc" in the system folder).
#include "FuzzSupport.h"
#include "LayerConfig.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "SampleMap.h"

#include <QFile>

namespace {

bool SaveConfiguredLayers(const QString& seed, std::initializer_list<uint8_t> kinds) {
  ClearMapLayers();
  for (uint8_t kind : kinds) {
    const int slot = AllocLayerSlot();
    MapLayers[size_t(slot)].Kind = kind;
    MapLayers[size_t(slot)].On = kind % 2;
    MapLayers[size_t(slot)].Name = QStringLiteral("Layer %1").arg(kind);
    LayerDrawOrder.push_back(slot);
  }
  SetSampleLineDefinitions();
  const bool saved = SaveDefaultLayerConfig() == 1;
  ClearMapLayers();
  return saved && QFile::rename(DefaultLayerConfigFile(), seed);
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  if (MakeSampleLayerConfig())
    QFile::rename(DefaultLayerConfigFile(), folder + QStringLiteral("sample.dlc"));
  SaveConfiguredLayers(folder + QStringLiteral("every-kind.dlc"),
                       {LayerSymbols, LayerHexLines, LayerHexSides, LayerElevations, LayerText,
                        LayerGrid, LayerImage, LayerImageAlt, LayerObjects});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile(data, size, DefaultLayerConfigFile());
  DynamicArray<uint8_t> kinds, visibles;
  DynamicArray<QString> names;
  LoadDefaultLayerConfig(kinds, visibles, names);
  return 0;
}
