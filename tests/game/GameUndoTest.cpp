// Game undo snapshots, the turn start file and this run's private folder.
#include "GameFile.h"
#include "GameTestSupport.h"
#include "MapUndo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises undo as a stack of game files in the run folder. PrepareGameUndo describes the coming
// action in PendingUndo, ApplyGameUndo(1) writes the game to a file and adds a step to
// GameVals.undoList, and ApplyGameUndo(2) restores the newest step and removes its file. The
// fixture installs callbacks in place of the view and counts what an undo asks of it. The later
// tests cover where the run folder is made, when it is removed, and the turn start file kept in
// it.
class GameUndoTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(5, 5);
    game_view_link_struct link;
    link.UpdateUndoButton = [this](const QString& caption) { captions.push_back(caption); };
    link.EndDesignMode = [this] { ++endedModes; };
    link.RebuildAllStackImages = [this] { ++rebuilds; };
    InstallGameViewLink(link);
    InstallPlacePanelRefill([this] { ++poolRefills; });
    GameVals.gameLoaded = true;
  }
  // Plays one undoable action. The snapshot is taken before the unit is added, so undoing the step
  // makes that unit disappear. The unit is added even when no snapshot could be taken.
  void Act(int code, const char* caption, const QString& newId) {
    PrepareGameUndo(code, QString::fromLatin1(caption));
    ApplyGameUndo(1);
    Units.push_back(units_struct{});
    Units.back().id = newId;
  }
  // Receives the caption at each button update; an empty one as the last entry means no step is
  // left.
  DynamicArray<QString> captions;
  int endedModes = 0;
  int poolRefills = 0;
  int rebuilds = 0;
};

// A step's position in undoList is also its file number: the first action is kept in file 0, the
// second in file 1. Undoing takes file 1 first, which holds the game with only the unit "first".
TEST_F(GameUndoTest, TwoActionsUndoneNewestFirst) {
  Act(100, "Unit Placement", QStringLiteral("first"));
  Act(1, "Edit Players", QStringLiteral("second"));
  ASSERT_TRUE(QFile::exists(GameUndoFile(0)));
  ASSERT_TRUE(QFile::exists(GameUndoFile(1)));
  EXPECT_EQ(captions, (DynamicArray<QString>{QStringLiteral("Unit Placement"), QStringLiteral("Edit Players")}));

  ApplyGameUndo(2);
  EXPECT_FALSE(QFile::exists(GameUndoFile(1)));
  EXPECT_TRUE(QFile::exists(GameUndoFile(0)));
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].id, QStringLiteral("first"));
  EXPECT_EQ(captions.back(), QStringLiteral("Unit Placement"));
  // The undo leaves PendingUndo as the last PrepareGameUndo set it, although the button already
  // names the older step.
  EXPECT_EQ(PendingUndo.Caption, QStringLiteral("Edit Players"));
  EXPECT_TRUE(GameVals.gameLoaded) << "an undo keeps the game open";

  ApplyGameUndo(2);
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
  EXPECT_TRUE(Units.empty());
  EXPECT_TRUE(captions.back().isEmpty()) << "no step left disables the button";
  EXPECT_TRUE(GameVals.undoList.empty());
  ApplyGameUndo(2);  // nothing to restore
  EXPECT_TRUE(Units.empty());
}

TEST_F(GameUndoTest, SnapshotRestoresTheDrawOrderAndRebuildsTheLists) {
  Units.resize(3);
  // All three units share hex 7, so the order within that hex's list can only come from the draw
  // order.
  for (units_struct& u : Units) u.location = 7;
  MapUnitIndex.onMap = {2, 0, 1};
  PrepareGameUndo(100, QStringLiteral("Drag Movement"));
  ApplyGameUndo(1);
  MapUnitIndex.onMap = {0, 1, 2};
  ApplyGameUndo(2);
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{2, 0, 1}));
  // The 5 by 5 map gives 25 lists, one for each hex, and the list of hex 7 has to follow the
  // restored order 2, 0, 1.
  ASSERT_EQ(MapUnitIndex.locations.size(), 25u);
  EXPECT_EQ(MapUnitIndex.locations[7], (DynamicArray<int>{2, 0, 1}));
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(GameUndoTest, StateOnlyRestoreKeepsTheReplayLogAndDrawOrder) {
  Act(-1, "Replay", QStringLiteral("x"));
  ReplayLog.resize(4);
  MapUnitIndex.onMap = {0};
  // Mode 3 brings back the units of the snapshot, here none, but leaves the log at its four later
  // entries. The draw order stays at {0} too, even though the restored game has no unit 0.
  ApplyGameUndo(3);
  EXPECT_EQ(ReplayLog.size(), 4u);
  EXPECT_EQ(MapUnitIndex.onMap, DynamicArray<int>{0});
  EXPECT_TRUE(Units.empty());
}

