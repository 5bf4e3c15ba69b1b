// The two small dialogs of the unit editor: the action value definitions editor (defaults,
// types and combat display, names never empty, one undo step per stored change) and the
// template picker (templates only, the clicked row's unit + 1, the count bounded).
#include "GameEditFixture.h"
#include "TGMEGetUnitFromTemplate.h"
#include "TGMEUnitStats.h"
#include "UnitRecords.h"
#include "ui_TGMEGetUnitFromTemplate.h"
#include "ui_TGMEUnitStats.h"

#include <QTest>

namespace {
class ActionValuesEditor : public GameEditTest {
 protected:
  std::unique_ptr<TGMEUnitStats> open() {
    auto editor = std::make_unique<TGMEUnitStats>(nullptr);
    editor->FormActivate();
    return editor;
  }
};

// Opening the editor on a game without definitions shows the twelve defaults; they take no step
// of their own: closed without a change the editor leaves none, and a use that changes
// something takes them into its step, so its Undo takes them away again.
TEST_F(ActionValuesEditor, AGameWithoutDefinitionsGetsTheTwelveDefaultsInTheFirstStepTaken) {
  auto editor = open();
  ASSERT_EQ(ActionValues.size(), 12u);
  EXPECT_EQ(editor->form()->cbStats->count(), 12);
  EXPECT_EQ(editor->form()->edtNam->text(), "Attack");
  EXPECT_TRUE(editor->form()->rbNumeric->isChecked());
  EXPECT_TRUE(editor->form()->rbAtk->isChecked());
  EXPECT_EQ(undoSteps(), 0u);
  editor->btnOkClick();
  EXPECT_EQ(editor->result(), 1);
  EXPECT_EQ(undoSteps(), 0u) << "opened and closed without a change";
  EXPECT_EQ(ActionValues.size(), 12u);

  ActionValues.clear();
  editor = open();
  editor->form()->rbDef->setChecked(true);
  editor->btnOkClick();
  ASSERT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Action Values");
  EXPECT_EQ(ActionValues[0].combatDisplay, 'D');
  ApplyGameUndo(2);
  EXPECT_TRUE(ActionValues.empty());
}

// "Ok" on definitions the dialog cannot show as they are (a text one with a combat display, a
// type neither numeric nor text) rewrites nothing while the user changed nothing, also after
// looking at another definition.
TEST_F(ActionValuesEditor, OkWithoutAChangeRewritesNothingAndTakesNoStep) {
  ActionValues = {action_vals_struct{"Rank", 2, 0, {}, 'D', 0}, action_vals_struct{"Flag", 3, 0, {}, 'A', 0}};
  const DynamicArray<action_vals_struct> before = ActionValues;
  auto editor = open();
  editor->form()->cbStats->setCurrentIndex(1);
  editor->form()->cbStats->setCurrentIndex(0);
  editor->btnOkClick();
  EXPECT_EQ(undoSteps(), 0u);
  ASSERT_EQ(ActionValues.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ActionValues[i].valueType, before[i].valueType) << i;
    EXPECT_EQ(ActionValues[i].combatDisplay, before[i].combatDisplay) << i;
  }
}

