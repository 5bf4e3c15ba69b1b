// The force pool editor: which pools and pieces it shows, one replay entry per change (none for
// "Pieces Always Hidden"), who may change what once the game has started, and the one undo
// step of an editing session.
#include "ClippedText.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "GameEditFixture.h"
#include "PlayersAndValues.h"
#include "ReplayRecording.h"
#include "TForcePools.h"
#include "ui_TForcePools.h"

#include <QTest>

namespace {
// Drives the force pool editor through its widgets and slots, then checks the three places a
// change shows up: the game's pools and units, the lists in the window, and the replay log. The
// set-up creates two default pools, so pools a test adds start at index 2 while the editor lists
// them from row 0; most index checks below rest on that offset. Pieces must exist before a pool
// that names them as members. Changes are recorded only in the game play view, which the set-up
// turns on and the tear-down turns off, emptying the shared log for the next test.
class ForcePoolEditor : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    CreateDefaultPools();  // 0 "Not in Play", 1 "Markers"
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    ReplayLog.clear();
    GameEditTest::TearDown();
  }
  // A unit pool of the owner, holding the units listed.
  static int AddPool(const char* name, int owner, const DynamicArray<int>& members = {}) {
    // Membership is kept twice, in the unit's own pool index and in the pool's member list, and
    // both must agree. The pool is appended first so that its index is known before units are
    // pointed at it. Each listed unit must already be in Units, as the subscript is not checked
    // here.
    force_pool_struct pool;
    pool.name = QString::fromLatin1(name);
    pool.poolKind = UnitPoolKind;
    pool.poolOwner = owner;
    GameVals.forcePools.push_back(pool);
    const int index = int(GameVals.forcePools.size()) - 1;
    for (int unit : members) {
      Units[size_t(unit)].pool = index;
      GameVals.forcePools.back().members.push_back(unit);
    }
    return index;
  }
  static void AddPieces(const DynamicArray<int>& owners) {
    for (int owner : owners) {
      units_struct unit;
      // The id is taken before the unit is appended, so it equals the unit's index: the first
      // piece in an empty game is U0. The tests read list texts such as "U2 Inf" back as unit 2.
      unit.id = QStringLiteral("U%1").arg(Units.size());
      unit.typeName = QStringLiteral("Inf");
      unit.owner = owner;
      Units.push_back(unit);
    }
  }
  std::unique_ptr<TForcePools> open() {
    auto editor = std::make_unique<TForcePools>(nullptr, nullptr);
    // The window is not shown here, so the activation that fills its lists is called by hand.
    editor->FormActivate();
    return editor;
  }
  static void clickPool(TForcePools& editor, int row) {
    editor.form()->lbPools->setCurrentRow(row);
    // Selecting a row from code is not a mouse click, so the click handler is called explicitly.
    // The row counts listed pools only: with the two default pools left out, row 1 is pool 3 when
    // no other pool is hidden.
    editor.lbPoolsClick();
  }
  static void check(QListWidget* list, std::initializer_list<int> rows) {
    for (int row : rows) list->item(row)->setCheckState(Qt::Checked);
  }
  static QStringList rows(QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
  }
  static DynamicArray<int> flagsOf(const replay_struct& entry) { return entry.Flags; }
  static DynamicArray<int> onlyFlag(int flag) {
    // Comparing the whole ten-entry vector also catches a second flag set by mistake, which
    // testing one entry would miss. The flag must lie in 0 to 9.
    DynamicArray<int> flags(10, 0);
    flags[size_t(flag)] = 1;
    return flags;
  }
};

