/*
 * Brings a map of the previous version into the current layer model in two stages. The parser
 * fills a separate structure from the stream, and only when it has succeeded are its contents
 * moved into the working arrays and map globals. Conversion then builds layers and line
 * definitions from those arrays and empties them, so reading has to come first. Opening a map
 * tries an already converted copy before it falls back on the legacy file.
 */
#include "LegacyMapFile.h"

#include "BoundedReader.h"
#include "DialogSeam.h"
#include "FileCopy.h"
#include "FileLimits.h"
#include "FileSearch.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapUtilities.h"
#include "MapViewState.h"
#include "Paths.h"

#include <QFileInfo>
#include <cmath>
#include <memory>

DynamicArray<HexType_struct> HexTypes;
DynamicArray<mapText_struct> MapTextList;
DynamicArray<HexSide_struct> HexSideList;
DynamicArray<lineDef_struct> LineDefList;
DynamicArray<hexAtr_struct> HexAttrList;
DynamicArray<HexLine_struct> HexLineList;
DynamicArray<base_maps_struct> BaseMapList;
// ClearLegacyMapArrays leaves these three values as they are; ReadLegacyMapFile sets them anew for
// each map it accepts.
int32_t LegacyOverlaySymbol = -1;
uint8_t LegacyElevationFlag = 1;
uint8_t LegacyPitchTrim = 1;

