// Games open from File, the recent list and the command line, save in place or under a new
// name, ask to save the game that is open, and a damaged file leaves what was open.
#include "GameFileCommands.h"
#include "GameWindowFixture.h"
#include "RecentFiles.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The box of a save whose file could not be written, for the system's error `error`.
QString NotWrittenText(const QString& path, int error) {
  return QStringLiteral("Error: The game was not saved. The game file \"") + path +
         QStringLiteral("\" could not be written: ") + QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
}

class GameOpenSaveTest : public GameWindowTest {
 protected:
  // Opens `path` from the menu, the open game not saved, and answers the text of the box that
  // refused it.
  // The open game, unchanged since it opened, is not offered for saving.
  QString OpenRefused(const QString& path) {
    dialogs->answerOpen(path);
    dialogs->expectSystemBox();
    ui()->MM_OpenGame->trigger();
    return dialogs->asked().empty() ? QString() : dialogs->asked().back().text;
  }
  // The started game `good` of one player is still the one open, in play on the map at
  // `mapPath` under the window title `title`, and the refused `other` is not among the recent.
  void ExpectStillPlaying(const QString& good, const QString& mapPath, const QString& title, const QString& other) {
    EXPECT_TRUE(GameVals.gameLoaded);
    EXPECT_EQ(GameVals.gameFile, good);
    EXPECT_EQ(Players.size(), 1u);
    EXPECT_EQ(GameVals.turn, 3);
    EXPECT_TRUE(MapData.Loaded);
    EXPECT_EQ(MapPath, mapPath);
    EXPECT_GT(MapData.HexCount, 0);
    EXPECT_EQ(ViewMode, 3);
    EXPECT_EQ(form->windowTitle(), title);
    // The open command ends any tool first, which puts the status back to the view's own.
    EXPECT_EQ(form->StatusText().trimmed(), QStringLiteral("Game Active: Play"));
    EXPECT_EQ(std::find(RecentMaps.begin(), RecentMaps.end(), other), RecentMaps.end());
  }
};

TEST_F(GameOpenSaveTest, OpenFromFileShowsTheGameInItsViewAfterTheLogOn) {
  const QString setUp = WriteGame(QStringLiteral("SetUp.gme"), 0, {{"Anna", "pw"}, {"Bert", ""}});
  const QString started = WriteGame(QStringLiteral("Started.gme"), 3, {{"Anna", "pw"}});
  ASSERT_FALSE(setUp.isEmpty());
  struct Case {
    QString path;
    int view;
    bool mapCreation;
  } cases[] = {{setUp, 2, true}, {started, 3, false}};
  for (const Case& c : cases) {
    LogOnAs(0, {QStringLiteral("pw")});
    // The game open before, unchanged since it opened, is not offered for saving.
    dialogs->answerOpen(c.path);
    ui()->MM_OpenGame->trigger();
    EXPECT_TRUE(GameVals.gameLoaded);
    EXPECT_EQ(GameVals.gameFile, c.path);
    EXPECT_TRUE(MapData.Loaded) << "the game's map opened with it";
    EXPECT_EQ(ViewMode, c.view);
    EXPECT_EQ(ui()->pnlGmeEdtSpdBtns->isVisibleTo(form.get()), c.view == 2);
    EXPECT_EQ(ui()->pnlGmePlySpdBtns->isVisibleTo(form.get()), c.view == 3);
    EXPECT_FALSE(ui()->pnlMapEdtSpdBtns->isVisibleTo(form.get()));
    EXPECT_TRUE(ui()->pnlGmeInfo->isVisibleTo(form.get()));
    EXPECT_EQ(GameVals.loggedOnPlayer, 0);
    EXPECT_EQ(ui()->lblGmePlr->text(), QStringLiteral("Player: Anna (0)"));
    EXPECT_EQ(ui()->MM_MapCreationMode->isEnabled(), c.mapCreation) << c.path.toStdString();
    EXPECT_EQ(ui()->SB_MapView->isEnabled(), c.mapCreation);
    EXPECT_TRUE(GameVals.drawStacks);
    EXPECT_EQ(RecentMaps.front(), c.path);
  }
  EXPECT_EQ(logOns, 2);
}

TEST_F(GameOpenSaveTest, AGameWithoutPlayersOpensWithoutALogOn) {
  const QString path = WriteGame(QStringLiteral("Empty.gme"), 0, {});
  dialogs->answerOpen(path);
  ui()->OpnGme->click();  // hidden before a game is open, but its handler is the same
  EXPECT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(logOns, 0);
  EXPECT_EQ(ViewMode, 2);
}

