#include "MapFile.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSearch.h"
#include "FileText.h"
#include "FileSystem.h"
#include "KnownFileStates.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapViewState.h"
#include "Paths.h"
#include "PicturesBesideMap.h"
#include "ReplaceFile.h"
#include "TerrainSetLink.h"
#include "WriteAhead.h"
#include "LineDefinitions.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

namespace {

constexpr size_t kStreamBuffer = 1 << 20;
// The reader's buffer is smaller: a few hundred reads take a large map, and what each brings
// is parsed while still in the processor's nearest caches, not fetched back from memory.
constexpr size_t kReadBuffer = 1 << 16;
// Bytes of the tail the reader takes after the line definitions: flag, 20 reserved, store
// view, top-left hex, zoom, 3 reserved, reserved int.
constexpr int64_t kTailBytesRead = 1 + 20 + 1 + 4 + 4 + 3 + 4;

struct StreamCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using StreamHandle = std::unique_ptr<FILE, StreamCloser>;

void SectionError(const char* message) {
  Dialogs().systemBox(QStringLiteral("Information"), QString::fromLatin1(message));
}

bool EndsSection(FILE* stream, const char* message) {
  if (ReadByte(stream) == SectionEnd) return true;
  SectionError(message);
  return false;
}

// A stored count fits when it is not negative, not beyond `limit`, and the bytes left can
// hold that many entries of at least `minBytes` each.
bool CountFits(int64_t count, int64_t limit, int64_t bytesLeft, int64_t minBytes) {
  return count >= 0 && count <= limit && count * minBytes <= bytesLeft;
}

// 8-bit text held as bytes: written up to its first zero byte, then the zero.
QByteArray ReadBytes(FILE* stream) { return ReadByteString(stream); }

// `count` empty per-hex lists, which cost nothing until a hex's list is read.
template <class List>
void EmptyHexes(HexLists<List>& hexes, int32_t count) {
  hexes.clear();
  hexes.resize(size_t(count));
}

template <class List>
int32_t EntryOr(const List& values, size_t i, int32_t fallback) {
  return i < values.size() ? values[i] : fallback;
}

// The whole content of a map file, before it replaces the open map.
struct ParsedMap {
  map_file_header_struct header;
  DynamicArray<layer_struct> layers;
  DynamicArray<map_sheet_type_struct> sheets;
  DynamicArray<linedefs_struct> lineDefinitions;
  uint8_t fileFlag = 1;
  uint8_t storeView = 0;
  int32_t topLeftHex = 0;
  int32_t zoom = 100;
};

bool ParseMapFile(FILE* stream, ParsedMap& map) {
  if (!ReadMapFileHeader(stream, map.header)) return false;
  map_read_context_struct context;
  context.Version = map.header.Version;
  context.Levels = map.header.Levels;
  context.HexCount = map.header.Columns * map.header.Rows;

  const int32_t count = ReadBigEndianInt(stream);
  if (count > MaxMapLayers) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("Error Reading Layers: the file lists %1 layers, and a map "
                                       "holds at most %2.")
                            .arg(count)
                            .arg(MaxMapLayers));
    return false;
  }
  if (count < 0 || count > MaxLayerCount(BytesLeft(stream), context.Levels)) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Error Reading Layers."));
    return false;
  }
  map.layers.resize(size_t(count));
  for (layer_struct& layer : map.layers) {
    if (!ReadMapLayerRecord(stream, context, layer)) return false;
    if (ReadLayerPayload(stream, layer, context) == 0) return false;
    if (layer.Kind == LayerElevations) layer.On = 0;
    if (layer.Kind == LayerGrid && context.Version < MapVersionGridColour)
      layer.GridColour = DefaultGridColour;
    layer.State = 1;
  }
  if (!ReadMapSheets(stream, map.sheets)) return false;
  ReadLineDefinitions(stream, map.lineDefinitions);
  if (BytesLeft(stream) < kTailBytesRead) {
    SectionError("Error reading Map Settings.");
    return false;
  }
  map.fileFlag = uint8_t(ReadByte(stream));
  for (int i = 0; i < 20; ++i) ReadByte(stream);
  map.storeView = uint8_t(ReadByte(stream));
  map.topLeftHex = ReadBigEndianInt(stream);
  map.zoom = ReadBigEndianInt(stream);
  for (int i = 0; i < 3; ++i) ReadByte(stream);
  ReadBigEndianInt(stream);
  return true;
}

void WriteMapStream(FILE* stream) {
  const int levels = std::max(0, TerrainZoomLevelCount());
  WriteBigEndianInt(stream, MapFileMark);
  WriteBigEndianInt(stream, MapFileCurrentVersion);
  WritePathString(stream, MapSymbolSetFile);
  WritePathString(stream, MapEcxFile);
  WriteByte(stream, MapKind);
  WriteByte(stream, TerrainGridType());
  WriteBigEndianInt(stream, MapData.Columns);
  WriteBigEndianInt(stream, MapData.Rows);
  WriteBigEndianInt(stream, levels);
  WriteString(stream, MapDescription);
  WriteByte(stream, SectionEnd);

  WriteBigEndianInt(stream, static_cast<int32_t>(LayerDrawOrder.size()));
  for (int slot : LayerDrawOrder) {
    static const layer_struct kMissing;
    const layer_struct& layer =
        slot >= 0 && size_t(slot) < MapLayers.size() ? MapLayers[size_t(slot)] : kMissing;
    WriteByte(stream, layer.Kind);
    WriteByte(stream, layer.On);
    const bool levelsMatch = layer.LevelOn.size() == size_t(levels);
    for (int i = 0; i < levels; ++i) WriteByte(stream, levelsMatch ? layer.LevelOn[size_t(i)] : layer.On);
    WriteByte(stream, layer.ConfigFlag);
    WriteString(stream, layer.Name);
    WriteString(stream, layer.Description);
    WriteBigEndianInt(stream, layer.PinLevel);
    WriteBigEndianInt(stream, layer.ZoomFrom);
    WriteBigEndianInt(stream, layer.ZoomTo);
    WriteLayerPayload(stream, layer, levels);
  }

  WriteMapSheets(stream, MapSheets);
  WriteLineDefinitions(stream, LineDefinitions);
  WriteByte(stream, MapFileFlag);
  for (int i = 0; i < 20; ++i) WriteByte(stream, 0);
  WriteByte(stream, StoreViewInMap);
  WriteBigEndianInt(stream, StoreViewInMap > 0 ? ViewTopLeftHex : 0);
  WriteBigEndianInt(stream, StoreViewInMap > 0 ? ZoomPercent : 100);
  for (int i = 0; i < 3; ++i) WriteByte(stream, 0);
  WriteBigEndianInt(stream, 0);
  for (size_t i = 0; i < 8; ++i) WriteByte(stream, EntryOr(TerrainDrawSequence, i, 0));
  WriteByte(stream, SectionEnd);
  for (size_t i = 0; i < 7; ++i) WriteByte(stream, i < MapOptionBytes.size() ? MapOptionBytes[i] : 0);
}