namespace {
// The marks are 254 and 253, both above 249, the largest digit of a base 250 number.
constexpr int EndMark = 0xFE;
constexpr int FormatMark = 0xFD;
constexpr int MaxLegacyName = 25;  // bytes of a text or name, its zero byte included

// Lets a Stream close its file on whatever path a function returns, early refusals included.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using Stream = std::unique_ptr<FILE, FileCloser>;

legacy_message_struct CutShort(const char* what) {
  return {QStringLiteral("File Error"),
          QStringLiteral("The QOR2 map file is damaged or cut short (%1).").arg(QLatin1String(what))};
}

// 1..25 bytes up to and including a zero byte; with `dropControls` bytes below 32 are left out.
QByteArray ReadLegacyName(BoundedReader& r, bool dropControls) {
  QByteArray text;
  // The limit counts bytes read, not bytes kept, so dropped control bytes use up the 25 as well. A
  // name with no zero byte ends after 25 bytes, and the next byte belongs to the following field.
  for (int n = 0; n < MaxLegacyName && r.ok(); ++n) {
    const int c = r.byte();
    // The zero test has to come before the control test: zero is below 32 too and would otherwise
    // be skipped instead of ending the name.
    if (!r.ok() || c == 0) break;
    if (dropControls && c < 32) continue;
    text.append(char(c));
  }
  return text;
}

// A count of records of at least `recordBytes` each: refused when the file cannot hold them.
bool CountFits(BoundedReader& r, int n, int64_t recordBytes) {
  // The product is made in 64 bits so that a large count cannot wrap round and seem to fit.
  // Callers test this before they size an array, so a damaged count is refused without first
  // allocating memory for it.
  return r.ok() && int64_t(n) * recordBytes <= r.left();
}

// A later section's end mark: a wrong byte is reported and bytes are skipped to the next one.
void TolerantEndMark(BoundedReader& r, const QString& message,
                     DynamicArray<legacy_message_struct>& warnings) {
  // Reaching the end of the file gives no warning here; it is left to the caller's later checks to
  // refuse the map as cut short.
  if (r.byte() == EndMark || !r.ok()) return;
  warnings.push_back({QStringLiteral("Warning"), message});
  while (r.left() > 0 && r.byte() != EndMark) {
  }
}

struct Messages {
  QString firstVersion, firstVersionCaption, hexes, texts, sides;
};
// The values follow the field order of Messages, text before caption, which is the reverse of
// legacy_message_struct.
Messages MessagesFor(LegacyReadPurpose purpose) {
  if (purpose == LegacyReadPurpose::Map)
    return {QStringLiteral("The selected file appears to be in QOR 1 format"), QStringLiteral("QOR2 File Load"),
            QStringLiteral("QOR2 Hex Load Failure."), QStringLiteral("QOR2 Map Text Error."),
            QStringLiteral("QOR2 HexSides Error.")};
  return {QStringLiteral("The selected file appears to be in QOR 1 format"), QStringLiteral("Information"),
          QStringLiteral("Hex Routine Failure."), QStringLiteral("PlaceName Error."),
          QStringLiteral("HexSides Error.")};
}

// Reads what follows the hex lines, and needs the version, hexes and sheets already in `map`. The
// fields up to the elevation flag are required; after them each step first looks at how many bytes
// are left, and mostly falls back on defaults where an older file stops.
bool ReadTail(BoundedReader& r, legacy_map_struct& map, legacy_message_struct& refusal,
              DynamicArray<legacy_message_struct>& warnings) {
  map.FileFlag = uint8_t(r.byte());
  for (int k = 0; k < 21; ++k) r.byte();  // reserved bytes and one unused byte
  map.StoreView = uint8_t(r.byte());
  map.TopLeftHex = r.base250Short();
  r.base250Short();  // the zoom of the previous version, not used
  map.ElevationFlag = r.byte() != 0 ? 1 : 0;
  if (!r.ok()) {
    refusal = CutShort("view settings");
    return false;
  }
  // From here on older versions simply end: what is missing keeps its default. The end mark is
  // followed by one unused byte, the byte that follows it when it is there: two bytes in all
  // before the sheet numbers, the reading under which a whole file's later fields are valid.
  if (r.left() >= 1 && r.byte() != EndMark)
    warnings.push_back({QStringLiteral("Warning"), QStringLiteral("Elevations General Error.")});
  if (r.left() >= 1) r.byte();
  if (r.left() >= 1 && r.byte() == EndMark) {
    // No count is stored here: the number of sheets read earlier decides, at two four-byte numbers
    // each, so 3 sheets need 24 bytes.
    if (!CountFits(r, int(map.Sheets.size()), 8)) {
      refusal = CutShort("sheet numbers");
      return false;
    }
    for (map_sheet_type_struct& sheet : map.Sheets) {
      sheet.ColumnStart = r.be32();
      sheet.RowStart = r.be32();
    }
  }
  map.PitchTrim = 1;
  // Up to version 206 the elevation field of the first hex carries the overlay symbol. A 12 there
  // (being below NoValue) makes symbol 12 the overlay, and the elevations of all hexes are then
  // cleared because they are not used as heights. NoValue or more, or a map without hexes, means
  // no overlay.
  if (map.Version <= 206) {
    const int e = map.Hexes.empty() ? NoValue : map.Hexes.front().Elevation;
    map.OverlaySymbol = e >= NoValue ? -1 : e;
    for (HexType_struct& hex : map.Hexes) hex.Elevation = 0;
  } else {
    map.OverlaySymbol = -1;
    if (r.left() >= 3) {
      r.byte();
      // Declarators in one statement are evaluated from left to right, so the high digit is read
      // first: bytes 1 and 20 give 1 * 250 + 20 = 270.
      const int hi = r.byte(), lo = r.byte();
      map.OverlaySymbol = hi * 250 + lo;
      if (map.Version >= 208 && r.left() >= 2) {
        r.byte();
        map.PitchTrim = uint8_t(r.byte());
      }
    }
  }
  map.DrawSequence = {0, 1, 2, 3, 4, 5, 6, 7};
  if (map.Version >= 211 && r.left() >= 1) {
    r.byte();
    // A file may end before this section and keep the default order, but once the section has
    // begun all eight entries must be there.
    if (r.left() < 8) {
      refusal = CutShort("draw sequence");
      return false;
    }
    // The entries are stored unchecked; CheckTerrainDrawSequence judges them once they have become
    // the open map's sequence.
    for (int32_t& v : map.DrawSequence) v = r.byte();
    // These three bytes are read only to bring the stream to the first option byte.
    if (r.left() >= 3) {
      r.base250Short();
      r.byte();
    }
  }
  // Every option starts switched on, and stays so unless the version is 215 or later and all seven
  // bytes are present.
  map.Options.assign(7, 1);
  if (map.Version >= 215 && r.left() >= 7)
    for (uint8_t& o : map.Options) o = r.byte() != 0 ? 1 : 0;
  return true;
}

// Finds a companion file whatever the letter case of its name on disk. When there is none the
// wanted path is returned as it is, so the caller has to test that the file exists.
QString WithExtension(const QString& path, const char* extension) {
  const QString wanted = ChangeFileExt(path, QLatin1String(extension));
  const QString found = FindPathNoCase(wanted);
  return found.isEmpty() ? wanted : found;
}
}  // namespace

