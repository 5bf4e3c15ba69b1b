#include "ReplayPlayback.h"

#include "Cards.h"
#include "DialogSeam.h"
#include "ForcePools.h"
#include "GameFile.h"
#include "GameReset.h"
#include "GameTurns.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LayerAccess.h"
#include "MapUndo.h"
#include "MapUtilities.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <QFile>
#include <QStringBuilder>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A run over a game that holds more units than MaxReplayUnits allows as many as the game had
// before the run, which its own entries made.
int replay_unit_limit = MaxReplayUnits;

bool run_active = false;

bool ValidPlayer(int p) { return p >= 0 && p < int(Players.size()); }
bool ValidPool(int c) { return c >= 0 && c < int(GameVals.forcePools.size()); }

QString PlayerName(int p) { return ValidPlayer(p) ? Players[size_t(p)].name : QStringLiteral("-"); }
QString PoolName(int c) {
  return ValidPool(c) ? GameVals.forcePools[size_t(c)].name : QStringLiteral("-");
}
// " deck " for a deck, " hand " for anything else.
QString ContainerWord(int c) {
  return ValidPool(c) && GameVals.forcePools[size_t(c)].poolKind == CardDeckKind
             ? QStringLiteral(" deck ")
             : QStringLiteral(" hand ");
}
int Param(const replay_struct& e, int i) { return e.Params[size_t(i)]; }
bool FlagSet(const DynamicArray<int>& flags, int i) {
  return i < int(flags.size()) && flags[size_t(i)] != 0;
}

// Only valid unit indices, in order: what may go into a container's member list.
DynamicArray<int> ValidUnits(const DynamicArray<int>& units) {
  DynamicArray<int> out;
  for (int unit : units)
    if (IsValidUnit(unit)) out.push_back(unit);
  return out;
}

class EntryPlayer {
 public:
  EntryPlayer(int index, const replay_struct& entry, const replay_output_struct& out)
      : index_(index), e_(entry), out_(out) {}

  void Play() {
    switch (e_.EntryType) {
      case ReplayMoveUnits: MoveList(QLatin1String(" moving units to loc ")); return;
      case ReplayDiceRoll: DiceRoll(); return;
      case ReplayDiceMessage:
        Blank();
        Line(P() % QStringLiteral(" adds: "));
        Line(e_.Text);
        return;
      case ReplayCombatStart: CombatStart(); return;
      case ReplayCombatRemove: CombatRemove(); return;
      case ReplayFlipUnits: FlipUnits(); return;
      case ReplayCombatMove: CombatMove(); return;
      case ReplayPlaceUnits: MoveList(QLatin1String(" adding units to loc ")); return;
      case ReplayEditUnit: EditUnit(); return;
      case ReplayAddUnit: AddUnit(); return;
      case ReplayUpdateFromTemplate: UpdateFromTemplate(); return;
      case ReplayDeleteUnit: DeleteOneUnit(); return;
      case ReplayFlipDefs:
        Blank();
        Line(P() % QStringLiteral(" has adjusted unit flip to settings."));
        Blank();
        return;
      case ReplayMoveCards: MoveCards(); return;
      case ReplayPickUpCards: PickUpCards(); return;
      case ReplayShuffle:
        SetOrder(P() % QStringLiteral(" has shuffled card ") % ContainerWord(Param(e_, 0)));
        return;
      case ReplayMoveCardsToContainer: MoveCardsToContainer(); return;
      case ReplayFlipCards: FlipCards(); return;
      case ReplayPlayCards: PlayCards(); return;
      case ReplayReorderContainer:
        SetOrder(P() % QStringLiteral(" has reordered ") % ContainerWord(Param(e_, 0)));
        return;
      case ReplayDealCards: DealCards(); return;
      case ReplayEditContainer: EditContainer(); return;
      case ReplayPoolChanges: PoolChanges(); return;
      case ReplayAlliances: Alliances(); return;
      // Told in words only: the run goes on with the players' settings of the turn start.
      case ReplayPlayerSettings:
        Blank();
        Line(P() % QStringLiteral(" adjusted the player settings for ") % PlayerName(Param(e_, 0)) %
             QLatin1Char('.'));
        Blank();
        return;
      case ReplayAdvanceTurn: AdvanceTurn(); return;
      default:
        Line(QStringLiteral("Unknown replay type: ") % QString::number(e_.EntryType) %
             QStringLiteral(" Replay Entry: ") % QString::number(index_));
        return;
    }
  }

