// The player editor: who may edit whom, passwords shown masked and stored only when typed, the
// hidden-unit symbol and fog of war, adding players, and one undo step per change.
#include "GameAction.h"
#include "GameEditFixture.h"
#include "ReplayRecording.h"
#include "PasswordBoxProbe.h"
#include "SelectSym.h"
#include "SymbolSetModel.h"
#include "TGMEAlliances.h"
#include "TGme_EditPlayerForm.h"
#include "ui_TGMEAlliances.h"
#include "ui_TGme_EditPlayerForm.h"

#include <QTest>

namespace {
class PlayerEditor : public GameEditTest {
 protected:
  // The editor as the command opens it, activated.
  std::unique_ptr<TGme_EditPlayerForm> open() {
    auto editor = std::make_unique<TGme_EditPlayerForm>(nullptr);
    editor->FormActivate();
    return editor;
  }
  static QStringList comboNames(TGme_EditPlayerForm& editor) {
    QStringList names;
    for (int i = 0; i < editor.form()->cmboPlr->count(); ++i) names << editor.form()->cmboPlr->itemText(i);
    return names;
  }
};

TEST_F(PlayerEditor, AGameMasterEditsEveryPlayerAndOthersOnlyThemselves) {
  auto editor = open();
  EXPECT_EQ(comboNames(*editor), QStringList({"GameMaster", "Anna", "Bert"}));
  EXPECT_TRUE(editor->form()->btnAddPlr->isEnabled());
  GameVals.loggedOnPlayer = 1;
  editor = open();
  EXPECT_EQ(comboNames(*editor), QStringList({"Anna"}));
  EXPECT_FALSE(editor->form()->btnAddPlr->isEnabled());
  EXPECT_FALSE(editor->form()->btnDelPlr->isEnabled());
  EXPECT_FALSE(editor->form()->cbGmeMaster->isEnabled());
  // A visitor edits nobody.
  GameVals.loggedOnPlayer = -1;
  editor = open();
  EXPECT_TRUE(comboNames(*editor).isEmpty());
  EXPECT_FALSE(editor->form()->pnlPlayer->isEnabled());
}

TEST_F(PlayerEditor, PasswordsAreShownMaskedAndChangeOnlyWhenTyped) {
  auto editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  EXPECT_EQ(ui->edtPsw->text(), "gm");
  EXPECT_EQ(ui->edtPsw->echoMode(), QLineEdit::Password);
  // Walking through every player and closing with Done changes no password.
  ui->cmboPlr->setCurrentIndex(1);
  EXPECT_EQ(ui->edtPsw->text(), "anna");
  EXPECT_EQ(ui->edtPsw->echoMode(), QLineEdit::Password);
  ui->cmboPlr->setCurrentIndex(2);
  EXPECT_TRUE(ui->edtPsw->text().isEmpty());
  editor->btnDneClick();
  EXPECT_EQ(PasswordOf(0), "gm");
  EXPECT_EQ(PasswordOf(1), "anna");
  EXPECT_EQ(PasswordOf(2), "");
  EXPECT_EQ(undoSteps(), 0u);
  // Typing one replaces the stored password, as one undo step; undo brings the old one back.
  editor = open();
  ui = editor->form();
  ui->cmboPlr->setCurrentIndex(1);
  ui->edtPsw->selectAll();  // typed over the one shown
  QTest::keyClicks(ui->edtPsw, "secret");
  editor->btnDneClick();
  EXPECT_EQ(PasswordOf(1), "secret");
  EXPECT_TRUE(ui->edtPsw->text().isEmpty());
  ASSERT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Edit Players");
  ApplyGameUndo(2);
  EXPECT_EQ(PasswordOf(1), "anna");
}

// A password typed for one player is shown again, masked, when that player is chosen again
// after another: the box tells that it is set, and the box holds nothing of another player's.
TEST_F(PlayerEditor, APlayerChosenAgainShowsTheKeptPasswordMasked) {
  auto editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  ui->cmboPlr->setCurrentIndex(2);  // Bert, none yet
  QTest::keyClicks(ui->edtPsw, "blue");
  ui->cmboPlr->setCurrentIndex(1);  // Anna
  EXPECT_EQ(TextsTheBoxGivesBack(*ui->edtPsw), QStringList({"anna"}));
  ui->cmboPlr->setCurrentIndex(2);  // Bert again
  EXPECT_EQ(ui->edtPsw->echoMode(), QLineEdit::Password);
  EXPECT_EQ(TextsTheBoxGivesBack(*ui->edtPsw), QStringList({"blue"}));
  EXPECT_EQ(PasswordOf(2), "blue");
  // Left as shown, it is kept; emptied, the player has none.
  editor->btnDneClick();
  EXPECT_EQ(PasswordOf(2), "blue");
  editor = open();
  ui = editor->form();
  ui->cmboPlr->setCurrentIndex(2);
  ui->edtPsw->selectAll();
  QTest::keyClick(ui->edtPsw, Qt::Key_Delete);
  editor->btnDneClick();
  EXPECT_EQ(PasswordOf(2), "");
}

TEST_F(PlayerEditor, APasswordThatCannotBeStoredIsRefusedAndTheOldOneKept) {
  auto editor = open();
  QTest::keyClicks(editor->form()->edtPsw, QString(80, QLatin1Char('x')));
  dialogs.answerButton(1);
  editor->btnDneClick();
  EXPECT_EQ(PasswordOf(0), "gm");
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, "Players");
}

