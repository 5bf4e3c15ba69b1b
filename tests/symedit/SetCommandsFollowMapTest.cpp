// The symbol editor's set commands (create, open, convert, save as, close) follow the map: while
// a map is open they are disabled, and they come back when it closes, however the map was opened
// or closed and whether or not the editor was on screen then. An enabled set command acts.
#include "DsnPnlSymbols.h"
#include "Edition.h"
#include "Folders.h"
#include "MainForm.h"
#include "MainFormExtensions.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorInstall.h"
#include "SymbolEditorState.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TMainForm.h"

#include <QMenu>
#include <vector>

namespace {

// The commands that swap the edited sets for others (or rename or close them).
std::vector<std::pair<const char*, QAction*>> SetCommands(Ui::TDsnPnl_Symbols& ui) {
  return {{"Create New Set", ui.SE_CreateNewSet->menuAction()},
          {"Open Symbol Set", ui.SE_OpenSymSet->menuAction()},
          {"Terrain Set", ui.TerrainSet1},
          {"QOR 2 Set", ui.SE_LoadQOR2Set},
          {"Save Symbol Set As", ui.SE_SaveSetAs},
          {"Close", ui.SE_CloseSet}};
}

void ExpectSetCommands(Ui::TDsnPnl_Symbols& ui, bool enabled) {
  for (const auto& [name, action] : SetCommands(ui))
    EXPECT_EQ(action->isEnabled(), enabled) << name;
}

class SetCommandsInMainWindow : public SymbolEditorTest {
 protected:
  void SetUp() override {
    SymbolEditorTest::SetUp();
    // The shipped sample map and its sets, in the program folder the window starts in.
    CopyShippedData(temp.path(), {QStringLiteral("Maps"), QStringLiteral("Symbol Sets")});
    AddMainFormInstaller(&InstallSymbolEditor);
    qputenv("QOR3_EDITION", "1");
  }
  void TearDown() override {
    window.reset();
    ClearMainFormInstallers();
    qunsetenv("QOR3_EDITION");
    SymbolEditorTest::TearDown();
  }
  void BuildWindow() {
    MainFormOptions options;
    options.programFolder = temp.path();
    window = std::make_unique<TMainForm>(options);
    window->resize(800, 600);
  }
  TDsnPnl_Symbols& Editor() { return *SymbolEditorWindow(*window); }
  Ui::TDsnPnl_Symbols& EditorUi() { return *Editor().form(); }
  void OpenEditor() {
    window->form()->SB_SymEdt->setEnabled(true);
    window->form()->SB_SymEdt->click();
  }
  // "Open Map" of the main window, the sample map chosen in the file dialog.
  void OpenSampleMap() {
    dialogs->answerOpen(temp.path() + QStringLiteral("Maps/Sample Map.qm3"));
    window->OpenMapFileClick();
    ASSERT_TRUE(MapData.Loaded);
  }
  // "Close Map" of the main window: the map, unchanged, is closed without a question.
  void CloseMap() {
    window->form()->MM_CloseMap->trigger();
    ASSERT_FALSE(MapData.Loaded);
  }
  std::unique_ptr<TMainForm> window;
};

}  // namespace

TEST_F(SetCommandsInMainWindow, OpeningAMapDisablesTheSetCommandsAndClosingItEnablesThem) {
  BuildWindow();
  TerrainSet(3, {10, 20}, 3);
  OpenEditor();
  ASSERT_TRUE(Editor().isVisible());
  ExpectSetCommands(EditorUi(), true);

  // The editor was open (and is put away by the main window) when the map opens.
  OpenSampleMap();
  ExpectSetCommands(EditorUi(), false);

  // Back in the editor on the map's own terrain set, the map is closed while it stays open.
  OpenEditor();
  ASSERT_TRUE(Editor().isVisible());
  ASSERT_EQ(SymEdSetKind, 1);
  ExpectSetCommands(EditorUi(), false);
  CloseMap();
  ExpectSetCommands(EditorUi(), true);
}

// Closing the map with the editor open on its terrain set leaves the main window's status line
// as at start, not naming a map that is gone.
TEST_F(SetCommandsInMainWindow, ClosingTheMapWithTheEditorOpenLeavesTheStatusLineAsAtStart) {
  BuildWindow();
  const QString atStart = window->StatusText();
  ASSERT_EQ(atStart, NothingOpenStatus());
  OpenSampleMap();
  OpenEditor();
  ASSERT_TRUE(Editor().isVisible());
  CloseMap();
  EXPECT_EQ(window->StatusText(), atStart);
}

