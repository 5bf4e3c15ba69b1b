// The stack symbols and draw priority editor: "Set" and "Clear" show their result at once,
// ">>", "+", "-" and "Remove " edit the priority list, each change one undo step that undo
// takes back; clicking through makes none; the lists change which symbol PickStackSymbol puts
// on a stack; a player's settings are recorded once per change period (the log entry kept
// current inside each step); only players this person may edit are offered.
#include "GameAction.h"
#include "GameEditFixture.h"
#include "PlayersAndValues.h"
#include "ReplayRecording.h"
#include "SelectSym.h"
#include "TGMEStackSyms.h"
#include "UnitRecords.h"
#include "ui_TGMEStackSyms.h"

namespace {
class StackSymbolsEditor : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    A = record(4, "A", 1);
    record(1, "piece", 2);
    B = record(4, "B", 3);
    C = record(4, "C", 4);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameEditTest::TearDown();
  }
  std::unique_ptr<TGMEStackSyms> open() {
    auto editor = std::make_unique<TGMEStackSyms>(nullptr);
    editor->FormShow();
    return editor;
  }
  // The symbol picker answers with `symbol` of set 0, or is cancelled for -1.
  void pickSymbol(int symbol) {
    modal = [symbol](QDialog& dialog) {
      auto* picker = qobject_cast<TSelectSym*>(&dialog);
      if (!picker || symbol < 0) return 0;
      picker->SelectedSymbol = symbol;
      picker->SelectedSet = 0;
      return int(QDialog::Accepted);
    };
  }
  // Picks the type row of template position `position` (row position + 1).
  static void pickType(TGMEStackSyms& editor, int position) { editor.form()->DrawGrid->selectRow(position + 1); }
  static int shownStackSymbol(TGMEStackSyms& editor, int position) {
    return editor.form()->DrawGrid->item(position + 1, 1)->data(Qt::UserRole).toInt();
  }
  static QStringList priorityLines(TGMEStackSyms& editor) {
    QStringList lines;
    for (int i = 0; i < editor.form()->lbDrwOrd->count(); ++i) lines << editor.form()->lbDrwOrd->item(i)->text();
    return lines;
  }
  int A = -1, B = -1, C = -1;
};

TEST_F(StackSymbolsEditor, TheTypeGridListsEveryTemplateBelowItsHeader) {
  auto editor = open();
  EXPECT_EQ(editor->StackPlayers, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(editor->StackPlayer, 0);
  EXPECT_EQ(editor->TemplateRows, (DynamicArray<int>{A, B, C}));
  Ui::TGMEStackSyms* ui = editor->form();
  ASSERT_EQ(ui->DrawGrid->rowCount(), 4);
  EXPECT_EQ(ui->DrawGrid->item(0, 0)->text(), "Unit Type");
  EXPECT_EQ(ui->DrawGrid->item(0, 1)->text(), "Stack Sym");
  // The last template has its own row; no type has a stack symbol yet.
  ASSERT_NE(ui->DrawGrid->item(3, 1), nullptr);
  for (int position = 0; position < 3; ++position) EXPECT_EQ(shownStackSymbol(*editor, position), -1);
  EXPECT_EQ(editor->PickedTemplate(), -1);
  EXPECT_EQ(ui->cmboPlr->count(), 3);
  EXPECT_FALSE(ui->btnRemDrwOrd->isEnabled());
  EXPECT_FALSE(ui->btnOrdUp->isEnabled());
  EXPECT_FALSE(ui->btnOrdDn->isEnabled());
  // Without the shipped picture a grey frame stands in, fitted to the cell.
  const QImage unselected = TGMEStackSyms::UnselectedPicture();
  ASSERT_FALSE(unselected.isNull());
  EXPECT_LE(unselected.width(), 50);
  EXPECT_LE(unselected.height(), 50);
  EXPECT_NE(unselected.pixel(unselected.width() / 2, unselected.height() / 2) & 0xFFFFFF, 0u);
}

TEST_F(StackSymbolsEditor, SetAndClearShowAtOnceAndEachIsOneUndoStep) {
  auto editor = open();
  pickType(*editor, 1);
  pickSymbol(7);
  editor->Button1Click();
  const players_struct& gm = Players[0];
  EXPECT_EQ(gm.stackTypes, DynamicArray<int>{B});
  EXPECT_EQ(gm.stackSymbols, DynamicArray<int>{7});
  EXPECT_EQ(gm.stackSymbolSets, DynamicArray<int>{0});
  EXPECT_EQ(shownStackSymbol(*editor, 1), 7);
  EXPECT_EQ(editor->PickedTemplate(), B);
  ASSERT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Unit Stack Symbols and Draw Priority");
  // Setting it again replaces the entry's symbol.
  pickSymbol(9);
  editor->Button1Click();
  EXPECT_EQ(gm.stackSymbols, DynamicArray<int>{9});
  EXPECT_EQ(gm.stackTypes.size(), 1u);
  // A cancelled picker changes nothing.
  pickSymbol(-1);
  editor->Button1Click();
  EXPECT_EQ(undoSteps(), 2u);
  editor->btnClrStkSymClick();
  EXPECT_EQ(gm.stackTypes, DynamicArray<int>{B});  // the entry keeps its type
  EXPECT_EQ(gm.stackSymbols, DynamicArray<int>{-1});
  EXPECT_EQ(gm.stackSymbolSets, DynamicArray<int>{-1});
  EXPECT_EQ(shownStackSymbol(*editor, 1), -1);
  EXPECT_EQ(undoSteps(), 3u);
  // Clearing what is clear, or a type without an entry, takes no step.
  editor->btnClrStkSymClick();
  pickType(*editor, 0);
  editor->btnClrStkSymClick();
  EXPECT_EQ(undoSteps(), 3u);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[0].stackSymbols, DynamicArray<int>{9});
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  EXPECT_TRUE(Players[0].stackTypes.empty());
}

