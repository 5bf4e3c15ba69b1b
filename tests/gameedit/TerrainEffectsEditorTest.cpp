// The terrain effects chart editor: the chart grows to the map's terrain symbols and line
// definitions, values reach the entry shown through validated fields, each store that changes
// an entry is one undo step, a started game's chart is only shown, and the chart survives the
// game file.
#include "DialogSeam.h"
#include "GameEditFixture.h"
#include "GameFile.h"
#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "TGMETEC.h"
#include "ui_TGMETEC.h"

#include <QTest>
#include <array>

namespace {
// A terrain set of "Clear", "Woods" and a system symbol, listed Woods first; two line types,
// a solid road and a dotted wall three pixels wide.
void UseSmallMap() {
  // The test map has one set, one level and three cells of ten pixels side by side. Chart entries
  // go by a symbol's index in this set, while the list shows rows in display order, so most tests
  // below depend on telling the two apart.
  symbol_data set;
  set.SetType = 1;
  set.LevelCount = 1;
  set.CellSizes = {10};
  QImage sheet(30, 10, SheetFormat);
  // The whole sheet is one green, so a preview can be checked by a single pixel whichever symbol
  // it shows: 150 is 0x96, which gives 0x009600.
  sheet.fill(qRgb(0, 150, 0));
  set.LevelImages.resize(1);
  set.LevelImages[0].Sheet = sheet;
  const char* const names[] = {"Clear", "Woods", "<Sys Grid>"};
  for (int i = 0; i < 3; ++i) {
    symbol_data_struct symbol;
    symbol.Name = QString::fromLatin1(names[i]);
    symbol.Left = {i * 10};
    // The edges are inclusive, so symbol 1 covers columns 10 to 19 and the next one begins at 20.
    symbol.Right = {i * 10 + 9};
    symbol.Top = {0};
    symbol.Bottom = {9};
    set.Symbols.push_back(symbol);
  }
  // Row 0 is symbol 1 (Woods) and row 1 is symbol 0 (Clear). Swapping them makes a test fail if
  // the editor mistakes a row number for an entry number. The system symbol comes last and is not
  // listed, though it still gets a chart entry.
  set.DisplayOrder = {1, 0, 2};
  TerrainSymbolSets = {set};
  linedefs_struct road;
  road.Name = "Road";
  road.Colour = MakeColor(200, 0, 0);
  road.Widths = {1, 1};
  linedefs_struct wall;
  wall.Name = "Wall";
  wall.PenStyle = LinePenDotted;
  wall.Widths = {3, 3};
  LineDefinitions = {road, wall};
}

// Gathers the eight values of an entry into one array, so that a single comparison covers them all
// and a failure prints them.
std::array<int, 8> Fields(const los_ter_struct& e) {
  return {e.blockingPoints, e.baseElevation, e.heightAGL, e.spottingPercent, e.targetPercent, e.red, e.green, e.blue};
}

class TerrainEffectsEditor : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    UseSmallMap();
    // Both charts start empty, so whatever entries a test finds after opening were made by the
    // editor or by the test itself.
    TerrainEffects.clear();
    LineEffects.clear();
  }
  // The map and the charts are globals that outlive the fixture, so they are emptied here to keep
  // them from reaching the next test.
  void TearDown() override {
    TerrainSymbolSets.clear();
    LineDefinitions.clear();
    TerrainEffects.clear();
    LineEffects.clear();
    GameEditTest::TearDown();
  }
  std::unique_ptr<TGMETEC> open() {
    auto editor = std::make_unique<TGMETEC>(nullptr);
    // The dialog is never shown, so the handler that fills the list and grows the charts is called
    // by hand. A test that skipped it would see an editor without entries.
    editor->FormActivate();
    return editor;
  }
  static QStringList listed(TGMETEC& editor) {
    QStringList names;
    for (int i = 0; i < editor.form()->SymList->count(); ++i) names << editor.form()->SymList->item(i)->text();
    return names;
  }
  // An entry added by growing is not all zeros: spotting starts at 30 and target at 60, with black
  // as the colour.
  static void expectReset(const los_ter_struct& e) {
    EXPECT_EQ(e.blockingPoints, 0);
    EXPECT_EQ(e.baseElevation, 0);
    EXPECT_EQ(e.heightAGL, 0);
    EXPECT_EQ(e.spottingPercent, 30);
    EXPECT_EQ(e.targetPercent, 60);
    EXPECT_EQ(MakeColor(e.red, e.green, e.blue), 0);
  }
};

