#pragma once
// The byte encodings every binary file of the program is built from: BE32 integers, bytes,
// NUL-ended 8-bit strings and base-250 numbers, written and read on buffered C streams.
//
// 8-bit text rule: a text is stored one byte per character and ended by a zero byte, so the
// files keep texts of the characters U+0001..U+00FF, byte for byte; reading turns byte b into
// U+00bb. No code-page conversion happens either way. A text holding any other character
// (above U+00FF, or a zero inside it) is never written cut or changed: the writer refuses it
// (RefuseText), which fails the stream, so the file being written is discarded and the save
// says why.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <vector>

// Opens a file with fopen semantics ("rb", "wb", "r", ...; "wbx" only creates a new file). Null
// when it cannot be opened, with errno telling why.
FILE* OpenFileStream(const QString& name, const char* mode);
// The status (as fstat gives it) of the file a read stream of OpenFileStream was opened on,
// taken at the open; false for any other stream.
bool ReadStreamStatus(FILE* stream, struct stat& status);
// Size in bytes of a file; -1 when it cannot be opened.
int FileSizeOf(const QString& name);
// Bytes between the stream's position and its end (0 when that cannot be told). Readers use it
// to cap stored counts so that a damaged file can never make them allocate more than it holds.
int64_t BytesLeft(FILE* stream);

// Appends the file's lines, each with its line end, in pieces of at most 1023 bytes.
void ReadTextLines(const QString& name, std::vector<QString>& lines);
// The same pieces handed over one at a time, so a reader keeps only what it wants of them (a
// file of millions of empty lines then costs nothing to hold).
void ForEachTextLine(const QString& name, const std::function<void(const QString& line)>& take);

// Files are written value by value, so the common case (room for four bytes in the stream's
// buffer) is inline and stores the four bytes at once.
inline void WriteBigEndianInt(FILE* stream, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
#if defined(__GLIBC__)
  if (stream->_IO_write_end - stream->_IO_write_ptr >= 4) {
    qToBigEndian(u, stream->_IO_write_ptr);
    stream->_IO_write_ptr += 4;
    return;
  }
#endif
  putc_unlocked(static_cast<int>(u >> 24), stream);
  putc_unlocked(static_cast<int>((u >> 16) & 0xFF), stream);
  putc_unlocked(static_cast<int>((u >> 8) & 0xFF), stream);
  putc_unlocked(static_cast<int>(u & 0xFF), stream);
}
inline void WriteByte(FILE* stream, int value) { putc_unlocked(value & 0xFF, stream); }

// Whether every UTF-16 unit of `text` lies in 0x0001..0x00FF, i.e. whether the files keep it as
// it is. One pass over the units, four at a time.
inline bool IsFileText(QStringView text) {
  const char16_t* u = text.utf16();
  const qsizetype n = text.size();
  uint64_t high = 0;
  uint64_t zero = 0;
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t w;
    std::memcpy(&w, u + i, sizeof w);
    high |= w;
    // Non-zero exactly when one of the four units is zero.
    zero |= (w - 0x0001000100010001u) & ~w & 0x8000800080008000u;
  }
  high &= 0xFF00FF00FF00FF00u;
  for (; i < n; ++i) {
    high |= u[i] & 0xFF00u;
    zero |= u[i] == 0;
  }
  return (high | zero) == 0;
}
// Stores the `text.size()` units of `text` at `p`, one byte each (no zero byte after them), in
// the same pass telling whether the files keep them all; when they do not, what was stored
// there is to be dropped. Writers that fill a stream's buffer themselves convert texts here.
inline bool StoreFileText(unsigned char* p, QStringView text) {
  const char16_t* u = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
  unsigned bad = 0;
#if defined(__SSE2__)
  if (n >= 8) {
    __m128i high = _mm_setzero_si128();
    __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
      high = _mm_or_si128(high, v);
      zero = _mm_or_si128(zero, _mm_cmpeq_epi16(v, _mm_setzero_si128()));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(v, v));
    }
    // Bad when a unit had a high byte, or was zero.
    const __m128i highBytes = _mm_and_si128(high, _mm_set1_epi16(static_cast<short>(0xFF00)));
    bad = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(highBytes, _mm_setzero_si128())) ^ 0xFFFF) |
          unsigned(_mm_movemask_epi8(zero));
  }
#endif
  unsigned tail = 0;
  for (; i < n; ++i) {
    const unsigned c = u[i];
    p[i] = static_cast<unsigned char>(c);
    tail |= (c - 1u) >= 0xFFu;  // 0, or above 0xFF
  }
  return (bad | tail) == 0;
}
// Whether every unit lies in 0x0000..0x00FF (zeros allowed, as ends of texts).
bool HoldsOnlyBytes(QStringView text);

// Refuses `text` on `stream`: nothing of it is written, the stream is marked failed (its
// std::ferror is set, which every writer and the replacing save check), and the innermost
// RefusedTextWatch of this thread learns which text it was.
void RefuseText(FILE* stream, const QString& text);
// While it lives, keeps the first text refused on this thread (watches nest: the innermost
// one takes it). A save command holds one around its write to say which text stopped it.
class RefusedTextWatch {
 public:
  RefusedTextWatch();
  ~RefusedTextWatch();
  RefusedTextWatch(const RefusedTextWatch&) = delete;
  RefusedTextWatch& operator=(const RefusedTextWatch&) = delete;
  bool refused() const { return refused_; }
  const QString& text() const { return text_; }
  void take(const QString& text);

