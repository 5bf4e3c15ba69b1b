#pragma once
// The in-memory game: the records of pieces, cards and templates, action values, players,
// alliances, pools, turns, information pages and the game state, and the program-wide lists
// that hold them. Everything refers to elements by their index in these lists.
//
// Header only (records and inline globals), so that the symbol-set library, which sits below
// the game library, can reach the lists it renumbers without linking the game library. The
// operations on the records live in the game library's other files.
#include "ArrayHelpers.h"
#include "MapTypes.h"
#include "PageLines.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

// One action value of a unit: `id` indexes ActionValues.
struct unit_action_vals_struct {
  int id = 0;
  int number = 0;   // numeric definitions
  QString text;     // any other definition
};

// One game piece, card or template. A default record holds the values a new unit starts with
// (the identifier, type text and visibility are set by NewUnitRecord).
struct units_struct {
  QString id;
  QString typeName;
  int symbol = -1;
  int symbolSet = 0;  // slot of UnitSymbolSets
  int owner = -1;     // player, -1 none
  int kind = 1;       // 1 game piece, 2 card, 4 template, -1 free slot
  int legacyRef = -1;
  int height = 0;     // metres above the ground; not stored in the game file
  int searchRange = 0;
  int location = -1;  // hex, -1 off the map
  int pool = -1;      // force pool, deck or hand holding the unit, -1 none
  DynamicArray<unit_action_vals_struct> actionValues;
  int faceUp = 0;     // cards: 1 face up
  int unitType = -1;  // template the unit derives from
  int flipTo = -1;    // template the unit turns into when flipped
  int facing = 0;     // degrees
  int hiddenSymbol = -1;
  int hiddenSymbolSet = 0;
  DynamicArray<int> visibleTo;  // per player 1 visible; beyond the end counts as visible
  int fought = 0;
  int moved = 0;
  int pickId = 0;     // colour in the unit selection map; not stored
  int legacyValue = 0;
  int legacyClass = 0;
  std::array<std::array<uint8_t, 4>, 8> legacyGrid{};  // as stored, one byte per value
  std::array<uint8_t, 8> legacyRow{};
};

// One action value definition.
struct action_vals_struct {
  QString name;
  int valueType = 0;      // 1 numeric, 2 text, other yes/no
  int storedNumber = 0;
  QString storedText;
  char combatDisplay = 0; // 'A', 'D', 'B', 'X'; not stored (0 after a load)
  int legacyNumber = 0;
  bool operator==(const action_vals_struct&) const = default;
};

// A group of units a player placed together.
struct last_placed_struct {
  DynamicArray<int> units;
};

// One player. A default record holds the values AddPlayer gives, except the name and the
// marker sizes.
struct players_struct {
  QString name;
  QString pictureFile;
  QString password;       // as the password scrambler left it; empty = none
  int reserved1 = -1;
  int reserved2 = -1;
  int hiddenSymbol = -1;
  int hiddenSymbolSet = 0;
  int searchRange = 5;
  int useLos = 0;
  int fogOfWar = 0;
  int showHiddenSymbol = 0;
  int legacyFlag = 0;
  int replayDelay = -1;
  int gameMaster = 0;
  DynamicArray<int> drawPriority;     // unit types, highest priority first
  DynamicArray<int> stackTypes;       // these three are parallel
  DynamicArray<int> stackSymbols;
  DynamicArray<int> stackSymbolSets;
  DynamicArray<int> reservedList;
  DynamicArray<last_placed_struct> lastPlaced;  // newest first, at most 5
  QString legacyText;                 // not stored
  int showFacing = 0;
  int facingStyle = 0;  // bits: 1 turn the picture; 2, 4, 8, 16 draw a marker
  int facingFillColor = 0;
  int facingOutlineColor = 0;
  DynamicArray<int> markerSizes;      // per zoom level of the terrain set
};

// The players that one player counts as allies.
struct alliance_struct {
  DynamicArray<int> allies;
};

// Pool kinds.
constexpr int UnitPoolKind = 1;
constexpr int DefaultPoolKind = 4;
constexpr int CardDeckKind = 'D';
constexpr int CardHandKind = 'H';
// poolOwner value of a pool that belongs to all players.
constexpr int AllPlayersOwner = 200;

