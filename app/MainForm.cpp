#include "MainForm.h"

#include "BinaryIO.h"
#include "Bitmaps.h"
#include "DisplayLevel.h"
#include "DesktopLook.h"
#include "EditionTexts.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "HandoffBuild.h"
#include "MainFormExtensions.h"
#include "MainState.h"
#include "ObjectBrushes.h"
#include "ObjectEditState.h"
#include "MapUndo.h"
#include "MapUtilities.h"
#include "Preferences.h"
#include "ProgramServices.h"
#include "RecentFiles.h"
#include "ResetData.h"
#include "StartupDefaults.h"
#include "ui_TMainForm.h"
#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QFileInfo>

TMainForm* MainForm = nullptr;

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
  // The window's own commands are listed before the installers run, so that the panels and
  // buttons the installers add stay theirs to enable.
  const std::vector<QObject*> ownCommands = OwnCommands();
  // The panels the installers build are shaped by the edition (hidden menus, game views):
  // it must be this window's edition, not whatever an earlier window left behind.
  Edition = ConfiguredEdition();
  RegisterMainWindowModes();
  RunMainFormInstallers(*this);
  DisableUnbuiltCommands(ownCommands);
  ApplyDesktopLook(this);  // on the installers' commands too
  FormCreate(options);
}

TMainForm::~TMainForm() {
  // The child widgets are deleted later, by QWidget's destructor, when this form's own part is
  // gone already; a signal they send on their way (the zoom box's editor losing the focus
  // reports its edit finished) must not reach this form's handlers then.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  if (MainForm == this) {
    MainForm = nullptr;
    InstallMapUndoLink(map_undo_link_struct());  // its handlers point at this window
  }
}

QObject* TMainForm::FindCommand(const QString& name) {
  if (commandsByName_.isEmpty()) {
    QHash<QString, int> uses;
    const QList<QAction*> actions = findChildren<QAction*>();
    const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
    for (QAction* action : actions) ++uses[action->objectName()];
    for (QAbstractButton* button : buttons) ++uses[button->objectName()];
    // Only a name that one command alone bears is indexed: for a shared name the tree search
    // below decides, as it always has.
    for (QAction* action : actions)
      if (uses.value(action->objectName()) == 1) commandsByName_.insert(action->objectName(), action);
    for (QAbstractButton* button : buttons)
      if (uses.value(button->objectName()) == 1) commandsByName_.insert(button->objectName(), button);
  }
  // A command made after the index was taken, renamed or gone is looked up in the tree.
  QObject* indexed = commandsByName_.value(name).data();
  if (indexed && indexed->objectName() == name) return indexed;
  if (auto* action = findChild<QAction*>(name)) return action;
  return findChild<QAbstractButton*>(name);
}

void TMainForm::BindCommand(const char* objectName, std::function<void()> handler) {
  const QString name = QString::fromLatin1(objectName);
  QObject* command = FindCommand(name);
  if (auto* action = qobject_cast<QAction*>(command)) {
    connect(action, &QAction::triggered, this, [handler] { handler(); });
    builtCommands_.insert(action);
  } else if (auto* button = qobject_cast<QAbstractButton*>(command)) {
    connect(button, &QAbstractButton::clicked, this, [handler] { handler(); });
    builtCommands_.insert(button);
  } else {
    Q_ASSERT_X(false, "BindCommand", objectName);
  }
}

void TMainForm::BindCommand(std::initializer_list<const char*> objectNames,
                             std::function<void()> handler) {
  QStringList names;
  for (const char* name : objectNames) {
    BindCommand(name, handler);
    names << QString::fromLatin1(name);
  }
  boundTogether_.push_back(names);
}

bool TMainForm::IsCommandBuilt(const QObject* command) const {
  return builtCommands_.count(command) != 0;
}

void TMainForm::EnableCommand(QAction* command, bool on) {
  command->setEnabled(on && IsCommandBuilt(command));
}

void TMainForm::EnableCommand(QWidget* command, bool on) {
  command->setEnabled(on && IsCommandBuilt(command));
}

