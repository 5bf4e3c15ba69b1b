// The docked design panels and the kept windows a session may never open are made the first
// time something needs them, not while the main window is built; once made they are kept.
#include "CombatInstall.h"
#include "DesignModeTable.h"
#include "DesignPanelsInstall.h"
#include "DsnPnlSymbols.h"
#include "LineTextPanelsInstall.h"
#include "LosPointCommand.h"
#include "MainWindowTestSupport.h"
#include "PlaceUnitsInstall.h"
#include "QuickLayerBox.h"
#include "SketchPanelInstall.h"
#include "StructuredMovementInstall.h"
#include "SymbolEditorInstall.h"
#include "TDsnPnl_Combat.h"
#include "TDsnPnl_Elevation.h"
#include "TDsnPnl_Lines.h"
#include "TDsnPnl_MoveUnits.h"
#include "TDsnPnl_PlaceSyms.h"
#include "TDsnPnl_PlaceUnits.h"
#include "TDsnPnl_RndTer.h"
#include "TDsnPnl_Sketch.h"
#include "TDsnPnl_Text.h"
#include "TDsnPnl_XItems.h"
#include "TGMEDice.h"
#include "TGMEPasswordReq.h"
#include "TGMESelectObjects.h"
#include "TGMEUnits.h"
#include "TLOSForm.h"
#include "TMAPQuickLayer.h"
#include "TMAPVerifyElevations.h"
#include "TestSupport.h"
#include "ui_TMainForm.h"

#include <QGridLayout>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks when the design panels and kept windows come into being, by looking at the main window
// before and after something asks for them. The program's extensions are registered once for the
// suite, and each test then gets a fresh window, so nothing made in one test is present in the
// next. The tests look for parts in three places: the design mode table, the global pointers and
// the window's child objects. They use accessors or view changes to have parts made.
class PartsMadeOnFirstUse : public ::testing::Test {
 protected:
  // Registration has to come before the first window is built, and it serves every test in the
  // suite. The installers are cleared after the last test so they do not carry over into other
  // suites in the same program.
  static void SetUpTestSuite() { RegisterProgramExtensions(); }
  static void TearDownTestSuite() { ClearMainFormInstallers(); }
  void SetUp() override { form = ShowMainWindow(folder.path(), 2); }
  void TearDown() override {
    // The window is a fixture member and would otherwise live until after TearDown, so it is
    // destroyed explicitly before the map is forgotten.
    form.reset();
    ForgetMainWindowMap();
  }
  TempFolder folder;
  TestDialogs dialogs;
  std::unique_ptr<TMainForm> form;
};

