// The main window's map file commands: open, save, save as, close, recent maps, undo.
#include "MainForm.h"

#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "EditionTexts.h"
#include "FileDialogs.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "GameFile.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LegacyMapFile.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "Paths.h"
#include "Preferences.h"
#include "RecentFiles.h"
#include "ReplayPlayback.h"
#include "ResetData.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QFileInfo>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace {
// The Reopen submenu's items, newest first.
std::array<QAction*, 5> RecentMapItems(Ui::TMainForm& ui) {
  return {ui.MapA1, ui.MapB1, ui.MapC1, ui.MapD1, ui.MapE1};
}

// Pictures named without a folder lie beside the map they were read with; naming them in full
// keeps them found, and brought along, once the map is saved into another folder.
void AnchorBarePictureNames(const QString& folder) {
  for (layer_struct& layer : MapLayers) {
    if (layer.Kind != LayerImage) continue;
    for (map_image_struct& image : layer.Images) {
      const QString stored = LocalPath(image.FileName);
      if (!stored.isEmpty() && ExtractFilePath(stored).isEmpty())
        image.FileName = folder + stored;
    }
  }
}
}  // namespace

int TMainForm::OpenMap(const QString& requestedPath, bool keepGame) {
  QString path = requestedPath;
  if (Edition == 2 && UpperExtension(path) == QLatin1String(".MAP")) {
    ShowMessageDialog(QStringLiteral("Load Map"),
                      QStringLiteral("QOR 2 format maps are not supported by the Vantrel."),
                      QStringLiteral("mtInformation"), QStringLiteral("OK"));
    return 0;
  }
  if (!FileExistsSafe(path)) {
    const QString found = LocateFile(ExtractFileName(LocalPath(path)), QString());
    if (found.isEmpty() || !QFileInfo(found).isFile()) {
      // The search found no file of that name (at most the chosen entry again, or another that
      // is no file either): the box is about the file chosen, named as the file system has it.
      const QString named = FindPathNoCase(path);
      ReportMapFileNotOpened(named.isEmpty() ? LocalPath(path) : named);
      return 0;
    }
    path = found;
  }
  // The file is read whole before anything open goes: a map that cannot be read leaves the
  // open map, and a game on it, as they were (the reader says why).
  const bool legacy = UpperExtension(path) == QLatin1String(".MAP");
  MapFileRead mapFile;
  if (!legacy && !mapFile.read(path, QString(), 'S')) return 0;
  // A map that fails after that (its terrain set, a conversion) must leave the map that was
  // open before: keep a snapshot of it in the undo folder and read it back on failure.
  const bool hadMap = MapData.Loaded;
  const QString previousPath = MapPath;
  const QString previousSet = MapSymbolSetFile;
  const int previousTopLeft = ViewTopLeftHex;
  const int previousChanged = MapChanged;
  const int previousKind = MapKind;
  QString keepFile;
  if (hadMap && Edition != 3) {
    keepFile = ProgramFolder + QStringLiteral("undo/keep_") + QString::fromLatin1(SessionStamp) +
               QStringLiteral(".dat");
    if (WriteMapFileCopyQuietly(keepFile) != 1) keepFile.clear();
  }
  auto restorePrevious = [&]() -> bool {
    if (keepFile.isEmpty()) return false;
    ResetAllData();
    // The snapshot's pictures are looked up beside the map they belong to.
    MapPath = previousPath;
    const bool restored = ReadMapFile(keepFile, QString(), 'U') == 1 &&
                          OpenMapSymbolSets(previousSet, false, false) == 1;
    QFile::remove(keepFile);
    keepFile.clear();
    if (!restored) {
      ResetAllData();
      return false;
    }
    MapPath = previousPath;
    MapKind = uint8_t(previousKind);
    MapData.Loaded = true;
    SetMapOpenState(true);
    ViewTopLeftHex = previousTopLeft;
    MapChanged = previousChanged;
    ResetMapView();
    UpdateCaption();
    return true;
  };

  Prefs.suppressMapBackup = true;
  if (Edition != 3) {
    if (keepGame) ClearMapLayers();
    else ResetAllData();
  }
  MapPath = path;
  // A map of the previous version is imported, then saved at once as a ".qm3" beside it.
  const int read = legacy ? OpenLegacyMap(path, QString()) : mapFile.open();
  if (legacy && read == 1) PitchTrim = LegacyPitchTrim;
  if (read != 1) {
    Prefs.suppressMapBackup = false;
    if (!restorePrevious()) SetMapOpenState(false);
    return 0;
  }
  if (const int sets = OpenMapSymbolSets(MapSymbolSetFile, false, false); sets != 1) {
    // A set that was found but is damaged has had its own message; one box is enough.
    if (sets == 0)
      Dialogs().systemBox(QStringLiteral("File Error"),
                          QStringLiteral("Could not find the terrain symbol set of this map: ") +
                              MapSymbolSetFile);
    ResetAllData();
    Prefs.suppressMapBackup = false;
    if (!restorePrevious()) SetMapOpenState(false);
    return 0;
  }
  // The map is as its file holds it; changes left unsaved in the map before were let go.
  MapChanged = 0;
  if (legacy) {
    MapData.Loaded = true;
    if (!ConvertLegacyMapToLayers()) {
      ResetAllData();
      Prefs.suppressMapBackup = false;
      if (!restorePrevious()) SetMapOpenState(false);
      return 0;
    }
    // The converted map never overwrites its legacy file; the legacy file goes into the
    // auto-preserve folder only once its conversion is safely written.
    const QString legacyPath = MapPath;
    MapPath = ChangeFileExt(MapPath, QStringLiteral(".qm3"));
    // A map of that name beside it is the user's: replaced only when the user says so. Kept,
    // the import stays open unsaved and its first save asks for a name.
    const QString taken = FindPathNoCase(MapPath);
    const bool replace =
        taken.isEmpty() ||
        ShowMessageDialog(QStringLiteral("Import Map"),
                          QStringLiteral("The map ") + taken +
                              QStringLiteral(" already exists. Replace it with the imported map?"),
                          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1;
    if (!replace) {
      MapChanged = 1;
      MapUntitled = 1;
    } else if (WriteMapFile(MapPath) == 1) {
      PreserveLegacyMapFile(legacyPath);
    } else {
      MapChanged = 1;
    }
  }
  if (!keepFile.isEmpty()) QFile::remove(keepFile);
  // Snapshots of the previous map must never be restored into this one.
  DiscardMapUndo();
  MapData.Loaded = true;
  if (!(Edition == 3 && HandoffCommand == HandoffBuild)) {
    SetMapOpenState(true);
    Prefs.suppressMapBackup = false;
  }
  return 1;
}

int TMainForm::AskToSaveChanges() {
  // A game just saved and unchanged since is not offered for saving again.
  if (GameVals.gameLoaded && GameChangedSinceSave()) {
    const int answer = ShowMessageDialog(QStringLiteral("Save Game"),
                                         QStringLiteral("Do you want to save the current game?"),
                                         QStringLiteral("mtConfirmation"),
                                         QStringLiteral("Yes|No|Cancel"));
    if (answer == 3) return -1;
    repaint();
    // A save that fails or is cancelled keeps the game and the program where they are.
    if (answer == 1 && saveGame && saveGame() != 1) return -1;
  }
  if (!MapData.Loaded) return 0;
  if (MapChanged) {
    const int answer = ShowMessageDialog(QStringLiteral("Save Map"),
                                         QStringLiteral("Do you want to save the current map?"),
                                         QStringLiteral("mtConfirmation"),
                                         QStringLiteral("Yes|No|Cancel"));
    if (answer == 3) return -1;
    repaint();
    if (answer == 1) {
      // A save that fails or is cancelled keeps the changes and the program where it is.
      if (MapUntitled) SaveMapAs();
      else if (WriteMapFile(MapPath) == 1) MapChanged = 0;
      if (MapChanged) return -1;
    }
  }
  return 0;
}

void TMainForm::SaveMap() {
  if (UpperExtension(MapPath) == QLatin1String(".MAP")) MapPath = ChangeFileExt(MapPath, ".qm3");
  if (MapUntitled || MapPath.isEmpty()) {
    SaveMapAs();
    return;
  }
  if (WriteMapFile(MapPath) == 1) {
    AddRecentMap(MapPath);
    MapChanged = 0;
  }
  UpdateCaption();
}

void TMainForm::SaveMapAs() {
  const int kind = MapKind == 3 ? 2 : 1;
  const QString chosen = ShowSaveDialogAskingOverwrite(kind, ExtractFileName(MapPath), ExtractFilePath(MapPath),
                                                       QStringLiteral("Save Map"));
  if (chosen.isEmpty()) return;
  // The pictures are brought beside the new map, and only there: the writer brings them to
  // the folder of MapPath, so MapPath names the new file while it is written.
  AnchorBarePictureNames(GetMapFolder());
  const QString previousPath = MapPath;
  MapPath = chosen;
  if (WriteMapFile(chosen) != 1) {
    MapPath = previousPath;
    return;
  }
  MapUntitled = 0;
  EnableCommand(ui->SB_SaveMap, true);
  EnableCommand(ui->MM_SaveMap, true);
  MapChanged = 0;
  AddRecentMap(MapPath);
  UpdateCaption();
}

void TMainForm::ReturnToMapMode() {
  AddRecentMap(MapPath);
  ShowMapCreationView();
}

void TMainForm::ShowMapCreationView() {
  SetMapOrTileCommands(1);
  SetViewMode(1);
  RedrawMap();
}

void TMainForm::AddRecentMap(const QString& path) {
  DynamicArray<QString>& recent = RecentMaps;
  DynamicArray<QString> updated{path};
  for (const QString& entry : recent)
    if (entry.toUpper() != path.toUpper()) updated.push_back(entry);
  recent = updated;
  RefreshRecentMapMenu();
  SaveRecentFileList();
}

void TMainForm::DropRecentMap(const QString& path) {
  DynamicArray<QString>& recent = RecentMaps;
  recent.erase(std::remove_if(recent.begin(), recent.end(),
                              [&path](const QString& entry) { return entry.toUpper() == path.toUpper(); }),
               recent.end());
  RefreshRecentMapMenu();
  SaveRecentFileList();
}

void TMainForm::RefreshRecentMapMenu() {
  const auto items = RecentMapItems(*ui);
  const DynamicArray<QString>& recent = RecentMaps;
  const QList<QAction*> fileActions = ui->MM_File->actions();
  if (!fileActions.isEmpty()) fileActions.last()->setVisible(!recent.empty());  // N5
  // An empty "Reopen" submenu would open onto nothing.
  ui->MM_ReopenFile->menuAction()->setEnabled(!recent.empty());
  for (int i = 0; i < 5; ++i) {
    const bool present = i < int(recent.size());
    items[i]->setVisible(present);
    // The item carries the path it shows, and opens that one whatever the list does after.
    if (present) items[i]->setText(recent[i]);
    items[i]->setData(present ? recent[i] : QString());
  }
}

void TMainForm::OpenRecentFile(int index) {
  const auto items = RecentMapItems(*ui);
  if (index < 0 || index >= int(items.size())) return;
  const QString path = items[index]->data().toString();
  if (path.isEmpty()) return;
  const bool game = UpperExtension(path) == QLatin1String(".GME");
  // A file renamed or deleted since it entered the list (a map not found by its name either,
  // as an open looks for it) is said to be gone and taken off the list before anything open
  // is touched.
  QString found = FileExistsSafe(LocalPath(path)) ? path : QString();
  if (found.isEmpty() && !game) found = LocateFile(ExtractFileName(LocalPath(path)), QString());
  if (found.isEmpty()) {
    ShowMessageDialog(QStringLiteral("Reopen"),
                      QStringLiteral("File not found: ") + path + QStringLiteral("\n\r") +
                          QStringLiteral("It is taken off the list of recent files."),
                      QStringLiteral("mtError"), QStringLiteral("OK"));
    DropRecentMap(path);
    return;
  }
  ResetDesignMode();
  if (AskToSaveChanges() < 0) return;
  if (game) {
    // The list keeps its order when a game is reopened from it.
    if (openGameFile) openGameFile(path);
    return;
  }
  if (OpenMap(found, false) == 1) ReturnToMapMode();
}

void TMainForm::ShowLoadedStatus() {
  // A started game names its turn; the set-up is turn 0. With nothing open it reads as at start.
  if (!GameVals.gameLoaded && !MapData.Loaded) ui->StatusBar->setText(NothingOpenStatus());
  else if (!GameVals.gameLoaded) ui->StatusBar->setText(QStringLiteral("Map Active."));
  else if (GameVals.turn > 0) ui->StatusBar->setText(QStringLiteral("Game Active Turn %1").arg(GameVals.turn));
  else ui->StatusBar->setText(QStringLiteral("Game Active SetUp "));
}

void TMainForm::EnableLoadedCommands() {
  EnableMapEditCommands(true);
  EnableCommand(ui->MM_SaveMapAs, true);
  ShowLoadedStatus();
  for (QAction* action : {ui->MM_SaveGame, ui->MM_SaveGameAs, ui->MM_PlaceCards,
                          ui->MM_AdvanceTurn, ui->MM_Players, ui->MM_Units, ui->MM_UnitActionValues,
                          ui->MM_ForcePools, ui->MM_Alliances, ui->MM_UnitFacingStyle,
                          ui->MM_TurnNames, ui->MM_TerrainEffects, ui->MM_Cards,
                          ui->MM_GameInfoPages, ui->MM_DisplayPriority, ui->MM_DashBoard})
    EnableCommand(action, GameVals.gameLoaded);
  // Units are placed from pools only when there are unit pictures to show them with.
  EnableCommand(ui->MM_PlaceUnits, GameVals.gameLoaded && !UnitSymbolSets.empty());
  for (QWidget* button : {static_cast<QWidget*>(ui->SB_SaveGame), static_cast<QWidget*>(ui->SB_PlaceUnits),
                          static_cast<QWidget*>(ui->SB_EditPlayers),
                          static_cast<QWidget*>(ui->SB_ToggleCardHands),
                          static_cast<QWidget*>(ui->SB_ToggleForcePools)})
    EnableCommand(button, GameVals.gameLoaded);
  EnableCommand(ui->SB_SaveMap, true);
  EnableCommand(ui->MM_SaveMap, true);
  // The caption names the game while one is loaded.
  UpdateCaption();
  UpdateElevationMenuCaption();
  AutoSaveTimer.start();
  Prefs.suppressMapBackup = false;
}

void TMainForm::ShowNoMapState() {
  MapData.Loaded = false;
  for (QWidget* control : {static_cast<QWidget*>(ui->ScrollHorz), static_cast<QWidget*>(ui->ScrollVert),
                           static_cast<QWidget*>(ui->ZoomIn), static_cast<QWidget*>(ui->ZoomOut),
                           static_cast<QWidget*>(ui->QZmP), static_cast<QWidget*>(ui->QZmM),
                           static_cast<QWidget*>(ui->zmCombo), static_cast<QWidget*>(ui->SB_SaveMap)})
    control->setEnabled(false);
  EnableCommand(ui->MM_SaveMap, false);
  EnableCommand(ui->MM_SaveMapAs, false);
  EnableMapEditCommands(false);
  // Without a map there is no game to show the panels or views of (a game opened next shows
  // them again, after its log-on).
  for (QWidget* panel : {static_cast<QWidget*>(ui->pnlGmeEdtSpdBtns), static_cast<QWidget*>(ui->pnlGmePlySpdBtns),
                         static_cast<QWidget*>(ui->pnlGmeInfo)})
    panel->setVisible(false);
  for (QAction* item : {ui->MM_GameCreationMode, ui->MM_GamePlayMode}) {
    item->setChecked(false);
    EnableCommand(item, false);
  }
  for (QToolButton* button : {ui->SB_GameView, ui->SB_PlayView}) {
    button->setChecked(false);
    EnableCommand(button, false);
  }
  // The read-out of the hex last pointed at belongs to the map that went.
  ClearHexReadout();
  UpdateCaption();
  emit mapOpenStateChanged();
}

void TMainForm::SetMapOpenState(bool open) {
  if (open) {
    MapHasLayers = 1;
    ActiveLayer = -1;
    EnableMapEditCommands(true);
    BuildScaledZoomLevel(100, -1);
    ResetMapView();
    EnableLoadedCommands();
    UpdateCaption();
    SetMapOrTileCommands(MapKind == 3 ? 2 : 1);
    EnableCommand(ui->MM_CloseMap, true);
    MapData.HexScale = 100;
    MapData.GameArraysBuilt = false;
    emit mapOpenStateChanged();
  } else {
    MapHasLayers = 0;
    ShowNoMapState();
    DrawStartScreen();
    EnableMapEditCommands(false);
    EnableCommand(ui->MM_CloseMap, false);
  }
}

void TMainForm::OpenMapFileClick() {
  if (Edition == 3) return;
  ResetDesignMode();
  if (AskToSaveChanges() < 0) return;
  const QString path = ShowOpenDialog(1);
  if (path.isEmpty()) return;
  repaint();
  if (OpenMap(path, false) == 1) ReturnToMapMode();
}

void TMainForm::OpenTileClick() {
  if (Edition == 3) return;
  ResetDesignMode();
  if (AskToSaveChanges() < 0) return;
  const QString path = ShowOpenDialog(2);
  if (path.isEmpty()) return;
  repaint();
  if (OpenMap(path, false) == 1) ReturnToMapMode();
}

void TMainForm::SB_SaveMapClick() { SaveMap(); }
void TMainForm::MM_SaveMapAsClick() { SaveMapAs(); }

void TMainForm::MM_CloseMapClick() {
  // Only what changed since it was read or saved is offered for saving: a map looked at and
  // closed asks nothing.
  if (AskToSaveChanges() < 0) return;
  DiscardMapUndo();
  // The mode, its docked panel and the layer box go with the map, and a game on the map closes
  // with it (the user was offered to save it): nothing of either may stay beside the start
  // screen or act on a map that is gone.
  ResetDesignMode();
  if (GameVals.gameLoaded) ClearGameData(false, false);
  ShowNoMapState();
  // The status line says what is open now, as at start: the mode's text names a map that went.
  ShowLoadedStatus();
  DrawStartScreen();
  EnableCommand(ui->MM_CloseMap, false);
}

void TMainForm::UnDoItClick() {
  if (DesignMode >= 1000 && symbolEditorUndo) {
    if (!symbolEditorUndo()) EnableUndoButton(false);
    return;
  }
  if (ViewMode == 1 || Edition == 2) {
    if (!MapData.UndoList.empty()) RecordOrRestoreMapUndo(2);
    if (MapData.UndoList.empty()) EnableUndoButton(false);
    if (ElevationDisplay) {
      DynamicArray<int> layers;
      const int layer = ListLayersOfKind(LayerElevations, layers);
      if (layer >= 0) MapLayers[layer].On = 1;
    }
  } else if (GameVals.gameLoaded) {
    // A replay's run puts the game back itself, from the step it took when it began.
    if (ReplayRunActive()) return;
    // The game views undo game actions: the newest snapshot comes back with its pieces.
    ApplyGameUndo(2);
    RebuildAllStackImages();
  }
  RedrawMap();
}

void TMainForm::UpdateUndoButton(const QString& caption) {
  ui->UnDoIt->setToolTip(caption);
  EnableUndoButton(!caption.isEmpty());
}

void TMainForm::EnableUndoButton(bool on) { EnableCommand(ui->UnDoIt, on && undoHolds_ == 0); }

TMainForm::UndoHold::UndoHold(TMainForm& form) : form_(form) {
  ++form_.undoHolds_;
  form_.EnableUndoButton(false);
}

TMainForm::UndoHold::~UndoHold() {
  if (--form_.undoHolds_ == 0) form_.UpdateUndoButtonForView();
}

void TMainForm::UpdateUndoButtonForView() {
  // The same choice UnDoItClick makes.
  if (DesignMode >= 1000 && symbolEditorUndo) {
    const bool editorStep = symbolEditorCanUndo && symbolEditorCanUndo();
    UpdateUndoButton(editorStep ? QString::fromLatin1(SymbolEditorUndoCaption) : QString());
    return;
  }
  const DynamicArray<undo_struct>* steps = nullptr;
  if (ViewMode == 1 || Edition == 2) steps = &MapData.UndoList;
  else if (GameVals.gameLoaded && !ReplayRunActive()) steps = &GameVals.undoList;
  UpdateUndoButton(steps && !steps->empty() ? steps->back().Caption : QString());
}

