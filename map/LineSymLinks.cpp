/*
 * Keeps the table LineSymLinks, which gives a terrain symbol for each pair of line type and
 * configuration, and reads and writes it as a link file. A configuration is a position in one
 * numbering per grid type: sides first, then single lines from the centre, then pairs of lines.
 * The name lists, the bit tables and the stored entries all rely on that numbering, so they must
 * change together. LinkedSymbol is the checked way to look a symbol up, and the grid type comes
 * from the loaded terrain set.
 */
#include "LineSymLinks.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "BinaryIO.h"
#include "HexGeometry.h"
#include "KnownFileStates.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "TerrainSetLink.h"

#include <QFile>

namespace {
// A link file holds two bytes per number; anything near this size is not a link file.
constexpr qint64 MaxLinkFileBytes = 16 * 1024 * 1024;

// The empty path is ruled out first, so LocalPath and the file check are not asked about it.
bool Exists(const QString& path) { return !path.isEmpty() && FileExistsSafe(LocalPath(path)); }
}  // namespace

int ParseLineSymLinkFile(const QString& path, DynamicArray<line_to_sym_link_struct>& table,
                          QString& error) {
  // The caller's table is emptied at once and filled only at the very end; entries collect in a
  // local list, so a damaged file never hands back half a table.
  table.clear();
  const QString local = FindPathNoCase(LocalPath(path));
  // When no match is found, the path is tried as given, so a missing file ends in the ordinary
  // open error and -1.
  QFile file(local.isEmpty() ? LocalPath(path) : local);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("The link file could not be opened.");
    return -1;
  }
  // Checked before readAll, which would otherwise load a huge file into memory whole.
  if (file.size() > MaxLinkFileBytes) {
    error = QStringLiteral("The link file is too large to be a link file.");
    return 0;
  }
  const QByteArray bytes = file.readAll();
  qsizetype at = 0;
  // Each number is two base-250 digits; a digit of 250 or more or a missing byte is damage.
  auto next = [&](int& value) {
    if (at + 2 > bytes.size()) {
      error = QStringLiteral("The link file ends before its last entry.");
      return false;
    }
    const int high = static_cast<uint8_t>(bytes[at]);
    const int low = static_cast<uint8_t>(bytes[at + 1]);
    at += 2;
    if (high >= 250 || low >= 250) {
      error = QStringLiteral("The link file holds a value that is not a link.");
      return false;
    }
    // Bytes 1 and 44 give 1 * 250 + 44 = 294; the largest value is 249 * 250 + 249 = 62499.
    value = high * 250 + low;
    return true;
  };
  DynamicArray<line_to_sym_link_struct> read;
  int entries = 0;
  if (!next(entries)) return 0;
  // Every entry takes at least its own two-byte count.
  if (int64_t(entries) * 2 > bytes.size() - at) {
    error = QStringLiteral("The link file ends before its last entry.");
    return 0;
  }
  // The memory is claimed only after the count has been checked against the bytes left: 3 entries
  // need at least 6 more bytes.
  read.resize(size_t(entries));
  for (line_to_sym_link_struct& entry : read) {
    int values = 0;
    if (!next(values)) return 0;
    if (int64_t(values) * 2 > bytes.size() - at) {
      error = QStringLiteral("The link file ends before its last entry.");
      return 0;
    }
    entry.resize(size_t(values));
    for (int32_t& v : entry) {
      int value = 0;
      // The length was checked for the whole entry above, so what can still fail here is a digit
      // of 250 or more.
      if (!next(value)) return 0;
      v = value;
    }
  }
  // The format has no end mark, so leftover bytes are the sign that the counts do not describe
  // this file.
  if (at != bytes.size()) {
    error = QStringLiteral("The link file holds more than its entries.");
    return 0;
  }
  table = std::move(read);
  return 1;
}

