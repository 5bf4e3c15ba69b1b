// The game dashboard: a game is made on the sample map from "Create New Game", written, reopened
// and logged on to; clearing what was open; what the dashboard enables at each stage; adding and
// removing sets; Units opening the unit editor the window keeps; a save that fails on its way or
// is cancelled; file names the game file cannot keep; the dashboard of an open game.
#include "../play/GameWindowFixture.h"
#include "GameFileCommands.h"
#include "HelpViewer.h"
#include "MapGlobals.h"
#include "PlayersAndValues.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "TGMEAlliances.h"
#include "SelectSym.h"
#include "TGMECardClasses.h"
#include "TGMECreateNew.h"
#include "TGMEEditGameTurns.h"
#include "TGMEPages.h"
#include "TGMETEC.h"
#include "TGMEUnits.h"
#include "TGme_EditPlayerForm.h"
#include "ui_TGMEAlliances.h"
#include "UnitRecords.h"
#include "UnitPlacement.h"
#include "ui_TGMECardClasses.h"
#include "ui_TGMECreateNew.h"
#include "ui_TGMEEditGameTurns.h"
#include "ui_TGMEPages.h"
#include "ui_TGMETEC.h"
#include "ui_TGMEUnits.h"
#include "ui_TGme_EditPlayerForm.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextEdit>
#include <QDateTime>
#include <QAbstractButton>
#include <QAction>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

class GameDashboardTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    CopyShippedData(folder.path(), {QStringLiteral("Help Files")});
    // A card set: the shipped unit set under another name, sheets and all.
    CopyUnitSetAsCards();
    otherModal = [this](QDialog& dialog) -> int {
      if (auto* dashboard = qobject_cast<TGMECreateNew*>(&dialog)) {
        ++dashboards;
        dashboard->FormActivate();  // what becoming the active window does
        if (dashboardScript) dashboardScript(*dashboard);
        return dashboard->result();
      }
      if (Scripted(dialog, playerScript) || Scripted(dialog, allianceScript) || Scripted(dialog, chartScript) ||
          Scripted(dialog, pagesScript) || Scripted(dialog, turnsScript))
        return 1;
      if (auto* units = qobject_cast<TGMEUnits*>(&dialog)) {
        unitEditors.push_back(units);
        if (unitScript) unitScript(*units);
        return units->result();
      }
      if (auto* groups = qobject_cast<TGMECardClasses*>(&dialog)) {
        groups->FormShow();
        groups->FormActivate();
        if (groupsScript) groupsScript(*groups);
        return 1;
      }
      if (auto* picker = dynamic_cast<TSelectSym*>(&dialog)) {
        picker->SelectedSymbol = 2;
        picker->SelectedSet = 0;
        return int(QDialog::Accepted);
      }
      ADD_FAILURE() << "unexpected window " << dialog.metaObject()->className();
      return 0;
    };
  }

  // An editor of kind Form, activated as it is when shown, then run by its script; false for a
  // window of another kind.
  template <class Form>
  static bool Scripted(QDialog& dialog, const std::function<void(Form&)>& script) {
    auto* editor = qobject_cast<Form*>(&dialog);
    if (!editor) return false;
    editor->FormActivate();
    if (script) script(*editor);
    return true;
  }

  // "Terrain Effects" then gives the chart's first entry `points` blocking points.
  void chartGivesBlockingPoints(int points) {
    chartScript = [points](TGMETEC& chart) {
      chart.form()->udBlkPts->setValue(points);
      chart.btnExitClick();
    };
  }

  QString unitSet() const { return folder.path() + QStringLiteral("Symbol Sets/Default Units.ust"); }
  QString cardSet() const { return folder.path() + QStringLiteral("Symbol Sets/Cards.ust"); }
  QString mapFile() const { return folder.path() + QStringLiteral("Maps/Sample Map.qm3"); }
  QString gameFile() const { return folder.path() + QStringLiteral("Games/NewGame.gme"); }

  void openSampleMap() {
    ASSERT_EQ(form->OpenMap(mapFile(), false), 1);
    form->ReturnToMapMode();
  }
  // "Create New Game" on the open map, keeping it (No to clearing it).
  void createOnOpenMap() {
    dialogs->answerButton(2);
    ui()->MM_CreateGame->trigger();
  }

  std::function<void(TGMECreateNew&)> dashboardScript;
  std::function<void(TGme_EditPlayerForm&)> playerScript;
  std::function<void(TGMEAlliances&)> allianceScript;
  std::function<void(TGMEUnits&)> unitScript;
  std::function<void(TGMETEC&)> chartScript;
  std::function<void(TGMEPages&)> pagesScript;
  std::function<void(TGMECardClasses&)> groupsScript;
  std::function<void(TGMEEditGameTurns&)> turnsScript;
  DynamicArray<TGMEUnits*> unitEditors;
  int dashboards = 0;
};

