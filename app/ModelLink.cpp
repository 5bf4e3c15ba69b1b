#include "ModelLink.h"

#include "DialogSeam.h"
#include "Folders.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "SymbolSetModel.h"

#include <QFileInfo>
#include <QTime>
#include <QWidget>

namespace {
DynamicArray<QString> recentMaps;
int drawLevel = 0;
DynamicArray<int> pitchX;
DynamicArray<int> pitchY;
DynamicArray<int> cellSizes;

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
  const symbol_data* set = TerrainSet();
  if (!set || set->CellSizes.empty()) return;
  const int own = set->LevelCount > 0 ? set->LevelCount : int(set->CellSizes.size());
  int size = 0;
  if (level >= 0 && level < own) {
    size = set->CellSizes[level];
    ZoomLevel = level;
  } else {
    size = set->CellSizes[own - 1] * percent / 100;
    ZoomLevel = own - 1;
  }
  ZoomPercent = percent;
  drawLevel = own;
  cellSizes.assign(set->CellSizes.begin(), set->CellSizes.begin() + own);
  cellSizes.push_back(std::max(size, 1));
  pitchX.assign(own + 1, std::max(size, 1));
  pitchY.assign(own + 1, std::max(size, 1));
}

int LinkDrawLevel() { return drawLevel; }
int LinkCellSize(int level) {
  return level >= 0 && level < int(cellSizes.size()) ? cellSizes[level] : 0;
}
int LinkPitchX(int level) { return level >= 0 && level < int(pitchX.size()) ? pitchX[level] : 0; }
int LinkPitchY(int level) { return level >= 0 && level < int(pitchY.size()) ? pitchY[level] : 0; }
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