TEST_F(GameUndoTest, UndoKeepsTheDiceRolledSinceTheSnapshot) {
  ReplayLog.resize(1);
  ReplayLog[0].EntryType = 0x10001;
  Act(100, "Unit Movement", QStringLiteral("x"));
  // The log goes from one entry at the snapshot to four. The undo drops the new 0x10001 entry and
  // carries the 0x10002 and 0x10003 entries over behind the restored one, which leaves three.
  for (int type : {0x10001, 0x10002, 0x10003}) {
    ReplayLog.push_back(replay_struct{});
    ReplayLog.back().EntryType = type;
  }
  ReplayLog.back().Text = QStringLiteral("charge!");
  ApplyGameUndo(2);
  ASSERT_EQ(ReplayLog.size(), 3u);
  EXPECT_EQ(ReplayLog[0].EntryType, 0x10001);
  EXPECT_EQ(ReplayLog[1].EntryType, 0x10002) << "the roll stays recorded";
  EXPECT_EQ(ReplayLog[2].Text, QStringLiteral("charge!"));
}

TEST_F(GameUndoTest, NoSnapshotWhileAReplayRuns) {
  // Act still calls ApplyGameUndo(1), which must then do nothing: neither a step nor a file
  // appears.
  GameVals.replayRunning = true;
  Act(100, "Unit Movement", QStringLiteral("x"));
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
}

TEST_F(GameUndoTest, DroppedStepIsGoneWithoutRestoring) {
  Act(100, "Drag Movement", QStringLiteral("kept"));
  // Removes the step together with its file but leaves the game alone, so the unit added by Act
  // stays.
  DropLastGameUndo();
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
  EXPECT_EQ(Units.size(), 1u);
  EXPECT_TRUE(captions.back().isEmpty());
}

TEST_F(GameUndoTest, WhatTheRestoreReopensByCode) {
  DesignMode = 12;
  // Code -1 ends the design mode, while code 100 below refills the place panel and leaves
  // endedModes at 1.
  Act(-1, "Edit Units", QStringLiteral("x"));
  ApplyGameUndo(2);
  EXPECT_EQ(DesignMode, 0);
  EXPECT_EQ(endedModes, 1);

  DesignMode = 30;
  StructuredMove.active = 1;
  StructuredMove.path = {3, 4, 9};
  // Hex 9 is both the end of the path and the first mark. After the undo both go back to hex 4,
  // and the second mark, 1, is untouched.
  MapData.MarkedHexes = {9, 1};
  Act(100, "Drag Movement", QStringLiteral("x"));
  ApplyGameUndo(2);
  EXPECT_EQ(poolRefills, 1);
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{3, 4}));
  EXPECT_EQ(StructuredMove.currentLocation, 4);
  EXPECT_EQ(MapData.MarkedHexes, (DynamicArray<int>{4, 1}));
  EXPECT_EQ(endedModes, 1);

  game_view_link_struct link;
  bool objectsRestored = false;
  // The assignment also yields true, which tells the undo that the window has restored everything.
  // The path therefore stays {3, 4} instead of losing another hex.
  link.RestoreObjectsWindowAfterUndo = [&] { return objectsRestored = true; };
  InstallGameViewLink(link);
  Act(1001, "Move objects", QStringLiteral("x"));
  ApplyGameUndo(2);
  EXPECT_TRUE(objectsRestored);
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{3, 4})) << "the objects window did it all";
}

