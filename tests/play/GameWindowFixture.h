#pragma once
// The whole program's main window in edition 1 over a copy of the shipped sample data, with
// scripted boxes and a scripted log-on: the game window tests open games as a user does.
#include "GameFile.h"
#include "GameFixture.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "MainState.h"
#include "MainWindowTestSupport.h"
#include "ModalDialogs.h"
#include "ResetData.h"
#include "SymbolSetModel.h"
#include "TGMEAdvTrn.h"
#include "TPlrLogOn.h"
#include "ui_TMainForm.h"
#include "ui_TGMEAdvTrn.h"
#include "ui_TPlrLogOn.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <utility>

class GameWindowTest : public ProgramWindowTest {
 protected:
  // A card set in the program folder: the shipped unit set copied as "Cards.ust", sheets and
  // all. Answers its path.
  QString CopyUnitSetAsCards() {
    const QString sets = folder.path() + QStringLiteral("Symbol Sets/");
    QFile::copy(sets + QStringLiteral("Default Units.ust"), sets + QStringLiteral("Cards.ust"));
    for (int level = 1; level <= 4; ++level)
      QFile::copy(sets + QStringLiteral("Default Units-u%1.BMP").arg(level),
                  sets + QStringLiteral("Cards-u%1.BMP").arg(level));
    return sets + QStringLiteral("Cards.ust");
  }
  // A pool as the designer's pool editor makes it: `kind` (4 not in play, 1 a player's, 'D' a
  // deck, 'H' a hand), `owner` (a player, 200 all), no value, the standard picture.
  static force_pool_struct PoolRecord(const char* name, int kind, int owner, DynamicArray<int> members = {}) {
    force_pool_struct p;
    p.name = QString::fromLatin1(name);
    p.poolKind = kind;
    p.poolOwner = owner;
    p.poolValue = -1;
    p.iconFile = QStringLiteral("forcepool.bmp");
    p.members = std::move(members);
    return p;
  }
  void SetUp() override {
    ProgramWindowTest::SetUp();
    if (IsSkipped()) return;
    CopySampleMapData(folder.path());
    dialogs = std::make_unique<TestDialogs>();
    previousRunner_ = SetModalRunner([this](QDialog& dialog) -> int {
      if (auto* logOn = qobject_cast<TPlrLogOn*>(&dialog)) {
        ++logOns;
        return logOnScript ? logOnScript(*logOn) : (logOn->btnVisitorClick(), 1);
      }
      return otherModal ? otherModal(dialog) : 0;
    });
    form = ShowMainWindow(folder.path(), 1);
  }
  void TearDown() override {
    form.reset();
    if (previousRunner_) SetModalRunner(previousRunner_);
    dialogs.reset();
    ResetAllData();
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    // The terrain effects chart outlives a game's clearing, as in the program; the next test
    // starts without this one's.
    TerrainEffects.clear();
    LineEffects.clear();
    ForgetMainWindowMap();
    ViewMode = 0;
    DesignMode = 0;
  }

  // A new main window over nothing: the old one closed, every game and map record cleared, for
  // a case of a table that must not see the last case's window.
  void ShowFreshMainWindow() {
    form.reset();
    ResetAllData();
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    ForgetMainWindowMap();
    form = ShowMainWindow(folder.path(), 1);
  }

  // Logs on as the player named, typing each password in turn until the dialog closes or the
  // passwords run out (then the dialog is cancelled).
  void LogOnAs(int player, QStringList typed) {
    logOnScript = [player, typed](TPlrLogOn& dialog) mutable -> int {
      Ui::TPlrLogOn* ui = dialog.form();
      ui->cmboPlr->setCurrentIndex(player);
      for (const QString& text : typed) {
        ui->ebPsw->setText(text);
        dialog.btnLogInClick();
        if (dialog.result() == QDialog::Accepted) return 1;
      }
      dialog.reject();
      return 0;
    };
  }

  // Starts a game in memory on the copied sample map with the shipped unit set and the players
  // named, player 0 the game master; the caller adds the rest and saves it.
  void BeginSampleGame(std::initializer_list<const char*> names) {
    ClearGameRecords(false, false);
    MapPath = folder.path() + QStringLiteral("Maps/Sample Map.qm3");
    symbol_data set;
    set.Path = folder.path() + QStringLiteral("Symbol Sets/Default Units.ust");
    set.SetType = 2;
    set.UnitSetKind = 2;
    UnitSymbolSets = {set};
    for (const char* name : names) {
      players_struct player;
      player.name = QString::fromLatin1(name);
      Players.push_back(player);
    }
    Players[0].gameMaster = 1;
  }

  // Writes the game in memory to the copied data's "Games" folder and empties the game again, so
  // the test opens the file as a user does. The path written; empty when the writer failed.
  QString SaveSampleGame(const QString& fileName) {
    QDir().mkpath(folder.path() + QStringLiteral("Games"));
    const QString path = folder.path() + QStringLiteral("Games/") + fileName;
    const bool written = SaveGameFile(path, 0);
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    UnitSymbolSets.clear();
    MapPath.clear();
    return written ? path : QString();
  }

  // The game in memory, at its turn start, saved as `fileName` and opened again as a user does,
  // with `player` logged on (no password) in the Game Play view.
  void PlaySampleGameAs(const QString& fileName, int player) {
    ASSERT_TRUE(WriteReplayStartFile());
    const QString path = SaveSampleGame(fileName);
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
    form->SetViewMode(3);
    ASSERT_EQ(ViewMode, 3);
  }

  QString WriteGame(const QString& name, int turn, std::initializer_list<FixturePlayer> players) {
    return WriteGameFixture(folder.path(), name, turn, players);
  }

  // The advance-turn dialog, when it comes up, is answered with "Advance Turn" and its boxes
  // "Save Game", "Exit" and "Clear Replay" ticked as told (the others as the form has them).
  struct AdvanceTurnAnswer {
    bool save = false, exit = false, clearReplay = false;
  };
  void AnswerAdvanceTurn(AdvanceTurnAnswer answer) {
    otherModal = [answer](QDialog& dialog) -> int {
      auto* advance = qobject_cast<TGMEAdvTrn*>(&dialog);
      if (!advance) return 0;
      advance->form()->cbSaveGme->setChecked(answer.save);
      advance->form()->cbExit->setChecked(answer.exit);
      advance->form()->cbClearReplay->setChecked(answer.clearReplay);
      advance->btnAdvTrnClick();
      return advance->result();
    };
  }

  // The first column of the pieces grid below the map, row by row; none while it is hidden.
  QStringList GridNames() const {
    QStringList names;
    QTableWidget* grid = form->UnitStatsGrid();
    if (grid->isHidden()) return names;
    for (int row = 0; row < grid->rowCount(); ++row)
      if (QTableWidgetItem* item = grid->item(row, 0)) names << item->text();
    return names;
  }

  Ui::TMainForm* ui() const { return form->form(); }

  TempFolder folder;
  std::unique_ptr<TestDialogs> dialogs;
  std::unique_ptr<TMainForm> form;
  std::function<int(TPlrLogOn&)> logOnScript;
  std::function<int(QDialog&)> otherModal;
  int logOns = 0;

 private:
  std::function<int(QDialog&)> previousRunner_;
};