// A game without players (a file made so, opened from disk) would be saved as one nobody can log
// on to: every save command refuses it with the same box and leaves the file as it was.
TEST_F(GameOpenSaveTest, EverySaveCommandRefusesAGameWithoutAPlayerAndWritesNothing) {
  const QString path = WriteGame(QStringLiteral("Empty.gme"), 0, {});
  const QString other = folder.path() + QStringLiteral("Games/Other.gme");
  const struct {
    const char* what;
    std::function<void()> save;
  } cases[] = {
      {"File > Save Game", [this] { ui()->MM_SaveGame->trigger(); }},
      {"File > Save Game As...", [this] { ui()->MM_SaveGameAs->trigger(); }},
      {"the creation panel's Save Game File", [this] { ui()->SB_SaveGame->click(); }},
      {"the play panel's Save Game File", [this] { ui()->SpeedButton2->click(); }},
      {"Advance Turn with Save Game ticked",
       [this] {
         AnswerAdvanceTurn({.save = true});
         ui()->MM_AdvanceTurn->trigger();
         otherModal = {};
       }},
      {"Yes to saving it before another game opens",
       [this] {
         dialogs->answerButton(1);
         ui()->MM_OpenGame->trigger();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFreshMainWindow();
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    GameVals.turnNames.push_back(turn_names_struct{QStringLiteral("Changed")});
    const QByteArray before = ReadAllBytes(path);
    const size_t asked = dialogs->asked().size();
    dialogs->answerButton(1);  // OK to the box
    c.save();
    ASSERT_GT(dialogs->asked().size(), asked);
    const auto& box = dialogs->asked().back();
    EXPECT_EQ(box.kind, ScriptedDialogs::Kind::MessageForm);
    EXPECT_EQ(box.caption, QStringLiteral("Save Game"));
    EXPECT_EQ(box.form.text,
              QStringLiteral("The game has no player to log on as. Add one with \"Players\", then save the game again."));
    EXPECT_TRUE(dialogs->allAnswered()) << "no save dialog, no further box";
    EXPECT_EQ(ReadAllBytes(path), before) << "the file is as it was";
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_TRUE(LeftoverTemporaries(folder.path() + QStringLiteral("Games")).isEmpty());
    EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Game Saved")));
    EXPECT_TRUE(GameVals.gameLoaded) << "the game stays open, unsaved";
    EXPECT_EQ(GameVals.gameFile, path);
    ASSERT_EQ(GameVals.turnNames.size(), 1u);
  }
}

TEST_F(GameOpenSaveTest, TheRecentListAndTheCommandLineOpenGames) {
  const QString path = WriteGame(QStringLiteral("Recent.gme"), 0, {{"Anna", ""}});
  const QString upper = folder.path() + QStringLiteral("Games/UPPER.GmE");
  ASSERT_TRUE(QFile::copy(path, upper));
  form->AddRecentMap(folder.path() + QStringLiteral("Maps/Sample Map.qm3"));
  form->AddRecentMap(upper);
  LogOnAs(0, {QString()});
  ui()->MapA1->trigger();
  EXPECT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(GameVals.gameFile, upper) << "a .gme in any letter case opens as a game";
  EXPECT_EQ(RecentMaps.front(), upper);
  EXPECT_EQ(logOns, 1);

  // The command line: a fresh window opens the game after its first paint.
  form.reset();
  ResetAllData();
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  form = ShowMainWindow(folder.path(), 1, {path});
  for (int i = 0; i < 5 && !GameVals.gameLoaded; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(GameVals.gameFile, path);
  EXPECT_EQ(ViewMode, 2);
  EXPECT_EQ(logOns, 2);
}

TEST_F(GameOpenSaveTest, SaveInPlaceAndSaveAs) {
  const QString path = WriteGame(QStringLiteral("Save.gme"), 0, {{"Anna", ""}});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  turn_names_struct turn;
  turn.name = QStringLiteral("Dawn");
  GameVals.turnNames.push_back(turn);
  ui()->SB_SaveGame->click();
  EXPECT_TRUE(dialogs->asked().empty()) << "a named game saves without a dialog";
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(path, true, false, false));
  ASSERT_EQ(GameVals.turnNames.size(), 1u);
  EXPECT_EQ(GameVals.turnNames[0].name, QStringLiteral("Dawn"));
  GameVals.gameFile = path;

  // Save As: cancelled keeps the path, chosen saves there and takes its name.
  dialogs->answerSave(std::nullopt);
  EXPECT_EQ(SaveGameAs(*form), 0);
  EXPECT_EQ(GameVals.gameFile, path);
  const QString other = folder.path() + QStringLiteral("Games/Other.gme");
  dialogs->answerSave(other);
  ui()->MM_SaveGameAs->trigger();
  EXPECT_EQ(GameVals.gameFile, other);
  EXPECT_TRUE(QFileInfo(other).isFile());
  ASSERT_GE(dialogs->asked().size(), 2u);
  EXPECT_EQ(dialogs->asked()[1].file.fileName, QStringLiteral("Save.gme"));
  EXPECT_EQ(dialogs->asked()[1].file.folder, folder.path() + QStringLiteral("Games/"));
}

TEST_F(GameOpenSaveTest, ASaveSaysSoInTheStatusLineAndExitRightAfterItAsksNothing) {
  const QString path = WriteGame(QStringLiteral("Save.gme"), 0, {{"Anna", ""}});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  turn_names_struct turn;
  turn.name = QStringLiteral("Dawn");
  GameVals.turnNames.push_back(turn);
  ui()->MM_SaveGame->trigger();
  EXPECT_EQ(form->StatusText(), QStringLiteral("Game Saved: Save.gme"));
  // Exit straight after (it asks as here): the game is as saved, so no question; an unscripted
  // box fails the test.
  EXPECT_EQ(form->AskToSaveChanges(), 0);
  EXPECT_TRUE(dialogs->asked().empty());

  // A change after the save is offered for saving again; Save As says where it went.
  GameVals.turnNames[0].name = QStringLiteral("Dusk");
  dialogs->answerButton(3);  // Cancel: stay
  EXPECT_EQ(form->AskToSaveChanges(), -1);
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].form.text, QStringLiteral("Do you want to save the current game?"));
  dialogs->answerSave(folder.path() + QStringLiteral("Games/Other.gme"));
  ui()->MM_SaveGameAs->trigger();
  EXPECT_EQ(form->StatusText(), QStringLiteral("Game Saved: Other.gme"));
  EXPECT_EQ(form->AskToSaveChanges(), 0);
  EXPECT_EQ(dialogs->asked().size(), 2u) << "only the save dialog";
}