// Undo during a structured movement steps back one hex: the path loses its last hex, and the
// current location and the first marked hex go back to the one before; the start stays.
TEST_F(GameUndoTest, UndoDuringAMovementStepsBackOneHex) {
  struct Case {
    DynamicArray<int> path, marked;
    DynamicArray<int> pathAfter, markedAfter;
    int currentAfter;
  };
  // In the third case nothing is marked, so the undo adds the new current hex 3 as the first mark.
  // In the last one the path is only its start, which is never removed.
  const Case cases[] = {
      {{3, 4, 9}, {9, 1}, {3, 4}, {4, 1}, 4},
      {{3, 9}, {9, 1}, {3}, {3, 1}, 3},
      {{3, 9}, {}, {3}, {3}, 3},
      {{3}, {3, 1}, {3}, {3, 1}, 3},
  };
  for (const Case& c : cases) {
    // The rounds share the globals, so each one starts from a fresh movement.
    StructuredMove = move_unit_struct{};
    StructuredMove.active = 1;
    StructuredMove.path = c.path;
    StructuredMove.currentLocation = c.path.back();
    MapData.MarkedHexes = c.marked;
    Act(1, "Unit Movement", QStringLiteral("moved"));
    ApplyGameUndo(2);
    const std::string what = "path of " + std::to_string(c.path.size()) + " hexes, " +
                             std::to_string(c.marked.size()) + " marked";
    EXPECT_EQ(StructuredMove.path, c.pathAfter) << what;
    EXPECT_EQ(StructuredMove.currentLocation, c.currentAfter) << what;
    EXPECT_EQ(MapData.MarkedHexes, c.markedAfter) << what;
  }
}

TEST_F(GameUndoTest, VanishedSnapshotLeavesTheGameAsItIs) {
  Act(100, "Unit Placement", QStringLiteral("after"));
  // The step is still listed but its file is gone. The undo has to report this in a box, drop the
  // step and keep the unit that Act added.
  QFile::remove(GameUndoFile(0));
  dialogs.expectSystemBox();
  ApplyGameUndo(2);
  EXPECT_EQ(Units.size(), 1u);
  EXPECT_TRUE(GameVals.undoList.empty());
  ASSERT_EQ(dialogs.asked().size(), 1u) << "the step that did nothing is not used up silently";
  EXPECT_EQ(dialogs.asked()[0].text,
            QStringLiteral("\"Unit Placement\" cannot be undone: the copy of the game it needs is gone."));
}

TEST_F(GameUndoTest, SnapshotThatCannotBeWrittenAddsNoStep) {
  Act(100, "Unit Placement", QStringLiteral("first"));
  PrepareGameUndo(100, QStringLiteral("Unit Movement"));
  {
    // The limit of 16 bytes makes the snapshot's write fail partway. It holds only within this
    // block, so the attempt at the end can succeed.
    FileSizeLimit full(16);
    EXPECT_FALSE(TakeGameUndoSnapshot());
  }
  EXPECT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_FALSE(QFile::exists(GameUndoFile(1)));
  EXPECT_TRUE(LeftoverTemporaries(GameRunFolder()).isEmpty());
  EXPECT_EQ(captions.back(), QStringLiteral("Unit Placement")) << "the button still names the step there is";
  // The failed attempt leaves PendingUndo prepared, so trying again needs no second
  // PrepareGameUndo.
  EXPECT_TRUE(TakeGameUndoSnapshot());
  EXPECT_EQ(GameVals.undoList.size(), 2u);
}

