/*
 * Reads a saved game of the older format into a legacy_game_struct, taking every byte through
 * OpsReader. The fixed sections come first, then the optional ones, and later sections rely on
 * earlier lists such as classes, players and pools. Counts are checked against the bytes left
 * before a list is sized, and marker bytes between sections show that the reader is still in step.
 * A failed check throws a Refusal, whose text becomes the message to the caller.
 */
#include "LegacyGameFile.h"

#include "BinaryIO.h"
#include "Paths.h"

#include <algorithm>

namespace {

// Reads bytes while counting them against the file's size: past the end every read answers 0
// and `past` is set, so the next marker check refuses the file.
class OpsReader {
 public:
  // The size is what is left from the stream's current position, so pos_ counts from there and not
  // from the start of the file.
  explicit OpsReader(FILE* stream) : stream_(stream), size_(BytesLeft(stream)) {}

  int byte() {
    if (pos_ >= size_) {
      past_ = true;
      return 0;
    }
    const int c = ReadByte(stream_);
    // A read that fails before the counted size also ends the input: moving pos_ to the end makes
    // left() zero, which stops the loops that test it.
    if (c < 0) {
      past_ = true;
      pos_ = size_;
      return 0;
    }
    ++pos_;
    return c;
  }
  void skip(int n) {
    for (int i = 0; i < n; ++i) byte();
  }
  int b250() {
    // Read in a statement of its own, because C++ does not fix the order of two calls within one
    // sum. Bytes 2 and 7 give 2 * 250 + 7 = 507.
    const int high = byte();
    return high * 250 + byte();
  }
  // Four base-250 digits, most significant first.
  int64_t b250x4() {
    int64_t value = 0;
    // Digits 0, 0, 4, 10 give 4 * 250 + 10 = 1010.
    for (int i = 0; i < 4; ++i) value = value * 250 + byte();
    return value;
  }
  int be32() {
    std::array<int, 4> bytes{};
    for (int& b : bytes) b = byte();
    return LegacyBytesToInt(bytes);
  }
  // Up to and including the first NUL, never more than k bytes.
  QByteArray text(int k) {
    QByteArray out;
    for (int i = 0; i < k && !past_; ++i) {
      const int c = byte();
      // The NUL is consumed but not kept. A text that fills all k bytes has none, and the next
      // field then starts directly after it.
      if (c == 0 || past_) break;
      out.append(char(c));
    }
    return out;
  }
  // Up to a byte 254 (or, with `nulEnds`, a NUL), consumed; at most LegacyNameLimit kept.
  // `ended254` tells which byte ended it; false also when the file ended first.
  QByteArray name(bool nulEnds, bool& ended254, bool& complete) {
    QByteArray out;
    ended254 = false;
    complete = false;
    while (pos_ < size_) {
      const int c = byte();
      if (past_) break;
      if (c == LegacySectionMarker) {
        ended254 = true;
        complete = true;
        break;
      }
      if (nulEnds && c == 0) {
        complete = true;
        break;
      }
      // Bytes over the limit are read and dropped, so the reader still ends up behind the
      // terminator.
      if (out.size() < LegacyNameLimit) out.append(char(c));
    }
    return out;
  }
  // Consumes a byte whether or not it matches, so it cannot be used to look ahead.
  bool marker() { return byte() == LegacySectionMarker && !past_; }
  bool past() const { return past_; }
  int64_t left() const { return size_ - pos_; }
  // The optional tail of the file ends when one byte or none is left.
  bool atEnd() const { return past_ || pos_ >= size_ - 1; }
  // A count of entries of at least `bytes` bytes each that the file can still hold.
  bool fits(int64_t count, int64_t bytes) const { return count >= 0 && count * bytes <= left(); }

