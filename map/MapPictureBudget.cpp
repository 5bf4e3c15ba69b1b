/*
 * Works out how many pixels the map's picture files come to when loaded together, and whether one
 * more or one replaced picture still fits. The picture layers are walked into a set of found
 * files, their declared sizes are summed, and the new picture is added on top. Nothing is cached
 * between calls, so each answer reflects the layers and files of that moment.
 */
#include "MapPictureBudget.h"

#include "FileLimits.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"
#include "Pictures.h"

#include <QSet>

QString FindImageLayerFile(const QString& name) {
  QString path = FindPathNoCase(LocalPath(name));
  if (path.isEmpty()) path = FindBesideFile(MapPath, name);
  return path;
}

bool IsDecodedPictureFile(const QString& path) {
  const QString extension = ExtractFileExt(path).toUpper();
  return extension == QLatin1String(".BMP") || extension == QLatin1String(".JPG") ||
         extension == QLatin1String(".PNG");
}

namespace {
// The picture files of the map's entries, each once, the skipped entry left out.
QSet<QString> PictureFiles(int skipLayer, int skipEntry) {
  const FolderListingCache listings;
  QSet<QString> files;
  for (int slot = 0; slot < int(MapLayers.size()); ++slot) {
    const layer_struct& layer = MapLayers[size_t(slot)];
    if (layer.Kind != LayerImage) continue;
    for (int i = 0; i < int(layer.Images.size()); ++i) {
      if (slot == skipLayer && i == skipEntry) continue;
      const QString path = FindImageLayerFile(layer.Images[size_t(i)].FileName);
      // The set holds found paths, so two entries for one file count once.
      if (IsDecodedPictureFile(path)) files.insert(path);
    }
  }
  return files;
}

// Summed in 64 bits: 30 files of 10000 x 10000 pixels already pass what 32 bits hold.
int64_t DeclaredPixels(const QSet<QString>& files) {
  int64_t pixels = 0;
  for (const QString& path : files) pixels += PixelCount(DeclaredPictureSize(path));
  return pixels;
}
}  // namespace

int64_t MapPicturePixels(int skipLayer, int skipEntry) {
  return DeclaredPixels(PictureFiles(skipLayer, skipEntry));
}

QString MapPictureBudgetProblem(const QString& what, const QString& path, const QSize& size,
                                int skipLayer, int skipEntry) {
  const QSet<QString> files = PictureFiles(skipLayer, skipEntry);
  // Stored names go through the same lookup, so the paths can be compared. When nothing is found,
  // the picture counts in full.
  const QString found = path.isEmpty() ? QString() : FindPathNoCase(path);
  // A file the map already shows is loaded once, however many entries name it.
  const int64_t added = !found.isEmpty() && files.contains(found) ? 0 : PixelCount(size);
  const int64_t total = DeclaredPixels(files) + added;
  // A total exactly at the limit still fits.
  if (total <= MaxMapPicturePixels) return QString();
  return QStringLiteral("%1 (%2 x %3 pixels) would bring the map's pictures to %4 pixels together, "
                        "more than the %5 pixels a map's pictures may hold: the map would not show "
                        "them all when it is opened again. Nothing was changed.")
      .arg(what)
      .arg(size.width())
      .arg(size.height())
      .arg(total)
      .arg(MaxMapPicturePixels);
}
