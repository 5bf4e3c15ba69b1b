#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileText.h"
#include "Folders.h"
#include "GameFile.h"
#include "GameStream.h"
#include "GameUndo.h"
#include "Paths.h"
#include "Preferences.h"
#include "ReplaceFile.h"
#include "SymbolSetModel.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
void WriteGrid(FILE* stream, const std::array<std::array<int, 4>, 8>& grid) {
  for (const auto& row : grid)
    for (int v : row) WriteByte(stream, v);
}

void WriteRow(FILE* stream, const std::array<int, 8>& row) {
  for (int v : row) WriteByte(stream, v);
}

void WritePlayer(FILE* stream, const players_struct& p) {
  WriteString(stream, p.name);
  WriteString(stream, p.password);
  WriteBigEndianInt(stream, p.gameMaster);
  WriteBigEndianInt(stream, p.reserved1);
  WriteBigEndianInt(stream, p.reserved2);
  WriteBigEndianInt(stream, p.hiddenSymbol);
  WriteBigEndianInt(stream, p.hiddenSymbolSet);
  WritePathString(stream, p.pictureFile);
  WriteBigEndianInt(stream, p.searchRange);
  WriteBigEndianInt(stream, p.useLos);
  WriteBigEndianInt(stream, p.fogOfWar);
  WriteBigEndianInt(stream, p.legacyFlag);
  WriteBigEndianInt(stream, p.showHiddenSymbol);
  WriteBigEndianInt(stream, p.replayDelay);
  WriteGameIntList(stream, p.drawPriority);
  // The three stack lists are parallel; a shorter one is padded rather than overrun.
  const size_t n = p.stackTypes.size();
  WriteBigEndianInt(stream, static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    WriteBigEndianInt(stream, p.stackTypes[i]);
    WriteBigEndianInt(stream, i < p.stackSymbols.size() ? p.stackSymbols[i] : -1);
    WriteBigEndianInt(stream, i < p.stackSymbolSets.size() ? p.stackSymbolSets[i] : 0);
  }
  WriteGameIntList(stream, p.reservedList);
  WriteByte(stream, p.showFacing);
  WriteByte(stream, p.facingStyle);
  WriteBigEndianInt(stream, p.facingFillColor);
  WriteBigEndianInt(stream, p.facingOutlineColor);
  WriteGameIntList(stream, p.markerSizes);
  WriteBigEndianInt(stream, static_cast<int32_t>(p.lastPlaced.size()));
  for (const last_placed_struct& group : p.lastPlaced) WriteGameIntList(stream, group.units);
}

void WriteEffects(FILE* stream, const DynamicArray<los_ter_struct>& list) {
  WriteBigEndianInt(stream, static_cast<int32_t>(list.size()));
  for (const los_ter_struct& e : list)
    for (int v : {e.blockingPoints, e.baseElevation, e.heightAGL, e.spottingPercent,
                  e.targetPercent, int(e.red), int(e.green), int(e.blue)})
      WriteBigEndianInt(stream, v);
}

// The unit and replay records, laid out once for three ways of putting them: counting their
// bytes, filling them into the stream's buffer when they fit there whole (the common case), and
// value by value otherwise.
struct CountBytes {
  size_t n = 0;
  void be32(int32_t) { n += 4; }
  void bytes(const uint8_t*, size_t count) { n += count; }
  void text(const QString& t) { n += size_t(t.size()) + 1; }
  void list(const DynamicArray<int>& l) { n += 4 + 4 * l.size(); }
};

// Each step works on a local copy of the position: a byte stored through it could otherwise be
// taken to change the position itself, which then is reloaded for every byte.
struct FillBuffer {
  unsigned char* p;
  const QString* refused = nullptr;  // the first text the file cannot keep
  void be32(int32_t v) {
    unsigned char* q = p;
    PutBigEndianAt(q, v);
    p = q + 4;
  }
  void bytes(const uint8_t* v, size_t count) {
    std::memcpy(p, v, count);
    p += count;
  }
  // Each character as its byte, then a zero byte, as WriteString writes.
  void text(const QString& t) {
    unsigned char* q = p;
    const qsizetype n = t.size();
    if (n > 0 && !StoreFileText(q, t) && !refused) refused = &t;
    q[n] = 0;
    p = q + n + 1;
  }
  void list(const DynamicArray<int>& l) {
    unsigned char* q = p;
    PutBigEndianAt(q, static_cast<int32_t>(l.size()));
    q += 4;
    for (int v : l) {
      PutBigEndianAt(q, v);
      q += 4;
    }
    p = q;
  }
};