TEST_F(PartsMadeOnFirstUse, AtStartNoPanelOrKeptWindowIsMade) {
  DesignModeTable& table = form->DesignModes();
  // The table can name its panels without making them, so a panel must be listed here while
  // MadePanel still gives null.
  const std::vector<std::string> names = table.PanelNames();
  for (const char* name : {"Sketch", "PlaceSyms", "RndTer", "Elevation", "XItems", "Lines", "Text",
                           "PlaceUnits", "MoveUnits", "Combat", "SymbolEditor"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "added to the table";
    EXPECT_EQ(table.MadePanel(name), nullptr);
  }
  // This also covers a panel that is in the table but not in the list of names above.
  EXPECT_TRUE(table.Panels().empty());
  for (QWidget* global : std::initializer_list<QWidget*>{
           DsnPnl_Sketch, DsnPnl_PlaceSyms, DsnPnl_RndTer, DsnPnl_Elevation, DsnPnl_XItems, DsnPnl_Lines,
           DsnPnl_Text, DsnPnl_PlaceUnits, DsnPnl_MoveUnits, DsnPnl_Combat, GMESelectObjects})
    EXPECT_EQ(global, nullptr);
  // Searching the window's children finds a part even if no global points at it, which the pointer
  // checks above would miss.
  EXPECT_TRUE(form->findChildren<TGMEUnits*>().isEmpty());
  EXPECT_TRUE(form->findChildren<TGMESelectObjects*>().isEmpty());
  EXPECT_TRUE(form->findChildren<TGMEDice*>().isEmpty());
  EXPECT_TRUE(form->findChildren<TLOSForm*>().isEmpty());
  EXPECT_TRUE(form->findChildren<TMAPQuickLayer*>().isEmpty());
  EXPECT_TRUE(form->findChildren<TMAPVerifyElevations*>().isEmpty());
  EXPECT_TRUE(form->findChildren<TGMEPasswordReq*>().isEmpty());
  // QuickLayerBox only reports the box and does not make it; CreateQuickLayerBox does that in the
  // next test.
  EXPECT_EQ(QuickLayerBox(), nullptr);
}

// Each accessor makes its part once, hidden and owned by the window, the global (where there is
// one) pointing at it; asking again gives the same part.
TEST_F(PartsMadeOnFirstUse, EachAccessorMakesItsPartOnceForTheWindow) {
  TMainForm& main = *form;
  // The globals are wrapped in functions so that they are read after the accessor has run; plain
  // pointers would be copied while still null. An empty function marks a part that has no global
  // to check.
  const struct {
    const char* what;
    std::function<QWidget*()> get;
    std::function<QWidget*()> global;
  } parts[] = {
      {"sketch", [&] { return SketchPanel(main); }, [] { return DsnPnl_Sketch; }},
      {"place symbols", [&] { return PlaceSymsPanel(main); }, [] { return DsnPnl_PlaceSyms; }},
      {"random terrain", [&] { return RndTerPanel(main); }, [] { return DsnPnl_RndTer; }},
      {"elevation", [&] { return ElevationPanel(main); }, [] { return DsnPnl_Elevation; }},
      {"remove items", [&] { return XItemsPanel(main); }, [] { return DsnPnl_XItems; }},
      {"lines", [&] { return LinesPanel(main); }, [] { return DsnPnl_Lines; }},
      {"text", [&] { return TextPanel(main); }, [] { return DsnPnl_Text; }},
      {"place units", [&] { return PlaceUnitsPanel(main); }, [] { return DsnPnl_PlaceUnits; }},
      {"move units", [&] { return MoveUnitsPanel(main); }, [] { return DsnPnl_MoveUnits; }},
      {"combat", [&] { return CombatPanel(main); }, [] { return DsnPnl_Combat; }},
      {"objects", [&] { return SelectObjectsWindow(main); }, [] { return GMESelectObjects; }},
      {"dice", [&] { return DiceWindow(&main); }, [] { return GMEDice.data(); }},
      {"symbol editor", [&] { return SymbolEditorWindow(main); }, {}},
      {"line of sight", [&] { return LosResultsForm(main); }, {}},
      {"elevation check", [&] { return VerifyElevationsWindow(main); }, {}},
      {"quick layers", [&] { return CreateQuickLayerBox(main); }, [] { return QuickLayerBox(); }},
      {"password request", [] { return PasswordRequestForm(); }, {}},
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(part.what);
    // The part must be made before its global is read, so this call comes first in each pass.
    QWidget* made = part.get();
    ASSERT_NE(made, nullptr);
    // Ownership by the window means Qt deletes the part with it. The password request is held to
    // this too, although its accessor is not given a window.
    EXPECT_EQ(made->parent(), form.get());
    EXPECT_TRUE(made->isHidden());
    if (part.global) {
      EXPECT_EQ(part.global(), made);
    }
    // The second call must return the same pointer; a new widget would leave two of them under the
    // window.
    EXPECT_EQ(part.get(), made) << "made once";
  }
}

// The unit statistics grid sits in the game information panel, hidden at start and in the map
// view: it is made when a game view shows the panel (or a hover fills it first), in the
// panel's place below the headings, and only once.
TEST_F(PartsMadeOnFirstUse, TheUnitStatsGridIsMadeWhenAGameViewShowsItsPanel) {
  EXPECT_EQ(form->findChild<QTableWidget*>(QStringLiteral("untStatsGrid")), nullptr);
  // The map view must not make the grid, so the lookup is repeated after this change and before
  // the first game view.
  form->SetViewMode(1);
  EXPECT_EQ(form->findChild<QTableWidget*>(QStringLiteral("untStatsGrid")), nullptr);
  form->SetViewMode(2);
  auto* grid = form->findChild<QTableWidget*>(QStringLiteral("untStatsGrid"));
  ASSERT_NE(grid, nullptr);
  Ui::TMainForm* ui = form->form();
  EXPECT_EQ(grid->parentWidget(), ui->pnlGmeInfo);
  // A widget is visible only if its ancestors are, so this also shows that the panel itself is on
  // screen.
  EXPECT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->columnCount(), 4);
  int row = -1, column = -1, rows = 0, columns = 0;
  ui->pnlGmeInfo_layout->getItemPosition(ui->pnlGmeInfo_layout->indexOf(grid), &row, &column, &rows, &columns);
  // The grid must start at row 2, column 0 and take up one row and both of two columns.
  EXPECT_EQ(std::vector<int>({row, column, rows, columns}), std::vector<int>({2, 0, 1, 2}));
  form->SetViewMode(3);
  // A second game view and a direct request must both give the existing grid.
  EXPECT_EQ(form->UnitStatsGrid(), grid);
  // findChild would return just one match and hide a duplicate, so all matches are counted.
  EXPECT_EQ(form->findChildren<QTableWidget*>(QStringLiteral("untStatsGrid")).size(), 1);
}

}  // namespace
