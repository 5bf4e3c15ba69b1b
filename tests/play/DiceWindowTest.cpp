// The dice window as a player uses it from the main window: opened by its commands, each roll
// shown, sounded when the sound file is there, and recorded in the replay log only in the Game
// Play view; a message joins the log the same way; an undo keeps the rolls made after it.
#include "GameAction.h"
#include "GameFileCommands.h"
#include "GameWindowFixture.h"
#include "MapUtilities.h"
#include "ProgramRandom.h"
#include "ReplayRecording.h"
#include "SoundPlayback.h"
#include "TGMEDice.h"
#include "ui_TGMEDice.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

namespace {

class DiceWindowTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    // Every sound the program starts is heard here instead of on a device.
    InstallSoundPlayer([this](const QString& path, int mode) {
      sounds << QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(mode);
      return true;
    });
    LogOnAs(1, {QString()});
    const QString path = WriteGame(QStringLiteral("Dice.gme"), 0, {{"Anna", ""}, {"Bert", ""}});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  }
  void TearDown() override {
    InstallSoundPlayer(PlaySoundWithQt);
    GameWindowTest::TearDown();
  }
  // The sound as the program folder ships it.
  void ShipDiceSound() {
    CopyShippedData(folder.path(), {QStringLiteral("Sounds")});
    ASSERT_TRUE(QFile::exists(folder.path() + QStringLiteral("Sounds/dice.wav")));
  }
  // Rolls in the window, opening it from the play panel's button unless it is open already
  // (a window opened in Game Play stays open when the view changes).
  void Roll(uint32_t seed, int count, int sides) {
    if (!GMEDice || !GMEDice->isVisible()) ui()->SB_RollDice->click();
    ASSERT_TRUE(GMEDice && GMEDice->isVisible());
    GMEDice->form()->udNum->setValue(count);
    GMEDice->form()->udSides->setValue(sides);
    SeedProgramRandom(seed);
    QTest::mouseClick(GMEDice->form()->btnRoll, Qt::LeftButton);
  }
  QString Memo() const { return GMEDice->form()->Memo1->toPlainText(); }
  QStringList sounds;
};

TEST_F(DiceWindowTest, ARollIsShownSoundedAndRecordedInGamePlayOnly) {
  ShipDiceSound();
  // Seeded rolls worked out by hand from the generator's steps.
  struct Case {
    int view;
    uint32_t seed;
    int count, sides;
    const char* memo;
    DynamicArray<int> values;
  } cases[] = {
      {3, 77, 3, 6, "Results: 8\n3 1 4 ", {3, 1, 4}},
      {3, 31, 4, 10, "Results: 17\n10 1 2 4 ", {10, 1, 2, 4}},
      {3, 77, 1, 1, "Results: 1\n1 ", {1}},
      {2, 77, 3, 6, "Results: 8\n3 1 4 ", {}},
      {1, 31, 4, 10, "Results: 17\n10 1 2 4 ", {}},
  };
  for (const Case& c : cases) {
    form->SetViewMode(c.view);
    ASSERT_EQ(ViewMode, c.view);
    ReplayLog.clear();
    sounds.clear();
    Roll(c.seed, c.count, c.sides);
    EXPECT_EQ(Memo(), QString::fromLatin1(c.memo)) << c.view << " " << c.seed;
    EXPECT_EQ(sounds, QStringList{QStringLiteral("dice.wav:1")}) << c.view;
    if (c.view != 3) {
      EXPECT_TRUE(ReplayLog.empty()) << "recorded in view " << c.view;
      continue;
    }
    ASSERT_EQ(ReplayLog.size(), 1u);
    const replay_struct& entry = ReplayLog[0];
    EXPECT_EQ(entry.EntryType, ReplayDiceRoll);
    EXPECT_EQ(entry.Player, 1);
    EXPECT_EQ(entry.Params[0], c.count);
    EXPECT_EQ(entry.Params[1], c.sides);
    EXPECT_EQ(entry.Items, c.values);
  }
}

TEST_F(DiceWindowTest, WithoutTheSoundFileARollIsSilentAndAsksNothing) {
  form->SetViewMode(3);
  Roll(77, 3, 6);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(Memo(), QStringLiteral("Results: 8\n3 1 4 "));
  EXPECT_EQ(ReplayLog.size(), 1u);
}

