// The geomorphic builder's map sets: loading a set (its tiles opened and placed as saved),
// saving it with the built map beside it, and clearing the builder.
#include "TRIDUdaBuilder.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "EditionTexts.h"
#include "FileDialogs.h"
#include "Folders.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "MapTileRead.h"
#include "TileFolder.h"
#include "TileImages.h"
#include "Paths.h"
#include "SafeSave.h"
#include "ui_TRIDUdaBuilder.h"

#include <QFile>
#include <QFileInfo>


bool TRIDUdaBuilder::OpenSavedTiles(bool tolerant) {
  // A set keeps only its tiles' file names: each is looked for beside the set, then in the
  // tile folder.
  for (geo_maps_struct& tile : GeoBuildTiles)
    tile.MapPath = FindMapSetTile(tile.MapPath, MapSetPath);
  if (GeoBuildTiles.empty()) return false;
  if (main_.OpenMap(GeoBuildTiles[0].MapPath, false) != 1) return false;
  // The reader made the opened map the only tile; it takes its saved place. Every tile keeps
  // the size its own file gives it.
  GeoTiles.resize(1);
  TakeSavedPlacement(GeoTiles[0], GeoBuildTiles[0]);
  for (size_t i = 1; i < GeoBuildTiles.size(); ++i) {
    MapPath = GeoBuildTiles[i].MapPath;
    if (AddCurrentMapToTileList() == 1) TakeSavedPlacement(GeoTiles.back(), GeoBuildTiles[i]);
    else if (!tolerant) return false;
  }
  return true;
}

void TRIDUdaBuilder::ShowLoadedSet() {
  FillTileGrid();
  RebuildMap();
  main_.ResetMapView();
  if (Edition == 3) {
    setWindowTitle(QStringLiteral("Tessaron: ") + ExtractFileName(MapSetPath));
  } else {
    NameBuiltMapUntitled();
  }
}

void TRIDUdaBuilder::NameBuiltMapUntitled() {
  MapUntitled = 1;
  MapPath = QStringLiteral("new_map.qm3");
  main_.UpdateCaption();
}

void TRIDUdaBuilder::ShowNoBuiltMap() {
  MapData.Loaded = false;
  main_.ShowNoMapState();
  main_.DrawStartScreen();
  FillTileGrid();
  ShowTilePosition(-1);
  DrawTileLayout(true);
}

void TRIDUdaBuilder::LoadMapSetClick() {
  const QString path = ShowOpenDialog(5);
  if (path.isEmpty()) return;
  GeoBuildTiles = GeoTiles;
  const QString previousSet = MapSetPath;
  MapSetPath = path;
  if (ReadMapSetFile(path) != 1) {
    // The reader has said why; the set that was current stays so.
    MapSetPath = previousSet;
    UpdateBuilderButtons();
    SetRowColIncrements();
    return;
  }
  GeoBuildTiles = GeoTiles;
  if (!OpenSavedTiles(false)) {
    GeoTiles.clear();
    MapSetPath.clear();
    MapPath.clear();
    ShowNoBuiltMap();
    Dialogs().systemBox(ApplicationTitle(), QStringLiteral("Error loading riduda file set."));
  } else {
    ShowLoadedSet();
    SelectTile(0);
  }
  UpdateBuilderButtons();
  SetRowColIncrements();
}

void TRIDUdaBuilder::ReloadMapSet() {
  if (ReadMapSetFile(MapSetPath) == 1) {
    GeoBuildTiles = GeoTiles;
    if (OpenSavedTiles(true)) {
      ShowLoadedSet();
      SelectTile(SelectedTile);
    }
  }
  UpdateBuilderButtons();
  SetRowColIncrements();
}

