// The three working views, the log-on (players, visitors, wrong passwords) and the password
// request by which other players confirm an action.
#include "GameAction.h"
#include "GameFileCommands.h"
#include "GameLogOn.h"
#include "GameWindowFixture.h"
#include "PasswordBoxProbe.h"
#include "PlayerLogOn.h"
#include "TGMEPasswordReq.h"
#include "TGme_EditPlayerForm.h"
#include "ui_TGme_EditPlayerForm.h"
#include "ui_TGMEPasswordReq.h"

#include <QMenu>
#include <QTest>

namespace {

// Drives the main window through opening a game, log-ons, view switches, confirmation by password
// and undo, and compares its widgets with the globals ViewMode, GameVals and Players. Dialogs are
// answered by callbacks: logOnScript plays the log-on dialog and otherModal the other modal ones,
// so a test sets them before the call that brings the dialog up. Opening a game includes a log-on,
// so the script in force when Open runs decides who is seated. Seats are indices into Players in
// the order given to Open, and -1 is a visitor.
class GameViewsTest : public GameWindowTest {
 protected:
  // A failed opening is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a
  // function that returns a value. The test then runs on, so its later checks may fail as a
  // consequence.
  QString Open(int turn, std::initializer_list<FixturePlayer> players) {
    const QString path = WriteGame(QStringLiteral("Game.gme"), turn, players);
    EXPECT_EQ(OpenGameFile(*form, path), 1);
    return path;
  }
  // One character for each item, in the order map creation, game creation, game play. With only
  // game play checked the result is "--x", which also shows that the other two were unchecked.
  QString Checked() const {
    QString checked;
    for (QAction* item : {ui()->MM_MapCreationMode, ui()->MM_GameCreationMode, ui()->MM_GamePlayMode})
      checked += item->isChecked() ? QLatin1Char('x') : QLatin1Char('-');
    return checked;
  }
};

TEST_F(GameViewsTest, EachViewShowsItsPanelAndMenus) {
  // Set before Open, because the log-on takes place while the game is being opened.
  LogOnAs(0, {QString()});
  Open(0, {{"Anna", ""}});
  struct Case {
    int view;
    const char* checked;
    bool maps, games;
  } cases[] = {{1, "x--", true, false}, {3, "--x", false, true}, {2, "-x-", false, true}};
  // The cases end on view 2, so the click on SB_PlayView after the loop is a real change to view
  // 3.
  for (const Case& c : cases) {
    form->SetViewMode(c.view);
    EXPECT_EQ(ViewMode, c.view);
    EXPECT_EQ(Checked(), QString::fromLatin1(c.checked)) << c.view;
    // isVisibleTo tells whether the panel would show if the form were shown, so the result does
    // not depend on the form being on the screen.
    EXPECT_EQ(ui()->pnlMapEdtSpdBtns->isVisibleTo(form.get()), c.view == 1);
    EXPECT_EQ(ui()->pnlGmeEdtSpdBtns->isVisibleTo(form.get()), c.view == 2);
    EXPECT_EQ(ui()->pnlGmePlySpdBtns->isVisibleTo(form.get()), c.view == 3);
    EXPECT_EQ(ui()->pnlGmeInfo->isVisibleTo(form.get()), c.view != 1);
    EXPECT_EQ(ui()->MM_Maps->menuAction()->isEnabled(), c.maps);
    EXPECT_EQ(ui()->MM_Games->menuAction()->isEnabled(), c.games);
    EXPECT_TRUE(ui()->MM_GameCreationMode->isEnabled()) << "a game is loaded";
  }
  // The buttons switch the same way.
  ui()->SB_PlayView->click();
  EXPECT_EQ(ViewMode, 3);
  ui()->SB_MapView->click();
  EXPECT_EQ(ViewMode, 1);
  ui()->MM_GameCreationMode->trigger();
  EXPECT_EQ(ViewMode, 2);
  // Any other value only unchecks the items.
  form->SetViewMode(7);
  EXPECT_EQ(Checked(), QStringLiteral("---"));
  // The view is still the 2 set by the menu item above: an unknown number clears the check marks
  // but is not stored.
  EXPECT_EQ(ViewMode, 2);
}

TEST_F(GameViewsTest, AStartedGameLocksMapCreationInGamePlay) {
  LogOnAs(0, {QString()});
  Open(0, {{"Anna", ""}, {"Master", "", true}});
  form->SetViewMode(3);
  EXPECT_TRUE(ui()->MM_MapCreationMode->isEnabled()) << "turn 0: the set-up may still change";
  // The turn is written straight into the global, so the view is entered anew before the items are
  // looked at.
  GameVals.turn = 1;
  form->SetViewMode(2);
  form->SetViewMode(3);
  EXPECT_FALSE(ui()->MM_MapCreationMode->isEnabled());
  EXPECT_FALSE(ui()->SB_MapView->isEnabled());
  EXPECT_FALSE(ui()->MM_GameCreationMode->isEnabled()) << "a player cannot edit a started game";
  // The game master can return to the game's set-up, never to the map.
  GameVals.loggedOnPlayer = 1;
  form->SetViewMode(3);
  EXPECT_TRUE(ui()->MM_GameCreationMode->isEnabled());
  EXPECT_FALSE(ui()->MM_MapCreationMode->isEnabled());
  // A log-on in Game Play keeps the lock.
  LogOnAs(0, {QString()});
  // LogOnAs only prepares the answer; this trigger opens the dialog and moves the seat from 1 back
  // to 0.
  ui()->MM_SwitchPlr->trigger();
  EXPECT_EQ(GameVals.loggedOnPlayer, 0);
  EXPECT_FALSE(ui()->MM_MapCreationMode->isEnabled());
}

TEST_F(GameViewsTest, WithoutAGameMapCreationCannotReachTheGameViews) {
  ASSERT_EQ(form->OpenMap(folder.path() + QStringLiteral("Maps/Sample Map.qm3"), false), 1);
  form->ReturnToMapMode();
  EXPECT_EQ(ViewMode, 1);
  EXPECT_FALSE(ui()->MM_GameCreationMode->isEnabled());
  EXPECT_FALSE(ui()->SB_GameView->isEnabled());
  EXPECT_FALSE(ui()->MM_GamePlayMode->isEnabled()) << "only a log-on opens Game Play";
  EXPECT_FALSE(ui()->MM_Games->menuAction()->isEnabled());
}

TEST_F(GameViewsTest, AVisitorWatchesAndCanLogOnAgain) {
  // Takes the visitor's way out of the dialog, so Anna's password is not asked for.
  logOnScript = [](TPlrLogOn& dialog) {
    dialog.btnVisitorClick();
    return 1;
  };
  Open(0, {{"Anna", "pw"}});
  EXPECT_EQ(GameVals.loggedOnPlayer, -1);
  EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: Visitor (-1)"));
  EXPECT_FALSE(ui()->MM_GameEdit->menuAction()->isEnabled());
  EXPECT_TRUE(ui()->MM_GamePlay->menuAction()->isEnabled());
  EXPECT_TRUE(ui()->MM_SwitchPlr->isEnabled()) << "the seat can be taken again";
  EXPECT_FALSE(ui()->MM_PlaceUnits->isEnabled());
  // For a visitor the check mark and ViewMode disagree: Game Play is checked while ViewMode is
  // still 2, as tested below. The view must not be inferred from the checked item.
  EXPECT_TRUE(ui()->MM_GamePlayMode->isChecked());
  EXPECT_FALSE(ui()->MM_GamePlayMode->isEnabled());
  EXPECT_FALSE(ui()->MM_MapCreationMode->isChecked());
  EXPECT_FALSE(ui()->MM_MapCreationMode->isEnabled());
  EXPECT_FALSE(ui()->MM_GameCreationMode->isEnabled());
  // The casts give the braced list one element type; the buttons' own classes could differ, and
  // the loop's list would then not be deduced.
  for (QWidget* button : {static_cast<QWidget*>(ui()->SB_MapView), static_cast<QWidget*>(ui()->SB_GameView),
                          static_cast<QWidget*>(ui()->SB_PlayView), static_cast<QWidget*>(ui()->SB_EditPlayers),
                          static_cast<QWidget*>(ui()->SB_QuickGmeXMode)})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  EXPECT_TRUE(ui()->SB_SaveGame->isEnabled());
  EXPECT_EQ(ViewMode, 2) << "the view itself is not switched";

  LogOnAs(0, {QStringLiteral("pw")});
  ui()->MM_SwitchPlr->trigger();
  EXPECT_EQ(GameVals.loggedOnPlayer, 0);
  EXPECT_TRUE(ui()->MM_GameEdit->menuAction()->isEnabled());
  EXPECT_TRUE(ui()->MM_GamePlayMode->isEnabled());
  EXPECT_TRUE(ui()->SB_QuickGmeXMode->isEnabled());
  EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: Anna (0)"));
}

TEST_F(GameViewsTest, WrongPasswordsChangeNothing) {
  LogOnAs(1, {QStringLiteral("pw")});
  Open(0, {{"Anna", "Secret"}, {"Bert", "pw"}});
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  // Copied before the wrong entries, so that the comparison at the end shows the stored value was
  // left alone.
  const QString stored = Players[0].password;
  QString info;
  bool stillOpen = false;
  bool masked = false;
  // Results are copied into locals and checked after the trigger returns. As masked and stillOpen
  // start out false, the checks also fail if the script is not run at all.
  logOnScript = [&](TPlrLogOn& dialog) {
    Ui::TPlrLogOn* form = dialog.form();
    masked = form->ebPsw->echoMode() == QLineEdit::Password;
    form->cmboPlr->setCurrentIndex(0);
    // The entries differ from "Secret" by one letter's case, by a trailing space and by full
    // capitals, so the check may neither fold case nor trim.
    for (const char* wrong : {"secret", "Secret ", "SECRET"}) {
      form->ebPsw->setText(QString::fromLatin1(wrong));
      dialog.btnLogInClick();
    }
    info = form->lblInf->text();
    stillOpen = dialog.result() != QDialog::Accepted;
    EXPECT_EQ(form->ebPsw->text(), QStringLiteral("SECRET")) << "the box keeps what was typed";
    // Bert held seat 1 until now. Since the seat is already given up here, cancelling has no
    // earlier player to return to.
    EXPECT_EQ(GameVals.loggedOnPlayer, -1) << "opening the dialog logs the last player off";
    dialog.reject();
    return 0;
  };
  ui()->MM_SwitchPlr->trigger();
  EXPECT_TRUE(masked);
  EXPECT_EQ(info, QStringLiteral("Password incorrect, try again."));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(GameVals.loggedOnPlayer, -1) << "a cancelled log-on leaves a visitor";
  EXPECT_EQ(Players[0].password, stored);
  EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: Visitor (-1)"));
}

TEST_F(GameViewsTest, ALogOnWithNoPlayersOffersOnlyTheVisitor) {
  Open(0, {});
  // Seated by hand, so that the -1 expected at the end cannot be left over from opening the game.
  GameVals.loggedOnPlayer = 0;
  TPlrLogOn dialog(form.get());
  EXPECT_EQ(dialog.form()->cmboPlr->count(), 0);
  EXPECT_FALSE(dialog.form()->ebPsw->isEnabled());
  // With no player to pick, the log-in must be refused and leave the result short of Accepted.
  dialog.btnLogInClick();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  dialog.btnVisitorClick();
  EXPECT_EQ(GameVals.loggedOnPlayer, -1);
}

TEST_F(GameViewsTest, PlayersConfirmWithTheirOwnPasswords) {
  Open(0, {{"Anna", "Secret"}, {"Bert", "pw"}, {"Carl", ""}});
  TGMEPasswordReq* request = PasswordRequestForm();
  ASSERT_NE(request, nullptr);
  QStringList shown;
  int wrongTries = 0;
  // Each asked player types wrong three times, then right; the last one cancels.
  auto answer = [&](QDialog& dialog, std::map<QString, QString> right, bool cancelLast) -> int {
    auto* form = static_cast<TGMEPasswordReq&>(dialog).form();
    auto& req = static_cast<TGMEPasswordReq&>(dialog);
    // Position moves on only when an entry is accepted, so the loop ends only if each player asked
    // has the right password in the map, or the last one cancels.
    while (req.Position < req.AskCount) {
      const QString name = form->edtPlrNam->text();
      EXPECT_EQ(form->edtPsw->echoMode(), QLineEdit::Password);
      EXPECT_FALSE(form->edtPlrNam->isEnabled());
      shown << form->Label5->text() << name;
      for (int i = 0; i < 3; ++i) {
        form->edtPsw->setText(QStringLiteral("wrong"));
        const int before = req.Position;
        req.btnOkClick();
        EXPECT_EQ(req.Position, before);
        EXPECT_TRUE(form->edtPsw->text().isEmpty()) << "a wrong entry is emptied";
        ++wrongTries;
      }
      // With two players asked, this holds once Position is 1, after the first was accepted. The
      // test follows the wrong tries, so a cancelled run adds to wrongTries as well.
      if (cancelLast && req.Position == req.AskCount - 1) {
        req.reject();
        return req.result();
      }
      form->edtPsw->setText(right[name]);
      req.btnOkClick();
    }
    return req.result();
  };
  otherModal = [&](QDialog& dialog) {
    return answer(dialog, {{"Anna", "Secret"}, {"Bert", "pw"}}, false);
  };
  // The numbers are indices into Players: Anna and Bert are asked, Carl is not.
  EXPECT_EQ(ConfirmByPlayers({0, 1}), 1);
  // Two players with three wrong tries each make 6. Counted here, before the cancelled run below
  // raises the same counter.
  EXPECT_EQ(wrongTries, 6);
  otherModal = [&](QDialog& dialog) { return answer(dialog, {{"Anna", "Secret"}}, true); };
  // One cancel fails the whole request, although Anna had already confirmed.
  EXPECT_EQ(ConfirmByPlayers({0, 1}), -1);
  // Nothing an onlooker sees names a password or what it is made from.
  for (const QString& text : shown) {
    EXPECT_FALSE(text.contains(QStringLiteral("Secret")));
    EXPECT_FALSE(text.contains(Players[0].password));
  }
  EXPECT_EQ(request->windowTitle(), QStringLiteral("Enter Password for Player"));
}

TEST_F(GameViewsTest, TheGameMasterLogsOnThroughTheDialogAndMayChangeAStartedGame) {
  Open(3, {{"Anna", "pw"}, {"Master", "gm", true}});
  ASSERT_EQ(GameVals.loggedOnPlayer, -1) << "opened by a visitor";
  struct Case {
    const char* name;
    const char* password;
    bool master;
    QStringList editable;
  } cases[] = {{"Master", "gm", true, {"Master", "Anna"}}, {"Anna", "pw", false, {"Anna"}}};
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    // Picked from the players the dialog lists, the password typed key by key, "Log -In Now".
    logOnScript = [&](TPlrLogOn& dialog) {
      Ui::TPlrLogOn* f = dialog.form();
      const int item = f->cmboPlr->findText(name);
      // findText gives -1 for a name that is not listed, so this reports a missing player.
      EXPECT_GE(item, 0) << c.name;
      f->cmboPlr->setCurrentIndex(item);
      QTest::keyClicks(f->ebPsw, QString::fromLatin1(c.password));
      f->btnLogIn->click();
      return dialog.result();
    };
    ui()->MM_SwitchPlr->trigger();
    // The seat number follows the order given to Open: Anna is 0 and Master is 1. A further case
    // would need its own number.
    EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: %1 (%2)").arg(name).arg(c.master ? 1 : 0));
    EXPECT_EQ(IsGameMasterLoggedOn(), c.master) << c.name;
    // The started game's set-up is the game master's alone.
    EXPECT_EQ(ViewMode, 3);
    EXPECT_EQ(ui()->MM_GameCreationMode->isEnabled(), c.master) << c.name;
    EXPECT_EQ(ui()->SB_GameView->isEnabled(), c.master) << c.name;
    EXPECT_FALSE(ui()->MM_MapCreationMode->isEnabled()) << c.name;
    // The player editor offers the game master every player (their own first), anyone else
    // their own record.
    QStringList offered;
    bool mayAdd = false;
    otherModal = [&](QDialog& dialog) {
      auto* editor = qobject_cast<TGme_EditPlayerForm*>(&dialog);
      // Another kind of dialog is simply dismissed; offered then stays empty and the comparison
      // below fails.
      if (!editor) return 0;
      editor->FormActivate();
      for (int i = 0; i < editor->form()->cmboPlr->count(); ++i) offered << editor->form()->cmboPlr->itemText(i);
      mayAdd = editor->form()->btnAddPlr->isEnabled();
      return 0;
    };
    ui()->MM_Players->trigger();
    EXPECT_EQ(offered, c.editable) << c.name;
    EXPECT_EQ(mayAdd, c.master) << c.name;
    // The callback refers to offered and mayAdd, which end with this pass, so it is removed before
    // they go. logOnScript refers to name in the same way and is replaced by the next pass or by
    // LogOnAs after the loop.
    otherModal = nullptr;
  }
  // The game master returns to the game's set-up.
  LogOnAs(1, {QStringLiteral("gm")});
  ui()->MM_SwitchPlr->trigger();
  ui()->MM_GameCreationMode->trigger();
  EXPECT_EQ(ViewMode, 2);
}

