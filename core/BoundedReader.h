#pragma once
// Reads the program's binary encodings while counting the bytes left in the file, so that a
// cut-off file or a stored count larger than the file can hold is noticed instead of read as
// data: after the first value the file does not hold, every read answers 0 and ok() stays false.
#include "ArrayHelpers.h"
#include "BinaryIO.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <limits>

class BoundedReader {
 public:
  explicit BoundedReader(FILE* stream) : stream_(stream), left_(BytesLeft(stream)) {}

  bool ok() const { return ok_; }
  void fail() { ok_ = false; }
  int64_t left() const { return left_; }
  FILE* stream() const { return stream_; }
  // After another reader has read from the stream.
  void resync() { left_ = BytesLeft(stream_); }

  int32_t be32() {
    if (!take(4)) return 0;
    return ReadBigEndianInt(stream_);
  }
  int byte() {
    if (!take(1)) return 0;
    return ReadByte(stream_);
  }
  // Base-250 numbers of the previous version's files: two bytes (high * 250 + low) or four.
  int base250Short() {
    if (!take(2)) return 0;
    return ReadBase250Short(stream_);
  }
  int base250Int() {
    if (!take(4)) return 0;
    return ReadBase250Int(stream_);
  }
  // Up to a zero byte (consumed) or `maxChars` characters; a file that ends first is damaged.
  QString string(int maxChars = std::numeric_limits<int>::max()) {
    QString text;
    for (int n = 0; n < maxChars; ++n) {
      if (!take(1)) return {};
      const int c = ReadByte(stream_);
      if (c == 0) return text;
      text.append(QChar(static_cast<char16_t>(c)));
    }
    return text;
  }
  // A stored count: not negative, and no more entries than `entryBytes` each can fill.
  int count(int64_t entryBytes) {
    const int32_t n = be32();
    if (n < 0 || n > left_ / (entryBytes > 0 ? entryBytes : 1)) fail();
    return ok_ ? n : 0;
  }
  void intList(DynamicArray<int>& list) {
    const int n = count(4);
    list.resize(size_t(n));
    for (int& v : list) v = be32();
  }
  // A value the writer always writes the same; anything else means the file is damaged.
  void marker(int32_t expected) {
    if (be32() != expected) fail();
  }

 private:
  bool take(int64_t n) {
    if (!ok_ || left_ < n) {
      ok_ = false;
      return false;
    }
    left_ -= n;
    return true;
  }
  FILE* stream_;
  int64_t left_;
  bool ok_ = true;
};