TEST_F(ActionValuesEditor, ATextDefinitionShowsNoneAndKeepsTheDisplayChosen) {
  ActionValues.resize(2);
  ActionValues[0] = {"Attack", 1, 0, {}, 'A', 0};
  ActionValues[1] = {"Rank", 2, 0, {}, 'D', 0};
  auto editor = open();
  Ui::TGMEUnitStats* ui = editor->form();
  ui->cbStats->setCurrentIndex(1);
  EXPECT_EQ(editor->ShownDefinition, 1);
  EXPECT_TRUE(ui->rbText->isChecked());
  EXPECT_TRUE(ui->rbNone->isChecked());
  ui->rbBoth->setChecked(true);
  editor->btnOkClick();
  EXPECT_EQ(ActionValues[1].combatDisplay, 'B');
  EXPECT_EQ(ActionValues[1].valueType, 2);
  EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(ActionValuesEditor, TypesAreStoredAsNumericOrText) {
  struct Case {
    int stored;
    bool numeric;
    bool renamed;
    int expected;
  };
  // A type other than numeric or text shows as text; stored, it is written as text, but only
  // when the user changed the definition.
  for (const Case& c : {Case{2, true, false, 1}, Case{1, false, false, 2}, Case{3, false, false, 3},
                        Case{3, false, true, 2}, Case{3, true, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.stored << (c.renamed ? " renamed" : ""));
    ActionValues = {action_vals_struct{"V", c.stored, 0, {}, 'X', 0}};
    auto editor = open();
    EXPECT_EQ(editor->form()->rbNumeric->isChecked(), c.stored == 1);
    (c.numeric ? editor->form()->rbNumeric : editor->form()->rbText)->setChecked(true);
    if (c.renamed) editor->form()->edtNam->setText(QStringLiteral("W"));
    editor->btnOkClick();
    EXPECT_EQ(ActionValues[0].valueType, c.expected);
  }
}

TEST_F(ActionValuesEditor, NewAppendsANumericStatAndNoNameIsLeftEmpty) {
  auto editor = open();
  Ui::TGMEUnitStats* ui = editor->form();
  ui->edtNam->clear();
  const size_t steps = undoSteps();
  editor->btnNewClick();  // stores the emptied first name, then appends
  EXPECT_EQ(ActionValues[0].name, "Stat 1");
  EXPECT_EQ(ui->cbStats->itemText(0), "Stat 1");
  ASSERT_EQ(ActionValues.size(), 13u);
  EXPECT_EQ(ActionValues[12].name, "New Stat");
  EXPECT_EQ(ActionValues[12].valueType, 1);
  EXPECT_EQ(ActionValues[12].combatDisplay, 'X');
  EXPECT_EQ(editor->ShownDefinition, 12);
  EXPECT_EQ(ui->edtNam->text(), "New Stat");
  EXPECT_EQ(undoSteps(), steps + 2);
  // A name the game file cannot hold whole is cut, and the user told.
  dialogs.answerButton(1);
  const QString tooLong(30001, QLatin1Char('s'));
  ui->edtNam->setText(tooLong);
  emit ui->edtNam->textEdited(tooLong);
  editor->btnOkClick();
  EXPECT_EQ(ActionValues[12].name.size(), 30000);
  EXPECT_FALSE(dialogs.asked().empty());
}

class TemplatePicker : public GameEditTest {};

TEST_F(TemplatePicker, ListsTheTemplatesAndAnswersTheClickedOnePlusOne) {
  record(1, "Piece", 1);
  record(4, "Inf", 5);
  record(-1, "Free", 2);
  record(4, "Tank", 7);
  TGMEGetUnitFromTemplate picker;
  picker.FormActivate();
  EXPECT_EQ(picker.TemplateRows, (DynamicArray<int>{1, 3}));
  ASSERT_EQ(picker.form()->DrawGrid->rowCount(), 2);
  EXPECT_EQ(picker.form()->DrawGrid->item(0, 1)->text(), "Inf Game Piece 2 (1)  > 5");
  // The first row is shown selected, but only a click picks.
  EXPECT_EQ(picker.form()->DrawGrid->currentRow(), 0);
  picker.mdeBtnClick();
  EXPECT_EQ(picker.result(), -1);
  picker.DrawGridClick(1);
  picker.mdeBtnClick();
  EXPECT_EQ(picker.result(), 4);
  picker.btnCloseClick();
  EXPECT_EQ(picker.result(), -1);
  // Opened again, the last click is forgotten.
  picker.FormActivate();
  picker.mdeBtnClick();
  EXPECT_EQ(picker.result(), -1);
}

TEST_F(TemplatePicker, AnEmptyGameGivesAnEmptyGridAndTheCountStaysWithinBounds) {
  TGMEGetUnitFromTemplate picker;
  picker.FormActivate();
  EXPECT_EQ(picker.form()->DrawGrid->rowCount(), 0);
  picker.DrawGridClick(0);
  picker.mdeBtnClick();
  EXPECT_EQ(picker.result(), -1);
  QSpinBox* count = picker.form()->udCreate;
  EXPECT_EQ(count->value(), 1);
  count->clear();
  QTest::keyClicks(count, "999");
  EXPECT_LE(count->value(), 300);
  count->clear();
  QTest::keyClicks(count, "0");
  EXPECT_GE(count->value(), 1);
}
}  // namespace