struct WriteValues {
  FILE* stream;
  void be32(int32_t v) { WriteBigEndianInt(stream, v); }
  void bytes(const uint8_t* v, size_t count) {
    for (size_t i = 0; i < count; ++i) WriteByte(stream, v[i]);
  }
  void text(const QString& t) { WriteString(stream, t); }
  void list(const DynamicArray<int>& l) { WriteGameIntList(stream, l); }
};

// Why a started game was not saved when its turn start could not go into the file with it.
QString TurnStartNotSavedText(const QString& path) {
  const QString folder = GameRunFolder();
  const QString why =
      folder.isEmpty()
          ? QStringLiteral("could not be kept, since neither \"%1\" nor \"%2\" can be written")
                .arg(SysTempFolder(), UserTempFolder())
          : QStringLiteral("could not be read from \"%1\"").arg(ReplayStartFile());
  return QStringLiteral("Error: The game was not saved. The game as this turn began, which the "
                        "file carries for the turn's replay, ") +
         why + QStringLiteral(". \"") + QFileInfo(LocalPath(path)).absoluteFilePath() +
         QStringLiteral("\" is as it was.");
}

// Why a game was not saved when its file could not be written; the previous file stays.
QString GameFileNotWrittenText(const QString& path, const QString& reason) {
  return QStringLiteral("Error: The game was not saved. The game file \"") +
         QFileInfo(LocalPath(path)).absoluteFilePath() + QStringLiteral("\" could not be written") +
         (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QLatin1Char('.');
}

template <class Put>
void PutUnit(Put& put, const units_struct& u) {
  put.text(u.id);
  put.text(u.typeName);
  for (int v : {u.symbol, u.symbolSet, u.hiddenSymbol, u.hiddenSymbolSet, u.owner, u.kind,
                u.legacyRef, u.facing, u.location, u.pool, u.searchRange})
    put.be32(v);
  put.list(u.visibleTo);
  put.be32(u.moved);
  put.be32(u.fought);
  put.be32(static_cast<int32_t>(u.actionValues.size()));
  for (const unit_action_vals_struct& value : u.actionValues) {
    put.be32(value.id);
    put.text(value.text);
    put.be32(value.number);
  }
  put.be32(0);
  put.be32(0);
  for (int v : {u.faceUp, u.unitType, u.flipTo, u.legacyValue, u.legacyClass}) put.be32(v);
  for (const auto& row : u.legacyGrid) put.bytes(row.data(), row.size());
  put.bytes(u.legacyRow.data(), u.legacyRow.size());
}

template <class Put>
void PutReplayEntry(Put& put, const replay_struct& r) {
  for (int v : {r.EntryType, r.Reserved, r.Player, r.Location, r.Value, r.Unit}) put.be32(v);
  for (int v : r.Params) put.be32(v);
  PutUnit(put, r.UnitCopy);
  put.list(r.Flags);
  put.list(r.Items);
  put.be32(static_cast<int32_t>(r.ItemLists.size()));
  for (const DynamicArray<int>& list : r.ItemLists) put.list(list);
  put.text(r.Text);
  put.be32(static_cast<int32_t>(r.Texts.size()));
  for (const QString& text : r.Texts) put.text(text);
}

template <class Record, class Layout>
void WriteRecord(FILE* stream, const Record& record, Layout layout) {
  CountBytes count;
  layout(count, record);
  unsigned char* p;
  if (WritableBytes(stream, p) >= count.n) {
    FillBuffer fill{p};
    layout(fill, record);
    // A record holding a text the file cannot keep is not taken into the stream.
    if (fill.refused) RefuseText(stream, *fill.refused);
    else CommitWritten(stream, count.n);
    return;
  }
  WriteValues values{stream};
  layout(values, record);
}

void WriteReplayEntry(FILE* stream, const replay_struct& r) {
  WriteRecord(stream, r, [](auto& put, const replay_struct& entry) { PutReplayEntry(put, entry); });
}
}  // namespace

void WriteUnitRecord(const units_struct& u, FILE* stream) {
  WriteRecord(stream, u, [](auto& put, const units_struct& unit) { PutUnit(put, unit); });
}

namespace {
// The names a body gives the map and the unit sets (in the sets' order) in place of the paths
// they were read from, which a save writes.
struct GameFileNames {
  QString map;
  std::vector<QString> sets;
};

bool WriteGameBodyNaming(FILE* stream, const GameFileNames* names);
}  // namespace

bool WriteGameBody(FILE* stream) { return WriteGameBodyNaming(stream, nullptr); }

