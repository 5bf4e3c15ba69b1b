/*
 * Turns an older ".set" file, which holds terrain and unit symbols together, into a separate
 * terrain set and unit set. The file is parsed through a BoundedReader into a legacy_set_struct,
 * MakeSet splits that by type, and the cells are checked and the sheets read. Only then are the
 * loaded sets replaced and the new set files written. Card sets take the same path, but an already
 * converted file is loaded first if there is one. The steps depend on this order: a refusal before
 * installing leaves the loaded sets as they were.
 */
#include "LegacySetImport.h"

#include "BoundedReader.h"
#include "DialogSeam.h"
#include "FileCopy.h"
#include "FileLimits.h"
#include "FileSystem.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "SetLineDefinitionFile.h"
#include "SymbolSetOpening.h"
#include "ZoomGeometry.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>

namespace {
// Closes a stored symbol order; an order not followed by this value is not used.
constexpr int OrderEndMarker = 64000;

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using Stream = std::unique_ptr<FILE, FileCloser>;

// Checks a count from the file against the bytes left before anything is resized to it, so a
// damaged count cannot ask for a huge list. 1000 records of 50 bytes need 50000 bytes still
// unread.
bool Fits(BoundedReader& r, int64_t n, int64_t recordBytes) {
  return r.ok() && n >= 0 && n * recordBytes <= r.left();
}

// Up to 25 bytes, the zero byte included; at most 24 characters are kept.
QString ReadName(BoundedReader& r) {
  QString name;
  for (int n = 0; n < 25 && r.ok(); ++n) {
    const int c = r.byte();
    if (!r.ok() || c == 0) break;
    name.append(QChar(char16_t(c)));
  }
  // Without a zero byte all 25 bytes are consumed, which keeps the stream in step, but the last
  // one is dropped.
  return name.left(24);
}

bool ReadKindHeader(BoundedReader& r, int kind, int version, symbol_header_struct& header) {
  header.SymbolCount = r.base250Short();
  // Two values per level are read only to move past them.
  for (int k = 0; k < LegacySetLevels * 2; ++k) r.be32();
  // View names exist for the first two kinds and from version 254 on; reading them elsewhere would
  // shift everything after.
  if (kind < 3 && version >= 254) {
    const int views = r.base250Short();
    if (!Fits(r, views, 1)) return false;
    header.ViewNames.resize(size_t(views));
    for (QString& name : header.ViewNames) name = r.string(MaxPathLength);
  }
  return r.ok();
}

bool ReadSymbols(BoundedReader& r, int count, int version, DynamicArray<symbol_data_struct>& symbols) {
  symbols.clear();
  // A name of at least its zero byte, a flag of at least one byte, three cells of 16 bytes.
  if (!Fits(r, count, 2 + 16 * LegacySetLevels)) return false;
  symbols.resize(size_t(count));
  // Versions below 252, and 253 itself, store the flag in one byte, the others as a base-250
  // short. The value is dropped, but the wrong width would misplace all that follows.
  const bool byteFlag = version == 253 || version < 252;
  for (symbol_data_struct& s : symbols) {
    s.Name = ReadName(r);
    if (byteFlag) r.byte();
    else r.base250Short();
    for (DynamicArray<int>* list : {&s.Left, &s.Top, &s.Right, &s.Bottom}) list->assign(LegacySetLevels, 0);
    for (int k = 0; k < LegacySetLevels; ++k) {
      s.Left[k] = r.be32();
      s.Top[k] = r.be32();
      s.Right[k] = r.be32();
      s.Bottom[k] = r.be32();
    }
    s.Loaded = 1;
    if (version >= 254) {
      s.StoredInt = r.base250Short();
      const int views = r.base250Short();
      // From version 302 a view entry holds two values, the replacing symbol and the rotate flag;
      // before that only the first, and the flag becomes 0.
      if (!Fits(r, views, version >= 302 ? 4 : 2)) return false;
      s.GameViews.resize(size_t(views));
      for (GameViewSyms_struct& v : s.GameViews) {
        v.AltSymbol = r.base250Short();
        v.CanRotate = version >= 302 ? r.base250Short() : 0;
      }
    }
    if (!r.ok()) return false;
  }
  return true;
}

// Starts from the file's own order 0, 1, 2 and so on, which stays in force when the version has no
// order block or the stored order is not usable. `count` has already passed the check in
// ReadSymbols, so it is not negative.
void ReadOrderBlock(BoundedReader& r, int count, int version, DynamicArray<int>& order) {
  order.resize(size_t(count));
  for (int i = 0; i < count; ++i) order[size_t(i)] = i;
  if (version <= 300 || !r.ok()) return;
  const int stored = r.be32();
  // The marker needs 4 bytes more than the entries: 10 entries take 44. A block cut short fails
  // the reader, and the parser then refuses the file.
  if (!Fits(r, stored, 4) || r.left() < int64_t(stored) * 4 + 4) {
    r.fail();
    return;
  }
  DynamicArray<int> read(static_cast<size_t>(stored), 0);
  for (int& v : read) v = r.be32();
  const int marker = r.be32();
  // An order of the wrong length, without its marker or not a whole order is ignored without
  // refusing the set; its bytes are consumed, so the next block still starts in the right place.
  if (stored == count && marker == OrderEndMarker && IsWholeSymbolOrder(read, count)) order = read;
}

// A cell that no sheet can hold: the set is damaged.
bool CellsPossible(const DynamicArray<symbol_data_struct>& symbols) {
  for (const symbol_data_struct& s : symbols)
    for (int k = 0; k < LegacySetLevels; ++k) {
      // Worked out in 64 bits, because the difference of two damaged 32-bit edges could overflow.
      const int64_t w = int64_t(s.Right[k]) - s.Left[k] + 1, h = int64_t(s.Bottom[k]) - s.Top[k] + 1;
      if (s.Left[k] < 0 || s.Top[k] < 0 || w < 1 || h < 1 || std::max(w, h) > MaxSymbolCellSize ||
          s.Right[k] >= MaxSheetSide || s.Bottom[k] >= MaxSheetSide)
        return false;
    }
  return true;
}

// Types 1 and 2 take their view names from Kinds[0] and Kinds[1]. The hex flag and grid type go to
// the terrain set only. LevelImages gets one empty entry per level for the sheets read later.
symbol_data MakeSet(const legacy_set_struct& legacy, int setType, const QString& path) {
  symbol_data set;
  set.Path = path;
  set.SetType = setType;
  set.HexFlag = setType == 1 ? legacy.HexFlag : 0;
  set.GridType = setType == 1 ? legacy.GridType : 0;
  set.LevelCount = LegacySetLevels;
  set.LevelImages.resize(LegacySetLevels);
  set.Symbols = setType == 1 ? legacy.TerrainSymbols : legacy.UnitSymbols;
  set.SymbolCount = int(set.Symbols.size());
  set.ViewNames = legacy.Kinds[setType - 1].ViewNames;
  set.DisplayOrder = setType == 1 ? legacy.TerrainOrder : legacy.UnitOrder;
  set.SavedOrder = set.DisplayOrder;
  return set;
}

// The previous version sometimes left a last unit symbol with a cell that cannot be.
void DropImpossibleLastSymbol(symbol_data& set) {
  if (set.Symbols.empty()) return;
  const symbol_data_struct& s = set.Symbols.back();
  const int64_t h = int64_t(s.Bottom[0]) - s.Top[0], w = int64_t(s.Right[0]) - s.Left[0];
  // Has to run before CellsPossible, which would refuse the whole set for this one symbol.
  if (h < 0 || h > 32768 || w < 0 || w > 32678) {
    set.Symbols.pop_back();
    set.SymbolCount = int(set.Symbols.size());
    const int n = set.SymbolCount;
    DynamicArray<int> order;
    // Only the last index disappears, so the other numbers stay valid: 2, 0, 1 becomes 0, 1.
    for (int v : set.DisplayOrder)
      if (v < n) order.push_back(v);
    set.DisplayOrder = order;
    set.SavedOrder = order;
  }
}

// The renderer and the overlay colour command follow the grid-sides flag of the last
// previous-version set taken: set only once its file and sheets are read, so that a set refused
// on the way leaves the flag as it was.
void TakeGridSidesFlag(const legacy_set_struct& legacy) { GridSidesFlag = uint8_t(legacy.GridSides); }

// Reads and checks the file; shows why when it cannot be used. 1 read, 0 not.
int ReadLegacySetFile(const QString& found, legacy_set_struct& legacy, const QString& openError) {
  Stream stream(OpenFileStream(found, "rb"));
  if (!stream) {
    Dialogs().standardMessage(openError, MessageKind::Error, {StandardButton::Ok});
    return 0;
  }
  QString refusal;
  const int read = ParseLegacySetStream(stream.get(), legacy, refusal);
  // A negative result means a first byte below 250, which is another format and not damage, so it
  // gets its own message.
  if (read < 0) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("This Symbol Set appears to be in QOR-1 Format."));
    return 0;
  }
  if (read == 0) {
    Dialogs().systemBox(QStringLiteral("File Error"), refusal + QStringLiteral(": ") + found);
    return 0;
  }
  return 1;
}