// Tries the given path first, then the shared file if the default geomorphic set is loaded, and
// last the user if ask is set. LineSymLinks is replaced only after a complete parse.
bool ReadLineSymLinkFile(QString& path, bool ask) {
  if (TerrainSetLoaded() && !Exists(path) && IsDefaultGeomorphicSet(TerrainSetFileName())) {
    const QString shared =
        DataRootFolder + QStringLiteral("Tessaron/Symbol Set/riduda horizontal hex.qcx");
    if (Exists(shared)) path = shared;
  }
  if (!Exists(path) && ask) {
    // From here path also carries the dialog's starting folder: first the map's folder, then,
    // after a pick that does not exist, the folder of that pick.
    path = ExtractFilePath(LocalPath(MapPath));
    // The user either picks an existing file or cancels; every round is one answer.
    while (true) {
      FileDialogRequest request;
      request.title = QStringLiteral("Open Link File");
      request.folder = ExtractFilePath(path);
      request.filter = QStringLiteral("QOR Line/Sym Link Files (*.QCX)|*.qcx|All Files (*.*)|*.*");
      const std::optional<QString> chosen = Dialogs().openFile(request);
      if (!chosen) return false;
      path = *chosen;
      if (Exists(path)) break;
      if (ShowMessageDialog(QStringLiteral("Error"), QStringLiteral("File not found."),
                            QStringLiteral("mtError"), QStringLiteral("Retry|Cancel")) != 1)
        return false;
    }
  }
  // Reached with a missing file when ask is off; no message is shown in that case.
  if (!Exists(path)) return false;
  // Noted as it is before it is read: a change made while reading is a change.
  const QString found = FindPathNoCase(LocalPath(path));
  const auto readState = FileStateOf(found);
  DynamicArray<line_to_sym_link_struct> table;
  QString error;
  const int result = ParseLineSymLinkFile(path, table, error);
  if (result != 1) {
    // Read apart, so a file that cannot be opened or is damaged leaves the table as it was.
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not read the link file %1:\n%2\nThe links in use "
                                       "are kept.")
                            .arg(path, error));
    return false;
  }
  // Replaces the whole table, so its number of entries comes from the file and need not equal the
  // number of line definitions. Lookups therefore check their range.
  LineSymLinks = std::move(table);
  // A later save of the links notices when someone else changed the file in between.
  if (readState) RememberFileState(found, *readState);
  return true;
}

SaveOutcome WriteLineSymLinkTable(const QString& path,
                                  const DynamicArray<line_to_sym_link_struct>& table) {
  // Every number is two base-250 digits; a count or value beyond that range cannot be stored.
  constexpr int64_t Largest = 250 * 250 - 1;
  // All counts and values are checked before the save starts, so a table that cannot be stored
  // leaves the file on disk untouched. Negative values are refused too.
  const SaveOutcome unstorable = SaveOutcome::Failed(0);
  if (int64_t(table.size()) > Largest) return unstorable;
  for (const line_to_sym_link_struct& entry : table) {
    if (int64_t(entry.size()) > Largest) return unstorable;
    for (int32_t value : entry)
      if (value < 0 || value > Largest) return unstorable;
  }
  return SaveFileReplacing(LocalPath(path), [&table](FILE* stream) {
    WriteBase250Short(stream, uint32_t(table.size()));
    for (const line_to_sym_link_struct& entry : table) {
      WriteBase250Short(stream, uint32_t(entry.size()));
      for (int32_t value : entry) WriteBase250Short(stream, uint32_t(value));
    }
    // One check at the end is enough, because a stream's error flag stays set after a failed
    // write.
    return std::ferror(stream) == 0;
  }, FileTracking::Remember);
}