// Readies the open map for being written to `path` and answers the name to write it under.
// `brought` tells what was brought beside the map; when it names a picture the file would name
// where it does not lie (its copy beside the map could not be saved), the file is not to be
// written. Undo snapshots (PictureBringing::None) keep their pictures' names on their own.
QString PrepareMapWrite(const QString& path, PictureBringing bringing, BroughtPictures& brought) {
  const QString target = LocalPath(path);

  MapFileVersion = MapFileCurrentVersion;
  if (MapEcxFile.isEmpty()) MapEcxFile = QStringLiteral("generic.ecx");
  if (ExtractFileName(MapSymbolSetFile).compare(QLatin1String("riduda horizontal hex.set"),
                                               Qt::CaseInsensitive) == 0 &&
      MapEcxFile == QLatin1String("generic.ecx"))
    MapEcxFile = QStringLiteral("riduda horizontal hex.ecx");
  brought = BringPicturesBesideMap(bringing);
  return target;
}

enum class MapWriteKind { UsersFile, Backup, Copy };

// The user's own save brings the pictures beside the map and notes the file it wrote; the
// backup brings only the pictures it could not name otherwise; a copy does neither. `whyNot`,
// when given, takes the note that says why a file was not written.
int WriteMapFileImpl(const QString& path, MapWriteKind kind, bool quiet, QString* whyNot = nullptr) {
  const bool usersFile = kind == MapWriteKind::UsersFile;
  BroughtPictures brought;
  const QString target = PrepareMapWrite(path,
                                         usersFile                      ? PictureBringing::All
                                         : kind == MapWriteKind::Backup ? PictureBringing::NamedByNameAlone
                                                                        : PictureBringing::None,
                                         brought);
  // A map not written leaves no copy of its pictures beside it, and the open map names them
  // where they were.
  if (!brought.unbrought.isEmpty()) {
    brought.takeBack();
    QString reason = QStringLiteral("its picture %1 could not be saved beside the map").arg(brought.unbrought);
    if (!brought.reason.isEmpty()) reason += QStringLiteral(": ") + brought.reason;
    if (whyNot) *whyNot = NotWrittenNote(reason, QString());
    if (!quiet) ReportMapFileNotSaved(path, reason);
    return 0;
  }
  // The stream's buffer, given to it so that the file is written in large pieces (left to
  // choose, the library writes a few kilobytes at a time); it outlives the stream.
  const std::unique_ptr<char[]> buffer(new char[kStreamBuffer]);
  RefusedTextWatch refused;
  const SaveOutcome outcome = SaveFileReplacing(target, [&buffer](FILE* stream) {
    std::setvbuf(stream, buffer.get(), _IOFBF, kStreamBuffer);
    WriteMapStream(stream);
    return true;
  }, usersFile ? FileTracking::Remember : FileTracking::IfKnown);
  if (outcome.written()) return 1;
  brought.takeBack();
  if (whyNot) *whyNot = NotWrittenNote(outcome.reason, refused.text());
  if (!quiet && !outcome.kept()) ReportMapFileNotSaved(path, outcome.reason, refused.text());
  return 0;
}

}  // namespace

int64_t MaxLayerCount(int64_t bytesLeft, int32_t levels) {
  // A layer takes at least its kind, on and config bytes, its L flags and an empty name.
  return std::min<int64_t>(MaxMapLayers, bytesLeft / (4 + std::max(0, levels)));
}

bool ReadMapFileHeader(FILE* stream, map_file_header_struct& header) {
  const int32_t mark = ReadBigEndianInt(stream);
  header.Version = ReadBigEndianInt(stream);
  // Every map file this program ever wrote begins with the mark and a version from the mark on;
  // anything else (a picture or another file given the map extension) is not a map at all, and
  // must not be reported as one from a newer program.
  if (mark != MapFileMark || header.Version < MapFileMark) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("This file is not a map file: it does not begin as a map "
                                       "file does."));
    return false;
  }
  // A newer program may have added fields this one cannot place: refuse rather than misread.
  if (header.Version > MapFileCurrentVersion) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("This map was saved by a newer version of the program "
                                       "(file version %1); this version opens map files up to "
                                       "version %2.")
                            .arg(header.Version)
                            .arg(MapFileCurrentVersion));
    return false;
  }
  header.SymbolSetFile = ReadString(stream);
  header.EcxFile = ReadString(stream);
  header.Kind = uint8_t(ReadByte(stream));
  header.GridType = uint8_t(ReadByte(stream));
  header.Columns = ReadBigEndianInt(stream);
  header.Rows = ReadBigEndianInt(stream);
  header.Levels = ReadBigEndianInt(stream);
  header.Description = header.Version >= MapVersionDescriptions ? ReadString(stream) : QStringLiteral("-");
  const bool sane = header.Columns >= 0 && header.Rows >= 0 && header.Levels >= 0;
  if (ReadByte(stream) != SectionEnd || !sane) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Error reading Max Values."));
    return false;
  }
  const int64_t hexes = int64_t(header.Columns) * header.Rows;
  if (hexes > MaxMapHexes || header.Levels > MaxMapLevels) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("The map is too large to open: %1 x %2 hexes and %3 zoom "
                                       "levels (at most %4 hexes and %5 levels).")
                            .arg(header.Columns)
                            .arg(header.Rows)
                            .arg(header.Levels)
                            .arg(MaxMapHexes)
                            .arg(MaxMapLevels));
    return false;
  }
  return true;
}

