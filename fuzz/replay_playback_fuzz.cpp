// A game file opened and its replay log played back, as the replay viewer does with any game a
// user opens: whatever the log holds, the run ends, writes its account and leaves the game as
// it found it.
#include "Cards.h"
#include "FuzzSeedSets.h"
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
#include "SymbolSetModel.h"

namespace {

void UseSmallMap() {
  MapData.Columns = MapData.Rows = 12;
  MapData.HexCount = 144;
  MapData.Loaded = true;
}

// A card set for the log's cards: the seed unit set, opened as the sets are, used as cards. The
// entries that make, deal and play cards act only on a set the game has.
void UseCardSet() {
  OpenSeedSets();
  if (UnitSymbolSets.empty() || UnitSymbolSets[0].Symbols.size() < 2) std::abort();
  UnitSymbolSets[0].UnitSetKind = 3;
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
  card.symbolSet = 0;
  card.symbol = 1;
  card.pool = 1;
  Units.push_back(card);
  force_pool_struct pool;
  pool.name = QStringLiteral("Reserves");
  pool.poolKind = UnitPoolKind;
  force_pool_struct deck;
  deck.name = QStringLiteral("Draw");
  deck.poolKind = CardDeckKind;
  deck.members = {3};
  force_pool_struct hand;
  hand.name = QStringLiteral("Mine");
  hand.poolKind = CardHandKind;
  GameVals.forcePools = {pool, deck, hand};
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
  // A turn's end that made the known units anew and cleared the move and combat marks.
  replay_struct turnEnd;
  turnEnd.EntryType = ReplayAdvanceTurn;
  turnEnd.Player = 1;
  for (int p : {AdvanceParamAdvanced, AdvanceParamRecomputed, AdvanceParamMovesCleared,
                AdvanceParamCombatCleared})
    turnEnd.Params[size_t(p)] = 1;
  turnEnd.Params[AdvanceParamTurn] = turn + 1;
  ReplayLog.push_back(turnEnd);
  // The deck made anew from counts per symbol, then dealt, a card drawn back, a card played and
  // picked up.
  replay_struct compose;
  compose.EntryType = ReplayEditContainer;
  compose.Params[0] = 1;
  compose.Params[1] = CardDeckKind;
  compose.Params[4] = 0;
  compose.Flags = {0, 0, 0, 1};
  compose.Items = {0, 3, 2};
  ReplayLog.push_back(compose);
  replay_struct deal;
  deal.EntryType = ReplayDealCards;
  deal.Items = {2};
  deal.ItemLists = {{4, 5}};
  ReplayLog.push_back(deal);
  // One dealt card drawn back onto the deck, face up; the other is played.
  replay_struct draw;
  draw.EntryType = ReplayMoveCardsToContainer;
  draw.Params[0] = 1;
  draw.Params[1] = 1;
  draw.Params[2] = CardsToTop;
  draw.Params[3] = CardsFaceUp;
  draw.Items = {5};
  ReplayLog.push_back(draw);
  replay_struct play;
  play.EntryType = ReplayPlayCards;
  play.Location = 30;
  play.Items = {4};
  ReplayLog.push_back(play);
  replay_struct pickUp;
  pickUp.EntryType = ReplayPickUpCards;
  pickUp.Params[0] = 1;
  pickUp.Items = {4};
  ReplayLog.push_back(pickUp);
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  UseSmallMap();
  UseCardSet();
  BuildLoggedGame(0);
  SaveGameFile(folder + QStringLiteral("set-up.gme"), 0);
  BuildLoggedGame(2);
  SaveGameFile(folder + QStringLiteral("started.gme"), 0);
  // The seeds reach the card entries: their composition entry makes its cards in the card set.
  for (size_t i = 0; i < ReplayLog.size(); ++i) {
    if (ReplayLog[i].EntryType != ReplayEditContainer || ReplayLog[i].Flags.size() < 4 ||
        !ReplayLog[i].Flags[3])
      continue;
    PlayReplayEntry(int(i), ReplayLog[i], replay_output_struct{{}, [] {}, {}, {}});
    DynamicArray<int> counts;
    if (CountCardsBySymbol(1, 0, counts) != 5 || counts[1] != 3 || counts[2] != 2) std::abort();
  }
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SetDefaultPreferences();
    UseSmallMap();
    UseCardSet();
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
