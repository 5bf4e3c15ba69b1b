// The grid overlay colour command, the about box and the start values every library sets when
// the main window is built.
#include "AboutBox.h"
#include "Edition.h"
#include "ElevationShading.h"
#include "GameRecords.h"
#include "GameStartupDefaults.h"
#include "HexEditActions.h"
#include "MainFormExtensions.h"
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "ProgramExtensions.h"
#include "SetLineDefinitionFile.h"
#include "SymbolSetModel.h"
#include "TestSupport.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Runs the overlay colour command, the about box and window construction against a real main
// window, then checks what they leave in the program's globals. The fixture copies sample map data
// into a temporary folder, and a test opens the window on it, queues dialog answers and fires a
// menu action by its object name. Answers have to be queued before the action is triggered,
// because the dialog runs inside the trigger. The map, its layers and the grid stamp are globals
// shared by all tests, so TearDown resets state between them. The memory figures are checked
// without a window.
class OverlayAndAboutTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the copying
    // would still run for a skipped test.
    if (IsSkipped()) return;
    CopySampleMapData(folder.path());
  }
  std::unique_ptr<TMainForm> make(int edition = 2) { return ShowMainWindow(folder.path(), edition); }
  // The window comes back even when the map fails to open, which is why callers assert
  // MapData.Loaded before relying on layers. Map mode is entered only after OpenMap reports 1.
  std::unique_ptr<TMainForm> withSampleMap() {
    auto form = make();
    if (form->OpenMap(folder.file(QStringLiteral("Maps/Sample Map.qm3")), false) == 1)
      form->ReturnToMapMode();
    return form;
  }
  // The window is a local of each test and is already destroyed when this runs. GridSidesFlag is
  // global, so a 1 left by one test would otherwise keep the overlay command disabled in the next.
  void TearDown() override {
    ForgetMainWindowMap();
    GridSidesFlag = 0;
  }
  // The name has to be the action's exact object name: findChild gives null for an unknown one,
  // and callers use the result directly.
  QAction* action(TMainForm& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
  }
  // Pixels of the grid stamp in a colour (alpha ignored).
  static int StampPixels(TColor colour) {
    // Alpha is forced to opaque here and on every pixel compared, so a half-transparent grid line
    // still counts. An empty stamp has no rows and gives 0.
    const QRgb wanted = TColorToRgb(colour) | 0xFF000000u;
    int n = 0;
    for (int y = 0; y < GridOverlayImage.height(); ++y)
      for (int x = 0; x < GridOverlayImage.width(); ++x)
        if ((GridOverlayImage.pixel(x, y) | 0xFF000000u) == wanted) ++n;
    return n;
  }
  TempFolder folder;
  TestDialogs dialogs;
};

int GridLayerCount() {
  DynamicArray<int> grids;
  // The return value is a layer index, negative when there is no such layer. The count comes from
  // the filled list instead, so a map without a grid gives 0.
  ListLayersOfKind(LayerGrid, grids);
  return int(grids.size());
}
}  // namespace

TEST_F(OverlayAndAboutTest, OverlayColourBecomesTheGridColourAndTheStampIsRedrawnInIt) {
  auto form = withSampleMap();
  ASSERT_TRUE(MapData.Loaded);
  QAction* command = action(*form, "MM_SetOverlaySym");
  ASSERT_TRUE(command->isEnabled());
  const int gridsBefore = GridLayerCount();
  const TColor chosen = 0x2040C0;
  // The colour must be absent beforehand, or finding it in the stamp at the end would not prove a
  // redraw.
  ASSERT_EQ(StampPixels(chosen), 0);
  dialogs.answerColor(chosen);
  command->trigger();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, ScriptedDialogs::Kind::Color);
  DynamicArray<int> grids;
  const int grid = ListLayersOfKind(LayerGrid, grids);
  ASSERT_GE(grid, 0);
  // An existing grid layer is reused and one is added only when there is none: 0 layers become 1,
  // while 2 stay 2.
  EXPECT_EQ(GridLayerCount(), std::max(gridsBefore, 1));
  EXPECT_EQ(MapLayers[grid].GridColour, chosen);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_GT(StampPixels(chosen), 0);
}

