#include "MapSetFile.h"

#include "BinaryIO.h"
#include "BoundedReader.h"
#include "DialogSeam.h"
#include "FileLimits.h"
#include "FileText.h"
#include "Folders.h"
#include "KnownFileStates.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "TileFolder.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

QString MapSetPath;

namespace {

struct StreamCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// The smallest record: an empty name (its zero byte) and seven integers.
constexpr int64_t SmallestTileRecord = 1 + 7 * 4;

QString FirstTileSetName() {
  return GeoTiles.empty() ? QString() : ExtractFileName(GeoTiles[0].SymbolSetName);
}

// Where the set's tiles start is all a set can tell of the map it builds: the sizes it stores
// note what the tiles held when the set was saved, and the build takes each tile's size from
// the tile's own file. A first column counts toward the map's width and a first row toward its
// height each on its own (63000 = not placed), so each is checked on its own: every tile must
// start inside a map the program can hold. A set beyond this would make the build size a map of
// billions of hexes.
bool PlacementsFit(const DynamicArray<geo_maps_struct>& tiles, QString& why) {
  int64_t columns = 1;
  int64_t rows = 1;
  for (const geo_maps_struct& tile : tiles) {
    if (tile.Columns < 0 || tile.Rows < 0) {
      why = QStringLiteral("a tile of negative size");
      return false;
    }
    for (const int32_t first : {tile.FirstColumn, tile.FirstRow}) {
      if (first != NoValue && first < 0) {
        why = QStringLiteral("a tile placed off the map");
        return false;
      }
    }
    if (tile.FirstColumn != NoValue) columns = std::max(columns, int64_t(tile.FirstColumn) + 1);
    if (tile.FirstRow != NoValue) rows = std::max(rows, int64_t(tile.FirstRow) + 1);
  }
  if (columns > MaxMapHexes || rows > MaxMapHexes || columns * rows > MaxMapHexes) {
    why = QStringLiteral("a tile placed beyond what a map can hold");
    return false;
  }
  return true;
}

}  // namespace

QString PrepareMapSetWrite(const QString& path) {
  if (GeoTiles.empty()) return QString();
  const QString setName = FirstTileSetName();
  if (MapEcxFile.isEmpty()) MapEcxFile = QStringLiteral("generic.ecx");
  if (setName == QLatin1String("riduda horizontal hex.set") &&
      MapEcxFile == QLatin1String("generic.ecx"))
    MapEcxFile = QStringLiteral("riduda horizontal hex.ecx");
  return LocalPath(path);
}

void WriteMapSetStream(FILE* stream) {
  const QString setName = FirstTileSetName();
  WriteBigEndianInt(stream, int32_t(GeoTiles.size()));
  WriteBigEndianInt(stream, MapSetFileMark);
  for (const geo_maps_struct& tile : GeoTiles) {
    WritePathString(stream, ExtractFileName(tile.MapPath));
    WriteBigEndianInt(stream, tile.GridType);
    WriteBigEndianInt(stream, tile.FirstColumn);
    WriteBigEndianInt(stream, tile.FirstRow);
    WriteBigEndianInt(stream, tile.Columns);
    WriteBigEndianInt(stream, tile.Rows);
    WriteBigEndianInt(stream, tile.Flip);
    WriteBigEndianInt(stream, tile.Mirror);
  }
  WritePathString(stream, setName);
  WritePathString(stream, MapEcxFile);
  WriteByte(stream, SectionEnd);
}

void ReportMapSetNotSaved(const QString& path, const QString& reason, const QString& refusedText) {
  Dialogs().standardMessage(QStringLiteral("Could not open selected file for write: ") + path +
                                NotWrittenNote(reason, refusedText),
                            MessageKind::Error, {StandardButton::Ok});
}

int WriteMapSetFile(const QString& path) {
  const QString target = PrepareMapSetWrite(path);
  if (target.isEmpty()) return -1;
  RefusedTextWatch refused;
  const SaveOutcome written = SaveFileReplacing(target, [](FILE* stream) {
    WriteMapSetStream(stream);
    return std::ferror(stream) == 0;
  });
  if (!written.written()) {
    if (!written.kept()) ReportMapSetNotSaved(path, written.reason, refused.text());
    return -1;
  }
  return 1;
}