// Walks the sections in their fixed order, since each starts where the one before it ended. Up to
// the end of the hexes a wrong mark refuses the file; after that TolerantEndMark warns and
// searches for the next mark. `map` is reset at the start and may be partly filled after a
// refusal, so callers must go by the result.
int ParseLegacyMapStream(FILE* stream, LegacyReadPurpose purpose, legacy_map_struct& map,
                         legacy_message_struct& refusal, DynamicArray<legacy_message_struct>& warnings) {
  const Messages messages = MessagesFor(purpose);
  BoundedReader r(stream);
  map = legacy_map_struct{};
  if (r.byte() != FormatMark || !r.ok()) {
    refusal = {messages.firstVersionCaption, messages.firstVersion};
    return 0;
  }
  // Read in a statement of its own because C++ does not fix which of two calls within one sum runs
  // first. The version is in base 256, unlike the counts: bytes 0 and 215 give version 215.
  const int high = r.byte();
  map.Version = high * 256 + r.byte();
  map.SymbolSetFile = r.string(MaxPathLength);
  map.Kind = uint8_t(r.byte());
  map.Columns = r.base250Short();
  map.Rows = r.base250Short();
  if (!r.ok()) {
    refusal = CutShort("header");
    return 0;
  }
  if (r.byte() != EndMark) {
    refusal = {QStringLiteral("Warning"), QStringLiteral("Max Val Error.")};
    return 0;
  }
  // Two base 250 digits reach 62499, and 62499 times 62499 is over 3.9 billion, more than a 32-bit
  // int holds. The product is therefore made in 64 bits and compared with the limit before it is
  // narrowed.
  const int64_t hexCount = int64_t(map.Columns) * map.Rows;
  if (map.Columns < 1 || map.Rows < 1 || hexCount > MaxMapHexes) {
    refusal = {QStringLiteral("File Error"),
               QStringLiteral("The QOR2 map has %1 x %2 hexes, which this program cannot open.")
                   .arg(map.Columns)
                   .arg(map.Rows)};
    return 0;
  }
  // A hex takes three two-byte numbers and a flag byte, 7 in all, so a map of 100 x 50 hexes needs
  // 35000 bytes.
  if (!CountFits(r, int(hexCount), 7)) {
    refusal = CutShort("hexes");
    return 0;
  }
  map.Hexes.resize(size_t(hexCount));
  for (HexType_struct& hex : map.Hexes) {
    hex.PrimarySymbol = r.base250Short();
    hex.SecondarySymbol = r.base250Short();
    hex.Elevation = r.base250Short();
    hex.HexFlags = uint8_t(r.byte());
  }
  if (r.byte() != EndMark || !r.ok()) {
    // A wrong byte and the end of the file both fail the test above; asking the reader again tells
    // which message fits.
    refusal = r.ok() ? legacy_message_struct{QStringLiteral("Warning"), messages.hexes} : CutShort("hexes");
    return 0;
  }

  // Texts: at least 13 bytes each.
  int n = r.base250Short();
  // The 13 are two two-byte numbers, the zero byte of an empty text, the colour, three sizes,
  // three positions and the style.
  if (!CountFits(r, n, 13)) {
    refusal = CutShort("texts");
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    mapText_struct text;
    text.Hex = r.base250Short();
    text.Extra = r.base250Short();
    text.Text = ReadLegacyName(r, false);
    text.Colour = uint8_t(r.byte());
    for (uint8_t& s : text.Sizes) s = uint8_t(r.byte());
    for (uint8_t& p : text.Positions) p = uint8_t(r.byte());
    text.Style = uint8_t(r.byte());
    // Hexes count from 0, so a hex number equal to hexCount is already off the map. Such a text is
    // dropped only after all its bytes have been read, which keeps the next record aligned.
    if (text.Hex < hexCount) map.Texts.push_back(text);
  }
  TolerantEndMark(r, messages.texts, warnings);

  n = r.base250Short();
  if (!CountFits(r, n, 4)) {
    refusal = CutShort("hex sides");
    return 0;
  }
  // Sides are kept even when their hex or type is out of range: ReadLegacyMapFile corrects the
  // types, and the conversion passes over hexes outside the map.
  map.Sides.resize(size_t(n));
  for (HexSide_struct& side : map.Sides) {
    side.Hex = r.base250Short();
    side.Type = uint8_t(r.byte());
    side.Bits = uint8_t(r.byte());
  }
  TolerantEndMark(r, messages.sides, warnings);

  // This count is a single byte, so a file holds at most 255 definitions. The smallest takes 6
  // bytes: colour, three widths, the zero byte of an empty name and the pen style.
  n = r.byte();
  if (!CountFits(r, n, 6)) {
    refusal = CutShort("line definitions");
    return 0;
  }
  map.LineDefs.resize(size_t(n));
  for (lineDef_struct& def : map.LineDefs) {
    def.ColourCode = uint8_t(r.byte());
    for (uint8_t& w : def.Widths) w = uint8_t(r.byte());
    def.Name = ReadLegacyName(r, true);
    def.PenStyle = uint8_t(r.byte());
  }
  TolerantEndMark(r, QStringLiteral("HexLine Types Error."), warnings);
  // TolerantEndMark passes over the end of the file in silence, so without this test a
  // line-definition import could report success on a file that was cut short.
  if (!r.ok()) {
    refusal = CutShort("line definitions");
    return 0;
  }
  if (purpose == LegacyReadPurpose::LineDefinitions) return 1;

  n = r.base250Short();
  if (!CountFits(r, n, 4)) {
    refusal = CutShort("hex attributes");
    return 0;
  }
  map.Attributes.resize(size_t(n));
  for (hexAtr_struct& a : map.Attributes) {
    a.Hex = r.base250Short();
    a.Symbol = r.base250Short();
  }
  TolerantEndMark(r, QStringLiteral("QOR2 Additional Hex Attributes Read Error."), warnings);

  n = r.base250Short();
  // The 23 bytes are four two-byte numbers, a name field of 10 and five single bytes.
  if (!CountFits(r, n, 23)) {
    refusal = CutShort("map sheets");
    return 0;
  }
  map.Sheets.resize(size_t(n));
  for (map_sheet_type_struct& sheet : map.Sheets) {
    sheet.FirstColumn = r.base250Short();
    sheet.FirstRow = r.base250Short();
    sheet.LastColumn = r.base250Short();
    sheet.LastRow = r.base250Short();
    QByteArray name;
    bool ended = false;
    // The name field has a fixed width: all ten bytes are read even after a zero, or the flags
    // would be taken from the name's padding. Characters behind the first zero are ignored.
    for (int k = 0; k < 10; ++k) {
      const int c = r.byte();
      if (c == 0) ended = true;
      if (!ended) name.append(char(c));
    }
    sheet.Name = QString::fromLatin1(name);
    sheet.Flags = uint8_t(r.byte());
    sheet.Spare1 = uint8_t(r.byte());
    sheet.Spare2 = uint8_t(r.byte());
    sheet.ColumnChars = uint8_t(r.byte());
    sheet.RowChars = uint8_t(r.byte());
  }
  if (!map.Sheets.empty()) map.Sheets.back().Flags = 0;
  TolerantEndMark(r, QStringLiteral("MapSheets Error."), warnings);

  n = r.base250Short();
  if (!CountFits(r, n, 5)) {
    refusal = CutShort("hex lines");
    return 0;
  }
  map.Lines.resize(size_t(n));
  for (HexLine_struct& line : map.Lines) {
    line.Hex = r.base250Short();
    line.Type = uint8_t(r.byte());
    line.Bits1 = uint8_t(r.byte());
    line.Bits2 = uint8_t(r.byte());
  }
  TolerantEndMark(r, QStringLiteral("QOR 2 HexLine Read Error."), warnings);
  if (!r.ok()) {
    refusal = CutShort("hex lines");
    return 0;
  }
  return ReadTail(r, map, refusal, warnings) ? 1 : 0;
}