TEST_F(GameViewsTest, TheLogOnBoxGivesNothingBackAfterTheCheck) {
  Open(0, {{"Anna", "Secret"}});
  // Each way the dialog ends after a refused password was corrected.
  const std::pair<const char*, std::function<void(TPlrLogOn&)>> endings[] = {
      {"log in", [](TPlrLogOn& dialog) { dialog.btnLogInClick(); }},
      {"visitor", [](TPlrLogOn& dialog) { dialog.btnVisitorClick(); }},
      {"cancel", [](TPlrLogOn& dialog) { dialog.reject(); }},
  };
  for (const auto& [name, end] : endings) {
    TPlrLogOn dialog(form.get());
    QLineEdit* box = dialog.form()->ebPsw;
    dialog.form()->cmboPlr->setCurrentIndex(0);
    // Typed as key events so that the box builds up an undo history; QLineEdit's setText would
    // clear it.
    QTest::keyClicks(box, "wrong");
    dialog.btnLogInClick();
    // A refused log-in leaves the text in the box, so it is selected for "Secret" to replace it;
    // otherwise the box would hold "wrongSecret".
    box->selectAll();
    QTest::keyClicks(box, "Secret");
    end(dialog);
    EXPECT_EQ(TextsTheBoxGivesBack(*box), QStringList()) << name;
  }
  EXPECT_EQ(GameVals.loggedOnPlayer, -1) << "the last ending was a cancel";
}