 private:
  // A stop asked for while a long entry is written ends its account there; its change, which
  // the closing restore takes back anyway, is still made.
  bool Stopped() const { return out_.interrupt && out_.interrupt(); }
  void Line(const QString& text) {
    if (out_.line && !Stopped()) out_.line(text);
  }
  void Blank() { Line(QString()); }
  void Redraw() {
    if (out_.redraw) out_.redraw();
    else RedrawGameMap();
  }
  QString P() const { return QStringLiteral("Player ") % PlayerName(e_.Player); }
  // The entries of play actions, whose pieces the acting player saw.
  static bool NamesPiecesActedOn(int type) {
    switch (type) {
      case ReplayMoveUnits:
      case ReplayPlaceUnits:
      case ReplayCombatStart:
      case ReplayCombatRemove:
      case ReplayFlipUnits:
      case ReplayCombatMove:
      case ReplayPoolChanges: return true;
      default: return false;
    }
  }
  // The account names a piece only when the player at the screen may see it, or, in the
  // account of his own action, when he acted on it.
  bool Shown(int unit) const { return IsUnitVisible(unit) || ShownAsActedOn(unit); }
  // Asked only of a piece the player does not see: out of line, off the way of those he sees.
  [[gnu::cold, gnu::noinline]] bool ShownAsActedOn(int unit) const {
    return SeesPiecesActedOnBy(e_.Player) && NamesPiecesActedOn(e_.EntryType) && IsValidUnit(unit);
  }
  bool AnyShown(const DynamicArray<int>& units) const {
    for (int unit : units)
      if (Shown(unit)) return true;
    return false;
  }
  QString Loc() const { return QString::number(e_.Location); }
  // One line per listed piece the player may see, as it stands now.
  void UnitLines(const DynamicArray<int>& units) {
    for (int unit : units) {
      if (Stopped()) return;
      if (Shown(unit)) Line(DescribeUnit(unit, false, false));
    }
  }
  void RebuildHexesOf(const DynamicArray<int>& units) {
    DynamicArray<int> hexes;
    for (int unit : units) {
      const int hex = IsValidUnit(unit) ? Units_(unit).location : -1;
      if (HexOnMap(hex) && FindIntInArray(hex, hexes) < 0) hexes.push_back(hex);
    }
    for (int hex : hexes) RebuildStackImage(hex);
  }
  static units_struct& Units_(int unit) { return ::Units[size_t(unit)]; }

  // A move of pieces (a placement, an after-combat move) is told with the pieces the player
  // sees before it or after it: the move that brings a piece into sight is told, so that no later
  // line names a piece the player never saw arrive. The account is written once the move is made:
  // its spotting only raises flags, so the pieces seen then are those seen before or after. The
  // whole account is left out when the player sees none of them (the map does not show them
  // either; its head is then not even made); the move is made all the same.
  template <typename WriteHead>
  void TellMove(const WriteHead& writeHead) {
    MoveUnitsWithUndo(e_.Location, e_.Items, ReplayUnitsMode);
    const bool shown = AnyShown(e_.Items);
    if (shown) {
      Blank();
      writeHead();
      UnitLines(e_.Items);
    }
    Redraw();
    if (shown) Blank();
  }
  void MoveList(QLatin1String words) {
    TellMove([&] {
      Line(QLatin1String("Player ") % PlayerName(e_.Player) % words % Loc() % QLatin1String("..."));
    });
  }

  void DiceRoll() {
    Blank();
    Line(QLatin1String("Player ") % PlayerName(e_.Player) % QLatin1String(" has rolled ") %
         QString::number(Param(e_, 0)) % QLatin1Char(' ') % QString::number(Param(e_, 1)) %
         QLatin1String(" sided dice."));
    Blank();
    Line(QStringLiteral("Results were: "));
    for (int value : e_.Items) {
      if (Stopped()) return;
      Line(QString::number(value));
    }
  }