int ParseLegacyPictureList(FILE* stream, DynamicArray<base_maps_struct>& list) {
  list.clear();
  BoundedReader r(stream);
  // The stored number is the index of the last record, so 0 still means one record.
  const int n = r.base250Short();
  // n + 1 records of a name (at least its zero byte) and six four-byte numbers.
  if (!CountFits(r, n + 1, 25)) return 0;
  for (int i = 0; i <= n; ++i) {
    base_maps_struct entry;
    entry.BaseName = r.string(MaxPathLength);
    entry.Suffix = QStringLiteral("-L");
    entry.X.resize(3);
    entry.Y.resize(3);
    for (int k = 0; k < 3; ++k) {
      entry.X[size_t(k)] = float(r.base250Int());
      entry.Y[size_t(k)] = float(r.base250Int());
    }
    list.push_back(entry);
  }
  if (!r.ok()) {
    list.clear();
    return 0;
  }
  // An unnamed record is dropped only when it is the last one; unnamed records before it stay in
  // the list.
  if (!list.empty() && list.back().BaseName.isEmpty()) list.pop_back();
  return 1;
}

void ClearLegacyMapArrays() {
  HexTypes.clear();
  MapTextList.clear();
  HexLineList.clear();
  HexSideList.clear();
  HexAttrList.clear();
  LineDefList.clear();
  BaseMapList.clear();
  MapData.GameArraysBuilt = false;
}

