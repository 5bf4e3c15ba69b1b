// The unit editor's commands in the main window: "Units" and the "Create/Edit Units" button
// open the one editor the window keeps, after a unit set is made sure of; "Unit Action Values"
// opens the definitions editor.
#include "../play/GameWindowFixture.h"
#include "GameFileCommands.h"
#include "SelectSym.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "TGMEUnitStats.h"
#include "TGMEUnits.h"

namespace {
class UnitCommands : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    const QString path = WriteGame(QStringLiteral("Units.gme"), 0, {{"GameMaster", "gm", true}, {"Anna", ""}});
    LogOnAs(0, {QStringLiteral("gm")});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, 0);
    otherModal = [this](QDialog& dialog) -> int {
      if (auto* picker = dynamic_cast<TSelectSym*>(&dialog)) {
        picker->SelectedSymbol = 2;
        picker->SelectedSet = 0;
        return int(QDialog::Accepted);
      }
      if (auto* editor = dynamic_cast<TGMEUnits*>(&dialog)) {
        editors.push_back(editor);
        if (makePiece) editor->btnNewUnitClick();
        editor->btnOkClick();
        return editor->result();
      }
      if (dynamic_cast<TGMEUnitStats*>(&dialog)) ++valueEditors;
      return 0;
    };
  }
  void addUnitSet() {
    QString set = folder.path() + QStringLiteral("Symbol Sets/Default Units.ust");
    ASSERT_EQ(LoadSymbolSetFile(set, 2), 1);
    UnitSymbolSets.back().UnitSetKind = 2;
  }

  DynamicArray<TGMEUnits*> editors;
  bool makePiece = true;
  int valueEditors = 0;
};

TEST_F(UnitCommands, UnitsAndTheCreationButtonOpenTheOneKeptEditor) {
  if (IsSkipped()) return;
  addUnitSet();
  ASSERT_TRUE(ui()->MM_Units->isEnabled());
  ui()->MM_Units->trigger();
  ASSERT_EQ(editors.size(), 1u);
  ASSERT_EQ(Units.size(), 2u);  // the piece and the template Done tied it to
  EXPECT_EQ(Units[0].kind, 1);
  EXPECT_EQ(Units[0].symbol, 2);
  EXPECT_EQ(Units[1].kind, 4);
  const size_t steps = GameVals.undoList.size();
  EXPECT_EQ(steps, 2u);
  // Opened again and closed without a change: the same editor, no step.
  makePiece = false;
  ASSERT_TRUE(ui()->SB_EditUnits->isEnabled());
  ui()->SB_EditUnits->click();
  ASSERT_EQ(editors.size(), 2u);
  EXPECT_EQ(editors[0], editors[1]);
  EXPECT_EQ(editors[1]->result(), -1);
  EXPECT_EQ(GameVals.undoList.size(), steps);
}

TEST_F(UnitCommands, WithoutAUnitSetTheUserIsAskedFirst) {
  if (IsSkipped()) return;
  UnitSymbolSets.clear();
  dialogs->answerButton(2);  // No
  ui()->MM_Units->trigger();
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].caption, "Unit Symbol Sets");
  EXPECT_TRUE(editors.empty());
  EXPECT_TRUE(Units.empty());
}

TEST_F(UnitCommands, UnitActionValuesOpensTheDefinitionsEditor) {
  if (IsSkipped()) return;
  ASSERT_TRUE(ui()->MM_UnitActionValues->isEnabled());
  ui()->MM_UnitActionValues->trigger();
  EXPECT_EQ(valueEditors, 1);
}
}  // namespace