TEST_F(GameDashboardTest, AGameMadeOnTheSampleMapIsWrittenReopenedAndLoggedOnTo) {
  openSampleMap();
  playerScript = [](TGme_EditPlayerForm& editor) {
    editor.btnAddPlrClick();
    editor.form()->edtPlrNam->setText(QStringLiteral("Bert"));
    editor.btnDneClick();
  };
  allianceScript = [](TGMEAlliances& editor) {
    // GameMaster takes Bert on as an ally (GameMaster is not offered to himself).
    editor.form()->lbPotential->setCurrentRow(0);
    editor.lbPotentialDblClick();
  };
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    EXPECT_EQ(d->lblTitle->text(), QStringLiteral("Create New Game"));
    EXPECT_EQ(d->btnDone->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Game Map/Board: Sample Map.qm3"));
    EXPECT_EQ(d->lblInstr->text(), QStringLiteral("Next add a unit/game piece or card symbol set to the game"));
    EXPECT_FALSE(d->btnCreateGame->isEnabled());

    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    dialogs->answerOpen(cardSet());
    d->btnAddCrdSet->click();
    EXPECT_EQ(d->lbUntSets->count(), 1);
    EXPECT_EQ(d->lbUntSets->item(0)->text(), QStringLiteral("Default Units.ust"));
    ASSERT_EQ(d->lbCrdSets->count(), 1);
    EXPECT_EQ(d->lbCrdSets->item(0)->text(), QStringLiteral("Cards.ust"));
    EXPECT_EQ(d->lblPlayers->text(), QStringLiteral("Players: 1"));
    EXPECT_EQ(d->lblPools->text(), QStringLiteral("Force Pools/Groups: 2"));
    EXPECT_EQ(d->lblInstr->text(), QStringLiteral("Add additional properties, or click [OK] to create new game."));
    EXPECT_FALSE(d->btnAddAlliance->isEnabled()) << "one player has nobody to ally with";

    d->btnPlayers->click();
    EXPECT_EQ(d->lblPlayers->text(), QStringLiteral("Players: 2"));
    ASSERT_TRUE(d->btnAddAlliance->isEnabled());
    d->btnAddAlliance->click();

    dialogs->answerSave(gameFile());
    d->btnCreateGame->click();
    EXPECT_EQ(dashboard.result(), 1);
    ASSERT_FALSE(dialogs->asked().empty());
    const auto& save = dialogs->asked().back();
    EXPECT_EQ(save.file.fileName, QStringLiteral("NewGame.gme"));
    EXPECT_TRUE(save.file.folder.startsWith(folder.path() + QStringLiteral("Games")));
  };
  LogOnAs(0, {QString()});
  createOnOpenMap();
  EXPECT_EQ(dashboards, 1);
  // The new game is open for editing, its designer logged on as game master.
  EXPECT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(GameVals.gameFile, gameFile());
  EXPECT_EQ(ViewMode, 2);
  EXPECT_EQ(logOns, 1);
  EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: GameMaster (0)"));
  EXPECT_TRUE(ui()->MM_DashBoard->isEnabled());

  // Closed and opened again as a user would: everything the dashboard made is in the file.
  ResetAllData();
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  for (const auto& [player, name] : {std::pair{0, "GameMaster"}, std::pair{1, "Bert"}}) {
    LogOnAs(player, {QString()});
    // The game open before, unchanged since it opened, is not offered for saving.
    dialogs->answerOpen(gameFile());
    ui()->MM_OpenGame->trigger();
    ASSERT_TRUE(GameVals.gameLoaded);
    EXPECT_EQ(MapPath, mapFile());
    ASSERT_EQ(UnitSymbolSets.size(), 2u);
    EXPECT_EQ(QFileInfo(UnitSymbolSets[0].Path).fileName(), QStringLiteral("Default Units.ust"));
    EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 2);
    EXPECT_EQ(QFileInfo(UnitSymbolSets[1].Path).fileName(), QStringLiteral("Cards.ust"));
    EXPECT_EQ(UnitSymbolSets[1].UnitSetKind, 3);
    ASSERT_EQ(Players.size(), 2u);
    EXPECT_EQ(Players[0].name, QStringLiteral("GameMaster"));
    EXPECT_EQ(Players[0].gameMaster, 1);
    EXPECT_EQ(Players[1].name, QStringLiteral("Bert"));
    ASSERT_EQ(GameVals.forcePools.size(), 2u);
    EXPECT_EQ(GameVals.forcePools[0].name, QStringLiteral("Not in Play"));
    EXPECT_EQ(GameVals.forcePools[1].name, QStringLiteral("Markers"));
    EXPECT_EQ(GameVals.forcePools[0].poolKind, 4);
    ASSERT_GE(GameVals.alliances.size(), 1u);
    EXPECT_EQ(GameVals.alliances[0].allies, DynamicArray<int>({1}));
    EXPECT_EQ(GameVals.loggedOnPlayer, player);
    EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: %1 (%2)").arg(QLatin1String(name)).arg(player));
  }
}

TEST_F(GameDashboardTest, WhatIsEnabledFollowsTheGameAndUnbuiltEditorsStayOff) {
  struct Stage {
    const char* name;
    std::function<void(TGMECreateNew&)> step;
    bool addSets, players, alliances, ok, setMap, chart, units;
    const char* instruction;
  };
  const Stage stages[] = {
      {"no map", [](TGMECreateNew&) {}, false, false, false, false, true, false, false,
       "To begin creating a game, first select a map or game board"},
      {"map chosen",
       [this](TGMECreateNew& d) {
         dialogs->answerOpen(mapFile());
         d.form()->btnSetMap->click();
       },
       true, false, false, false, true, true, false, "Next add a unit/game piece or card symbol set to the game"},
      {"unit set",
       [this](TGMECreateNew& d) {
         dialogs->answerOpen(unitSet());
         d.form()->btnAddUntSet->click();
       },
       true, true, false, true, true, true, true, "Add additional properties, or click [OK] to create new game."},
      {"second player",
       [](TGMECreateNew& d) {
         AddPlayer();
         d.FormActivate();
       },
       true, true, true, true, true, true, true, "Add additional properties, or click [OK] to create new game."},
      {"a piece on the map",
       [](TGMECreateNew& d) {
         units_struct unit;
         unit.location = 5;
         Units.push_back(unit);
         d.FormActivate();
       },
       true, true, true, true, false, true, true, "Add additional properties, or click [OK] to create new game."},
      {"the piece taken off",
       [](TGMECreateNew& d) {
         Units.back().location = -1;
         d.FormActivate();
       },
       true, true, true, true, true, true, true, "Add additional properties, or click [OK] to create new game."},
  };
  dashboardScript = [&](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    for (const Stage& stage : stages) {
      SCOPED_TRACE(stage.name);
      stage.step(dashboard);
      EXPECT_EQ(d->btnAddUntSet->isEnabled(), stage.addSets);
      EXPECT_EQ(d->btnAddCrdSet->isEnabled(), stage.addSets);
      EXPECT_EQ(d->btnPlayers->isEnabled(), stage.players);
      EXPECT_EQ(d->btnAddAlliance->isEnabled(), stage.alliances);
      EXPECT_EQ(d->btnCreateGame->isEnabled(), stage.ok);
      EXPECT_EQ(d->btnSetMap->isEnabled(), stage.setMap);
      EXPECT_EQ(d->lblInstr->text(), QLatin1String(stage.instruction));
      // The chart comes with the map's terrain set; the pages with Ok, and they stay.
      EXPECT_EQ(d->btnLOS->isEnabled(), stage.chart);
      EXPECT_EQ(d->btnAddPages->isEnabled(), stage.ok);
      // Pieces are made from a unit set's symbols: Units waits for a row in the unit-set list.
      EXPECT_EQ(d->btnAddUnits->isEnabled(), stage.units);
      EXPECT_EQ(d->btnAddUnits->isEnabled(), d->lbUntSets->count() > 0);
      // Turn names come with Ok, like the pages; facings with the terrain set and the first
      // player, who is made with the first unit set.
      EXPECT_EQ(d->btnTurnNames->isEnabled(), stage.ok);
      EXPECT_EQ(d->btnFacings->isEnabled(), stage.ok);
      // Decks are filled from a card set's symbols: Cards waits for a row in the card-set list.
      EXPECT_EQ(d->btnAddCards->isEnabled(), d->lbCrdSets->count() > 0);
      // Pools need a set, players and pieces.
      EXPECT_EQ(d->btnAddPools->isEnabled(), stage.players && !Players.empty() && !Units.empty());
      EXPECT_FALSE(d->Button2->isEnabled()) << "card sets are not removed here";
    }
    d->btnDone->click();
  };
  ui()->MM_CreateGame->trigger();  // nothing open: nothing to ask
  EXPECT_EQ(dashboards, 1);
  EXPECT_FALSE(GameVals.gameLoaded) << "closed without Ok";
  EXPECT_EQ(ViewMode, 1);
}

