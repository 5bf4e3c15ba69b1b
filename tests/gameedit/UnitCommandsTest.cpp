// The unit editor's commands in the main window: "Units" opens the one editor the window keeps
// for the whole game, after a unit set is made sure of; the "Create/Edit Units" button starts
// creating units in a location, where a click opens the same editor; "Unit Action Values" opens
// the definitions editor.
#include "../play/GameWindowFixture.h"
#include "GameFileCommands.h"
#include "MapRenderer.h"
#include "SelectSym.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "TGMEUnitStats.h"
#include "TGMEUnits.h"

#include <QTest>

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
      if (auto* definitions = dynamic_cast<TGMEUnitStats*>(&dialog)) {
        ++valueEditors;
        definitions->FormActivate();  // what showing it does
        definitions->btnOkClick();
        return definitions->result();
      }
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

TEST_F(UnitCommands, UnitsOpensTheKeptEditorAndTheCreationButtonCreatesInALocation) {
  if (IsSkipped()) return;
  addUnitSet();
  ASSERT_TRUE(ui()->MM_Units->isEnabled());
  ui()->MM_Units->trigger();
  ASSERT_EQ(editors.size(), 1u);
  ASSERT_EQ(Units.size(), 2u);  // the piece and the template Done tied it to
  EXPECT_EQ(Units[0].kind, 1);
  EXPECT_EQ(Units[0].symbol, 2);
  EXPECT_EQ(Units[1].kind, 4);
  EXPECT_EQ(editors[0]->LocationFilter, -1) << "the whole game";
  const size_t steps = GameVals.undoList.size();
  EXPECT_EQ(steps, 2u);
  // "Create/Edit Units" of the creation panel opens nothing yet: it starts creating units in a
  // location, and the click on a hex opens the same editor for that hex.
  makePiece = false;
  ASSERT_TRUE(ui()->SB_EditUnits->isEnabled());
  ui()->SB_EditUnits->click();
  EXPECT_EQ(editors.size(), 1u);
  EXPECT_EQ(DesignMode, 32);
  EXPECT_EQ(ui()->StatusBar->text(), QStringLiteral("Place New Units: Click Loc to create units in"));
  const int hex = 3 * 30 + 4;
  int x = 0, y = 0;
  HexToViewPixel(hex, x, y, true);
  QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, QPoint(x, y));
  ASSERT_EQ(editors.size(), 2u);
  EXPECT_EQ(editors[0], editors[1]);
  EXPECT_EQ(editors[1]->LocationFilter, hex);
  EXPECT_EQ(editors[1]->windowTitle(), QStringLiteral("Create/Edit Units in Loc: %1").arg(hex));
  // Closed without a change: no step.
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

// Opened on a game without definitions and closed with "Ok" unchanged, the editor leaves the
// defaults it showed and no undo step: the Undo button stays as it was.
TEST_F(UnitCommands, UnitActionValuesOpensTheDefinitionsEditorAndUnchangedLeavesNoStep) {
  if (IsSkipped()) return;
  ASSERT_TRUE(ActionValues.empty());
  const size_t steps = GameVals.undoList.size();
  const bool undoOn = ui()->UnDoIt->isEnabled();
  ASSERT_TRUE(ui()->MM_UnitActionValues->isEnabled());
  ui()->MM_UnitActionValues->trigger();
  EXPECT_EQ(valueEditors, 1);
  EXPECT_EQ(ActionValues.size(), 12u);
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ui()->UnDoIt->isEnabled(), undoOn);
}
}  // namespace