bool ReadMapLayerRecord(FILE* stream, const map_read_context_struct& context, layer_struct& layer) {
  layer = layer_struct{};
  layer.Kind = uint8_t(ReadByte(stream));
  layer.On = uint8_t(ReadByte(stream));
  layer.LevelOn.assign(size_t(context.Levels), layer.On);
  if (context.Version >= MapVersionLevelFlags)
    for (uint8_t& on : layer.LevelOn) on = uint8_t(ReadByte(stream));
  layer.ConfigFlag = uint8_t(ReadByte(stream));
  layer.Name = ReadString(stream);
  layer.Description = context.Version >= MapVersionDescriptions ? ReadString(stream) : QStringLiteral("-");
  if (context.Version >= MapVersionPinAndZoom) {
    layer.PinLevel = ReadBigEndianInt(stream);
    layer.ZoomFrom = ReadBigEndianInt(stream);
    layer.ZoomTo = ReadBigEndianInt(stream);
  } else {
    layer.PinLevel = -1;
    layer.ZoomFrom = 0;
    layer.ZoomTo = 200;
  }
  if (std::feof(stream)) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Error Reading Layers."));
    return false;
  }
  return true;
}

// ---- writers ----

namespace {
// The per-hex lists of a symbol, hex-line or hex-side layer: the hex count, then for each hex
// its count and entries of `bytes` bytes, which `encode` puts in place, then the section's
// end. Runs of hexes go straight into the stream's buffer while they fit there whole; a hex
// that does not fit in what is left of it goes value by value.
template <class List, class Encode>
void WriteHexListLayer(FILE* stream, const HexLists<List>& hexes, size_t bytes, Encode encode) {
  WriteBigEndianInt(stream, static_cast<int32_t>(hexes.size()));
  const size_t count = hexes.size();
  for (size_t h = 0; h < count; ++h) {
    unsigned char* start;
    const size_t room = WritableBytes(stream, start);
    unsigned char* const end = start + room;
    unsigned char* p = start;
    for (; h < count; ++h) {
      const List& hex = hexes[h];
      if (size_t(end - p) < 4 + hex.size() * bytes) break;
      PutBigEndianAt(p, static_cast<int32_t>(hex.size()));
      p += 4;
      for (const auto& entry : hex) {
        encode(p, entry);
        p += bytes;
      }
    }
    CommitWritten(stream, size_t(p - start));
    if (h == count) break;
    const List& hex = hexes[h];
    WriteBigEndianInt(stream, static_cast<int32_t>(hex.size()));
    unsigned char bytesOfEntry[16];
    for (const auto& entry : hex) {
      encode(bytesOfEntry, entry);
      std::fwrite(bytesOfEntry, 1, bytes, stream);
    }
  }
  WriteByte(stream, SectionEnd);
}

void EncodeSymbol(unsigned char* p, int32_t symbol) { PutBigEndianAt(p, symbol); }
void EncodeHexLine(unsigned char* p, const hxline_struct& line) {
  PutBigEndianAt(p, line.Type);
  PutBigEndianAt(p + 4, line.Bits1);
  PutBigEndianAt(p + 8, line.Bits2);
}
void EncodeHexSide(unsigned char* p, const hxside_struct& side) {
  PutBigEndianAt(p, side.Type);
  PutBigEndianAt(p + 4, side.Bits);
}
}  // namespace

void WriteSymbolLayer(FILE* stream, const layer_struct& layer) {
  WriteHexListLayer(stream, layer.Symbols, 4, EncodeSymbol);
}

void WriteHexLineLayer(FILE* stream, const layer_struct& layer) {
  WriteHexListLayer(stream, layer.HexLines, 12, EncodeHexLine);
}

void WriteHexSideLayer(FILE* stream, const layer_struct& layer) {
  WriteHexListLayer(stream, layer.HexSides, 8, EncodeHexSide);
}

void WriteElevationLayer(FILE* stream, const layer_struct& layer) {
  WriteBigEndianInt(stream, static_cast<int32_t>(layer.Elevations.size()));
  // Put into the stream's buffer as much as fits at a time.
  const size_t n = layer.Elevations.size();
  for (size_t i = 0; i < n;) {
    unsigned char* p;
    const size_t put = std::min(WritableBytes(stream, p) / 4, n - i);
    for (size_t k = 0; k < put; ++k, p += 4) PutBigEndianAt(p, layer.Elevations[i + k]);
    CommitWritten(stream, put * 4);
    i += put;
    if (put == 0) WriteBigEndianInt(stream, layer.Elevations[i++]);
  }
  WriteByte(stream, SectionEnd);
}

void WriteTextLayer(FILE* stream, const layer_struct& layer, int levels) {
  WriteBigEndianInt(stream, static_cast<int32_t>(layer.Texts.size()));
  const size_t count = layer.Texts.size();
  for (size_t h = 0; h < count; ++h) {
    // Most hexes have no text: a run of them is a run of zero counts put into the buffer at once.
    unsigned char* p;
    const size_t room = WritableBytes(stream, p) / 4;
    size_t run = 0;
    while (run < room && h + run < count && layer.Texts[h + run].empty()) ++run;
    if (run > 0) {
      std::memset(p, 0, run * 4);
      CommitWritten(stream, run * 4);
      h += run - 1;
      continue;
    }
    const map_text_type_struct& hex = layer.Texts[h];
    WriteBigEndianInt(stream, static_cast<int32_t>(hex.size()));
    for (const text_struct& text : hex) {
      WriteBigEndianInt(stream, text.Colour);
      WriteBigEndianInt(stream, text.Style);
      WriteByteString(stream, text.Text);
      WriteByteString(stream, text.FontName);
      // Exactly L pairs, whatever the lists hold.
      for (size_t k = 0; k < size_t(levels); ++k) {
        WriteBigEndianInt(stream, EntryOr(text.Sizes, k, 0));
        WriteBigEndianInt(stream, EntryOr(text.Positions, k, 0));
      }
    }
  }
  WriteByte(stream, SectionEnd);
}