TEST_F(GameViewsTest, ThePasswordRequestBoxGivesNothingBackAfterEachCheck) {
  Open(0, {{"Anna", "Secret"}, {"Bert", "pw"}});
  QStringList givenBack;
  otherModal = [&](QDialog& dialog) {
    auto& request = static_cast<TGMEPasswordReq&>(dialog);
    QLineEdit* box = request.form()->edtPsw;
    // Anna refuses "wrong" and accepts "Secret", then Bert accepts "pw". No selecting is needed in
    // between, because this dialog empties the box after a refused entry.
    const char* typed[] = {"wrong", "Secret", "pw"};
    for (const char* text : typed) {
      QTest::keyClicks(box, text);
      request.btnOkClick();
      givenBack << TextsTheBoxGivesBack(*box);
    }
    return request.result();
  };
  EXPECT_EQ(ConfirmByPlayers({0, 1}), 1);
  // A request cancelled with a password half typed.
  otherModal = [&](QDialog& dialog) {
    auto& request = static_cast<TGMEPasswordReq&>(dialog);
    QTest::keyClicks(request.form()->edtPsw, "Sec");
    request.reject();
    return request.result();
  };
  EXPECT_EQ(ConfirmByPlayers({0}), -1);
  // The request form outlives the cancelled run, so its box can still be examined after
  // ConfirmByPlayers has returned.
  givenBack << TextsTheBoxGivesBack(*PasswordRequestForm()->form()->edtPsw);
  EXPECT_EQ(givenBack, QStringList());
}

TEST_F(GameViewsTest, TheUndoButtonTakesBackAGameAction) {
  LogOnAs(0, {QString()});
  Open(0, {{"Anna", ""}});
  game_action_struct action;
  action.caption = QStringLiteral("Edit Players");
  // The change overwrites the name without noting the old one and ignores its parameter, so what
  // undo needs to restore "Anna" has to be kept outside this callback.
  action.change = [](DynamicArray<int>&) {
    Players[0].name = QStringLiteral("Changed");
    return true;
  };
  ASSERT_TRUE(PerformGameAction(action));
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Edit Players"));
  ui()->UnDoIt->click();
  EXPECT_EQ(Players[0].name, QStringLiteral("Anna"));
  // The single action has been taken back, so nothing is left to undo.
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  EXPECT_TRUE(GameVals.gameLoaded);
}

}  // namespace