// An installation the user cannot write to (the game itself in a folder of the user's): no
// "sys_temp/" can be made in the program folder. A started game, opened and saved there, still
// goes to its file whole, its turn start staged in the user's temporary folder; where that
// cannot be written either, the save says what could not be kept and leaves the file as it was.
TEST_F(GameOpenSaveTest, AStartedGameIsSavedWholeOrNotAtAllWhenTheProgramFolderTakesNoTemporaryFiles) {
  const QString path = WriteGame(QStringLiteral("Started.gme"), 3, {{"Anna", ""}});
  ASSERT_FALSE(path.isEmpty());
  const QByteArray before = ReadAllBytes(path);
  form.reset();
  RemoveGameRunFolder();
  ASSERT_TRUE(QDir(folder.path() + QStringLiteral("sys_temp")).removeRecursively());
  WriteAllBytes(folder.path() + QStringLiteral("sys_temp"), "a file where the folder would be");
  const struct {
    const char* what;
    const char* temporaryFolder;
    bool saved;
  } cases[] = {{"the user's temporary folder takes the turn start", "user tmp/", true},
               {"no temporary folder can be written", "sys_temp/tmp/", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAllBytes(path, before);
    RemoveGameRunFolder();  // each case is a program run of its own
    const QString temporary = folder.path() + QLatin1String(c.temporaryFolder);
    if (c.saved) {
      ASSERT_TRUE(QDir().mkpath(temporary));
    }
    TempFolderOverride override(temporary);
    dialogs->expectNote();
    ShowFreshMainWindow();
    ASSERT_FALSE(dialogs->asked().empty());
    const QString note = dialogs->asked().back().text;
    EXPECT_TRUE(note.startsWith(QStringLiteral("Warning. Could not create QOR3 Sys Temp directory.\n")));
    EXPECT_TRUE(note.contains(QStringLiteral("\"") + temporary + QStringLiteral("\""))) << note.toStdString();
    EXPECT_EQ(note.contains(QStringLiteral("instead")), c.saved) << note.toStdString();
    EXPECT_EQ(note.contains(QStringLiteral("saving a game that has begun")), !c.saved) << note.toStdString();

    LogOnAs(0, {QString()});
    // Play begins afresh from the game as opened: without a folder for it, each time the view
    // comes up, the turn start cannot be written, and the box says so.
    const size_t asked = dialogs->asked().size();
    if (!c.saved) dialogs->expectSystemBox().expectSystemBox();
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    for (size_t i = asked; i < dialogs->asked().size(); ++i)
      EXPECT_EQ(dialogs->asked()[i].text, QStringLiteral("Error: Could not create active replay file."));
    const QString turnStart = ReplayStartFile();
    turn_names_struct turn;
    turn.name = QStringLiteral("Dawn");
    GameVals.turnNames.push_back(turn);
    if (!c.saved) dialogs->expectSystemBox();
    form->SetStatusText(QString());
    ui()->MM_SaveGame->trigger();
    const QByteArray after = ReadAllBytes(path);
    if (c.saved) {
      EXPECT_TRUE(turnStart.startsWith(temporary + QStringLiteral("qor3-game-"))) << turnStart.toStdString();
      const QByteArray start = ReadAllBytes(turnStart);
      ASSERT_FALSE(start.isEmpty());
      EXPECT_TRUE(after.endsWith(start)) << "the turn start goes with the game";
      EXPECT_GT(after.size(), before.size()) << "the turn's name was added";
      EXPECT_EQ(form->StatusText(), QStringLiteral("Game Saved: Started.gme"));
      // It reads back with its turn start.
      ASSERT_TRUE(QFile::remove(turnStart));
      ASSERT_TRUE(LoadGameFile(path, true, false, false));
      EXPECT_EQ(ReadAllBytes(ReplayStartFile()), start);
    } else {
      EXPECT_TRUE(turnStart.isEmpty());
      EXPECT_EQ(after, before) << "the previous file stays as it was";
      ASSERT_FALSE(dialogs->asked().empty());
      const auto& box = dialogs->asked().back();
      EXPECT_EQ(box.caption, QStringLiteral("Error"));
      EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error: The game was not saved."))) << box.text.toStdString();
      EXPECT_TRUE(box.text.contains(QStringLiteral("\"") + folder.path() + QStringLiteral("sys_temp/\"")))
          << box.text.toStdString();
      EXPECT_TRUE(box.text.contains(QStringLiteral("\"") + temporary + QStringLiteral("\""))) << box.text.toStdString();
      EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
      EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Game Saved"))) << form->StatusText().toStdString();
    }
    EXPECT_TRUE(LeftoverTemporaries(folder.path() + QStringLiteral("Games")).isEmpty());
  }
}

// The turn start staged for the open game is gone (its folder cleared away while the program
// ran): the save fails and says so, rather than write a game whose turn replays onto nothing.
TEST_F(GameOpenSaveTest, AStartedGameWhoseTurnStartIsGoneIsNotSaved) {
  const QString path = WriteGame(QStringLiteral("Started.gme"), 3, {{"Anna", ""}});
  const QByteArray before = ReadAllBytes(path);
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  const QString turnStart = ReplayStartFile();
  ASSERT_TRUE(QFile::remove(turnStart));
  GameVals.turnNames.push_back(turn_names_struct{});
  dialogs->expectSystemBox();
  ui()->MM_SaveGame->trigger();
  EXPECT_EQ(ReadAllBytes(path), before);
  ASSERT_EQ(dialogs->asked().size(), 1u) << "one box, that says what failed";
  EXPECT_TRUE(dialogs->asked()[0].text.contains(QStringLiteral("could not be read from \"") + turnStart + QStringLiteral("\"")))
      << dialogs->asked()[0].text.toStdString();
  EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Game Saved")));
}

// The device fills while the turn start goes into the file after the game: the previous file
// stays, and the box is the writer's own (the turn start itself was there to be read).
TEST_F(GameOpenSaveTest, AStartedGameWhoseFileFillsWhileItsTurnStartGoesInKeepsTheOldFile) {
  const QString path = WriteGame(QStringLiteral("Started.gme"), 3, {{"Anna", ""}});
  const QByteArray before = ReadAllBytes(path);
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  const qsizetype start = ReadAllBytes(ReplayStartFile()).size();
  ASSERT_GT(start, 100);
  GameVals.turnNames.push_back(turn_names_struct{});
  dialogs->expectSystemBox();
  {
    FileSizeLimit full(long(before.size() - start / 2));
    ui()->MM_SaveGame->trigger();
  }
  EXPECT_EQ(ReadAllBytes(path), before);
  EXPECT_TRUE(LeftoverTemporaries(folder.path() + QStringLiteral("Games")).isEmpty());
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].text, NotWrittenText(path, EFBIG));
  EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Game Saved")));
}

