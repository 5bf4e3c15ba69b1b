#include "MainForm.h"

#include "BinaryIO.h"
#include "Bitmaps.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Folders.h"
#include "HexGeometry.h"
#include "MainState.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MapUndo.h"
#include "MapWindow.h"
#include "ModelLink.h"
#include "Paths.h"
#include "Preferences.h"
#include "StartupDefaults.h"
#include "ui_TMainForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

TMainForm* MainForm = nullptr;

namespace {
QString StartPicturePath() {
  switch (Edition) {
    case 1:
    case 4: return ProgramFolder + QStringLiteral("system/mainscrn-1.bmp");
    case 2: return ProgramFolder + QStringLiteral("system/mainscrn-2.bmp");
  }
  return QString();
}

QString CaptionPrefix() {
  switch (Edition) {
    case 1: return QStringLiteral("QOR 3");
    case 2: return QStringLiteral("Vantrel");
    case 3: return QStringLiteral("Geomorphic Map Editor:");
    case 4: return QStringLiteral("QOR 3 Pro");
  }
  return QStringLiteral("QOR3");
}

QString ApplicationTitle() {
  switch (Edition) {
    case 1: return QStringLiteral("QOR3");
    case 2: return QStringLiteral("Vantrel");
    case 3: return QStringLiteral("Tessaron");
    case 4: return QStringLiteral("QOR3 Pro");
  }
  return QStringLiteral("QOR3");
}

QString UpperExtension(const QString& path) { return ExtractFileExt(path).toUpper(); }
}  // namespace

TMainForm::TMainForm(const MainFormOptions& options, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TMainForm>()) {
  MainForm = this;
  ui->setupUi(this);
  setMinimumSize(250, 200);
  XGB.setInterval(500);
  ShowMapBuilderTimer.setInterval(1000);
  AutoSaveTimer.setInterval(60000);
  ScrollTimer.setInterval(250);
  BuildMapPopup();
  ConnectHandlers();
  ui->MapWin->setPicture(&ViewImage);
  FormCreate(options);
}

TMainForm::~TMainForm() {
  if (MainForm == this) {
    MainForm = nullptr;
    InstallMapUndoLink(map_undo_link_struct());  // its handlers point at this window
  }
}

void TMainForm::SetEnabled(const char* name, bool on) {
  if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(on);
  else if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name))) widget->setEnabled(on);
}

void TMainForm::BuildMapPopup() {
  mapMainPop = new QMenu(this);
  mapMainPop->setObjectName(QStringLiteral("mapMainPop"));
  mapMainPop->addAction(ui->LocationInformation1);
  mapMainPop->addAction(ui->ClearLastEntered1);
  mapMainPop->addAction(ui->ClearHexInLayer1);
  mapMainPop->addAction(ui->ClearLocation1);
  QMenu* more = mapMainPop->addMenu(QStringLiteral("Additional Sym Functions"));
  more->setObjectName(QStringLiteral("AdditionalSymFunctions1"));
  additionalSymMenu = more;
  more->addAction(ui->CopySymbolFromMap1);
  more->addAction(ui->PushSymbolDown1);
}