TEST_F(StackSymbolsEditor, ThePriorityListIsEditedOneStepAtATime) {
  auto editor = open();
  Ui::TGMEStackSyms* ui = editor->form();
  for (int position : {0, 2, 0, 1}) {
    pickType(*editor, position);
    editor->btnAddDrwOrdClick();
  }
  // Adding A a second time left one entry.
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{A, C, B}));
  EXPECT_EQ(undoSteps(), 3u);
  EXPECT_EQ(priorityLines(*editor), QStringList({DescribeUnit(A, false, false), DescribeUnit(C, false, false),
                                                 DescribeUnit(B, false, false)}));
  // The line just added is picked: the last, so "-" is off.
  EXPECT_EQ(ui->lbDrwOrd->currentRow(), 2);
  EXPECT_TRUE(ui->btnRemDrwOrd->isEnabled());
  EXPECT_TRUE(ui->btnOrdUp->isEnabled());
  EXPECT_FALSE(ui->btnOrdDn->isEnabled());
  editor->btnOrdDnClick();  // disabled: does nothing either
  EXPECT_EQ(undoSteps(), 3u);
  editor->btnOrdUpClick();
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{A, B, C}));
  EXPECT_EQ(ui->lbDrwOrd->currentRow(), 1);
  editor->btnOrdUpClick();
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{B, A, C}));
  EXPECT_FALSE(ui->btnOrdUp->isEnabled());
  editor->btnOrdUpClick();
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{B, A, C}));
  editor->btnOrdDnClick();
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{A, B, C}));
  EXPECT_EQ(undoSteps(), 6u);
  ui->lbDrwOrd->setCurrentRow(0);
  EXPECT_FALSE(ui->btnOrdUp->isEnabled());
  EXPECT_TRUE(ui->btnOrdDn->isEnabled());
  editor->btnRemDrwOrdClick();
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{B, C}));
  EXPECT_EQ(undoSteps(), 7u);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[0].drawPriority, (DynamicArray<int>{A, B, C}));
}

TEST_F(StackSymbolsEditor, ClickingThroughWithoutAChangeTakesNoStepRecordsNothingAndAnswersMinusOne) {
  SetGamePlayViewOn(true);
  auto editor = open();
  for (int position : {0, 1, 2}) pickType(*editor, position);
  editor->form()->cmboPlr->setCurrentIndex(1);
  editor->form()->cmboPlr->setCurrentIndex(2);
  editor->btnApplyClick();
  editor->btnOkClick();
  EXPECT_EQ(editor->result(), -1);
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_EQ(editor->RecordedCount, 0);
}