TEST_F(PlayerEditor, ThePasswordBoxGivesNothingBackOnceThePasswordIsStoredOrRefused) {
  struct Case {
    const char* name;
    QString typed;
    std::function<void(TGme_EditPlayerForm&)> store;
  } cases[] = {
      {"Done", QStringLiteral("secret"), [](TGme_EditPlayerForm& editor) { editor.btnDneClick(); }},
      {"another player", QStringLiteral("secret"),
       [](TGme_EditPlayerForm& editor) { editor.form()->cmboPlr->setCurrentIndex(2); }},
      {"Add Player", QStringLiteral("secret"), [](TGme_EditPlayerForm& editor) { editor.btnAddPlrClick(); }},
      {"too long", QString(80, QLatin1Char('x')), [](TGme_EditPlayerForm& editor) { editor.btnDneClick(); }},
  };
  for (const Case& c : cases) {
    auto editor = open();
    QLineEdit* box = editor->form()->edtPsw;
    editor->form()->cmboPlr->setCurrentIndex(1);
    QTest::keyClicks(box, c.typed);
    if (c.typed.size() > PasswordLengthLimit) dialogs.answerButton(1);  // the refusal's box
    c.store(*editor);
    EXPECT_EQ(TextsTheBoxGivesBack(*box), QStringList()) << c.name;
  }
}

TEST_F(PlayerEditor, EachChangeIsOneUndoStep) {
  auto editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  ui->cmboPlr->setCurrentIndex(2);  // Bert
  ui->cbUseHidden->click();         // fog on at once
  EXPECT_EQ(Players[2].fogOfWar, 1);
  EXPECT_EQ(undoSteps(), 1u);
  ui->cbUseLOS->click();
  EXPECT_EQ(Players[2].useLos, 1);
  EXPECT_EQ(undoSteps(), 2u);
  QTest::keyClicks(ui->edtPlrNam, "ie");
  ui->edtSrchRng->setValue(9);
  ui->cmboPlr->setCurrentIndex(1);  // stores Bert: one step for the name and the range
  EXPECT_EQ(Players[2].name, "Bertie");
  EXPECT_EQ(Players[2].searchRange, 9);
  EXPECT_EQ(undoSteps(), 3u);
  editor->btnDneClick();  // Anna unchanged: no step
  EXPECT_EQ(undoSteps(), 3u);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[2].name, "Bert");
  EXPECT_EQ(Players[2].useLos, 1);
  ApplyGameUndo(2);
  EXPECT_EQ(Players[2].useLos, 0);
  EXPECT_EQ(Players[2].fogOfWar, 1);
}

// In the Game Play view the editor records the settings of each player it changed: the one left
// for another in the combo and the one shown at Done, as they stand then.
TEST_F(PlayerEditor, InPlayChangedPlayersAreRecordedWithTheirSettings) {
  const auto recorded = [] {
    DynamicArray<int> players;
    for (const replay_struct& e : ReplayLog)
      if (e.EntryType == ReplayPlayerSettings) players.push_back(e.Params[0]);
    return players;
  };
  // In Game Creation nothing is recorded.
  auto editor = open();
  QTest::keyClicks(editor->form()->edtPlrNam, "!");
  editor->btnDneClick();
  EXPECT_TRUE(ReplayLog.empty());

  SetGamePlayViewOn(true);
  editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  ui->cmboPlr->setCurrentIndex(1);  // Anna: looked at only
  ui->cmboPlr->setCurrentIndex(2);  // Bert
  ui->cbUseHidden->click();
  ui->edtSrchRng->setValue(7);
  QTest::keyClicks(ui->edtPlrNam, "ie");
  ui->cmboPlr->setCurrentIndex(1);  // leaves Bert: his settings are recorded
  ASSERT_EQ(recorded(), DynamicArray<int>{2});
  const replay_struct bert = ReplayLog.back();
  ASSERT_EQ(bert.Texts.size(), 3u);
  EXPECT_EQ(bert.Texts[0], QStringLiteral("Bertie"));
  EXPECT_EQ(bert.Params[5], 7);  // search range
  EXPECT_EQ(bert.Params[7], 1);  // fog of war
  QTest::keyClicks(ui->edtPlrNam, "-Marie");
  editor->btnDneClick();
  EXPECT_EQ(recorded(), DynamicArray<int>({2, 1}));
  ASSERT_EQ(ReplayLog.back().Texts.size(), 3u);
  EXPECT_EQ(ReplayLog.back().Texts[0], QStringLiteral("Anna-Marie"));
  // Opened and closed without a change: nothing.
  ReplayLog.clear();
  editor = open();
  editor->form()->cmboPlr->setCurrentIndex(2);
  editor->btnDneClick();
  EXPECT_TRUE(ReplayLog.empty());
  SetGamePlayViewOn(false);
}