// A valid sequence has eight entries and holds each of 0 to 7 once. In 0, 1, 2, 3, 4, 5, 6, 6 the
// 6 is counted twice and the 7 not at all, so it is reset. Values out of range are marked bad
// before they could index `seen`.
void CheckTerrainDrawSequence() {
  DynamicArray<int32_t>& sequence = TerrainDrawSequence;
  int seen[8] = {};
  bool bad = sequence.size() != 8;
  for (int32_t v : sequence) {
    if (v < 0 || v > 7) bad = true;
    else ++seen[v];
  }
  for (int k = 0; k < 8; ++k)
    if (seen[k] != 1) bad = true;
  if (!bad) return;
  const QString lfcr = QStringLiteral("\n\r");
  Dialogs().standardMessage(
      QStringLiteral("The Terrain Item Draw Sequence appears to be out of order.  It will be automatically "
                     "reset to the standard default arrangement. ") +
          lfcr +
          QStringLiteral("You should save the map after loading (and editing the sequence, if appropriate) to "
                         "keep the corrected values. ") +
          lfcr + lfcr +
          QStringLiteral("The Draw Sequence determines the order in which terrain features are drawn on the map."),
      MessageKind::Information, {StandardButton::Ok});
  sequence = {0, 1, 2, 3, 4, 5, 6, 7};
}

void AddSetBaseImages(const QString& terrainSetFile) {
  const QString local = LocalPath(terrainSetFile);
  const QString base = ChangeFileExt(local, QString());
  // A set named by an old path is rarely there any more: its pictures are looked for from the
  // map's folder, and the layer names them where they were found.
  const QString from = MapPath.isEmpty() ? ExtractFilePath(base) : ExtractFilePath(LocalPath(MapPath));
  QString found;
  // All three levels must be found, or nothing is added. The upward order matters too: after the
  // loop `found` holds the level 3 path, from which the base name is cut.
  for (int k = 1; k <= 3; ++k) {
    const QString name = base + QStringLiteral("-Z%1.BMP").arg(k);
    found = FindPathNoCase(name);
    if (found.isEmpty()) found = LocateFile(ExtractFileName(name), from);
    if (found.isEmpty()) return;
  }
  base_maps_struct entry;
  // The level 3 picture's path without its "-Z3.BMP".
  entry.BaseName = found.left(found.size() - int(qstrlen("-Z3.BMP")));
  entry.Suffix = QStringLiteral("-Z");
  entry.X.assign(3, 0);
  entry.Y.assign(3, 0);
  BaseMapList.push_back(entry);
}