int TRIDUdaBuilder::SaveMapSet(int mode) {
  MapKind = 1;
  if (!GeoTiles.empty()) {
    CommitRowColEdits();
    const bool built = RebuildMap();
    main_.ResetMapView();
    // The set is saved with the map it builds: a map the tiles did not build is not saved.
    if (!built) return 0;
  }
  const QString previousSet = MapSetPath;
  if (mode == 3) {
    if (MapSetPath.isEmpty()) MapSetPath = MapsFolder + QStringLiteral("sysRidUda.qg3");
  } else {
    const QString proposed = MapSetPath.isEmpty() ? QStringLiteral("new_map") : MapSetPath;
    const QString chosen = ShowSaveDialog(5, ExtractFileName(proposed), ExtractFilePath(proposed));
    if (chosen.isEmpty()) return 0;
    // A map of the chosen name that is not this set's own built map is not replaced unasked.
    const QString builtMap = ChangeFileExt(chosen, QStringLiteral(".QM3"));
    if (!QFileInfo::exists(chosen) && QFileInfo::exists(builtMap)) {
      const int answer = ShowMessageDialog(
          QStringLiteral("Save Map"), QStringLiteral("Selected File already exists. Overwrite?") +
                                          QStringLiteral("\n") + builtMap,
          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No"));
      if (answer != 1) return 0;
    }
    MapSetPath = chosen;
  }
  // A set or map that could not be written is not reported as saved: the changes stay marked
  // and the set that was current stays so.
  if (!WriteSetWithBuiltMap()) {
    MapSetPath = previousSet;
    return 0;
  }
  SetChanged = false;
  if (mode != 3 && Edition == 3)
    setWindowTitle(QStringLiteral("Tessaron: ") + ExtractFileName(MapSetPath));
  return 1;
}

bool TRIDUdaBuilder::WriteSetWithBuiltMap() {
  const QString setTarget = PrepareMapSetWrite(MapSetPath);
  if (setTarget.isEmpty()) return false;
  const int previousUntitled = MapUntitled;
  const QString previousPath = MapPath;
  MapUntitled = 0;
  MapPath = ChangeFileExt(MapSetPath, QStringLiteral(".QM3"));
  // The set names the map built beside it: both are written whole before either replaces its
  // previous file, so a failure (a full disk) leaves the previous pair as it was.
  // A set or map changed on disk since this program read or wrote it is replaced only when the
  // user says so, asked once for the pair; a "No" keeps both and says nothing more.
  StagedFiles files(FileTracking::Remember);
  RefusedTextWatch refused;
  bool written = false;
  {
    const ChangedFilesAskedOnce askOnce;
    written = files.stageStream(setTarget, WriteMapSetStream);
    if (!written && !files.kept()) ReportMapSetNotSaved(MapSetPath, files.reason(), refused.text());
    if (written) {
      written = files.stageStream(PrepareMapFileWrite(MapPath), WriteMapFileStream) && files.commit();
      if (!written && !files.kept()) ReportMapFileNotSaved(MapPath, files.reason(), refused.text());
    }
  }
  if (!written) {
    MapUntitled = previousUntitled;
    MapPath = previousPath;
  }
  main_.UpdateCaption();
  return written;
}

void TRIDUdaBuilder::AskSaveMapSet() {
  const int answer = ShowMessageDialog(QStringLiteral("Geomorphic Map"),
                                       QStringLiteral("Save changes to geomorpic map set?"),
                                       QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No"));
  if (answer == 1) SaveMapSet(0);
}

void TRIDUdaBuilder::ClearBuilder() {
  SetChanged = false;
  MapData.Loaded = false;
  MapPath.clear();
  MapSetPath.clear();
  main_.ShowNoMapState();
  main_.DrawStartScreen();
  main_.UpdateCaption();
  FillTileGrid();
}

void TRIDUdaBuilder::GenerateTileImagesClick() {
  const bool changed = SetChanged;
  const int untitled = MapUntitled;
  const QString setPath = MapSetPath;
  const QString mapPath = MapPath;
  const QString scratch = ProgramFolder + QStringLiteral("tmp.qg3");
  if (GeoTiles.empty()) {
    GenerateTileImages(TileFolder);
    ClearBuilder();
    return;
  }
  CommitRowColEdits();
  RebuildMap();
  // The pictures are drawn by opening each tile as the map; the tile list goes through a
  // scratch set and comes back afterwards.
  MapSetPath = scratch;
  if (WriteMapSetFile(scratch) != 1) {
    // Without the scratch set the tile list could not come back: nothing is drawn.
    MapSetPath = setPath;
    return;
  }
  GenerateTileImages(TileFolder);
  MapSetPath = scratch;
  ReloadMapSet();
  if (QFileInfo::exists(scratch)) QFile::remove(scratch);
  SetChanged = changed;
  MapUntitled = untitled;
  MapSetPath = setPath;
  MapPath = mapPath;
  main_.UpdateCaption();
}
