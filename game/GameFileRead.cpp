#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSearch.h"
#include "GameFile.h"
#include "GameFileContents.h"
#include "GameReset.h"
#include "GameStream.h"
#include "GameUndo.h"
#include "InfoPages.h"
#include "KnownFileStates.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "Pictures.h"
#include "RecordCursor.h"
#include "ResetData.h"
#include "SymbolEditorSettings.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {
// The fewest bytes each stored item can take, so that a count can be checked against the rest
// of the file before anything is allocated for it.
constexpr int64_t kUnitRecordBytes = 2 + 11 * 4 + 4 + 2 * 4 + 4 + 2 * 4 + 5 * 4 + 32 + 8;
constexpr int64_t kReplayEntryBytes = 6 * 4 + 20 * 4 + kUnitRecordBytes + 3 * 4 + 1 + 4;
constexpr int64_t kPlayerBytes = 70;
constexpr int64_t kLegacyClassBytes = 4 + 1 + 32 + 8 + 1 + 4 + 1;
constexpr int64_t kPoolBytes = 1 + 1 + 3 * 4 + 1 + 4 * 4;
constexpr int64_t kEffectBytes = 8 * 4;

void ReadGrid(GameReader& in, std::array<std::array<int, 4>, 8>& grid) {
  for (auto& row : grid)
    for (int& v : row) v = in.byte();
}

void ReadRow(GameReader& in, std::array<int, 8>& row) {
  for (int& v : row) v = in.byte();
}

// The fixed runs of a unit record are decoded whole, as stored.
constexpr int kUnitHeadBytes = 11 * 4;
constexpr int kUnitTailBytes = 7 * 4 + 32 + 8;

// Reads a unit record from `in`: the game reader, or a cursor over its buffer (RecordCursor).
template <class In>
void ReadUnitFrom(In& in, units_struct& u) {
  in.string(u.id, GameTextLimit);
  in.string(u.typeName, GameTextLimit);
  const unsigned char* p = in.run(kUnitHeadBytes);
  if (!p) return;
  u.symbol = BigEndianAt(p);
  u.symbolSet = BigEndianAt(p + 4);
  u.hiddenSymbol = BigEndianAt(p + 8);
  u.hiddenSymbolSet = BigEndianAt(p + 12);
  u.owner = BigEndianAt(p + 16);
  u.kind = BigEndianAt(p + 20);
  u.legacyRef = BigEndianAt(p + 24);
  u.facing = BigEndianAt(p + 28);
  u.location = BigEndianAt(p + 32);
  u.pool = BigEndianAt(p + 36);
  u.searchRange = BigEndianAt(p + 40);
  in.intList(u.visibleTo);
  p = in.run(3 * 4);
  if (!p) return;
  u.moved = BigEndianAt(p);
  u.fought = BigEndianAt(p + 4);
  const int values = in.count(BigEndianAt(p + 8), 4 + 1 + 4);
  u.actionValues.resize(size_t(values));
  for (unit_action_vals_struct& value : u.actionValues) {
    value.id = in.be32();
    in.string(value.text, GameTextLimit);
    value.number = in.be32();
  }
  p = in.run(kUnitTailBytes);
  if (!p) return;
  // two stored zeros first
  u.faceUp = BigEndianAt(p + 8);
  u.unitType = BigEndianAt(p + 12);
  u.flipTo = BigEndianAt(p + 16);
  u.legacyValue = BigEndianAt(p + 20);
  u.legacyClass = BigEndianAt(p + 24);
  static_assert(sizeof(u.legacyGrid) == 4 * 8 && sizeof(u.legacyRow) == 8);
  std::memcpy(u.legacyGrid.data(), p + 28, sizeof(u.legacyGrid));
  std::memcpy(u.legacyRow.data(), p + 28 + 4 * 8, sizeof(u.legacyRow));
}

// Reads a unit over whatever `u` holds (a record of an earlier load, see SpareRecords): the
// fields the file does not store get their start values.
template <class In>
void ReadUnitOverFrom(In& in, units_struct& u) {
  static const units_struct fresh;
  u.height = fresh.height;
  u.pickId = fresh.pickId;
  ReadUnitFrom(in, u);
}