int ReadLegacyMapShowingErrors(const QString& path, LegacyReadPurpose purpose, legacy_map_struct& map) {
  Stream stream(OpenFileStream(path, "rb"));
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("File Error"), QStringLiteral("Could not open selected file."));
    return 0;
  }
  legacy_message_struct refusal;
  DynamicArray<legacy_message_struct> warnings;
  const int read = ParseLegacyMapStream(stream.get(), purpose, map, refusal, warnings);
  // The file is closed before any box is shown, so it is not held open while the user reads the
  // messages.
  stream.reset();
  // Warnings come before the refusal, in the order they arose, and are shown even when the map is
  // refused in the end.
  for (const legacy_message_struct& w : warnings) Dialogs().systemBox(w.caption, w.text);
  if (!read) Dialogs().systemBox(refusal.caption, refusal.text);
  return read ? 1 : 0;
}

int ReadLegacyMapFile(const QString& folder) {
  QString path = FindPathNoCase(LocalPath(MapPath));
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    path = LocateFile(MapPath, folder);
    if (path.isEmpty()) {
      Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not find QOR2 Map File"));
      return 0;
    }
    // From here on MapPath names the file actually found, and AddSetBaseImages later searches from
    // its folder.
    MapPath = path;
  }
  legacy_map_struct map;
  if (!ReadLegacyMapShowingErrors(path, LegacyReadPurpose::Map, map)) return 0;

  // Everything read: the legacy map becomes the open map's arrays and values.
  ClearLegacyMapArrays();
  MapFileVersion = map.Version;
  MapSymbolSetFile = map.SymbolSetFile;
  MapKind = map.Kind;
  MapData.Columns = map.Columns;
  MapData.Rows = map.Rows;
  MapData.HexCount = map.Columns * map.Rows;
  HexTypes = std::move(map.Hexes);
  MapTextList = std::move(map.Texts);
  HexSideList = std::move(map.Sides);
  LineDefList = std::move(map.LineDefs);
  HexAttrList = std::move(map.Attributes);
  MapSheets = std::move(map.Sheets);
  HexLineList = std::move(map.Lines);
  MapFileFlag = map.FileFlag;
  StoreViewInMap = map.StoreView;
  // A stored view position outside the map falls back to the first hex.
  ViewTopLeftHex = map.TopLeftHex < MapData.HexCount ? map.TopLeftHex : 0;
  LegacyElevationFlag = map.ElevationFlag;
  LegacyOverlaySymbol = map.OverlaySymbol;
  LegacyPitchTrim = map.PitchTrim;
  TerrainDrawSequence = map.DrawSequence;
  MapOptionBytes = map.Options;
  CheckTerrainDrawSequence();

  const QString listFile = WithExtension(path, ".SML");
  if (QFileInfo(listFile).isFile()) {
    Stream list(OpenFileStream(listFile, "rb"));
    if (!list) {
      Dialogs().systemBox(QStringLiteral("File Error"),
                          QStringLiteral("Could not open base mapsheet file: ") + listFile);
      return 1;
    }
    if (!ParseLegacyPictureList(list.get(), BaseMapList))
      Dialogs().systemBox(QStringLiteral("Warning"),
                          QStringLiteral("The base mapsheet file is damaged and was not read: ") + listFile);
  }
  // This has to follow the picture list, because ParseLegacyPictureList clears BaseMapList before
  // filling it. A damaged list still leaves the set's own pictures to be added.
  AddSetBaseImages(MapSymbolSetFile);
  // With 5 definitions the valid types are 0 to 4, so a side or line of type 5 becomes type 0. The
  // test needs LineDefList in place, which is why it waits until here.
  const int types = int(LineDefList.size());
  for (HexSide_struct& side : HexSideList)
    if (side.Type >= types) side.Type = 0;
  for (HexLine_struct& line : HexLineList)
    if (line.Type >= types) line.Type = 0;
  return 1;
}

