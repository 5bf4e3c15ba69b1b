#pragma once
// Reads one record of many small values from the bytes the stream's buffer already holds,
// with the counting reader's checks made against a pointer of its own instead of the stream:
// a long run of records then costs a few instructions per value. When the record does not lie
// whole in the buffer (it falls across the buffer's end, or the file is damaged) nothing is
// taken, and the record is read again through the reader itself, which gives the same values
// or its own verdict. Used as
//   RecordCursor cursor(in);
//   ReadThing(cursor, thing);
//   if (!cursor.commit()) ReadThing(in, thing);
// with ReadThing a template over the two, so both readings are the same code.
#include "ArrayHelpers.h"
#include "BinaryIO.h"
#include "BoundedReader.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

class RecordCursor {
 public:
  explicit RecordCursor(BoundedReader& in) : in_(in) {
    const size_t n = in.buffered(start_);
    p_ = start_;
    end_ = start_ ? start_ + n : nullptr;
  }
  RecordCursor(const RecordCursor&) = delete;
  RecordCursor& operator=(const RecordCursor&) = delete;

  // Whether everything read lay in the buffer and passed the checks: then the bytes read are
  // taken from the reader. Otherwise the reader is left where it was.
  bool commit() {
    if (!p_) return false;
    in_.skip(size_t(p_ - start_));
    return true;
  }

  int32_t be32() {
    if (end_ - p_ < 4) return stop(), 0;
    const int32_t v = BigEndianAt(p_);
    p_ += 4;
    return v;
  }
  const unsigned char* run(int n) {
    if (n > BoundedReader::kRunBytes || end_ - p_ < n) return stop(), nullptr;
    const unsigned char* p = p_;
    p_ += n;
    return p;
  }
  int count(int64_t entryBytes) { return count(be32(), entryBytes); }
  // Checked against the bytes of the buffer, which the file holds: a count they cannot hold is
  // left to the reader, which checks it against the whole rest of the file.
  int count(int32_t n, int64_t entryBytes) {
    if (!BoundedReader::CountFits(n, entryBytes, end_ - p_)) return stop(), 0;
    return n;
  }
  void intList(DynamicArray<int>& list) {
    const int n = count(4);
    if (n == 0) {
      if (p_) list.clear();
      return;
    }
    if (list.size() != size_t(n)) list.resize(size_t(n));
    const unsigned char* p = p_;
    for (int& v : list) {
      v = BigEndianAt(p);
      p += 4;
    }
    p_ = p;
  }
  // A text up to its zero byte, read into `text` as the reader does: an equal text keeps its data.
  void string(QString& text, int maxChars) {
    if (p_ < end_ && *p_ == 0 && maxChars > 0 && text.isNull()) {
      // the common empty text, read over an empty one
      ++p_;
      return;
    }
    p_ = ReadText(p_, end_, text, maxChars);
    if (!p_) end_ = nullptr;
  }

 private:
  // string() past its common case, out of line so that the common case is a few instructions
  // where it is used: where the text from `p` ends, past its zero byte; null when no zero byte
  // comes within `maxChars` characters before `end`.
  static const unsigned char* ReadText(const unsigned char* p, const unsigned char* end,
                                       QString& text, int maxChars);
  // Every reading after this one fails too, and commit() tells.
  void stop() { p_ = end_ = nullptr; }

  BoundedReader& in_;
  const unsigned char* start_ = nullptr;
  const unsigned char* p_ = nullptr;
  const unsigned char* end_ = nullptr;
};
