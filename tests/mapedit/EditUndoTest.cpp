// Every map edit the mouse tools, their panels and the map pop-up make is one undo step: it
// names its caption, marks the map changed, shows the change, and Undo brings the map back to
// the same bytes as saved before the edit. One table of edits, run on a small map of each grid
// type in the real main window.
#include "DesignPanelsInstall.h"
#include "HexEditActions.h"
#include "HexLinesSides.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MouseEditFixture.h"
#include "ProgramRandom.h"
#include "TDsnPnl_Elevation.h"
#include "TDsnPnl_PlaceSyms.h"
#include "TDsnPnl_RndTer.h"
#include "TDsnPnl_XItems.h"
#include "ui_TDsnPnl_Elevation.h"
#include "ui_TDsnPnl_PlaceSyms.h"
#include "ui_TDsnPnl_RndTer.h"
#include "ui_TDsnPnl_XItems.h"
#include "ui_TMainForm.h"

#include <QMenu>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs a table of edits against the main window. The parameterised test builds a map with symbols,
// elevations, lines, a side and a text, starts a tool, takes the saved bytes and the drawn image,
// makes the edit, then undoes it and compares the bytes again. Table rows carry those steps as
// functions, and the fixture fills the hexes that the rows click. Layers, line definitions and the
// active layer are program-wide state, so the tests set them up themselves. A separate test covers
// the question asked before clearing everything of one kind, and which layers the answer reaches.
const QStringList Names = {QStringLiteral("Clear"), QStringLiteral("Woods"),
                           QStringLiteral("Woods"), QStringLiteral("Hill1"),
                           QStringLiteral("Hill2")};
// These are positions in Names, also used as rows of the symbol grid. "Woods" stands at both 1 and
// 2, which is why Hill1 is 3.
constexpr int Clear = 0;
constexpr int Woods = 1;
constexpr int Hill1 = 3;
constexpr int Columns = 8;
constexpr int Rows = 6;
// Hexes the map starts with: a stack of symbols, a lone symbol, elevations, a hex line, a
// hex side and a text.
constexpr int Stacked = Columns + 2;
// A hex number is row * Columns + column, so Stacked is 10, Lone is 3 * 8 + 5 = 29 and Empty is 4
// * 8 + 1 = 33.
constexpr int Lone = 3 * Columns + 5;
constexpr int Empty = 4 * Columns + 1;

// The name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores. The caption must match the undo button's tooltip exactly.
struct Edit {
  const char* name;
  const char* caption;
  // Starts the tool (not yet part of the edit), then makes the edit.
  std::function<void(MouseEditFixture&)> start;
  // Must make exactly one undo step and change both the saved bytes and the drawn image; anything
  // else the tool needs belongs in start.
  std::function<void(MouseEditFixture&)> edit;
};

// The symbol is the grid row, so it has to be an index into Names.
void StartPlacing(MouseEditFixture& f, int symbol) {
  f.ui()->Quick_Syms->click();
  DsnPnl_PlaceSyms->form()->SymGrid->setCurrentCell(symbol, 0);
}

// The pop-up's commands are triggered later without naming a hex, so this right click is what
// tells them where to act. The menu is hidden at once because the tests trigger its actions
// directly.
void PopUpAt(MouseEditFixture& f, int hex) {
  f.click(hex, Qt::RightButton);
  f.form().mapPopupMenu()->hide();
}

// Clears the active layer first, so the command has to choose a layer of its own kind instead of
// keeping one left from before. A failed assertion here leaves only this helper, not the test that
// called it.
void StartClearing(MouseEditFixture& f, const char* command) {
  ActiveLayer = -1;
  QAction* action = f.form().findChild<QAction*>(QLatin1String(command));
  ASSERT_NE(action, nullptr);
  action->trigger();
}

