/*
 * Fills in missing tile pictures by borrowing the main window: each tile is opened as the current
 * map, and the resulting map buffer is cropped and saved as a bitmap. The shared layers, map path
 * and change flag are overwritten on the way, so a map being edited does not survive a run. A tile
 * that already has a picture is skipped before it touches that state.
 */
#include "TileImages.h"

#include "FileSystem.h"
#include "Folders.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "Paths.h"
#include "TileFolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
bool HasPicture(const QString& tile) {
  const QString found = FindPathNoCase(ChangeFileExt(tile, QStringLiteral(".bmp")));
  return !found.isEmpty() && QFileInfo(found).isFile();
}

// Pictures are the maker's own tile library's: written only in an installation whose shared data
// folder is "MARN Shared", and only below that folder, never beside a user's tiles elsewhere.
bool MayMakePicturesIn(const QString& folder) {
  if (!DataRootFolder.contains(QLatin1String("MARN Shared"))) return false;
  const QString root = QDir::cleanPath(QFileInfo(LocalPath(DataRootFolder)).absoluteFilePath());
  const QString inside = QDir::cleanPath(QFileInfo(LocalPath(folder)).absoluteFilePath());
  // The added slash keeps a sibling such as "MARN Shared2" from passing as a folder below "MARN
  // Shared".
  return inside.compare(root, Qt::CaseInsensitive) == 0 ||
         inside.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive);
}
}  // namespace

void GenerateTileImages(const QString& folder) {
  const QString start = folder.isEmpty() ? TileFolder : folder;
  if (start.isEmpty() || MainForm == nullptr || !MayMakePicturesIn(start)) return;
  std::vector<QString> tiles;
  ListFilesRecursive(WithTrailingSlash(LocalPath(start)) + QStringLiteral("*.qm3"), tiles);
  for (const QString& tile : tiles) {
    if (HasPicture(tile)) continue;
    ClearMapLayers();
    MapPath = tile;
    MapChanged = 0;
    if (MainForm->OpenMap(tile, false) != 1 || MapBuffer.isNull()) continue;
    int x = 0;
    int y = 0;
    HexToBufferPixel(MapData.HexCount - 1, false, x, y);
    // A position of 0 or less keeps the full width; x = 900 on an 800-pixel buffer is held to 800.
    const int width = x > 0 ? std::min(x, MapBuffer.width()) : MapBuffer.width();
    const int height = y > 0 ? std::min(y, MapBuffer.height()) : MapBuffer.height();
    MapBuffer.copy(0, 0, width, height).save(ChangeFileExt(tile, QStringLiteral(".bmp")), "BMP");
  }
  GeoTiles.clear();
  ClearMapLayers();
}