// The game file keeps the names of its map and sets in 8-bit characters. A name with a character
// beyond them would be written garbled and never found again: the save is refused with a box
// that names it, and the file is left as it was. A name of Western European letters is kept.
TEST_F(GameOpenSaveTest, AGameWhoseMapOrSetNameTheFileCannotKeepIsNotSaved) {
  const QString path = WriteGame(QStringLiteral("Save.gme"), 0, {{"Anna", ""}});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  const QString maps = folder.path() + QStringLiteral("Maps/");
  const QString sets = folder.path() + QStringLiteral("Symbol Sets/");
  const QString sampleMap = MapPath;
  const struct {
    const char* what;
    QString map;  // the map's file name, a copy of the sample map
    QString set;  // a unit set's file name, a copy of the shipped one; empty for none
    QString refused;  // the characters the box names; empty when the game is saved
  } cases[] = {
      {"a map name beyond 8 bits", QStringLiteral("Karte \u03A9.qm3"), QString(), QStringLiteral("\u03A9")},
      {"a set name beyond the first plane", QStringLiteral("Sample Map.qm3"),
       QStringLiteral("Einheiten \U0001D518\u0416\u0416.ust"), QStringLiteral("\U0001D518\u0416")},
      {"Western European letters", QStringLiteral("Karte \u00E9\u00DF.qm3"), QStringLiteral("\u00C9t\u00E9.ust"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (maps + c.map != sampleMap) {
      ASSERT_TRUE(QFile::copy(sampleMap, maps + c.map));
    }
    MapPath = maps + c.map;
    UnitSymbolSets.clear();
    if (!c.set.isEmpty()) {
      ASSERT_TRUE(QFile::copy(sets + QStringLiteral("Default Units.ust"), sets + c.set));
      for (int level = 1; level <= 4; ++level)
        ASSERT_TRUE(QFile::copy(sets + QStringLiteral("Default Units-u%1.BMP").arg(level),
                                sets + c.set.chopped(4) + QStringLiteral("-u%1.BMP").arg(level)));
      symbol_data set;
      set.Path = sets + c.set;
      set.SetType = 2;
      set.UnitSetKind = 2;
      UnitSymbolSets = {set};
    }
    GameVals.turnNames = {turn_names_struct{QString::fromLatin1(c.what)}};
    const QByteArray before = ReadAllBytes(path);
    form->SetStatusText(QString());
    const size_t asked = dialogs->asked().size();
    if (!c.refused.isEmpty()) dialogs->expectSystemBox();
    ui()->MM_SaveGame->trigger();
    if (c.refused.isEmpty()) {
      EXPECT_EQ(dialogs->asked().size(), asked);
      EXPECT_EQ(form->StatusText(), QStringLiteral("Game Saved: Save.gme"));
      ClearGameRecords(false, false);
      ResetAllData();
      ASSERT_TRUE(LoadGameFile(path, false, false, false)) << "the game opens again with its map and set";
      EXPECT_EQ(MapPath, maps + c.map);
      ASSERT_EQ(UnitSymbolSets.size(), 1u);
      EXPECT_EQ(UnitSymbolSets[0].Path, sets + c.set);
      continue;
    }
    EXPECT_EQ(ReadAllBytes(path), before) << "nothing written";
    EXPECT_TRUE(LeftoverTemporaries(folder.path() + QStringLiteral("Games")).isEmpty());
    EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Game Saved")));
    ASSERT_EQ(dialogs->asked().size(), asked + 1);
    const QString text = dialogs->asked().back().text;
    const QString name = c.set.isEmpty() ? c.map : c.set;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error: The game was not saved."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"") + c.refused + QStringLiteral("\" in the name \"") + name + QStringLiteral("\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8-bit"))) << text.toStdString();
  }
}

TEST_F(GameOpenSaveTest, AGameWithoutItsOwnNameGoesToSaveAsProposingGme) {
  WriteGame(QStringLiteral("Named.gme"), 0, {{"Anna", ""}});
  ASSERT_EQ(OpenGameFile(*form, folder.path() + QStringLiteral("Games/Named.gme")), 1);
  const QString paths[] = {folder.path() + QStringLiteral("Games/Old.OPS"),
                           folder.path() + QStringLiteral("Games/NoExtension")};
  const QString proposed[] = {QStringLiteral("Old.GME"), QStringLiteral("NoExtension")};
  for (int i = 0; i < 2; ++i) {
    GameVals.gameFile = paths[i];
    dialogs->answerSave(std::nullopt);
    EXPECT_EQ(SaveGame(*form), 0);
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::Save);
    EXPECT_EQ(dialogs->asked().back().file.fileName, proposed[i]);
    EXPECT_FALSE(QFileInfo::exists(paths[i])) << "never written in place";
  }
}

