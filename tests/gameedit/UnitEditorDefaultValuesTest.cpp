// The default action value definitions the unit editor makes for a game that has none: they
// belong to the first undo step of that use, so undoing the use's edits takes them away; a use
// without a change leaves them and takes no step; a game's own definitions are never touched.
#include "GameEditFixture.h"
#include "TGMEUnitStats.h"
#include "TGMEUnits.h"
#include "UnitRecords.h"
#include "ui_TGMEUnitStats.h"
#include "ui_TGMEUnits.h"

namespace {
class UnitEditorDefaults : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    const int unit = NewUnitRecord(1);
    Units[size_t(unit)].owner = 0;
    Units[size_t(unit)].id = QStringLiteral("A");
  }
  static void typeId(TGMEUnits& editor, const QString& text) {
    editor.form()->edtID->setText(text);
    emit editor.form()->edtID->textEdited(text);
  }
};

TEST_F(UnitEditorDefaults, AUseWithoutAChangeLeavesTheDefaultsAndTakesNoStep) {
  TGMEUnits editor(nullptr);
  editor.Prepare(-1, -1, -1);
  ASSERT_EQ(ActionValues.size(), 12u);
  EXPECT_EQ(ActionValues[0].name, "Attack");
  EXPECT_EQ(editor.form()->actCombo->count(), 12);
  editor.tmplateGrdClick(0);
  editor.btnOkClick();
  EXPECT_EQ(editor.result(), -1);
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_EQ(ActionValues.size(), 12u);
}

TEST_F(UnitEditorDefaults, TheyBelongToTheFirstStepOfTheUseAndUndoTakesThemAway) {
  TGMEUnits editor(nullptr);
  editor.Prepare(-1, -1, -1);
  ASSERT_EQ(editor.CurrentUnit, 0);
  typeId(editor, QStringLiteral("B"));
  typeId(editor, QStringLiteral("BC"));  // the same typing: the same step
  editor.form()->facingUD->setValue(30);
  EXPECT_EQ(undoSteps(), 2u);
  EXPECT_EQ(ActionValues.size(), 12u);
  editor.btnOkClick();
  EXPECT_EQ(editor.result(), 1);
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].facing, 0);
  EXPECT_EQ(ActionValues.size(), 12u);
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].id, "A");
  EXPECT_TRUE(ActionValues.empty());
}

TEST_F(UnitEditorDefaults, AGamesOwnDefinitionsStayThroughUndo) {
  ActionValues = {action_vals_struct{"Morale", 1, 0, {}, 'X', 0}};
  TGMEUnits editor(nullptr);
  editor.Prepare(-1, -1, -1);
  typeId(editor, QStringLiteral("B"));
  ApplyGameUndo(2);
  ASSERT_EQ(ActionValues.size(), 1u);
  EXPECT_EQ(ActionValues[0].name, "Morale");
}

// The definitions editor opened from the unit editor keeps the defaults waiting: closed without
// a change it takes no step, and the unit editor's next step takes them in; a change there takes
// them into its own step. Either way the Undo of that first step takes them away.
TEST_F(UnitEditorDefaults, OpenedFromTheEditorTheDefinitionsEditorTakesThemIntoItsFirstStepOnly) {
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "a change in the definitions" : "no change in the definitions");
    ActionValues.clear();
    Units[0].id = QStringLiteral("A");
    TGMEUnits editor(nullptr);
    editor.Prepare(-1, -1, -1);
    const size_t steps = undoSteps();
    modal = [change](QDialog& dialog) {
      auto* stats = qobject_cast<TGMEUnitStats*>(&dialog);
      if (!stats) return 0;
      stats->FormActivate();
      if (change) stats->form()->rbDef->setChecked(true);
      stats->btnOkClick();
      return 1;
    };
    editor.btnEdtGmeStatsClick();
    EXPECT_EQ(ActionValues.size(), 12u);
    EXPECT_EQ(undoSteps(), steps + (change ? 1 : 0));
    typeId(editor, QStringLiteral("B"));
    ASSERT_EQ(undoSteps(), steps + (change ? 2 : 1));
    ApplyGameUndo(2);
    EXPECT_EQ(Units[0].id, "A");
    EXPECT_EQ(ActionValues.empty(), !change) << "the definitions' own step is still there";
    if (change) {
      EXPECT_EQ(GameVals.undoList.back().Caption, "Action Values");
      ApplyGameUndo(2);
      EXPECT_TRUE(ActionValues.empty());
    }
  }
}
}  // namespace