// Each row runs once per grid type. A row whose command asks a question must queue the answer in
// start, since the dialog opens while the edit is still running.
const Edit Edits[] = {
    {"Place", "Terrain Change", [](MouseEditFixture& f) { StartPlacing(f, Woods); },
     [](MouseEditFixture& f) { f.click(Empty); }},
    {"Erase", "Terrain Change",
     [](MouseEditFixture& f) {
       // The stack at Stacked includes Clear, the symbol picked here, so there is something to
       // erase.
       StartPlacing(f, Clear);
       DsnPnl_PlaceSyms->form()->EraseCB->setChecked(true);
     },
     [](MouseEditFixture& f) { f.click(Stacked); }},
    {"Cycle", "Terrain Change",
     [](MouseEditFixture& f) {
       StartPlacing(f, Hill1);
       DsnPnl_PlaceSyms->form()->CvrTerCB->click();
     },
     [](MouseEditFixture& f) { f.click(Empty); }},
    {"Fill", "Map Fill",
     [](MouseEditFixture& f) {
       StartPlacing(f, Clear);
       DsnPnl_PlaceSyms->form()->SymFillCB->click();
     },
     [](MouseEditFixture& f) { f.click(Empty); }},
    {"SetElevation", "Map elevation change",
     [](MouseEditFixture& f) {
       // Empty starts at elevation 33 % 5 = 3, so 9 is a real change.
       f.ui()->Quick_Elv->click();
       DsnPnl_Elevation->form()->Edit1->setText(QStringLiteral("9"));
     },
     [](MouseEditFixture& f) { f.click(Empty); }},
    {"FillElevation", "Elevation Fill",
     [](MouseEditFixture& f) {
       f.ui()->Quick_Elv->click();
       DsnPnl_Elevation->form()->FillMode->click();
       DsnPnl_Elevation->form()->Edit1->setText(QStringLiteral("9"));
     },
     [](MouseEditFixture& f) { f.click(Empty); }},
    {"AdjustElevation", "Adjust Map Elevation",
     [](MouseEditFixture& f) {
       f.ui()->Quick_Elv->click();
       // At 150 % the starting elevations 0 to 4 become 0, 2, 3, 5 and 6, so the saved bytes are
       // sure to differ.
       DsnPnl_Elevation->form()->Edit2->setText(QStringLiteral("150"));
     },
     [](MouseEditFixture&) { DsnPnl_Elevation->form()->btnAdjElev->click(); }},
    {"RandomTerrain", "Randomize terrain symbols",
     [](MouseEditFixture& f) {
       f.ui()->MM_RndMapSyms->trigger();
       // A fixed seed makes the random symbols the same on every run, so the check that something
       // changed cannot fail by chance.
       SeedProgramRandom(3);
     },
     [](MouseEditFixture&) { DsnPnl_RndTer->form()->RndmMap->click(); }},
    {"ClearSymbolsAtHex", "Location Clear",
     [](MouseEditFixture& f) { StartClearing(f, "MM_XBoardSyms"); },
     [](MouseEditFixture& f) { f.click(Stacked); }},
    {"ClearLinesAtHex", "Location Clear", [](MouseEditFixture& f) { StartClearing(f, "MM_XLines"); },
     [](MouseEditFixture& f) { f.click(Lone); }},
    {"ClearSidesAtHex", "Location Clear", [](MouseEditFixture& f) { StartClearing(f, "MM_XSides"); },
     [](MouseEditFixture& f) { f.click(Lone); }},
    {"ClearTextAtHex", "Location Clear", [](MouseEditFixture& f) { StartClearing(f, "MM_XText"); },
     [](MouseEditFixture& f) { f.click(Lone); }},
    {"ClearAllLines", "Remove location objects",
     [](MouseEditFixture& f) {
       StartClearing(f, "MM_XLines");
       // The second button is the scope of all visible layers. Lines lie on both Lone and Stacked,
       // so a single undo step has to bring back more than one hex.
       DsnPnl_XItems->form()->XSymRB2->setChecked(true);
       f.dialogs().answerStandard(StandardButton::Ok);
     },
     [](MouseEditFixture&) { DsnPnl_XItems->form()->MM_XALL->click(); }},
    {"PopUpClearLastEntered", "Terrain Change",
     [](MouseEditFixture& f) {
       StartPlacing(f, Woods);
       PopUpAt(f, Stacked);
     },
     [](MouseEditFixture& f) { f.ui()->ClearLastEntered1->trigger(); }},
    {"PopUpClearHexInLayer", "Location Clear",
     [](MouseEditFixture& f) {
       StartPlacing(f, Woods);
       PopUpAt(f, Stacked);
     },
     [](MouseEditFixture& f) { f.ui()->ClearHexInLayer1->trigger(); }},
    {"PopUpClearHexInAllLayers", "Location Clear",
     [](MouseEditFixture& f) {
       StartPlacing(f, Woods);
       // Lone holds a symbol, a line, a side and a text in separate layers, so one undo has to
       // restore several kinds of object.
       PopUpAt(f, Lone);
       f.dialogs().answerButton(1);  // Yes
     },
     [](MouseEditFixture& f) { f.ui()->ClearLocation1->trigger(); }},
    {"PopUpPushSymbolDown", "Terrain Change",
     [](MouseEditFixture& f) {
       // Pushing down only reorders symbols, so it needs a stack of different ones for the saved
       // bytes to change.
       StartPlacing(f, Woods);
       PopUpAt(f, Stacked);
     },
     [](MouseEditFixture& f) { f.ui()->PushSymbolDown1->trigger(); }},
};