TEST_F(GameOpenSaveTest, OpeningAnotherGameAsksToSaveTheOpenOne) {
  const QString first = WriteGame(QStringLiteral("First.gme"), 0, {{"Anna", ""}});
  const QString second = WriteGame(QStringLiteral("Second.gme"), 0, {{"Anna", ""}});
  ASSERT_EQ(OpenGameFile(*form, first), 1);
  turn_names_struct turn;
  turn.name = QStringLiteral("Changed");
  GameVals.turnNames.push_back(turn);

  // Cancel: nothing opens.
  dialogs->answerButton(3);
  ui()->MM_OpenGame->trigger();
  EXPECT_EQ(GameVals.gameFile, first);
  // Yes: the open game is saved, then the other opens.
  dialogs->answerButton(1);
  dialogs->answerOpen(second);
  ui()->MM_OpenGame->trigger();
  EXPECT_EQ(GameVals.gameFile, second);
  EXPECT_EQ(dialogs->asked()[0].form.text, QStringLiteral("Do you want to save the current game?"));
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(first, true, false, false));
  ASSERT_EQ(GameVals.turnNames.size(), 1u) << "Yes saved the first game";
}

TEST_F(GameOpenSaveTest, AFailedSaveOnYesKeepsTheGameOpen) {
  const QString first = WriteGame(QStringLiteral("First.gme"), 0, {{"Anna", ""}});
  ASSERT_EQ(OpenGameFile(*form, first), 1);
  GameVals.gameFile = folder.path() + QStringLiteral("Games/Imported.OPS");
  GameVals.turnNames.push_back(turn_names_struct{QStringLiteral("Changed")});
  dialogs->answerButton(1);              // Yes, save
  dialogs->answerSave(std::nullopt);     // but the save dialog is cancelled
  ui()->MM_OpenGame->trigger();
  EXPECT_EQ(GameVals.gameFile, folder.path() + QStringLiteral("Games/Imported.OPS"));
  EXPECT_TRUE(GameVals.gameLoaded);
}

TEST_F(GameOpenSaveTest, ASaveThatFailsAfterWritingKeepsTheOldFileAndTheChangedGame) {
  // Each way a save starts; the device fills once the save has written half the old file's
  // bytes. "Save As" goes over another game already there; the save question's Yes saves in
  // place and, failing, opens nothing.
  struct Case {
    const char* name;
    bool saveAs, question;
    QAction* command;
  } cases[] = {
      {"Save Game", false, false, ui()->MM_SaveGame},
      {"Save Game As", true, false, ui()->MM_SaveGameAs},
      {"Yes to the save question", false, true, ui()->MM_OpenGame},
  };
  for (const Case& c : cases) {
    const QString path = WriteGame(QStringLiteral("Save.gme"), 0, {{"Anna", ""}});
    const QString other = WriteGame(QStringLiteral("Other.gme"), 0, {{"Bert", ""}});
    ASSERT_EQ(OpenGameFile(*form, path), 1) << c.name;
    const QByteArray oldBytes = ReadAllBytes(path);
    const QByteArray otherBytes = ReadAllBytes(other);
    turn_names_struct turn;
    turn.name = QStringLiteral("Dawn");
    GameVals.turnNames.push_back(turn);
    if (c.saveAs) dialogs->answerSave(other).answerButton(1);  // Yes: overwrite
    if (c.question) dialogs->answerButton(1);
    dialogs->expectSystemBox();
    {
      FileSizeLimit full(long(oldBytes.size() / 2));
      c.command->trigger();
    }
    EXPECT_EQ(ReadAllBytes(path), oldBytes) << c.name;
    EXPECT_EQ(ReadAllBytes(other), otherBytes) << c.name;
    EXPECT_EQ(LeftoverTemporaries(folder.path() + QStringLiteral("Games/")), QStringList()) << c.name;
    ASSERT_FALSE(dialogs->asked().empty()) << c.name;
    EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::SystemBox) << c.name;
    EXPECT_EQ(dialogs->asked().back().text, NotWrittenText(c.saveAs ? other : path, EFBIG)) << c.name;
    // The game stays open, changed and under its own name, to be saved again.
    EXPECT_TRUE(GameVals.gameLoaded) << c.name;
    EXPECT_EQ(GameVals.gameFile, path) << c.name;
    ASSERT_EQ(GameVals.turnNames.size(), 1u) << c.name;
    EXPECT_EQ(GameVals.turnNames[0].name, QStringLiteral("Dawn")) << c.name;
    ASSERT_EQ(Players.size(), 1u) << c.name;
    EXPECT_EQ(Players[0].name, QStringLiteral("Anna")) << c.name;
    EXPECT_EQ(SaveGame(*form), 1) << c.name << ": room again";
    dialogs.reset();
    dialogs = std::make_unique<TestDialogs>();
  }
}

TEST_F(GameOpenSaveTest, ADamagedFileLeavesTheOpenGameAndMap) {
  const QString good = WriteGame(QStringLiteral("Good.gme"), 0, {{"Anna", ""}});
  QFile source(good);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray bytes = source.readAll();
  source.close();
  const QString damaged = folder.path() + QStringLiteral("Games/Damaged.gme");
  {
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
  }
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, good), 1);
  const QString mapPath = MapPath;
  const int hexes = MapData.HexCount;

  dialogs->answerOpen(damaged);  // the open game is unchanged: no save question
  dialogs->expectSystemBox();  // the reader's message
  ui()->MM_OpenGame->trigger();
  EXPECT_TRUE(dialogs->asked().back().text.contains(QStringLiteral("Could not read the game file")));
  EXPECT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(GameVals.gameFile, good);
  ASSERT_EQ(Players.size(), 1u);
  EXPECT_EQ(Players[0].name, QStringLiteral("Anna"));
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapPath, mapPath);
  EXPECT_EQ(MapData.HexCount, hexes);
  EXPECT_EQ(ViewMode, 2);
  EXPECT_EQ(std::find(RecentMaps.begin(), RecentMaps.end(), damaged), RecentMaps.end())
      << "a file that did not open is not listed";
}