TEST_F(OverlayAndAboutTest, CancellingTheOverlayColourChangesNothing) {
  auto form = withSampleMap();
  ASSERT_TRUE(MapData.Loaded);
  const int gridsBefore = GridLayerCount();
  DynamicArray<int> grids;
  const int grid = ListLayersOfKind(LayerGrid, grids);
  // The map may have no grid layer. The -1 then only fills the variable, and the colour comparison
  // below is skipped.
  const TColor colourBefore = grid >= 0 ? MapLayers[grid].GridColour : -1;
  const size_t layersBefore = MapLayers.size();
  dialogs.answerColor(std::nullopt);
  action(*form, "MM_SetOverlaySym")->trigger();
  EXPECT_EQ(GridLayerCount(), gridsBefore);
  // The total is compared as well as the grid count, so an added layer of another kind is also
  // noticed.
  EXPECT_EQ(MapLayers.size(), layersBefore);
  if (grid >= 0) {
    EXPECT_EQ(MapLayers[grid].GridColour, colourBefore);
  }
  EXPECT_EQ(MapChanged, 0);
}

TEST_F(OverlayAndAboutTest, AMapWithoutAGridLayerGetsOneOnlyWhenAColourIsChosen) {
  auto form = withSampleMap();
  ASSERT_TRUE(MapData.Loaded);
  // The list is fetched anew before each removal, so no index found before a removal is used after
  // it. The loop ends when the lookup returns a negative index.
  for (DynamicArray<int> grids; ListLayersOfKind(LayerGrid, grids) >= 0;)
    FreeLayerAndRebuildDrawOrder(grids.back());
  // The active layer may have been one of those just freed, so its index must not be kept.
  ActiveLayer = -1;
  ASSERT_EQ(GridLayerCount(), 0);
  // Answers are used in order: the first trigger is cancelled and must leave 0 grid layers, the
  // second gets the colour and must leave exactly 1.
  dialogs.answerColor(std::nullopt).answerColor(0x00FF80);
  action(*form, "MM_SetOverlaySym")->trigger();
  EXPECT_EQ(GridLayerCount(), 0);
  action(*form, "MM_SetOverlaySym")->trigger();
  DynamicArray<int> grids;
  const int grid = ListLayersOfKind(LayerGrid, grids);
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(MapLayers[grid].GridColour, 0x00FF80);
}

TEST_F(OverlayAndAboutTest, GridSidesFlagKeepsTheOverlayColourDisabledAfterEveryEnabling) {
  auto form = withSampleMap();
  ASSERT_TRUE(MapData.Loaded);
  QAction* command = action(*form, "MM_SetOverlaySym");
  EXPECT_TRUE(command->isEnabled());
  GridSidesFlag = 1;
  form->EnableMapEditCommands(true);
  EXPECT_FALSE(command->isEnabled());
  EXPECT_TRUE(action(*form, "MM_PlaceSyms")->isEnabled());  // only this one is held back
  // A full off and on cycle checks that the flag is respected at each enabling, not just the
  // first.
  form->EnableMapEditCommands(false);
  form->EnableMapEditCommands(true);
  EXPECT_FALSE(command->isEnabled());
  // Clearing the flag and enabling again must bring the command back, so the flag holds it only
  // while set.
  GridSidesFlag = 0;
  form->EnableMapEditCommands(true);
  EXPECT_TRUE(command->isEnabled());
}