// Writes `set` as a set file of its type without its sheets, through a loaded slot of that
// type (a terrain set is swapped in for the write and the loaded one put back).
int WriteWithoutSheets(symbol_data& set, int setType, int slot) {
  if (setType == 2) return WriteSymbolSetFile(set.Path, 2, slot, false);
  const bool hadTerrain = !TerrainSymbolSets.empty();
  // The file writer works on a loaded slot, so one is made when no terrain set is loaded and taken
  // away again after the second swap has given `set` its contents back.
  if (!hadTerrain) TerrainSymbolSets.resize(1);
  std::swap(TerrainSymbolSets[0], set);
  const int written = WriteSymbolSetFile(TerrainSymbolSets[0].Path, 1, 0, false);
  std::swap(TerrainSymbolSets[0], set);
  if (!hadTerrain) TerrainSymbolSets.clear();
  return written;
}

// Puts a unit set into its slot (reloaded in place when a set of that file name is loaded).
int InstallUnitSet(symbol_data&& set, const QString& nameForSlot) {
  int slot = -1;
  if (FindSetByFileName(nameForSlot, 2, slot) || FindSetByFileName(set.Path, 2, slot)) {
    // A reload keeps the slot number and the kind of the set it replaces; the kind has to be
    // copied before the old set is overwritten.
    set.UnitSetKind = UnitSymbolSets[size_t(slot)].UnitSetKind;
    FreeSymbolSet(2, slot);
    UnitSymbolSets[size_t(slot)] = std::move(set);
    return slot;
  }
  UnitSymbolSets.push_back(std::move(set));
  return int(UnitSymbolSets.size()) - 1;
}