TEST_F(StackSymbolsEditor, TheListsDecideWhichSymbolTopsAStack) {
  const int first = CopyUnit(A, -1), second = CopyUnit(B, -1);
  for (int unit : {first, second}) Units[size_t(unit)].kind = 1;
  Units[size_t(first)].unitType = A;
  Units[size_t(second)].unitType = B;
  auto picked = [&](int player) {
    DynamicArray<int> units{first, second}, symbols, sets;
    PickStackSymbol(player, units, symbols, sets);
    return symbols.empty() ? -1 : symbols.back();
  };
  auto editor = open();
  pickType(*editor, 0);
  pickSymbol(11);
  editor->Button1Click();
  EXPECT_EQ(picked(0), 11);
  pickType(*editor, 1);
  pickSymbol(12);
  editor->Button1Click();
  // Neither type listed: the later piece wins.
  EXPECT_EQ(picked(0), 12);
  pickType(*editor, 0);
  editor->btnAddDrwOrdClick();
  EXPECT_EQ(picked(0), 11);
  // Only the player edited: another player's stacks show nothing of it.
  EXPECT_EQ(picked(1), -1);
  // A cleared symbol takes its type out.
  editor->btnClrStkSymClick();
  EXPECT_EQ(picked(0), 12);
}

TEST_F(StackSymbolsEditor, ASwitchRecordsTheEarlierPlayerOnceWithItsLastSettings) {
  SetGamePlayViewOn(true);
  auto editor = open();
  pickType(*editor, 0);
  editor->btnAddDrwOrdClick();
  pickType(*editor, 2);
  editor->btnAddDrwOrdClick();
  ASSERT_EQ(ReplayLog.size(), 1u);  // made with the first change, kept current since
  editor->form()->cmboPlr->setCurrentIndex(1);  // Anna
  EXPECT_EQ(editor->StackPlayer, 1);
  EXPECT_EQ(editor->RecordedCount, 1);
  EXPECT_FALSE(editor->SettingsChanged);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayPlayerSettings);
  EXPECT_EQ(ReplayLog[0].Params[0], 0);
  EXPECT_EQ(ReplayLog[0].ItemLists[0], (DynamicArray<int>{A, C}));
  // Switching again without a change records nothing.
  editor->form()->cmboPlr->setCurrentIndex(2);
  EXPECT_EQ(editor->RecordedCount, 1);
  EXPECT_EQ(ReplayLog.size(), 1u);
  // Bert's change is his own entry, recorded at "Ok".
  pickType(*editor, 1);
  editor->btnAddDrwOrdClick();
  editor->btnOkClick();
  EXPECT_EQ(editor->result(), 1);
  EXPECT_EQ(editor->RecordedCount, 2);
  ASSERT_EQ(ReplayLog.size(), 2u);
  EXPECT_EQ(ReplayLog[1].Params[0], 2);
  EXPECT_EQ(ReplayLog[1].ItemLists[0], DynamicArray<int>{B});
  // Undoing a step puts the entry back as it stood before it.
  ApplyGameUndo(2);
  EXPECT_EQ(ReplayLog.size(), 1u);
  ApplyGameUndo(2);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].ItemLists[0], DynamicArray<int>{A});
  EXPECT_EQ(Players[0].drawPriority, DynamicArray<int>{A});
}

TEST_F(StackSymbolsEditor, OutsideGamePlayRecordingCountsButTheLogStaysEmpty) {
  auto editor = open();
  pickType(*editor, 0);
  editor->btnAddDrwOrdClick();
  editor->btnOkClick();
  EXPECT_EQ(editor->result(), 1);
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(StackSymbolsEditor, APlayerEditsOnlyTheirOwnDisplayAndAVisitorNothing) {
  GameVals.loggedOnPlayer = 1;  // Anna, allied with everyone during set-up
  auto editor = open();
  EXPECT_EQ(editor->StackPlayers, DynamicArray<int>{1});
  EXPECT_EQ(editor->form()->cmboPlr->count(), 1);
  pickType(*editor, 0);
  editor->btnAddDrwOrdClick();
  EXPECT_EQ(Players[1].drawPriority, DynamicArray<int>{A});
  EXPECT_TRUE(Players[0].drawPriority.empty());

  GameVals.loggedOnPlayer = -1;
  editor = open();
  EXPECT_TRUE(editor->StackPlayers.empty());
  EXPECT_EQ(editor->StackPlayer, -1);
  pickType(*editor, 1);
  pickSymbol(5);
  editor->Button1Click();
  editor->btnAddDrwOrdClick();
  editor->btnRemDrwOrdClick();
  for (const players_struct& player : Players) EXPECT_TRUE(player.stackTypes.empty());
  EXPECT_EQ(Players[1].drawPriority, DynamicArray<int>{A});
  EXPECT_EQ(undoSteps(), 1u);
  editor->btnOkClick();
  EXPECT_EQ(editor->result(), -1);
}
}  // namespace