// A set command that is off while a map (or a game with its map) is open says why in its tooltip,
// which its menu shows for an item that is off; once the map is closed it says nothing more.
TEST_F(SetCommandsInMainWindow, ASetCommandOffForTheMapSaysWhyInItsTooltip) {
  BuildWindow();
  TerrainSet(3, {10, 20}, 3);
  OpenEditor();
  EXPECT_TRUE(EditorUi().SE_File->toolTipsVisible());
  const std::vector<std::pair<const char*, QAction*>> locked = {
      {"Create New Set", EditorUi().SE_CreateNewSet->menuAction()},
      {"Open Symbol Set", EditorUi().SE_OpenSymSet->menuAction()},
      {"Save Symbol Set As", EditorUi().SE_SaveSetAs}};
  // Without a tooltip of its own an item answers its text (and its menu shows none).
  const auto tooltips = [&locked](const QString& expected) {
    for (const auto& [name, action] : locked)
      EXPECT_EQ(action->toolTip(), expected.isEmpty() ? action->text() : expected) << name;
  };
  tooltips(QString());
  OpenSampleMap();
  OpenEditor();
  ASSERT_FALSE(EditorUi().SE_CreateNewSet->menuAction()->isEnabled());
  const QString why = QString::fromLatin1(TDsnPnl_Symbols::SetCommandsLockedByMap);
  EXPECT_TRUE(why.contains(QStringLiteral("map or game is open"))) << why.toStdString();
  tooltips(why);
  CloseMap();
  ASSERT_TRUE(EditorUi().SE_CreateNewSet->menuAction()->isEnabled());
  tooltips(QString());
}

TEST_F(SetCommandsInMainWindow, QOR2SetEnabledAfterTheMapClosedAsksForTheOldSet) {
  BuildWindow();
  OpenSampleMap();
  OpenEditor();
  ASSERT_FALSE(EditorUi().SE_LoadQOR2Set->isEnabled());
  CloseMap();
  ASSERT_TRUE(EditorUi().SE_LoadQOR2Set->isEnabled());

  dialogs->answerOpen(std::nullopt);
  EditorUi().SE_LoadQOR2Set->trigger();
  ASSERT_EQ(dialogs->asked().size(), 2u);  // open map, this
  EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::Open);
  EXPECT_EQ(dialogs->asked().back().file.defaultExtension, QStringLiteral(".set"));
}

TEST_F(SetCommandsInMainWindow, TheEditorTakesTheEditionOfItsWindowNotTheOneLeftBefore) {
  Edition = 2;  // left by a window of another edition
  BuildWindow();
  EXPECT_EQ(Edition, 1);
  EXPECT_TRUE(EditorUi().SE_LoadQOR2Set->isVisible());
  EXPECT_TRUE(EditorUi().SE_CreateNewSet->menuAction()->isVisible());
  EXPECT_FALSE(EditorUi().SE_EditGameViews->isVisible());
}

// A map opened while nobody told the editor (the editor hidden meanwhile): showing it again
// brings its set commands into line.
TEST_F(SymbolEditorTest, ShowingTheEditorAppliesTheMapsStateToTheSetCommands) {
  TerrainSet(3, {10}, 2);
  Open(1);
  ExpectSetCommands(ui(), true);
  editor->hide();
  MapData.Loaded = true;
  editor->show();
  ExpectSetCommands(ui(), false);
  editor->hide();
  MapData.Loaded = false;
  editor->show();
  ExpectSetCommands(ui(), true);
}

// "Close" closes the terrain set, so it is offered only while the terrain set is edited.
TEST_F(SymbolEditorTest, CloseIsOfferedOnlyWhileTheTerrainSetIsEdited) {
  TerrainSet(3, {10}, 2);
  UnitSet({10}, 2);
  Open(2);
  EXPECT_FALSE(ui().SE_CloseSet->isEnabled());
  editor->SE_CloseSetClick();
  ASSERT_NE(SymbolSetFor(1, -1), nullptr);
  EXPECT_EQ(SymbolSetFor(1, -1)->Symbols.size(), 2u);

  editor->SE_EditMapSymsClick();
  ASSERT_EQ(SymEdSetKind, 1);
  ASSERT_TRUE(ui().SE_CloseSet->isEnabled());
  ui().SE_CloseSet->trigger();
  const symbol_data* closed = SymbolSetFor(1, -1);
  EXPECT_TRUE(!closed || closed->Symbols.empty());
  EXPECT_EQ(SymEdSymbol, -1);
  EXPECT_EQ(ui().SymNamPanCaption->text(), QStringLiteral("Symbol")) << "no symbol is named under the grid";
  // Nothing is left to close.
  EXPECT_FALSE(ui().SE_CloseSet->isEnabled());
}