TEST(AboutBoxFigures, MemoryRowsFromTheSystemsFigures) {
  const MemoryStatus status = ParseMemInfo(
      "MemTotal:        8000000 kB\n"
      "MemFree:          100000 kB\n"
      "MemAvailable:    2000000 kB\n"
      "SwapTotal:       1048576 kB\n"
      "SwapFree:         262144 kB\n"
      "CommitLimit:     5242880 kB\n"
      "Committed_AS:    1048576 kB\n");
  EXPECT_EQ(status.totalPhysical, 8000000ull * 1024);
  // The load is based on MemAvailable, not MemFree: (8000000 - 2000000) / 8000000 is 75%, while
  // MemFree would give about 98%.
  EXPECT_EQ(status.load, 75);
  const QList<MemoryRow> rows = MemoryRows(status);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].bar, 75);
  EXPECT_EQ(rows[1].bar, 75);
  EXPECT_EQ(rows[1].total, QStringLiteral("8000000 K Total"));
  EXPECT_EQ(rows[1].free, QStringLiteral("2000000 K Free"));
  // The third row is committed memory against the commit limit: 1048576 / 5242880 is 20%. The
  // limit is 5242880 / 1024 = 5120 MB, and 5120 - 1024 leaves 4096 MB free.
  EXPECT_EQ(rows[2].bar, 20);
  EXPECT_EQ(rows[2].total, QStringLiteral("5120 MB Total"));
  EXPECT_EQ(rows[2].free, QStringLiteral("4096 MB Free"));
  // Swap in use is (1048576 - 262144) / 1048576 = 75%.
  EXPECT_EQ(rows[3].bar, 75);
  EXPECT_EQ(rows[3].total, QStringLiteral("1024 MB Total"));
  EXPECT_EQ(rows[3].free, QStringLiteral("256 MB Free"));
  // No swap: no division by zero, an empty bar.
  const QList<MemoryRow> none = MemoryRows(ParseMemInfo("MemTotal: 1024 kB\nMemAvailable: 1024 kB\n"));
  EXPECT_EQ(none[3].bar, 0);
  EXPECT_EQ(none[3].total, QStringLiteral("0 MB Total"));
  EXPECT_EQ(none[0].bar, 0);
}

