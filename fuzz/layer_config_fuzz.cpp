// The default layer configuration ("Default Layer Config.dlc" in the system folder). Line
// definitions are in use before each input: a file the reader refuses must leave them as they
// were and give the built-in layers, never a part of its own.
#include "FuzzSupport.h"
#include "LayerConfig.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "ModelSnapshots.h"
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

QByteArray Lists(const DynamicArray<uint8_t>& kinds, const DynamicArray<uint8_t>& visibles,
                 const DynamicArray<QString>& names) {
  QByteArray out;
  SnapshotPut(out, kinds, visibles, names);
  return out;
}

// The layers a new map gets without a configuration file.
QByteArray BuiltInLayers() {
  QFile::remove(DefaultLayerConfigFile());
  DynamicArray<uint8_t> kinds, visibles;
  DynamicArray<QString> names;
  LoadDefaultLayerConfig(kinds, visibles, names);
  return Lists(kinds, visibles, names);
}

QByteArray SetGoodDefinitions() {
  SetSampleLineDefinitions();
  return LineDefinitionsSnapshot(LineDefinitions);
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
  static const QByteArray builtIn = BuiltInLayers();
  static QByteArray good = SetGoodDefinitions();
  FuzzInputFile(data, size, DefaultLayerConfigFile());
  DynamicArray<uint8_t> kinds, visibles;
  DynamicArray<QString> names;
  if (LoadDefaultLayerConfig(kinds, visibles, names) == 1) {
    good = SetGoodDefinitions();
    return 0;
  }
  RequireUnchanged(good, LineDefinitionsSnapshot(LineDefinitions),
                   "a layer configuration the reader refused changed the line definitions");
  RequireUnchanged(builtIn, Lists(kinds, visibles, names),
                   "a layer configuration the reader refused gave layers of its own");
  return 0;
}