// Typed boxes are stored at Done: opening the alliances editor in between must not use up the
// record of that change, or the replay never learns the new name.
TEST_F(PlayerEditor, AChangeTypedBeforeTheAlliancesEditorIsStillRecorded) {
  SetGamePlayViewOn(true);
  auto editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  ui->cmboPlr->setCurrentIndex(2);  // Bert
  QTest::keyClicks(ui->edtPlrNam, "ie");
  editor->btnAlliancesClick();
  editor->btnDneClick();
  SetGamePlayViewOn(false);
  EXPECT_EQ(Players[2].name, QStringLiteral("Bertie"));
  QStringList names;
  for (const replay_struct& e : ReplayLog)
    if (e.EntryType == ReplayPlayerSettings && e.Params[0] == 2 && !e.Texts.empty()) names << e.Texts[0];
  ASSERT_FALSE(names.isEmpty());
  EXPECT_EQ(names.back(), QStringLiteral("Bertie"));
}

// A name typed over a new player's is the name the alliances editor shows, and nobody is
// offered there as their own ally.
TEST_F(PlayerEditor, TheAlliancesEditorNamesThePlayerAsTyped) {
  QStringList combo, offered;
  modal = [&](QDialog& dialog) -> int {
    auto* alliances = qobject_cast<TGMEAlliances*>(&dialog);
    if (!alliances) return 0;
    alliances->FormActivate();
    for (int i = 0; i < alliances->form()->cmboPlr->count(); ++i) combo << alliances->form()->cmboPlr->itemText(i);
    for (int i = 0; i < alliances->form()->lbPotential->count(); ++i)
      offered << alliances->form()->lbPotential->item(i)->text();
    return 1;
  };
  auto editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  editor->btnAddPlrClick();
  ASSERT_EQ(ui->cmboPlr->currentText(), "Player 4");
  ui->edtPlrNam->selectAll();
  QTest::keyClicks(ui->edtPlrNam, "Cleo");
  ui->btnAlliances->click();
  EXPECT_EQ(combo, QStringList({"GameMaster", "Anna", "Bert", "Cleo"}));
  EXPECT_EQ(offered, QStringList({"GameMaster", "Anna", "Bert"}));
  EXPECT_EQ(ui->edtPlrNam->text(), "Cleo");
  EXPECT_EQ(ui->cmboPlr->currentText(), "Cleo");
  editor->btnDneClick();
  EXPECT_EQ(Players[3].name, "Cleo");
}