TEST_F(ForcePoolEditor, ANewGameShowsNoPoolAndNewMakesForcePool3RecordedOnce) {
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  EXPECT_EQ(ui->lbPools->count(), 0) << "default pools are not offered";
  EXPECT_FALSE(ui->btnAddToPool->isEnabled());
  EXPECT_FALSE(ui->btnFPRem->isEnabled());
  EXPECT_FALSE(ui->pnlUnits->isEnabled());
  EXPECT_TRUE(ui->btnFPNew->isEnabled());

  GameVals.loggedOnPlayer = 1;
  // Activated again so the editor takes up the player just logged on; the new pool is then owned
  // by player 1.
  editor->FormActivate();
  QTest::mouseClick(ui->btnFPNew, Qt::LeftButton);
  ASSERT_EQ(GameVals.forcePools.size(), 3u);
  EXPECT_EQ(GameVals.forcePools[2].name, QStringLiteral("Force Pool 3"));
  EXPECT_EQ(GameVals.forcePools[2].poolOwner, 1);
  EXPECT_EQ(rows(ui->lbPools), QStringList{"Force Pool 3"});
  // SelectedPool is an index into the game's pools, not a list row: the only row shown is 0, yet
  // the pool is 2.
  EXPECT_EQ(editor->SelectedPool, 2);
  EXPECT_EQ(ui->edtPoolNam->text(), QStringLiteral("Force Pool 3"));
  EXPECT_EQ(ui->cbPoolPlr->currentText(), QStringLiteral("Anna"));
  EXPECT_TRUE(ui->btnFPRem->isEnabled());
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayPoolChanges);
  EXPECT_EQ(ReplayLog[0].Params[0], 2);
  EXPECT_EQ(flagsOf(ReplayLog[0]), onlyFlag(PoolFlagCreated));
  // Closing with nothing pending adds nothing.
  QTest::mouseClick(ui->btnDone, Qt::LeftButton);
  EXPECT_EQ(ReplayLog.size(), 1u);
  EXPECT_TRUE(editor->Changed);
}

TEST_F(ForcePoolEditor, ARenameIsOneEntryWhenMovingOnAndPiecesAlwaysHiddenIsNone) {
  AddPool("Reserves", 0);
  AddPool("Second", 0);
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  ASSERT_EQ(rows(ui->lbPools), (QStringList{"Reserves", "Second"}));
  // With the old name selected, the first key replaces it instead of adding to it.
  ui->edtPoolNam->selectAll();
  QTest::keyClicks(ui->edtPoolNam, "North");
  // The game, the list and the label follow each key at once; only the replay entry waits.
  EXPECT_EQ(GameVals.forcePools[2].name, QStringLiteral("North"));
  EXPECT_EQ(ui->lbPools->item(0)->text(), QStringLiteral("North"));
  EXPECT_EQ(ui->lblUnits->text(), QStringLiteral("Units in Pool:North"));
  EXPECT_TRUE(ReplayLog.empty()) << "nothing until the editor moves on";
  // Choosing another pool is what writes the pending change of the one being left.
  clickPool(*editor, 1);
  ASSERT_EQ(ReplayLog.size(), 1u) << "five key strokes, one entry";
  EXPECT_EQ(ReplayLog[0].Params[0], 2);
  EXPECT_EQ(ReplayLog[0].Text, QStringLiteral("North"));
  EXPECT_EQ(flagsOf(ReplayLog[0]), onlyFlag(PoolFlagName));

  ui->cbHiddenPools->click();
  EXPECT_EQ(GameVals.forcePools[3].piecesHidden, 1);
  // Both moments that could write an entry are tried here, moving to another pool and closing, so
  // the unchanged count proves that the flag is left out at each.
  clickPool(*editor, 0);
  editor->btnDoneClick();
  EXPECT_EQ(ReplayLog.size(), 1u) << "the hidden flag is not recorded";
  EXPECT_TRUE(editor->Changed);
}

// Enter after typing a name finishes the name: the window stays open with the name taken, and
// the keyboard moves on to the pool list. Enter there is still the window's "Ok".
TEST_F(ForcePoolEditor, EnterInTheNameBoxFinishesTheNameAndLeavesTheWindowOpen) {
  AddPool("Reserves", 0);
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  editor->show();
  // Keyboard focus matters in this test, so the window has to be really on screen before keys are
  // sent.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  // The main Enter key and the keypad one have different key codes, so each gets its own round.
  for (const auto& [key, name] : {std::pair{Qt::Key_Return, "North"}, std::pair{Qt::Key_Enter, "South"}}) {
    SCOPED_TRACE(name);
    ui->edtPoolNam->setFocus();
    ui->edtPoolNam->selectAll();
    QTest::keyClicks(ui->edtPoolNam, name);
    QTest::keyClick(ui->edtPoolNam, key);
    EXPECT_TRUE(editor->isVisible()) << "Enter in the name box closed the window";
    // A result of 0 shows that the dialog was not accepted behind the scenes either.
    EXPECT_EQ(editor->result(), 0);
    EXPECT_EQ(GameVals.forcePools[2].name, QLatin1String(name));
    EXPECT_EQ(ui->lbPools->item(0)->text(), QLatin1String(name));
    EXPECT_FALSE(ui->edtPoolNam->hasFocus());
  }
  QTest::keyClick(ui->lbPools, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), int(QDialog::Accepted));
  // The same pool stayed selected through both rounds, so "North" was never written; the single
  // entry carries the last name.
  ASSERT_EQ(ReplayLog.size(), 1u) << "the renames, one entry as the window closes";
  EXPECT_EQ(ReplayLog[0].Text, QStringLiteral("South"));
}