// The window's own menu items and buttons (not submenus, not separators), as the form and the
// pop-up menu declare them.
std::vector<QObject*> TMainForm::OwnCommands() const {
  std::vector<QObject*> commands;
  for (QAction* action : findChildren<QAction*>())
    if (!action->menu() && !action->isSeparator()) commands.push_back(action);
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) commands.push_back(button);
  return commands;
}

void TMainForm::DisableUnbuiltCommands(const std::vector<QObject*>& commands) {
  for (QObject* command : commands) {
    if (IsCommandBuilt(command)) continue;
    if (auto* action = qobject_cast<QAction*>(command)) EnableCommand(action, false);
    else if (auto* widget = qobject_cast<QWidget*>(command)) widget->setEnabled(false);
  }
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
  BindCommand("Exit1", [this] { Exit1Click(); });
  BindCommand({"OpenMapFile1", "OpnMap"}, [this] { OpenMapFileClick(); });
  BindCommand("OpenTile", [this] { OpenTileClick(); });
  BindCommand({"MM_SaveMap", "SB_SaveMap"}, [this] { SB_SaveMapClick(); });
  BindCommand("MM_SaveMapAs", [this] { MM_SaveMapAsClick(); });
  BindCommand("MM_CloseMap", [this] { MM_CloseMapClick(); });
  const char* recent[] = {"MapA1", "MapB1", "MapC1", "MapD1", "MapE1"};
  for (int i = 0; i < 5; ++i) BindCommand(recent[i], [this, i] { OpenRecentFile(i); });
  BindCommand("UnDoIt", [this] { UnDoItClick(); });
  BindCommand("MM_MapElvDisp", [this] { MM_MapElvDispClick(); });
  BindCommand("MM_SetOverlaySym", [this] { MM_SetOverlaySymClick(); });
  BindCommand("AboutMapBuilder", [this] { AboutMapBuilderClick(); });
  BindCommand("Quick_XMode", [this] { ResetDesignMode(); });
  BindCommand("ZoomIn", [this] { ZoomInClick(); });
  BindCommand("ZoomOut", [this] { ZoomOutStep(); });
  BindCommand("QZmM", [this] { ZoomOutStep(); });
  BindCommand("QZmP", [this] { ZoomInStep(); });
  // The zoom box offers its listed values; a typed percentage is applied when it is a number
  // within the zoom range and otherwise put back. Nothing typed is ever added to the list.
  ui->zmCombo->setEditable(true);
  ui->zmCombo->setInsertPolicy(QComboBox::NoInsert);
  connect(ui->zmCombo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index < 0 || index >= ui->zmCombo->count()) return;
    ZoomPercent = 20 * index + 20;
    SetZoom(ZoomPercent, -1, true);
  });
  connect(ui->zmCombo->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ApplyTypedZoom(ui->zmCombo->currentText()); });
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
  connect(&ShowMapBuilderTimer, &QTimer::timeout, this, [this] {
    ShowMapBuilderTimer.stop();
    if (showMapBuilder) showMapBuilder();
  });
  ui->MapPnl->onResize = [this] { MapPnlResize(); };
  ui->MapWin->onFirstPaint = [this] { FormPaint(); };
  ui->MapWin->overlay = [this](QPainter& painter) { DrawDragOverlays(painter); };
  ui->MapWin->onPress = [this](QMouseEvent* event) { MapWinMouseDown(event); };
  ui->MapWin->onMove = [this](QMouseEvent* event) { MapWinMouseMove(event); };
  ui->MapWin->onRelease = [this](QMouseEvent* event) { MapWinMouseUp(event); };
  ui->MapWin->onDoubleClick = [this](QMouseEvent* event) { MapWinDoubleClick(event); };
  ui->MapWin->onWheel = [this](QWheelEvent* event) { MapWinWheel(event); };
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TMainForm::FormCreate(const MainFormOptions& options) {
  InstallProgramServices();
  StartupFailed = false;
  SessionStamp = GetTimeStamp();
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
    // The display level is rebuilt the way the present zoom was chosen: by level in level mode.
    if (ZoomByLevels) BuildScaledZoomLevel(100, ZoomLevel);
    else BuildScaledZoomLevel(ZoomPercent, -1);
    // The restored map's objects need not be those the selection named.
    ClearObjectSelection();
    RedrawMap();
  };
  InstallMapUndoLink(undoLink);
  InstallUnitPicking();
  ViewTopLeftHex = 0;
  ActiveLayer = -1;
  MapUntitled = 0;
  HoverSideHex = -1;
  HoverSideBit = 0;
  PieceListShown = false;
  LastEdgeDirection = -1;
  SavedDesignMode = 0;
  PaletteImage = QImage();  // read from this program folder when a panel first shows it
  ScreenFontNames = QFontDatabase::families();
  const QString icon = ProgramFolder + QStringLiteral("system/juxMB.ico");
  if (QFileInfo::exists(icon)) setWindowIcon(QIcon(icon));

  LoadPreferences();
  SaveRestoreFormPlacement(this, false, 0);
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
    // The batch build runs without the user: the window is all but invisible meanwhile.
    if (HandoffCommand == HandoffBuild) setWindowOpacity(10.0 / 255.0);
  } else {
    LoadRecentFileList();
    RefreshRecentMapMenu();
    ClearUndoFolder();
    LoadObjectBrushImages(ProgramFolder + QStringLiteral("brushes"));
    HideSidePanel();
  }

  GameVals.gameLoaded = false;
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
  ui->StatusBar->setText(NothingOpenStatus());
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
        EnableCommand(ui->MM_OpenMapWAD, true);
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
      EnableCommand(ui->MM_OpenMapWAD, false);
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
      EnableCommand(ui->MM_OpenMapWAD, false);
      for (QWidget* button : {static_cast<QWidget*>(ui->OpnMap), static_cast<QWidget*>(ui->SB_SaveMap),
                              static_cast<QWidget*>(ui->Quick_Syms), static_cast<QWidget*>(ui->Quick_Lines),
                              static_cast<QWidget*>(ui->Quick_Sides), static_cast<QWidget*>(ui->Quick_Txt),
                              static_cast<QWidget*>(ui->Quick_Elv), static_cast<QWidget*>(ui->Quick_Sketch),
                              static_cast<QWidget*>(ui->Quick_XMode)})
        button->hide();
      EnableCommand(ui->SB_SymEdt, false);
      break;
  }
}