// Reads one record with `read(from)`, from the stream's buffer where it lies there whole and
// through the reader's own checks otherwise (across the buffer's end, or a damaged file).
template <class Read>
void ReadRecord(GameReader& in, Read read) {
  RecordCursor cursor(in);
  read(cursor);
  if (!cursor.commit()) read(in);
}

// A load reads over the records of the load before the last (SpareRecords): megabytes the cache
// no longer holds, so that reading a long run of them waited mostly on each record's first
// touch. The memory of the records next in the run is asked for while one is read.
void PrefetchBytes(const void* data, size_t bytes) {
  const char* p = static_cast<const char*>(data);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at, 1);
}
template <class T>
void PrefetchList(const DynamicArray<T>& list) {
  PrefetchBytes(list.data(), list.size() * sizeof(T));
}
// What a record holds apart from itself: asked for once the record's own memory is near.
void PrefetchHeld(const units_struct& u) {
  PrefetchList(u.actionValues);
  PrefetchList(u.visibleTo);
  if (!u.id.isNull()) __builtin_prefetch(u.id.constData());
  if (!u.typeName.isNull()) __builtin_prefetch(u.typeName.constData());
}
void PrefetchHeld(const replay_struct& r) {
  PrefetchHeld(r.UnitCopy);
  PrefetchList(r.Flags);
  PrefetchList(r.Items);
}

// Reads `records` in turn with `read`, until the reader fails.
template <class T, class Read>
void ReadRecordsOver(GameReader& in, DynamicArray<T>& records, Read read) {
  const size_t n = records.size();
  for (size_t i = 0; i < n && in.ok(); ++i) {
    if (i + 2 < n) PrefetchBytes(&records[i + 2], sizeof(T));
    if (i + 1 < n) PrefetchHeld(records[i + 1]);
    read(in, records[i]);
  }
}

void ReadUnitOver(GameReader& in, units_struct& u) {
  ReadRecord(in, [&u](auto& from) { ReadUnitOverFrom(from, u); });
}

void ReadPlayer(GameReader& in, int version, int index, players_struct& p) {
  p.name = in.string(GameTextLimit);
  p.password = in.string(GameTextLimit);
  if (version >= GameVersionGameMaster) {
    p.gameMaster = in.be32();
    p.reserved1 = in.be32();
  } else {
    // Older files knew no game master: the first player is one.
    p.gameMaster = index == 0 ? 1 : 0;
    p.reserved1 = in.byte();
  }
  p.reserved2 = in.be32();
  p.hiddenSymbol = in.be32();
  p.hiddenSymbolSet = in.be32();
  p.pictureFile = in.string(GameTextLimit);
  p.searchRange = in.be32();
  p.useLos = in.be32();
  p.fogOfWar = in.be32();
  p.legacyFlag = in.be32();
  p.showHiddenSymbol = in.be32();
  p.replayDelay = in.be32();
  in.intList(p.drawPriority);
  const int stacks = in.count(3 * 4);
  p.stackTypes.resize(size_t(stacks));
  p.stackSymbols.resize(size_t(stacks));
  p.stackSymbolSets.resize(size_t(stacks));
  for (size_t i = 0; i < size_t(stacks); ++i) {
    p.stackTypes[i] = in.be32();
    p.stackSymbols[i] = in.be32();
    p.stackSymbolSets[i] = in.be32();
  }
  in.intList(p.reservedList);
  p.showFacing = in.byte();
  p.facingStyle = in.byte();
  p.facingFillColor = in.be32();
  p.facingOutlineColor = in.be32();
  in.intList(p.markerSizes);
  const int groups = in.count(4);
  p.lastPlaced.resize(size_t(groups));
  for (last_placed_struct& group : p.lastPlaced) in.intList(group.units);
}