TEST_F(GameDashboardTest, UnitsOpensTheKeptUnitEditorAndItsPiecesAreCounted) {
  openSampleMap();
  unitScript = [](TGMEUnits& editor) {
    editor.btnNewUnitClick();
    editor.btnOkClick();
  };
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    EXPECT_FALSE(d->btnAddUnits->isEnabled()) << "no unit set yet";
    // A card set alone lists no unit set: nothing to make pieces from.
    dialogs->answerOpen(cardSet());
    d->btnAddCrdSet->click();
    EXPECT_FALSE(d->btnAddUnits->isEnabled());
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    ASSERT_TRUE(d->btnAddUnits->isEnabled());
    EXPECT_EQ(d->lblUnits->text(), "Units: -");
    d->btnAddUnits->click();
    ASSERT_EQ(unitEditors.size(), 1u);
    EXPECT_EQ(d->lblUnits->text(), "Units: 1") << "the dashboard counts again on return";
    // Opened again: the same editor, readied for the whole game in Units mode.
    unitScript = [](TGMEUnits& editor) {
      EXPECT_TRUE(editor.form()->rbUnits->isChecked());
      EXPECT_EQ(editor.LocationFilter, -1);
      EXPECT_EQ(editor.PoolFilter, -1);
      editor.btnOkClick();
    };
    d->btnAddUnits->click();
    ASSERT_EQ(unitEditors.size(), 2u);
    EXPECT_EQ(unitEditors[0], unitEditors[1]);
    EXPECT_EQ(d->lblUnits->text(), "Units: 1");
    d->btnDone->click();
  };
  createOnOpenMap();
  ASSERT_EQ(dashboards, 1);
  // The editor the main window made once for its own commands, not one made for the dashboard.
  const QList<TGMEUnits*> kept = form->findChildren<TGMEUnits*>();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(unitEditors[0], kept[0]);
  ASSERT_EQ(CountUnitsOfKind(1), 1);
  EXPECT_EQ(Units[0].symbol, 2);
}

TEST_F(GameDashboardTest, CreatingAGameOffersToClearTheOpenMapAndSets) {
  openSampleMap();
  QString unitSetPath = unitSet();
  ASSERT_EQ(LoadSymbolSetFile(unitSetPath, 2), 1);
  dashboardScript = [](TGMECreateNew& dashboard) {
    EXPECT_EQ(dashboard.form()->Label1->text(), QStringLiteral("Game Map/Board: Not Selected"));
    EXPECT_EQ(dashboard.form()->lbUntSets->count(), 0);
    EXPECT_FALSE(dashboard.form()->btnCreateGame->isEnabled());
    dashboard.btnDoneClick();
  };
  dialogs->answerButton(1);  // Yes, clear them
  ui()->MM_CreateGame->trigger();
  ASSERT_FALSE(dialogs->asked().empty());
  EXPECT_EQ(dialogs->asked()[0].caption, QStringLiteral("Create New Game"));
  EXPECT_EQ(dialogs->asked()[0].form.text, QStringLiteral("Clear active map and symbol sets?"));
  EXPECT_EQ(dashboards, 1);
  EXPECT_TRUE(UnitSymbolSets.empty());
  EXPECT_FALSE(MapData.Loaded) << "the window shows no map once it is cleared";
}