// The parameters are the grid type and the index of a row in Edits.
class EditUndo : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(std::get<0>(GetParam()), Columns, Rows, Names);
    MouseEditFixture::UsePlainPlacing();
    // Even hexes get one Woods. Stacked is even and is overwritten next; Lone and Empty are odd
    // and are set explicitly.
    for (int hex = 0; hex < Columns * Rows; hex += 2) symbols(hex) = {Woods};
    symbols(Stacked) = {Woods, Hill1, Clear};
    symbols(Lone) = {Hill1};
    symbols(Empty).clear();
    for (int hex = 0; hex < Columns * Rows; ++hex)
      MapLayers[size_t(f->elevationLayer)].Elevations[size_t(hex)] = hex % 5;
    // Two red line types, wide enough to be seen at every level.
    linedefs_struct red;
    red.Colour = 0x0000FF;
    red.Widths = {4, 4, 4};
    red.Name = "Red";
    LineDefinitions = {red, red};
    const int lines = AllocHexLineLayer();
    // The new layer's index is added to the draw order by hand, here and for the two layers below,
    // because the test also expects edits to them to show in the image.
    LayerDrawOrder.push_back(lines);
    AddHexLineUnlessPresent(Lone, 1, 1, 2, lines, 1);
    AddHexLineUnlessPresent(Stacked, 1, 4, 8, lines, 1);
    const int sides = AllocHexSideLayer();
    LayerDrawOrder.push_back(sides);
    const int grid = std::get<0>(GetParam());
    // The side value differs by grid type: 2 for type 1, 32 for type 2 and 64 for type 3.
    AddHexSideUnlessPresent(Lone, 1, grid == 1 ? 2 : grid == 2 ? 32 : 64, sides, 1);
    const int texts = AllocTextLayer();
    LayerDrawOrder.push_back(texts);
    text_struct text;
    text.Text = "Ford";
    text.FontName = "Arial";
    text.Colour = 0xFFFFFF;
    text.Sizes = {12, 12};
    text.Positions = {4, 4};
    MapLayers[size_t(texts)].Texts[size_t(Lone)].push_back(text);
    // The map was filled by writing to the layers directly, so it is redrawn here. Otherwise the
    // first redraw during an edit could show the setup itself and pass for the edit's own change.
    f->form().RedrawMap();
  }
  void TearDown() override {
    // CycleVariants and LineDefinitions are globals, so they are put back here to keep one test's
    // settings out of the next.
    CycleVariants = false;
    f.reset();
    LineDefinitions.clear();
  }
  // Looks the layer up on every call, so no reference is kept while SetUp adds further layers.
  map_ter_sym_struct& symbols(int hex) {
    return MapLayers[size_t(f->symbolLayer)].Symbols[size_t(hex)];
  }
  std::unique_ptr<MouseEditFixture> f;
};
}  // namespace

// Combines three grid types with 17 rows into 51 tests, named after the row and the grid type. A
// new row in Edits is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditUndo,
    ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Range(0, int(std::size(Edits)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
      const int grid = std::get<0>(info.param);
      return std::string(Edits[std::get<1>(info.param)].name) + "_" + GridTypeName(grid);
    });

