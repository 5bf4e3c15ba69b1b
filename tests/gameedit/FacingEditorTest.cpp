// The facing editor: size classes outside 1 .. 5 become 3 and short size lists are lengthened
// (one undo step, none when nothing needs it), the style boxes exclude one another and give
// the style bits, colours and sizes are stored, each change one undo step that undo takes back,
// the fields refuse what they cannot hold, only players this person may edit are offered, and
// the map zooms by levels exactly while the dialog is open.
#include "GameEditFixture.h"
#include "MapViewState.h"
#include "SymbolSetModel.h"
#include "TGMEFacing.h"
#include "ui_TGMEFacing.h"

#include <QTest>

namespace {
class FacingEditor : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    // A terrain set of three zoom levels.
    TerrainSymbolSets.resize(1);
    TerrainSymbolSets[0].LevelCount = 3;
    for (players_struct& player : Players) player.markerSizes = {3, 3, 3};
    savedZoomLevel = ZoomLevel;
    ZoomLevel = 0;
    ZoomByLevels = false;
  }
  void TearDown() override {
    TerrainSymbolSets.clear();
    ZoomLevel = savedZoomLevel;
    ZoomByLevels = false;
    GameEditTest::TearDown();
  }
  std::unique_ptr<TGMEFacing> open() {
    auto editor = std::make_unique<TGMEFacing>(nullptr);
    editor->FormActivate();
    return editor;
  }
  static QStringList sizeCells(TGMEFacing& editor) {
    QStringList cells;
    for (int column = 0; column < 3; ++column) cells << editor.form()->LinGrd->item(1, column)->text();
    return cells;
  }
  int savedZoomLevel = 0;
};

TEST_F(FacingEditor, SizeClassesAreNormalisedToThreeWhenAPlayerIsShown) {
  struct Case {
    DynamicArray<int> stored;
    DynamicArray<int> shown;
    bool step;
  };
  const Case cases[] = {
      {{8, 12, 16}, {3, 3, 3}, true},  // what a new player gets
      {{2}, {2, 3, 3}, true},          // short: the missing levels at 3, the others kept
      {{0, 6, -1}, {3, 3, 3}, true},
      {{1, 5, 4}, {1, 5, 4}, false},
      {{1, 5, 4, 9}, {1, 5, 4, 3}, true},  // beyond the grid's columns, still kept in range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    Players[0].markerSizes = c.stored;
    GameVals.undoList.clear();
    auto editor = open();
    EXPECT_EQ(Players[0].markerSizes, c.shown);
    EXPECT_EQ(undoSteps(), c.step ? 1u : 0u);
    QStringList expected;
    for (int level = 0; level < 3; ++level) expected << QString::number(c.shown[size_t(level)]);
    EXPECT_EQ(sizeCells(*editor), expected);
  }
  // Undo takes the normalising back.
  Players[0].markerSizes = {8, 12, 16};
  open();
  ApplyGameUndo(2);
  EXPECT_EQ(Players[0].markerSizes, (DynamicArray<int>{8, 12, 16}));
}