void WriteGridLayer(FILE* stream, const layer_struct& layer) {
  WriteBigEndianInt(stream, layer.GridColour);
  WriteByte(stream, SectionEnd);
}

void WriteImageLayer(FILE* stream, const layer_struct& layer) {
  WriteBigEndianInt(stream, static_cast<int32_t>(layer.Images.size()));
  for (const map_image_struct& image : layer.Images) {
    const QPoint at = image.Position.empty() ? QPoint() : image.Position[0];
    WriteBigEndianInt(stream, image.Extra);
    WriteBigEndianInt(stream, image.Transparent);
    WriteBigEndianInt(stream, at.x());
    WriteBigEndianInt(stream, at.y());
    WritePathString(stream, image.FileName);
  }
  WriteByte(stream, SectionEnd);
}

void WriteObjectLayer(FILE* stream, const layer_struct& layer) {
  WriteBigEndianInt(stream, static_cast<int32_t>(layer.Objects.size()));
  for (const vectortype_struct& object : layer.Objects) {
    WriteBigEndianInt(stream, object.Kind);
    WriteBigEndianInt(stream, object.Level);
    WriteBigEndianInt(stream, EntryOr(object.X1, 0, 0));
    WriteBigEndianInt(stream, EntryOr(object.Y1, 0, 0));
    WriteBigEndianInt(stream, EntryOr(object.X2, 0, 0));
    WriteBigEndianInt(stream, EntryOr(object.Y2, 0, 0));
    WriteBigEndianInt(stream, object.PenColour);
    // The arrow-head flag has no field of its own in the file: it rides in the low bit of the
    // spare int, which nothing else sets, so a map keeps its arrows through save and undo.
    WriteBigEndianInt(stream, (object.Spare & ~1) | (object.ArrowHead ? 1 : 0));
    WriteBigEndianInt(stream, object.PenStyle);
    WriteBigEndianInt(stream, EntryOr(object.PenWidth, 0, 0));
    WriteBigEndianInt(stream, object.BrushStyle);
    WriteBigEndianInt(stream, object.BrushColour);
    WriteBigEndianInt(stream, object.BrushPattern);
    if (object.Kind == ObjectText) {
      WriteBigEndianInt(stream, (object.FontStyle & FontStyleBold) ? 1 : 0);
      WriteBigEndianInt(stream, (object.FontStyle & FontStyleItalic) ? 1 : 0);
      WriteBigEndianInt(stream, (object.FontStyle & FontStyleUnderline) ? 1 : 0);
      WriteBigEndianInt(stream, (object.FontStyle & FontStyleStrikeOut) ? 1 : 0);
      WriteBigEndianInt(stream, object.Angle);
      WriteBigEndianInt(stream, EntryOr(object.FontSize, 0, 0));
      WriteString(stream, object.Text);
      WriteString(stream, object.FontName);
    }
  }
  WriteByte(stream, SectionEnd);
}

void WriteMapSheets(FILE* stream, const DynamicArray<map_sheet_type_struct>& sheets) {
  WriteBigEndianInt(stream, static_cast<int32_t>(sheets.size()));
  for (const map_sheet_type_struct& sheet : sheets) {
    WriteBigEndianInt(stream, sheet.FirstColumn);
    WriteBigEndianInt(stream, sheet.FirstRow);
    WriteBigEndianInt(stream, sheet.LastColumn);
    WriteBigEndianInt(stream, sheet.LastRow);
    WriteString(stream, sheet.Name);
    WriteByte(stream, sheet.Flags);
    WriteByte(stream, sheet.Spare1);
    WriteByte(stream, sheet.Spare2);
    WriteByte(stream, sheet.ColumnChars);
    WriteByte(stream, sheet.RowChars);
    WriteBigEndianInt(stream, sheet.ColumnStart);
    WriteBigEndianInt(stream, sheet.RowStart);
  }
  WriteByte(stream, SectionEnd);
}

void WriteLayerPayload(FILE* stream, const layer_struct& layer, int levels) {
  switch (layer.Kind) {
    case LayerSymbols: WriteSymbolLayer(stream, layer); break;
    case LayerHexLines: WriteHexLineLayer(stream, layer); break;
    case LayerHexSides: WriteHexSideLayer(stream, layer); break;
    case LayerElevations: WriteElevationLayer(stream, layer); break;
    case LayerText: WriteTextLayer(stream, layer, levels); break;
    case LayerGrid: WriteGridLayer(stream, layer); break;
    case LayerImage: WriteImageLayer(stream, layer); break;
    case LayerObjects: WriteObjectLayer(stream, layer); break;
    default: break;  // no payload, not even the end byte
  }
}

// ---- readers ----

