/*
 * Loads the pattern pictures into one global list and makes object fills from them. A pattern
 * index is a position in that list, so adding or removing a file can change which picture an index
 * means after the next load.
 */
#include "ObjectBrushes.h"

#include "ColorHelpers.h"
#include "LayerAccess.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

std::vector<QImage> ObjectBrushImages;

int LoadObjectBrushImages(const QString& folder) {
  ObjectBrushImages.clear();
  const QDir dir(folder);
  if (!dir.exists()) return 0;
  QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& file : files) {
    if (file.suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) != 0) continue;
    QImage picture(file.filePath());
    // A file that cannot be decoded takes no index; the next picture moves up into its place.
    if (picture.isNull()) continue;
    ObjectBrushImages.push_back(picture.convertToFormat(QImage::Format_RGB32));
  }
  return int(ObjectBrushImages.size());
}

bool IsBlankBitmap(const QImage& bitmap) {
  for (int x = 0; x < bitmap.width(); ++x)
    for (int y = 0; y < bitmap.height(); ++y) {
      // The mask drops the alpha byte, so only the colour decides. A bitmap without pixels counts
      // as blank.
      const QRgb pixel = bitmap.pixel(x, y) & 0xFFFFFF;
      if (pixel != 0 && pixel != 0xFFFFFF) return false;
    }
  return true;
}

QImage ObjectBrushPicture(int pattern, TColor penColour, TColor brushColour) {
  if (pattern < 0 || pattern >= int(ObjectBrushImages.size())) return QImage();
  QImage picture = ObjectBrushImages[size_t(pattern)].convertToFormat(QImage::Format_RGB32);
  if (!IsBlankBitmap(picture)) return picture;
  const QRgb pen = TColorToRgb(penColour) | 0xFF000000u;
  const QRgb brush = TColorToRgb(brushColour) | 0xFF000000u;
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // IsBlankBitmap has let only black and white through, so a pixel that is not black must be
    // white.
    for (int x = 0; x < picture.width(); ++x) line[x] = (line[x] & 0xFFFFFF) == 0 ? pen : brush;
  }
  return picture;
}

int SetObjectBrushBitmap(const QImage& bitmap, int object, int layer) {
  layer_struct* l = LayerAt(layer);
  if (!l || object < 0 || object >= int(l->Objects.size())) return 0;
  l->Objects[size_t(object)].BrushBitmap =
      std::make_shared<QImage>(bitmap.convertToFormat(QImage::Format_RGB888));
  return 1;
}
