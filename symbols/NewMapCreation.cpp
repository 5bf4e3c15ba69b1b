/*
 * Creates a map in memory and on disk, and prepares the terrain sets such maps start from.
 * CreateNewMapFile works on the global map state in a fixed order: it copies the open map to a
 * keep file, makes or opens the terrain set, builds the layers and writes the map. Once the copy
 * is made, a failure goes through one local function that resets everything and reads the copy
 * back. ReadNewMapSetLevels reads a set into local variables, and ConvertDefaultGeoSet changes
 * DefaultGeoTerrainSet only after it has found the converted file.
 */
#include "NewMapCreation.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSystem.h"
#include "LegacySetImport.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "NewMap.h"
#include "NewSymbolSets.h"
#include "Paths.h"
#include "ResetData.h"
#include "SymbolSetFile.h"
#include "SymbolSetOpening.h"
#include "ZoomGeometry.h"

#include <QFile>

bool ConvertDefaultGeoSet() {
  const QString extension = ExtractFileExt(DefaultGeoTerrainSet).toUpper();
  if (extension != QLatin1String(".SET")) return extension == QLatin1String(".TST");
  const QString old = FindPathNoCase(LocalPath(DefaultGeoTerrainSet));
  if (old.isEmpty()) return false;
  // Converted as if opened for its units (the terrain part only written), so the terrain set in
  // use stays; the unit symbols of the old collection are no part of the geomorphic set.
  const QString unitsInUse = UnitSymbolSetFile;
  int unitSlot = -1;
  if (ConvertLegacySymbolSet(old, true, true, &unitSlot) != 1) return false;
  if (unitSlot >= 0) {
    // The conversion has loaded the unit part as a set of its own; it is taken out again and the
    // remembered file name put back.
    RemoveSymbolSet(2, unitSlot);
    UnitSymbolSetFile = unitsInUse;
  }
  const QString converted = FindPathNoCase(ChangeFileExt(old, QStringLiteral(".tst")));
  if (converted.isEmpty()) return false;
  DefaultGeoTerrainSet = converted;
  return true;
}

int ReadNewMapSetLevels(const QString& path, new_map_set_levels_struct& levels) {
  const QString found = FindPathNoCase(path);
  FILE* probe = found.isEmpty() ? nullptr : OpenFileStream(found, "rb");
  if (!probe) return 0;
  // The probe is only there to tell a file that cannot be opened, which fails silently, from one
  // that opens but cannot be read, which shows the box.
  std::fclose(probe);
  int gridType = 0;
  int hexFlag = 0;
  int levelCount = 0;
  DynamicArray<symbol_data_struct> symbols;
  symbol_header_struct header;
  DynamicArray<int> order;
  QString signature;
  if (ReadTerrainSetFileInto(found, 1, gridType, hexFlag, levelCount, symbols, header, order,
                             signature) != 1 ||
      symbols.empty() || levelCount <= 0) {
    levels.cellSizes.clear();
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Could not load default symbol set: ") + path);
    return 0;
  }
  levels.gridType = gridType;
  levels.hexFlag = hexFlag;
  levels.cellSizes.clear();
  const symbol_data_struct& first = symbols[0];
  for (int i = 0; i < levelCount; ++i) {
    const size_t at = size_t(i);
    // Top and Bottom are both inclusive, so a first symbol from 0 to 47 gives 48. A level for
    // which it has no rectangle gives 0 instead of reading past the arrays.
    const int size = at < first.Bottom.size() && at < first.Top.size()
                         ? first.Bottom[at] - first.Top[at] + 1
                         : 0;
    levels.cellSizes.push_back(size);
  }
  return 1;
}

int CreateNewMapFile(const new_map_request_struct& request) {
  const QString problem = NewMapSizeProblem(request.columns, request.rows);
  if (!problem.isEmpty()) {
    Dialogs().systemBox(QStringLiteral("Error"), problem);
    return 0;
  }
  // Everything below changes the open map; keep it so that a failure can bring it back.
  const bool hadMap = MapData.Loaded;
  const QString previousPath = MapPath;
  const QString previousSet = MapSymbolSetFile;
  const uint8_t previousKind = MapKind;
  QString keepFile;
  if (hadMap) {
    keepFile = UndoFolder() + QStringLiteral("keep_new_map.dat");
    if (WriteMapFileCopyQuietly(keepFile) != 1) keepFile.clear();
  }
  // Without a keep file this ends with everything reset and no path set. With one, the map and its
  // terrain set must both load, otherwise the half-restored state is reset too.
  auto fail = [&]() {
    ResetAllData();
    MapPath.clear();
    MapSymbolSetFile.clear();
    if (!keepFile.isEmpty()) {
      if (ReadMapFile(keepFile, QString(), 'U') == 1 &&
          OpenMapSymbolSets(previousSet, false, false) == 1) {
        // The map was read from the keep file, so its own path and kind come from the values saved
        // at the start.
        MapPath = previousPath;
        MapKind = previousKind;
        MapData.Loaded = true;
      } else {
        ResetAllData();
      }
      QFile::remove(keepFile);
    }
    return 0;
  };

  PitchTrim = 0;
  QString setPath = request.setPath;
  if (request.raw) {
    setPath = ChangeFileExt(request.mapPath, QStringLiteral(".tst"));
    // An older set of that name has to go first, because the check below takes the file's
    // existence as proof that the new one was written.
    QFile::remove(setPath);
    CreateTerrainSet(setPath, request.gridType, request.cellSizes);
    if (!FileExistsSafe(setPath)) return fail();  // the set writer has said why
  }
  if (OpenMapSymbolSets(setPath, false, false) != 1) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not open the terrain symbol set: ") + setPath);
    return fail();
  }
  BuildNewMapLayers(request.columns, request.rows, request.tile ? 3 : 1, request.baseElevation);
  MapPath = request.mapPath;
  if (WriteMapFile(request.mapPath) != 1) return fail();
  // The copy is needed until the new map is written, since fail still reads it when WriteMapFile
  // does not succeed.
  if (!keepFile.isEmpty()) QFile::remove(keepFile);
  // Snapshots of the map that was open belong to it, not to the new one.
  DiscardMapUndo();
  return 1;
}