void RemoveIfExists(const QString& path) {
  const QString found = FindPathNoCase(path);
  if (!found.isEmpty()) QFile::remove(found);
}
}  // namespace

// Returns 1 when read, 0 with `refusal` filled in, and -1 for a first byte below 250. The three
// headers come first because their counts say how many symbols and order entries follow; the third
// kind's header is read to get past it.
int ParseLegacySetStream(FILE* stream, legacy_set_struct& set, QString& refusal) {
  set = legacy_set_struct{};
  BoundedReader r(stream);
  const int v0 = r.byte();
  if (!r.ok()) {
    refusal = QStringLiteral("The QOR2 symbol set is empty");
    return 0;
  }
  if (v0 < 250) return -1;
  set.Version = v0;
  // Read as signed, so a byte of 255 becomes -1.
  set.GridType = int(int8_t(r.byte()));
  set.HexFlag = int(int8_t(r.byte()));
  set.GridSides = r.byte();
  // From 254 on the first byte only announces that the version follows as a larger number, which
  // is how versions such as 302 fit.
  if (v0 >= 254) {
    r.byte();  // the level count: the conversion always makes three levels
    set.Version = r.base250Short();
  }
  for (int kind = 1; kind <= 3; ++kind)
    if (!ReadKindHeader(r, kind, set.Version, set.Kinds[kind - 1])) {
      refusal = QStringLiteral("The QOR2 symbol set is damaged or cut short in its headers");
      return 0;
    }
  if (!ReadSymbols(r, set.Kinds[0].SymbolCount, set.Version, set.TerrainSymbols) ||
      !ReadSymbols(r, set.Kinds[1].SymbolCount, set.Version, set.UnitSymbols)) {
    refusal = QStringLiteral("The QOR2 symbol set is damaged or cut short in its symbols");
    return 0;
  }
  ReadOrderBlock(r, set.Kinds[0].SymbolCount, set.Version, set.TerrainOrder);
  ReadOrderBlock(r, set.Kinds[1].SymbolCount, set.Version, set.UnitOrder);
  if (!r.ok()) {
    refusal = QStringLiteral("The QOR2 symbol set is damaged or cut short in its symbol order");
    return 0;
  }
  return 1;
}