TEST_F(DiceWindowTest, TheWindowIsMadeOnceStartsEmptyAndBothCommandsShowIt) {
  // Made the first time something needs it, not with the main window; then kept.
  EXPECT_TRUE(form->findChildren<TGMEDice*>().isEmpty());
  TGMEDice* const made = DiceWindow(form.get());
  EXPECT_EQ(DiceWindow(form.get()), made);
  EXPECT_EQ(form->findChildren<TGMEDice*>().size(), 1);
  ASSERT_TRUE(GMEDice);
  EXPECT_FALSE(GMEDice->isVisible());
  EXPECT_EQ(GMEDice->windowTitle(), QStringLiteral("Dice"));
  EXPECT_EQ(Memo(), QStringLiteral("Results\n"));
  EXPECT_EQ(GMEDice->form()->udNum->value(), 1);
  EXPECT_EQ(GMEDice->form()->udSides->value(), 6);
  EXPECT_EQ(GMEDice->form()->udSides->maximum(), 100);
  EXPECT_FALSE(GMEDice->form()->btnAddMsg->isEnabled());

  form->SetViewMode(3);
  ASSERT_TRUE(ui()->MM_RollDice->isEnabled());
  ui()->MM_RollDice->trigger();
  EXPECT_TRUE(GMEDice->isVisible());
  EXPECT_FALSE(GMEDice->isModal());
  GMEDice->form()->btnDone->click();
  EXPECT_FALSE(GMEDice->isVisible());
  // Shown again, it keeps the last roll until the next one.
  Roll(77, 1, 1);
  GMEDice->form()->btnDone->click();
  ui()->SB_RollDice->click();
  EXPECT_EQ(Memo(), QStringLiteral("Results: 1\n1 "));
  EXPECT_EQ(form->findChildren<TGMEDice*>().size(), 1);
  EXPECT_EQ(GMEDice, made);
  // What is typed into the two edit boxes is what the next roll uses.
  struct Typed {
    const char* box;
    const char* text;
    QSpinBox* upDown;
    int value;
  } typed[] = {{"Edit2", "3", GMEDice->form()->udNum, 3}, {"Edit1", "6", GMEDice->form()->udSides, 6}};
  GMEDice->form()->udSides->setValue(20);
  for (const Typed& t : typed) {
    auto* edit = GMEDice->findChild<QLineEdit*>(QString::fromLatin1(t.box));
    ASSERT_TRUE(edit) << t.box;
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(t.text));
    EXPECT_EQ(t.upDown->value(), t.value) << t.box;
  }
  SeedProgramRandom(77);
  QTest::mouseClick(GMEDice->form()->btnRoll, Qt::LeftButton);
  EXPECT_EQ(Memo(), QStringLiteral("Results: 8\n3 1 4 "));
}

TEST_F(DiceWindowTest, AMessageIsAddedOnlyWithTextAndRecordedOnlyInGamePlay) {
  ui()->SB_RollDice->click();
  Ui::TGMEDice* dice = GMEDice->form();
  EXPECT_FALSE(dice->btnAddMsg->isEnabled());
  QTest::keyClicks(dice->edtMsg, QStringLiteral("Attack on the bridge"));
  EXPECT_TRUE(dice->btnAddMsg->isEnabled());
  dice->edtMsg->clear();
  EXPECT_FALSE(dice->btnAddMsg->isEnabled());
  dice->edtMsg->setText(QStringLiteral("Attack on the bridge"));

  form->SetViewMode(2);
  dice->btnAddMsg->click();
  EXPECT_TRUE(ReplayLog.empty());

  form->SetViewMode(3);
  QTest::mouseClick(dice->btnAddMsg, Qt::LeftButton);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayDiceMessage);
  EXPECT_EQ(ReplayLog[0].Player, 1);
  EXPECT_EQ(ReplayLog[0].Text, QStringLiteral("Attack on the bridge"));
  EXPECT_EQ(dice->edtMsg->text(), QStringLiteral("Attack on the bridge"));
  EXPECT_EQ(Memo(), QStringLiteral("Results\n"));  // nothing shown
}

TEST_F(DiceWindowTest, UndoingAnEarlierActionKeepsTheRollMadeAfterIt) {
  form->SetViewMode(3);
  game_action_struct action;
  action.caption = QStringLiteral("Edit Players");
  action.change = [](DynamicArray<int>&) {
    Players[0].name = QStringLiteral("Changed");
    return true;
  };
  ASSERT_TRUE(PerformGameAction(action));
  Roll(31, 4, 10);
  ASSERT_TRUE(ui()->UnDoIt->isEnabled());
  ui()->UnDoIt->click();
  EXPECT_EQ(Players[0].name, QStringLiteral("Anna"));
  bool rollKept = false;
  for (const replay_struct& entry : ReplayLog)
    if (entry.EntryType == ReplayDiceRoll && entry.Items == DynamicArray<int>({10, 1, 2, 4}))
      rollKept = true;
  EXPECT_TRUE(rollKept);
}

}  // namespace
