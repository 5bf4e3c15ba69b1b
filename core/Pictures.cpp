#include "Pictures.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"

#include <QImageReader>
#include <vector>

namespace {
// Reads a picture by its content; a file that does not decode leaves the bitmap alone.
bool DecodePicture(const QString& path, QImage& bitmap) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return false;
  bitmap = image.convertToFormat(QImage::Format_RGB32);
  return true;
}

// The file name part of `name` with the extension of `extensionOf`.
QString WithExtensionOf(const QString& name, const QString& extensionOf) {
  return ChangeFileExt(name, ExtractFileExt(extensionOf));
}
}  // namespace

int64_t PixelCount(const QSize& size) { return size.isValid() ? int64_t(size.width()) * size.height() : 0; }

bool LoadImageFile(QImage& bitmap, const QString& name) {
  const QString path = FindPathNoCase(name);
  if (path.isEmpty() || !FileExistsSafe(path)) return false;
  const QString ext = ExtractFileExt(path).toUpper();
  if (ext != QLatin1String(".BMP") && ext != QLatin1String(".JPG") && ext != QLatin1String(".PNG"))
    return false;
  return DecodePicture(path, bitmap);
}

bool DecodePictureWithinBudget(const QString& path, int64_t& pixelBudget, QImage& picture) {
  picture = QImage();
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QSize declared = reader.size();
  if (declared.isValid() && PixelCount(declared) > pixelBudget) return false;
  QImage decoded;
  if (!reader.read(&decoded) || decoded.isNull()) return true;
  // A header may claim less than the picture holds.
  if (PixelCount(decoded.size()) > pixelBudget) return false;
  picture = decoded.convertToFormat(QImage::Format_RGB32);
  pixelBudget -= PixelCount(picture.size());
  return true;
}

QString PictureKindFolder(char kind) {
  const QString pictures = PicturesFolder();
  switch (kind) {
    case 'I': return pictures + QStringLiteral("Icons/");
    case 'L': return pictures + QStringLiteral("Leaders/");
    case 'N': return pictures + QStringLiteral("Nation-Force/");
    case 'S': return pictures + QStringLiteral("System/");
    case 'W': return pictures + QStringLiteral("Weapons/");
  }
  return pictures;
}

bool LoadPicture(QImage& bitmap, QString& path, char kind) {
  const QString given = LocalPath(path);
  const QString folder = ExtractFilePath(given);
  const QString fileName = ExtractFileName(given);
  const bool ownExtension = ExtractFileExt(given).size() >= 4;
  QString candidate = ownExtension ? given : ChangeFileExt(given, QStringLiteral(".JPG"));

  auto tryLoad = [&](const QString& file) {
    const QString found = FindPathNoCase(file);
    if (found.isEmpty() || !FileExistsSafe(found) || !DecodePicture(found, bitmap)) return false;
    path = found;
    return true;
  };

  for (int pass = 1; pass <= 2; ++pass) {
    if (tryLoad(candidate)) return true;
    candidate = folder + WithExtensionOf(fileName, candidate);
    if (tryLoad(candidate)) return true;
    if (kind != 0) {
      candidate = PictureKindFolder(kind) + WithExtensionOf(fileName, candidate);
      if (tryLoad(candidate)) return true;
    }
    candidate = ProgramFolder + WithExtensionOf(fileName, candidate);
    std::vector<QString> everywhere;
    ListFilesRecursive(candidate, everywhere);
    for (const QString& file : everywhere)
      if (tryLoad(file)) return true;
    if (ownExtension || pass == 2) return false;
    const bool wasJpeg = ExtractFileExt(candidate).toUpper() == QLatin1String(".JPG");
    candidate = ChangeFileExt(candidate, wasJpeg ? QStringLiteral(".BMP") : QStringLiteral(".JPG"));
  }
  return false;
}

QString PickBitmapFile(const QString& title) {
  FileDialogRequest request;
  request.title = title;
  request.folder = ProgramFolder;
  request.filter = QStringLiteral("Windows Bitmap Files (*.BMP)|*.bmp|All Files|*.*");
  const std::optional<QString> chosen = Dialogs().openFile(request);
  if (!chosen || !FileExistsSafe(*chosen)) return {};
  return *chosen;
}
