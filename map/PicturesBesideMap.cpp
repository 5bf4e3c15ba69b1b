#include "PicturesBesideMap.h"

#include "BinaryIO.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"
#include "ReplaceFile.h"

#include <QFile>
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
// used twice is copied once; `saved` takes the copy made. False when the copy could not be
// saved (`reason` then says why, when the system does).
bool BringPictureBesideMap(map_image_struct& image, QHash<QString, QString>& brought, QString& saved,
                           QString& reason) {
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
  // Every numbered name taken: nothing there is written over (nor removed when the write fails).
  if (!FindPathNoCase(target).isEmpty()) return false;
  const QByteArray bmp = BmpFileBytes(*image.Pictures[0]);
  if (bmp.isEmpty()) return false;
  const SaveOutcome outcome = SaveFileReplacing(target, BytesWriter(bmp));
  if (!outcome.written()) {
    reason = outcome.reason;
    return false;
  }
  saved = target;
  brought.insert(stored, target);
  image.FileName = target;
  return true;
}

}  // namespace

void BroughtPictures::takeBack() {
  for (const QString& copy : saved_) QFile::remove(copy);
  saved_.clear();
  for (const Renamed& r : renamed_)
    if (r.layer < MapLayers.size() && r.image < MapLayers[r.layer].Images.size())
      MapLayers[r.layer].Images[r.image].FileName = r.name;
  renamed_.clear();
}

BroughtPictures BringPicturesBesideMap(PictureBringing which) {
  BroughtPictures outcome;
  if (which == PictureBringing::None) return outcome;
  QHash<QString, QString> brought;
  for (int slot : LayerDrawOrder) {
    if (slot < 0 || size_t(slot) >= MapLayers.size()) continue;
    layer_struct& layer = MapLayers[size_t(slot)];
    if (layer.Kind != LayerImage) continue;
    for (size_t i = 0; i < layer.Images.size(); ++i) {
      map_image_struct& image = layer.Images[i];
      if (which == PictureBringing::NamedByNameAlone && NamedWhereItLies(image)) continue;
      const QString name = image.FileName;
      QString saved, reason;
      const bool done = BringPictureBesideMap(image, brought, saved, reason);
      if (!saved.isEmpty()) outcome.saved_.push_back(saved);
      if (image.FileName != name) outcome.renamed_.push_back({size_t(slot), i, name});
      if (!done && !NamedWhereItLies(image) && outcome.unbrought.isEmpty()) {
        outcome.unbrought = image.FileName;
        outcome.reason = reason;
      }
    }
  }
  return outcome;
}