// Pictures the pages of one file have named, by the file found: a picture named by many pages
// is decoded once and its copies share the pixels, and all of them together stay within a
// pixel budget.
struct PagePictures {
  QHash<QString, QImage> byFile;
  int64_t pixelsLeft = 0;
  bool overBudget = false;
};

// The picture of the file found, decoded when its extension names a picture kind and its
// pixels fit in what is left; null otherwise.
QImage PagePicture(const QString& found, PagePictures& pictures) {
  auto known = pictures.byFile.constFind(found);
  if (known != pictures.byFile.constEnd()) return *known;
  QImage picture;
  const QString extension = ExtractFileExt(found).toUpper();
  const bool pictureKind = extension == QLatin1String(".BMP") ||
                           extension == QLatin1String(".JPG") || extension == QLatin1String(".PNG");
  if (pictureKind && QFileInfo(found).isFile() &&
      !DecodePictureWithinBudget(found, pictures.pixelsLeft, picture))
    pictures.overBudget = true;
  pictures.byFile.insert(found, picture);
  return picture;
}

void ReadPage(GameReader& in, const QString& folder, PagePictures& pictures,
              infoPage_struct& page) {
  page.pageKind = in.be32();
  page.title = in.string(GameTextLimit);
  if (page.pageKind == 1) {
    const int n = in.count(1);
    for (int i = 0; i < n && in.ok(); ++i) page.lines.append(in.string(GameTextLimit));
    page.lines.squeeze();
    page.imageFile.clear();
    return;
  }
  page.imageFile = in.string(GameTextLimit);
  page.lines.clear();
  if (!in.ok() || folder.isEmpty() || page.imageFile.isEmpty()) return;
  // The page names a picture beside the game: only its bare name is looked up there, so a
  // stored path cannot reach any other folder.
  const QString name = StoredBareName(page.imageFile);
  if (name.isEmpty()) return;
  const QString found = FindPathNoCase(folder + name);
  if (found.isEmpty()) return;
  page.image = PagePicture(found, pictures);
}

void ReadEffects(GameReader& in, DynamicArray<los_ter_struct>& list) {
  const int n = in.count(kEffectBytes);
  list.resize(size_t(n));
  for (los_ter_struct& e : list) {
    e.blockingPoints = in.be32();
    e.baseElevation = in.be32();
    e.heightAGL = in.be32();
    e.spottingPercent = in.be32();
    e.targetPercent = in.be32();
    e.red = uint8_t(in.be32());
    e.green = uint8_t(in.be32());
    e.blue = uint8_t(in.be32());
  }
}

template <class In>
void ReadReplayEntryFrom(In& in, replay_struct& r) {
  const unsigned char* p = in.run(6 * 4 + int(r.Params.size()) * 4);
  if (!p) return;
  r.EntryType = BigEndianAt(p);
  r.Reserved = BigEndianAt(p + 4);
  r.Player = BigEndianAt(p + 8);
  r.Location = BigEndianAt(p + 12);
  r.Value = BigEndianAt(p + 16);
  r.Unit = BigEndianAt(p + 20);
  p += 24;
  for (int& v : r.Params) {
    v = BigEndianAt(p);
    p += 4;
  }
  ReadUnitOverFrom(in, r.UnitCopy);
  in.intList(r.Flags);
  in.intList(r.Items);
  const int lists = in.count(4);
  r.ItemLists.resize(size_t(lists));
  for (DynamicArray<int>& list : r.ItemLists) in.intList(list);
  in.string(r.Text, GameTextLimit);
  const int texts = in.count(1);
  r.Texts.resize(size_t(texts));
  for (QString& text : r.Texts) in.string(text, GameTextLimit);
}

void ReadReplayEntry(GameReader& in, replay_struct& r) {
  ReadRecord(in, [&r](auto& from) { ReadReplayEntryFrom(from, r); });
}

QByteArray Latin1Cut(const QString& text, int length) { return text.left(length).toLatin1(); }

