/*
 * Decides which map files the tile picker may offer and records them. A scan of TileFolder passes
 * each path to the header reader and appends only files that return 1, one entry to each of the
 * three lists, so one index names the same tile in all of them. The answer also depends on shared
 * state, MapSetPath and the first entry of GeoTiles, so the lists reflect those as they stood at
 * the last scan.
 */
#include "TileFolder.h"

#include "BinaryIO.h"
#include "BoundedReader.h"
#include "FileLimits.h"
#include "Folders.h"
#include "MapArchive.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "Paths.h"

#include <QFileInfo>
#include <memory>

QString TileFolder;
QStringList TileFilePaths;
QStringList TileSizeTexts;
QStringList TileDescriptions;
QString ChosenTilePath;

namespace {
struct StreamCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
// Longest text the header's strings are read to, as the program's string reader does.
constexpr int LongestHeaderText = 30000;
}  // namespace

QString DefaultTileFolder() {
  // With an empty DataRootFolder the search starts from a relative path, so its result counts only
  // when the root is set.
  const QString shared = FindPathNoCase(DataRootFolder + QStringLiteral("Tessaron/Tiles/"));
  if (!DataRootFolder.isEmpty() && !shared.isEmpty() && QFileInfo(shared).isDir())
    return WithTrailingSlash(shared);
  return ProgramFolder;
}

int ReadTileHeader(const QString& path, int& columns, int& rows, QString& description) {
  if (!MapSetPath.isEmpty()) {
    // Only file names are compared, so a file of that name in another folder is turned away too.
    const QString built = ExtractFileName(ChangeFileExt(MapSetPath, QStringLiteral(".QM3")));
    if (built.toUpper() == ExtractFileName(path).toUpper()) return -9;
  }
  const QString local = ResolvePath(path);
  if (path.isEmpty() || !QFileInfo(local).isFile()) return -1;
  std::unique_ptr<FILE, StreamCloser> stream(OpenFileStream(local, "rb"));
  if (!stream) return -2;

  BoundedReader in(stream.get());
  // The fields follow one another without offsets, so unused ones must still be read to reach the
  // next.
  in.be32();  // file mark, not checked
  const int32_t version = in.be32();
  const QString setFile = in.string(LongestHeaderText);
  in.string(LongestHeaderText);  // companion file
  const int kind = in.byte();
  in.byte();  // grid type
  columns = in.be32();
  rows = in.be32();
  in.be32();  // zoom levels
  // Older files hold no description here; reading one would swallow the end mark.
  description = version >= MapVersionDescriptions ? in.string(LongestHeaderText) : QStringLiteral("-");
  const int mark = in.byte();
  if (!in.ok() || mark != SectionEnd) return -3;
  // Sizes no map can have: the map reader would refuse the file, so it is no tile to offer.
  if (columns < 0 || rows < 0 || int64_t(columns) * rows > MaxMapHexes) return -3;
  if (kind != 3 || version > MapFileCurrentVersion) return -1;
  if (!GeoTiles.empty() &&
      ExtractFileName(setFile) != ExtractFileName(GeoTiles[0].SymbolSetName))
    return -4;
  return 1;
}

void ScanTileFolder() {
  // Cleared before the folder test, so an empty TileFolder leaves nothing from an earlier scan.
  TileFilePaths.clear();
  TileSizeTexts.clear();
  TileDescriptions.clear();
  if (TileFolder.isEmpty()) return;
  const QString folder = ResolvePath(WithTrailingSlash(LocalPath(TileFolder)));
  std::vector<QString> found;
  ListFilesMatching(WithTrailingSlash(folder) + QStringLiteral("*.qm3"), found);
  for (const QString& path : found) {
    int columns = 0;
    int rows = 0;
    QString description;
    if (ReadTileHeader(path, columns, rows, description) != 1) continue;
    TileFilePaths.push_back(path);
    TileSizeTexts.push_back(QStringLiteral("(%1,%2)").arg(columns).arg(rows));
    TileDescriptions.push_back(description);
  }
}