namespace {
// Single lines from the centre in line-number order, per grid type.
const char* const VerticalLines[] = {"N", "NE", "SE", "S", "SW", "NW"};
// The position in a list fixes the configuration number: here NW is 3, right after the three
// sides, and W is 8. Reordering a list would change which symbol a stored entry means.
const char* const HorizontalLines[] = {"NW", "NE", "E", "SE", "SW", "W"};
const char* const SquareLines[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
const char* const VerticalSides[] = {"Side: SW", "Side: NW", "Side: N"};
const char* const HorizontalSides[] = {"Side: SW", "Side: W", "Side: NW"};
const char* const SquareSides[] = {"Side:  W", "Side: N"};

// Points at the static lists above and owns nothing. The counts must match the list lengths; the
// zero defaults make an unknown grid type yield no configurations.
struct GridNames {
  const char* const* sides = nullptr;
  int sideCount = 0;
  const char* const* lines = nullptr;
  int lineCount = 0;
};

GridNames NamesOf(int gridType) {
  switch (gridType) {
    case GridVerticalHex: return {VerticalSides, 3, VerticalLines, 6};
    case GridHorizontalHex: return {HorizontalSides, 3, HorizontalLines, 6};
    case GridSquare: return {SquareSides, 2, SquareLines, 8};
    default: return {};
  }
}
}  // namespace

int LineConfigurationCount(int gridType) {
  const GridNames names = NamesOf(gridType);
  // Pairs of n lines number n * (n - 1) / 2: 3 + 6 + 15 = 24 for a hex grid, 2 + 8 + 28 = 38 for
  // squares.
  return names.sideCount + names.lineCount + names.lineCount * (names.lineCount - 1) / 2;
}

// Takes each group's size off the index until it falls inside one. On a vertical hex grid, 10 - 3
// sides - 6 lines leaves 1, the second pair, "MultiLine: N -> SE".
QString LineConfigurationName(int gridType, int index) {
  const GridNames names = NamesOf(gridType);
  if (index < 0) return {};
  if (index < names.sideCount) return QString::fromLatin1(names.sides[index]);
  index -= names.sideCount;
  if (index < names.lineCount)
    return QStringLiteral("Line: Center -> ") + QString::fromLatin1(names.lines[index]);
  index -= names.lineCount;
  // Pairs in lexical order of their line numbers: 1 with 2, 3, ..., then 2 with 3, ...
  for (int first = 0; first < names.lineCount; ++first)
    for (int second = first + 1; second < names.lineCount; ++second)
      if (index-- == 0)
        return QStringLiteral("MultiLine: %1 -> %2")
            .arg(QString::fromLatin1(names.lines[first]), QString::fromLatin1(names.lines[second]));
  return {};
}

QString GetLineConfigurationName(int index) {
  return LineConfigurationName(TerrainGridType(), index);
}

// Needs the line definitions and the terrain set in place first, as they fix the table's two
// sizes. The old links are discarded. A definition appended later has no entry until the table is
// rebuilt or read again.
void InitLineSymLinks() {
  const int count = LineConfigurationCount(TerrainGridType());
  LineSymLinks.assign(LineDefinitions.size(), line_to_sym_link_struct(size_t(count), NoLinkSymbol));
}

namespace {
struct BitConfiguration {
  uint8_t bit;
  int configuration;
};

// Later tests overwrite earlier ones, so the order of the tests matters: vertical first bits 0x05
// match 3 and then 4, and give 4. The 0 for no match cannot be mistaken for a line, since 0 is a
// side in each known grid.
int LastTested(const BitConfiguration* tests, int count, uint8_t bits) {
  int found = 0;
  for (int i = 0; i < count; ++i)
    if (bits & tests[i].bit) found = tests[i].configuration;
  return found;
}
}  // namespace

// The numbers are those of LineConfigurationName, so 0x01 on a vertical hex grid gives 3, "Line:
// Center -> N". This byte covers one half of the directions and the second byte the other.
int LineConfigurationOfFirstBits(int gridType, uint8_t bits) {
  static const BitConfiguration vertical[] = {{0x01, 3}, {0x04, 4}, {0x40, 5}};
  static const BitConfiguration horizontal[] = {{0x04, 4}, {0x10, 5}, {0x40, 6}};
  static const BitConfiguration square[] = {{0x01, 2}, {0x04, 3}, {0x10, 4}, {0x40, 5}};
  switch (gridType) {
    case GridVerticalHex: return LastTested(vertical, 3, bits);
    case GridHorizontalHex: return LastTested(horizontal, 3, bits);
    case GridSquare: return LastTested(square, 4, bits);
    default: return 0;
  }
}

int LineConfigurationOfSecondBits(int gridType, uint8_t bits) {
  static const BitConfiguration vertical[] = {{0x80, 6}, {0x20, 7}, {0x02, 8}};
  // NW is the first horizontal line, number 3, but its bit lies in this byte. Being tested last,
  // it wins over SW and W.
  static const BitConfiguration horizontal[] = {{0x20, 7}, {0x08, 8}, {0x02, 3}};
  static const BitConfiguration square[] = {{0x80, 6}, {0x20, 7}, {0x08, 8}, {0x02, 9}};
  switch (gridType) {
    case GridVerticalHex: return LastTested(vertical, 3, bits);
    case GridHorizontalHex: return LastTested(horizontal, 3, bits);
    case GridSquare: return LastTested(square, 4, bits);
    default: return 0;
  }
}

int LinkedSymbol(int lineType, int configuration) {
  if (lineType < 0 || lineType >= int(LineSymLinks.size())) return -1;
  const line_to_sym_link_struct& entry = LineSymLinks[size_t(lineType)];
  if (configuration < 0 || configuration >= int(entry.size())) return -1;
  const int value = entry[size_t(configuration)];
  // Values from a link file have been checked only as numbers, so one may exceed the symbols of
  // the set now loaded.
  if (value < 0 || value >= TerrainSymbolCount()) return -1;
  return value;
}