void TMainForm::ConnectHandlers() {
  connect(ui->Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
  connect(ui->OpenMapFile1, &QAction::triggered, this, [this] { OpenMapFileClick(); });
  connect(ui->OpnMap, &QToolButton::clicked, this, [this] { OpenMapFileClick(); });
  connect(ui->OpenTile, &QAction::triggered, this, [this] { OpenTileClick(); });
  connect(ui->MM_SaveMap, &QAction::triggered, this, [this] { SB_SaveMapClick(); });
  connect(ui->SB_SaveMap, &QToolButton::clicked, this, [this] { SB_SaveMapClick(); });
  connect(ui->MM_SaveMapAs, &QAction::triggered, this, [this] { MM_SaveMapAsClick(); });
  connect(ui->MM_CloseMap, &QAction::triggered, this, [this] { MM_CloseMapClick(); });
  QAction* recent[] = {ui->MapA1, ui->MapB1, ui->MapC1, ui->MapD1, ui->MapE1};
  for (int i = 0; i < 5; ++i)
    connect(recent[i], &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
  connect(ui->UnDoIt, &QPushButton::clicked, this, [this] { UnDoItClick(); });
  connect(ui->MM_MapElvDisp, &QAction::triggered, this, [this] { MM_MapElvDispClick(); });
  connect(ui->MM_ResizeMap, &QAction::triggered, this, [this] { MM_ResizeMapClick(); });
  connect(ui->Quick_XMode, &QToolButton::clicked, this, [this] { ResetDesignMode(); });
  connect(ui->ZoomIn, &QToolButton::clicked, this, [this] { ZoomInClick(); });
  connect(ui->ZoomOut, &QToolButton::clicked, this, [this] { ZoomOutStep(); });
  connect(ui->QZmM, &QToolButton::clicked, this, [this] { ZoomOutStep(); });
  connect(ui->QZmP, &QToolButton::clicked, this, [this] { ZoomInStep(); });
  connect(ui->zmCombo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index < 0) return;
    ZoomPercent = 20 * index + 20;
    SetZoom(ZoomPercent, -1, true);
  });
  connect(ui->ScrollHorz, &QScrollBar::valueChanged, this,
          [this](int value) { ScrollBarMoved(true, value); });
  connect(ui->ScrollVert, &QScrollBar::valueChanged, this,
          [this](int value) { ScrollBarMoved(false, value); });
  connect(&AutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveTimerTimer(); });
  connect(&ScrollTimer, &QTimer::timeout, this, [this] { ScrollTimerTimer(); });
  connect(&XGB, &QTimer::timeout, this, [this] {
    XGB.stop();
    close();
  });
  connect(&ShowMapBuilderTimer, &QTimer::timeout, this, [this] { ShowMapBuilderTimer.stop(); });
  ui->MapPnl->onResize = [this] { MapPnlResize(); };
  ui->MapWin->onFirstPaint = [this] { FormPaint(); };
  ui->MapWin->overlay = [this](QPainter& painter) { DrawDragOverlays(painter); };
  ui->MapWin->onPress = [this](QMouseEvent* event) { MapWinMouseDown(event); };
  ui->MapWin->onMove = [this](QMouseEvent* event) { MapWinMouseMove(event); };
  ui->MapWin->onRelease = [this](QMouseEvent* event) { MapWinMouseUp(event); };
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TMainForm::FormCreate(const MainFormOptions& options) {
  SessionStamp = LinkTimeStamp();
  MainWindowClosing = false;
  Edition = ConfiguredEdition();
  if (SetUpFolders(options.programFolder) < 0) {
    StartupFailed = true;
    return;
  }
  DevPathFlag = 0;
  ApplyEditionSettings();
  SetStartupDefaults();
  map_undo_link_struct undoLink;
  undoLink.UpdateUndoButton = [this](const QString& caption) { UpdateUndoButton(caption); };
  undoLink.AfterRestore = [this] {
    LinkBuildScaledZoomLevel(ZoomPercent, -1);
    RedrawMap();
  };
  InstallMapUndoLink(undoLink);
  ViewTopLeftHex = 0;
  ActiveLayer = -1;
  MapUntitled = 0;
  HoverSideHex = -1;
  HoverSideBit = 0;
  LastEdgeDirection = -1;
  SavedDesignMode = 0;
  PaletteImage = QImage(ProgramFolder + QStringLiteral("system/xpal.bmp"));
  ScreenFontNames = QFontDatabase::families();
  const QString icon = ProgramFolder + QStringLiteral("system/juxMB.ico");
  if (QFileInfo::exists(icon)) setWindowIcon(QIcon(icon));

  LoadPreferences();
  LinkSaveRestoreFormPlacement(this, false, 0);
  // Edge scrolling runs from the start; it acts only while a map is shown and the window is
  // active.
  if (Prefs.autoScroll) ScrollTimer.start();
  DrawStartScreen();
  UpdateCaption();

  OpenCommandLinePending = int(options.arguments.size());
  if (!options.arguments.isEmpty()) {
    CommandLineFile = options.arguments.first();
    if (!QFileInfo(CommandLineFile).isFile()) OpenCommandLinePending = 0;
  }

  if (Edition == 3) {
    HandoffCommand = ReadHandoffFile();
    HideSidePanel();
  } else {
    LinkLoadRecentFileList();
    RefreshRecentMapMenu();
    ClearUndoFolder();
    HideSidePanel();
  }

  GameLoaded = false;
  ui->zmCombo->clear();
  for (int percent = 20; percent <= 200; percent += 20)
    ui->zmCombo->addItem(QString::number(percent) + QLatin1Char('%'));
  SetHighlightHex(-1, 0, MapData.MarkedHexes, MapData.MarkedHexColours);
  ui->MHI_Hex->setText(QStringLiteral("LOC:-"));
  ui->MapElv->setText(QString());
  MouseButtonDown = false;
  MouseDownHex = -1;
  if (Edition == 2) ViewMode = 1;
  ShowNoMapState();
}