  void CombatStart() {
    static const DynamicArray<int> none;
    const DynamicArray<int>& attackers = e_.ItemLists.size() > 0 ? e_.ItemLists[0] : none;
    const DynamicArray<int>& defenders = e_.ItemLists.size() > 1 ? e_.ItemLists[1] : none;
    Blank();
    Line(P() % QStringLiteral(" starting combat."));
    Blank();
    Line(QStringLiteral("Attackers:"));
    UnitLines(attackers);
    Blank();
    Line(QStringLiteral("Defenders:"));
    UnitLines(defenders);
    Redraw();
    Blank();
  }

  void CombatRemove() {
    if (AnyShown(e_.Items)) {
      Blank();
      Line(QStringLiteral("After Combat Action"));
      Blank();
      Line(e_.Value == 1 ? QStringLiteral("Attackers removed from game:")
                         : QStringLiteral("Defenders removed from game:"));
      UnitLines(e_.Items);
    }
    TakeUnitsOffMap(e_.Items);
    Redraw();
  }

  void FlipUnits() {
    const bool shown = AnyShown(e_.Items);
    if (shown) {
      Blank();
      if (e_.Value > 0) {
        Line(QStringLiteral("After Combat Action"));
        Blank();
      }
      Line(e_.Value == 1   ? QStringLiteral("Attackers flipped:")
           : e_.Value == 2 ? QStringLiteral("Defenders flipped:")
                           : QStringLiteral("Units flipped:"));
    }
    for (int unit : e_.Items) {
      if (Shown(unit)) Line(DescribeUnit(unit, false, false));
      FlipUnit(unit);
    }
    RebuildHexesOf(e_.Items);
    Redraw();
  }

  void CombatMove() {
    TellMove([this] {
      Line(QStringLiteral("After Combat Action"));
      Blank();
      Line((e_.Value == 1 ? QStringLiteral("Moving attackers to loc ")
                          : QStringLiteral("Moving defenders to loc ")) %
           Loc() % QStringLiteral("..."));
    });
  }

  // The recorded copy over the unit. The unit keeps the hex and pool it has in the game being
  // replayed, so the record and the map's lists cannot disagree.
  void StoreCopy(int unit) {
    units_struct& target = Units_(unit);
    const int location = target.location;
    const int pool = target.pool;
    target = e_.UnitCopy;
    target.location = location;
    target.pool = pool;
    if (HexOnMap(location)) RebuildStackImage(location);
  }

  void EditUnit() {
    const int unit = e_.Unit;
    if (!IsValidUnit(unit)) return;
    const bool shown = Shown(unit);
    if (shown) {
      Blank();
      Line(P() % QStringLiteral(" adjusted unit ") % DescribeUnit(unit, false, false));
      Blank();
      DynamicArray<QString> changes;
      DescribeUnitChanges(e_.UnitCopy, Units_(unit), changes);
      for (const QString& change : changes) Line(change);
    }
    StoreCopy(unit);
    Redraw();
    if (shown) Blank();
  }

  // The new unit is stored before it is described, so that the account names it.
  void AddUnit() {
    const int unit = e_.Unit;
    if (unit < 0 || unit >= replay_unit_limit) return;
    if (unit >= int(::Units.size())) ::Units.resize(size_t(unit) + 1);
    // A slot reused while its old unit lay on a hex: the old piece leaves the map first.
    TakeUnitOffMap(unit, true);
    Units_(unit) = e_.UnitCopy;
    Units_(unit).location = -1;
    if (!ValidPool(Units_(unit).pool)) Units_(unit).pool = -1;
    if (HexOnMap(e_.UnitCopy.location)) PutUnitAtLocation(unit, e_.UnitCopy.location, true);
    if (Shown(unit)) {
      Blank();
      Line(P() % (e_.Value == 1 ? QStringLiteral(" added unit ")
                                : QStringLiteral(" added template unit ")) %
           DescribeUnit(unit, false, false));
      Blank();
    }
    Redraw();
    if (Shown(unit)) Blank();
  }

