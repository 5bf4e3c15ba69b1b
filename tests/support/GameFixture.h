#pragma once
// A small game on the shipped sample map, written by the game writer into a program folder's
// "Games" folder: the players given (name, password, game-master rights) at a turn. The game
// globals are emptied again afterwards, so the test opens the file as a user would.
#include "GameFile.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "MapGlobals.h"
#include "PasswordScrambler.h"

#include <QDir>
#include <QString>
#include <initializer_list>

struct FixturePlayer {
  const char* name;
  const char* password;  // as typed; "" for none
  bool gameMaster = false;
};

// The path written; empty when the writer failed.
inline QString WriteGameFixture(const QString& programFolder, const QString& fileName, int turn,
                                std::initializer_list<FixturePlayer> players) {
  QDir().mkpath(programFolder + QStringLiteral("Games"));
  const QString path = programFolder + QStringLiteral("Games/") + fileName;
  const QString previousMap = MapPath;
  ClearGameRecords(false, false);
  MapPath = programFolder + QStringLiteral("Maps/Sample Map.qm3");
  for (const FixturePlayer& p : players) {
    players_struct player;
    player.name = QString::fromLatin1(p.name);
    player.password = ScramblePassword(QString::fromLatin1(p.password), PasswordKeyWord);
    player.gameMaster = p.gameMaster ? 1 : 0;
    Players.push_back(player);
    GameVals.alliances.push_back(alliance_struct{});
  }
  GameVals.turn = turn;
  // A started game carries the state its turn began with.
  if (turn > 0) WriteReplayStartFile();
  const bool written = SaveGameFile(path, 0);
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  MapPath = previousMap;
  return written ? path : QString();
}