// Reads the embedded preferences record through the preferences reader, which writes into the
// globals: the globals are restored afterwards, the record kept in `stored`.
bool ReadStoredPreferences(GameReader& in, stored_preferences_struct& stored) {
  const stored_preferences_struct before = CurrentPreferences();
  const bool read = ReadPreferences(in.stream());
  if (read) stored = CurrentPreferences();
  ApplyPreferences(before);
  in.resync();
  return read;
}

// The units and replay entries a load replaced, kept for the next load to read over: undo
// reads the whole game before every action, and a game read over its own earlier records
// keeps their texts and lists instead of allocating each anew. Only LoadGameFile uses it.
struct SpareRecords {
  DynamicArray<units_struct> units;
  DynamicArray<replay_struct> replayLog;
};
SpareRecords& Spare() {
  static SpareRecords spare;
  return spare;
}

bool Fail(QString& error, const QString& reason) {
  error = reason;
  return false;
}

const QString kDamaged = QStringLiteral("The file is damaged or incomplete.");

// Every pool, deck and hand lists units of the file, each unit in one place only: a list naming
// a unit that is not there, or one unit twice, would let two places claim one piece and make
// the pool and card operations act on records that do not exist. A deck or hand may not list
// a free slot either (a deleted card); unit pools of older files may, and keep loading.
bool CheckPoolMembers(const game_file_contents_struct& c, QString& error) {
  DynamicArray<int> holder(c.units.size(), -1);
  for (int p = 0; p < int(c.forcePools.size()); ++p) {
    const force_pool_struct& pool = c.forcePools[size_t(p)];
    const bool cards = pool.poolKind == CardDeckKind || pool.poolKind == CardHandKind;
    const QString noun = pool.poolKind == CardDeckKind   ? QStringLiteral("deck")
                         : pool.poolKind == CardHandKind ? QStringLiteral("hand")
                                                         : QStringLiteral("force pool");
    const QString what = QStringLiteral("The %1 \"%2\" ").arg(noun, pool.name);
    const QString piece = cards ? QStringLiteral("card") : QStringLiteral("unit");
    for (int unit : pool.members) {
      if (unit < 0 || unit >= int(c.units.size()) || (cards && c.units[size_t(unit)].kind < 0))
        return Fail(error, what + QStringLiteral("lists a %1 that does not exist (%2).").arg(piece).arg(unit));
      if (holder[size_t(unit)] >= 0)
        return Fail(error, what + QStringLiteral("lists %1 %2 a second time.").arg(piece).arg(unit));
      holder[size_t(unit)] = p;
    }
  }
  return true;
}

void CommitGameState(game_file_contents_struct& c) {
  Units = std::move(c.units);
  ActionValues = std::move(c.actionValues);
  GameVals.turn = c.turn;
  LegacyUnitClasses = std::move(c.legacyClasses);
  GameVals.legacyValueNames = c.legacyValueNames;
  Players = std::move(c.players);
  GameVals.infoPages = std::move(c.infoPages);
  GameVals.legacyHistory = std::move(c.legacyHistory);
  GameVals.forcePools = std::move(c.forcePools);
  GameVals.autoFlips = std::move(c.autoFlips);
  GameVals.statusDots = std::move(c.statusDots);
  for (int i : {0, 1, 3, 4, 5}) GameVals.legacySettingsA[size_t(i)] = c.legacySettingsA[size_t(i)];
  GameVals.turnNames = std::move(c.turnNames);
  GameVals.alliances = std::move(c.alliances);
  LegacySettings = std::move(c.legacySettings);
  TerrainEffects = std::move(c.terrainEffects);
  LineEffects = std::move(c.lineEffects);
  if (c.hasPreferences) ApplyPreferences(c.preferences);
}

// The sets a game opens with, read whole before anything open is let go: the terrain set its
// map names and the unit sets the game lists.
struct GameSetsRead {
  SetReadApart terrain;
  std::vector<SetReadApart> units;
  std::vector<size_t> listed;  // for each set the game lists, its entry in `units`
};