int ConvertLegacySymbolSet(const QString& path, bool temporarySlot, bool preserve, int* unitSlot) {
  // Set at once, so the caller sees -1 on any return before a unit set is installed.
  if (unitSlot) *unitSlot = -1;
  const QString found = FindPathNoCase(LocalPath(path));
  if (found.isEmpty()) return 0;
  legacy_set_struct legacy;
  if (!ReadLegacySetFile(found, legacy, QStringLiteral("Could not open selected file for read: ") + path)) return 0;
  symbol_data terrain = MakeSet(legacy, 1, ChangeFileExt(found, QStringLiteral(".tst")));
  symbol_data units = MakeSet(legacy, 2, ChangeFileExt(found, QStringLiteral(".ust")));
  DropImpossibleLastSymbol(units);
  if (!CellsPossible(terrain.Symbols) || !CellsPossible(units.Symbols)) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("The QOR2 symbol set holds a symbol cell no sheet can hold: ") + found);
    return 0;
  }

  // Every sheet is read before anything is installed or written: a set whose unit sheets cannot
  // be read must not have replaced the terrain set in use, nor left a half-converted ".tst".
  // The sheets keep their old names beside the ".set": B-t1.BMP to B-t3.BMP.
  QString reason;
  // A temporary terrain set is written without its sheets and not installed, so its sheets are not
  // needed.
  if (!terrain.Symbols.empty() && !temporarySlot &&
      !ReadSetSheetsInto(found, 1, terrain, &reason)) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Legacy Terrain File Load Error."));
    return 0;
  }
  if (!units.Symbols.empty() &&
      !ReadSetSheetsInto(found, 2, units, &reason)) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Unit File Load Error."));
    return 0;
  }
  TakeGridSidesFlag(legacy);

  if (!terrain.Symbols.empty()) {
    if (temporarySlot) {
      if (WriteWithoutSheets(terrain, 1, 0) != 1) return 0;
    } else {
      // Leaves exactly one terrain slot, whether there was none or one before, and frees its old
      // contents before the new set moves in.
      TerrainSymbolSets.resize(1);
      FreeSymbolSet(1, 0);
      TerrainSymbolSets[0] = std::move(terrain);
      // The new set has just its own levels and no display slot, so the geometry and grid images
      // are made for that many; the next display build appends the slot.
      SetUpZoomGeometry(LegacySetLevels);
      LoadSetLineDefinitions(LegacySetLevels);
      GridOverlayImages.assign(LegacySetLevels, QImage());
      BuildGridOverlayImages(LegacySetLevels);
      MapSymbolSetFile = TerrainSymbolSets[0].Path;
      // A converted set has no line/symbol links yet; those of the set before are not its own.
      LineSymLinks.clear();
      LineSymLinkFile.clear();
      if (WriteSymbolSetFile(MapSymbolSetFile, 1, 0, false) != 1) return 0;
    }
  }
  if (!units.Symbols.empty()) {
    // Passing the ".set" name as well lets a unit set loaded under that name be replaced in place.
    const int slot = InstallUnitSet(std::move(units), found);
    UnitSymbolSetFile = UnitSymbolSets[size_t(slot)].Path;
    // Reported before the write, so the caller knows the slot even when writing fails and 0 is
    // returned.
    if (unitSlot) *unitSlot = slot;
    if (WriteSymbolSetFile(UnitSymbolSetFile, 2, slot, false) != 1) return 0;
  }
  // Comes last, so it is reached only after the new files have been written.
  if (preserve) MoveMapToAutoPreserve(found);
  return 1;
}

