#include "PicturesBesideMap.h"

#include "BinaryIO.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"
#include "ReplaceFile.h"

#include <QBuffer>
#include <QHash>

namespace {

// A name beside the map for a picture brought there: its own base name with ".bmp", numbered
// when that name is already taken on disk, so that "a.jpg" and "a.png" (or an unrelated
// "a.bmp" already there) never overwrite each other.
QString FreePictureName(const QString& folder, const QString& baseName) {
  QString candidate = folder + baseName + QStringLiteral(".bmp");
  for (int n = 2; n < 10000 && !FindPathNoCase(candidate).isEmpty(); ++n)
    candidate = folder + baseName + QStringLiteral(" %1.bmp").arg(n);
  return candidate;
}

// A bare name is read from the map's folder, so a picture of a bare name is beside the map.
bool LiesBesideMap(const QString& localName, const QString& mapFolder) {
  const QString folder = ExtractFilePath(localName);
  return folder.isEmpty() || folder.compare(mapFolder, Qt::CaseInsensitive) == 0;
}

// Whether the name the map file stores for the picture leads its reader to it: a whole path
// does; a bare name (its folders the file cannot keep) only when the picture lies beside the map.
bool NamedWhereItLies(const map_image_struct& image) {
  return HowPathIsStored(image.FileName) != StoredPathForm::BareName ||
         LiesBesideMap(LocalPath(image.FileName), GetMapFolder());
}

// Saves a picture that is not yet a BMP beside the map as one there; its name then follows.
// `brought` maps each source already brought during this save to its new name, so a picture
// used twice is copied once. False when the copy could not be saved.
bool BringPictureBesideMap(map_image_struct& image, QHash<QString, QString>& brought) {
  if (image.Pictures.empty() || !image.Pictures[0] || image.Pictures[0]->isNull()) return true;
  const QString stored = LocalPath(image.FileName);
  const QString mapFolder = GetMapFolder();
  const bool isBmp = ExtractFileExt(stored).toUpper() == QLatin1String(".BMP");
  if (isBmp && LiesBesideMap(stored, mapFolder)) return true;
  if (const auto done = brought.constFind(stored); done != brought.constEnd()) {
    image.FileName = done.value();
    return true;
  }
  const QString name = ExtractFileName(stored);
  // A name the map file cannot keep is refused when it is written; no copy is left for it.
  if (!IsFileText(name)) return true;
  const QString target = FreePictureName(mapFolder, name.left(name.size() - ExtractFileExt(name).size()));
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  if (!image.Pictures[0]->save(&buffer, "BMP")) return false;
  const bool saved = WriteFileReplacing(target, [&bmp](FILE* f) {
    return std::fwrite(bmp.constData(), 1, size_t(bmp.size()), f) == size_t(bmp.size());
  });
  if (!saved) return false;
  brought.insert(stored, target);
  image.FileName = target;
  return true;
}

}  // namespace

QString BringPicturesBesideMap(PictureBringing which) {
  if (which == PictureBringing::None) return QString();
  QString unbrought;
  QHash<QString, QString> brought;
  for (int slot : LayerDrawOrder) {
    if (slot < 0 || size_t(slot) >= MapLayers.size()) continue;
    layer_struct& layer = MapLayers[size_t(slot)];
    if (layer.Kind != LayerImage) continue;
    for (map_image_struct& image : layer.Images) {
      if (which == PictureBringing::NamedByNameAlone && NamedWhereItLies(image)) continue;
      if (!BringPictureBesideMap(image, brought) && !NamedWhereItLies(image) && unbrought.isEmpty())
        unbrought = image.FileName;
    }
  }
  return unbrought;
}
