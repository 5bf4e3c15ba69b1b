#include "Pictures.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"

#include <QImageReader>
#include <algorithm>
#include <limits>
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

uint32_t LittleEndian(const QByteArray& bytes, int at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | uchar(bytes[at + i]);
  return value;
}

// The pixel-row layouts of a BMP: uncompressed, with bit fields, with bit fields and alpha; and
// the two run-length ones, whose length only their runs tell.
enum BmpCompression : uint32_t { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitFields = 3, BmpAlphaBitFields = 6 };

// The bytes of a device one at a time, read in blocks from where it stands.
class ByteSource {
 public:
  explicit ByteSource(QIODevice& device) : device_(device) {}
  // The next byte; -1 at the end of the device (or when it cannot be read).
  int next() {
    if (at_ == block_.size()) {
      block_ = device_.read(kBlock);
      at_ = 0;
      if (block_.isEmpty()) return -1;
    }
    return uchar(block_[at_++]);
  }
  // Passes over up to `count` bytes; answers how many there were.
  int64_t skip(int64_t count) {
    int64_t passed = 0;
    while (passed < count && next() >= 0) ++passed;
    return passed;
  }

 private:
  static constexpr qint64 kBlock = 64 * 1024;
  QIODevice& device_;
  QByteArray block_;
  qsizetype at_ = 0;
};

// Whether the run-length rows from the device's position on reach the end of a picture of
// `width` x `rows` before the data ends: its end mark, a move or a line end past its last
// row, or runs that fill its last row. Runs beyond a row's end and the pixels a move passes
// over are the picture's own; only data that stops short leaves rows the reader makes up.
bool RunsReachTheEnd(QIODevice& device, int64_t width, int64_t rows, bool fourBits) {
  ByteSource in(device);
  int64_t x = 0, y = 0;
  const auto reached = [&] { return y >= rows || (y == rows - 1 && x >= width); };
  for (;;) {
    if (reached()) return true;
    const int count = in.next();
    const int value = count < 0 ? -1 : in.next();
    if (value < 0) return false;
    if (count > 0) {  // a run of `count` pixels of one value
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // the line ends
        x = 0;
        ++y;
        break;
      case 1:  // the picture ends
        return true;
      case 2: {  // a move right and on to later rows
        const int right = in.next();
        const int up = right < 0 ? -1 : in.next();
        if (up < 0) return false;
        x += right;
        y += up;
        break;
      }
      default: {  // `value` pixels given one by one, padded to a whole word
        const int64_t bytes = fourBits ? (value + 1) / 2 : value;
        const int64_t there = in.skip(bytes);
        x += fourBits ? std::min<int64_t>(value, there * 2) : there;
        if (there < bytes) return reached();
        if (bytes % 2 != 0) in.skip(1);
      }
    }
  }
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
  const QSize declared = DeclaredPictureSize(reader);
  if (declared.isValid() && PixelCount(declared) > pixelBudget) return false;
  QImage decoded;
  if (!reader.read(&decoded) || decoded.isNull()) return true;
  // A header may claim less than the picture holds.
  if (PixelCount(decoded.size()) > pixelBudget) return false;
  picture = decoded.convertToFormat(QImage::Format_RGB32);
  pixelBudget -= PixelCount(picture.size());
  return true;
}

QSize DeclaredPictureSize(QImageReader& reader) {
  const QSize size = reader.size();
  if (size.width() <= 0 || size.height() == 0 || size.height() == std::numeric_limits<int>::min()) return QSize();
  return QSize(size.width(), size.height() < 0 ? -size.height() : size.height());
}

QSize DeclaredPictureSize(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return DeclaredPictureSize(reader);
}

bool IsCutShortBmp(QIODevice& device) {
  constexpr int FileHeader = 14, OldHeader = 12, InfoHeader = 40, LargestHeader = 124;
  const QByteArray head = device.peek(FileHeader + LargestHeader);
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') return false;
  if (head.size() < FileHeader + 4) return true;
  const uint32_t headerSize = LittleEndian(head, 14, 4);
  // The sizes of the headers BMP files have: the old 12-byte one, then 40, 64, 108 and 124.
  if (headerSize != OldHeader && headerSize != InfoHeader && headerSize != 64 && headerSize != 108 &&
      headerSize != LargestHeader)
    return true;
  if (head.size() < FileHeader + int(headerSize)) return true;
  const bool oldHeader = headerSize == OldHeader;
  const int64_t width = oldHeader ? int16_t(LittleEndian(head, 18, 2)) : int32_t(LittleEndian(head, 18, 4));
  // A negative height is a picture stored top row first.
  const int64_t height = oldHeader ? int16_t(LittleEndian(head, 20, 2)) : int32_t(LittleEndian(head, 22, 4));
  const int64_t rows = height < 0 ? -height : height;
  const uint32_t depth = LittleEndian(head, oldHeader ? 24 : 28, 2);
  const uint32_t compression = oldHeader ? BmpRgb : LittleEndian(head, 30, 4);
  const uint32_t imageSize = oldHeader ? 0 : LittleEndian(head, 34, 4);
  const uint32_t coloursUsed = oldHeader ? 0 : LittleEndian(head, 46, 4);
  if (width <= 0 || rows == 0) return true;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return true;

  // Where the rows begin: where the header says, but never inside the header, its bit-field
  // masks or its colour table, which the reader takes first.
  int64_t tableEnd = FileHeader + headerSize;
  if (headerSize == InfoHeader && compression == BmpBitFields) tableEnd += 12;
  if (headerSize == InfoHeader && compression == BmpAlphaBitFields) tableEnd += 16;
  if (depth <= 8) {
    const int64_t colours = coloursUsed ? coloursUsed : int64_t(1) << depth;
    if (colours > 256) return true;
    tableEnd += colours * (oldHeader ? 3 : 4);
  }
  const int64_t rowsStart = std::max<int64_t>(LittleEndian(head, 10, 4), tableEnd);
  const int64_t pixelBytes = device.size() - rowsStart;
  if (pixelBytes < 0) return true;
  switch (compression) {
    case BmpRgb:
    case BmpBitFields:
    case BmpAlphaBitFields: {
      // Every row is padded to a multiple of four bytes, the last one too.
      const int64_t rowBytes = (width * depth + 31) / 32 * 4;
      return rows > pixelBytes / rowBytes;
    }
    case BmpRle8:
    case BmpRle4: {
      // The image size, when the header gives one, tells how much data there should be; the
      // runs themselves tell whether they reach the last row, whatever that field says.
      if (imageSize > pixelBytes) return true;
      const qint64 at = device.pos();
      if (device.isSequential() || !device.seek(rowsStart)) return true;
      const bool whole = RunsReachTheEnd(device, width, rows, compression == BmpRle4);
      device.seek(at);
      return !whole;
    }
  }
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
