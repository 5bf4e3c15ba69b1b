#pragma once
// The pixel format a picture file stores, named as the new-map dialog's picture info shows it
// ("1Bit", "4Bit", "8Bit", "15Bit", "16Bit", "24Bit", "32Bit", "Custom", "Device"). Read from
// the file's own header: a decoder widens what it reads (a 24-bit BMP or PNG decodes to 32 bits).
#include <QImage>
#include <QString>

// `decoded` is the format the decoder reports for the file: it names a JPEG's depth and any
// file whose header is not a BMP's or a PNG's.
QString StoredPixelFormatName(const QString& path, QImage::Format decoded);