// A game or a map changed since it was saved is offered for saving before anything of a new
// game begins, as opening another one does; Cancel keeps both as they are.
TEST_F(GameDashboardTest, CreatingAGameFirstOffersToSaveAChangedGameOrMap) {
  CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  const QString sample = folder.path() + QStringLiteral("Games/Sample Game.gme");
  ASSERT_TRUE(QFileInfo::exists(sample)) << "no sample game shipped";
  const QByteArray shipped = ReadAllBytes(sample);
  struct Case {
    const char* what;
    bool game;                // a piece of the sample game moved, else the sample map's grid colour changed
    DynamicArray<int> answers;  // to the boxes in turn
    const char* asked;        // the boxes' texts, one a line
    bool dashboard;           // the new game's dashboard opened
    bool saved;               // the changed file was written
  } const cases[] = {
      {"game, Cancel", true, {3}, "Do you want to save the current game?", false, false},
      {"game, No", true, {2, 2}, "Do you want to save the current game?\nClear active map and symbol sets?", true,
       false},
      {"game, Yes", true, {1, 2}, "Do you want to save the current game?\nClear active map and symbol sets?", true,
       true},
      {"map, Cancel", false, {3}, "Do you want to save the current map?", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFreshMainWindow();
    WriteAllBytes(sample, shipped);
    dashboards = 0;
    int unit = -1, movedTo = -1;
    if (c.game) {
      LogOnAs(1, {QString()});
      ASSERT_EQ(form->openGameFile(sample), 1);
      form->SetViewMode(3);
      for (int i = 0; i < int(Units.size()) && unit < 0; ++i)
        if (Units[size_t(i)].kind == 1 && Units[size_t(i)].location >= 0 && Units[size_t(i)].owner == 1) unit = i;
      ASSERT_GE(unit, 0);
      movedTo = Units[size_t(unit)].location + 1;
      MoveUnitsWithUndo(movedTo, {unit}, MoveUnitsMode);
    } else {
      openSampleMap();
      dialogs->answerColor(TColor(0x102030));
      form->findChild<QAction*>(QStringLiteral("MM_SetOverlaySym"))->trigger();
      ASSERT_EQ(MapChanged, 1);
    }
    const QByteArray mapBefore = ReadAllBytes(mapFile());
    dashboardScript = [](TGMECreateNew& dashboard) { dashboard.btnDoneClick(); };
    const size_t before = dialogs->asked().size();
    for (int answer : c.answers) dialogs->answerButton(answer);
    ui()->MM_CreateGame->trigger();
    QStringList asked;
    for (size_t i = before; i < dialogs->asked().size(); ++i) asked << dialogs->asked()[i].form.text;
    EXPECT_EQ(asked.join(QLatin1Char('\n')).toStdString(), c.asked);
    EXPECT_EQ(dashboards, c.dashboard ? 1 : 0);
    if (c.game) {
      EXPECT_EQ(ReadAllBytes(sample) != shipped, c.saved);
      if (!c.dashboard) {
        // Nothing went: the game is open as it was, its move still on the map and in its undo.
        EXPECT_TRUE(GameVals.gameLoaded);
        EXPECT_EQ(GameVals.gameFile, sample);
        ASSERT_LT(size_t(unit), Units.size());
        EXPECT_EQ(Units[size_t(unit)].location, movedTo);
        EXPECT_TRUE(ui()->UnDoIt->isEnabled());
      }
    } else {
      EXPECT_EQ(ReadAllBytes(mapFile()), mapBefore);
      EXPECT_TRUE(MapData.Loaded);
      EXPECT_EQ(MapChanged, 1);
    }
    if (c.saved) {
      // The save wrote the move: the file reopens with the piece where it was moved to.
      ShowFreshMainWindow();
      LogOnAs(1, {QString()});
      ASSERT_EQ(form->openGameFile(sample), 1);
      ASSERT_LT(size_t(unit), Units.size());
      EXPECT_EQ(Units[size_t(unit)].location, movedTo);
    }
  }
}

// A new game made over an open one keeps that game's sets (No to clearing them): it starts with
// its game master and default groups, as the first set added gives a game, and is written with
// that player, who logs on as it opens.
TEST_F(GameDashboardTest, ANewGameKeepingTheOpenGamesSetsStartsWithItsGameMaster) {
  CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  const QString sample = folder.path() + QStringLiteral("Games/Sample Game.gme");
  LogOnAs(0, {QString()});
  ASSERT_EQ(form->openGameFile(sample), 1);
  ASSERT_EQ(UnitSymbolSets.size(), 2u);
  ASSERT_GT(Players.size(), 1u);
  const int logOnsBefore = logOns;
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    EXPECT_EQ(d->lbUntSets->count(), 1);
    EXPECT_EQ(d->lbCrdSets->count(), 1);
    ASSERT_EQ(Players.size(), 1u);
    EXPECT_EQ(Players[0].name.toStdString(), "GameMaster");
    EXPECT_EQ(Players[0].gameMaster, 1);
    EXPECT_EQ(GameVals.loggedOnPlayer, 0);
    EXPECT_EQ(d->lblPlayers->text().toStdString(), "Players: 1");
    ASSERT_EQ(GameVals.forcePools.size(), 2u);
    EXPECT_EQ(GameVals.forcePools[0].name.toStdString(), "Not in Play");
    EXPECT_EQ(GameVals.forcePools[1].name.toStdString(), "Markers");
    EXPECT_TRUE(Units.empty()) << "nothing of the old game's pieces";
    EXPECT_TRUE(d->btnPlayers->isEnabled());
    dialogs->answerSave(gameFile());
    d->btnCreateGame->click();
  };
  dialogs->answerButton(2);  // No: the map and sets stay
  ui()->MM_CreateGame->trigger();
  ASSERT_EQ(dashboards, 1);
  ASSERT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(GameVals.gameFile, gameFile());
  EXPECT_EQ(logOns, logOnsBefore + 1) << "the new game offers its log-on";
  EXPECT_EQ(ui()->lblGmePlr->text().toStdString(), "Player: GameMaster (0)");

  // Written with its game master: the file opens with the log-on and that player.
  ResetAllData();
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  ASSERT_EQ(form->openGameFile(gameFile()), 1);
  EXPECT_EQ(logOns, logOnsBefore + 2);
  ASSERT_EQ(Players.size(), 1u);
  EXPECT_EQ(Players[0].gameMaster, 1);
  EXPECT_EQ(ui()->lblGmePlr->text().toStdString(), "Player: GameMaster (0)");
}