int OpenLegacyMap(const QString& path, const QString& folder) {
  if (!folder.isEmpty()) {
    const QString candidate =
        ExtractFilePath(LocalPath(folder)) + ChangeFileExt(ExtractFileName(LocalPath(path)), ".qm3");
    const QString found = FindPathNoCase(candidate);
    if (!found.isEmpty()) {
      Dialogs().showMessage(QStringLiteral("Found an QM3 Version ") + found);
      if (ReadMapFile(found, folder, 'S') == 1) {
        // MapPath changes only once the converted map has been read, since the fallback below
        // finds the legacy map through it.
        MapPath = found;
        return 1;
      }
    }
  }
  Dialogs().showMessage(QStringLiteral("$$ An QOR3 Map was Not found for ") + MapPath);
  // The legacy reader works from MapPath and not from `path`, so MapPath must already name the map
  // when this function is called.
  return ReadLegacyMapFile(folder);
}

// The style is ignored: each converted text gets the same font.
QByteArray LegacyTextFontName(int /*style*/) { return QByteArrayLiteral("Arial"); }

bool ConvertLegacyMapToLayers() {
  if (!MapLayers.empty() || MapData.HexCount < 1) return false;
  ConvertLegacyArraysToLayers();
  MapHasLayers = MapLayers.empty() ? 0 : 1;
  return MapHasLayers == 1;
}