void TMainForm::UpdateCaption() {
  QString caption = CaptionPrefix();
  // The open game is named in the caption and over the game panel; a map alone in the caption.
  const QString game = GameVals.gameLoaded ? ExtractFileName(GameVals.gameFile) : QString();
  ui->lblGmeHeading->setText(game.isEmpty() ? QStringLiteral("GAME:") : QStringLiteral("GAME: ") + game);
  if (GameVals.gameLoaded) {
    caption += QStringLiteral(" - ") + game;
  } else if (!MapPath.isEmpty() && (MapData.Loaded || MapBuilderShown)) {
    // A closed map's data stay in memory until the next open, but it is named no more.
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
    RunHandoffBuild(*this);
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
    // Opened after the paint has finished, never from inside it. A game named on the command
    // line opens as a game once the game half is there. A map is shown as one opened from the
    // menu is, so the map's menus and commands are there for it too.
    QTimer::singleShot(0, this, [this] {
      if (UpperExtension(CommandLineFile) == QLatin1String(".GME") && openGameFile) {
        if (openGameFile(CommandLineFile) == 1) AddRecentMap(CommandLineFile);
      } else if (OpenMap(CommandLineFile, false) == 1 && Edition != 3) {
        ShowMapCreationView();
      }
    });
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
  // The panels leave as when the map closes: the symbol editor offers a changed symbol for
  // saving before the sets go with the rest of the data.
  HideDesignPanels();
  ResetAllData();
  // This run's turn start file and game undo snapshots go with it.
  DeleteReplayStartFile();
  RemoveGameRunFolder();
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
  SaveRestoreFormPlacement(this, true, 0);
  SavePreferences();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (MainWindowClosing) return;
  if (width() < 250 || height() < 200) resize(std::max(width(), 250), std::max(height(), 200));
}

