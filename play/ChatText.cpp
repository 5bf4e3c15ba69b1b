/*
 * Converts between chat messages and their datagrams, capping the bytes in each direction.
 */
#include "ChatText.h"

QString ChatShownText(const QByteArray& datagram) {
  QString shown;
  const int length = std::min<int>(int(datagram.size()), ChatShownBytes);
  shown.reserve(length);
  for (int i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(datagram[i]);
    // Skipped bytes still count towards the limit: 1024 bytes holding 24 line breaks show 1000
    // characters.
    if (byte < 32 || (byte >= 127 && byte < 160)) continue;
    shown += QChar(byte);
  }
  return shown;
}

QByteArray ChatDatagram(const QString& name, const QString& text) {
  QByteArray bytes = (name + QStringLiteral(": ") + text).toLatin1();
  if (bytes.size() > ChatSentBytes) bytes.truncate(ChatSentBytes);
  return bytes;
}