  void UpdateFromTemplate() {
    if (Shown(e_.Unit)) {
      Blank();
      Line(P() % QStringLiteral(" updated the following unit(s) from template unit ") %
           DescribeUnit(e_.Unit, false, false));
      UnitLines(e_.Items);
    }
    Redraw();
    if (Shown(e_.Unit)) Blank();
  }

  void DeleteOneUnit() {
    const bool shown = Shown(e_.Unit);
    if (shown) {
      Blank();
      Line(P() % (e_.Value == 1 ? QStringLiteral(" deleted unit ")
                                : QStringLiteral(" deleted template ")) %
           DescribeUnit(e_.Unit, false, false));
      Blank();
    }
    DeleteUnit(e_.Unit);
    Redraw();
    if (shown) Blank();
  }

  void MoveCards() {
    Blank();
    Line(P() % QStringLiteral(" moving cards..."));
    UnitLines(e_.Items);
    MoveUnitsWithUndo(e_.Location, e_.Items, ReplayUnitsMode);
    Redraw();
    Blank();
  }

  // Only cards that lie on the map are taken, and only into a deck or hand.
  void PickUpCards() {
    const int container = Param(e_, 0);
    Blank();
    Line(P() % QStringLiteral(" picks up all cards on the board"));
    if (IsCardContainer(container))
      ::PickUpCards(e_.Items, container, Param(e_, 1), Param(e_, 2), false);
    Redraw();
    Blank();
  }

  // A container's card order from the entry (a shuffle, a reorder).
  void SetOrder(const QString& head) {
    const int container = Param(e_, 0);
    Blank();
    Line(head % PoolName(container));
    if (ValidPool(container)) GameVals.forcePools[size_t(container)].members = ValidUnits(e_.Items);
    Redraw();
    Blank();
  }

  // Cards drawn from one deck or hand into another go as they went in play, so that the entries
  // on them afterwards find them where play left them. Only cards held in a deck or hand move:
  // play moves no other. Told as a deal is, by count: the faces stay the players' secret. Out of
  // line, off the way of the many moves of a log.
  [[gnu::cold, gnu::noinline]] void MoveCardsToContainer() {
    const int target = Param(e_, 1);
    Blank();
    Line(P() % QStringLiteral(" has moved card(s) to ") % ContainerWord(target) % PoolName(target));
    // Each card is counted once, by the container it leaves, in one walk over the list however
    // long it is; a card listed again moves again, as in play.
    DynamicArray<int> moving, sources, counts;
    std::vector<bool> counted(::Units.size(), false);
    std::vector<int> sourceAt(GameVals.forcePools.size(), -1);
    for (int card : e_.Items) {
      if (!IsCard(card) || HexOnMap(Units_(card).location)) continue;
      const int source = Units_(card).pool;
      if (!IsCardContainer(source)) continue;
      moving.push_back(card);
      if (counted[size_t(card)]) continue;
      counted[size_t(card)] = true;
      int& at = sourceAt[size_t(source)];
      if (at < 0) {
        at = int(sources.size());
        sources.push_back(source);
        counts.push_back(0);
      }
      ++counts[size_t(at)];
    }
    if (IsCardContainer(target)) {
      PutCardsInContainer(moving, target, Param(e_, 2), Param(e_, 3));
      for (size_t s = 0; s < sources.size(); ++s) {
        if (Stopped()) break;
        Line(QString::number(counts[s]) % QStringLiteral(" card(s) from ") %
             ContainerWord(sources[s]) % PoolName(sources[s]));
      }
    }
    Redraw();
    Blank();
  }

  void FlipCards() {
    const int container = Param(e_, 0);
    Blank();
    if (container < 0)
      Line(P() % QStringLiteral(" has flipped card(s) on the table."));
    else
      Line(P() % QStringLiteral(" has flipped card(s) in ") % ContainerWord(container) %
           PoolName(container));
    ::FlipCards(e_.Items);
    RebuildHexesOf(e_.Items);
    Redraw();
    Blank();
  }

  // The cards are named as they lie before they are played (a face-down card keeps its secret).
  void PlayCards() {
    Blank();
    Line(P() % QStringLiteral(" places cards at loc ") % Loc() % QStringLiteral("..."));
    for (int card : e_.Items) {
      if (Stopped()) break;
      Line(CardName(card));
    }
    DynamicArray<int> cards = e_.Items;
    PlayCardsToLocation(e_.Location, cards, false);
    Redraw();
    Blank();
  }

