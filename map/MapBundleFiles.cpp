#include "MapBundleFiles.h"

#include "FileSearch.h"
#include "Folders.h"
#include "MapArchive.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"
#include "SetCompanionFiles.h"

#include <QFileInfo>
#include <functional>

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

// The folder of `path`, ending in '/'.
QString FolderOf(const QString& path) { return WithTrailingSlash(QFileInfo(path).path()); }

// Adds the plain files of `folder` whose names begin with `prefix`, each packed under `packedAs`
// followed by the rest of its name; with `keep`, only those whose packed name `keep` accepts.
void AddFilesNamedAfter(const QString& folder, const QString& prefix, const QString& packedAs,
                        MapBundleFiles& result, const std::function<bool(const QString&)>& keep = {}) {
  std::vector<QString> found;
  ListFilesBeginningWith(folder, prefix, found);
  for (const QString& path : found) {
    const QString packed = packedAs + ExtractFileName(path).mid(prefix.size());
    if (keep && !keep(packed)) continue;
    result.files.push_back(path);
    result.names.push_back(packed);
  }
}

// The terrain set's files: every file named after the set (the set, its sheets, line
// definitions, links, twins, the unit set of its name). A set reached through a link has its
// own files where the file the link leads to lies, named after that file: they are packed under
// the set's name as the map has it, so that the unpacked map finds them beside it; files named
// after the link beside it come along where the set has no file of that name.
void AddSetFiles(const QString& set, MapBundleFiles& result) {
  // The set's name is a name, not a pattern: brackets in it are brackets.
  const QString folder = FolderOf(set);
  const QString named = ChangeFileExt(ExtractFileName(set), QString());
  const QString lies = SetCompanionPath(set, QString());
  if (lies == ChangeFileExt(set, QString())) {
    AddFilesNamedAfter(folder, named, named, result);
    return;
  }
  const size_t first = result.names.size();
  AddFilesNamedAfter(FolderOf(lies), ExtractFileName(lies), named, result);
  const size_t end = result.names.size();
  AddFilesNamedAfter(folder, named, named, result, [&result, first, end](const QString& packed) {
    for (size_t i = first; i < end; ++i)
      if (result.names[i].compare(packed, Qt::CaseInsensitive) == 0) return false;
    return true;
  });
}

void AddUnderOwnName(const QString& path, MapBundleFiles& result) {
  result.files.push_back(path);
  result.names.push_back(ExtractFileName(path));
}

}  // namespace

MapBundleFiles CollectMapBundleFiles(bool includeSymbolSet) {
  MapBundleFiles result;
  const QString map = Resolve(MapPath);
  if (map.isEmpty()) {
    result.error = QStringLiteral("Could not locate the map file ") + MapPath;
    return result;
  }
  AddUnderOwnName(map, result);

  if (includeSymbolSet) {
    const QString set = Resolve(MapSymbolSetFile);
    if (set.isEmpty()) {
      result.files.clear();
      result.names.clear();
      result.error = QStringLiteral("Could not locate map symbol set files.");
      return result;
    }
    AddSetFiles(set, result);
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
        result.names.clear();
        result.error = QStringLiteral("Error: Bitmap not Found: ") + stored;
        return result;
      }
      AddUnderOwnName(path, result);
    }
  }
  return result;
}

QString MapBundleFolder() { return DataRootFolder + QStringLiteral("Maps/Bundles/"); }

QString MapBundlePath() {
  return MapBundleFolder() + ChangeFileExt(ExtractFileName(MapPath), QStringLiteral(".QMD"));
}
