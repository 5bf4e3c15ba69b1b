/*
 * Forwards the window's calls to the map, symbol-set, dialog and recent-file functions, turning
 * integer results into bool where only 1 counts as success. The cell-size, grid-type and
 * level-count queries read set 0 and answer 0 while no set is loaded, so they need no open map.
 * The pitch queries look at the pitch lists alone.
 */
#include "ModelLink.h"

#include "DisplayLevel.h"
#include "FileDialogs.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "MapUtilities.h"
#include "MapViewState.h"
#include "RecentFiles.h"
#include "ResetData.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "WindowPlacement.h"
#include "ZoomGeometry.h"

namespace {
// Points into TerrainSymbolSets, so fetch it anew in each query and do not keep it across a call
// that loads or clears sets.
const symbol_data* TerrainSet() {
  return TerrainSymbolSets.empty() ? nullptr : &TerrainSymbolSets[0];
}
}  // namespace

void LinkResetAllData() {
  ResetAllData();
}

bool LinkReadMapFile(const QString& path) { return ReadMapFile(path, QString(), 'S') == 1; }
bool LinkWriteMapFile(const QString& path) { return WriteMapFile(path) == 1; }
bool LinkWriteMapFileQuietly(const QString& path) { return WriteMapFileCopyQuietly(path) == 1; }
// Differs from LinkReadMapFile only in passing mode 'U' instead of 'S'.
bool LinkReadMapFileQuietly(const QString& path) { return ReadMapFile(path, QString(), 'U') == 1; }

bool LinkOpenMapSymbolSets(const QString& setPath) {
  return OpenMapSymbolSets(setPath, false, false) == 1;
}

void LinkBuildScaledZoomLevel(int percent, int level) { BuildScaledZoomLevel(percent, level); }

int LinkDrawLevel() { return DrawLevel; }
int LinkCellSize(int level) {
  const symbol_data* set = TerrainSet();
  // The level is compared as a signed int, so -1, or a level equal to the list's size, gives 0
  // instead of an index outside the list.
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
// Only sets of the previous version carry the grid-sides flag; their import is not built.
bool LinkGridSidesFlag() { return false; }

DynamicArray<QString>& LinkRecentMaps() { return RecentMaps; }
void LinkLoadRecentFileList() { LoadRecentFileList(); }
bool LinkSaveRecentFileList() { return SaveRecentFileList() == 1; }

void LinkAutoSaveMapBackup() { AutoSaveMapBackup(MapBuilderShown); }
bool LinkRestoreMapUndo() {
  // The result comes from this test alone: true means that a snapshot was there to restore.
  if (MapData.UndoList.empty()) return false;
  RecordOrRestoreMapUndo(2);
  return true;
}
// Terrain combination ids are drawn only by the fill tool, which is not built.
void LinkNumberHexTerrainCombinations() {}

QString LinkShowOpenDialog(int kind) { return ShowOpenDialog(kind); }
QString LinkShowSaveDialog(int kind, const QString& name, const QString& folder) {
  return ShowSaveDialog(kind, name, folder);
}

void LinkSaveRestoreFormPlacement(QWidget* form, bool save, int slot) {
  SaveRestoreFormPlacement(form, save, slot);
}

QByteArray LinkTimeStamp() { return GetTimeStamp(); }