  // Each hand takes the cards the entry lists for it, at its bottom and face down. A card lying
  // on the map was dealt from no deck: it stays where it lies.
  void DealCards() {
    static const DynamicArray<int> none;
    Blank();
    Line(P() % QStringLiteral(" has dealt: "));
    for (size_t h = 0; h < e_.Items.size(); ++h) {
      const int hand = e_.Items[h];
      const DynamicArray<int>& cards = h < e_.ItemLists.size() ? e_.ItemLists[h] : none;
      if (IsCardContainer(hand)) {
        DynamicArray<int> dealt;
        for (int card : cards)
          if (IsCard(card) && !HexOnMap(Units_(card).location)) dealt.push_back(card);
        PutCardsInContainer(dealt, hand, CardsToBottom, CardsFaceDown);
      }
      Blank();
      Line(QString::number(cards.size()) % QStringLiteral(" card(s) to ") % PoolName(hand));
    }
    Redraw();
    Blank();
  }

  // A container made anew is appended as the form made it, a deck when the entry says so and a
  // hand otherwise; the account names it as it was made (without a name yet), and it then takes
  // the name and lock the entry kept.
  void EditContainer() {
    const int container = Param(e_, 0);
    const bool deck = Param(e_, 1) == CardDeckKind;
    const QString word = deck ? QStringLiteral(" deck ") : QStringLiteral(" hand ");
    QString text;
    if (FlagSet(e_.Flags, 0)) {
      force_pool_struct made;
      made.poolKind = deck ? CardDeckKind : CardHandKind;
      GameVals.forcePools.push_back(made);
      const int index = int(GameVals.forcePools.size()) - 1;
      text = P() % QStringLiteral(" created card ") % word % PoolName(index);
      force_pool_struct& pool = GameVals.forcePools.back();
      pool.name = e_.Text;
      pool.lockedToPlayers = Param(e_, 2);
    } else if (FlagSet(e_.Flags, 3)) {
      text = P() % QStringLiteral(" adjusted the contents of deck ") % PoolName(container);
      SetComposition(container, Param(e_, 4), e_.Items);
    } else {
      if (ValidPool(container)) {
        force_pool_struct& pool = GameVals.forcePools[size_t(container)];
        pool.lockedToPlayers = Param(e_, 2);
        pool.name = e_.Text;
      }
      text = P() % QStringLiteral(" edited card ") % word % PoolName(container) %
             QStringLiteral(" properties.");
    }
    Line(text);
    Redraw();
    Blank();
  }

  // A deck's cards made and removed to the counts wanted per symbol. Only for a deck or hand and
  // a card set the game has; the counts beyond the set's symbols are not read, and the cards
  // there may be afterwards must fit in the unit list an entry may grow to.
  static void SetComposition(int container, int set, const DynamicArray<int>& items) {
    if (!IsCardContainer(container) || set < 0 || set >= int(UnitSymbolSets.size())) return;
    const size_t symbols = UnitSymbolSets[size_t(set)].Symbols.size();
    const DynamicArray<int> wanted(items.begin(), items.begin() + std::min(items.size(), symbols));
    int64_t cards = 0;
    for (size_t symbol = 1; symbol < wanted.size(); ++symbol) cards += std::max(0, wanted[symbol]);
    if (int64_t(::Units.size()) + cards > replay_unit_limit) return;
    SetDeckComposition(container, set, wanted);
  }