void TMainForm::ApplyEditionSettings() {
  auto hide = [](QAction* action) { action->setVisible(false); };
  auto show = [](QAction* action) { action->setVisible(true); };
  hide(ui->MM_ViewEditGeoRotationSyms);
  hide(ui->MM_HexNumbering->menuAction());
  ui->StatusBar->setText(Edition == 3 ? QString() : ApplicationTitle());
  switch (Edition) {
    case 1:
    case 4:
      hide(ui->MM_Tessaron);
      hide(ui->MM_CreateMapWAD);
      hide(ui->MM_OpenMapWAD);
      show(ui->MM_OpenGame);
      show(ui->MM_HexNumbering->menuAction());
      ui->CreateNewMap1->setText(QStringLiteral("Create New Map"));
      ui->MM_SaveMap->setText(QStringLiteral("Save Map"));
      ui->MM_SaveMapAs->setText(QStringLiteral("Save Map As"));
      if (Edition == 4) {
        show(ui->MM_CreateMapWAD);
        show(ui->MM_OpenMapWAD);
        ui->MM_OpenMapWAD->setEnabled(true);
      }
      ui->AboutMapBuilder->setText(Edition == 1 ? QStringLiteral("About QOR3")
                                                : QStringLiteral("About QOR3 Pro"));
      break;
    case 2:
      hide(ui->MM_Games->menuAction());
      hide(ui->MM_View->menuAction());
      for (QAction* action : {ui->MM_OpenGame, ui->MM_SaveGame, ui->MM_SaveGameAs,
                              ui->MM_CreateGame, ui->MM_CreateMapWAD, ui->MM_OpenMapWAD,
                              ui->MM_SketchLayer->menuAction(), ui->MM_Preferences->menuAction(),
                              ui->MM_NetPlay, ui->MM_ImportLineDefsFromMap,
                              ui->MM_ExportLineDefsToSymSet, ui->MM_SaveLayerAndLineConfig})
        hide(action);
      ui->MM_OpenMapWAD->setEnabled(false);
      show(ui->MM_Tessaron);
      show(ui->MM_ViewEditGeoRotationSyms);
      ui->Quick_Sketch->hide();
      ui->SB_MapView->hide();
      ui->SB_GameView->hide();
      ui->SB_PlayView->hide();
      ui->Label9->setText(QStringLiteral("Symbol Editor"));
      ui->AboutMapBuilder->setText(QStringLiteral("About Vantrel"));
      break;
    case 3:
      for (QMenu* menu : {ui->MM_File, ui->MM_Games, ui->MM_Maps, ui->MM_Tools,
                          ui->MM_Preferences, ui->MN_Help}) {
        hide(menu->menuAction());
        for (QAction* action : menu->actions()) action->setVisible(false);
      }
      ui->MM_OpenMapWAD->setEnabled(false);
      for (QWidget* button : {static_cast<QWidget*>(ui->OpnMap), static_cast<QWidget*>(ui->SB_SaveMap),
                              static_cast<QWidget*>(ui->Quick_Syms), static_cast<QWidget*>(ui->Quick_Lines),
                              static_cast<QWidget*>(ui->Quick_Sides), static_cast<QWidget*>(ui->Quick_Txt),
                              static_cast<QWidget*>(ui->Quick_Elv), static_cast<QWidget*>(ui->Quick_Sketch),
                              static_cast<QWidget*>(ui->Quick_XMode)})
        button->hide();
      ui->SB_SymEdt->setEnabled(false);
      break;
  }
}

void TMainForm::UpdateCaption() {
  QString caption = CaptionPrefix();
  if (!MapPath.isEmpty()) {
    caption += QStringLiteral(" - ") + ExtractFileName(MapPath);
    if (MapBuilderShown) caption += QStringLiteral(" (Map)");
    else if (MapKind == 3) caption += QStringLiteral(" (Tile)");
    else caption += QStringLiteral(" (Map)");
  }
  setWindowTitle(caption);
}

int TMainForm::ReadHandoffFile() {
  HandoffPathA.clear();
  HandoffSetFile.clear();
  FILE* stream = OpenFileStream(ProgramFolder + QStringLiteral("system/GM_Process.txt"),
                                "rb");
  if (!stream) return 0;
  HandoffPathA = ReadString(stream, -1);
  ReadString(stream, -1);
  const QString command = ReadString(stream, -1);
  int answer = 0;
  if (command == QLatin1String("EDIT")) answer = HandoffEdit;
  else if (command == QLatin1String("CREATE")) answer = HandoffCreate;
  else if (command == QLatin1String("BUILD")) answer = HandoffBuild;
  if (answer == HandoffBuild) HandoffSetFile = ReadString(stream, -1);
  fclose(stream);
  return answer;
}

void TMainForm::HideSidePanel() { ui->VPanel->hide(); }
void TMainForm::ShowSidePanel() { ui->VPanel->show(); }