// RebuildDrawOrder at the end goes by slot order, so the order in which layers are allocated here
// bears on which is drawn over which. Symbol and elevation layers are made even without data,
// while lines, sides, texts, overlay and images get a layer only when there is something to put in
// it.
void ConvertLegacyArraysToLayers() {
  LayerDrawOrder.clear();
  MapLayers.clear();
  const int hexCount = MapData.HexCount;
  // Layers are reached by slot each time and no reference is kept, because a later allocation may
  // grow MapLayers and move its elements.
  auto named = [](int slot, const char* name, bool on) {
    MapLayers[size_t(slot)].Name = QLatin1String(name);
    MapLayers[size_t(slot)].On = on ? 1 : 0;
  };
  const int primary = AllocSymbolLayer();
  named(primary, "Primary Symbols", true);
  for (int h = 0; h < hexCount && h < int(HexTypes.size()); ++h) {
    const int s = HexTypes[size_t(h)].PrimarySymbol;
    // A hex with NoValue keeps an empty list; any other gets a list of exactly one symbol.
    if (s >= 0 && s < NoValue) MapLayers[size_t(primary)].Symbols[size_t(h)] = {s};
  }
  const int secondary = AllocSymbolLayer();
  named(secondary, "Secondary Symbols", true);
  for (int h = 0; h < hexCount && h < int(HexTypes.size()); ++h) {
    const int s = HexTypes[size_t(h)].SecondarySymbol;
    if (s < NoValue) MapLayers[size_t(secondary)].Symbols[size_t(h)] = {s};
  }
  const int attributes = AllocSymbolLayer();
  named(attributes, "Attributes", true);
  // Several attributes may name the same hex, so they are appended in file order instead of
  // replacing one another.
  for (const hexAtr_struct& a : HexAttrList)
    if (a.Hex >= 0 && a.Hex < hexCount) MapLayers[size_t(attributes)].Symbols[size_t(a.Hex)].push_back(a.Symbol);
  if (!HexLineList.empty()) {
    const int lines = AllocHexLineLayer();
    for (const HexLine_struct& l : HexLineList)
      if (l.Hex >= 0 && l.Hex < hexCount)
        MapLayers[size_t(lines)].HexLines[size_t(l.Hex)].push_back({l.Type, l.Bits1, l.Bits2});
  }
  if (!HexSideList.empty()) {
    const int sides = AllocHexSideLayer();
    for (const HexSide_struct& s : HexSideList)
      if (s.Hex >= 0 && s.Hex < hexCount)
        MapLayers[size_t(sides)].HexSides[size_t(s.Hex)].push_back({s.Type, s.Bits});
  }
  const int elevations = AllocElevationLayer();
  named(elevations, "Elevations", false);
  for (int h = 0; h < hexCount && h < int(HexTypes.size()); ++h)
    MapLayers[size_t(elevations)].Elevations[size_t(h)] = HexTypes[size_t(h)].Elevation;
  if (!MapTextList.empty()) {
    const int texts = AllocTextLayer();
    bool any = false;
    for (const mapText_struct& t : MapTextList) {
      if (t.Hex < 0 || t.Hex >= hexCount) continue;
      text_struct item;
      item.Extra = t.Extra;
      item.Text = t.Text;
      item.Colour = t.Colour;
      item.Style = t.Style;
      item.FontName = LegacyTextFontName(t.Style);
      item.Sizes = {t.Sizes[0], t.Sizes[1], t.Sizes[2]};
      item.Positions = {t.Positions[0], t.Positions[1], t.Positions[2]};
      MapLayers[size_t(texts)].Texts[size_t(t.Hex)].push_back(item);
      any = true;
    }
    // The layer was made before it was known whether any text lies on the map; when none does, its
    // slot is given up again.
    if (!any) ResetLayerSlot(texts);
  }
  if (LegacyOverlaySymbol >= 0) {
    const int overlay = AllocSymbolLayer();
    named(overlay, "QOR2 Map Overlay", false);
    // The single overlay symbol is written into every hex: symbol 12 gives each hex the list {12}.
    // The layer starts hidden, and the grid layer is added only along with it.
    for (map_ter_sym_struct& list : MapLayers[size_t(overlay)].Symbols) list = {LegacyOverlaySymbol};
    const int grid = AllocGridLayer();
    named(grid, "Grid Layer", true);
    MapLayers[size_t(grid)].GridColour = DefaultGridColour;
  }
  if (!BaseMapList.empty()) {
    const int images = AllocImageLayer();
    named(images, "Images", true);
    MapLayers[size_t(images)].PinLevel = 100;
    for (const base_maps_struct& b : BaseMapList) {
      map_image_struct image;
      image.Extra = 100;
      image.Transparent = 0;
      // Only the level 3 picture is used: a base name "Area" with suffix "-L" gives "Area-L3.BMP",
      // and with "-Z" it gives "Area-Z3.BMP".
      image.FileName = ChangeFileExt(b.BaseName, QString()) + b.Suffix + QStringLiteral("3.BMP");
      // Index 2 is the third position, the one that goes with the level 3 picture; a shorter list
      // gives 0. Fractions are cut off towards zero.
      const float x = b.X.size() > 2 ? b.X[2] : 0, y = b.Y.size() > 2 ? b.Y[2] : 0;
      image.Position = {QPoint(int(std::trunc(x)), int(std::trunc(y)))};
      MapLayers[size_t(images)].Images.push_back(image);
    }
  }
  LineDefinitions.clear();
  for (const lineDef_struct& def : LineDefList) {
    if (def.PenStyle == 0) continue;
    linedefs_struct converted;
    converted.Colour = GetPaletteColour(def.ColourCode);
    converted.Name = def.Name;
    converted.PenStyle = def.PenStyle;
    converted.Widths = {def.Widths[0], def.Widths[1], def.Widths[2]};
    LineDefinitions.push_back(converted);
  }
  RebuildDrawOrder();
  LoadImageLayerFiles();
  // The arrays are emptied last, as everything above reads from them.
  ClearLegacyMapArrays();
}

bool PreserveLegacyMapFile(const QString& legacyPath) {
  const QString found = FindPathNoCase(LocalPath(legacyPath));
  // An empty result means the file was not found; the move is then not tried and the answer is
  // false.
  return !found.isEmpty() && MoveToAutoPreserve(found);
}