// One unit pool, default pool, card deck or card hand.
struct force_pool_struct {
  QString name;
  int poolKind = 0;   // stored as one byte
  int poolValue = 0;
  int poolSpare = 0;
  int poolOwner = 0;
  int piecesHidden = 0;
  QString iconFile;
  int lockedToPlayers = 0;
  DynamicArray<int> members;        // cards: first = top
  DynamicArray<int> assignedPlayers;
};

struct turn_names_struct {
  QString name;
  bool operator==(const turn_names_struct&) const = default;
};

// One information page: kind 1 text lines, otherwise a picture looked up in the game's folder.
struct infoPage_struct {
  int pageKind = 1;
  QString title;
  QString imageFile;
  PageLines lines;
  QImage image;  // null when the picture was not found
};

// Carried from an imported previous-version game and written back with it.
struct auto_flip_struct {
  int first = 0;
  int second = 0;
};
struct status_dots_struct {
  int first = 0;   // stored as a byte
  int second = 0;
  int third = 0;   // byte
  int fourth = 0;  // byte
  std::array<int, 3> values{};  // bytes
};
struct qor2_unit_class_struct {
  int classId = 0;
  int classValue = 0;
  QByteArray className;  // at most 27 characters
  std::array<std::array<int, 4>, 8> classGrid{};
  std::array<int, 8> classRow{};
  int classByte1 = 0;
  int classByte2 = 0;
};
struct legacy_settings_struct {
  int legacyFlagA = 0;  // one byte in the file
  std::array<int, 5> legacyNumbers{};
  int8_t legacyByteA = 0;
  int legacyNumberB = 0;
  int8_t legacyByteB = 0;
  int legacyNumberC = 0;
  int legacyNumberD = 0;
  std::array<uint8_t, 10> legacyBytes{};
  QByteArray legacyName;  // at most 19 characters
};

// One entry of the terrain effects chart.
struct los_ter_struct {
  int blockingPoints = 0;
  int baseElevation = 0;
  int heightAGL = 0;
  int spottingPercent = 30;
  int targetPercent = 60;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

// The owner value that marks a replay entry's unit copy as not in use.
constexpr int UnusedUnitCopyOwner = -3;

// One recorded game action; the entry types and recorders belong to the replay log.
struct replay_struct {
  int EntryType = 0;
  int Reserved = -1;
  int Player = -1;
  int Location = -1;
  int Value = -1;
  int Unit = -1;
  std::array<int, 20> Params{};
  units_struct UnitCopy = [] {
    units_struct copy;
    copy.owner = UnusedUnitCopyOwner;
    return copy;
  }();
  DynamicArray<int> Flags;
  DynamicArray<int> Items;
  DynamicArray<DynamicArray<int>> ItemLists;
  QString Text;
  DynamicArray<QString> Texts;
};

// The game state.
struct game_vals_struct {
  bool gameLoaded = false;
  DynamicArray<undo_struct> undoList;  // game undo steps, oldest first
  QString gameFile;
  std::array<int, 4> legacyValues1{};
  int turn = 0;  // 0 or less: set-up; the game has started when it is above 0
  std::array<std::array<uint8_t, 16>, 8> legacyValueNames{};  // 15 bytes of each are stored
  std::array<std::array<int, 16>, 8> legacyMatrix{};
  int loggedOnPlayer = 0;  // -1 for a visitor
  bool drawStacks = false;
  bool replayRunning = false;
  std::array<int, 2> legacyValues2{};
  QString legacyPageFile;
  std::array<int, 8> legacySettingsA{};
  DynamicArray<alliance_struct> alliances;  // per player
  DynamicArray<int> legacyHistory;          // stored one byte per entry
  DynamicArray<force_pool_struct> forcePools;
  DynamicArray<auto_flip_struct> autoFlips;
  DynamicArray<status_dots_struct> statusDots;
  DynamicArray<turn_names_struct> turnNames;
  DynamicArray<infoPage_struct> infoPages;
  DynamicArray<int> attackers;
  DynamicArray<int> defenders;
  DynamicArray<int> panelSelection;
  // The combat under way has been entered (its dice rolled); which combat it is, a new number
  // each time its sides are reset, so that an undo puts back no combat but its own.
  bool combatEntered = false;
  int combatNumber = 0;
  DynamicArray<int> unitClipboard;
};

// One hex's cached stack pictures, kept by the renderer.
struct stack_image_struct {
  QImage image;
  QImage mask;       // 255 where the image is transparent, 0 where it is drawn
  QImage pickImage;  // the pieces' pick ids under their pixels, black elsewhere
  QPoint origin;     // where the image's top-left lies in the hex box
  // The drawn pixels as runs, row by row: each row's run count, then start and length of each,
  // so that drawing the stack copies whole runs.
  DynamicArray<int> runs;
};

// One hex's place for its stack pictures. A large map has many hexes and few stacks, so the
// pictures are held apart, only once there is something to show: making and letting go of a
// map's records then costs two words a hex.
struct stack_record_struct {
  stack_record_struct() = default;
  // A copy holds pictures of its own (sharing the images' pixels, as copied images do).
  stack_record_struct(const stack_record_struct& other)
      : pictures(other.pictures ? std::make_unique<stack_image_struct>(*other.pictures) : nullptr),
        composed(other.composed) {}
  stack_record_struct& operator=(const stack_record_struct& other) {
    if (this != &other) *this = stack_record_struct(other);
    return *this;
  }
  stack_record_struct(stack_record_struct&&) noexcept = default;
  stack_record_struct& operator=(stack_record_struct&&) noexcept = default;