namespace {
// Passes over the counts of a run of empty hexes at `p` (before `end`), from hex `h` on: most
// hexes of most layers are empty. Four at a time while sixteen bytes of zeros follow, then one
// at a time. Answers where the run ends; `h` is then the first hex not passed over.
inline const unsigned char* SkipEmptyHexes(const unsigned char* p, const unsigned char* end, size_t& hex,
                                           size_t count) {
  size_t h = hex;
  const size_t fours = std::min((count - h) / 4, size_t(end - p) / 16);
  for (size_t k = 0; k < fours; ++k, p += 16, h += 4) {
    uint64_t words[2];
    std::memcpy(words, p, 16);
    if ((words[0] | words[1]) != 0) break;
  }
  while (h < count && end - p >= 4 && BigEndianAt(p) == 0) {
    p += 4;
    ++h;
  }
  hex = h;
  return p;
}

// The same over the counts waiting in the stream's buffer.
size_t SkipEmptyHexes(FILE* stream, size_t h, size_t count) {
  const unsigned char* start;
  const size_t available = BufferedBytes(stream, start);
  ConsumeBuffered(stream, size_t(SkipEmptyHexes(start, start + available, h, count) - start));
  return h;
}

// The big-endian values from `p` on, as an iterator a vector takes a run of values from at once.
struct BigEndianValues {
  using iterator_category = std::forward_iterator_tag;
  using value_type = int32_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const int32_t*;
  using reference = int32_t;
  const unsigned char* p = nullptr;
  int32_t operator*() const { return BigEndianAt(p); }
  BigEndianValues& operator++() {
    p += 4;
    return *this;
  }
  BigEndianValues operator++(int) {
    const BigEndianValues was = *this;
    p += 4;
    return was;
  }
  bool operator==(const BigEndianValues&) const = default;
};

// The entries a list holds in its own room.
template <class T, uint32_t N>
constexpr size_t InlineRoom(const SmallArray<T, N>*) {
  return N;
}

// The fixed number of entries a common hex's list is parsed with: as many as the list's own
// room holds, two at most. A hex's list mostly holds one or two entries.
template <class List>
constexpr size_t kCommonEntries = std::min<size_t>(InlineRoom(static_cast<const List*>(nullptr)), 2);

// Parses the hexes from `p` on into `lists`, from hex `hex` on, while each is a common one (one
// to kCommonEntries entries, or an empty one not followed by two more) whose count and that
// many entries' bytes lie before `end`. The entries are all parsed, so that the copy is of a
// fixed length; entries past the count are not part of the list. An empty hex's list is left
// untouched. Answers where it stopped; `hex` is then the next hex.
template <size_t bytes, class List, class Parse>
inline const unsigned char* ReadCommonHexes(const unsigned char* p, const unsigned char* end, List* lists,
                                            size_t& hex, size_t count, WriteAhead& ahead, Parse parse) {
  constexpr size_t kFixed = kCommonEntries<List>;
  constexpr size_t kCommonBytes = 4 + kFixed * bytes;
  static_assert(kCommonBytes >= 12, "an empty hex looks at the next two counts");
  size_t h = hex;
  // A hex takes at most kCommonBytes here, so the buffer holds the next `safe` hexes whole,
  // whatever they are: the loop then counts hexes only.
  for (size_t safe; (safe = std::min(count - h, size_t(end - p) / kCommonBytes)) > 0;) {
    for (const size_t stop = h + safe; h < stop;) {
      const uint32_t n = uint32_t(BigEndianAt(p));
      if (n - 1 < kFixed) {
        ahead.writing(lists + h);
        // A new list made without reading the old, as HexLists::replaceEmpty makes it.
        auto* entry = (new (lists + h) List())->extend(n);
        for (size_t i = 0; i < kFixed; ++i) entry[i] = parse(p + 4 + i * bytes);
        p += 4 + n * bytes;
        ++h;
        continue;
      }
      uint64_t next;
      std::memcpy(&next, p + 4, 8);
      // A longer list, or a run of empty hexes, to be passed over in one go.
      if (n != 0 || next == 0) {
        hex = h;
        return p;
      }
      p += 4;
      ++h;
    }
  }
  hex = h;
  return p;
}

// The per-hex lists of a symbol, hex-line or hex-side layer: for each of the layer's hexes a
// count, then that many entries of `bytes` bytes, which `parse` turns into list entries. Runs
// of hexes whose counts and entries are in the stream's buffer already are parsed from there
// in one pass, an empty hex's list left untouched; a hex split across two fills of the buffer
// is read value by value. Either way a count must fit in the bytes the layer had left
// (`left`). False on a count that does not.
template <size_t bytes, class List, class Parse>
bool ReadHexLists(FILE* stream, HexLists<List>& hexes, int64_t left, Parse parse) {
  const size_t count = hexes.size();
  List* const lists = hexes.data();
  WriteAhead ahead(lists, count * sizeof(List));
  for (size_t h = 0; h < count; ++h) {
    const unsigned char* start;
    const size_t available = BufferedBytes(stream, start);
    const unsigned char* const end = start + available;
    const unsigned char* p = start;
    while (h < count) {
      p = ReadCommonHexes<bytes>(p, end, lists, h, count, ahead, parse);
      if (h == count || end - p < 4) break;
      const uint32_t n = uint32_t(BigEndianAt(p));
      if (n == 0) {
        // A run of empty hexes (or one near the buffer's end): their lists are left untouched.
        p = SkipEmptyHexes(p, end, h, count);
        continue;
      }
      // A longer list, or one near the buffer's end. A negative count is a very large one
      // here, and never fits.
      if (size_t(n) * bytes > size_t(end - p - 4)) break;
      p += 4;
      ahead.writing(lists + h);
      auto* entry = hexes.replaceEmpty(h).extend(size_t(n));
      for (uint32_t i = 0; i < n; ++i, p += bytes) entry[i] = parse(p);
      ++h;
    }
    ConsumeBuffered(stream, size_t(p - start));
    if (h == count) break;
    // A hex split across two fills of the buffer, read value by value.
    const int32_t n = ReadBigEndianInt(stream);
    if (!CountFits(n, left, left, int64_t(bytes))) return false;
    ahead.writing(lists + h);
    List& hex = hexes[h];
    unsigned char entry[16];
    for (int32_t i = 0; i < n; ++i) {
      // Bytes past the end of the file read as 0xFF, as ReadBigEndianInt has them.
      std::memset(entry, 0xFF, bytes);
      const size_t got = std::fread(entry, 1, bytes, stream);
      (void)got;  // a short read leaves 0xFF, and the end byte check then fails the section
      hex.push_back(parse(entry));
    }
  }
  return true;
}

// Lambdas, so that each list's parsing is inlined into its loop.
constexpr auto ParseSymbol = [](const unsigned char* p) { return BigEndianAt(p); };
constexpr auto ParseHexLine = [](const unsigned char* p) {
  return hxline_struct{uint8_t(BigEndianAt(p)), uint8_t(BigEndianAt(p + 4)), uint8_t(BigEndianAt(p + 8))};
};
constexpr auto ParseHexSide = [](const unsigned char* p) {
  return hxside_struct{uint8_t(BigEndianAt(p)), uint8_t(BigEndianAt(p + 4))};
};

// A layer of per-hex lists: the hex count, the lists, the section's end.
template <size_t bytes, class List, class Parse>
int ReadHexListLayer(FILE* stream, HexLists<List>& hexes, const map_read_context_struct& context,
                     Parse parse, const char* message) {
  const int64_t left = BytesLeft(stream);
  const int32_t count = ReadBigEndianInt(stream);
  if (!CountFits(count, context.HexCount, left, 4)) return SectionError(message), 0;
  EmptyHexes(hexes, count);
  if (!ReadHexLists<bytes>(stream, hexes, left, parse)) return SectionError(message), 0;
  return EndsSection(stream, message) ? 1 : 0;
}
}  // namespace

int ReadSymbolLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context) {
  return ReadHexListLayer<4>(stream, layer.Symbols, context, ParseSymbol, "Error reading Primary Symbols Layer.");
}

int ReadHexLineLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context) {
  return ReadHexListLayer<12>(stream, layer.HexLines, context, ParseHexLine, "Error reading Hex Lines Layer.");
}

int ReadHexSideLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context) {
  return ReadHexListLayer<8>(stream, layer.HexSides, context, ParseHexSide, "Error reading Hex Sides Layer.");
}

int ReadElevationLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context) {
  static const char* const kMessage = "Error reading Elevation Layer.";
  const int64_t left = BytesLeft(stream);
  const int32_t n = ReadBigEndianInt(stream);
  if (!CountFits(n, context.HexCount, left, 4)) return SectionError(kMessage), 0;
  // Appended to room made for them, so that each value's memory is written once, not zeroed
  // first. Taken from the stream's buffer a buffer at a time; a value split across two fills,
  // or any past the end of the file, goes through ReadBigEndianInt.
  DynamicArray<int32_t>& elevations = layer.Elevations;
  elevations.clear();
  elevations.reserve(size_t(n));
  WriteAhead ahead(elevations.data(), size_t(n) * sizeof(int32_t));
  for (size_t i = 0; i < size_t(n);) {
    const unsigned char* p;
    const size_t take = std::min(BufferedBytes(stream, p) / 4, size_t(n) - i);
    ahead.writing(elevations.data() + i, std::max<size_t>(take, 1) * sizeof(int32_t));
    elevations.insert(elevations.end(), BigEndianValues{p}, BigEndianValues{p + take * 4});
    ConsumeBuffered(stream, take * 4);
    i += take;
    if (take == 0) {
      elevations.push_back(ReadBigEndianInt(stream));
      ++i;
    }
  }
  return EndsSection(stream, kMessage) ? 1 : 0;
}

namespace {
// The bytes from `p` on up to a zero byte, which must come within `available` bytes and within
// the reader's limit for a string: their length, or -1.
ptrdiff_t StringLength(const unsigned char* p, size_t available) {
  constexpr size_t kStringLimit = 30000;  // as ReadByteString
  const void* end = std::memchr(p, 0, std::min(available, kStringLimit));
  return end ? static_cast<const unsigned char*>(end) - p : -1;
}

// A text of a hex taken whole from the stream's buffer, as ReadTextLayer reads one value by
// value: colour, style, text, font name, then a size and a position per level, into a new
// `text`. False, with nothing taken, when the buffer does not hold it all.
bool TakeBufferedText(FILE* stream, text_struct& text, size_t levels, QByteArray& lastFont) {
  const unsigned char* start;
  const size_t available = BufferedBytes(stream, start);
  if (available < 10 + 8 * levels) return false;
  const ptrdiff_t textLength = StringLength(start + 8, available - 8);
  if (textLength < 0) return false;
  const unsigned char* const font = start + 8 + textLength + 1;
  const ptrdiff_t fontLength = StringLength(font, available - size_t(font - start));
  if (fontLength < 0) return false;
  const unsigned char* p = font + fontLength + 1;
  if (size_t(start + available - p) < 8 * levels) return false;
  text.Colour = BigEndianAt(start);
  text.Style = uint8_t(BigEndianAt(start + 4));
  // An empty text stays a null one, as ReadByteString reads it.
  if (textLength > 0) text.Text = QByteArray(reinterpret_cast<const char*>(start + 8), textLength);
  const QByteArrayView fontName(reinterpret_cast<const char*>(font), fontLength);
  if (fontName != QByteArrayView(lastFont)) lastFont = fontName.toByteArray();
  text.FontName = lastFont;
  // The text is a new one: its values are appended, not first filled with zeros.
  int32_t* const sizes = text.Sizes.extend(levels);
  int32_t* const positions = text.Positions.extend(levels);
  for (size_t k = 0; k < levels; ++k, p += 8) {
    sizes[k] = BigEndianAt(p);
    positions[k] = BigEndianAt(p + 4);
  }
  ConsumeBuffered(stream, size_t(p - start));
  return true;
}
}  // namespace

int ReadTextLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context) {
  static const char* const kMessage = "Error reading Text Layer.";
  const int64_t left = BytesLeft(stream);
  const int32_t hexes = ReadBigEndianInt(stream);
  if (!CountFits(hexes, context.HexCount, left, 4)) return SectionError(kMessage), 0;
  const size_t levels = size_t(std::max(0, context.Levels));
  const int64_t itemBytes = 10 + 8 * int64_t(levels);
  EmptyHexes(layer.Texts, hexes);
  // Most texts of a map share a few fonts: equal names share one copy.
  QByteArray lastFont;
  const size_t count = size_t(hexes);
  for (size_t h = 0; h < count; ++h) {
    h = SkipEmptyHexes(stream, h, count);  // most hexes have no text
    if (h == count) break;
    const int32_t n = ReadBigEndianInt(stream);
    if (n == 0) continue;
    if (!CountFits(n, left, left, itemBytes)) return SectionError(kMessage), 0;
    // The new list is made without reading the old, so the memory of a hex without text stays
    // unused and that of one with text is written once.
    map_text_type_struct& hex = layer.Texts.replaceEmpty(h);
    hex.resize(size_t(n));
    for (text_struct& text : hex) {
      if (TakeBufferedText(stream, text, levels, lastFont)) continue;
      text.Colour = ReadBigEndianInt(stream);
      text.Style = uint8_t(ReadBigEndianInt(stream));
      text.Text = ReadBytes(stream);
      text.FontName = ReadByteString(stream, lastFont);
      lastFont = text.FontName;
      text.Sizes.resize(levels);
      text.Positions.resize(levels);
      for (size_t k = 0; k < levels; ++k) {
        text.Sizes[k] = ReadBigEndianInt(stream);
        text.Positions[k] = ReadBigEndianInt(stream);
      }
      if (std::feof(stream)) return SectionError(kMessage), 0;
    }
  }
  return EndsSection(stream, kMessage) ? 1 : 0;
}

