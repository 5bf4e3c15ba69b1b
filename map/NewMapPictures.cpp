#include "NewMapPictures.h"

#include "Bitmaps.h"
#include "FileText.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "MapPictureBudget.h"
#include "Paths.h"
#include "Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>
#include <memory>

namespace {
// Writes a BMP through a temporary file, so a failed write leaves no half file under the name.
bool SaveBmp(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "BMP");
  if (!writer.write(image)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

map_image_struct NewEntry(int levels) {
  map_image_struct entry;
  entry.Extra = levels - 1;
  entry.Transparent = 0;
  entry.Position.assign(size_t(std::max(1, levels)), QPoint(-1, -1));
  entry.Pictures.assign(1, nullptr);
  return entry;
}
}  // namespace

LargePictureAllowance::LargePictureAllowance(int megabytes)
    : previous_(QImageReader::allocationLimit()) {
  QImageReader::setAllocationLimit(std::max(previous_, megabytes));
}

LargePictureAllowance::~LargePictureAllowance() { QImageReader::setAllocationLimit(previous_); }

QString NewMapPictureFileName(const QString& mapPath, int index, int levels, int piece) {
  const QString name = ExtractFileName(mapPath);
  // The map file stores the bare name, so that name has to be one it can keep; the folder is
  // the map's own, wherever that is.
  const QString base = ExtractFilePath(mapPath) + SpelledFileText(name.left(name.size() - ExtractFileExt(name).size()));
  const QString nn = piece < 0 ? QStringLiteral("01") : QStringLiteral("0%1").arg(piece);
  return base + QStringLiteral("_L%1_ZM%2_").arg(index).arg(levels) + nn + QStringLiteral(".BMP");
}

int MakeNewMapPictureLayer(const new_map_picture_struct& picture, int index, int levels,
                           const QSize& mapPixels,
                           const std::function<void(const QString&)>& progress, QString& error) {
  auto tell = [&progress](const QString& text) {
    if (progress) progress(text);
  };
  // The new layer's file holds the picture at its own size, or at the map's when stretched: no
  // more pixels than the map's pictures may hold together, checked before anything is decoded
  // where the picture's header tells its size.
  const auto tooMany = [&](const QSize& size) {
    error = MapPictureBudgetProblem(QStringLiteral("The picture ") + picture.path, QString(),
                                    picture.scaleToMap == 1 && !mapPixels.isEmpty() ? mapPixels : size);
    return !error.isEmpty();
  };
  if (tooMany(DeclaredPictureSize(picture.path))) return -1;
  QImage loaded;
  bool read = false;
  {
    LargePictureAllowance allowance;
    read = LoadImageFile(loaded, picture.path);
  }
  if (!read) {
    error = QStringLiteral("Could not read the picture ") + picture.path +
            QStringLiteral("; no image layer was made from it.");
    return -1;
  }
  if (tooMany(loaded.size())) return -1;
  if (!HasRoomForLayers()) {
    error = QStringLiteral("The map already holds as many layers as a map can; no image layer "
                           "was made from ") + picture.path + QLatin1Char('.');
    return -1;
  }
  const int slot = AllocLayerSlot();
  tell(QStringLiteral("Processing Layer %1...").arg(index));
  layer_struct& layer = MapLayers[size_t(slot)];
  layer.Kind = LayerImage;
  layer.On = 1;
  layer.ConfigFlag = 0;
  layer.PinLevel = 100;
  layer.Name = QStringLiteral("Image Layer %1").arg(index);
  layer.ZoomFrom = 10;
  layer.ZoomTo = 200;

  QStringList written;
  auto fail = [&](const QString& file) {
    for (const QString& done : written) QFile::remove(done);
    error = QStringLiteral("Could not write the picture file ") + file +
            QStringLiteral("; no image layer was made from ") + picture.path + QLatin1Char('.');
    FreeLayerContents(slot);
    return -1;
  };

  if (picture.chop != 1) {
    map_image_struct entry = NewEntry(levels);
    auto bitmap = std::make_shared<QImage>();
    if (picture.scaleToMap == 1 && loaded.size() != mapPixels && !mapPixels.isEmpty()) {
      StretchBitmap(loaded, *bitmap, mapPixels.width(), mapPixels.height(), false);
      loaded = QImage();  // the stretched copy replaces the picture
    } else {
      *bitmap = std::move(loaded);
    }
    const QString file = NewMapPictureFileName(MapPath, index, levels, -1);
    entry.Position[0] = QPoint(picture.x, picture.y);
    entry.FileName = ExtractFileName(file);
    if (!SaveBmp(*bitmap, file)) return fail(file);
    entry.Pictures[0] = bitmap;
    layer.Images = {entry};
    return slot;
  }

  // Cut at the picture's own size; the last column and row take what the division leaves.
  const int w = loaded.width();
  const int h = loaded.height();
  const int pieceW = w / 3;
  const int pieceH = h / 3;
  DynamicArray<map_image_struct> entries;
  for (int k = 0; k < 9; ++k) {
    const int r = k / 3;
    const int c = k % 3;
    const QRect area(c * pieceW, r * pieceH, c == 2 ? w - 2 * pieceW : pieceW,
                     r == 2 ? h - 2 * pieceH : pieceH);
    map_image_struct entry = NewEntry(levels);
    auto bitmap = std::make_shared<QImage>(loaded.copy(area));
    const QString file = NewMapPictureFileName(MapPath, index, levels, k);
    entry.Position[0] = QPoint(picture.x + c * pieceW, picture.y + r * pieceH);
    entry.FileName = ExtractFileName(file);
    tell(QStringLiteral("Saving ") + file);
    if (!SaveBmp(*bitmap, file)) return fail(file);
    written << file;
    entry.Pictures[0] = bitmap;
    entries.push_back(std::move(entry));
  }
  MapLayers[size_t(slot)].Images = std::move(entries);
  return slot;
}