namespace {
bool WriteGameBodyNaming(FILE* stream, const GameFileNames* names) {
  WriteBigEndianInt(stream, GameFileVersion);
  WritePathString(stream, names ? names->map : MapPath);

  WriteBigEndianInt(stream, static_cast<int32_t>(UnitSymbolSets.size()));
  for (size_t i = 0; i < UnitSymbolSets.size(); ++i) {
    const symbol_data& set = UnitSymbolSets[i];
    WritePathString(stream, names && i < names->sets.size() ? names->sets[i] : set.Path);
    WriteBigEndianInt(stream, set.UnitSetKind);
  }

  WriteBigEndianInt(stream, static_cast<int32_t>(Units.size()));
  for (const units_struct& unit : Units) WriteUnitRecord(unit, stream);
  WriteBigEndianInt(stream, GameMarkerActionValues);

  WriteBigEndianInt(stream, static_cast<int32_t>(ActionValues.size()));
  for (const action_vals_struct& def : ActionValues) {
    WriteString(stream, def.name);
    WriteBigEndianInt(stream, def.valueType);
    WriteBigEndianInt(stream, def.storedNumber);
    WriteString(stream, def.storedText);
  }
  WriteBigEndianInt(stream, GameVals.turn);

  WriteBigEndianInt(stream, static_cast<int32_t>(LegacyUnitClasses.size()));
  for (const qor2_unit_class_struct& c : LegacyUnitClasses) {
    WriteBigEndianInt(stream, c.classId);
    WriteCString(stream, c.className.left(27).constData());
    WriteGrid(stream, c.classGrid);
    WriteRow(stream, c.classRow);
    WriteByte(stream, c.classByte1);
    WriteBigEndianInt(stream, c.classValue);
    WriteByte(stream, c.classByte2);
  }
  for (const auto& name : GameVals.legacyValueNames)
    for (int i = 0; i < 15; ++i) WriteByte(stream, name[size_t(i)]);

  WriteBigEndianInt(stream, static_cast<int32_t>(Players.size()));
  for (const players_struct& player : Players) WritePlayer(stream, player);
  WriteBigEndianInt(stream, GameMarkerPages);

  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.infoPages.size()));
  for (const infoPage_struct& page : GameVals.infoPages) {
    WriteBigEndianInt(stream, page.pageKind);
    WriteString(stream, page.title);
    if (page.pageKind == 1) {
      WriteBigEndianInt(stream, static_cast<int32_t>(page.lines.size()));
      WriteZeroEndedTexts(stream, page.lines.terminated());
    } else {
      WritePathString(stream, page.imageFile);
    }
  }

  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.legacyHistory.size()));
  for (int v : GameVals.legacyHistory) WriteByte(stream, v);

  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.forcePools.size()));
  for (const force_pool_struct& pool : GameVals.forcePools) {
    WriteString(stream, pool.name);
    WriteByte(stream, pool.poolKind);
    WriteBigEndianInt(stream, pool.poolValue);
    WriteBigEndianInt(stream, pool.poolSpare);
    WriteBigEndianInt(stream, pool.poolOwner);
    WritePathString(stream, pool.iconFile);
    WriteBigEndianInt(stream, pool.piecesHidden);
    WriteBigEndianInt(stream, pool.lockedToPlayers);
    WriteGameIntList(stream, pool.members);
    WriteGameIntList(stream, pool.assignedPlayers);
  }

  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.autoFlips.size()));
  for (const auto_flip_struct& flip : GameVals.autoFlips) {
    WriteBigEndianInt(stream, flip.first);
    WriteBigEndianInt(stream, flip.second);
  }
  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.statusDots.size()));
  for (const status_dots_struct& dots : GameVals.statusDots) {
    WriteByte(stream, dots.first);
    WriteBigEndianInt(stream, dots.second);
    WriteByte(stream, dots.third);
    WriteByte(stream, dots.fourth);
    for (int v : dots.values) WriteByte(stream, v);
  }

  WriteBigEndianInt(stream, GameMarkerTurnNames);
  for (int i : {0, 3, 4, 5}) WriteByte(stream, GameVals.legacySettingsA[size_t(i)]);
  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.turnNames.size()));
  for (const turn_names_struct& turn : GameVals.turnNames) WriteString(stream, turn.name);

  WriteBigEndianInt(stream, GameMarkerAlliances);
  WriteBigEndianInt(stream, static_cast<int32_t>(GameVals.alliances.size()));
  for (const alliance_struct& alliance : GameVals.alliances) WriteGameIntList(stream, alliance.allies);

  WriteBigEndianInt(stream, GameMarkerLegacySettings);
  const legacy_settings_struct& s = LegacySettings;
  WriteByte(stream, GameVals.legacySettingsA[1]);
  WriteByte(stream, s.legacyFlagA);
  for (int v : s.legacyNumbers) WriteBigEndianInt(stream, v);
  for (int v : {int(s.legacyByteA), s.legacyNumberB, int(s.legacyByteB), s.legacyNumberC,
                s.legacyNumberD})
    WriteBigEndianInt(stream, v);
  for (uint8_t b : s.legacyBytes) WriteByte(stream, b);
  WriteCString(stream, s.legacyName.left(19).constData());

  WriteBigEndianInt(stream, GameMarkerTerrainEffects);
  WriteEffects(stream, TerrainEffects);
  WriteEffects(stream, LineEffects);

  WriteBigEndianInt(stream, GameMarkerPreferences);
  bool ok = WritePreferences(stream);

  WriteBigEndianInt(stream, static_cast<int32_t>(ReplayLog.size()));
  for (const replay_struct& entry : ReplayLog) WriteReplayEntry(stream, entry);
  return ok && !std::ferror(stream);
}
}  // namespace