// Reads the terrain set at `terrainPath` and the unit sets `c` lists, a moved one searched for
// from the folder of the map at `mapPath`. A set listed many times, under any spelling of its
// path, is read once (known by the path as listed, by the file found, and by the name a path
// that names no file is searched for), so a small file listing one set thousands of times
// cannot keep the program reading it for minutes. False, after saying which set failed.
bool ReadGameSets(const game_file_contents_struct& c, const QString& terrainPath, const QString& mapPath,
                  GameSetsRead& sets) {
  if (ReadSymbolSetApart(terrainPath, 1, mapPath, sets.terrain) != 1) {
    Dialogs().showMessage(QStringLiteral("QOR3 Could not load terrain set: ") + terrainPath);
    return false;
  }
  // Reading sets writes no file: the folders the listed paths pass through are listed once.
  const FolderListingCache listings;
  QHash<QString, size_t> byListed, byFile, bySearchedName;
  for (const QString& listedPath : c.setPaths) {
    auto known = byListed.constFind(listedPath);
    if (known == byListed.constEnd()) {
      const QString found = FindPathNoCase(LocalPath(listedPath));
      // A path that names no file is searched for by its name alone, in the same folders each time.
      const QString searchedName =
          found.isEmpty() ? ExtractFileName(LocalPath(listedPath)).toCaseFolded() : QString();
      const QHash<QString, size_t>& table = found.isEmpty() ? bySearchedName : byFile;
      const auto seen = table.constFind(found.isEmpty() ? searchedName : found);
      size_t entry = 0;
      if (seen != table.constEnd()) {
        entry = *seen;
      } else {
        SetReadApart read;
        if (ReadSymbolSetApart(listedPath, 2, mapPath, read) != 1) {
          Dialogs().showMessage(QStringLiteral("QOR3 Could not load unit set: ") + listedPath);
          return false;
        }
        entry = sets.units.size();
        byFile.insert(read.path, entry);
        if (found.isEmpty()) bySearchedName.insert(searchedName, entry);
        sets.units.push_back(std::move(read));
      }
      known = byListed.insert(listedPath, entry);
    }
    sets.listed.push_back(*known);
  }
  return true;
}

// A unit drawn from a unit set the game does not list opens unseen. Games the program itself
// writes can hold such units (an older version's game imported without its unit set), so the
// game still opens, but the user is told why its pieces do not show. Empty when every unit's
// symbol comes from a listed set.
QString UnlistedUnitSetWarning(const DynamicArray<units_struct>& units, size_t listed) {
  for (const units_struct& unit : units) {
    // Nearly every unit passes the first test alone (a negative set fails it).
    if (size_t(unsigned(unit.symbolSet)) < listed) continue;
    if ((unit.kind != 1 && unit.kind != 2 && unit.kind != 4) || unit.symbol < 0) continue;
    return listed == 0 ? QStringLiteral("This game lists no unit set: its units cannot be shown.")
                       : QStringLiteral("Some units of this game are drawn from a unit set the "
                                        "game does not list: they cannot be shown.");
  }
  return {};
}

// The map a game names, looked for as the map reader looks (the path, else the bare name below
// the game's folder): the path to hand the reader, empty when no file is found.
QString FindGameMap(const QString& mapPath, const QString& folder) {
  const QString direct = FindPathNoCase(LocalPath(mapPath));
  if (!direct.isEmpty() && QFileInfo(direct).isFile()) return mapPath;
  if (ExtractFileName(LocalPath(mapPath)).isEmpty()) return {};
  const QString located = LocateFile(mapPath, folder);
  return !located.isEmpty() && QFileInfo(located).isFile() ? located : QString();
}