TEST_F(GameUndoTest, RunFolderIsPrivateAndBelowSysTemp) {
  const QString folder = GameRunFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(folder.startsWith(temp.path() + QStringLiteral("sys_temp/game-")));
  struct stat info {};
  ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
  // The mask leaves only the permission bits; 0700 gives the owner full access and everyone else
  // none.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(GameRunFolder(), folder) << "one folder for the whole run";
  // The 957 is the SessionStamp that GameTest::SetUp assigns.
  EXPECT_TRUE(ReplayStartFile().endsWith(QStringLiteral("/957 activeGame.rsp")));
  RemoveGameRunFolder();
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(GameUndoTest, RunFolderIsRemovedWhenTheProgramEnds) {
  // The exit test's statement runs in a child process, whose variables are lost to this one, so
  // the folder's name is handed over in a file. The child also puts a file into the folder, so
  // that removal has to cope with one that is not empty. It ends with std::exit because std::_Exit
  // would skip the exit handlers; the codes 3 and 4 mark a failed preparation.
  const QString record = temp.file(QStringLiteral("folder.txt"));
  EXPECT_EXIT(
      {
        const QString folder = GameRunFolder();
        QFile out(record);
        if (!out.open(QIODevice::WriteOnly)) std::_Exit(3);
        out.write(QFile::encodeName(folder));
        out.close();
        QFile snapshot(folder + QStringLiteral("gm_0.dat"));
        if (!snapshot.open(QIODevice::WriteOnly)) std::_Exit(4);
        snapshot.close();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  const QString folder = QFile::decodeName(ReadAllBytes(record));
  // An empty name would let the check below pass without showing anything.
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(GameUndoTest, FoldersOfEndedRunsAreClearedAway) {
  // The number stands where a run folder's name carries the process id and is higher than Linux
  // gives out, so no running process can own the folder.
  const QString stale = temp.path() + QStringLiteral("sys_temp/game-999999999-abcdef");
  ASSERT_TRUE(QDir().mkpath(stale));
  GameRunFolder();
  EXPECT_FALSE(QFileInfo::exists(stale));
}

// A program folder where "sys_temp/" cannot be made (or cannot take a folder): the run folder
// goes to the user's temporary folder, private as ever, under a name of its own there. Folders
// of ended runs there are cleared away; another program's of a like name are left alone.
TEST_F(GameUndoTest, RunFolderGoesToTheUserTemporaryFolderWhenSysTempCannotTakeIt) {
  const QString program = temp.file(QStringLiteral("installed/"));
  const QString userTemp = temp.file(QStringLiteral("user tmp/"));
  ASSERT_TRUE(QDir().mkpath(program));
  // Only the first name has both the prefix and a process number. The second lacks the prefix and
  // the third has no number, so those two must survive.
  for (const char* name : {"qor3-game-999999999-abcdef", "game-999999999-abcdef", "qor3-game-x-abcdef"})
    ASSERT_TRUE(QDir().mkpath(userTemp + QLatin1String(name)));
  WriteAllBytes(program + QStringLiteral("sys_temp"), "a file where the folder would be");
  // Has to be set before GameRunFolder() is first called, because the folder chosen then is kept
  // for the whole run.
  ProgramFolder = program;
  TempFolderOverride override(userTemp);
  const QString folder = GameRunFolder();
  ASSERT_TRUE(folder.startsWith(userTemp + QStringLiteral("qor3-game-%1-").arg(long(getpid()))))
      << folder.toStdString();
  struct stat info {};
  ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(GameRunFolder(), folder) << "one folder for the whole run";
  EXPECT_FALSE(QFileInfo::exists(userTemp + QStringLiteral("qor3-game-999999999-abcdef")));
  EXPECT_TRUE(QFileInfo::exists(userTemp + QStringLiteral("game-999999999-abcdef")));
  EXPECT_TRUE(QFileInfo::exists(userTemp + QStringLiteral("qor3-game-x-abcdef")));
  EXPECT_TRUE(WriteReplayStartFile());
  EXPECT_TRUE(QFileInfo(ReplayStartFile()).isFile());
  EXPECT_TRUE(ReplayStartFile().startsWith(folder));
  // Also forgets the chosen folder, so the next GameRunFolder() call looks for a place again.
  RemoveGameRunFolder();
  EXPECT_FALSE(QFileInfo::exists(folder));

  // Neither can take it: no run folder, and no file of its names in the current folder either.
  TempFolderOverride none(program + QStringLiteral("sys_temp/tmp/"));
  EXPECT_TRUE(GameRunFolder().isEmpty());
  EXPECT_TRUE(ReplayStartFile().isEmpty());
  EXPECT_TRUE(GameUndoFile(0).isEmpty());
}

TEST_F(GameUndoTest, TurnStartFileHoldsTheGameWithAnEmptyLog) {
  Units.resize(2);
  ReplayLog.resize(3);
  RestartReplayLog();
  EXPECT_TRUE(ReplayLog.empty());
  // Emptied so that the two units found after loading can only have come from the file.
  Units.clear();
  ASSERT_TRUE(LoadGameFile(ReplayStartFile(), true, false, false));
  EXPECT_EQ(Units.size(), 2u);
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(GameUndoTest, UnwritableTurnStartFileIsReported) {
  ProgramFolder = temp.file(QStringLiteral("missing/"));
  // A plain file takes the name of the program folder, so no folder can be made below it. The
  // temporary folder is set below the same file, which blocks the fallback as well.
  QFile blocker(temp.file(QStringLiteral("missing")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TempFolderOverride noTemp(temp.file(QStringLiteral("missing/tmp/")));
  dialogs.expectSystemBox();
  EXPECT_FALSE(WriteReplayStartFile());
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Error: Could not create active replay file."));
}

}  // namespace