TEST_F(PlayerEditor, OpeningAGameWithoutPlayersMakesItsGameMaster) {
  ClearGameRecords(false, false);
  GameVals.gameLoaded = true;
  GameVals.loggedOnPlayer = -1;
  auto editor = open();
  ASSERT_EQ(Players.size(), 1u);
  EXPECT_EQ(Players[0].name, "GameMaster");
  EXPECT_EQ(Players[0].gameMaster, 1);
  EXPECT_EQ(GameVals.loggedOnPlayer, 0);
  EXPECT_EQ(editor->form()->edtPlrNam->text(), "GameMaster");
  EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(PlayerEditor, AddPlayerAppendsANumberedPlayerAsOneStep) {
  auto editor = open();
  editor->btnAddPlrClick();
  ASSERT_EQ(Players.size(), 4u);
  EXPECT_EQ(Players[3].name, "Player 4");
  EXPECT_EQ(editor->CurrentPlayer, 3);
  EXPECT_EQ(editor->form()->cmboPlr->currentIndex(), 3);
  EXPECT_EQ(undoSteps(), 1u);
  ApplyGameUndo(2);
  EXPECT_EQ(Players.size(), 3u);
}

// The combo names the player as the name is typed, and keeps the name once another is chosen.
TEST_F(PlayerEditor, TheComboShowsTheNameAsItIsTyped) {
  auto editor = open();
  Ui::TGme_EditPlayerForm* ui = editor->form();
  editor->btnAddPlrClick();
  ASSERT_EQ(ui->cmboPlr->currentText(), "Player 4");
  ui->edtPlrNam->selectAll();
  QTest::keyClicks(ui->edtPlrNam, "Cleo");
  EXPECT_EQ(ui->cmboPlr->currentText(), "Cleo");
  ui->cmboPlr->setCurrentIndex(1);
  EXPECT_EQ(Players[3].name, "Cleo");
  EXPECT_EQ(comboNames(*editor), QStringList({"GameMaster", "Anna", "Bert", "Cleo"}));
  EXPECT_EQ(ui->edtPlrNam->text(), "Anna");
}

TEST_F(PlayerEditor, GameMasterRightsAreGivenOnlyByAGameMasterAndNeverTakenFromPlayerZero) {
  auto editor = open();
  EXPECT_FALSE(editor->form()->cbGmeMaster->isEnabled());  // player 0 shown
  editor->form()->cmboPlr->setCurrentIndex(1);
  EXPECT_TRUE(editor->form()->cbGmeMaster->isEnabled());
  editor->form()->cbGmeMaster->click();
  editor->btnDneClick();
  EXPECT_EQ(Players[1].gameMaster, 1);
}

// A unit set of two 10-pixel symbols for the hidden-unit picker.
void UseTwoSymbolSet() {
  symbol_data set;
  set.SetType = 2;
  set.UnitSetKind = 2;
  set.LevelCount = 1;
  set.CellSizes = {10};
  QImage sheet(20, 10, QImage::Format_RGB32);
  sheet.fill(qRgb(200, 0, 0));
  set.LevelImages.resize(1);
  set.LevelImages[0].Sheet = sheet;
  for (int i = 0; i < 2; ++i) {
    symbol_data_struct symbol;
    symbol.Name = QStringLiteral("S%1").arg(i);
    symbol.Left = {i * 10};
    symbol.Right = {i * 10 + 9};
    symbol.Top = {0};
    symbol.Bottom = {9};
    set.Symbols.push_back(symbol);
    set.DisplayOrder.push_back(i);
  }
  UnitSymbolSets = {set};
}

TEST_F(PlayerEditor, PickingAHiddenUnitSymbolTurnsFogOfWarOn) {
  UseTwoSymbolSet();
  auto editor = open();
  editor->form()->cmboPlr->setCurrentIndex(2);
  modal = [](QDialog& dialog) {
    auto* picker = dynamic_cast<TSelectSym*>(&dialog);
    if (!picker) return 0;
    picker->SelectedSymbol = 1;
    picker->SelectedSet = 0;
    return int(QDialog::Accepted);
  };
  editor->imgSymClick();
  EXPECT_EQ(Players[2].hiddenSymbol, 1);
  EXPECT_EQ(Players[2].fogOfWar, 1);
  EXPECT_TRUE(editor->form()->cbUseHidden->isChecked());
  EXPECT_EQ(undoSteps(), 1u);
  // A right click takes the symbol away.
  editor->imgSymMouseDown();
  EXPECT_EQ(Players[2].hiddenSymbol, -1);
  EXPECT_EQ(undoSteps(), 2u);
  UnitSymbolSets.clear();
}

TEST_F(PlayerEditor, AHiddenSymbolBeyondItsSetIsForgotten) {
  UseTwoSymbolSet();
  Players[1].hiddenSymbol = 5;
  Players[1].hiddenSymbolSet = 0;
  Players[1].showHiddenSymbol = 1;
  auto editor = open();
  editor->form()->cmboPlr->setCurrentIndex(1);
  EXPECT_EQ(Players[1].hiddenSymbol, -1);
  EXPECT_EQ(Players[1].hiddenSymbolSet, 0);
  // The picture shown is the hidden-unit picture, not a symbol of the set.
  EXPECT_NE(editor->HiddenSymbolImage.pixel(30, 30) & 0xFFFFFF, 0xC80000u);
  UnitSymbolSets.clear();
}

TEST_F(PlayerEditor, AfterTheStartANonMasterStillSeesOnlyThemselves) {
  GameVals.turn = 3;
  GameVals.alliances.resize(3);
  GameVals.alliances[2].allies = {1};
  GameVals.loggedOnPlayer = 2;
  auto editor = open();
  EXPECT_EQ(comboNames(*editor), QStringList({"Bert"}));
  // The allies list names Bert's allies.
  ASSERT_EQ(editor->form()->lbAllies->count(), 1);
  EXPECT_EQ(editor->form()->lbAllies->item(0)->text(), "Anna");
}
}  // namespace
