#pragma once
// A file opened for reading through a stdio buffer of a chosen size (none for 0), so that a
// reader's fast paths over the buffered bytes meet the buffer's end at every place.
#include "TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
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

// Every shortened copy of `bytes` (cut after 0 to size - 1 bytes), written to `path` and opened
// with no buffer, a tiny one and a page-sized one: where a damaged file ends must not matter.
inline void ForEveryCutAndBuffer(const QString& path, const QByteArray& bytes,
                                 const std::function<void(FILE*, int cut, size_t buffer)>& read) {
  for (size_t buffer : {size_t(0), size_t(5), size_t(4096)}) {
    for (int cut = 0; cut < bytes.size(); ++cut) {
      WriteAllBytes(path, bytes.left(cut));
      SmallBufferStream s(path, buffer);
      if (!s.f) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return;
      }
      read(s.f, cut, buffer);
    }
  }
}
