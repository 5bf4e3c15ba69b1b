// The flip definitions editor: a picked template flips to the clicked one as one undo step that
// undo takes back, "Clear Definition" takes a definition away, clicks that name no pair change
// nothing, pieces made afterwards flip as defined, the replay gets one entry per showing with a
// change (inside its undo step), and only those who may edit templates change anything.
#include "GameAction.h"
#include "GameEditFixture.h"
#include "HelpViewer.h"
#include "ReplayRecording.h"
#include "TGMEFlipDefs.h"
#include "TGMEUnits.h"
#include "UnitRecords.h"
#include "ui_TGMEFlipDefs.h"
#include "ui_TGMEUnits.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextEdit>

namespace {
class FlipDefinitionsEditor : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    // Templates A, B and C with a piece between them, so that rows and records differ.
    A = record(4, "A", 1);
    record(1, "piece", 2);
    B = record(4, "B", 3);
    C = record(4, "C", 4);
    Units[size_t(B)].flipTo = A;
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameEditTest::TearDown();
  }
  std::unique_ptr<TGMEFlipDefs> open() {
    auto editor = std::make_unique<TGMEFlipDefs>(nullptr);
    editor->FormActivate();
    return editor;
  }
  // Picks the definition row of the template at `position` (row position + 1).
  static void pick(TGMEFlipDefs& editor, int position) { editor.form()->DrawGrid->selectRow(position + 1); }
  static QString flipText(TGMEFlipDefs& editor, int position) {
    return editor.form()->DrawGrid->item(position + 1, 3)->text();
  }
  int A = -1, B = -1, C = -1;
};

TEST_F(FlipDefinitionsEditor, BothGridsListEveryTemplateBelowTheirHeaderRow) {
  auto editor = open();
  EXPECT_EQ(editor->TemplateRows, (DynamicArray<int>{A, B, C}));
  EXPECT_EQ(editor->FlipTargets, (DynamicArray<int>{-1, A, -1}));
  Ui::TGMEFlipDefs* ui = editor->form();
  ASSERT_EQ(ui->DrawGrid->rowCount(), 4);
  ASSERT_EQ(ui->tmplateGrd->rowCount(), 4);
  EXPECT_EQ(ui->DrawGrid->item(0, 1)->text(), "Template");
  EXPECT_EQ(ui->DrawGrid->item(0, 3)->text(), "Flip To");
  EXPECT_EQ(ui->tmplateGrd->item(0, 1)->text(), "Template");
  // The last template has its row in both grids.
  EXPECT_EQ(ui->DrawGrid->item(3, 1)->text(), DescribeUnit(C, false, false));
  EXPECT_EQ(ui->tmplateGrd->item(3, 1)->text(), DescribeUnit(C, false, false));
  EXPECT_EQ(flipText(*editor, 1), DescribeUnit(A, false, false));
  EXPECT_EQ(flipText(*editor, 0), "-");
  EXPECT_EQ(editor->PickedDefinition(), -1);
}

TEST_F(FlipDefinitionsEditor, WithoutTemplatesBothGridsStayEmptyAndNothingChanges) {
  for (int unit : {A, B, C}) Units[size_t(unit)].kind = 1;
  auto editor = open();
  EXPECT_TRUE(editor->TemplateRows.empty());
  EXPECT_EQ(editor->form()->DrawGrid->rowCount(), 0);
  EXPECT_EQ(editor->form()->tmplateGrd->rowCount(), 0);
  editor->tmplateGrdClick(1);
  editor->btnRemDefClick();
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_EQ(Units[size_t(B)].flipTo, A);
}

TEST_F(FlipDefinitionsEditor, AClickInFlipsToMakesThePickedTemplateFlipThereAsOneUndoStep) {
  auto editor = open();
  pick(*editor, 0);
  editor->tmplateGrdClick(3);  // C
  EXPECT_EQ(Units[size_t(A)].flipTo, C);
  EXPECT_EQ(Units[size_t(B)].flipTo, A);
  EXPECT_EQ(Units[size_t(C)].flipTo, -1);
  EXPECT_EQ(editor->FlipTargets, (DynamicArray<int>{C, A, -1}));
  EXPECT_EQ(flipText(*editor, 0), DescribeUnit(C, false, false));
  EXPECT_TRUE(editor->FlipsChanged);
  ASSERT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Flip Definitions");
  // The same target again changes nothing and takes no step.
  editor->tmplateGrdClick(3);
  EXPECT_EQ(undoSteps(), 1u);
  editor->btnOkClick();
  EXPECT_EQ(editor->result(), 1);
  ApplyGameUndo(2);
  EXPECT_EQ(Units[size_t(A)].flipTo, -1);
  EXPECT_EQ(Units[size_t(B)].flipTo, A);
}