// Makes the map and the sets read for the game the open ones, after the game itself has been
// taken in.
bool LoadMapAndSets(const game_file_contents_struct& c, MapFileRead& map, GameSetsRead& sets) {
  MapData.HexScale = 100;
  MapData.GameArraysBuilt = false;
  if (map.open() != 1) return false;
  LoadSetReadApart(std::move(sets.terrain));
  std::vector<int> slotOf;
  slotOf.reserve(sets.units.size());
  for (SetReadApart& read : sets.units) slotOf.push_back(LoadSetReadApart(std::move(read)));
  for (size_t i = 0; i < c.setPaths.size(); ++i) {
    const int slot = slotOf[sets.listed[i]];
    // The set keeps the path it was read from, not the name the game lists (often a bare name
    // found by searching): saving the set from the symbol editor writes it, and its sheets,
    // back where they were read.
    symbol_data& set = UnitSymbolSets[size_t(slot)];
    set.UnitSetKind = c.setKinds[i] >= 0 ? c.setKinds[i] : SymbolSetKindFromUnits(slot);
  }
  if (!UnitSymbolSets.empty()) UnitSymbolSetFile = UnitSymbolSets[0].Path;
  MapData.Loaded = true;
  return true;
}
}  // namespace

stored_preferences_struct CurrentPreferences() {
  stored_preferences_struct s;
  s.prefs = Prefs;
  s.toolsLayout = SymEdToolsLayout;
  s.gridOverlay = SymEdGridOverlay;
  s.transparentColor = TransparentColor;
  s.airbrushSize = SymEdAirbrushSize;
  s.airbrushFlow = SymEdAirbrushFlow;
  s.penWidth = SymEdPenWidth;
  s.brushStyle = SymEdBrushStyle;
  return s;
}

void ApplyPreferences(const stored_preferences_struct& s) {
  Prefs = s.prefs;
  SymEdToolsLayout = s.toolsLayout;
  SymEdGridOverlay = s.gridOverlay;
  TransparentColor = s.transparentColor;
  SymEdAirbrushSize = s.airbrushSize;
  SymEdAirbrushFlow = s.airbrushFlow;
  SymEdPenWidth = s.penWidth;
  SymEdBrushStyle = s.brushStyle;
}

bool ReadUnitRecord(units_struct& unit, FILE* stream) {
  GameReader in(stream);
  ReadRecord(in, [&unit](auto& from) { ReadUnitFrom(from, unit); });
  return in.ok();
}