// Pages added on the dashboard after a chart edit are their own undo step: the Undo the new game
// opens with takes them back, and the chart edit stays for the next one.
TEST_F(GameDashboardTest, PagesAddedAfterAChartEditAreUndoneByTheirOwnStep) {
  openSampleMap();
  chartGivesBlockingPoints(50);
  pagesScript = [](TGMEPages& pages) {
    pages.form()->btnAddText->click();
    pages.form()->btnOK->click();
  };
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    d->btnLOS->click();
    d->btnAddPages->click();
    dialogs->answerSave(gameFile());
    d->btnCreateGame->click();
  };
  LogOnAs(0, {QString()});  // the game master who made it, who keeps the steps
  createOnOpenMap();
  ASSERT_TRUE(GameVals.gameLoaded);
  ASSERT_EQ(GameVals.infoPages.size(), 1u);
  ASSERT_FALSE(TerrainEffects.empty());
  const int points = TerrainEffects[0].blockingPoints;
  ASSERT_EQ(points, 50);
  ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Game Pages");
  ui()->UnDoIt->click();
  EXPECT_TRUE(GameVals.infoPages.empty());
  EXPECT_EQ(TerrainEffects[0].blockingPoints, points);
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Terrain Effects");
  EXPECT_EQ(Players.size(), 1u);
}

// However a game came to have no player, "Ok" does not write it: nobody could log on to it.
TEST_F(GameDashboardTest, OkRefusesAGameWithoutAPlayerAndWritesNothing) {
  openSampleMap();
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    Players.clear();
    GameVals.loggedOnPlayer = -1;
    dashboard.FormActivate();
    ASSERT_TRUE(d->btnCreateGame->isEnabled());
    const size_t asked = dialogs->asked().size();
    dialogs->answerButton(1);
    d->btnCreateGame->click();
    ASSERT_EQ(dialogs->asked().size(), asked + 1) << "the box, and no save dialog";
    EXPECT_EQ(dialogs->asked().back().caption.toStdString(), "Create New Game");
    EXPECT_EQ(dialogs->asked().back().form.text.toStdString(),
              "The game has no player to log on as. Add one with \"Players\", then click [OK] again.");
    EXPECT_EQ(dashboard.result(), 0) << "the dashboard stays open";
    EXPECT_FALSE(GameVals.gameLoaded);
    EXPECT_FALSE(QFileInfo::exists(gameFile()));
    d->btnDone->click();
  };
  createOnOpenMap();
  EXPECT_EQ(dashboards, 1);
  EXPECT_FALSE(GameVals.gameLoaded);
}

// "Remove Set" is an undo step of its own: its Undo puts the set back whole into its slot, unsaved
// changes and all, so the chart edit before it, undone next, finds its card's set where it was.
TEST_F(GameDashboardTest, RemoveSetIsAnUndoStepThatPutsTheSetBackIntoItsSlot) {
  openSampleMap();
  chartGivesBlockingPoints(50);
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    dialogs->answerOpen(cardSet());
    d->btnAddCrdSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 2u);
    // A card of the card set, in the second slot.
    units_struct card;
    card.kind = 2;
    card.symbolSet = 1;
    card.symbol = 0;
    Units.push_back(card);
    d->btnLOS->click();
    UnitSymbolSets[0].Symbols[0].Name = QStringLiteral("Renamed, not saved");
    d->lbUntSets->setCurrentRow(0);
    emit d->lbUntSets->itemClicked(d->lbUntSets->item(0));
    ASSERT_TRUE(d->btnRemUntSet->isEnabled());
    d->btnRemUntSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    ASSERT_EQ(Units.size(), 1u);
    EXPECT_EQ(Units[0].symbolSet, 0) << "the card set moved down a slot";
    dialogs->answerSave(gameFile());
    d->btnCreateGame->click();
  };
  LogOnAs(0, {QString()});
  createOnOpenMap();
  ASSERT_TRUE(GameVals.gameLoaded);
  ASSERT_FALSE(TerrainEffects.empty());
  ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Remove Set");
  ui()->UnDoIt->click();
  ASSERT_EQ(UnitSymbolSets.size(), 2u);
  EXPECT_EQ(QFileInfo(UnitSymbolSets[0].Path).fileName(), QStringLiteral("Default Units.ust"));
  EXPECT_EQ(UnitSymbolSets[0].Symbols[0].Name, QStringLiteral("Renamed, not saved"));
  EXPECT_FALSE(UnitSymbolSets[0].LevelImages.empty()) << "with its pictures";
  EXPECT_EQ(QFileInfo(UnitSymbolSets[1].Path).fileName(), QStringLiteral("Cards.ust"));
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].symbolSet, 1);
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 50) << "the chart edit was not the step named";
  ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Terrain Effects");
  ui()->UnDoIt->click();
  EXPECT_NE(TerrainEffects[0].blockingPoints, 50);
  ASSERT_EQ(UnitSymbolSets.size(), 2u);
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(QFileInfo(UnitSymbolSets[size_t(Units[0].symbolSet)].Path).fileName(), QStringLiteral("Cards.ust"))
      << "the card still shows a card";
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Add Card Set");
}