 private:
  FILE* stream_;
  int64_t size_;
  int64_t pos_ = 0;
  bool past_ = false;
};

QString Latin(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

int Capped(int value) { return value >= 60000 ? -1 : value; }

void ReadStatusDots(OpsReader& in, DynamicArray<status_dots_struct>& dots) {
  dots.assign(6, status_dots_struct{});
  for (status_dots_struct& d : dots) {
    d.first = in.byte();
    d.second = in.b250();
    d.third = in.byte();
    d.fourth = in.byte();
    for (int& v : d.values) v = in.byte();
  }
}

// Minimum bytes of one record of each list.
constexpr int kClassBytes = 2 + 1 + 32 + 8 + 1 + 2 + 1;
// A text counts as one byte, since an empty one is just its NUL. A unit thus takes at least 50
// bytes, and a count of 10 needs 500 bytes left.
constexpr int kUnitBytes = 1 + 2 + 32 + 8 + 1 + 2 + 2 + 1 + 1;
constexpr int kPlayerBytes = 1 + 20 + 1 + 2 + 2 + 1 + 1 + 1 + 1;
constexpr int kPoolBytes = 1 + 1 + 2 + 2;
constexpr int kStackBytes = 2 + 2 + 3 + 2;
constexpr int kFacingBytes = 1 + 1 + 1 + 1 + 1 + 3;
constexpr int kTerrainBytes = 5 * 2 + 3;

struct Refusal {
  QString text;
};

// The sections up to the turn names, which every saved game holds.
void ReadFixedSections(OpsReader& in, legacy_game_struct& g) {
  // Also refuses once a read has run past the end, so a section filled up with the zeros answered
  // there does not pass.
  const auto need = [&in](bool ok, const char* text) {
    if (!ok || in.past()) throw Refusal{QString::fromLatin1(text)};
  };
  need(in.byte() == LegacyGameFirstByte, "Error: QOR1 game files are not compatible with QOR3.");
  const int high = in.byte();
  // Bytes 2 and 5 make version 205; later sections choose their layout by this number.
  g.version = high * 100 + in.byte();
  g.values1[0] = g.version;

  bool complete = false;
  QByteArray map;
  // Only a NUL ends the map name. The name() reader would stop at a byte 254 as well, which here
  // belongs to the name.
  while (!in.past()) {
    const int c = in.byte();
    if (in.past()) break;
    if (c == 0) {
      complete = true;
      break;
    }
    if (map.size() < LegacyNameLimit) map.append(char(c));
  }
  need(complete && IsSafeLegacyName(Latin(map)), "Error: Qor2 Map Name incorrect.");
  g.mapName = Latin(map);
  need(in.marker(), "Error: Qor2 Map Name incorrect.");

  g.turn = in.b250();
  need(in.marker(), "Error: Game Turn.");

  const int classCount = in.b250();
  need(in.fits(classCount, kClassBytes), "Error: Reading Unit Classes.");
  g.classes.resize(size_t(classCount));
  for (qor2_unit_class_struct& c : g.classes) {
    // Larger ids all become 30001.
    c.classId = std::min(in.b250(), 30001);
    c.className = in.text(25);
    for (auto& group : c.classGrid)
      for (int& v : group) v = in.byte();
    for (int& v : c.classRow) v = in.byte();
    c.classByte1 = in.byte();
    c.classValue = in.b250();
    c.classByte2 = in.byte();
  }
  need(in.marker(), "Error: Reading Unit Classes.");

  for (auto& slot : g.valueNames) {
    const QByteArray name = in.text(15);
    slot.fill(0);
    // At most 15 bytes are copied, and the fill before leaves zeros behind a shorter name.
    std::copy(name.begin(), name.end(), slot.begin());
  }
  need(in.marker(), "Error: Class Vals.");

  const int unitCount = in.b250();
  need(in.fits(unitCount, kUnitBytes), "Error: Units.");
  g.units.resize(size_t(unitCount));
  for (units_struct& u : g.units) {
    u.typeName = Latin(in.text(25));
    u.legacyClass = in.b250();
    for (auto& group : u.legacyGrid)
      for (uint8_t& v : group) v = uint8_t(in.byte());
    for (uint8_t& v : u.legacyRow) v = uint8_t(in.byte());
    const int hidden = in.byte();
    u.hiddenSymbol = hidden == 0 ? -1 : hidden;
    u.hiddenSymbolSet = 0;
    u.legacyValue = in.b250();
    u.location = in.b250();
    u.legacyRef = in.byte();
    u.facing = in.byte();
    u.unitType = -1;
    u.kind = u.legacyRow[0] == 10 ? 2 : 1;
    // The class's name replaces the one read with the unit. A class number outside the list leaves
    // the unit its own name and sets no symbol or owner here.
    if (u.legacyClass >= 0 && u.legacyClass < int(g.classes.size())) {
      const qor2_unit_class_struct& c = g.classes[size_t(u.legacyClass)];
      u.typeName = Latin(c.className);
      u.symbol = c.classId;
      u.symbolSet = 0;
      u.owner = c.classByte1;
    }
  }
  need(in.marker(), "Error: Units.");

  for (auto& row : g.matrix)
    for (int i = 0; i < 15; ++i) {
      const int v = in.byte();
      // A 0 ends the row early and the next row follows at once. A row of 15 values has no closing
      // 0, so none may be read for it.
      if (v == 0 || in.past()) break;
      row[size_t(i)] = v;
    }
  need(in.marker(), "Error: Game Unit Values.");

  const int playerCount = in.b250();
  need(in.fits(playerCount, kPlayerBytes), "Error: Player Defs.");
  g.players.resize(size_t(playerCount));
  for (players_struct& p : g.players) {
    p.name = Latin(in.text(25));
    // The previous version's password tables are not known here: the stored field cannot be
    // read back, so the player starts without a password and the caller says so.
    for (int i = 0; i < 20; ++i)
      if (in.byte() != 0) g.storedPasswords = true;
    p.password.clear();
    p.reserved1 = in.byte();
    p.reserved2 = in.b250();
    p.hiddenSymbol = in.b250();
    p.hiddenSymbolSet = 0;
    p.pictureFile = Latin(in.text(50));
    p.searchRange = in.byte();
    p.useLos = 0;
    // The flags are single bits: 9 is 8 + 1 and sets gameMaster and fogOfWar, but not legacyFlag.
    const int flags = in.byte();
    p.fogOfWar = flags & 1 ? 1 : 0;
    p.legacyFlag = flags & 2 ? 1 : 0;
    p.gameMaster = flags & 8 ? 1 : 0;
    p.showHiddenSymbol = 0;
    p.replayDelay = in.byte();
    p.showFacing = 0;
  }
  need(in.marker(), "Error: Player Defs.");

  // Two base-250 digits reach only 255 * 250 + 255 = 64005, while four go far beyond. Reading the
  // wrong width would shift everything after the count.
  const int64_t historyCount = g.version >= LegacyVersionLongHistory ? in.b250x4() : in.b250();
  need(in.fits(historyCount, 1), "Error: History.");
  g.history.resize(size_t(historyCount));
  for (int& v : g.history) v = in.byte();
  need(in.marker(), "Error: History.");

  const int poolCount = in.b250();
  need(in.fits(poolCount, kPoolBytes), "Error: Force Pools.");
  g.pools.resize(size_t(poolCount));
  for (force_pool_struct& pool : g.pools) {
    pool.name = Latin(in.text(25));
    pool.poolKind = in.byte();
    pool.poolValue = in.b250();
    in.skip(2);
    pool.iconFile = QStringLiteral("forcepool.bmp");
  }
  need(in.marker(), "Error: Force Pools.");

  const int stackCount = in.b250();
  need(in.fits(stackCount, kStackBytes), "QOR2 Conversion Error: Stacks.");
  g.stacks.resize(size_t(stackCount));
  for (force_stack_struct& s : g.stacks) {
    const int symbol = in.b250();
    s.stackSymbol = symbol >= 30000 ? -1 : symbol;
    s.stackClass = in.b250();
    // Braced values are evaluated from left to right, so the three bytes keep their file order.
    s.stackBytes = {in.byte(), in.byte(), in.byte()};
    s.stackPlayer = in.b250();
  }
  need(in.marker(), "QOR2 Conversion Error: Stacks.");

  in.skip(4);
  need(in.marker(), "Display Settings");

  const int facingCount = in.byte();
  need(in.fits(facingCount, kFacingBytes), "Facing Sets");
  for (int i = 0; i < facingCount; ++i) {
    // Each set is read to its end even when no player has its index, since its bytes must be
    // passed to reach the marker.
    in.text(25);
    in.skip(1);
    const int style = in.byte();
    in.skip(2);
    const DynamicArray<int> sizes = {in.byte(), in.byte(), in.byte()};
    // Set i goes to player i, which is why the players must have been read already.
    if (i < int(g.players.size())) {
      players_struct& p = g.players[size_t(i)];
      p.facingStyle = style;
      p.markerSizes = sizes;
      p.legacyText.clear();
      p.showFacing = 0;
      p.facingFillColor = 65535;
      p.facingOutlineColor = 255;
    }
  }
  need(in.marker(), "Facing Sets");

  in.skip(3);
  g.values1[1] = in.byte();
  g.values1[2] = in.b250();
  g.values1[3] = in.byte();
  need(in.marker(), "Sound Setting");

  in.skip(1);
  const int flipCount = in.b250();
  need(in.fits(flipCount, 4), "Auto Flip Definitions");
  g.autoFlips.resize(size_t(flipCount));
  for (auto_flip_struct& f : g.autoFlips) {
    f.first = in.b250();
    f.second = in.b250();
  }
  need(in.marker(), "Auto Flip Definitions");

  ReadStatusDots(in, g.statusDots);
  need(in.marker(), "Error: Status Display");

  // The entries left out here (1, 2, 6 and 7) belong to the optional sections, so they are not
  // consecutive in the file.
  g.settingsA[0] = in.byte();
  g.settingsA[3] = in.byte();
  g.settingsA[4] = in.byte();
  g.settingsA[5] = in.byte();
  need(in.marker(), "Error: Dice Definition");

  const int turnCount = in.b250();
  need(in.fits(turnCount, 1), "Error: Turn Names");
  g.turnNames.resize(size_t(turnCount));
  for (turn_names_struct& t : g.turnNames) t.name = Latin(in.text(50));
  need(in.marker(), "Error: Turn Names");
}

// The sections later versions added; the file may end before each of them.
void ReadOptionalSections(OpsReader& in, legacy_game_struct& g) {
  const auto need = [&in](bool ok, const char* text) {
    if (!ok || in.past()) throw Refusal{QString::fromLatin1(text)};
  };
  // Set before the first return, so a file that ends here still has these values defined.
  g.settingsA[1] = 0;
  g.values2 = {0, 0};
  if (in.atEnd()) return;
  const int s = in.byte();
  if (in.atEnd()) return;

  legacy_settings_struct& ls = g.settings;
  const int b = in.byte();
  // The byte before it only chooses the sign: 0 then 5 gives -5, while 1 then 5 gives 5.
  ls.legacyFlagA = s != 0 ? b : -b;
  ls.legacyNumbers[0] = in.b250();
  ls.legacyNumbers[1] = Capped(in.be32());
  ls.legacyNumbers[2] = Capped(in.be32());
  ls.legacyNumbers[3] = in.be32();
  ls.legacyNumbers[4] = Capped(in.be32());
  // Bytes from 128 up turn negative: 255 becomes -1.
  ls.legacyByteA = int8_t(in.byte());
  ls.legacyNumberB = in.b250();
  // Up to 20 bytes are consumed but only 19 kept.
  ls.legacyName = in.text(20).left(19);
  ls.legacyByteB = int8_t(in.byte());
  ls.legacyNumberC = in.b250();
  if (g.version >= LegacyVersionSettingsD) {
    ls.legacyNumberD = in.b250();
    for (uint8_t& v : ls.legacyBytes) v = uint8_t(in.byte());
  }

  const int terrainCount = in.b250();
  need(in.fits(terrainCount, kTerrainBytes), "Error: Terrain LOS Values");
  g.terrainEffects.assign(size_t(terrainCount), los_ter_struct{});
  for (los_ter_struct& t : g.terrainEffects) {
    t.blockingPoints = in.b250();
    t.baseElevation = in.b250();
    t.heightAGL = in.b250();
    t.spottingPercent = in.b250();
    t.targetPercent = in.b250();
    t.red = uint8_t(in.byte());
    t.green = uint8_t(in.byte());
    t.blue = uint8_t(in.byte());
  }
  need(in.marker(), "Error: Terrain LOS Values");

  g.values2[0] = in.byte();
  g.values2[1] = in.byte();
  // Only the end of the file is tested here, because the file may stop right after these two
  // values and the marker is then absent.
  need(!in.past(), "Error: Terrain LOS Values");
  if (in.atEnd()) return;
  need(in.marker(), "Error: Card Vals");

  bool ended254 = false, complete = false;
  const QByteArray cards = in.name(false, ended254, complete);
  need(complete && IsSafeLegacyName(Latin(cards)), "Error: Card Vals");
  g.cardSetName = Latin(cards);

  if (in.atEnd()) return;
  // Remembers that the marker was met inside the owner list, so that it is not asked for a second
  // time. With four pools and the bytes 1, 2, 254, the first two pools get owners and the others
  // keep what they had.
  bool ownersEnded = false;
  for (force_pool_struct& pool : g.pools) {
    if (in.left() <= 0) break;
    const int owner = in.byte();
    if (owner == LegacySectionMarker) {
      ownersEnded = true;
      break;
    }
    // 201 itself is still kept as an owner number; 202 and above mean all players.
    pool.poolOwner = owner > 201 ? AllPlayersOwner : owner;
  }

  if (in.atEnd()) return;
  if (!ownersEnded) need(in.marker(), "Error: LOS When Moving Flag");
  g.settingsA[1] = in.byte();

  if (in.atEnd()) return;
  need(in.marker(), "Error: LOS Movement Reveal");
  g.settingsA[2] = in.byte();

  if (in.atEnd()) return;
  need(in.marker(), "Error: Combat Movement Reveal");
  const QByteArray pages = in.name(true, ended254, complete);
  need(complete && IsSafeLegacyName(Latin(pages)), "Error: InfoPage File");
  if (!pages.isEmpty()) g.pageFile = Latin(pages);

  if (in.atEnd()) return;
  // The page name may end in a NUL or in the section marker itself. In the second case the marker
  // is already consumed, so it is expected only after a NUL.
  if (!ended254) need(in.marker(), "Error: InfoPage File");
  g.settingsA[7] = in.b250();
  g.settingsA[6] = in.b250();
  need(in.marker(), "Error: Info Box Settings");

  if (in.atEnd()) return;
  const int c = in.b250();
  // Each player's flag and c values, two bytes each, then the closing marker.
  need(in.fits(int64_t(c) * (c + 1), 2), "Error: Alliances");
  // For three players there are 3 * 4 = 12 numbers, 24 bytes in all, which the check above
  // required.
  g.alliances.assign(size_t(c), alliance_struct{});
  for (int p = 0; p < c; ++p) {
    int flag = in.b250();
    // A flag of 0, or one not below the player count, leaves the player without allies of their
    // own. The row is still read, to stay in step.
    if (flag >= c) flag = 0;
    DynamicArray<int>& allies = g.alliances[size_t(p)].allies;
    allies.clear();
    for (int q = 0; q < c; ++q) {
      const int v = in.b250();
      // With a flag of 1 and the values 0, 1, 1 the player gets allies 1 and 2.
      if (flag != 0 && v != 0) allies.push_back(q);
    }
  }
  need(in.marker(), "Error: Alliances");
  MakeAlliancesMutual(g.alliances);

  // The closing bytes carry nothing this program keeps but, from one version on, the status
  // display again; entries the file does not hold whole are not taken.
  in.skip(g.version >= LegacyVersionSettingsD ? 8 : 7);
  if (g.version < LegacyVersionStatusAgain || in.past()) return;
  in.skip(1);
  DynamicArray<status_dots_struct> again;
  ReadStatusDots(in, again);
  // Read into a separate list first, so a file that stops midway keeps the status display from the
  // earlier section and is not refused.
  if (!in.past()) g.statusDots = std::move(again);
}

}  // namespace

// Accepts relative names only and refuses any that climb out through a ".." part. Backslashes
// count as separators, so "a\..\b" is refused, while "a..b" passes because only a whole part is
// compared.
bool IsSafeLegacyName(const QString& name) {
  if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || HasDrivePart(name))
    return false;
  QString parts = name;
  parts.replace(QLatin1Char('\\'), QLatin1Char('/'));
  for (const QString& part : parts.split(QLatin1Char('/')))
    if (part.trimmed() == QLatin1String("..")) return false;
  return true;
}