// A game naming a map that is nowhere (moved away, or its name damaged) is refused with a box
// naming the map; the game being played stays open in its view, title and status.
TEST_F(GameOpenSaveTest, AGameWhoseMapCannotBeFoundLeavesTheOpenGamePlaying) {
  const QString good = WriteGame(QStringLiteral("Good.gme"), 3, {{"Anna", ""}});
  const QByteArray bytes = ReadAllBytes(good);
  const QByteArray mapName = QByteArrayLiteral("Sample Map.qm3");
  ASSERT_TRUE(bytes.contains(mapName));
  const QByteArray names[] = {QByteArrayLiteral("Sample Mop.qm3"), QByteArrayLiteral("\x01\x02\xff\xfe.\x7f/:*?\"<>|")};
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, good), 1);
  const QString mapPath = MapPath;
  const QString title = form->windowTitle();
  ASSERT_EQ(ViewMode, 3);
  for (const QByteArray& name : names) {
    const QString other = folder.path() + QStringLiteral("Games/Other.gme");
    QByteArray changed = bytes;
    WriteAllBytes(other, changed.replace(mapName, name));
    const QString box = OpenRefused(other);
    EXPECT_TRUE(box.startsWith(QStringLiteral("Could not locate map "))) << box.toStdString();
    EXPECT_TRUE(box.endsWith(QString::fromLatin1(name))) << box.toStdString();
    ExpectStillPlaying(good, mapPath, title, other);
  }
}

// A game whose map is there but does not read whole is refused as well, with the map reader's
// box, before anything of the open game goes; and so is that map chosen with File > Open Map
// while the game is in play: the game stays open on its map.
TEST_F(GameOpenSaveTest, ADamagedMapLeavesTheOpenGamePlayingWhetherAGameOrOpenMapNamesIt) {
  const QString good = WriteGame(QStringLiteral("Good.gme"), 3, {{"Anna", ""}});
  const QByteArray bytes = ReadAllBytes(good);
  const QByteArray mapName = QByteArrayLiteral("Sample Map.qm3");
  ASSERT_TRUE(bytes.contains(mapName));
  const QByteArray map = ReadAllBytes(folder.path() + QStringLiteral("Maps/Sample Map.qm3"));
  ASSERT_GT(map.size(), 1000);
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, good), 1);
  const QString mapPath = MapPath;
  const QString title = form->windowTitle();
  const int hexes = MapData.HexCount;
  const size_t layers = MapLayers.size();
  const DynamicArray<units_struct> units = Units;
  ASSERT_EQ(ViewMode, 3);
  const QString broken = folder.path() + QStringLiteral("Maps/Broken Map.qm3");
  const QString other = folder.path() + QStringLiteral("Games/Other.gme");
  struct Opening {
    const char* name;
    QString opened;  // the file the command was given
    std::function<QString()> refused;  // the command, answering the box it showed
  } const openings[] = {
      {"another game on it", other,
       [&] {
         QByteArray changed = bytes;
         WriteAllBytes(other, changed.replace(mapName, QByteArrayLiteral("Broken Map.qm3")));
         return OpenRefused(other);
       }},
      {"File > Open Map", broken,
       [&] {
         dialogs->answerOpen(broken);
         dialogs->expectSystemBox();
         ui()->OpenMapFile1->trigger();
         return dialogs->asked().empty() ? QString() : dialogs->asked().back().text;
       }},
  };
  for (const Opening& opening : openings) {
    // Cut short in its header and in its layers.
    for (const QByteArray& damaged : {map.left(40), map.left(map.size() / 2), map.left(map.size() * 3 / 4)}) {
      SCOPED_TRACE(std::string(opening.name) + " " + std::to_string(damaged.size()));
      WriteAllBytes(broken, damaged);
      const QString box = opening.refused();
      EXPECT_TRUE(box.startsWith(QStringLiteral("Error "))) << box.toStdString();  // the map reader's
      ExpectStillPlaying(good, mapPath, title, opening.opened);
      EXPECT_EQ(MapData.HexCount, hexes);
      EXPECT_EQ(MapLayers.size(), layers);
      ASSERT_EQ(Units.size(), units.size());
      for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(Units[i].location, units[i].location);
    }
  }
}

// So is a game whose map's terrain set or one of whose unit sets is there but damaged: the
// set's reader says why, a note names the set, and the open game stays with its sets.
TEST_F(GameOpenSaveTest, AGameWhoseSetIsDamagedLeavesTheOpenGamePlaying) {
  const QString sets = folder.path() + QStringLiteral("Symbol Sets/");
  QString units = sets + QStringLiteral("Default Units.ust");
  ASSERT_EQ(LoadSymbolSetFile(units, 2), 1);  // so that the game lists it
  const QString good = WriteGame(QStringLiteral("Good.gme"), 3, {{"Anna", ""}});
  const QByteArray game = ReadAllBytes(good);
  const QByteArray map = ReadAllBytes(folder.path() + QStringLiteral("Maps/Sample Map.qm3"));
  ASSERT_TRUE(map.contains("Default Terrain.tst"));
  ASSERT_TRUE(game.contains("Default Units.ust"));
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, good), 1);
  const QString mapPath = MapPath;
  const QString title = form->windowTitle();
  const QString terrainSet = MapSymbolSetFile;
  const size_t unitSets = UnitSymbolSets.size();
  ASSERT_GT(unitSets, 0u);
  // The other game names a copy of the map, which names the terrain set; the game names the
  // unit set. One of the two names is changed to that of a copy of the set cut in half.
  struct Case {
    const char* sound;    // the set copied
    const char* damaged;  // the name of the copy cut in half
    bool inMap;           // named by the map, not the game
    const char* note;
  } const cases[] = {
      {"Default Terrain.tst", "Damaged Terrain.tst", true, "QOR3 Could not load terrain set: "},
      {"Default Units.ust", "Damaged Units.ust", false, "QOR3 Could not load unit set: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged);
    const QByteArray sound = ReadAllBytes(sets + QString::fromLatin1(c.sound));
    ASSERT_GT(sound.size(), 100);
    WriteAllBytes(sets + QString::fromLatin1(c.damaged), sound.left(sound.size() / 2));
    QByteArray mapBytes = map, gameBytes = game;
    (c.inMap ? mapBytes : gameBytes).replace(c.sound, c.damaged);
    WriteAllBytes(folder.path() + QStringLiteral("Maps/Broken Map.qm3"), mapBytes);
    const QString other = folder.path() + QStringLiteral("Games/Other.gme");
    WriteAllBytes(other, gameBytes.replace("Sample Map.qm3", "Broken Map.qm3"));
    dialogs->answerOpen(other);  // the open game is unchanged: no save question
    dialogs->expectSystemBox();  // the set reader's own
    dialogs->expectNote();
    ui()->MM_OpenGame->trigger();
    ASSERT_GE(dialogs->asked().size(), 2u);
    const QString note = dialogs->asked().back().text;
    EXPECT_TRUE(note.startsWith(QString::fromLatin1(c.note))) << note.toStdString();
    EXPECT_TRUE(note.endsWith(QString::fromLatin1(c.damaged))) << note.toStdString();
    ExpectStillPlaying(good, mapPath, title, other);
    EXPECT_EQ(MapSymbolSetFile, terrainSet);
    ASSERT_EQ(UnitSymbolSets.size(), unitSets);
    EXPECT_FALSE(TerrainSymbolSets.empty());
    EXPECT_FALSE(TerrainSymbolSets[0].Symbols.empty());
  }
}