 private:
  RefusedTextWatch* outer_;
  bool refused_ = false;
  QString text_;
};

// Writes the first `count` characters (all when negative or larger), then a zero byte; refuses
// them (RefuseText) unless the files keep them.
void WriteString(FILE* stream, const QString& text, int count = -1);
// How a file stores a path it names: whole when the files keep it; as its bare file name when
// only its folders cannot be kept (readers look up a bare name beside the file that names it,
// as they do any path that is not found, so a writer brings what it names that way beside the
// file, or makes sure it lies there); not at all when the file name itself cannot be kept: the
// writer refuses it.
enum class StoredPathForm { Whole, BareName, Refused };
StoredPathForm HowPathIsStored(const QString& path);
// Writes a path as HowPathIsStored says: whole, as its bare name, or refused (RefuseText).
void WritePathString(FILE* stream, const QString& path);
// An 8-bit text and its zero byte; a zero inside it is refused (it would end the text early).
void WriteByteString(FILE* stream, QByteArrayView text);
// Texts one after another, each ended by its zero character, as the bytes of their characters;
// a text holding a character above U+00FF is refused.
void WriteZeroEndedTexts(FILE* stream, const QString& texts);
// Writes the bytes of `text` up to and including its zero byte, at most `count` bytes (-1: 10000).
void WriteCString(FILE* stream, const char* text, int count = -1);
void WriteBase250Short(FILE* stream, uint32_t value);

// 0..255, or -1 at the end of the file.
inline int ReadByte(FILE* stream) {
  const int c = getc_unlocked(stream);
  return c == EOF ? -1 : c;
}
// The bytes already waiting in the stream's read buffer (none where that cannot be seen), and
// taking `n` of them: readers of long runs of small records parse whole records from there.
inline size_t BufferedBytes(FILE* stream, const unsigned char*& p) {
#if defined(__GLIBC__)
  p = reinterpret_cast<const unsigned char*>(stream->_IO_read_ptr);
  return static_cast<size_t>(stream->_IO_read_end - stream->_IO_read_ptr);
#else
  (void)stream;
  p = nullptr;
  return 0;
#endif
}
inline void ConsumeBuffered(FILE* stream, size_t n) {
#if defined(__GLIBC__)
  stream->_IO_read_ptr += n;
#else
  (void)stream;
  (void)n;
#endif
}
// The room left in the stream's write buffer (none where that cannot be seen, or before the
// stream's first write), and taking `n` bytes of it once they are filled in: writers of long
// runs of small records put whole records there.
inline size_t WritableBytes(FILE* stream, unsigned char*& p) {
#if defined(__GLIBC__)
  p = reinterpret_cast<unsigned char*>(stream->_IO_write_ptr);
  return stream->_IO_write_end > stream->_IO_write_ptr
             ? static_cast<size_t>(stream->_IO_write_end - stream->_IO_write_ptr)
             : 0;
#else
  (void)stream;
  p = nullptr;
  return 0;
#endif
}
inline void CommitWritten(FILE* stream, size_t n) {
#if defined(__GLIBC__)
  stream->_IO_write_ptr += n;
#else
  (void)stream;
  (void)n;
#endif
}
inline void PutBigEndianAt(unsigned char* p, int32_t value) { qToBigEndian(static_cast<uint32_t>(value), p); }
inline int32_t BigEndianAt(const unsigned char* p) {
  return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                              uint32_t(p[3]));
}

int32_t ReadBigEndianIntSlow(FILE* stream);
// Bytes past the end count as -1 each, so a read with nothing left gives -16843009.
// Files are read value by value, so the common case (four bytes already buffered) is inline.
inline int32_t ReadBigEndianInt(FILE* stream) {
#if defined(__GLIBC__)
  if (stream->_IO_read_end - stream->_IO_read_ptr >= 4) {
    const auto* p = reinterpret_cast<const unsigned char*>(stream->_IO_read_ptr);
    stream->_IO_read_ptr += 4;
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) |
                                (uint32_t(p[2]) << 8) | uint32_t(p[3]));
  }
#endif
  return ReadBigEndianIntSlow(stream);
}
// Reads up to a zero byte (consumed) or `count` characters (30000 when negative).
QString ReadString(FILE* stream, int count = -1);
// ReadString's bytes as they are stored, without a detour through UTF-16. When they equal
// `same`, `same` is returned (sharing its data), so a run of equal names costs no allocation.
QByteArray ReadByteString(FILE* stream, const QByteArray& same = QByteArray());
int ReadBase250Short(FILE* stream);
int ReadBase250Int(FILE* stream);

// The same readers on a raw file descriptor, one system read per byte; used only by the
// importers of the previous version's files.
int32_t ReadBigEndianIntFromHandle(int handle);
QString ReadStringFromHandle(int handle, int count = -1);
int ReadBase250ShortFromHandle(int handle);
