#pragma once
// The map-file, symbol-set and file-dialog services the main window calls, behind one small
// interface so the window code does not depend on how each library spells them.
#include "ArrayHelpers.h"

#include <QString>

// Clears the map, its layers, the symbol sets and the game.
void LinkResetAllData();
// Reads a map file into the globals (mode 'S': sets MapPath); false after the reader's message.
bool LinkReadMapFile(const QString& path);
// Writes the loaded map; false after the writer's message.
bool LinkWriteMapFile(const QString& path);
// Opens the map's terrain symbol set as set 0; false when none could be opened.
bool LinkOpenMapSymbolSets(const QString& setPath);
// Builds the display level at a percentage of the largest own level (level -1), or at the size
// of one own level; sets ZoomPercent, ZoomLevel, the draw level and its pitches.
void LinkBuildScaledZoomLevel(int percent, int level);
// Index of the level the renderer draws from.
int LinkDrawLevel();
// The terrain set's cell size at a level (0 without a set).
int LinkCellSize(int level);
int LinkPitchX(int level);
int LinkPitchY(int level);
int LinkGridType();
// The terrain set's own level count (0 without a set).
int LinkZoomLevelCount();
bool LinkGridSidesFlag();

// Recent maps, most recent first.
DynamicArray<QString>& LinkRecentMaps();
void LinkLoadRecentFileList();
bool LinkSaveRecentFileList();

// Writes MapPath with the extension ".bak" unless backups are suppressed.
void LinkAutoSaveMapBackup();
// Reloads the newest map undo snapshot and drops it; false when there was none.
bool LinkRestoreMapUndo();
void LinkNumberHexTerrainCombinations();

// File dialogs by kind (1 map, 2 tile); an empty answer when cancelled.
QString LinkShowOpenDialog(int kind);
QString LinkShowSaveDialog(int kind, const QString& name, const QString& folder);

class QWidget;
// Saves (save true) or restores a window's placement in a preferences slot.
void LinkSaveRestoreFormPlacement(QWidget* form, bool save, int slot);
// Hour, minute and second of now, run together.
QByteArray LinkTimeStamp();
// The same without any message: the main window's own safety copy of the open map.
bool LinkWriteMapFileQuietly(const QString& path);
bool LinkReadMapFileQuietly(const QString& path);