int ReadGridLayer(FILE* stream, layer_struct& layer, const map_read_context_struct&) {
  layer.GridColour = ReadBigEndianInt(stream);
  return EndsSection(stream, "Error reading Grid Layer.") ? 1 : 0;
}

int ReadImageLayer(FILE* stream, layer_struct& layer, const map_read_context_struct&) {
  static const char* const kMessage = "Error reading Image Layer.";
  const int64_t left = BytesLeft(stream);
  const int32_t n = ReadBigEndianInt(stream);
  if (!CountFits(n, left, left, 17)) return SectionError(kMessage), 0;
  layer.Images.resize(size_t(n));
  for (map_image_struct& image : layer.Images) {
    image.Extra = ReadBigEndianInt(stream);
    image.Transparent = ReadBigEndianInt(stream);
    const int32_t x = ReadBigEndianInt(stream);
    const int32_t y = ReadBigEndianInt(stream);
    image.Position.assign(1, QPoint(x, y));
    image.FileName = ReadString(stream);
    image.Pictures.assign(1, nullptr);
    if (std::feof(stream)) return SectionError(kMessage), 0;
  }
  return EndsSection(stream, kMessage) ? 1 : 0;
}

int ReadObjectLayer(FILE* stream, layer_struct& layer, const map_read_context_struct&) {
  static const char* const kMessage = "Error reading Sketch Layer.";
  const int64_t left = BytesLeft(stream);
  const int32_t n = ReadBigEndianInt(stream);
  if (!CountFits(n, left, left, 52)) return SectionError(kMessage), 0;
  layer.Objects.resize(size_t(n));
  for (vectortype_struct& object : layer.Objects) {
    object.Kind = ReadBigEndianInt(stream);
    object.Level = ReadBigEndianInt(stream);
    object.X1 = {ReadBigEndianInt(stream), 0};
    object.Y1 = {ReadBigEndianInt(stream), 0};
    object.X2 = {ReadBigEndianInt(stream), 0};
    object.Y2 = {ReadBigEndianInt(stream), 0};
    object.PenColour = ReadBigEndianInt(stream);
    object.Spare = ReadBigEndianInt(stream);
    object.ArrowHead = object.Spare & 1;
    object.PenStyle = ReadBigEndianInt(stream);
    object.PenWidth = {ReadBigEndianInt(stream), 0};
    object.BrushStyle = ReadBigEndianInt(stream);
    object.BrushColour = ReadBigEndianInt(stream);
    object.BrushPattern = ReadBigEndianInt(stream);
    object.FontSize = {0, 0};
    if (object.Kind == ObjectText) {
      object.FontStyle = 0;
      if (ReadBigEndianInt(stream)) object.FontStyle |= FontStyleBold;
      if (ReadBigEndianInt(stream)) object.FontStyle |= FontStyleItalic;
      if (ReadBigEndianInt(stream)) object.FontStyle |= FontStyleUnderline;
      if (ReadBigEndianInt(stream)) object.FontStyle |= FontStyleStrikeOut;
      object.Angle = ReadBigEndianInt(stream);
      object.FontSize[0] = ReadBigEndianInt(stream);
      object.Text = ReadString(stream);
      object.FontName = ReadString(stream);
    }
    if (std::feof(stream)) return SectionError(kMessage), 0;
  }
  return EndsSection(stream, kMessage) ? 1 : 0;
}

int ReadMapSheets(FILE* stream, DynamicArray<map_sheet_type_struct>& sheets, bool store) {
  static const char* const kMessage = "Error reading MapSheets.";
  const int64_t left = BytesLeft(stream);
  const int32_t n = ReadBigEndianInt(stream);
  if (!CountFits(n, left, left, 30)) return SectionError(kMessage), 0;
  DynamicArray<map_sheet_type_struct> read(static_cast<size_t>(n));
  for (map_sheet_type_struct& sheet : read) {
    sheet.FirstColumn = ReadBigEndianInt(stream);
    sheet.FirstRow = ReadBigEndianInt(stream);
    sheet.LastColumn = ReadBigEndianInt(stream);
    sheet.LastRow = ReadBigEndianInt(stream);
    sheet.Name = ReadString(stream);
    sheet.Flags = uint8_t(ReadByte(stream));
    sheet.Spare1 = uint8_t(ReadByte(stream));
    sheet.Spare2 = uint8_t(ReadByte(stream));
    sheet.ColumnChars = uint8_t(ReadByte(stream));
    sheet.RowChars = uint8_t(ReadByte(stream));
    sheet.ColumnStart = ReadBigEndianInt(stream);
    sheet.RowStart = ReadBigEndianInt(stream);
    if (std::feof(stream)) return SectionError(kMessage), 0;
  }
  if (!EndsSection(stream, kMessage)) return 0;
  if (store) sheets = std::move(read);
  return 1;
}

int ReadLayerPayload(FILE* stream, layer_struct& layer, const map_read_context_struct& context) {
  switch (layer.Kind) {
    case LayerSymbols: return ReadSymbolLayer(stream, layer, context);
    case LayerHexLines: return ReadHexLineLayer(stream, layer, context);
    case LayerHexSides: return ReadHexSideLayer(stream, layer, context);
    case LayerElevations: return ReadElevationLayer(stream, layer, context);
    case LayerText: return ReadTextLayer(stream, layer, context);
    case LayerGrid: return ReadGridLayer(stream, layer, context);
    case LayerImage: return ReadImageLayer(stream, layer, context);
    case LayerObjects: return ReadObjectLayer(stream, layer, context);
    default: return -1;
  }
}