bool ParseGameFile(FILE* stream, const QString& folder, bool stateOnly, bool undoSnapshot,
                   game_file_contents_struct& c, QString& error, int64_t pagePixelBudget) {
  GameReader in(stream);
  c.version = in.be32();
  if (!in.ok()) return Fail(error, kDamaged);
  if (c.version > GameFileVersion)
    return Fail(error, QStringLiteral("The file is of version %1; this program reads game files "
                                      "up to version %2.")
                           .arg(c.version)
                           .arg(GameFileVersion));
  c.mapPath = in.string(GameTextLimit);

  const bool kinds = c.version >= GameVersionSetKinds;
  const int sets = in.count(kinds ? 5 : 1);
  c.setPaths.resize(size_t(sets));
  c.setKinds.assign(size_t(sets), -1);
  for (int i = 0; i < sets; ++i) {
    c.setPaths[size_t(i)] = in.string(GameTextLimit);
    if (kinds) c.setKinds[size_t(i)] = in.be32();
  }

  c.units.resize(size_t(in.count(kUnitRecordBytes)));
  ReadRecordsOver(in, c.units, ReadUnitOver);
  in.marker(GameMarkerActionValues);

  c.actionValues.resize(size_t(in.count(10)));
  for (action_vals_struct& def : c.actionValues) {
    def.name = in.string(GameTextLimit);
    def.valueType = in.be32();
    def.storedNumber = in.be32();
    def.storedText = in.string(GameTextLimit);
  }
  c.turn = in.be32();

  c.legacyClasses.resize(size_t(in.count(kLegacyClassBytes)));
  for (qor2_unit_class_struct& k : c.legacyClasses) {
    k.classId = in.be32();
    k.className = Latin1Cut(in.string(GameTextLimit), 27);
    ReadGrid(in, k.classGrid);
    ReadRow(in, k.classRow);
    k.classByte1 = in.byte();
    k.classValue = in.be32();
    k.classByte2 = in.byte();
  }
  for (auto& name : c.legacyValueNames) {
    for (int i = 0; i < 15; ++i) name[size_t(i)] = uint8_t(in.byte());
    name[15] = 0;
  }

  c.players.resize(size_t(in.count(kPlayerBytes)));
  for (size_t i = 0; i < c.players.size() && in.ok(); ++i)
    ReadPlayer(in, c.version, int(i), c.players[i]);
  in.marker(GameMarkerPages);

  c.infoPages.resize(size_t(in.count(6)));
  {
    // However many pages name pictures, the game's folder is listed once and each picture
    // decoded once.
    const FolderListingCache listings;
    PagePictures pictures;
    pictures.pixelsLeft = pagePixelBudget;
    for (infoPage_struct& page : c.infoPages) {
      if (!in.ok()) break;
      ReadPage(in, folder, pictures, page);
    }
    c.pagePicturesOverBudget = pictures.overBudget;
  }

  c.legacyHistory.resize(size_t(in.count(1)));
  for (int& v : c.legacyHistory) v = in.byte();

  c.forcePools.resize(size_t(in.count(kPoolBytes)));
  for (force_pool_struct& pool : c.forcePools) {
    pool.name = in.string(GameTextLimit);
    pool.poolKind = in.byte();
    pool.poolValue = in.be32();
    pool.poolSpare = in.be32();
    pool.poolOwner = in.be32();
    pool.iconFile = in.string(GameTextLimit);
    pool.piecesHidden = in.be32();
    pool.lockedToPlayers = in.be32();
    in.intList(pool.members);
    in.intList(pool.assignedPlayers);
  }
  if (!in.ok()) return Fail(error, kDamaged);
  if (!CheckPoolMembers(c, error)) return false;

  c.autoFlips.resize(size_t(in.count(8)));
  for (auto_flip_struct& flip : c.autoFlips) {
    flip.first = in.be32();
    flip.second = in.be32();
  }
  c.statusDots.resize(size_t(in.count(10)));
  for (status_dots_struct& dots : c.statusDots) {
    dots.first = in.byte();
    dots.second = in.be32();
    dots.third = in.byte();
    dots.fourth = in.byte();
    for (int& v : dots.values) v = in.byte();
  }

  in.marker(GameMarkerTurnNames);
  for (int i : {0, 3, 4, 5}) c.legacySettingsA[size_t(i)] = in.byte();
  c.turnNames.resize(size_t(in.count(1)));
  for (turn_names_struct& turn : c.turnNames) turn.name = in.string(GameTextLimit);

  in.marker(GameMarkerAlliances);
  c.alliances.resize(size_t(in.count(4)));
  for (alliance_struct& alliance : c.alliances) in.intList(alliance.allies);

  in.marker(GameMarkerLegacySettings);
  legacy_settings_struct& s = c.legacySettings;
  c.legacySettingsA[1] = in.byte();
  s.legacyFlagA = in.byte();
  for (int& v : s.legacyNumbers) v = in.be32();
  s.legacyByteA = int8_t(in.be32());
  s.legacyNumberB = in.be32();
  s.legacyByteB = int8_t(in.be32());
  s.legacyNumberC = in.be32();
  s.legacyNumberD = in.be32();
  for (uint8_t& b : s.legacyBytes) b = uint8_t(in.byte());
  s.legacyName = Latin1Cut(in.string(GameTextLimit), 19);

  in.marker(GameMarkerTerrainEffects);
  ReadEffects(in, c.terrainEffects);
  ReadEffects(in, c.lineEffects);

  in.marker(GameMarkerPreferences);
  if (!in.ok()) return Fail(error, kDamaged);
  if (c.version >= GameVersionPreferences) {
    if (!ReadStoredPreferences(in, c.preferences)) return Fail(error, kDamaged);
    c.hasPreferences = true;
  }
  if (stateOnly) return true;

  c.replayLog.resize(size_t(in.count(kReplayEntryBytes)));
  ReadRecordsOver(in, c.replayLog, ReadReplayEntry);
  c.hasReplayLog = true;
  if (undoSnapshot) {
    in.intList(c.onMapList);
    c.hasOnMapList = true;
  }
  return in.ok() ? true : Fail(error, kDamaged);
}