TEST_F(FacingEditor, TheBoxesShowTheStoredStyleWithoutChangingIt) {
  Players[0].showFacing = 1;
  Players[0].facingStyle = 10;  // overlay arrow and piece edge
  Players[1].showFacing = 1;
  Players[1].facingStyle = 1;
  auto editor = open();
  Ui::TGMEFacing* ui = editor->form();
  EXPECT_TRUE(ui->cbOverlayArw->isChecked());
  EXPECT_TRUE(ui->cbPieceEdge->isChecked());
  EXPECT_FALSE(ui->cbUse->isChecked());
  EXPECT_EQ(ui->lblXBug->text(), "Type: 10");
  ui->cmboSets->setCurrentIndex(1);
  EXPECT_TRUE(ui->rbRotateSym->isChecked());
  EXPECT_FALSE(ui->cbOverlayArw->isChecked());
  ui->cmboSets->setCurrentIndex(2);  // Bert: facings not shown
  EXPECT_TRUE(ui->cbUse->isChecked());
  ui->cmboSets->setCurrentIndex(0);
  EXPECT_TRUE(ui->cbOverlayArw->isChecked());
  EXPECT_EQ(Players[0].facingStyle, 10);
  EXPECT_EQ(Players[1].facingStyle, 1);
  EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(FacingEditor, EachStyleClickGivesTheStyleBitsAsOneUndoStep) {
  auto editor = open();
  Ui::TGMEFacing* ui = editor->form();
  struct Click {
    QCheckBox* box;
    int style;
    int show;
    bool none;  // "None" checked afterwards
  };
  // Bert starts with facings not shown.
  ui->cmboSets->setCurrentIndex(2);
  ASSERT_EQ(editor->FacingPlayer, 2);
  const Click clicks[] = {
      {ui->cbOverlayArw, 2, 1, false},  // any style clears "None"
      {ui->cbHexEdge, 18, 1, false},
      {ui->cbOffsetArw, 20, 1, false},  // the other arrow goes
      {ui->cbPieceEdge, 12, 1, false},  // the other side goes
      {ui->rbRotateSym, 1, 1, false},   // turning excludes every mark
      {ui->cbOverlayArw, 2, 1, false},  // a mark takes the turning away
      {ui->cbOverlayArw, 0, 1, false},  // cleared: style 0, "None" stays clear
      {ui->cbPieceEdge, 8, 1, false},
      {ui->cbUse, 0, 0, true},
      {ui->cbUse, 0, 1, false},
  };
  size_t steps = undoSteps();
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.box->objectName().toStdString() + " -> " + std::to_string(click.style));
    click.box->click();
    EXPECT_EQ(Players[2].facingStyle, click.style);
    EXPECT_EQ(Players[2].showFacing, click.show);
    EXPECT_EQ(ui->cbUse->isChecked(), click.none);
    EXPECT_EQ(ui->lblXBug->text(), QStringLiteral("Type: %1").arg(click.style));
    EXPECT_EQ(undoSteps(), ++steps);
    EXPECT_EQ(GameVals.undoList.back().Caption, "Facing Definitions");
  }
  // Checking "None" clears every style; the others were not touched.
  ui->cbPieceEdge->click();
  ui->cbUse->click();
  for (QCheckBox* box : {ui->rbRotateSym, ui->cbOverlayArw, ui->cbOffsetArw, ui->cbPieceEdge, ui->cbHexEdge})
    EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(Players[0].facingStyle, 0);
  EXPECT_EQ(Players[1].facingStyle, 0);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[2].facingStyle, 8);
  EXPECT_EQ(Players[2].showFacing, 1);
}

TEST_F(FacingEditor, ColoursAreStoredAndPreviewedAndACancelledDialogChangesNothing) {
  auto editor = open();
  Ui::TGMEFacing* ui = editor->form();
  const TColor red = MakeColor(255, 0, 0), blue = MakeColor(0, 0, 255);
  dialogs.answerColor(red).answerColor(blue).answerColor(std::nullopt);
  editor->imgSelFilClick();
  editor->imgSelOutLnClick();
  EXPECT_EQ(Players[0].facingFillColor, int(red));
  EXPECT_EQ(Players[0].facingOutlineColor, int(blue));
  EXPECT_EQ(undoSteps(), 2u);
  EXPECT_EQ(ui->imgSelFil->picture().pixel(1, 1) & 0xFFFFFF, TColorToRgb(red) & 0xFFFFFF);
  const QImage& preview = ui->imgClrs->picture();
  EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFF, TColorToRgb(blue) & 0xFFFFFF);
  EXPECT_EQ(preview.pixel(preview.width() / 2, preview.height() / 2) & 0xFFFFFF, TColorToRgb(red) & 0xFFFFFF);
  editor->imgSelFilClick();  // cancelled
  EXPECT_EQ(Players[0].facingFillColor, int(red));
  EXPECT_EQ(undoSteps(), 2u);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[0].facingOutlineColor, 0);
}

