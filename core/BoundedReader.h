#pragma once
// Reads the program's binary encodings while counting the bytes left in the file, so that a
// cut-off file or a stored count larger than the file can hold is noticed instead of read as
// data: after the first value the file does not hold, every read answers 0 and ok() stays false.
#include "ArrayHelpers.h"
#include "BinaryIO.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
  // What the stream's buffer holds of it is taken in one step (byte b is U+00bb).
  QString string(int maxChars = std::numeric_limits<int>::max()) {
    QString text;
    for (int n = 0; n < maxChars;) {
      const unsigned char* p;
      const size_t buffered = ok_ ? BufferedBytes(stream_, p) : 0;
      const size_t scan = std::min<size_t>({buffered, size_t(maxChars - n), size_t(left_)});
      if (scan > 0) {
        const void* end = std::memchr(p, 0, scan);
        const size_t chars = end ? size_t(static_cast<const unsigned char*>(end) - p) : scan;
        const QLatin1StringView run(reinterpret_cast<const char*>(p), qsizetype(chars));
        if (end && text.isEmpty()) text = chars > 0 ? QString(run) : QString();
        else text.append(run);
        const size_t used = end ? chars + 1 : chars;
        take(int64_t(used));
        ConsumeBuffered(stream_, used);
        if (end) return text;
        n += int(chars);
        continue;
      }
      // Nothing buffered: one byte the plain way, which fills the buffer again.
      if (!take(1)) return {};
      const int c = ReadByte(stream_);
      if (c == 0) return text;
      text.append(QChar(static_cast<char16_t>(c)));
      ++n;
    }
    return text;
  }
  // string(), read into `text`: a stored text equal to the one `text` holds keeps its data, so
  // records read over the ones they replace cost no allocation for unchanged texts.
  void string(QString& text, int maxChars = std::numeric_limits<int>::max()) {
    const unsigned char* p;
    if (ok_ && left_ > 0 && maxChars > 0 && BufferedBytes(stream_, p) > 0 && *p == 0) {
      // the common empty text
      --left_;
      ConsumeBuffered(stream_, 1);
      if (!text.isNull()) text = QString();
      return;
    }
    readOver(text, maxChars);
  }
  // The next `n` bytes (at most kRunBytes) in one piece, straight from the stream's buffer when
  // it holds them: records of fixed layout are decoded from there. Null, and ok() false, when
  // the file does not hold them. Valid until the next read.
  static constexpr int kRunBytes = 128;
  const unsigned char* run(int n) {
    if (n > kRunBytes || !take(n)) {
      ok_ = false;
      return nullptr;
    }
    const unsigned char* p;
    if (BufferedBytes(stream_, p) >= size_t(n)) {
      ConsumeBuffered(stream_, size_t(n));
      return p;
    }
    if (std::fread(scratch_, 1, size_t(n), stream_) != size_t(n)) {
      ok_ = false;
      return nullptr;
    }
    return scratch_;
  }
  // A stored count: not negative, and no more entries than `entryBytes` each can fill.
  int count(int64_t entryBytes) { return count(be32(), entryBytes); }
  // The same for a count already taken from the file (as part of a run).
  int count(int32_t n, int64_t entryBytes) {
    if (!CountFits(n, entryBytes, left_)) fail();
    return ok_ ? n : 0;
  }
  // Whether `n` entries of `entryBytes` each can be held by `left` bytes.
  static bool CountFits(int32_t n, int64_t entryBytes, int64_t left) {
    // n > left / e, told by a product where it cannot overflow: a division per count is
    // a large part of reading a long run of small records.
    const int64_t e = entryBytes > 0 ? entryBytes : 1;
    const bool tooMany = e < (int64_t(1) << 31) ? int64_t(n) * e > left : n > left / e;
    return n >= 0 && !tooMany;
  }
  // The bytes the stream's buffer holds of the rest of the file (none once a reading has
  // failed), for a reader of whole records (RecordCursor), and taking `n` of them once read.
  size_t buffered(const unsigned char*& p) const {
    const size_t n = ok_ ? BufferedBytes(stream_, p) : 0;
    if (n == 0) p = nullptr;
    return std::min<size_t>(n, size_t(left_));
  }
  void skip(size_t n) {
    left_ -= int64_t(n);
    ConsumeBuffered(stream_, n);
  }
  void intList(DynamicArray<int>& list) {
    const int n = count(4);
    if (n == 0) {
      list.clear();
      return;
    }
    list.resize(size_t(n));
    const unsigned char* p;
    if (n > 0 && BufferedBytes(stream_, p) >= size_t(n) * 4) {
      // count() has checked the file holds them
      take(int64_t(n) * 4);
      for (int& v : list) {
        v = BigEndianAt(p);
        p += 4;
      }
      ConsumeBuffered(stream_, size_t(n) * 4);
      return;
    }
    for (int& v : list) v = be32();
  }
  // A value the writer always writes the same; anything else means the file is damaged.
  void marker(int32_t expected) {
    if (be32() != expected) fail();
  }

 private:
  // string(text) past its empty case.
  void readOver(QString& text, int maxChars) {
    const unsigned char* p;
    const size_t buffered = ok_ ? BufferedBytes(stream_, p) : 0;
    const size_t scan = std::min<size_t>({buffered, size_t(std::max(maxChars, 0)), size_t(left_)});
    if (scan > 0) {
      if (const void* end = std::memchr(p, 0, scan)) {
        const auto n = static_cast<const unsigned char*>(end) - p;
        take(n + 1);
        ConsumeBuffered(stream_, size_t(n) + 1);
        const QLatin1StringView stored(reinterpret_cast<const char*>(p), n);
        if (n == 0) {
          if (!text.isNull()) text = QString();
        } else if (text.size() != n || text != stored) {
          text = stored;
        }
        return;
      }
    }
    QString read = string(maxChars);
    if (read.isNull() != text.isNull() || read != text) text = std::move(read);
  }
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
  unsigned char scratch_[kRunBytes];
};