TEST_F(FlipDefinitionsEditor, ClearDefinitionShowsADashAndClicksWithoutAPairDoNothing) {
  auto editor = open();
  // No definition row picked: neither a target click nor "Clear Definition" does anything.
  editor->tmplateGrdClick(1);
  editor->btnRemDefClick();
  // The header rows name nothing.
  pick(*editor, 1);
  editor->tmplateGrdClick(0);
  editor->form()->DrawGrid->selectRow(0);
  editor->tmplateGrdClick(1);
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_FALSE(editor->FlipsChanged);
  EXPECT_EQ(Units[size_t(B)].flipTo, A);

  pick(*editor, 1);
  editor->btnRemDefClick();
  EXPECT_EQ(Units[size_t(B)].flipTo, -1);
  EXPECT_EQ(flipText(*editor, 1), "-");
  EXPECT_EQ(undoSteps(), 1u);
  // A template may flip to itself.
  editor->tmplateGrdClick(2);
  EXPECT_EQ(Units[size_t(B)].flipTo, B);
  EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(FlipDefinitionsEditor, PiecesMadeFromATemplateAfterwardsFlipAsDefined) {
  Units[size_t(C)].id = QStringLiteral("Flipped");
  Units[size_t(C)].facing = 90;
  auto editor = open();
  pick(*editor, 0);
  editor->tmplateGrdClick(3);
  const int piece = CopyUnit(A, -1);
  Units[size_t(piece)].kind = 1;
  Units[size_t(piece)].id = QStringLiteral("P1");
  EXPECT_EQ(Units[size_t(piece)].flipTo, C);
  EXPECT_EQ(FlipUnit(piece), 1);
  EXPECT_EQ(Units[size_t(piece)].symbol, 4);
  EXPECT_EQ(Units[size_t(piece)].facing, 90);
  EXPECT_EQ(Units[size_t(piece)].id, "P1");
  EXPECT_EQ(Units[size_t(piece)].kind, 1);
  // A piece made before the definition keeps its own.
  const int older = 1;
  EXPECT_EQ(FlipUnit(older), -2);
}

TEST_F(FlipDefinitionsEditor, InGamePlayTheFirstChangeOfAShowingIsRecordedOnceAndUndoTakesItBack) {
  SetGamePlayViewOn(true);
  auto editor = open();
  editor->btnOkClick();
  EXPECT_TRUE(ReplayLog.empty());  // nothing changed, nothing recorded

  editor = open();
  pick(*editor, 0);
  editor->tmplateGrdClick(2);
  pick(*editor, 2);
  editor->tmplateGrdClick(1);
  editor->btnOkClick();
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayFlipDefs);
  // A second showing without change records nothing more; with one it records one more.
  editor = open();
  editor->btnOkClick();
  EXPECT_EQ(ReplayLog.size(), 1u);
  editor = open();
  pick(*editor, 1);
  editor->btnRemDefClick();
  EXPECT_EQ(ReplayLog.size(), 2u);
  ApplyGameUndo(2);
  EXPECT_EQ(ReplayLog.size(), 1u);
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_EQ(Units[size_t(A)].flipTo, -1);
}