// A game whose units are drawn from a unit set it does not list opens with them unseen: the
// game still opens (the program writes such games, an older version's game imported without
// its unit set), but a box says why nothing shows. A game listing every set it uses says nothing.
TEST_F(GameOpenSaveTest, AGameWhoseUnitsNameAnUnlistedSetSaysSoWhenItOpens) {
  struct Case {
    const char* name;
    bool listsSet;     // the game lists the shipped unit set
    int symbolSet;     // the set the piece is drawn from
    const char* box;   // nullptr: no box
  } const cases[] = {
      {"NoSet.gme", false, 0, "This game lists no unit set: its units cannot be shown."},
      {"SetBeyond.gme", true, 1,
       "Some units of this game are drawn from a unit set the game does not list: they cannot be shown."},
      {"Listed.gme", true, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowFreshMainWindow();
    BeginSampleGame({"Anna"});
    if (!c.listsSet) UnitSymbolSets.clear();
    units_struct piece;
    piece.id = QStringLiteral("Scout");
    piece.symbol = 0;
    piece.symbolSet = c.symbolSet;
    piece.location = 7;
    Units.push_back(piece);
    const QString path = SaveSampleGame(QString::fromLatin1(c.name));
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(0, {QString()});
    if (c.box) dialogs->expectSystemBox();
    const size_t before = dialogs->asked().size();
    ASSERT_EQ(form->openGameFile(path), 1);
    EXPECT_TRUE(GameVals.gameLoaded);
    ASSERT_EQ(Units.size(), 1u);
    EXPECT_EQ(Units[0].location, 7) << "the piece keeps its place";
    EXPECT_EQ(Units[0].symbolSet, c.symbolSet);
    ASSERT_EQ(dialogs->asked().size(), before + (c.box ? 1 : 0));
    if (c.box) {
      EXPECT_EQ(dialogs->asked().back().caption, QStringLiteral("Warning"));
      EXPECT_EQ(dialogs->asked().back().text, QString::fromLatin1(c.box));
    }
    EXPECT_TRUE(dialogs->allAnswered());
  }
}

TEST_F(GameOpenSaveTest, ADamagedPreviousVersionGameIsRefusedWithItsMessage) {
  const QString ops = folder.path() + QStringLiteral("Games/Old.ops");
  QFile file(ops);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\xFD", 1);
  file.close();
  dialogs->answerOpen(ops);
  dialogs->expectSystemBox();
  ui()->MM_OpenGame->trigger();
  EXPECT_FALSE(GameVals.gameLoaded);
  EXPECT_EQ(dialogs->asked().back().caption, QStringLiteral("Error"));
  EXPECT_EQ(dialogs->asked().back().text, QStringLiteral("Error: Qor2 Map Name incorrect."));
  EXPECT_TRUE(QFileInfo::exists(ops));
  EXPECT_EQ(std::find(RecentMaps.begin(), RecentMaps.end(), ops), RecentMaps.end());
}

TEST_F(GameOpenSaveTest, TheMapEditionsOpenNoGame) {
  const QString path = WriteGame(QStringLiteral("Recent.gme"), 0, {{"Anna", ""}});
  form.reset();
  form = ShowMainWindow(folder.path(), 2);
  form->AddRecentMap(path);
  ui()->MapA1->trigger();
  ui()->MM_OpenGame->trigger();  // hidden in this edition; its handler does nothing at all
  EXPECT_FALSE(GameVals.gameLoaded);
  EXPECT_EQ(logOns, 0);
  EXPECT_TRUE(dialogs->asked().empty());
  EXPECT_EQ(ViewMode, 1);
}

// Save Game As writes the file the user named. A file of exactly that name is replaced only
// after "Selected File already exists. Overwrite?" (No shows the dialog again); a file whose
// name differs only in letter case is another file: no question, and it is left as it was.
TEST_F(GameOpenSaveTest, SaveAsWritesTheFileAsNamedAndAsksBeforeReplacingOne) {
  const struct {
    const char* what;
    const char* existing;  // the game already in the folder
    int answer;            // to the overwrite question; 0 when none is to come
    bool replaced;         // the existing file got this game
  } cases[] = {
      {"a name differing only in case", "Campaign.gme", 0, false},
      {"the very name, Yes", "campaign.gme", 1, true},
      {"the very name, No, then cancelled", "campaign.gme", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = WriteGame(QStringLiteral("Save.gme"), 0, {{"Anna", ""}});
    const QString existing = WriteGame(QString::fromLatin1(c.existing), 0, {{"Bert", ""}});
    const QString chosen = folder.path() + QStringLiteral("Games/campaign.gme");
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    const QByteArray existingBytes = ReadAllBytes(existing);
    const QByteArray saveBytes = ReadAllBytes(path);
    form->SetStatusText(QString());
    dialogs->answerSave(chosen);
    if (c.answer) dialogs->answerButton(c.answer);
    if (c.answer == 2) dialogs->answerSave(std::nullopt);
    const size_t asked = dialogs->asked().size();
    ui()->MM_SaveGameAs->trigger();
    ASSERT_EQ(dialogs->asked().size(), asked + (c.answer == 0 ? 1 : c.answer == 1 ? 2 : 3));
    if (c.answer) {
      EXPECT_EQ(dialogs->asked()[asked + 1].caption, QStringLiteral("Save Game"));
      EXPECT_EQ(dialogs->asked()[asked + 1].form.text, QStringLiteral("Selected File already exists. Overwrite?"));
      EXPECT_EQ(dialogs->asked()[asked + 1].form.buttons, QStringLiteral("Yes|No"));
    }
    const bool saved = c.answer != 2;
    if (c.existing != QLatin1String("campaign.gme")) {
      EXPECT_EQ(ReadAllBytes(existing), existingBytes) << "the other file is left as it was";
      EXPECT_EQ(ReadAllBytes(chosen), saveBytes) << "the file named holds the game";
    } else {
      EXPECT_EQ(ReadAllBytes(existing), c.replaced ? saveBytes : existingBytes);
    }
    EXPECT_EQ(GameVals.gameFile, saved ? chosen : path);
    EXPECT_EQ(form->StatusText(), saved ? QStringLiteral("Game Saved: campaign.gme") : QString());
    QDir(folder.path() + QStringLiteral("Games")).removeRecursively();
  }
}

// A game opened from a file another run of the program (or anything else) saves over while it
// is open: saving in place asks before that file is replaced. No leaves the disk as the other
// save left it, and nothing says the game was saved; Yes saves it.
TEST_F(GameOpenSaveTest, ASaveOverAGameChangedOnDiskSinceItOpenedAsksFirst) {
  for (const int answer : {2, 1}) {
    SCOPED_TRACE(answer == 1 ? "Yes" : "No");
    const QString name = QStringLiteral("Shared%1.gme").arg(answer);
    const QString theirs = WriteGame(QStringLiteral("Theirs.gme"), 0, {{"Bert", ""}, {"Carl", ""}});
    const QString path = WriteGame(name, 0, {{"Anna", ""}});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    // The other run saves its game there, its own way: a new file renamed over the old.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(theirs, path));
    const QByteArray onDisk = ReadAllBytes(path);
    turn_names_struct turn;
    turn.name = QStringLiteral("Dawn");
    GameVals.turnNames.push_back(turn);
    form->SetStatusText(QString());
    dialogs->answerButton(answer);
    const size_t asked = dialogs->asked().size();
    ui()->MM_SaveGame->trigger();
    ASSERT_EQ(dialogs->asked().size(), asked + 1) << "one question, and no box after a No";
    EXPECT_EQ(dialogs->asked()[asked].form.buttons, QStringLiteral("Yes|No"));
    EXPECT_TRUE(dialogs->asked()[asked].form.text.contains(path)) << dialogs->asked()[asked].form.text.toStdString();
    if (answer == 2) {
      EXPECT_EQ(ReadAllBytes(path), onDisk) << "the other save is left as it was";
      EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Game Saved")));
      dialogs->answerButton(2);
      EXPECT_EQ(SaveGame(*form), 0) << "asked again, answered No again";
    } else {
      EXPECT_NE(ReadAllBytes(path), onDisk);
      EXPECT_EQ(form->StatusText(), QStringLiteral("Game Saved: ") + name);
      // Saved by this program now: the next save asks nothing.
      EXPECT_EQ(SaveGame(*form), 1);
      EXPECT_EQ(dialogs->asked().size(), asked + 1);
    }
  }
}

// Saved in place, the game file keeps what it was on disk: a link stays a link (the file it
// leads to gets the game), a private file stays private, a read-only file is not replaced and
// the box says why.
TEST_F(GameOpenSaveTest, SavedInPlaceTheGameFileKeepsItsLinkAndItsPermissions) {
  const QString real = WriteGame(QStringLiteral("Real.gme"), 0, {{"Anna", ""}});
  const QString link = folder.path() + QStringLiteral("Games/Linked.gme");
  ASSERT_EQ(::symlink("Real.gme", QFile::encodeName(link).constData()), 0);
  const struct {
    const char* what;
    QString path;
    mode_t mode;
    bool saved;
  } cases[] = {
      {"a link", link, 0644, true},
      {"a private file", real, 0600, true},
      {"a read-only file", real, 0444, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), c.mode), 0);
    ASSERT_EQ(OpenGameFile(*form, c.path), 1);
    const QByteArray before = ReadAllBytes(real);
    GameVals.turnNames.push_back(turn_names_struct{});
    if (!c.saved) dialogs->expectSystemBox();
    EXPECT_EQ(SaveGame(*form), c.saved ? 1 : 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, c.mode);
    EXPECT_EQ(ReadAllBytes(real) != before, c.saved);
    if (!c.saved) {
      ASSERT_FALSE(dialogs->asked().empty());
      EXPECT_EQ(dialogs->asked().back().text,
                QStringLiteral("Error: The game was not saved. The game file \"") + real +
                    QStringLiteral("\" could not be written: the file is read-only."));
    }
    EXPECT_TRUE(LeftoverTemporaries(folder.path() + QStringLiteral("Games")).isEmpty());
  }
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0644), 0);
}

}  // namespace