TEST_P(EditUndo, IsOneStepThatUndoesToTheSavedBytes) {
  const Edit& edit = Edits[std::get<1>(GetParam())];
  // Runs before the snapshots, so whatever starting the tool changes is not counted as part of the
  // edit.
  edit.start(*f);
  const QByteArray before = f->savedBytes();
  // A deep copy, so later drawing into ViewImage cannot alter the picture it is compared with.
  const QImage shown = ViewImage.copy();
  // Steps are counted from here rather than from zero, so the check holds even if starting the
  // tool left some.
  const size_t steps = MapData.UndoList.size();
  MapChanged = 0;

  edit.edit(*f);
  EXPECT_NE(f->savedBytes(), before) << "the edit changed nothing";
  EXPECT_EQ(MapData.UndoList.size(), steps + 1);
  EXPECT_EQ(f->ui()->UnDoIt->toolTip(), QString::fromLatin1(edit.caption));
  EXPECT_TRUE(f->ui()->UnDoIt->isEnabled());
  EXPECT_EQ(MapChanged, 1);
  EXPECT_NE(ViewImage, shown) << "the change is not shown";

  f->form().UnDoItClick();
  const QByteArray after = f->savedBytes();
  // A result of -1 means no difference; otherwise the failure shows a position instead of two
  // whole files.
  EXPECT_EQ(MouseEditFixture::firstDifference(after, before), -1)
      << "sizes " << after.size() << " and " << before.size();
  // Undo has to take its step off the list, not just restore the map.
  EXPECT_EQ(MapData.UndoList.size(), steps);
}

// Cancels all 12 pairs of kind and scope first, then confirms one, so the single undo step at the
// end can only come from the confirmed run.
TEST(ClearAll, AsksNamingTheKindAndScopeAndKeepsHiddenLayersInTheVisibleScope) {
  MouseEditFixture f(1, Columns, Rows, Names);
  linedefs_struct red;
  red.Colour = 0x0000FF;
  red.Widths = {4, 4, 4};
  LineDefinitions = {red, red};
  const int shown = AllocHexLineLayer();
  const int hidden = AllocHexLineLayer();
  LayerDrawOrder.push_back(shown);
  LayerDrawOrder.push_back(hidden);
  MapLayers[size_t(hidden)].On = 0;
  // Both layers get the same line on the same hex, so only their visibility can explain a
  // different outcome.
  for (int layer : {shown, hidden}) AddHexLineUnlessPresent(Lone, 1, 1, 2, layer, 1);

  struct Case {
    const char* command;
    const char* word;
  };
  const Case kinds[] = {{"MM_XBoardSyms", "symbols"}, {"MM_XLines", "lines"},
                        {"MM_XSides", "sides"}, {"MM_XText", "text"}};
  const char* scopes[] = {" in the current layer. ", " in all visible layers. ", " in all layers. "};
  for (const Case& kind : kinds) {
    f.form().findChild<QAction*>(QLatin1String(kind.command))->trigger();
    QRadioButton* buttons[] = {DsnPnl_XItems->form()->XSymRB1, DsnPnl_XItems->form()->XSymRB2,
                               DsnPnl_XItems->form()->XSymRB3};
    // The scope indexes both the buttons and the texts, so the two arrays must stay in the same
    // order.
    for (int scope = 0; scope < 3; ++scope) {
      SCOPED_TRACE(std::string(kind.word) + scopes[scope]);
      buttons[scope]->setChecked(true);
      f.dialogs().answerStandard(StandardButton::Cancel);
      DsnPnl_XItems->form()->MM_XALL->click();
      ASSERT_FALSE(f.dialogs().asked().empty());
      EXPECT_EQ(f.dialogs().asked().back().text,
                QStringLiteral("This will globally clear all ") + QLatin1String(kind.word) +
                    QLatin1String(scopes[scope]) + QStringLiteral("\n\rContinue?"));
    }
  }
  // Cancel clears nothing (the commands only made layers of their kinds active).
  EXPECT_TRUE(MapData.UndoList.empty());
  for (int layer : {shown, hidden}) EXPECT_EQ(MapLayers[size_t(layer)].HexLines[size_t(Lone)].size(), 1u);

  // OK with the visible scope: the shown layer loses its line, the hidden one keeps it.
  f.ui()->MM_XLines->trigger();
  // Making a layer active switches it on: hide the second one again.
  ActiveLayer = shown;
  MapLayers[size_t(hidden)].On = 0;
  DsnPnl_XItems->form()->XSymRB2->setChecked(true);
  f.dialogs().answerStandard(StandardButton::Ok);
  DsnPnl_XItems->form()->MM_XALL->click();
  EXPECT_TRUE(MapLayers[size_t(shown)].HexLines[size_t(Lone)].empty());
  EXPECT_EQ(MapLayers[size_t(hidden)].HexLines[size_t(Lone)].size(), 1u);
  EXPECT_EQ(MapData.UndoList.size(), 1u);
  LineDefinitions.clear();
}