// ---- whole map ----

int WriteMapFile(const QString& path) { return WriteMapFileImpl(path, MapWriteKind::UsersFile, false); }

QString PrepareMapFileWrite(const QString& path) {
  // The built map a set is saved with holds no pictures: the builder merges none.
  BroughtPictures brought;
  return PrepareMapWrite(path, PictureBringing::All, brought);
}

void WriteMapFileStream(FILE* stream) {
  std::setvbuf(stream, nullptr, _IOFBF, kStreamBuffer);
  WriteMapStream(stream);
}

void ReportMapFileNotSaved(const QString& path, const QString& reason, const QString& refusedText) {
  Dialogs().standardMessage(QStringLiteral("Could not save map file: ") + path + NotWrittenNote(reason, refusedText),
                            MessageKind::Error, {StandardButton::Ok});
}

void ReportMapFileNotOpened(const QString& path) {
  QString why = WhyFileCannotBeRead(path);
  if (why.isEmpty()) why = QStringLiteral("is not a file");
  Dialogs().systemBox(QStringLiteral("File Error"), QStringLiteral("Could not open QOR3 map file.\n\r") + path +
                                                        QStringLiteral(": ") + why + QLatin1Char('.'));
}

int WriteMapFileCopy(const QString& path) { return WriteMapFileImpl(path, MapWriteKind::Copy, false); }

int WriteMapFileCopyQuietly(const QString& path) { return WriteMapFileImpl(path, MapWriteKind::Copy, true); }

int WriteMapFileBackup(const QString& path, QString& whyNot) {
  whyNot.clear();
  return WriteMapFileImpl(path, MapWriteKind::Backup, true, &whyNot);
}

struct MapFileRead::Parsed {
  ParsedMap map;
  QString path;   // as asked for
  QString found;  // where it was found
  std::optional<file_state_struct> state;  // the state of that file as read
  char mode = 'S';
};

MapFileRead::MapFileRead() = default;
MapFileRead::~MapFileRead() = default;

bool MapFileRead::read(const QString& path, const QString& folder, char mode) {
  parsed_.reset();
  QString found = FindPathNoCase(LocalPath(path));
  if (!found.isEmpty() && !QFileInfo(found).isFile()) found.clear();  // a folder is no map
  if (found.isEmpty()) {
    if (mode != 'S') return false;
    found = LocateFile(path, folder);
    if (found.isEmpty()) return false;
  }
  // The stream's buffer, given to it so that the file is read in pieces of its size (left to
  // choose, the library reads a few kilobytes at a time); it outlives the stream.
  const std::unique_ptr<char[]> buffer(new char[kReadBuffer]);
  StreamHandle stream(OpenFileStream(found, "rb"));
  if (!stream) {
    ReportMapFileNotOpened(found);
    return false;
  }
  std::setvbuf(stream.get(), buffer.get(), _IOFBF, kReadBuffer);
  const auto readState = mode == 'S' ? FileStateOf(stream.get()) : std::nullopt;
  auto parsed = std::make_unique<Parsed>();
  if (!ParseMapFile(stream.get(), parsed->map)) return false;
  parsed->path = path;
  parsed->found = found;
  parsed->mode = mode;
  parsed->state = readState;
  parsed_ = std::move(parsed);
  return true;
}

QString MapFileRead::foundPath() const { return parsed_ ? parsed_->found : QString(); }

QString MapFileRead::symbolSetFile() const { return parsed_ ? parsed_->map.header.SymbolSetFile : QString(); }

int MapFileRead::open() {
  if (!parsed_) return 0;
  const std::unique_ptr<Parsed> parsed = std::move(parsed_);
  ParsedMap& map = parsed->map;
  const QString& path = parsed->path;
  const QString& found = parsed->found;
  const char mode = parsed->mode;

  // Everything read: the file's map replaces the open one.
  ClearMapLayers();
  const map_file_header_struct& header = map.header;
  if (mode == 'S') MapPath = found == LocalPath(path) ? path : found;
  // A later save of the map it was opened from notices when someone else changed that file.
  if (mode == 'S' && parsed->state) RememberFileState(found, *parsed->state);
  MapFileVersion = header.Version;
  MapSymbolSetFile = header.SymbolSetFile;
  MapEcxFile = header.EcxFile;
  MapKind = header.Kind;
  MapDescription = header.Description;
  MapData.Columns = header.Columns;
  MapData.Rows = header.Rows;
  MapData.HexCount = header.Columns * header.Rows;
  MapLayers = std::move(map.layers);
  LayerDrawOrder.resize(MapLayers.size());
  for (size_t i = 0; i < LayerDrawOrder.size(); ++i) LayerDrawOrder[i] = static_cast<int32_t>(i);
  MapSheets = std::move(map.sheets);
  LineDefinitions = std::move(map.lineDefinitions);
  MapFileFlag = map.fileFlag;
  StoreViewInMap = map.storeView;
  if (mode == 'S') {
    // A stored view that cannot belong to this map falls back to the map's start.
    ViewTopLeftHex = map.topLeftHex >= 0 && map.topLeftHex < std::max(1, MapData.HexCount) ? map.topLeftHex : 0;
    ZoomPercent = map.zoom >= 10 && map.zoom <= 200 ? map.zoom : 100;
  }

  LoadImageLayerFiles();
  geo_maps_struct tile;
  tile.MapPath = MapPath;
  tile.SymbolSetName = MapSymbolSetFile;
  tile.FirstColumn = 0;
  tile.FirstRow = 0;
  tile.Columns = MapData.Columns;
  tile.Rows = MapData.Rows;
  tile.GridType = header.GridType;
  GeoTiles.assign(1, tile);
  return 1;
}

int ReadMapFile(const QString& path, const QString& folder, char mode) {
  MapFileRead file;
  return file.read(path, folder, mode) ? file.open() : 0;
}