  // A pool made anew takes the name and owner it was recorded with (not the watcher's); only a
  // unit pool is removed, as the pool editor offers no other kind.
  void PoolChanges() {
    const int first = Param(e_, 0);
    const int second = Param(e_, 1);
    const QString n = QString::number(e_.Items.size());
    const DynamicArray<int>& flags = e_.Flags;
    Line(P() % QStringLiteral(" force pool modification(s):"));
    bool listUnits = true;
    if (FlagSet(flags, PoolFlagCreated)) {
      NewForcePool();
      force_pool_struct& made = GameVals.forcePools.back();
      made.name = e_.Text;
      // The recorder keeps the owner only for a pool of the game.
      if (first >= 0) made.poolOwner = Param(e_, 2);
      Line(QStringLiteral("Created a new force pool ") % made.name);
      listUnits = false;
    } else if (FlagSet(flags, PoolFlagDeleted)) {
      Line(QStringLiteral("Deleted the ") % PoolName(first) % QStringLiteral(" force pool."));
      if (ValidPool(first) && GameVals.forcePools[size_t(first)].poolKind == UnitPoolKind)
        DeletePool(first);
      listUnits = false;
    } else if (FlagSet(flags, PoolFlagUnitsIn)) {
      Line(QStringLiteral("Moved ") % n % QStringLiteral(" units(s) to the ") % PoolName(first) %
           QStringLiteral(" force pool."));
      MoveUnitsToPool(first, e_.Items);
    } else if (FlagSet(flags, PoolFlagUnitsOut)) {
      Line(QStringLiteral("Removed ") % n % QStringLiteral(" units(s) from the ") %
           PoolName(first) % QStringLiteral(" force pool."));
      for (int unit : e_.Items)
        if (IsValidUnit(unit)) TakeUnitOutOfPool(unit);
    } else if (FlagSet(flags, PoolFlagUnitsToSecond)) {
      Line(QStringLiteral("Moved ") % n % QStringLiteral(" units(s) from the ") %
           PoolName(first) % QStringLiteral(" force pool to the ") % PoolName(second) %
           QStringLiteral(" force pool."));
      MoveUnitsToPool(second, e_.Items);
    } else {
      listUnits = false;
    }
    if (listUnits) {
      Blank();
      UnitLines(e_.Items);
    }
    if (FlagSet(flags, PoolFlagName)) {
      Blank();
      Line(QStringLiteral("Renamed force pool ") % QStringLiteral("from ") % PoolName(first) %
           QStringLiteral("to ") % e_.Text);
      if (ValidPool(first)) GameVals.forcePools[size_t(first)].name = e_.Text;
    }
    if (FlagSet(flags, PoolFlagOwner)) {
      Blank();
      Line(QStringLiteral("Changed force pool player control ") % QStringLiteral("from ") %
           PoolName(first) % QStringLiteral("to ") % PlayerName(Param(e_, 2)));
      if (ValidPool(first)) GameVals.forcePools[size_t(first)].poolOwner = Param(e_, 2);
    }
    if (FlagSet(flags, PoolFlagIcon)) {
      Blank();
      Line(QStringLiteral("Changed the icon for force pool ") % PoolName(first));
      if (ValidPool(first) && !e_.Texts.empty())
        GameVals.forcePools[size_t(first)].iconFile = e_.Texts[0];
    }
    Redraw();
    Blank();
  }

  // The turn ends as it did in play: the moves after it spot as moves of that turn did, and a
  // piece the players stopped knowing of at the turn's end is not named afterwards. The account
  // follows, with the turn as it now stands and each other step the dialog's own words. Out of
  // line: one entry a turn, off the way of the many moves between.
  [[gnu::cold, gnu::noinline]] void AdvanceTurn() {
    const int turn = Param(e_, AdvanceParamTurn);
    if (turn >= 0) GameVals.turn = turn;
    const bool recomputed = Param(e_, AdvanceParamRecomputed) != 0;
    const bool moves = Param(e_, AdvanceParamMovesCleared) != 0;
    const bool combat = Param(e_, AdvanceParamCombatCleared) != 0;
    if (recomputed) RecomputeVisibility();
    ClearTurnMarks(moves, combat);
    RebuildAllStackImages();
    Blank();
    Line(P() % QStringLiteral(" used Advance Turn."));
    Line(CurrentTurnCaption());
    if (recomputed) Line(QStringLiteral("Initalize Known/Unknown Units"));
    if (moves) Line(QStringLiteral("Clear Move Flag (All Pieces)"));
    if (combat) Line(QStringLiteral("Clear Combat Flags (Attack/Defend)"));
    Redraw();
    Blank();
  }

