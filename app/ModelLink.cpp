#include "ModelLink.h"

#include "DialogSeam.h"
#include "Folders.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QFileInfo>
#include <QTime>
#include <QWidget>

namespace {
DynamicArray<QString> recentMaps;

const symbol_data* TerrainSet() {
  return TerrainSymbolSets.empty() ? nullptr : &TerrainSymbolSets[0];
}
}  // namespace

void LinkResetAllData() {
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapData.Loaded = false;
  MapData.HexCount = 0;
  TerrainSymbolSets.clear();
}

bool LinkReadMapFile(const QString& path) {
  Dialogs().systemBox(QStringLiteral("File Error"),
                      QStringLiteral("Could not read map file: ") + path);
  return false;
}

bool LinkWriteMapFile(const QString& path) {
  ShowMessageDialog(QStringLiteral("Error"), QStringLiteral("Could not save map file: ") + path,
                    QStringLiteral("mtError"), QStringLiteral("OK"));
  return false;
}

bool LinkOpenMapSymbolSets(const QString&) { return !TerrainSymbolSets.empty(); }

void LinkBuildScaledZoomLevel(int percent, int level) {
  if (TerrainSymbolSets.empty()) return;
  symbol_data& set = TerrainSymbolSets[0];
  const int own = set.LevelCount;
  if (own <= 0 || int(set.CellSizes.size()) < own || int(HexPitchX.size()) < own ||
      int(HexPitchY.size()) < own)
    return;
  const int reference = level >= 0 && level < own ? level : own - 1;
  const int scale = level >= 0 && level < own ? 100 : percent;
  const int referenceSize = std::max(set.CellSizes[reference], 1);
  const int size = std::max(referenceSize * scale / 100, 1);
  ZoomPercent = scale;
  ZoomLevel = reference;
  DrawLevel = own;
  set.CellSizes.resize(own + 1);
  set.CellSizes[own] = size;
  HexPitchX.resize(own + 1);
  HexPitchY.resize(own + 1);
  HexPitchX[own] = std::max(HexPitchX[reference] * size / referenceSize, 1);
  HexPitchY[own] = std::max(HexPitchY[reference] * size / referenceSize, 1);
  // The display level's sheet: the reference sheet resampled cell by cell.
  for (symbol_data_struct& symbol : set.Symbols) {
    symbol.Left.resize(std::max<size_t>(symbol.Left.size(), own + 1));
    symbol.Top.resize(std::max<size_t>(symbol.Top.size(), own + 1));
    symbol.Right.resize(std::max<size_t>(symbol.Right.size(), own + 1));
    symbol.Bottom.resize(std::max<size_t>(symbol.Bottom.size(), own + 1));
    symbol.Left[own] = symbol.Left[reference] * size / referenceSize;
    symbol.Top[own] = symbol.Top[reference] * size / referenceSize;
    symbol.Right[own] = symbol.Left[own] + size - 1;
    symbol.Bottom[own] = symbol.Top[own] + size - 1;
  }
  set.LevelImages.resize(own + 1);
  const QImage& sheet = set.LevelImages[reference].Sheet;
  if (!sheet.isNull()) {
    set.LevelImages[own].Sheet =
        StretchNearest(sheet, std::max(sheet.width() * size / referenceSize, 1),
                       std::max(sheet.height() * size / referenceSize, 1));
    set.LevelImages[own].Mask = BuildMaskFor(set.LevelImages[own].Sheet);
  }
}

int LinkDrawLevel() { return DrawLevel; }
int LinkCellSize(int level) {
  const symbol_data* set = TerrainSet();
  return set && level >= 0 && level < int(set->CellSizes.size()) ? set->CellSizes[level] : 0;
}
int LinkPitchX(int level) {
  return level >= 0 && level < int(HexPitchX.size()) ? HexPitchX[level] : 0;
}
int LinkPitchY(int level) {
  return level >= 0 && level < int(HexPitchY.size()) ? HexPitchY[level] : 0;
}
int LinkGridType() {
  const symbol_data* set = TerrainSet();
  return set ? set->GridType : 0;
}
int LinkZoomLevelCount() {
  const symbol_data* set = TerrainSet();
  return set ? set->LevelCount : 0;
}
bool LinkGridSidesFlag() { return false; }

DynamicArray<QString>& LinkRecentMaps() { return recentMaps; }
void LinkLoadRecentFileList() {}
bool LinkSaveRecentFileList() { return true; }

void LinkAutoSaveMapBackup() {}
bool LinkRestoreMapUndo() { return false; }
void LinkNumberHexTerrainCombinations() {}

QString LinkShowOpenDialog(int kind) {
  FileDialogRequest request;
  request.title = kind == 2 ? QStringLiteral("Open Tile") : QStringLiteral("Open Map");
  request.folder = MapsFolder;
  request.defaultExtension = QStringLiteral(".qm3");
  request.filter = QStringLiteral("QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*");
  return Dialogs().openFile(request).value_or(QString());
}

QString LinkShowSaveDialog(int kind, const QString& name, const QString& folder) {
  FileDialogRequest request;
  request.title = kind == 2 ? QStringLiteral("Save Tile") : QStringLiteral("Save Map");
  request.folder = folder.isEmpty() ? MapsFolder : folder;
  request.defaultExtension = QStringLiteral(".qm3");
  request.filter = QStringLiteral("QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*");
  request.fileName = name;
  return Dialogs().saveFile(request).value_or(QString());
}

void LinkSaveRestoreFormPlacement(QWidget*, bool, int) {}

QByteArray LinkTimeStamp() {
  const QTime now = QTime::currentTime();
  return QByteArray::number(now.hour()) + QByteArray::number(now.minute()) +
         QByteArray::number(now.second());
}

bool LinkWriteMapFileQuietly(const QString&) { return false; }
bool LinkReadMapFileQuietly(const QString&) { return false; }