int SymbolSetKindFromUnits(int set) {
  for (const units_struct& unit : Units)
    if (unit.symbolSet == set) return unit.kind == 2 ? 3 : 2;
  return 0;
}

bool LoadGameFile(const QString& path, bool skipMapAndSets, bool stateOnly, bool undoSnapshot) {
  const QString found = FindPathNoCase(LocalPath(path));
  if (found.isEmpty() || !QFileInfo(found).isFile()) return false;
  FILE* stream = OpenFileStream(found, "rb");
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error: Could not open game file."));
    return false;
  }
  // What the disk held as the game was read: a later save of it notices someone else's since.
  const bool usersFile = !stateOnly && !undoSnapshot;
  const auto readState = usersFile ? FileStateOf(stream) : std::nullopt;
  const QString folder = ExtractFilePath(found);
  game_file_contents_struct contents;
  contents.units = std::move(Spare().units);
  if (!stateOnly) contents.replayLog = std::move(Spare().replayLog);
  QString error;
  // A snapshot or turn start of the open game lies in the run folder; its pages' pictures lie
  // beside the game's own file.
  const QString pictureFolder = stateOnly || undoSnapshot ? GameFolder() : folder;
  bool read = ParseGameFile(stream, pictureFolder, stateOnly, undoSnapshot, contents, error);
  // The turn start a game carries is copied out below: one cut short is refused here,
  // before anything of the open game is reset.
  if (read && !stateOnly && !undoSnapshot && !ReplayStartBytesWhole(stream))
    read = Fail(error, kDamaged);
  if (!read) {
    std::fclose(stream);
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: Could not read the game file ") + found +
                            QStringLiteral(". ") + error);
    return false;
  }

  const bool opening = !skipMapAndSets && !stateOnly && !undoSnapshot;
  // A game whose map is nowhere to be found is refused before anything of the open game goes.
  const QString map = skipMapAndSets ? QString() : FindGameMap(contents.mapPath, folder);
  if (!skipMapAndSets && map.isEmpty()) {
    std::fclose(stream);
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not locate map ") + contents.mapPath);
    return false;
  }
  // So is one whose map or sets do not read whole (their readers say why).
  MapFileRead mapFile;
  GameSetsRead sets;
  if (!skipMapAndSets && !stateOnly &&
      (!mapFile.read(map, folder, 'S') ||
       !ReadGameSets(contents, mapFile.symbolSetFile(), mapFile.foundPath(), sets))) {
    std::fclose(stream);
    return false;
  }

  Spare().units = std::move(Units);
  Units.clear();
  if (!stateOnly) {
    Spare().replayLog = std::move(ReplayLog);
    ReplayLog.clear();
  }
  if (opening) {
    ResetAllData();
    ClearGameRecords(false, false);
  } else {
    // Undo and the replay viewer reload the state of the game that stays open.
    const bool loaded = GameVals.gameLoaded;
    ClearGameRecords(stateOnly, undoSnapshot);
    GameVals.gameLoaded = loaded;
  }
  CommitGameState(contents);
  if (contents.pagePicturesOverBudget)
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("Some pictures of this game's pages were not loaded: "
                                       "together they are larger than the program can hold."));
  if (stateOnly) {
    std::fclose(stream);
    return true;
  }
  ReplayLog = std::move(contents.replayLog);
  if (undoSnapshot) {
    MapUnitIndex.onMap = std::move(contents.onMapList);
  } else {
    // The turn start file belongs to the game just read: one left from another game goes.
    DeleteReplayStartFile();
    // A game saved in its set-up carries one only when something was recorded there.
    ExtractReplayStartFile(stream);
  }
  std::fclose(stream);
  if (readState) RememberFileState(found, *readState);
  if (skipMapAndSets) return true;
  if (!LoadMapAndSets(contents, mapFile, sets)) return false;
  const QString unlisted = UnlistedUnitSetWarning(Units, contents.setPaths.size());
  if (!unlisted.isEmpty()) Dialogs().systemBox(QStringLiteral("Warning"), unlisted);
  return true;
}