// Players, Cards and Turn Names on the dashboard each take one undo step for the window's whole
// run, as from the menu: the Undos the new game opens with take back one window's work at a time,
// newest first, each named by its hint.
TEST_F(GameDashboardTest, PlayersCardsAndTurnNamesAreEachOneUndoStepOfTheirOwn) {
  openSampleMap();
  playerScript = [](TGme_EditPlayerForm& editor) {
    editor.btnAddPlrClick();
    editor.form()->edtPlrNam->clear();
    QTest::keyClicks(editor.form()->edtPlrNam, QStringLiteral("Bert"));
    editor.btnDneClick();
  };
  groupsScript = [](TGMECardClasses& groups) {
    groups.form()->btnAddCls->click();
    groups.form()->btnDone->click();
  };
  turnsScript = [](TGMEEditGameTurns& turns) {
    turns.form()->btnFPNew->click();
    turns.btnDoneClick();
  };
  size_t poolsBefore = 0;
  dashboardScript = [&](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    dialogs->answerOpen(cardSet());
    d->btnAddCrdSet->click();
    poolsBefore = GameVals.forcePools.size();
    d->btnPlayers->click();
    d->btnAddCards->click();
    d->btnTurnNames->click();
    dialogs->answerSave(gameFile());
    d->btnCreateGame->click();
  };
  LogOnAs(0, {QString()});
  createOnOpenMap();
  ASSERT_TRUE(GameVals.gameLoaded);
  ASSERT_EQ(Players.size(), 2u);
  ASSERT_EQ(GameVals.forcePools.size(), poolsBefore + 1);
  ASSERT_EQ(GameVals.turnNames.size(), 2u);
  ASSERT_EQ(GameVals.undoList.size(), 5u) << "the two sets, then one step per window";

  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Game Turns");
  ui()->UnDoIt->click();
  EXPECT_TRUE(GameVals.turnNames.empty());
  EXPECT_EQ(GameVals.forcePools.size(), poolsBefore + 1);
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Edit Card Decks/Hands");
  ui()->UnDoIt->click();
  EXPECT_EQ(GameVals.forcePools.size(), poolsBefore);
  EXPECT_EQ(Players.size(), 2u);
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Edit Players");
  ui()->UnDoIt->click();
  ASSERT_EQ(Players.size(), 1u);
  EXPECT_EQ(Players[0].name.toStdString(), "GameMaster");
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Add Card Set");
}

// The main window's Undo cannot be reached while the dashboard is up: it is off all that time,
// also when the dashboard's editors take steps, and comes back with the newest step's name when
// the dashboard closes, in create mode and on the open game.
TEST_F(GameDashboardTest, TheMainWindowsUndoIsOffWhileTheDashboardIsUpAndBackAfter) {
  openSampleMap();
  playerScript = [](TGme_EditPlayerForm& editor) {
    editor.btnAddPlrClick();
    editor.btnDneClick();
  };
  std::vector<bool> undoOn;
  dashboardScript = [&](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    undoOn.push_back(ui()->UnDoIt->isEnabled());
    if (d->btnCreateGame->isVisibleTo(&dashboard)) {
      dialogs->answerOpen(unitSet());
      d->btnAddUntSet->click();
      undoOn.push_back(ui()->UnDoIt->isEnabled());
      dialogs->answerSave(gameFile());
      d->btnCreateGame->click();
    } else {
      d->btnPlayers->click();
      undoOn.push_back(ui()->UnDoIt->isEnabled());
      d->btnDone->click();
    }
  };
  LogOnAs(0, {QString()});
  createOnOpenMap();
  ASSERT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(undoOn, (std::vector<bool>{false, false})) << "create mode: on entry, after a set was added";
  // Back as due: the view the new game opens in offers its newest step.
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Add Unit Set");

  undoOn.clear();
  const size_t players = Players.size();
  ui()->MM_DashBoard->trigger();
  EXPECT_EQ(undoOn, (std::vector<bool>{false, false})) << "the open game: on entry, after Players";
  ASSERT_EQ(Players.size(), players + 1);
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Edit Players");
  ui()->UnDoIt->click();
  EXPECT_EQ(Players.size(), players);
  EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Add Unit Set");
}

// Adding a set is an undo step of its own: its Undo takes the set out again with the game master
// and groups it brought, and a set read anew over a loaded one gets the loaded one back. The chart
// edit before it is undone by its own step, never leaving a set in a game without its master.
TEST_F(GameDashboardTest, AddingASetIsAnUndoStepThatTakesTheSetAndItsGameMasterBack) {
  openSampleMap();
  chartGivesBlockingPoints(50);
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    d->btnLOS->click();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    ASSERT_EQ(Players.size(), 1u);
    // The same file again: read anew into its slot, an unsaved change of the loaded one gone.
    UnitSymbolSets[0].Symbols[0].Name = QStringLiteral("Renamed, not saved");
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    ASSERT_NE(UnitSymbolSets[0].Symbols[0].Name, QStringLiteral("Renamed, not saved"));
    dialogs->answerSave(gameFile());
    d->btnCreateGame->click();
  };
  LogOnAs(0, {QString()});
  createOnOpenMap();
  ASSERT_TRUE(GameVals.gameLoaded);
  ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Add Unit Set");
  ui()->UnDoIt->click();
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].Symbols[0].Name, QStringLiteral("Renamed, not saved"));
  EXPECT_EQ(Players.size(), 1u);
  ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Add Unit Set");
  ui()->UnDoIt->click();
  EXPECT_TRUE(UnitSymbolSets.empty());
  EXPECT_TRUE(Players.empty());
  EXPECT_TRUE(GameVals.forcePools.empty());
  ASSERT_FALSE(TerrainEffects.empty());
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 50) << "the chart edit was not the step named";
  ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Terrain Effects");
  ui()->UnDoIt->click();
  EXPECT_NE(TerrainEffects[0].blockingPoints, 50);
  EXPECT_TRUE(ui()->UnDoIt->toolTip().isEmpty());
}