TEST_F(FacingEditor, TheSizeOfTheLevelPickedStepsWithinOneToFive) {
  ZoomLevel = 1;
  Players[0].markerSizes = {3, 5, 1};
  auto editor = open();
  Ui::TGMEFacing* ui = editor->form();
  EXPECT_EQ(editor->FacingLevel, 1);
  EXPECT_EQ(ui->ZPanel->text(), "Zoom 2");
  EXPECT_EQ(ui->LnSzeUD->value(), 5);
  ui->LnSzeUD->stepUp();  // at 5 it stays
  EXPECT_EQ(Players[0].markerSizes, (DynamicArray<int>{3, 5, 1}));
  EXPECT_EQ(undoSteps(), 0u);
  editor->LinGrdClick(2);
  EXPECT_EQ(editor->FacingLevel, 2);
  EXPECT_EQ(ui->ZPanel->text(), "Zoom 3");
  EXPECT_EQ(ui->LnSzeUD->value(), 1);
  ui->LnSzeUD->stepDown();  // at 1 it stays
  EXPECT_EQ(undoSteps(), 0u);
  ui->LnSzeUD->stepUp();
  EXPECT_EQ(Players[0].markerSizes, (DynamicArray<int>{3, 5, 2}));
  EXPECT_EQ(sizeCells(*editor), QStringList({"3", "5", "2"}));
  EXPECT_EQ(undoSteps(), 1u);
  // Typed text it cannot hold is refused: letters, and classes beyond 5.
  ui->LnSzeUD->setFocus();
  ui->LnSzeUD->selectAll();
  QTest::keyClicks(ui->LnSzeUD, "a9");
  EXPECT_EQ(Players[0].markerSizes[2], 2);
  ui->LnSzeUD->selectAll();
  QTest::keyClicks(ui->LnSzeUD, "0");
  EXPECT_EQ(Players[0].markerSizes[2], 2);
  ui->LnSzeUD->selectAll();
  QTest::keyClicks(ui->LnSzeUD, "4");
  EXPECT_EQ(Players[0].markerSizes[2], 4);
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[0].markerSizes, (DynamicArray<int>{3, 5, 1}));
}

TEST_F(FacingEditor, APlayerEditsOnlyTheirOwnFacingsAndAVisitorNothing) {
  GameVals.loggedOnPlayer = 1;  // Anna; everyone counts as allied during set-up
  Players[0].markerSizes = {8, 12, 16};
  auto editor = open();
  EXPECT_EQ(editor->FacingPlayers, DynamicArray<int>{1});
  EXPECT_EQ(editor->form()->cmboSets->count(), 1);
  EXPECT_EQ(Players[0].markerSizes, (DynamicArray<int>{8, 12, 16})) << "not shown, not touched";
  editor->form()->cbHexEdge->click();
  EXPECT_EQ(Players[1].facingStyle, 16);
  EXPECT_EQ(Players[0].facingStyle, 0);

  GameVals.loggedOnPlayer = -1;
  editor = open();
  EXPECT_TRUE(editor->FacingPlayers.empty());
  EXPECT_EQ(editor->FacingPlayer, -1);
  EXPECT_EQ(sizeCells(*editor), QStringList({"-", "-", "-"}));
  EXPECT_FALSE(editor->form()->gbArrows->isEnabled());
  const size_t steps = undoSteps();
  editor->StyleBoxClick(editor->form()->cbOverlayArw);
  editor->imgSelFilClick();  // no colour box is asked
  editor->LinGrdClick(1);
  editor->form()->LnSzeUD->setValue(1);
  EXPECT_EQ(undoSteps(), steps);
  for (const players_struct& player : Players) EXPECT_NE(player.facingStyle, 2);
}

TEST_F(FacingEditor, TheMapZoomsByLevelsWhileTheDialogIsOpenHoweverItCloses) {
  auto editor = open();
  EXPECT_TRUE(ZoomByLevels);
  editor->btnOkClick();
  EXPECT_FALSE(ZoomByLevels);
  EXPECT_EQ(editor->result(), 1);
  editor = open();
  EXPECT_TRUE(ZoomByLevels);
  editor->reject();  // the close box
  EXPECT_FALSE(ZoomByLevels);
}

TEST(FacingStyleBits, FromTheBoxes) {
  EXPECT_EQ(FacingStyleOf(true, true, false, true, false), 1);
  EXPECT_EQ(FacingStyleOf(false, true, true, false, false), 2);
  EXPECT_EQ(FacingStyleOf(false, false, true, false, true), 20);
  EXPECT_EQ(FacingStyleOf(false, false, false, true, true), 8);
  EXPECT_EQ(FacingStyleOf(false, false, false, false, false), 0);
}
}  // namespace
