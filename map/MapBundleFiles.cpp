#include "MapBundleFiles.h"

#include "FileSearch.h"
#include "Folders.h"
#include "MapArchive.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"

#include <QFileInfo>

namespace {

// The file as stored, else beside the map, else wherever the search finds it.
QString Resolve(const QString& stored) {
  if (stored.isEmpty()) return {};
  QString path = FindPathNoCase(LocalPath(stored));
  if (path.isEmpty() && !MapPath.isEmpty())
    path = FindPathNoCase(GetMapFolder() + ExtractFileName(stored));
  if (path.isEmpty()) path = LocateFile(stored, GetMapFolder());
  return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

MapBundleFiles CollectMapBundleFiles(bool includeSymbolSet) {
  MapBundleFiles result;
  const QString map = Resolve(MapPath);
  if (map.isEmpty()) {
    result.error = QStringLiteral("Could not locate the map file ") + MapPath;
    return result;
  }
  result.files.push_back(map);

  if (includeSymbolSet) {
    const QString set = Resolve(MapSymbolSetFile);
    if (set.isEmpty()) {
      result.files.clear();
      result.error = QStringLiteral("Could not locate map symbol set files.");
      return result;
    }
    // The set's name is a name, not a pattern: brackets in it are brackets.
    const QFileInfo info(set);
    ListFilesBeginningWith(WithTrailingSlash(info.path()), ChangeFileExt(info.fileName(), QString()),
                           result.files);
  }

  for (int32_t slot : LayerDrawOrder) {
    if (slot < 0 || slot >= int32_t(MapLayers.size())) continue;
    const layer_struct& layer = MapLayers[size_t(slot)];
    if (layer.Kind != LayerImage && layer.Kind != LayerImageAlt) continue;
    for (const map_image_struct& image : layer.Images) {
      const QString& stored = image.FileName;
      if (stored.isEmpty()) continue;
      const QString path = Resolve(stored);
      if (path.isEmpty()) {
        result.files.clear();
        result.error = QStringLiteral("Error: Bitmap not Found: ") + stored;
        return result;
      }
      result.files.push_back(path);
    }
  }
  return result;
}

QString MapBundleFolder() { return DataRootFolder + QStringLiteral("Maps/Bundles/"); }

QString MapBundlePath() {
  return MapBundleFolder() + ChangeFileExt(ExtractFileName(MapPath), QStringLiteral(".QMD"));
}