SaveOutcome WriteGameFile(const QString& path, int mode, bool* turnStartFailed) {
  if (turnStartFailed) *turnStartFailed = false;
  const FileTracking tracking = mode == 0 ? FileTracking::Remember : FileTracking::IfKnown;
  return SaveFileReplacing(LocalPath(path), [mode, turnStartFailed](FILE* stream) {
    if (!WriteGameBody(stream)) return false;
    if (mode == 1) WriteGameIntList(stream, MapUnitIndex.onMap);
    // In the set-up too once something is recorded: the entries replay onto the set-up they
    // were made on. Readers that know no turn start at turn 0 stop after the log as before.
    else if (mode == 0 &&
             (GameVals.turn > 0 || (!ReplayLog.empty() && GameRunFolderExists() &&
                                    QFile::exists(ReplayStartFile()))) &&
             !AppendReplayStartFile(stream)) {
      // A game file that stopped taking bytes is the target's failure, not the turn start's.
      if (turnStartFailed) *turnStartFailed = !std::ferror(stream);
      return false;
    }
    return !std::ferror(stream);
  }, tracking);
}

QString NameTheGameFileCannotKeep() {
  auto garbled = [](const QString& path) {
    const QString name = ExtractFileName(LocalPath(path));
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0xFF; });
  };
  if (garbled(MapPath)) return MapPath;
  for (const symbol_data& set : UnitSymbolSets)
    if (garbled(set.Path)) return set.Path;
  return {};
}

bool GameHasPlayerToSave(const QString& caption, const QString& thenWhat) {
  if (!Players.empty()) return true;
  ShowMessageDialog(caption,
                    QStringLiteral("The game has no player to log on as. Add one with \"Players\", then ") +
                        thenWhat,
                    QStringLiteral("mtWarning"), QStringLiteral("OK"));
  return false;
}

bool SaveGameFile(const QString& path, int mode) {
  // Refused before anything is written: such a game would be saved, and never open again.
  if (const QString kept = NameTheGameFileCannotKeep(); !kept.isEmpty()) {
    const QString name = ExtractFileName(LocalPath(kept));
    QString characters;
    for (qsizetype i = 0; i < name.size(); ++i) {
      // A character beyond the first plane is two UTF-16 units, shown whole.
      const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
      const QString character = name.mid(i, length);
      if (name[i].unicode() > 0xFF && !characters.contains(character)) characters += character;
      i += length - 1;
    }
    Dialogs().systemBox(
        QStringLiteral("Error"),
        QStringLiteral("Error: The game was not saved. A game file keeps the names of its map and "
                       "symbol sets in 8-bit characters, which cannot hold \"%1\" in the name \"%2\" "
                       "(%3): the game could not be opened again. Give the file a name without "
                       "such characters, then save the game again.")
            .arg(characters, name, kept));
    return false;
  }
  bool turnStartFailed = false;
  RefusedTextWatch refused;
  const SaveOutcome outcome = WriteGameFile(path, mode, &turnStartFailed);
  if (outcome.kept()) return false;  // the user kept what another save put there
  if (!outcome.written() && refused.refused())
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: The game was not saved: ") +
                            RefusedTextSentence(refused.text()) + QStringLiteral(". \"") +
                            QFileInfo(LocalPath(path)).absoluteFilePath() +
                            QStringLiteral("\" is as it was."));
  else if (!outcome.written() && turnStartFailed)
    Dialogs().systemBox(QStringLiteral("Error"), TurnStartNotSavedText(path));
  else if (!outcome.written())
    Dialogs().systemBox(QStringLiteral("Error"), GameFileNotWrittenText(path, outcome.reason));
  return outcome.written();
}