void TMainForm::ClearUndoFolder() {
  ClearUndoFolderAtStart();
  UpdateUndoButton(QString());
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TMainForm::FormShow() {
  if (Edition != 3 || StartupFailed) return;
  if (HandoffCommand != HandoffBuild) {
    ShowMapBuilderTimer.start();
  } else {
    // The batch build needs the builder's map-set reader; without it nothing is written and
    // the program closes as after a failed build.
    MapData.Loaded = false;
    XGB.start();
  }
}

void TMainForm::FormPaint() {
  if (StartupFailed) {
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  if (OpenCommandLinePending != 0) {
    OpenCommandLinePending = 0;
    // Opened after the paint has finished, never from inside it.
    QTimer::singleShot(0, this, [this] { OpenMap(CommandLineFile, false); });
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  if (!StartupFailed && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  closed_ = true;
  event->accept();
}

bool TMainForm::FormCloseQuery() { return AskToSaveChanges() >= 0; }

void TMainForm::FormClose() {
  MainWindowClosing = true;
  AutoSaveTimer.stop();
  ScrollTimer.stop();
  if (StartupFailed) return;
  LinkResetAllData();
  StagedHexSide.clear();
  StagedHexLine.clear();
  MapBuffer = QImage();
  ObjectPickMap = QImage();
  UnitSpareMap = QImage();
  UnitSelectionMap = QImage();
  ViewImage = QImage();
  if (Edition == 3) {
    QFile::remove(ProgramFolder + QStringLiteral("system/GM_Process.txt"));
    return;
  }
  LinkSaveRestoreFormPlacement(this, true, 0);
  SavePreferences();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (MainWindowClosing) return;
  if (width() < 250 || height() < 200) resize(std::max(width(), 250), std::max(height(), 200));
}

// ---------------------------------------------------------------------------------------------
// Map file commands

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
    if (found.isEmpty()) return 0;
    path = found;
  }
  // A map that fails to read must leave the map that was open before: keep a snapshot of it
  // in the undo folder and read it back on failure.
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
    if (!LinkWriteMapFileQuietly(keepFile)) keepFile.clear();
  }
  auto restorePrevious = [&]() -> bool {
    if (keepFile.isEmpty()) return false;
    LinkResetAllData();
    const bool restored = LinkReadMapFileQuietly(keepFile) && LinkOpenMapSymbolSets(previousSet);
    QFile::remove(keepFile);
    keepFile.clear();
    if (!restored) {
      LinkResetAllData();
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
    else LinkResetAllData();
  }
  MapPath = path;
  if (!LinkReadMapFile(path)) {
    Prefs.suppressMapBackup = false;
    if (!restorePrevious()) SetMapOpenState(false);
    return 0;
  }
  if (!LinkOpenMapSymbolSets(MapSymbolSetFile)) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not find the terrain symbol set of this map: ") +
                            MapSymbolSetFile);
    LinkResetAllData();
    Prefs.suppressMapBackup = false;
    if (!restorePrevious()) SetMapOpenState(false);
    return 0;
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
  if (GameLoaded) {
    const int answer = ShowMessageDialog(QStringLiteral("Save Game"),
                                         QStringLiteral("Do you want to save the current game?"),
                                         QStringLiteral("mtConfirmation"),
                                         QStringLiteral("Yes|No|Cancel"));
    if (answer == 3) return -1;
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
      else if (LinkWriteMapFile(MapPath)) MapChanged = 0;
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
  if (LinkWriteMapFile(MapPath)) {
    AddRecentMap(MapPath);
    MapChanged = 0;
  }
  UpdateCaption();
}

void TMainForm::SaveMapAs() {
  const int kind = MapKind == 3 ? 2 : 1;
  for (;;) {
    const QString chosen =
        LinkShowSaveDialog(kind, ExtractFileName(MapPath), ExtractFilePath(MapPath));
    if (chosen.isEmpty()) return;
    if (QFileInfo::exists(chosen)) {
      const int answer = ShowMessageDialog(
          QStringLiteral("Save Map"), QStringLiteral("Selected File already exists. Overwrite?"),
          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No"));
      if (answer != 1) continue;
    }
    if (!LinkWriteMapFile(chosen)) return;
    MapPath = chosen;
    MapUntitled = 0;
    ui->SB_SaveMap->setEnabled(true);
    ui->MM_SaveMap->setEnabled(true);
    MapChanged = 0;
    AddRecentMap(MapPath);
    UpdateCaption();
    return;
  }
}

void TMainForm::ReturnToMapMode() {
  AddRecentMap(MapPath);
  SetMapOrTileCommands(1);
  SetViewMode(1);
  RedrawMap();
}

void TMainForm::AddRecentMap(const QString& path) {
  DynamicArray<QString>& recent = LinkRecentMaps();
  DynamicArray<QString> updated{path};
  for (const QString& entry : recent)
    if (entry.toUpper() != path.toUpper()) updated.push_back(entry);
  recent = updated;
  RefreshRecentMapMenu();
  LinkSaveRecentFileList();
}

void TMainForm::RefreshRecentMapMenu() {
  QAction* items[] = {ui->MapA1, ui->MapB1, ui->MapC1, ui->MapD1, ui->MapE1};
  const DynamicArray<QString>& recent = LinkRecentMaps();
  const QList<QAction*> fileActions = ui->MM_File->actions();
  if (!fileActions.isEmpty()) fileActions.last()->setVisible(!recent.empty());  // N5
  for (int i = 0; i < 5; ++i) {
    const bool present = i < int(recent.size());
    items[i]->setVisible(present);
    if (present) items[i]->setText(recent[i]);
  }
}

void TMainForm::OpenRecentFile(int index) {
  const DynamicArray<QString>& recent = LinkRecentMaps();
  if (index < 0 || index >= int(recent.size())) return;
  const QString path = recent[index];
  ResetDesignMode();
  if (AskToSaveChanges() < 0) return;
  if (UpperExtension(path) == QLatin1String(".GME")) return;  // games are not opened here
  if (OpenMap(path, false) == 1) ReturnToMapMode();
}

void TMainForm::EnableLoadedCommands() {
  EnableMapEditCommands(true);
  ui->MM_SaveMapAs->setEnabled(true);
  ui->StatusBar->setText(GameLoaded ? QStringLiteral("Game Active SetUp ")
                                    : QStringLiteral("Map Active."));
  for (QAction* action : {ui->MM_SaveGame, ui->MM_SaveGameAs, ui->MM_PlaceUnits, ui->MM_PlaceCards,
                          ui->MM_AdvanceTurn, ui->MM_Players, ui->MM_Units, ui->MM_UnitActionValues,
                          ui->MM_ForcePools, ui->MM_Alliances, ui->MM_UnitFacingStyle,
                          ui->MM_TurnNames, ui->MM_TerrainEffects, ui->MM_Cards,
                          ui->MM_GameInfoPages, ui->MM_DisplayPriority, ui->MM_DashBoard})
    action->setEnabled(GameLoaded);
  for (QWidget* button : {static_cast<QWidget*>(ui->SB_SaveGame), static_cast<QWidget*>(ui->SB_PlaceUnits),
                          static_cast<QWidget*>(ui->SB_ToggleCardHands),
                          static_cast<QWidget*>(ui->SB_ToggleForcePools)})
    button->setEnabled(GameLoaded);
  ui->SB_SaveMap->setEnabled(true);
  ui->MM_SaveMap->setEnabled(true);
  UpdateElevationMenuCaption();
  AutoSaveTimer.start();
  Prefs.suppressMapBackup = false;
}

void TMainForm::ShowNoMapState() {
  MapData.Loaded = false;
  for (QWidget* control : {static_cast<QWidget*>(ui->ScrollHorz), static_cast<QWidget*>(ui->ScrollVert),
                           static_cast<QWidget*>(ui->ZoomIn), static_cast<QWidget*>(ui->ZoomOut),
                           static_cast<QWidget*>(ui->zmCombo), static_cast<QWidget*>(ui->SB_SaveMap)})
    control->setEnabled(false);
  ui->MM_SaveMap->setEnabled(false);
  ui->MM_SaveMapAs->setEnabled(false);
  EnableMapEditCommands(false);
}

void TMainForm::SetMapOpenState(bool open) {
  if (open) {
    MapHasLayers = 1;
    ActiveLayer = -1;
    EnableMapEditCommands(true);
    LinkBuildScaledZoomLevel(100, -1);
    ResetMapView();
    EnableLoadedCommands();
    UpdateCaption();
    SetMapOrTileCommands(MapKind == 3 ? 2 : 1);
    ui->MM_CloseMap->setEnabled(true);
    MapData.HexScale = 100;
    MapData.GameArraysBuilt = false;
  } else {
    MapHasLayers = 0;
    ShowNoMapState();
    DrawStartScreen();
    EnableMapEditCommands(false);
    ui->MM_CloseMap->setEnabled(false);
  }
}

void TMainForm::OpenMapFileClick() {
  if (Edition == 3) return;
  ResetDesignMode();
  if (AskToSaveChanges() < 0) return;
  const QString path = LinkShowOpenDialog(1);
  if (path.isEmpty()) return;
  repaint();
  if (OpenMap(path, false) == 1) ReturnToMapMode();
}

void TMainForm::OpenTileClick() {
  if (Edition == 3) return;
  ResetDesignMode();
  if (AskToSaveChanges() < 0) return;
  const QString path = LinkShowOpenDialog(2);
  if (path.isEmpty()) return;
  repaint();
  if (OpenMap(path, false) == 1) ReturnToMapMode();
}

void TMainForm::SB_SaveMapClick() { SaveMap(); }
void TMainForm::MM_SaveMapAsClick() { SaveMapAs(); }

void TMainForm::MM_CloseMapClick() {
  MapChanged = 1;
  if (AskToSaveChanges() < 0) return;
  DiscardMapUndo();
  ShowNoMapState();
  DrawStartScreen();
  ui->MM_CloseMap->setEnabled(false);
}

void TMainForm::UnDoItClick() {
  if (ViewMode == 1 || Edition == 2) {
    LinkRestoreMapUndo();
    if (MapData.UndoList.empty()) ui->UnDoIt->setEnabled(false);
    if (ElevationDisplay) {
      const int layer = GetOrCreateLayerOfKind(4);
      if (layer >= 0) MapLayers[layer].On = 1;
    }
    LinkNumberHexTerrainCombinations();
  }
  RedrawMap();
}

void TMainForm::UpdateUndoButton(const QString& caption) {
  ui->UnDoIt->setToolTip(caption);
  ui->UnDoIt->setEnabled(!caption.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Menus and command enabling

void TMainForm::SetMapOrTileCommands(int kind) {
  MapMenuProfile = uint8_t(kind == 2 ? 2 : 1);
  const bool full = kind != 2;
  for (QAction* action : {ui->MM_CreateMapWAD, ui->MM_ViewEditLayers, ui->MM_MergeLayers,
                          ui->MM_PlaceText, ui->MM_XText, ui->MM_EditSketchLayer,
                          ui->MM_EditImageLayer, ui->MM_ResizeMap, ui->MM_OverlaySyms,
                          ui->MM_ImportLineDefsFromMap, ui->MM_ExportLineDefsToSymSet,
                          ui->MM_SaveLayerAndLineConfig, ui->MM_AddEditHexNumbering})
    action->setEnabled(full);
  ui->Quick_Txt->setEnabled(full);
  ui->Quick_Sketch->setEnabled(full);
  if (full) ui->MM_PrintMap->setEnabled(true);
}

void TMainForm::EnableMapEditCommands(bool on) {
  for (QAction* action :
       {ui->MM_ViewEditLayers, ui->MM_MergeLayers, ui->MM_MoveLayerItems, ui->MM_PlaceSyms,
        ui->MM_XBoardSyms, ui->MM_RndMapSyms, ui->MM_SetOverlaySym, ui->MM_PlaceHexLines,
        ui->MM_XLines, ui->MM_GenLineSyms, ui->MM_PlaceHexSides, ui->MM_XSides, ui->MM_GenSideSyms,
        ui->MM_PlaceText, ui->MM_XText, ui->MM_SetHexElv, ui->MM_MapElvDisp,
        ui->MM_VerifyElevationRanges, ui->MM_AutoSetElevationShading, ui->MM_EditSketchLayer,
        ui->MM_EditImageLayer, ui->MM_ResizeMap, ui->MM_AddMapDescr, ui->MM_FilterTer,
        ui->MM_FilterDupes, ui->MM_ViewEditGeoRotationSyms, ui->MM_OverlaySyms,
        ui->MM_ImportLineDefsFromMap, ui->MM_ExportLineDefsToSymSet, ui->MM_SaveLayerAndLineConfig})
    action->setEnabled(on);
  if (LinkGridSidesFlag()) ui->MM_SetOverlaySym->setEnabled(false);
  for (QWidget* button : {static_cast<QWidget*>(ui->ZoomIn), static_cast<QWidget*>(ui->ZoomOut),
                          static_cast<QWidget*>(ui->Quick_Txt), static_cast<QWidget*>(ui->Quick_Lines),
                          static_cast<QWidget*>(ui->Quick_Sides), static_cast<QWidget*>(ui->Quick_Elv),
                          static_cast<QWidget*>(ui->Quick_Syms), static_cast<QWidget*>(ui->Quick_XMode),
                          static_cast<QWidget*>(ui->Quick_Sketch)})
    button->setEnabled(on);
  if (Edition != 3) ui->SB_SymEdt->setEnabled(!MapBuilderShown);
}

void TMainForm::UpdateElevationMenuCaption() {
  const int layer = GetOrCreateLayerOfKind(4);
  if (layer < 0) ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: n/a"));
  else if (MapLayers[layer].On) ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: On"));
  else ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: Off"));
}

void TMainForm::MM_MapElvDispClick() {
  DynamicArray<int> layers;
  ListLayersOfKind(4, layers);
  if (layers.empty()) {
    ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: n/a"));
    ElevationDisplay = 0;
  } else {
    // The topmost elevation layer: the last of the kind in draw order.
    layer_struct& layer = MapLayers[layers.back()];
    if (layer.On) {
      layer.On = 0;
      ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: Off"));
      ElevationDisplay = 0;
    } else {
      layer.On = 1;
      ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: On"));
      ElevationDisplay = 1;
    }
  }
  RedrawMap();
}

void TMainForm::MM_ResizeMapClick() {
  if (MapKind == 3) {
    ShowMessageDialog(QStringLiteral("ReSize Map"),
                      QStringLiteral("Tiles are of a fixed size and may not be resized."),
                      QStringLiteral("mtInformation"), QStringLiteral("OK"));
  }
}

void TMainForm::SetViewMode(int mode) {
  if (mode != 1) return;
  ui->pnlGmeEdtSpdBtns->hide();
  ui->pnlGmePlySpdBtns->hide();
  ui->MM_Maps->setEnabled(true);
  ui->MM_Games->setEnabled(false);
  ui->MM_GameCreationMode->setEnabled(GameLoaded);
  ui->SB_GameView->setEnabled(GameLoaded);
  ui->pnlGmeInfo->hide();
  ViewMode = 1;
}

void TMainForm::ResetDesignMode() {
  DesignMode = 0;
  ui->MapWin->setCursor(Qt::OpenHandCursor);
}

// ---------------------------------------------------------------------------------------------
// Map view

void TMainForm::MapPnlResize() {
  ViewWidth = ui->MapPnl->width();
  ViewHeight = ui->MapPnl->height();
  ViewImage = QImage(std::max(ViewWidth, 1), std::max(ViewHeight, 1), QImage::Format_RGB32);
  ViewImage.fill(Qt::black);
  if (MapData.Loaded) ResetMapView();
  else DrawStartScreen();
}

bool AllocViewBuffers() {
  const int level = LinkDrawLevel();
  MapBufferWidth = LinkPitchX(level) + ViewWidth;
  MapBufferHeight = LinkPitchY(level) + ViewHeight;
  if (MapBuffer.isNull() || MapBuffer.width() != MapBufferWidth ||
      MapBuffer.height() != MapBufferHeight) {
    const char* failures[] = {"Map Buffer Mem Allocation Error.", "Map Vector Mem Allocation Error.",
                              "Map Vector Mem Allocation Error.",
                              "Unit Selection Map Allocation Error."};
    QImage* buffers[] = {&MapBuffer, &ObjectPickMap, &UnitSpareMap, &UnitSelectionMap};
    for (int i = 0; i < 4; ++i) {
      *buffers[i] = QImage();
      if (MapBufferWidth > 0 && MapBufferHeight > 0)
        *buffers[i] = QImage(MapBufferWidth, MapBufferHeight, QImage::Format_RGB32);
      if (buffers[i]->isNull()) {
        Dialogs().systemBox(QStringLiteral("Warning"), QString::fromLatin1(failures[i]));
        return false;
      }
    }
  }
  const int pitchX = LinkPitchX(level);
  const int pitchY = LinkPitchY(level);
  VisibleColumns = pitchX > 0 ? ViewWidth / pitchX : 0;
  VisibleRows = pitchY > 0 ? ViewHeight / pitchY : 0;
  MapData.HexCount = MapData.Columns * MapData.Rows;
  return true;
}

void TMainForm::ResetMapView() {
  // Without buffers there is nothing to draw into: show the start screen instead.
  if (!AllocViewBuffers()) {
    ShowNoMapState();
    DrawStartScreen();
    return;
  }
  UpdateScrollBars();
  RedrawMap();
  UpdateZoomButtons();
}

void TMainForm::RedrawMap() {
  if (!MapData.Loaded) {
    DrawStartScreen();
    return;
  }
  if (DrawMapView()) {
    CopyMapBufferToView();
    HoverSideHex = -1;
    HoverSideBit = 0;
  }
}

void TMainForm::CopyMapBufferToView() {
  if (ViewImage.isNull() || MapBuffer.isNull()) return;
  QPainter painter(&ViewImage);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), MapBuffer,
                    QRect(ViewBufferOffsetX, ViewBufferOffsetY, ViewWidth, ViewHeight));
  painter.end();
  ui->MapWin->update();
}

void TMainForm::DrawDragOverlays(QPainter&) {
  // Piece drags belong to the game side; nothing is dragged on a map-only view.
}

void TMainForm::DrawStartScreen() {
  if (!ViewImage.isNull()) {
    ViewImage.fill(Qt::black);
    if (Edition != 3) {
      const QString path = StartPicturePath();
      const QImage picture = QFileInfo::exists(path) ? QImage(path) : QImage();
      if (!picture.isNull()) {
        QPainter painter(&ViewImage);
        painter.drawImage((ViewWidth - picture.width()) / 2, (ViewHeight - picture.height()) / 2,
                          picture);
      }
    }
    ui->MapWin->update();
  }
  UpdateCaption();
}

void TMainForm::ClearHexMarkAndRedraw() {
  SetHighlightHex(-1, 0, MapData.MarkedHexes, MapData.MarkedHexColours);
  RedrawMap();
}

void TMainForm::SetZoom(int percent, int level, bool zoomIn) {
  if (!MapData.Loaded) return;
  if (ZoomByLevels) {
    LinkBuildScaledZoomLevel(100, level);
  } else {
    if (percent < 10 || percent > 200) return;
    LinkBuildScaledZoomLevel(percent, -1);
  }
  ViewGeometry view = CurrentViewGeometry();
  ViewTopLeftHex = ZoomedTopLeft(view, MapData.SelectedHex, zoomIn);
  ResetMapView();
}

void TMainForm::ZoomInStep() {
  if (ZoomByLevels) SetZoom(ZoomPercent, ZoomLevel + 1, true);
  else SetZoom(ZoomPercent + 10, -1, true);
}

void TMainForm::ZoomOutStep() {
  if (ZoomByLevels) SetZoom(ZoomPercent, ZoomLevel - 1, false);
  else SetZoom(ZoomPercent - 10, -1, false);
}

void TMainForm::ZoomToSymbolLevel(int level) {
  const int last = LinkZoomLevelCount() - 1;
  const int largest = LinkCellSize(last);
  if (largest <= 0) return;
  SetZoom(LinkCellSize(level) * 100 / largest, 0, false);
}

void TMainForm::ZoomInClick() {
  SavedDesignMode = DesignMode;
  ui->MapWin->setCursor(Qt::CrossCursor);
  DesignMode = 9;
}

void TMainForm::UpdateZoomButtons() {
  QWidget* in[] = {ui->ZoomIn, ui->QZmP};
  QWidget* out[] = {ui->ZoomOut, ui->QZmM};
  const bool on = !ZoomLocked;
  for (QWidget* w : in) w->setEnabled(on);
  for (QWidget* w : out) w->setEnabled(on);
  ui->zmCombo->setEnabled(on);
  if (on) {
    bool inOff;
    bool outOff;
    if (ZoomByLevels) {
      inOff = ZoomLevel >= LinkZoomLevelCount() - 1;
      outOff = ZoomLevel <= 0;
    } else {
      inOff = ZoomPercent >= 200;
      outOff = ZoomPercent <= 10;
    }
    if (inOff) for (QWidget* w : in) w->setEnabled(false);
    if (outOff) for (QWidget* w : out) w->setEnabled(false);
  }
  ShowZoomInCombo();
}

void TMainForm::ShowZoomInCombo() {
  ui->zmCombo->setEditable(true);
  ui->zmCombo->setEditText(ZoomByLevels ? QString::number(ZoomLevel + 1)
                                        : QString::number(ZoomPercent) + QLatin1Char('%'));
}

void TMainForm::UpdateScrollBars() {
  SyncScrollFromTopLeftHex();
  settingScrollBars_ = true;
  if (VisibleColumns < MapData.Columns) {
    ui->ScrollHorz->setEnabled(true);
    ui->ScrollHorz->setMaximum(std::max(MapData.Columns - VisibleColumns + 1, 0));
    ui->ScrollHorz->setValue(ScrollPosition.x());
  } else {
    ui->ScrollHorz->setEnabled(false);
  }
  if (VisibleRows < MapData.Rows) {
    ui->ScrollVert->setEnabled(true);
    ui->ScrollVert->setMaximum(std::max(MapData.Rows - VisibleRows + 1, 0));
    ui->ScrollVert->setValue(ScrollPosition.y());
  } else {
    ui->ScrollVert->setEnabled(false);
  }
  settingScrollBars_ = false;
}

void TMainForm::ScrollBarMoved(bool horizontal, int position) {
  if (settingScrollBars_ || !MapData.Loaded) return;
  const int d = position - (horizontal ? ScrollPosition.x() : ScrollPosition.y());
  if (d > 0) ScrollMapBy(horizontal ? QStringLiteral("right") : QStringLiteral("down"), d);
  else if (d < 0) ScrollMapBy(horizontal ? QStringLiteral("left") : QStringLiteral("up"), -d);
}

void TMainForm::ScrollMapBy(const QString& direction, int count) {
  bool moved = false;
  bool vertical = false;
  if (direction == QLatin1String("down")) moved = ScrollViewDown(count), vertical = true;
  else if (direction == QLatin1String("up")) moved = ScrollViewUp(count), vertical = true;
  else if (direction == QLatin1String("right")) moved = ScrollViewRight(count);
  else if (direction == QLatin1String("left")) moved = ScrollViewLeft(count);
  else return;
  if (!moved) return;
  SyncScrollFromTopLeftHex();
  settingScrollBars_ = true;
  if (vertical) ui->ScrollVert->setValue(ScrollPosition.y());
  else ui->ScrollHorz->setValue(ScrollPosition.x());
  settingScrollBars_ = false;
  CopyMapBufferToView();
}

void TMainForm::ScrollInDirection(int direction, int count) {
  switch (direction) {
    case 4: ScrollMapBy(QStringLiteral("left"), count); break;
    case 6: ScrollMapBy(QStringLiteral("right"), count); break;
    case 8: ScrollMapBy(QStringLiteral("up"), count); break;
    case 2: ScrollMapBy(QStringLiteral("down"), count); break;
  }
}

bool TMainForm::EdgeScrollDirection(int& direction) const {
  if (MapData.HexCount == 0 || !isActiveWindow()) return false;
  const QPoint origin = ui->MapWin->mapToGlobal(QPoint(0, 0));
  const int left = origin.x();
  const int top = origin.y();
  const int right = left + ui->MapWin->width();
  const int bottom = top + ui->MapWin->height();
  const QPoint pointer = QCursor::pos();
  direction = EdgeBandAt(left, top, right, bottom, pointer.x(), pointer.y(), Prefs.scrollBandWidth);
  return direction != -1;
}

void TMainForm::ScrollTimerTimer() {
  int band = -1;
  if (EdgeScrollDirection(band)) {
    ScrollTimer.stop();
    if (LastEdgeDirection == band) ScrollInDirection(band, 1);
    else LastEdgeDirection = band;
    ScrollTimer.start();
  } else {
    LastEdgeDirection = -1;
  }
}

void TMainForm::AutoSaveTimerTimer() {
  if (!MapData.Loaded || MapBuilderShown || Edition == 3 || Prefs.suppressMapBackup) return;
  LinkAutoSaveMapBackup();
}

int TMainForm::HexAtPixel(int x, int y) const {
  ViewGeometry view = CurrentViewGeometry();
  view.viewWidth = ui->MapWin->width();
  view.viewHeight = ui->MapWin->height();
  return HexAtViewPixel(view, x, y);
}

void TMainForm::MapWinMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseButtonDown = true;
  MouseDownX = at.x();
  MouseDownY = at.y();
  MouseDownHex = HexAtPixel(at.x(), at.y());
  if (!MapData.Loaded) return;
  if (event->button() == Qt::LeftButton) {
    MapData.SelectedHex = MouseDownHex;
    if (DesignMode == 9) {
      ZoomInStep();
      ui->MapWin->setCursor(Qt::OpenHandCursor);
      DesignMode = SavedDesignMode;
    }
  } else if (event->button() == Qt::RightButton && ViewMode == 1) {
    const bool placing = DesignMode == 1;
    ui->ClearLastEntered1->setVisible(placing);
    additionalSymMenu->menuAction()->setVisible(placing);
    mapMainPop->popup(event->globalPosition().toPoint());
  }
}

void TMainForm::MapWinMouseMove(QMouseEvent* event) {
  if (!MapData.Loaded) return;
  const QPoint at = event->position().toPoint();
  const int hex = HexAtPixel(at.x(), at.y());
  ui->MHI_Hex->setText(hex >= 0 ? QStringLiteral("LOC:") + QString::number(hex)
                                 : QStringLiteral("LOC:-"));
}

void TMainForm::MapWinMouseUp(QMouseEvent*) { MouseButtonDown = false; }
