// Advance Turn from the main window: the dialog shows the turn and forces the known-units
// recompute when the set-up ends; its OK ends the turn, then the game is saved under a new name
// and closed as ticked; Cancel changes nothing, and a save that is cancelled keeps the game open.
#include "AdvanceTurnCommand.h"
#include "GameFile.h"
#include "GameFileCommands.h"
#include "GameUndo.h"
#include "GameWindowFixture.h"
#include "MapUndo.h"
#include "TGMEAdvTrn.h"
#include "ui_TGMEAdvTrn.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <optional>

namespace {

class AdvanceTurnTest : public GameWindowTest {
 protected:
  void OpenGameAtTurn(int turn) {
    LogOnAs(0, {QString()});
    const QString path = WriteGame(QStringLiteral("Turns.gme"), turn, {{"Anna", ""}, {"Bert", ""}});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    GameVals.turnNames = {{QStringLiteral("SetUp (Turn 0)")}, {QStringLiteral("Dawn")}};
  }
  // The turn a saved game file holds, read without its map.
  static int SavedTurn(const QString& path) {
    if (!LoadGameFile(path, true, true, false)) return -1;
    return GameVals.turn;
  }
  // Whether a saved game carries bytes after its log: reading it makes them the turn start.
  static bool SavedWithTurnStart(const QString& path) {
    QFile::remove(ReplayStartFile());
    return LoadGameFile(path, true, false, false) && QFileInfo(ReplayStartFile()).size() > 0;
  }
};

TEST_F(AdvanceTurnTest, TheDialogShowsTheTurnAndLeavingTheSetUpAlwaysRecomputes) {
  struct Case {
    int turn;
    const char* caption;
    bool knownTicked;
    bool knownEnabled;
  } cases[] = {{0, "Current Turn: 0 SetUp (Turn 0)", true, false}, {1, "Current Turn: 1 Dawn", false, true},
               {4, "Current Turn: 4 ", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    GameVals.turn = c.turn;
    GameVals.turnNames = {{QStringLiteral("SetUp (Turn 0)")}, {QStringLiteral("Dawn")}};
    TGMEAdvTrn dialog(nullptr);
    Ui::TGMEAdvTrn* d = dialog.form();
    EXPECT_EQ(d->lblCurTrn->text(), QStringLiteral("Current Turn:  -"));
    dialog.FormActivate();
    EXPECT_EQ(d->lblCurTrn->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(d->cbKnownUnits->isChecked(), c.knownTicked);
    EXPECT_EQ(d->cbKnownUnits->isEnabled(), c.knownEnabled);
    EXPECT_TRUE(d->cbAdvTrn->isChecked());
    EXPECT_FALSE(d->cbClearReplay->isChecked());
    EXPECT_TRUE(d->cbSaveGme->isChecked() && d->cbExit->isChecked());
  }
}

TEST_F(AdvanceTurnTest, OkEndsTheTurnThenSavesAndClosesAsTicked) {
  struct Case {
    const char* what;
    int turn;
    std::function<void(Ui::TGMEAdvTrn&)> tick;  // changes to the default ticks
    bool ok;                                    // OK, else Cancel
    std::optional<std::optional<QString>> save; // the save dialog's answer, when it is asked
    int result;
    int turnAfter;
    bool stillOpen;
  };
  const QString saved = folder.path() + QStringLiteral("Games/Next.gme");
  const Case cases[] = {
      {"the defaults leave the set-up, save and close", 0, {}, true, saved, 7, 1, false},
      {"save cancelled: the game stays open", 0, {}, true, std::optional<QString>(), 7, 1, true},
      {"save without exit", 2, [](Ui::TGMEAdvTrn& d) { d.cbExit->setChecked(false); }, true, saved, 3, 3, true},
      {"exit without save", 2, [](Ui::TGMEAdvTrn& d) { d.cbSaveGme->setChecked(false); }, true, {}, 5, 3,
       false},
      {"every option unticked changes nothing", 2,
       [](Ui::TGMEAdvTrn& d) {
         for (QCheckBox* box : {d.cbAdvTrn, d.cbKnownUnits, d.cbClearReplay, d.cbClearCmbt, d.cbClearMoves,
                                d.cbSaveGme, d.cbExit})
           box->setChecked(false);
       },
       true, {}, 1, 2, true},
      {"cancel changes nothing", 2, {}, false, {}, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(saved);
    OpenGameAtTurn(c.turn);
    if (testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(ui()->lblTurn->text(), QStringLiteral("Turn: %1").arg(c.turn, 3, 10, QLatin1Char('0')));
    for (units_struct& unit : Units) unit.moved = 1;
    int result = -1;
    otherModal = [&](QDialog& dialog) -> int {
      auto* advance = qobject_cast<TGMEAdvTrn*>(&dialog);
      if (!advance) return 0;
      if (c.tick) c.tick(*advance->form());
      if (c.ok) advance->btnAdvTrnClick();
      else advance->form()->Ok->click();
      return result = advance->result();
    };
    if (c.save) dialogs->answerSave(*c.save);
    // A started game is saved with its turn start file, made by the advance when the game had
    // none yet: no box reports a missing one.
    (c.turn > 0 ? static_cast<void>(ui()->SB_AdvTrn->click()) : ui()->MM_AdvanceTurn->trigger());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(GameVals.gameLoaded, c.stillOpen);
    EXPECT_EQ(MapData.Loaded, c.stillOpen);
    EXPECT_EQ(ui()->MM_AdvanceTurn->isEnabled(), c.stillOpen);
    EXPECT_EQ(ui()->MM_SaveGame->isEnabled(), c.stillOpen);
    if (c.stillOpen) {
      EXPECT_EQ(GameVals.turn, c.turnAfter);
      // The play panel's label shows the turn the game is at.
      EXPECT_EQ(ui()->lblTurn->text(), QStringLiteral("Turn: %1").arg(c.turnAfter, 3, 10, QLatin1Char('0')));
      for (const units_struct& unit : Units) EXPECT_EQ(unit.moved, c.result == 1 || !c.ok ? 1 : 0);
    }
    const bool savedNew = c.save && c.save->has_value();
    EXPECT_EQ(QFile::exists(saved), savedNew);
    if (savedNew) {
      EXPECT_EQ(SavedTurn(saved), c.turnAfter) << "the file holds the turn just begun";
      if (c.stillOpen) {
        EXPECT_EQ(GameVals.gameFile, saved);
      }
      EXPECT_TRUE(SavedWithTurnStart(saved)) << "a started game carries its turn start";
    }
    otherModal = {};
    if (!GameVals.gameLoaded) continue;
    ResetAllData();
  }
}

TEST_F(AdvanceTurnTest, ClearReplayStartsTheTurnStartFileAtTheNewTurn) {
  OpenGameAtTurn(3);
  ReplayLog.resize(2);
  AnswerAdvanceTurn({.clearReplay = true});
  ui()->MM_AdvanceTurn->trigger();
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_EQ(GameVals.turn, 4);
  EXPECT_EQ(SavedTurn(ReplayStartFile()), 4);
}

// The new turn's start holds the pieces as the turn ended, moved and fought, and the Game Play
// view coming on again after the dialog writes no other start over it; the game goes on with
// the marks cleared.
TEST_F(AdvanceTurnTest, TheNewTurnStartKeepsTheMoveAndCombatMarksTheTurnEndedWith) {
  OpenGameAtTurn(3);
  ASSERT_EQ(ViewMode, 3);
  units_struct piece;
  piece.id = QStringLiteral("P1");
  piece.moved = 1;
  piece.fought = 1;
  Units = {piece};
  ReplayLog.resize(2);
  AnswerAdvanceTurn({.clearReplay = true});
  ui()->MM_AdvanceTurn->trigger();
  ASSERT_EQ(ViewMode, 3);
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].moved, 0);
  EXPECT_EQ(Units[0].fought, 0);
  ASSERT_TRUE(LoadGameFile(ReplayStartFile(), true, true, false));
  EXPECT_EQ(GameVals.turn, 4);
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].moved, 1);
  EXPECT_EQ(Units[0].fought, 1);
}

// A step taken in the turn is not taken back across its end: after Advance Turn, saved and
// kept open, Undo is off and the window, the game and the file it wrote agree on the new turn.
TEST_F(AdvanceTurnTest, UndoReachesNoFurtherBackThanTheTurnsEnd) {
  LogOnAs(2, {QString()});
  const QString path = WriteGame(QStringLiteral("Turns.gme"), 2, {{"GameMaster", "", true}, {"Blue", ""}, {"Red", ""}});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  ASSERT_EQ(ViewMode, 3);
  PrepareGameUndo(-1, QStringLiteral("Play Cards"));
  ApplyGameUndo(1);
  ASSERT_TRUE(ui()->UnDoIt->isEnabled());
  ASSERT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Play Cards"));
  const QString saved = folder.path() + QStringLiteral("Games/Turn3.gme");
  AnswerAdvanceTurn({.save = true});
  dialogs->answerSave(saved);
  ui()->SB_AdvTrn->click();
  ASSERT_EQ(GameVals.turn, 3);
  ASSERT_TRUE(GameVals.gameLoaded);
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QString());
  form->UnDoItClick();
  EXPECT_EQ(GameVals.turn, 3);
  EXPECT_EQ(ui()->lblTurn->text(), QStringLiteral("Turn: 003"));
  EXPECT_EQ(SavedTurn(saved), 3);
  otherModal = {};
}