TEST_F(TerrainEffectsEditor, OpeningGrowsTheChartToTheMapAndKeepsEarlierEntries) {
  los_ter_struct clear;
  clear.blockingPoints = 40;
  clear.red = 9;
  // Only symbol 0 has an entry beforehand. Opening must append two more behind it, for Woods and
  // the system symbol, without touching the 40 points and the red of 9.
  TerrainEffects = {clear};
  auto editor = open();
  ASSERT_EQ(TerrainEffects.size(), 3u);
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 40);
  EXPECT_EQ(TerrainEffects[0].red, 9);
  expectReset(TerrainEffects[1]);
  expectReset(TerrainEffects[2]);
  ASSERT_EQ(LineEffects.size(), 2u);
  expectReset(LineEffects[1]);
  // The user's symbols in display order; the first row is shown.
  EXPECT_EQ(listed(*editor), QStringList({"Woods", "Clear"}));
  // Row 0 shows Woods, so the current entry is 1; choosing row 1 below moves it to 0, where the 40
  // points are found.
  EXPECT_EQ(editor->CurrentEntry, 1);
  editor->form()->SymList->setCurrentRow(1);
  EXPECT_EQ(editor->CurrentEntry, 0);
  EXPECT_EQ(editor->form()->udBlkPts->value(), 40);
  editor->form()->rbLinMde->click();
  EXPECT_EQ(listed(*editor), QStringList({"Road", "Wall"}));
  // Looking through the chart and closing it with Ok changes nothing and leaves no undo step.
  editor->form()->SymList->setCurrentRow(1);
  // Both the row change and Ok store the entry shown, but a store that alters nothing must not
  // make an undo step.
  editor->btnExitClick();
  EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(TerrainEffectsEditor, AMapWithoutLineDefinitionsOffersOnlySymbols) {
  LineDefinitions.clear();
  auto editor = open();
  EXPECT_FALSE(editor->form()->rbLinMde->isEnabled());
  EXPECT_TRUE(editor->form()->rbSymMde->isChecked());
  EXPECT_TRUE(LineEffects.empty());
}

TEST_F(TerrainEffectsEditor, ATerrainSetWithoutUserSymbolsShowsNoEntryToEdit) {
  // Symbols of this name are left out of the list just as the system symbol is. All three are
  // renamed, so no row remains and the current entry becomes -1.
  for (symbol_data_struct& symbol : TerrainSymbolSets[0].Symbols) symbol.Name = QStringLiteral("UnUsed");
  auto editor = open();
  EXPECT_EQ(editor->form()->SymList->count(), 0);
  EXPECT_EQ(editor->CurrentEntry, -1);
  EXPECT_FALSE(editor->form()->udBlkPts->isEnabled());
  editor->imgAGLClrClick();  // asks nothing
  editor->btnExitClick();
  EXPECT_EQ(undoSteps(), 0u);
  // The line types are still there to edit.
  editor->form()->rbLinMde->click();
  EXPECT_EQ(editor->CurrentEntry, 0);
  EXPECT_TRUE(editor->form()->udBlkPts->isEnabled());
}

TEST_F(TerrainEffectsEditor, ThePreviewShowsTheSymbolOrASampleOfTheLineType) {
  auto editor = open();
  const QImage symbol = editor->form()->Image1->picture();
  ASSERT_FALSE(symbol.isNull());
  EXPECT_EQ(symbol.pixel(symbol.width() / 2, symbol.height() / 2) & 0xFFFFFF, 0x009600u);
  editor->form()->rbLinMde->click();  // the red road, one pixel wide, across olive
  const QImage line = editor->form()->Image1->picture();
  ASSERT_EQ(line.size(), QSize(120, 120));
  // The sample runs across the middle of the 120 pixel picture: row 20 is still the olive
  // background, while row 60 carries the road's red, 200 or 0xC8.
  EXPECT_EQ(line.pixel(5, 20) & 0xFFFFFF, 0x808000u);
  EXPECT_EQ(line.pixel(5, 60) & 0xFFFFFF, 0xC80000u);
}