  void Alliances() {
    const int player = Param(e_, 0);
    Blank();
    Line(P() % QStringLiteral(" adjusted the alliances for ") % PlayerName(player) %
         QLatin1Char('.'));
    DynamicArray<int> allies;
    for (int ally : e_.Items)
      if (ValidPlayer(ally)) allies.push_back(ally);
    if (ValidPlayer(player)) {
      if (GameVals.alliances.size() <= size_t(player)) GameVals.alliances.resize(size_t(player) + 1);
      GameVals.alliances[size_t(player)].allies = allies;
    }
    if (allies.empty()) Line(QStringLiteral("All alliances were removed."));
    for (int ally : allies) Line(PlayerName(ally));
    Redraw();
    Blank();
  }

  int index_;
  const replay_struct& e_;
  const replay_output_struct& out_;
};

// Clears run_active however the run ends.
struct RunGuard {
  RunGuard() { run_active = true; }
  ~RunGuard() {
    GameVals.replayRunning = false;
    run_active = false;
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
};

// The on-map list as the turn start's units lie, then every hex and the map anew.
void RebuildPlacementsFromUnits() {
  MapUnitIndex.onMap.clear();
  RebuildOnMapList();
  RefreshAllLocations();
}

}  // namespace

void PlayReplayEntry(int index, const replay_struct& entry, const replay_output_struct& out) {
  EntryPlayer(index, entry, out).Play();
}

bool ReplayRunActive() { return run_active; }

bool RunReplay(const replay_output_struct& out) {
  if (run_active) return false;
  const auto line = [&out](const QString& text) {
    if (out.line) out.line(text);
  };
  if (ReplayLog.empty()) {
    line(QString());
    line(QStringLiteral("Game currently contains no replay informaion."));
    line(QString());
    return true;
  }
  RunGuard guard;
  // The undo snapshot keeps the state; what it does not keep is kept here: the pending
  // operation and the on-map draw order (the state-only restore leaves both as the run left
  // them).
  const undo_struct pendingBefore = PendingUndo;
  const DynamicArray<int> onMapBefore = MapUnitIndex.onMap;
  const size_t stepsBefore = GameVals.undoList.size();
  const int unitsBefore = int(std::min<size_t>(Units.size(), size_t(std::numeric_limits<int>::max())));
  PrepareGameUndo(-1, QStringLiteral("Replay"));
  // Without its snapshot the run could not put the game back: it does not start.
  if (!TakeGameUndoSnapshot() || GameVals.undoList.size() != stepsBefore + 1) {
    if (GameVals.undoList.size() > stepsBefore) DropLastGameUndo();
    PendingUndo = pendingBefore;
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("The replay cannot run: the copy of the game that puts it "
                                       "back afterwards could not be written (the disk may be full)."));
    return false;
  }
  // The run's own step is no step of the player's: nothing can be undone while it runs (the
  // restore at its end shows the player's newest step again).
  UpdateGameUndoButton(QString());

  if (!LoadGameFile(ReplayStartFile(), true, true, false)) {
    // No turn start to be had: the entries are applied to an emptied game.
    const bool loaded = GameVals.gameLoaded;
    ClearGameRecords(true, false);
    GameVals.gameLoaded = loaded;
  }
  RebuildPlacementsFromUnits();
  line(QStringLiteral("$$ Game Start Point Restored"));
  GameVals.replayRunning = true;
  replay_unit_limit = std::max(MaxReplayUnits, unitsBefore);

  // The entries ask at every line whether to stop there; once asked for, the stop holds.
  bool interrupted = false;
  replay_output_struct played = out;
  played.interrupt = [&interrupted, &out] {
    if (!interrupted && out.interrupt) interrupted = out.interrupt();
    return interrupted;
  };
  for (size_t i = 0; i < ReplayLog.size(); ++i) {
    // A copy: the account's lines let events run, and they may change the log's storage.
    const replay_struct entry = ReplayLog[i];
    PlayReplayEntry(int(i), entry, played);
    if (played.interrupt() || (out.stop && out.stop())) break;
  }

  replay_unit_limit = MaxReplayUnits;
  MapUnitIndex.onMap = onMapBefore;
  ApplyGameUndo(3);
  PendingUndo = pendingBefore;
  GameVals.replayRunning = false;
  line(QString());
  line(QStringLiteral("End of game replay."));
  line(QString());
  return true;
}