TEST_F(ForcePoolEditor, PiecesAddedTransferredAndTakenOutAreRecordedWithTheirPools) {
  AddPieces({0, 1, 2});
  AddPool("A", 200);
  AddPool("B", 200);
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  // The game master's own filter entry shows every piece.
  ASSERT_EQ(ui->lbAllUnits->count(), 3);
  EXPECT_EQ(ui->lbAllUnits->item(0)->text(), QStringLiteral("U0 Inf [Not in Play]"));
  // With every piece listed, rows and unit indexes coincide here, so rows 0 and 2 are units 0 and
  // 2.
  check(ui->lbAllUnits, {0, 2});
  QTest::mouseClick(ui->btnAddToPool, Qt::LeftButton);
  EXPECT_EQ(GameVals.forcePools[2].members, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(rows(ui->lbPoolUnits), (QStringList{"U0 Inf", "U2 Inf"}));
  EXPECT_EQ(ui->lbAllUnits->item(0)->checkState(), Qt::Unchecked);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(flagsOf(ReplayLog[0]), onlyFlag(PoolFlagUnitsIn));
  EXPECT_EQ(ReplayLog[0].Items, (DynamicArray<int>{0, 2}));

  // "Transfer to B" is the third entry, after "Remove " and "Transfer to A".
  ASSERT_EQ(ui->cmboActions->count(), 3);
  EXPECT_EQ(ui->cmboActions->itemText(2), QStringLiteral("Transfer to B"));
  EXPECT_FALSE(ui->btnAction->isEnabled());
  // Rows of the pool's list are not unit indexes: the pool holds units 0 and 2, so row 1 is unit
  // 2.
  check(ui->lbPoolUnits, {1});
  ui->cmboActions->setCurrentIndex(2);
  editor->cmboActionsChange();
  ASSERT_TRUE(ui->btnAction->isEnabled());
  QTest::mouseClick(ui->btnAction, Qt::LeftButton);
  EXPECT_EQ(rows(ui->lbPoolUnits), QStringList{"U0 Inf"}) << "gone from the list at once";
  EXPECT_EQ(Units[2].pool, 3);
  ASSERT_EQ(ReplayLog.size(), 2u);
  EXPECT_EQ(flagsOf(ReplayLog[1]), onlyFlag(PoolFlagUnitsToSecond));
  // A transfer names both pools: the first parameter is the pool left, the second the pool
  // entered.
  EXPECT_EQ(ReplayLog[1].Params[0], 2);
  EXPECT_EQ(ReplayLog[1].Params[1], 3);
  EXPECT_EQ(ReplayLog[1].Items, DynamicArray<int>{2});
  EXPECT_EQ(ui->cmboActions->currentIndex(), -1) << "back to \"Actions\"";
  EXPECT_FALSE(ui->btnAction->isEnabled());

  // Only U0 is left in the pool after the transfer, so selecting all checks that one piece.
  QTest::mouseClick(ui->btnSelAll, Qt::LeftButton);
  ui->cmboActions->setCurrentIndex(0);
  editor->cmboActionsChange();
  editor->btnActionClick();
  // A piece taken out belongs to no pool at all; it does not get index 0, although the default
  // pool there is called "Not in Play".
  EXPECT_EQ(Units[0].pool, -1) << "not in play";
  EXPECT_EQ(ui->lbPoolUnits->count(), 0);
  ASSERT_EQ(ReplayLog.size(), 3u);
  EXPECT_EQ(flagsOf(ReplayLog[2]), onlyFlag(PoolFlagUnitsOut));
  EXPECT_EQ(ReplayLog[2].Items, DynamicArray<int>{0});

  // An action on no checked unit only resets the box.
  ui->cmboActions->setCurrentIndex(0);
  editor->btnActionClick();
  EXPECT_EQ(ReplayLog.size(), 3u);
}

TEST_F(ForcePoolEditor, RemovingPoolsRenumbersTheRestAndEndsWithTheControlsDisabled) {
  AddPieces({0, 0});
  AddPool("A", 200, {0});
  AddPool("B", 200, {1});
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  // No row was clicked: activating the editor has already selected the first listed pool, A.
  QTest::mouseClick(ui->btnFPRem, Qt::LeftButton);
  EXPECT_EQ(Units[0].pool, -1);
  // Erasing pool 2 shifts every later pool down by one, so the index stored in B's unit must drop
  // from 3 to 2 or it would point past the end.
  EXPECT_EQ(Units[1].pool, 2) << "B moved down into A's place";
  EXPECT_EQ(rows(ui->lbPools), QStringList{"B"});
  EXPECT_EQ(editor->SelectedPool, 2);
  EXPECT_EQ(rows(ui->lbPoolUnits), QStringList{"U1 Inf"});
  ASSERT_EQ(ReplayLog.size(), 1u);
  // The entry holds the index the pool had before it was removed. SelectedPool is also 2
  // afterwards, but that is now B.
  EXPECT_EQ(ReplayLog[0].Params[0], 2);
  EXPECT_EQ(flagsOf(ReplayLog[0]), onlyFlag(PoolFlagDeleted));
  QTest::mouseClick(ui->btnFPRem, Qt::LeftButton);
  EXPECT_EQ(ui->lbPools->count(), 0);
  EXPECT_FALSE(ui->btnFPRem->isEnabled());
  EXPECT_EQ(ui->lbPoolUnits->count(), 0);
  EXPECT_EQ(GameVals.forcePools.size(), 2u);
  EXPECT_EQ(ReplayLog.size(), 2u);
}

TEST_F(ForcePoolEditor, AfterTheStartAPlayerSeesVisiblePoolsAndChangesOnlyTheirOwn) {
  AddPieces({1, 2, 1});
  Players[2].fogOfWar = 1;
  Players[1].fogOfWar = 1;
  // The list is indexed by player, so it needs three entries before Anna's, number 1, can be
  // filled in.
  GameVals.alliances.resize(3);
  GameVals.alliances[1].allies = {2};  // Anna sees Bert's pools
  AddPool("Anna's", 1);
  AddPool("Bert's", 2, {1});
  AddPool("Secret", 0);  // the game master's, behind fog for Anna
  Players[0].fogOfWar = 1;
  GameVals.turn = 1;
  GameVals.loggedOnPlayer = 1;
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  EXPECT_EQ(rows(ui->lbPools), (QStringList{"Anna's", "Bert's"}));
  // Her own filter entry: her own pieces only.
  EXPECT_EQ(ui->gmePlrCombo->currentText(), QStringLiteral("Anna"));
  EXPECT_EQ(ui->lbAllUnits->count(), 2);
  EXPECT_TRUE(ui->btnAddToPool->isEnabled());
  EXPECT_EQ(ui->cmboActions->count(), 2) << "\"Remove \" and a transfer to her own pool only";

  clickPool(*editor, 1);  // Bert's: seen, not hers
  EXPECT_FALSE(ui->btnFPRem->isEnabled());
  EXPECT_FALSE(ui->btnAddToPool->isEnabled());
  EXPECT_FALSE(ui->edtPoolNam->isEnabled());
  EXPECT_EQ(rows(ui->lbPoolUnits), QStringList{"U1 Inf"});
  // Calling the slots directly gets past the disabled buttons, so this checks that the handlers
  // refuse the change themselves.
  editor->btnFPRemClick();
  editor->btnAddToPoolClick();
  // Two default pools plus the three added: Bert's was not removed.
  EXPECT_EQ(GameVals.forcePools.size(), 5u);
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_FALSE(editor->Changed);

  // A piece of someone else checked in her own pool's list is left where it is.
  clickPool(*editor, 0);
  editor->form()->gmePlrCombo->setCurrentIndex(1);  // Bert
  editor->gmePlrComboChange();
  ASSERT_EQ(ui->lbAllUnits->count(), 1);
  check(ui->lbAllUnits, {0});
  editor->btnAddToPoolClick();
  // Pool 3 is Bert's. Anna's pool 2 was selected and the piece was checked, yet it did not move.
  EXPECT_EQ(Units[1].pool, 3);
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(ForcePoolEditor, ASessionIsOneUndoStepAndOneThatChangedNothingLeavesNone) {
  modal = [](QDialog& dialog) {
    auto* editor = qobject_cast<TForcePools*>(&dialog);
    // Returning 0 leaves a dialog of another kind unhandled by this script.
    if (!editor) return 0;
    editor->FormActivate();
    return 1;
  };
  RunForcePoolEditor(nullptr, nullptr);
  EXPECT_EQ(undoSteps(), 0u);

  modal = [](QDialog& dialog) {
    auto* editor = qobject_cast<TForcePools*>(&dialog);
    if (!editor) return 0;
    editor->FormActivate();
    editor->btnFPNewClick();
    // Two changes in one session, to set the counts apart: two replay entries, but a single undo
    // step.
    editor->btnFPNewClick();
    editor->btnDoneClick();
    return 1;
  };
  RunForcePoolEditor(nullptr, nullptr);
  EXPECT_EQ(GameVals.forcePools.size(), 4u);
  ASSERT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Force Pool Actions"));
  EXPECT_EQ(GameVals.undoList.back().Code, 1);
  EXPECT_EQ(ReplayLog.size(), 2u);
  // Undoing takes back both pools and the two replay entries with them, so the log never describes
  // pools that are gone.
  ApplyGameUndo(2);
  EXPECT_EQ(GameVals.forcePools.size(), 2u);
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(ForcePoolEditor, AnIconPickedOnTheIconIsKeptWithItsPathAndRecordedWithTheOwner) {
  AddPool("A", 0);
  AddPool("B", 0);
  const QString icon = temp.file(QStringLiteral("tank.bmp"));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(qRgb(200, 0, 0));
  ASSERT_TRUE(picture.save(icon));
  auto editor = open();
  Ui::TForcePools* ui = editor->form();
  // Answers are used in the order queued: the first click is cancelled, the second gets the file.
  dialogs.answerOpen(std::nullopt).answerOpen(icon);
  QTest::mouseClick(ui->Image1, Qt::LeftButton);  // cancelled: nothing
  EXPECT_EQ(GameVals.forcePools[2].iconFile, QString());
  QTest::mouseClick(ui->Image1, Qt::LeftButton);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].caption, QStringLiteral("Select Force Pool Icon"));
  EXPECT_EQ(GameVals.forcePools[2].iconFile, icon);
  ASSERT_FALSE(ui->Image1->pixmap().isNull());
  // The saved picture is only 8 by 8, so a red pixel at 30, 30 shows that it was enlarged for
  // display.
  EXPECT_EQ(ui->Image1->pixmap().toImage().pixel(30, 30), qRgb(200, 0, 0));
  // The owner: Anna, the second entry the game master's box offers.
  ui->cbPoolPlr->setCurrentIndex(1);
  editor->cbPoolPlrClick();
  EXPECT_EQ(GameVals.forcePools[2].poolOwner, 1);
  EXPECT_TRUE(ReplayLog.empty());
  clickPool(*editor, 1);
  ASSERT_EQ(ReplayLog.size(), 1u) << "icon and owner of one pool: one entry";
  DynamicArray<int> flags(10, 0);
  // Changes to one pool gather until the editor moves on, so the single entry has two flags set,
  // with the new owner in the third parameter and the icon's path in Texts.
  flags[PoolFlagOwner] = flags[PoolFlagIcon] = 1;
  EXPECT_EQ(flagsOf(ReplayLog[0]), flags);
  EXPECT_EQ(ReplayLog[0].Params[2], 1);
  ASSERT_EQ(ReplayLog[0].Texts.size(), 1u);
  EXPECT_EQ(ReplayLog[0].Texts[0], icon);
}

TEST_F(ForcePoolEditor, OutsideTheGamePlayViewNothingIsRecorded) {
  // Undoes what the set-up turned on. The edits still reach the game, only the log stays empty.
  SetGamePlayViewOn(false);
  auto editor = open();
  editor->btnFPNewClick();
  editor->form()->edtPoolNam->setText(QString());
  QTest::keyClicks(editor->form()->edtPoolNam, "X");
  editor->btnDoneClick();
  EXPECT_EQ(GameVals.forcePools[2].name, QStringLiteral("X"));
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(ForcePoolEditor, TheOwnerOfANewPoolIsReadableInTheWindowThatOpenedWithoutPools) {
  // The window opens with no pool, its owner box empty; New fills the box with the game
  // master's name, which must show whole.
  auto editor = open();
  // Shown before the pool is made, so the window is laid out while the owner box is still empty;
  // creating the pool first would not test the case.
  editor->show();
  QCoreApplication::processEvents();
  editor->btnFPNewClick();
  // Lets pending layout and paint events run, so the texts are measured at the sizes the user
  // would see.
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->form()->cbPoolPlr->currentText(), QStringLiteral("GameMaster"));
  const QStringList clipped = ClippedTexts(*editor);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QStringLiteral(", ")).toStdString();
}
}  // namespace