TEST_F(TerrainEffectsEditor, ValuesAreKeptWhenAnotherEntryIsChosenAndLostOnAModeSwitch) {
  auto editor = open();
  Ui::TGMETEC* ui = editor->form();
  ui->udBlkPts->setValue(25);  // Woods
  ui->udAGL->setValue(12);
  ui->udSptBlk->setValue(5);
  ui->udTrgBlk->setValue(7);
  ui->SymList->setCurrentRow(1);  // stores Woods, shows Clear
  EXPECT_EQ(TerrainEffects[1].blockingPoints, 25);
  EXPECT_EQ(TerrainEffects[1].heightAGL, 12);
  EXPECT_EQ(TerrainEffects[1].spottingPercent, 5);
  EXPECT_EQ(TerrainEffects[1].targetPercent, 7);
  EXPECT_EQ(ui->udBlkPts->value(), 0);
  // Four fields were changed, but they reach the chart together when the row changes, so they make
  // one step.
  ASSERT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Terrain Effects");
  ui->udBlkPts->setValue(70);  // Clear, then a switch to the line types
  ui->rbLinMde->click();
  // The 70 typed for Clear is dropped, because switching between symbols and line types does not
  // store the fields. Only a row change or Ok does.
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 0);
  EXPECT_EQ(undoSteps(), 1u);
  ui->SymList->setCurrentRow(1);  // Wall
  ui->udAGL->setValue(3);
  editor->btnExitClick();
  EXPECT_EQ(LineEffects[1].heightAGL, 3);
  EXPECT_EQ(TerrainEffects[1].heightAGL, 12) << "the symbol of the same index is left alone";
  EXPECT_EQ(undoSteps(), 2u);
  // Steps come off newest first: this takes back Wall's height and leaves Woods as stored, and the
  // next call takes back all four Woods values at once.
  ApplyGameUndo(2);
  EXPECT_EQ(LineEffects[1].heightAGL, 0);
  EXPECT_EQ(TerrainEffects[1].blockingPoints, 25);
  ApplyGameUndo(2);
  EXPECT_EQ(TerrainEffects[1].blockingPoints, 0);
}

TEST_F(TerrainEffectsEditor, SetForAllSelectedStoresOnlyTheEntryShownAsOkDoes) {
  auto editor = open();
  Ui::TGMETEC* ui = editor->form();
  // Row 1 is Clear, entry 0. Its tick must have no effect on what is stored: the 50 goes to Woods
  // alone, the entry on show.
  ui->SymList->item(1)->setCheckState(Qt::Checked);
  ui->udBlkPts->setValue(50);
  ui->Button1->click();
  EXPECT_EQ(TerrainEffects[1].blockingPoints, 50);
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 0);
  EXPECT_EQ(editor->result(), QDialog::Accepted);
}

TEST_F(TerrainEffectsEditor, TheFieldsRefuseLettersAndValuesOutsideTheirRange) {
  struct Typed {
    const char* text;
    int value;
  };
  // Each key is accepted or refused by itself. For "40000" the first four digits give 4000, and
  // the fifth would pass the limit of 32000, so it is refused and 4000 stays. "-32001" stops at
  // -3200 in the same way, while both limits themselves can be typed.
  for (const Typed& typed : {Typed{"abc", 0}, Typed{"4x5", 45}, Typed{"40000", 4000},
                             Typed{"-32001", -3200}, Typed{"32000", 32000}, Typed{"-32000", -32000}}) {
    // Emptying the chart makes each round start from a new entry with 0 points, not from the value
    // stored by the round before.
    TerrainEffects.clear();
    auto editor = open();
    QSpinBox* field = editor->form()->udBlkPts;
    // With the text selected, the first accepted key replaces the 0 instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(typed.text));
    EXPECT_EQ(field->value(), typed.value) << typed.text;
    editor->btnExitClick();
    EXPECT_EQ(TerrainEffects[1].blockingPoints, typed.value) << typed.text;
  }
}