TEST_F(GameDashboardTest, SetsAddPlayersAndPoolsOnceAndAreRemovedByTheirRowWhileUnused) {
  openSampleMap();
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    // The card set first: it comes before the unit set in the set list.
    dialogs->answerOpen(cardSet());
    d->btnAddCrdSet->click();
    ASSERT_EQ(Players.size(), 1u);
    EXPECT_EQ(Players[0].name, QStringLiteral("GameMaster"));
    EXPECT_EQ(Players[0].gameMaster, 1);
    ASSERT_EQ(GameVals.forcePools.size(), 2u);
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    EXPECT_EQ(Players.size(), 1u) << "a second set makes no second game master";
    EXPECT_EQ(GameVals.forcePools.size(), 2u);
    // A cancelled chooser changes nothing.
    dialogs->answerOpen(std::nullopt);
    d->btnAddUntSet->click();
    EXPECT_EQ(UnitSymbolSets.size(), 2u);
    ASSERT_EQ(dashboard.UnitSetRows, DynamicArray<int>({1}));
    ASSERT_EQ(dashboard.CardSetRows, DynamicArray<int>({0}));

    // A piece drawn from the unit set keeps it.
    units_struct piece;
    piece.symbolSet = 1;
    piece.symbol = 0;
    Units.push_back(piece);
    d->lbUntSets->setCurrentRow(0);
    emit d->lbUntSets->itemClicked(d->lbUntSets->item(0));
    EXPECT_FALSE(d->btnRemUntSet->isEnabled());
    Units.clear();
    emit d->lbUntSets->itemClicked(d->lbUntSets->item(0));
    ASSERT_TRUE(d->btnRemUntSet->isEnabled());
    d->btnRemUntSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    EXPECT_EQ(QFileInfo(UnitSymbolSets[0].Path).fileName(), QStringLiteral("Cards.ust"))
        << "the set of the row, not the first set";
    EXPECT_EQ(d->lbUntSets->count(), 0);
    EXPECT_EQ(d->lbCrdSets->count(), 1);
    d->btnDone->click();
  };
  createOnOpenMap();
  EXPECT_EQ(dashboards, 1);
}

TEST_F(GameDashboardTest, AUnitSetAddedAsACardSetIsOnlyMovedAfterTheUserIsToldItStopsBeingAUnitSet) {
  openSampleMap();
  dashboardScript = [this](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    // No: it stays the game's unit set.
    dialogs->answerOpen(unitSet()).answerStandard(StandardButton::No);
    d->btnAddCrdSet->click();
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::Standard);
    EXPECT_EQ(dialogs->asked().back().text,
              QStringLiteral("Default Units.ust is one of the game's unit sets. Added as a card set, it stops "
                             "being a unit set.\n\nAdd it as a card set?"));
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 2);
    EXPECT_EQ(d->lbUntSets->count(), 1);
    EXPECT_EQ(d->lbCrdSets->count(), 0);
    // Yes: now it is a card set, in its own slot.
    dialogs->answerOpen(unitSet()).answerStandard(StandardButton::Yes);
    d->btnAddCrdSet->click();
    ASSERT_EQ(UnitSymbolSets.size(), 1u);
    EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3);
    EXPECT_EQ(d->lbUntSets->count(), 0);
    EXPECT_EQ(d->lbCrdSets->count(), 1);
    // Another set file asks nothing.
    dialogs->answerOpen(cardSet());
    d->btnAddCrdSet->click();
    EXPECT_EQ(UnitSymbolSets.size(), 2u);
    d->btnDone->click();
  };
  createOnOpenMap();
  EXPECT_EQ(dashboards, 1);
}

