// A game file opened and its replay log played back, as the replay viewer does with any game a
// user opens: whatever the log holds, the run ends, writes its account and leaves the game as
// it found it.
#include "FuzzSupport.h"
#include "GameFile.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "ModelSnapshots.h"
#include "Preferences.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"

namespace {

void UseSmallMap() {
  MapData.Columns = MapData.Rows = 12;
  MapData.HexCount = 144;
  MapData.Loaded = true;
}

QByteArray GameState() {
  return WrittenBytes([](FILE* f) { WriteGameBody(f); }) +
         WrittenBytes([](FILE* f) {
           for (int unit : MapUnitIndex.onMap) std::fwrite(&unit, sizeof unit, 1, f);
         });
}

// A small game whose log holds one entry of each kind the viewer plays.
void BuildLoggedGame(int turn) {
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  GameVals.turn = turn;
  for (const char* name : {"Anna", "Bert"}) {
    players_struct player;
    player.name = QString::fromLatin1(name);
    Players.push_back(player);
    GameVals.alliances.push_back({});
  }
  for (int i = 0; i < 3; ++i) {
    units_struct u;
    u.id = QStringLiteral("U%1").arg(i);
    u.location = i == 2 ? -1 : 10 + i;
    Units.push_back(u);
  }
  Units[0].flipTo = 1;
  units_struct card;
  card.kind = 2;
  Units.push_back(card);
  force_pool_struct pool;
  pool.name = QStringLiteral("Reserves");
  pool.poolKind = UnitPoolKind;
  force_pool_struct deck;
  deck.name = QStringLiteral("Draw");
  deck.poolKind = CardDeckKind;
  GameVals.forcePools = {pool, deck};
  RebuildOnMapList();
  if (turn > 0) WriteReplayStartFile();
  const int types[] = {ReplayMoveUnits, ReplayDiceRoll, ReplayCombatStart, ReplayCombatRemove,
                       ReplayFlipUnits, ReplayEditUnit, ReplayAddUnit, ReplayDeleteUnit,
                       ReplayShuffle, ReplayFlipCards, ReplayPlayCards, ReplayDealCards,
                       ReplayEditContainer, ReplayPoolChanges, ReplayAlliances,
                       ReplayMoveCardsToContainer};
  for (int type : types) {
    replay_struct e;
    e.EntryType = type;
    e.Player = 0;
    e.Location = 20;
    e.Unit = type == ReplayAddUnit ? 4 : 0;
    e.Value = 1;
    e.Params[0] = 1;
    e.Items = {0, 1};
    e.ItemLists = {{0}, {1}};
    e.Flags = DynamicArray<int>(10, 0);
    e.Flags[PoolFlagName] = 1;
    e.Text = QStringLiteral("Renamed");
    e.UnitCopy = Units[0];
    ReplayLog.push_back(e);
  }
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  UseSmallMap();
  BuildLoggedGame(0);
  SaveGameFile(folder + QStringLiteral("set-up.gme"), 0);
  BuildLoggedGame(2);
  SaveGameFile(folder + QStringLiteral("started.gme"), 0);
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SetDefaultPreferences();
    UseSmallMap();
    return true;
  }();
  (void)ready;
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  const QString path = FuzzInputFile(data, size, QStringLiteral("replay.gme"));
  if (!LoadGameFile(path, true, false, false)) return 0;
  RebuildOnMapList();
  const QByteArray before = GameState();
  replay_output_struct out;
  size_t characters = 0;
  out.line = [&characters](const QString& text) { characters += size_t(text.size()); };
  out.redraw = [] {};
  RunReplay(out);
  RequireUnchanged(before, GameState(), "a replay run left the game changed");
  if (GameVals.replayRunning || ReplayRunActive()) std::abort();
  return 0;
}