TEST_F(TerrainEffectsEditor, APickedColourIsStoredAtOnceAndKeptWhenTheDialogIsClosedWithItsCloseBox) {
  auto editor = open();
  // The answer has to be queued before the click, since the colour dialog is answered from this
  // script.
  dialogs.answerColor(MakeColor(10, 20, 30));
  editor->imgAGLClrClick();
  EXPECT_EQ(TerrainEffects[1].red, 10);
  EXPECT_EQ(TerrainEffects[1].green, 20);
  EXPECT_EQ(TerrainEffects[1].blue, 30);
  EXPECT_EQ(editor->form()->imgAGLClr->picture().pixel(1, 1) & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(undoSteps(), 1u);
  editor->form()->udBlkPts->setValue(77);
  editor->reject();  // the close box: the colour stays, the points typed since are not stored
  EXPECT_EQ(TerrainEffects[1].blue, 30);
  EXPECT_EQ(TerrainEffects[1].blockingPoints, 0);
  // A cancelled dialog and the same colour again change nothing.
  editor = open();
  dialogs.answerColor(std::nullopt);
  editor->imgAGLClrClick();
  dialogs.answerColor(MakeColor(10, 20, 30));
  editor->imgAGLClrClick();
  EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(TerrainEffectsEditor, AStartedGamesChartIsShownButNotChanged) {
  // Woods, entry 1, has no entry in this shortened chart and the editor may not add one, so the
  // test moves to Clear, which does.
  TerrainEffects.resize(1);
  GameVals.turn = 1;
  auto editor = open();
  EXPECT_EQ(TerrainEffects.size(), 1u) << "not grown either";
  Ui::TGMETEC* ui = editor->form();
  ui->SymList->setCurrentRow(1);  // Clear, entry 0
  EXPECT_FALSE(ui->udBlkPts->isEnabled());
  EXPECT_FALSE(ui->imgAGLClr->isEnabled());
  // A disabled field still takes a value from code, so this checks that Ok itself refuses to store
  // in a started game, not just that the user cannot type.
  ui->udBlkPts->setValue(99);
  editor->imgAGLClrClick();  // asks nothing (an unscripted box fails the test)
  editor->btnExitClick();
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 0);
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(TerrainEffectsEditor, TheEditedChartIsSavedAndReadBackWithTheGame) {
  auto editor = open();
  Ui::TGMETEC* ui = editor->form();
  ui->udBlkPts->setValue(-5);
  ui->udAGL->setValue(32000);
  ui->SymList->setCurrentRow(1);  // stores Woods; the colour goes to Clear
  dialogs.answerColor(MakeColor(255, 128, 1));
  editor->imgAGLClrClick();
  // Clear's colour is already in the chart, so the mode switch loses nothing here. The next value
  // goes to Road, entry 0 of the line types, and is stored by Ok.
  ui->rbLinMde->click();
  ui->udTrgBlk->setValue(-32000);
  editor->btnExitClick();
  // Copies are taken before the globals are emptied, so the comparison after loading shows what
  // the file brought back.
  const DynamicArray<los_ter_struct> symbols = TerrainEffects, lines = LineEffects;
  const QString path = temp.file(QStringLiteral("chart.gme"));
  ASSERT_TRUE(SaveGameFile(path, 0));
  TerrainEffects.clear();
  LineEffects.clear();
  ASSERT_TRUE(LoadGameFile(path, true, false, false));
  ASSERT_EQ(TerrainEffects.size(), symbols.size());
  ASSERT_EQ(LineEffects.size(), lines.size());
  for (size_t i = 0; i < symbols.size(); ++i) EXPECT_EQ(Fields(TerrainEffects[i]), Fields(symbols[i])) << i;
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Fields(LineEffects[i]), Fields(lines[i])) << i;
  // Comparing with the copies would also pass if no edit had been stored, so these three check
  // that the edited values themselves made the trip, including both ends of the range.
  EXPECT_EQ(TerrainEffects[1].heightAGL, 32000);
  EXPECT_EQ(TerrainEffects[0].red, 255);
  EXPECT_EQ(LineEffects[0].targetPercent, -32000);
}

// Rows of the picture holding any pixel of the colour.
QList<int> InkedRows(const QImage& image, QRgb colour) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
        // Leaving the row at its first match lists it once, in ascending order, so the result can
        // be compared directly with an expected list.
        rows << y;
        break;
      }
  return rows;
}

TEST(LineSample, AWideBrokenLineIsDrawnAsOnePixelLinesAboveAndOnTheMiddle) {
  struct Case {
    int style;
    int width;
    QList<int> rows;
  };
  const QRgb ink = qRgb(255, 255, 255);
  // Expected rows around y = 60: width 3 inks 58 to 60, width 4 adds 61 below, and width 1 inks
  // only 60. A width of 0 or a pen style of none must leave the canvas black.
  for (const Case& c : {Case{LinePenDotted, 3, {58, 59, 60}}, Case{LinePenDashed, 4, {58, 59, 60, 61}},
                        Case{LinePenDotted, 1, {60}}, Case{LinePenSolid, 0, {}}, Case{LinePenNone, 3, {}}}) {
    QImage canvas(120, 120, SheetFormat);
    canvas.fill(Qt::black);
    DrawLineSample(canvas, QPoint(0, 60), QPoint(120, 60), RgbToTColor(ink), c.style, c.width);
    EXPECT_EQ(InkedRows(canvas, ink), c.rows) << c.style << " width " << c.width;
    // The check for gaps needs a drawn line, so the cases that draw nothing end here.
    if (c.rows.isEmpty()) continue;
    // Broken, not solid: some pixels of the line's own row stay black.
    int inked = 0;
    for (int x = 0; x < 120; ++x) inked += (canvas.pixel(x, 60) & 0xFFFFFF) == (ink & 0xFFFFFF);
    // An unbroken line would ink all 120 pixels of the row; fewer than 110 means at least 11 were
    // left as gaps.
    EXPECT_LT(inked, 110) << c.style << " width " << c.width;
  }
  // A vertical sample is widened to the right.
  QImage canvas(120, 120, SheetFormat);
  canvas.fill(Qt::black);
  DrawLineSample(canvas, QPoint(60, 0), QPoint(60, 120), RgbToTColor(ink), LinePenDotted, 3);
  QList<int> columns;
  // Columns are the outer loop here, so the break ends a column and each inked one is listed once,
  // from left to right.
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 120; ++y)
      if ((canvas.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF)) {
        columns << x;
        break;
      }
  EXPECT_EQ(columns, (QList<int>{58, 59, 60}));
}
}  // namespace
