#pragma once
// A file opened for reading through a stdio buffer of a chosen size (none for 0), so that a
// reader's fast paths over the buffered bytes meet the buffer's end at every place.
#include <QFile>
#include <QString>
#include <cstdio>
#include <memory>

struct SmallBufferStream {
  std::unique_ptr<char[]> buffer;
  FILE* f = nullptr;
  SmallBufferStream(const QString& path, size_t bufferBytes) {
    f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (f && bufferBytes > 0) {
      buffer.reset(new char[bufferBytes]);
      std::setvbuf(f, buffer.get(), _IOFBF, bufferBytes);
    } else if (f) {
      std::setvbuf(f, nullptr, _IONBF, 0);
    }
  }
  ~SmallBufferStream() {
    if (f) std::fclose(f);
  }
  SmallBufferStream(const SmallBufferStream&) = delete;
  SmallBufferStream& operator=(const SmallBufferStream&) = delete;
};