int ImportLegacyCardSet(const QString& gamePath, const QString& folder, int number) {
  // For a game file named Battle and number 2 the names become Battle-C2.ust and Battle-C2.set.
  const QString suffix = QStringLiteral("-C%1").arg(number);
  const QString game = ChangeFileExt(ExtractFileName(LocalPath(gamePath)), QString());
  const QString converted = WithTrailingSlash(LocalPath(folder)) + game + suffix + QStringLiteral(".ust");
  if (!FindPathNoCase(converted).isEmpty()) {
    QString loaded = FindPathNoCase(converted);
    int slot = -1;
    // When the converted file does not load, the code goes on to the old ".set" file.
    if (LoadSymbolSetFile(loaded, 2, slot) == 1) {
      UnitSymbolSets[size_t(slot)].Path = loaded;
      UnitSymbolSets[size_t(slot)].UnitSetKind = 3;
      return 1;
    }
  }
  const QString name = game + suffix + QStringLiteral(".set");
  // The folder of the game file is searched before `folder`.
  QString old = FindPathNoCase(ExtractFilePath(LocalPath(gamePath)) + name);
  if (old.isEmpty()) old = FindPathNoCase(WithTrailingSlash(LocalPath(folder)) + name);
  if (old.isEmpty() || !FileExistsSafe(old)) return 0;
  legacy_set_struct legacy;
  if (!ReadLegacySetFile(old, legacy, QStringLiteral("Could not open QOR2 Card set: ") + name)) return 0;
  // A card file without unit symbols has nothing to convert and counts as done.
  if (legacy.UnitSymbols.empty()) return 1;
  const QString where = ExtractFilePath(old);
  symbol_data cards = MakeSet(legacy, 2, where + game + suffix + QStringLiteral(".ust"));
  cards.UnitSetKind = 3;
  DropImpossibleLastSymbol(cards);
  if (!CellsPossible(cards.Symbols)) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("The QOR2 card set holds a symbol cell no sheet can hold: ") + old);
    return 0;
  }
  // Old sheets G-C<n><level>.BMP become G-C<n>-U<level>.BMP, all three or none.
  QString sheets[3];
  bool all = true;
  for (int k = 0; k < 3; ++k) {
    // For Battle and card set 2, level 1 is Battle-C21.BMP and is renamed Battle-C2-U1.BMP.
    sheets[k] = FindPathNoCase(where + game + suffix + QString::number(k + 1) + QStringLiteral(".BMP"));
    all = all && !sheets[k].isEmpty();
  }
  if (all)
    for (int k = 0; k < 3; ++k)
      QFile::rename(sheets[k], where + game + suffix + QStringLiteral("-U%1.BMP").arg(k + 1));
  QString reason;
  if (!ReadSetSheetsInto(cards.Path, 2, cards, &reason)) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("QOR2 Card Set Load Error."));
    return 0;
  }
  TakeGridSidesFlag(legacy);
  // Copied first, because `cards` is moved from in the next line and the path is needed for the
  // write.
  const QString path = cards.Path;
  const int slot = InstallUnitSet(std::move(cards), path);
  // InstallUnitSet may have taken over the kind of the set it replaced, so the card kind is set
  // again.
  UnitSymbolSets[size_t(slot)].UnitSetKind = 3;
  return WriteSymbolSetFile(path, 2, slot, false) == 1 ? 1 : 0;
}

void DeleteLeftoverSetFiles(const QString& terrainSetPath) {
  const QString base = ChangeFileExt(LocalPath(terrainSetPath), QString());
  RemoveIfExists(base + QStringLiteral(".set"));
  RemoveIfExists(base + QStringLiteral(".sdx"));
  const QString units = FindPathNoCase(base + QStringLiteral(".ust"));
  if (!units.isEmpty()) {
    QFile::remove(units);
    // The remembered unit set name goes with its file, so it no longer names a deleted one.
    UnitSymbolSetFile.clear();
    if (!UnitSymbolSets.empty()) FreeSymbolSet(2, 0);
  }
  for (int i = 1; i <= 3; ++i) {
    // "%1" takes the level, as in Battle-m1.BMP. For "-t" only the ".bak" files go: the "-t"
    // bitmaps are the terrain sheets, which the converted set still uses.
    for (const char* suffix : {"-m%1.BMP", "-u%1.BMP", "-m%1.bak", "-u%1.bak", "-t%1.bak"})
      RemoveIfExists(base + QString::fromLatin1(suffix).arg(i));
  }
}