// The status line after the turn's end says what became of the game: saved under the new name,
// or, when no save was made (not ticked, or cancelled), where the game stands now; never the
// "Game Saved: " of a save from the turn before.
TEST_F(AdvanceTurnTest, TheStatusLineNamesASaveOnlyWhenTheAdvanceMadeOne) {
  const struct {
    const char* what;
    bool saveTicked;
    std::optional<QString> answer;  // to the save dialog, when it is asked
    const char* status;
  } cases[] = {
      {"Save Game unticked", false, std::nullopt, "Game Active Turn 3"},
      {"the save cancelled", true, std::nullopt, "Game Active Turn 3"},
      {"saved under a new name", true, QStringLiteral("Next.gme"), "Game Saved: Next.gme"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenGameAtTurn(2);
    if (testing::Test::HasFatalFailure()) return;
    ui()->MM_SaveGame->trigger();
    ASSERT_EQ(form->StatusText(), QStringLiteral("Game Saved: Turns.gme"));
    AnswerAdvanceTurn({.save = c.saveTicked});
    if (c.saveTicked)
      dialogs->answerSave(c.answer ? std::optional<QString>(folder.path() + QStringLiteral("Games/") + *c.answer)
                                   : std::optional<QString>());
    ui()->SB_AdvTrn->click();
    ASSERT_TRUE(GameVals.gameLoaded);
    ASSERT_EQ(GameVals.turn, 3);
    EXPECT_EQ(form->StatusText().toStdString(), c.status);
    otherModal = {};
    ResetAllData();
  }
}

// The play panel's Advance Turn ends a turn for a player only: a visitor's click opens nothing.
TEST_F(AdvanceTurnTest, TheButtonDoesNothingForAVisitor) {
  const QString path = WriteGame(QStringLiteral("Turns.gme"), 1, {{"Anna", ""}, {"Bert", ""}});
  ASSERT_EQ(OpenGameFile(*form, path), 1);  // the log-on answers as a visitor
  ASSERT_EQ(GameVals.loggedOnPlayer, -1);
  form->SetViewMode(3);
  int dialogs = 0;
  otherModal = [&dialogs](QDialog& dialog) -> int {
    if (qobject_cast<TGMEAdvTrn*>(&dialog)) ++dialogs;
    return 0;
  };
  ASSERT_TRUE(ui()->SB_AdvTrn->isEnabled());
  ui()->SB_AdvTrn->click();
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(GameVals.turn, 1);
  // Logged on, the same click opens the dialog.
  LogOnAs(1, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  ui()->SB_AdvTrn->click();
  EXPECT_EQ(dialogs, 1);
  otherModal = {};
}
}  // namespace