TEST_F(FlipDefinitionsEditor, InTheGameCreationViewNothingIsRecorded) {
  auto editor = open();
  pick(*editor, 0);
  editor->tmplateGrdClick(2);
  editor->btnOkClick();
  EXPECT_EQ(Units[size_t(A)].flipTo, B);
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(FlipDefinitionsEditor, OnceTheGameHasStartedOnlyAGameMasterChangesDefinitions) {
  GameVals.turn = 2;
  GameVals.loggedOnPlayer = 1;  // Anna
  auto editor = open();
  EXPECT_FALSE(editor->form()->tmplateGrd->isEnabled());
  EXPECT_FALSE(editor->form()->btnRemDef->isEnabled());
  pick(*editor, 1);
  editor->tmplateGrdClick(3);
  editor->btnRemDefClick();
  EXPECT_EQ(Units[size_t(B)].flipTo, A);
  EXPECT_EQ(undoSteps(), 0u);
  // A visitor never; the game master does.
  GameVals.loggedOnPlayer = -1;
  editor = open();
  pick(*editor, 1);
  editor->btnRemDefClick();
  EXPECT_EQ(Units[size_t(B)].flipTo, A);
  GameVals.loggedOnPlayer = 0;
  editor = open();
  EXPECT_TRUE(editor->form()->tmplateGrd->isEnabled());
  pick(*editor, 1);
  editor->btnRemDefClick();
  EXPECT_EQ(Units[size_t(B)].flipTo, -1);
}

TEST_F(FlipDefinitionsEditor, HelpOpensTheShippedPageInOneViewer) {
  QDir().mkpath(temp.path() + QStringLiteral("Help Files"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QOR3_DATA "/Help Files/QOR3 Flip Definitions.rtf"),
                          temp.path() + QStringLiteral("Help Files/QOR3 Flip Definitions.rtf")));
  auto editor = open();
  editor->form()->btnHelp->click();
  editor->form()->btnHelp->click();
  const auto viewers = editor->findChildren<TGenericHelpForm*>();
  ASSERT_EQ(viewers.size(), 1);
  EXPECT_EQ(viewers[0]->pages(), QStringList({"QOR3 Flip Definitions.rtf"}));
  EXPECT_TRUE(viewers[0]->textbox()->toPlainText().contains("Clear Definition"));
}

// The unit editor's "Edit Flip Definitions" opens the editor and shows the record's new target.
TEST_F(FlipDefinitionsEditor, TheUnitEditorOpensItAndShowsTheTemplatesNewTarget) {
  TGMEUnits units(nullptr);
  units.Prepare(-1, -1, -1);
  units.form()->rbTemplates->click();
  ASSERT_EQ(units.CurrentUnit, A);
  ASSERT_TRUE(units.form()->btnFlipDefs->isEnabled());
  int opened = 0;
  modal = [&opened](QDialog& dialog) {
    auto* flips = qobject_cast<TGMEFlipDefs*>(&dialog);
    if (!flips) return 0;
    ++opened;
    flips->FormActivate();
    pick(*flips, 0);
    flips->tmplateGrdClick(2);
    flips->btnOkClick();
    return 1;
  };
  units.form()->btnFlipDefs->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Units[size_t(A)].flipTo, B);
  EXPECT_EQ(units.form()->lblFlips->text(), "Auto Flip: " + DescribeUnit(B, false, false));
}

// A template deleted in the unit editor is no flip target any more: neither of the template that
// flipped to it nor of the pieces made from that one, which keep their own looks.
TEST_F(FlipDefinitionsEditor, ATemplateDeletedInTheUnitEditorIsNoLongerFlippedTo) {
  const int piece = CopyUnit(B, -1);
  Units[size_t(piece)].kind = 1;
  ASSERT_EQ(Units[size_t(piece)].flipTo, A);
  TGMEUnits units(nullptr);
  units.Prepare(-1, -1, -1);
  units.form()->rbTemplates->click();
  ASSERT_EQ(units.CurrentUnit, A);
  dialogs.answerButton(1);  // Delete
  units.form()->btnUntRem->click();
  ASSERT_EQ(Units[size_t(A)].kind, -1);
  EXPECT_EQ(Units[size_t(B)].flipTo, -1);
  EXPECT_EQ(Units[size_t(piece)].flipTo, -1);
  EXPECT_EQ(FlipUnit(piece), -2);
  EXPECT_EQ(Units[size_t(piece)].symbol, 3) << "the piece keeps its picture";
  EXPECT_EQ(Units[size_t(piece)].symbolSet, Units[size_t(B)].symbolSet);
  auto flips = open();
  EXPECT_EQ(flips->TemplateRows, (DynamicArray<int>{B, C}));
  EXPECT_EQ(flips->FlipTargets, (DynamicArray<int>{-1, -1}));
}
}  // namespace