int LegacyBytesToInt(const std::array<int, 4>& bytes) {
  // Built in unsigned arithmetic, so a top byte of 128 or more does not shift into a sign bit. The
  // bytes 0, 0, 1, 2 give 258, and 255, 255, 255, 254 give -2.
  const uint32_t value = (uint32_t(bytes[0] & 0xFF) << 24) | (uint32_t(bytes[1] & 0xFF) << 16) |
                         (uint32_t(bytes[2] & 0xFF) << 8) | uint32_t(bytes[3] & 0xFF);
  return int(value);
}

// If player 0 lists player 1, player 1 gains 0. One pass is enough, since each added entry mirrors
// one already there.
void MakeAlliancesMutual(DynamicArray<alliance_struct>& alliances) {
  const int count = int(alliances.size());
  for (int p = 0; p < count; ++p) {
    // The list grows while it is walked when p is its own ally: walk what it held at the start.
    const size_t n = alliances[size_t(p)].allies.size();
    for (size_t i = 0; i < n; ++i) {
      const int a = alliances[size_t(p)].allies[i];
      // An ally number outside the list is passed over but stays in the player's own list.
      if (a < 0 || a >= count) continue;
      DynamicArray<int>& back = alliances[size_t(a)].allies;
      // Looked up first, so a pair that already lists each other gains no duplicate.
      if (std::find(back.begin(), back.end(), p) == back.end()) back.push_back(p);
    }
  }
}

// Answers 1 on success and 0 on refusal. Everything is read into a local struct and moved over at
// the end, so a refusal leaves the caller's game as it was; the stream is neither rewound nor
// closed.
int ParseLegacyGameStream(FILE* stream, legacy_game_struct& game, QString& message) {
  OpsReader in(stream);
  legacy_game_struct g;
  try {
    ReadFixedSections(in, g);
    ReadOptionalSections(in, g);
  } catch (const Refusal& refusal) {
    message = refusal.text;
    return 0;
  }
  game = std::move(g);
  return 1;
}