  std::unique_ptr<stack_image_struct> pictures;  // none while nothing of the stack is drawn
  // Whether the pictures were composed for the hex's pieces and the viewer as they stand; a
  // stack not composed (the default, and what every change leaves) is made on its first use.
  bool composed = false;
};

// The placement lists: the on-map list in draw order (bottom first) and the per-hex lists
// derived from it (empty until first built), with the renderer's per-hex stack pictures.
struct UIMapSel_struct {
  int nextPickId = 99;  // last pick id handed out; a full rebuild starts again at 100
  DynamicArray<int> onMap;
  DynamicArray<DynamicArray<int>> locations;
  DynamicArray<stack_record_struct> stackImages;
};

// The current unit selection and the pieces under the last right-click.
struct CurSel_struct {
  DynamicArray<int> units;
  DynamicArray<int> rightClickUnits;
};

// The structured movement in progress.
struct move_unit_struct {
  uint8_t active = 0;
  int currentLocation = 0;
  int adjacentOnly = 0;
  DynamicArray<int> path;  // start first
};

inline DynamicArray<units_struct> Units;
inline DynamicArray<action_vals_struct> ActionValues;
inline DynamicArray<players_struct> Players;
inline game_vals_struct GameVals;
inline DynamicArray<replay_struct> ReplayLog;
inline DynamicArray<los_ter_struct> TerrainEffects;
inline DynamicArray<los_ter_struct> LineEffects;
inline DynamicArray<qor2_unit_class_struct> LegacyUnitClasses;
inline legacy_settings_struct LegacySettings;
inline UIMapSel_struct MapUnitIndex;
inline CurSel_struct CurrentSelection;
inline move_unit_struct StructuredMove;

// Container, set and symbol of a card; all -1 unless `card` is a card of Units.
inline void GetCardInfo(int card, int& container, int& symbolSet, int& symbol) {
  container = symbolSet = symbol = -1;
  if (card < 0 || card >= int(Units.size()) || Units[card].kind != 2) return;
  container = Units[card].pool;
  symbolSet = Units[card].symbolSet;
  symbol = Units[card].symbol;
}

// The cards whose container is `container`, in unit order; the count.
inline int CardsInContainer(int container, DynamicArray<int>& list) {
  list.clear();
  if (container < 0 || container >= int(GameVals.forcePools.size())) return 0;
  for (int i = 0; i < int(Units.size()); ++i)
    if (Units[i].kind == 2 && Units[i].pool == container) list.push_back(i);
  return int(list.size());
}
