#include "StoredPixelFormat.h"

#include <QFile>
#include <QtEndian>

namespace {
QString DecodedFormatName(QImage::Format format) {
  switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return QStringLiteral("1Bit");
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: return QStringLiteral("8Bit");
    case QImage::Format_RGB555: return QStringLiteral("15Bit");
    case QImage::Format_RGB16: return QStringLiteral("16Bit");
    case QImage::Format_RGB888: return QStringLiteral("24Bit");
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return QStringLiteral("32Bit");
    case QImage::Format_Invalid: return QStringLiteral("Device");
    default: return QStringLiteral("Custom");
  }
}

QString BitsName(int bits) {
  switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32: return QString::number(bits) + QStringLiteral("Bit");
    default: return QStringLiteral("Custom");
  }
}

// A BMP's bits per pixel: from the core header (12 bytes) or the info header and its
// successors. 16 bits are 5-5-5 unless bit fields give green six bits.
QString BmpFormatName(const QByteArray& head) {
  const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
  const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
  const quint32 headerSize = u32(14);
  const int bits = headerSize == 12 ? u16(24) : u16(28);
  if (bits != 16) return BitsName(bits);
  constexpr quint32 BitFields = 3;
  const bool sixBitGreen =
      headerSize >= 40 && head.size() >= 62 && u32(30) == BitFields && u32(58) == 0x07E0;
  return sixBitGreen ? QStringLiteral("16Bit") : QStringLiteral("15Bit");
}

// A PNG's bits per pixel: the sample depth times the channels of its colour type.
QString PngFormatName(const QByteArray& head) {
  const int depth = quint8(head[24]);
  int channels = 0;
  switch (quint8(head[25])) {
    case 0:
    case 3: channels = 1; break;  // grey, palette
    case 2: channels = 3; break;  // RGB
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGB and alpha
  }
  return BitsName(depth * channels);
}
}  // namespace

QString StoredPixelFormatName(const QString& path, QImage::Format decoded) {
  QFile file(path);
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
  if (head.size() >= 30 && head.startsWith("BM")) return BmpFormatName(head);
  if (head.size() >= 26 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR")
    return PngFormatName(head);
  // A JPEG stores eight bits per sample: one sample a pixel in grey, else three.
  if (head.startsWith("\xFF\xD8"))
    return decoded == QImage::Format_Grayscale8 ? QStringLiteral("8Bit") : QStringLiteral("24Bit");
  return DecodedFormatName(decoded);
}