int ReadMapSetFile(const QString& path) {
  const QString local = ResolvePath(path);
  if (path.isEmpty() || !QFileInfo(local).isFile()) return -1;
  std::unique_ptr<FILE, StreamCloser> stream(OpenFileStream(local, "rb"));
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not open riduda source file."));
    return -2;
  }
  const auto readState = FileStateOf(stream.get());
  auto damaged = [&path](const QString& why) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("The map set file %1 is damaged (%2). The tile list is kept.")
                            .arg(path, why));
    return -3;
  };

  BoundedReader in(stream.get());
  // The trailer (two strings and the end mark) takes at least three bytes after the records.
  const int32_t count = in.be32();
  if (!in.ok()) return damaged(QStringLiteral("it ends before its tile count"));
  if (count == 0) return -1;
  in.be32();  // version mark, not checked
  if (count < 0 || count > (in.left() - 3) / SmallestTileRecord)
    return damaged(QStringLiteral("it counts more tiles than it holds"));
  if (count > MaxMapSetTiles)
    return damaged(QStringLiteral("it lists %1 tiles; a map set holds at most %2")
                       .arg(count)
                       .arg(MaxMapSetTiles));

  DynamicArray<geo_maps_struct> tiles;
  tiles.resize(size_t(count));
  for (geo_maps_struct& tile : tiles) {
    tile.MapPath = in.string(MaxPathLength);
    tile.GridType = in.be32();
    tile.FirstColumn = in.be32();
    tile.FirstRow = in.be32();
    tile.Columns = in.be32();
    tile.Rows = in.be32();
    tile.Flip = in.be32();
    tile.Mirror = in.be32();
    if (!in.ok()) break;
  }
  const QString setName = in.string(MaxPathLength);
  const QString ecx = in.string(MaxPathLength);
  const int mark = in.byte();
  if (!in.ok()) return damaged(QStringLiteral("it ends before its end mark"));
  if (mark != SectionEnd) return damaged(QStringLiteral("its end mark is wrong"));
  QString why;
  if (!PlacementsFit(tiles, why)) return damaged(why);

  tiles[0].SymbolSetName = setName;
  GeoTiles = std::move(tiles);
  MapEcxFile = ecx;
  // A later save of the set notices when someone else changed the file in between.
  if (readState) RememberFileState(local, *readState);
  return 1;
}

void TakeSavedPlacement(geo_maps_struct& added, const geo_maps_struct& saved) {
  added.MapPath = saved.MapPath;
  added.SymbolSetName = saved.SymbolSetName;
  added.FirstColumn = saved.FirstColumn;
  added.FirstRow = saved.FirstRow;
  added.Flip = saved.Flip;
  added.Mirror = saved.Mirror;
}

QString FindMapSetTile(const QString& storedName, const QString& setPath) {
  if (StoredBareName(storedName).isEmpty()) return storedName;
  const QString beside = FindBesideFile(setPath, storedName);
  if (!beside.isEmpty() && QFileInfo(beside).isFile()) return beside;
  if (!TileFolder.isEmpty()) {
    const QString found = FindBesideFile(WithTrailingSlash(TileFolder), storedName);
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
  }
  return storedName;
}

QString BuilderExitText() {
  const QString set = MapSetPath.isEmpty() ? QString() : FindPathNoCase(LocalPath(MapSetPath));
  if (set.isEmpty() || !QFileInfo(set).isFile()) return QStringLiteral("XCREATE");
  if (ExtractFileExt(MapSetPath).toUpper() == QLatin1String(".QG3"))
    return ChangeFileExt(MapSetPath, QStringLiteral(".QM3"));
  return MapSetPath;
}

bool WriteBuilderExitFile(int32_t handoffCommand) {
  if (handoffCommand == 0) return false;
  // The calling program reads the line as written in text mode on Windows: the NUL, then the
  // carriage return of "\r" followed by the "\r\n" the line end became.
  const QByteArray bytes = BuilderExitText().toLatin1() + QByteArray("\x00\x0D\x0D\x0A", 4);
  return WriteFileReplacing(SystemFolder() + QStringLiteral("GM_Exit.txt"), [&bytes](FILE* stream) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  });
}