namespace {
QByteArray SavedGameBody;
// The file the game was opened from, while nothing has been saved since: its bytes begin with
// the body of the game as it was read (compared there rather than written out on opening).
QString OpenedGameFile;
// Where the open found the map and the unit sets the file names. The file may name them by a
// bare name or another machine's path; what the game keeps is where they were found.
QString OpenedMapPath;
std::vector<QString> OpenedSetPaths;

QByteArray BodyBytes(const GameFileNames* names) {
  FILE* stream = std::tmpfile();
  if (!stream) return {};
  QByteArray bytes;
  if (WriteGameBodyNaming(stream, names) && std::fflush(stream) == 0) {
    const long size = std::ftell(stream);
    if (size > 0) {
      bytes.resize(qsizetype(size));
      std::rewind(stream);
      if (std::fread(bytes.data(), 1, size_t(size), stream) != size_t(size)) bytes.clear();
    }
  }
  std::fclose(stream);
  return bytes;
}

// The names at the head of a game file: the map's, then each unit set's. False when the file
// does not begin as a game file of this version does.
bool ReadStoredNames(FILE* stream, GameFileNames& names) {
  if (ReadBigEndianInt(stream) != GameFileVersion) return false;
  names.map = ReadString(stream, GameTextLimit);
  const int32_t sets = ReadBigEndianInt(stream);
  if (sets < 0 || sets > GameTextLimit) return false;
  for (int32_t i = 0; i < sets && !std::feof(stream); ++i) {
    names.sets.push_back(ReadString(stream, GameTextLimit));
    ReadBigEndianInt(stream);
  }
  return !std::feof(stream) && !std::ferror(stream);
}

// The file's own name for the map and for each set the game still takes from where the open
// found it; a map or set chosen since keeps its path, and so differs from the file.
GameFileNames NamesAsOpened(const GameFileNames& stored) {
  GameFileNames names{MapPath == OpenedMapPath ? stored.map : MapPath, {}};
  for (size_t i = 0; i < UnitSymbolSets.size(); ++i) {
    const QString& path = UnitSymbolSets[i].Path;
    const bool asFound = i < stored.sets.size() && i < OpenedSetPaths.size() && path == OpenedSetPaths[i];
    names.sets.push_back(asFound ? stored.sets[i] : path);
  }
  return names;
}
}  // namespace

QByteArray GameBodyBytes() { return BodyBytes(nullptr); }

void MarkGameSaved() {
  SavedGameBody = GameBodyBytes();
  OpenedGameFile.clear();
}

void MarkGameOpened(const QString& path) {
  SavedGameBody.clear();
  OpenedGameFile = path;
  OpenedMapPath = MapPath;
  OpenedSetPaths.clear();
  for (const symbol_data& set : UnitSymbolSets) OpenedSetPaths.push_back(set.Path);
}

void ForgetGameSaved() {
  SavedGameBody.clear();
  OpenedGameFile.clear();
}

bool GameChangedSinceSave() {
  if (!SavedGameBody.isEmpty()) return GameBodyBytes() != SavedGameBody;
  if (OpenedGameFile.isEmpty()) return true;
  // The body ends where its own counts say: a file that begins with it holds this game (only
  // the turn start may follow). Written with the file's own names for the map and the sets
  // found where it named them, the game as read is the file's body byte for byte. A file that
  // cannot be read, or holds another game or another version's layout, counts as changed.
  FILE* stream = OpenFileStream(ResolvePath(OpenedGameFile), "rb");
  if (!stream) return true;
  GameFileNames stored;
  QByteArray body;
  QByteArray head;
  if (ReadStoredNames(stream, stored)) {
    const GameFileNames names = NamesAsOpened(stored);
    body = BodyBytes(&names);
    head.resize(body.size());
    std::rewind(stream);
    if (body.isEmpty() || std::fread(head.data(), 1, size_t(head.size()), stream) != size_t(head.size()))
      body.clear();
  }
  std::fclose(stream);
  return body.isEmpty() || head != body;
}

bool IsGameFileName(const QString& path) {
  return ExtractFileExt(path).toUpper() == QStringLiteral(".GME");
}