TEST_F(OverlayAndAboutTest, AboutBoxShowsTheEditionAndTheOpenFilesWithTheirDates) {
  struct Case {
    int edition;
    const char* title;
    const char* version;
    const char* picture;
  };
  const Case cases[] = {{1, "QOR 3", "Version:0.79 (Beta)", "imgQOR3"},
                        {2, "Vantrel", "Version 0.91", "imgJUX"},
                        {4, "QOR 3 Dev", "Version:0.79 (Beta)", "imgQOR3"}};
  for (const Case& c : cases) {
    auto form = make(c.edition);
    // The file names are set after the window is built, since building it resets some of them.
    // Between them they cover three cases: an empty name shows "-", a missing file shows "Unknown
    // Date", and an existing file shows its date.
    MapPath.clear();
    MapSymbolSetFile = folder.file(QStringLiteral("Symbol Sets/missing.tst"));
    LineSymLinkFile.clear();
    AltSymbolsFile.clear();
    LineDefFile = folder.file(QStringLiteral("Maps/Sample Map.qm3"));  // any file that exists
    SymElevLinkFile.clear();
    QStringList memo;
    QString title, version;
    QStringList shownPictures;
    int runs = 0;
    // The runner stands in for the modal loop and is called during the trigger. It copies out what
    // the box shows, because the box is gone once the trigger returns.
    auto previous = SetModalRunner([&](QDialog& dialog) {
      ++runs;
      auto* box = dynamic_cast<TAboutQOR3*>(&dialog);
      EXPECT_TRUE(box);
      if (!box) return int(QDialog::Rejected);
      EXPECT_EQ(AboutQOR3, box);
      // The box is never shown here, so its activation handler is called by hand before the memo
      // and labels are read.
      box->FormActivate();
      memo = box->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n');
      title = box->findChild<QLabel*>(QStringLiteral("Label5"))->text();
      version = box->findChild<QLabel*>(QStringLiteral("Label14"))->text();
      for (const char* name : {"imgQOR3", "imgJUX"})
        if (box->findChild<QLabel*>(QString::fromLatin1(name))->isVisibleTo(box))
          shownPictures << QString::fromLatin1(name);
      // These figures come from the machine running the test, so only the range and the unit can
      // be checked.
      const int load = box->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value();
      EXPECT_TRUE(load >= 0 && load <= 100);
      EXPECT_TRUE(box->findChild<QLabel*>(QStringLiteral("Label7"))->text().endsWith(" K Total"));
      return int(QDialog::Accepted);
    });
    action(*form, "AboutMapBuilder")->trigger();
    // The runner refers to locals of this loop pass, so it must not stay installed after them.
    SetModalRunner(previous);
    EXPECT_EQ(runs, 1) << c.edition;
    EXPECT_EQ(AboutQOR3, nullptr);
    EXPECT_EQ(title, QString::fromLatin1(c.title));
    EXPECT_EQ(version, QString::fromLatin1(c.version));
    EXPECT_EQ(shownPictures, QStringList{QString::fromLatin1(c.picture)});
    ASSERT_EQ(memo.size(), 6) << memo.join('|').toStdString();
    EXPECT_EQ(memo[0], QStringLiteral("MAP File:  -"));
    EXPECT_EQ(memo[1], QStringLiteral("Symbol Set:  ") + MapSymbolSetFile + QStringLiteral("   Unknown Date"));
    EXPECT_EQ(memo[2], QStringLiteral("QCX File:  -"));
    EXPECT_EQ(memo[3], QStringLiteral("ALT File:  -"));
    EXPECT_TRUE(memo[4].startsWith(QStringLiteral("LDF File:  ") + LineDefFile + QStringLiteral("   ")));
    EXPECT_FALSE(memo[4].endsWith(QStringLiteral("Unknown Date")));
    // Six characters allow for the three spaces and three more, so the date must have at least
    // four. Its format is left open.
    EXPECT_GT(memo[4].size(), (QStringLiteral("LDF File:  ") + LineDefFile).size() + 6);
    EXPECT_EQ(memo[5], QStringLiteral("QEX File:  -"));
    MapSymbolSetFile.clear();
    LineDefFile.clear();
  }
}

TEST_F(OverlayAndAboutTest, EveryLibrarySetsItsStartValuesWhenTheWindowIsBuilt) {
  // Each value differs from the expected start value, so a library that failed to reset its own
  // would be noticed.
  HexLabelsOn = 0;
  LineOrSideMode = 2;
  GridSidesFlag = 1;
  NoGridOverlay = 1;
  SymElevLinkFile = QStringLiteral("old.qex");
  AddSymbolsOnTop = false;
  AllowDuplicates = true;
  RandomAlternate = true;
  CardDisplayRules = {{4, 4, 4}, {5, 5, 5}};
  GameVals.gameLoaded = true;
  GameVals.gameFile = QStringLiteral("old.qgm");
  GameVals.undoList.resize(2);
  Units.resize(3);
  auto form = make();
  EXPECT_EQ(HexLabelsOn, 1);
  EXPECT_EQ(LineOrSideMode, 0);
  EXPECT_EQ(GridSidesFlag, 0);
  EXPECT_EQ(NoGridOverlay, 0);
  EXPECT_TRUE(SymElevLinkFile.isEmpty());
  EXPECT_TRUE(AddSymbolsOnTop);
  EXPECT_FALSE(AllowDuplicates);
  EXPECT_FALSE(RandomAlternate);
  // The two old rules must be replaced, not added to, and the size is asserted before the first
  // rule is read.
  ASSERT_EQ(CardDisplayRules.size(), 1u);
  EXPECT_EQ(CardDisplayRules[0], (std::array<int, 3>{1, 5, 10}));
  EXPECT_FALSE(GameVals.gameLoaded);
  EXPECT_TRUE(GameVals.gameFile.isEmpty());
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_TRUE(Units.empty());
}