TEST_F(GameDashboardTest, ASaveCancelledOrFailingOnItsWayLeavesThePreviousFileAndTheDashboardOpen) {
  const QString previous = WriteGame(QStringLiteral("NewGame.gme"), 0, {{"Old", ""}});
  ASSERT_EQ(previous, gameFile());
  const QByteArray before = ReadAllBytes(previous);
  ASSERT_GT(before.size(), 256);
  openSampleMap();
  dashboardScript = [&](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(unitSet());
    d->btnAddUntSet->click();
    ASSERT_TRUE(d->btnCreateGame->isEnabled());

    dialogs->answerSave(std::nullopt);
    d->btnCreateGame->click();
    EXPECT_EQ(dashboard.result(), 0) << "cancelled: the dashboard stays";
    EXPECT_EQ(ReadAllBytes(previous), before);

    const size_t asked = dialogs->asked().size();
    dialogs->answerSave(previous).answerButton(1);  // Yes: overwrite the game there
    dialogs->expectSystemBox();
    {
      // The writer's first bytes reach the disk, then the disk is full.
      FileSizeLimit full(128);
      d->btnCreateGame->click();
    }
    ASSERT_EQ(dialogs->asked().size(), asked + 3);
    EXPECT_EQ(dialogs->asked()[asked + 1].form.text, QStringLiteral("Selected File already exists. Overwrite?"));
    EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::SystemBox);
    EXPECT_EQ(dialogs->asked().back().text,
              QStringLiteral("Error: The game was not saved. The game file \"") + previous +
                  QStringLiteral("\" could not be written: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                  QLatin1Char('.'));
    EXPECT_EQ(dashboard.result(), 0);
    EXPECT_FALSE(GameVals.gameLoaded);
    EXPECT_TRUE(GameVals.gameFile.isEmpty());
    EXPECT_EQ(d->btnDone->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(ReadAllBytes(previous), before) << "the previous game is whole";
    EXPECT_TRUE(LeftoverTemporaries(folder.path() + QStringLiteral("Games")).isEmpty());
    d->btnDone->click();
  };
  createOnOpenMap();
  EXPECT_EQ(dashboards, 1);
  EXPECT_FALSE(GameVals.gameLoaded);
  EXPECT_EQ(ViewMode, 1);
  EXPECT_EQ(logOns, 0);
}

TEST_F(GameDashboardTest, AMapOrSetNameTheFileCannotKeepIsNamedAndNothingIsWritten) {
  const QString maps = folder.path() + QStringLiteral("Maps/");
  const QString sets = folder.path() + QStringLiteral("Symbol Sets/");
  const QString mapName = QStringLiteral("\u041a\u0430\u0440\u0442\u0430.qm3");
  const QString setName = QStringLiteral("\u0424\u0438\u0433\u0443\u0440\u044b");
  ASSERT_TRUE(QFile::copy(mapFile(), maps + mapName));
  ASSERT_TRUE(QFile::copy(unitSet(), sets + setName + QStringLiteral(".ust")));
  for (int level = 1; level <= 4; ++level)
    ASSERT_TRUE(QFile::copy(sets + QStringLiteral("Default Units-u%1.BMP").arg(level),
                            sets + setName + QStringLiteral("-u%1.BMP").arg(level)));
  struct Case {
    QString map, set, named;
  } cases[] = {{maps + mapName, unitSet(), mapName},
               {mapFile(), sets + setName + QStringLiteral(".ust"), setName + QStringLiteral(".ust")},
               // Latin-1 is what the file keeps: such names pass.
               {mapFile(), cardSet(), QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named.toStdString());
    dashboards = 0;
    dashboardScript = [&](TGMECreateNew& dashboard) {
      dialogs->answerOpen(c.map);
      dashboard.form()->btnSetMap->click();
      dialogs->answerOpen(c.set);
      // The undo copy of a game on a map it cannot name is not written either: adding the set
      // says that it cannot be undone.
      if (c.map != mapFile()) dialogs->expectSystemBox();
      dashboard.form()->btnAddUntSet->click();
      ASSERT_TRUE(dashboard.form()->btnCreateGame->isEnabled());
      const size_t asked = dialogs->asked().size();
      if (c.named.isEmpty()) dialogs->answerSave(std::nullopt);
      else dialogs->answerButton(1);
      dashboard.form()->btnCreateGame->click();
      ASSERT_EQ(dialogs->asked().size(), asked + 1);
      const auto& box = dialogs->asked().back();
      if (c.named.isEmpty()) {
        EXPECT_EQ(box.kind, ScriptedDialogs::Kind::Save);
      } else {
        EXPECT_EQ(box.kind, ScriptedDialogs::Kind::MessageForm) << "told before any file is asked for";
        EXPECT_EQ(box.caption, QStringLiteral("Create New Game"));
        EXPECT_TRUE(box.form.text.contains(QLatin1Char('"') + c.named + QLatin1Char('"')))
            << box.form.text.toStdString();
      }
      EXPECT_EQ(dashboard.result(), 0);
      dashboard.btnDoneClick();
    };
    ResetAllData();
    ui()->MM_CreateGame->trigger();
    EXPECT_EQ(dashboards, 1);
    EXPECT_FALSE(GameVals.gameLoaded);
    EXPECT_FALSE(QFileInfo::exists(gameFile()));
  }
}

TEST_F(GameDashboardTest, TheOpenGamesDashboardIsTitledWithItsFileAndWritesNothing) {
  const QString path = WriteGame(QStringLiteral("Walk.gme"), 0, {{"Anna", "", true}, {"Bert", ""}});
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  const QByteArray before = ReadAllBytes(path);
  const QDateTime written = QFileInfo(path).lastModified();
  dashboardScript = [&](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    EXPECT_EQ(d->lblTitle->text(), QStringLiteral("Walk.gme"));
    EXPECT_FALSE(d->btnCreateGame->isVisibleTo(&dashboard));
    EXPECT_EQ(d->btnDone->text(), QStringLiteral("Done"));
    EXPECT_EQ(d->lblPlayers->text(), QStringLiteral("Players: 2"));
    EXPECT_TRUE(d->btnAddAlliance->isEnabled());
    // One help window per dashboard, shown again by a second click.
    d->btnHelp->click();
    d->btnHelp->click();
    const auto help = dashboard.findChildren<TGenericHelpForm*>();
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help[0]->isVisible());
    EXPECT_TRUE(help[0]->textbox()->toPlainText().contains(QStringLiteral("Game Dashboard")));
    d->btnDone->click();
    EXPECT_EQ(dashboard.result(), 1);
  };
  for (const char* command : {"MM_DashBoard", "SB_EditGmeDashBoard"}) {
    if (QAction* item = form->findChild<QAction*>(QLatin1String(command))) {
      ASSERT_TRUE(item->isEnabled()) << command;
      item->trigger();
    } else {
      auto* button = form->findChild<QAbstractButton*>(QLatin1String(command));
      ASSERT_TRUE(button && button->isEnabled()) << command;
      button->click();
    }
  }
  EXPECT_EQ(dashboards, 2);
  EXPECT_EQ(ReadAllBytes(path), before);
  EXPECT_EQ(QFileInfo(path).lastModified(), written);
  EXPECT_EQ(GameVals.gameFile, path);
}

}  // namespace
namespace {
// "Create New Game" over a started game: the status line no longer names the old game's turn. It
// reads as for a game begun from the map alone ("Map Active.") when the map stays, and as at start
// when everything was cleared; inside the dashboard and after it was cancelled.
TEST_F(GameDashboardTest, ANewGameOverAStartedOneNoLongerShowsTheOldTurnInTheStatusLine) {
  // What a game begun from nothing, and one begun from a map, see.
  QString fromNothing, fromMap;
  dashboardScript = [&](TGMECreateNew& dashboard) {
    (MapData.Loaded ? fromMap : fromNothing) = form->StatusText();
    dashboard.form()->btnDone->click();
  };
  ui()->MM_CreateGame->trigger();
  openSampleMap();
  createOnOpenMap();
  ASSERT_EQ(fromNothing.toStdString(), "QOR3");
  ASSERT_EQ(fromMap.toStdString(), "Map Active.");

  CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  const QString sample = folder.path() + QStringLiteral("Games/Sample Game.gme");
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "map and sets cleared" : "map kept");
    LogOnAs(0, {QString()});
    ASSERT_EQ(form->openGameFile(sample), 1);
    ASSERT_GT(GameVals.turn, 0);
    ASSERT_EQ(form->StatusText().toStdString(), "Game Active Turn " + std::to_string(GameVals.turn));
    const QString expected = clear ? fromNothing : fromMap;
    QString inside;
    dashboardScript = [&](TGMECreateNew& dashboard) {
      inside = form->StatusText();
      dashboard.form()->btnDone->click();
    };
    dialogs->answerButton(clear ? 1 : 2);
    ui()->MM_CreateGame->trigger();
    EXPECT_EQ(inside.toStdString(), expected.toStdString());
    EXPECT_EQ(form->StatusText().toStdString(), expected.toStdString()) << "after Cancel";
  }
}
}  // namespace
