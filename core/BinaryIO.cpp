#include "BinaryIO.h"

#include "Paths.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {
constexpr int kDefaultStringLimit = 30000;
constexpr int kDefaultCStringLimit = 10000;
constexpr int kTextPieceBytes = 1023;

// The bytes already in the stream's read buffer. The readers take whole values straight from
// there when they can, which is what getc_unlocked does one byte at a time.
#if defined(__GLIBC__)
inline size_t Buffered(FILE* f, const unsigned char*& p) {
  p = reinterpret_cast<const unsigned char*>(f->_IO_read_ptr);
  return static_cast<size_t>(f->_IO_read_end - f->_IO_read_ptr);
}
inline void Consume(FILE* f, size_t n) { f->_IO_read_ptr += n; }
#else
inline size_t Buffered(FILE*, const unsigned char*& p) {
  p = nullptr;
  return 0;
}
inline void Consume(FILE*, size_t) {}
#endif
}  // namespace

namespace {
// Plain binary reads and writes get a stream with a large buffer of its own: a 4 KB stdio
// buffer costs a system call per block, which dominates reading a big map. The buffer lives
// with the stream and goes when the caller closes it with fclose.
constexpr size_t kStreamBufferBytes = 256 * 1024;

struct BufferedFile {
  int fd;
  FILE* stream = nullptr;  // set for read streams, which BytesLeft looks up
  // Read streams of regular files: the size, taken once at the open, and the descriptor's
  // position, followed through every read and seek. BytesLeft then needs no system call.
  int64_t size = -1;
  int64_t offset = 0;
  struct stat status {};  // the file's status at the open; st_mode 0 when it was not taken
  std::unique_ptr<char[]> buffer{new char[kStreamBufferBytes]};
};

ssize_t BufferedRead(void* cookie, char* data, size_t size) {
  auto* file = static_cast<BufferedFile*>(cookie);
  for (;;) {
    const ssize_t n = ::read(file->fd, data, size);
    if (n > 0) file->offset += n;
    if (n >= 0 || errno != EINTR) return n;
  }
}

ssize_t BufferedWrite(void* cookie, const char* data, size_t size) {
  const int fd = static_cast<BufferedFile*>(cookie)->fd;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

int BufferedSeek(void* cookie, off64_t* offset, int whence) {
  auto* file = static_cast<BufferedFile*>(cookie);
  const off64_t at = ::lseek64(file->fd, *offset, whence);
  if (at < 0) return -1;
  *offset = at;
  file->offset = at;
  return 0;
}

// The descriptors of the read streams opened here, so that BytesLeft can ask the file's size
// without seeking: a seek throws away the whole read buffer, which the next read fills again.
// Never destroyed, so that a stream closed during the program's exit still finds them.
std::mutex& readStreamsLock = *new std::mutex;
std::unordered_map<FILE*, BufferedFile*>& readStreams = *new std::unordered_map<FILE*, BufferedFile*>;

BufferedFile* ReadStreamFile(FILE* stream) {
  const std::lock_guard<std::mutex> hold(readStreamsLock);
  const auto it = readStreams.find(stream);
  return it == readStreams.end() ? nullptr : it->second;
}

int BufferedClose(void* cookie) {
  auto* file = static_cast<BufferedFile*>(cookie);
  if (file->stream) {
    const std::lock_guard<std::mutex> hold(readStreamsLock);
    readStreams.erase(file->stream);
  }
  const int result = ::close(file->fd);
  delete file;
  return result;
}

FILE* OpenBuffered(const char* name, int flags, const char* mode) {
  const int fd = ::open(name, flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  auto* file = new BufferedFile{fd};
  FILE* stream = fopencookie(file, mode,
                             {BufferedRead, BufferedWrite, BufferedSeek, BufferedClose});
  if (!stream) {
    ::close(fd);
    delete file;
    return nullptr;
  }
  std::setvbuf(stream, file->buffer.get(), _IOFBF, kStreamBufferBytes);
  if (flags == O_RDONLY) {
    if (::fstat(fd, &file->status) != 0) file->status = {};
    else if (S_ISREG(file->status.st_mode)) file->size = file->status.st_size;
    const std::lock_guard<std::mutex> hold(readStreamsLock);
    file->stream = stream;
    readStreams[stream] = file;
  }
  return stream;
}
}  // namespace

FILE* OpenFileStream(const QString& name, const char* mode) {
  const QByteArray encoded = QFile::encodeName(name);
  if (encoded.isEmpty() || encoded.size() > 4095) return nullptr;
  const char* path = encoded.constData();
  if (std::strcmp(mode, "rb") == 0 || std::strcmp(mode, "r") == 0)
    return OpenBuffered(path, O_RDONLY, "r");
  if (std::strcmp(mode, "wb") == 0) return OpenBuffered(path, O_WRONLY | O_CREAT | O_TRUNC, "w");
  if (std::strcmp(mode, "wbx") == 0) return OpenBuffered(path, O_WRONLY | O_CREAT | O_EXCL, "w");
  return std::fopen(path, mode);
}

bool ReadStreamStatus(FILE* stream, struct stat& status) {
  const BufferedFile* file = ReadStreamFile(stream);
  if (!file || file->status.st_mode == 0) return false;
  status = file->status;
  return true;
}

int FileSizeOf(const QString& name) {
  FILE* f = OpenFileStream(name, "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  return static_cast<int>(size);
}

int64_t BytesLeft(FILE* stream) {
  const BufferedFile* file = ReadStreamFile(stream);
#if defined(__GLIBC__)
  // The stream's position is the descriptor's less what still waits in the read buffer.
  // (Nothing here pushes bytes back with ungetc, which would move the buffer pointers.)
  if (file && file->size >= 0 && stream->_IO_read_end >= stream->_IO_read_ptr) {
    const int64_t here = file->offset - (stream->_IO_read_end - stream->_IO_read_ptr);
    return file->size > here ? file->size - here : 0;
  }
#endif
  const long here = std::ftell(stream);
  if (here < 0) return 0;
  struct stat info {};
  if (file && ::fstat(file->fd, &info) == 0 && S_ISREG(info.st_mode))
    return info.st_size > here ? info.st_size - here : 0;
  if (std::fseek(stream, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(stream);
  std::fseek(stream, here, SEEK_SET);
  return end > here ? end - here : 0;
}

void ReadTextLines(const QString& name, std::vector<QString>& lines) {
  lines.clear();
  ForEachTextLine(name, [&lines](const QString& line) { lines.push_back(line); });
}

void ForEachTextLine(const QString& name, const std::function<void(const QString& line)>& take) {
  FILE* f = OpenFileStream(name, "rb");
  if (!f) return;
  char piece[kTextPieceBytes + 1];
  while (std::fgets(piece, sizeof piece, f)) {
    // Taken up to the first zero byte; an empty piece is dropped.
    const QString line = QString::fromLatin1(piece, static_cast<qsizetype>(std::strlen(piece)));
    if (!line.isEmpty()) take(line);
  }
  std::fclose(f);
}

namespace {
thread_local RefusedTextWatch* innermostWatch = nullptr;

void MarkStreamFailed(FILE* stream) {
#if defined(__GLIBC__)
  stream->_flags |= _IO_ERR_SEEN;
#else
#error "a refused text must fail its stream: set the stream's error state here"
#endif
}

// Puts the `n` units, each known to fit a byte, and a zero byte.
void PutBytesOf(FILE* stream, const char16_t* units, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) putc_unlocked(units[i], stream);
  putc_unlocked(0, stream);
}
}  // namespace

RefusedTextWatch::RefusedTextWatch() : outer_(innermostWatch) { innermostWatch = this; }
RefusedTextWatch::~RefusedTextWatch() { innermostWatch = outer_; }
void RefusedTextWatch::take(const QString& text) {
  if (refused_) return;
  refused_ = true;
  text_ = text;
}

void RefuseText(FILE* stream, const QString& text) {
  MarkStreamFailed(stream);
  if (innermostWatch) innermostWatch->take(text);
}

bool HoldsOnlyBytes(QStringView text) {
  uint16_t high = 0;
  for (const QChar c : text) high |= c.unicode();
  return (high & 0xFF00u) == 0;
}

void WriteString(FILE* stream, const QString& text, int count) {
  qsizetype n = text.size();
  if (count >= 0 && count < n) n = count;
  const QStringView units = QStringView(text).first(n);
  unsigned char* p;
  // Converted straight into the stream's buffer, and taken only when the text can be kept.
  if (WritableBytes(stream, p) > size_t(n)) {
    if (StoreFileText(p, units)) {
      p[n] = 0;
      CommitWritten(stream, size_t(n) + 1);
      return;
    }
  } else if (IsFileText(units)) {
    PutBytesOf(stream, units.utf16(), n);
    return;
  }
  RefuseText(stream, units.toString());
}

StoredPathForm HowPathIsStored(const QString& path) {
  if (IsFileText(path)) return StoredPathForm::Whole;
  return IsFileText(ExtractFileName(path)) ? StoredPathForm::BareName : StoredPathForm::Refused;
}

void WritePathString(FILE* stream, const QString& path) {
  switch (HowPathIsStored(path)) {
    case StoredPathForm::Whole: WriteString(stream, path); return;
    case StoredPathForm::BareName: WriteString(stream, ExtractFileName(path)); return;
    case StoredPathForm::Refused: RefuseText(stream, ExtractFileName(path)); return;
  }
}

void WriteByteString(FILE* stream, QByteArrayView text) {
  if (text.contains('\0')) {
    RefuseText(stream, QString::fromLatin1(text.data(), text.size()));
    return;
  }
  if (!text.isEmpty()) std::fwrite(text.data(), 1, size_t(text.size()), stream);
  putc_unlocked(0, stream);
}

void WriteZeroEndedTexts(FILE* stream, const QString& texts) {
  if (!HoldsOnlyBytes(texts)) {
    // The text holding the first such character is the one named.
    const qsizetype at = std::find_if(texts.begin(), texts.end(),
                                      [](QChar c) { return c.unicode() > 0xFF; }) - texts.begin();
    const qsizetype start = texts.lastIndexOf(QChar(0), at) + 1;
    const qsizetype end = texts.indexOf(QChar(0), at);
    RefuseText(stream, texts.mid(start, (end < 0 ? texts.size() : end) - start));
    return;
  }
  const char16_t* units = QStringView(texts).utf16();
  for (qsizetype i = 0; i < texts.size(); ++i) putc_unlocked(units[i], stream);
}

void WriteCString(FILE* stream, const char* text, int count) {
  const int limit = count < 0 ? kDefaultCStringLimit : count;
  for (int i = 0; i < limit; ++i) {
    putc_unlocked(static_cast<unsigned char>(text[i]), stream);
    if (text[i] == 0) break;
  }
}

void WriteBase250Short(FILE* stream, uint32_t value) {
  putc_unlocked(static_cast<int>((value / 250) % 256), stream);
  putc_unlocked(static_cast<int>(value % 250), stream);
}

int32_t ReadBigEndianIntSlow(FILE* stream) {
  const uint32_t b0 = static_cast<uint32_t>(ReadByte(stream));
  const uint32_t b1 = static_cast<uint32_t>(ReadByte(stream));
  const uint32_t b2 = static_cast<uint32_t>(ReadByte(stream));
  const uint32_t b3 = static_cast<uint32_t>(ReadByte(stream));
  return static_cast<int32_t>((b0 << 24) + (b1 << 16) + (b2 << 8) + b3);
}

QString ReadString(FILE* stream, int count) {
  const int limit = count < 0 ? kDefaultStringLimit : count;
  const unsigned char* p;
  const size_t available = std::min<size_t>(Buffered(stream, p), static_cast<size_t>(limit));
  if (const void* end = available ? std::memchr(p, 0, available) : nullptr) {
    const auto length = static_cast<const unsigned char*>(end) - p;
    QString whole = QString::fromLatin1(reinterpret_cast<const char*>(p), length);
    Consume(stream, static_cast<size_t>(length) + 1);
    return whole;
  }
  QString result;
  for (int i = 0; i < limit; ++i) {
    const int c = ReadByte(stream);
    // A zero byte ends the string; so does the end of the file, for a string cut off there.
    if (c <= 0) break;
    const int b = c;
    result.append(QChar(static_cast<char16_t>(b)));
  }
  return result;
}

QByteArray ReadByteString(FILE* stream, const QByteArray& same) {
  const unsigned char* p;
  const size_t available = std::min<size_t>(Buffered(stream, p), static_cast<size_t>(kDefaultStringLimit));
  if (const void* end = available ? std::memchr(p, 0, available) : nullptr) {
    const auto length = static_cast<const unsigned char*>(end) - p;
    const char* bytes = reinterpret_cast<const char*>(p);
    QByteArray whole = QByteArrayView(bytes, length) == QByteArrayView(same) ? same : QByteArray(bytes, length);
    Consume(stream, static_cast<size_t>(length) + 1);
    return whole;
  }
  QByteArray result;
  for (int i = 0; i < kDefaultStringLimit; ++i) {
    const int c = ReadByte(stream);
    // A zero byte ends the string; so does the end of the file, for a string cut off there.
    if (c <= 0) break;
    result.append(char(c));
  }
  return result == same ? same : result;
}

int ReadBase250Short(FILE* stream) {
  const int h = ReadByte(stream) & 0xFF;
  const int l = ReadByte(stream) & 0xFF;
  return h * 250 + l;
}

int ReadBase250Int(FILE* stream) {
  const int a = ReadByte(stream);
  const int b = ReadByte(stream);
  const int c = ReadByte(stream);
  const int d = ReadByte(stream);
  // Summed modulo 2^32 like the other 32-bit readers: in int, a first byte above 137 overflows.
  const uint32_t value = static_cast<uint32_t>(a) * 15625000u + static_cast<uint32_t>(b) * 62500u +
                         static_cast<uint32_t>(c) * 250u + static_cast<uint32_t>(d);
  return static_cast<int>(value);
}

namespace {
// One system read of one byte; a read that finds nothing leaves `last` as it was.
int ReadHandleByte(int handle, unsigned char& last) {
  unsigned char b;
  if (::read(handle, &b, 1) == 1) last = b;
  return last;
}
}  // namespace

int32_t ReadBigEndianIntFromHandle(int handle) {
  unsigned char last = 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint32_t>(ReadHandleByte(handle, last));
  return static_cast<int32_t>(v);
}

QString ReadStringFromHandle(int handle, int count) {
  const int limit = count < 0 ? kDefaultStringLimit : count;
  QString result;
  for (int i = 0; i < limit; ++i) {
    unsigned char b = 0;
    if (::read(handle, &b, 1) != 1 || b == 0) break;
    result.append(QChar(static_cast<char16_t>(b)));
  }
  return result;
}

int ReadBase250ShortFromHandle(int handle) {
  unsigned char last = 0;
  const int h = ReadHandleByte(handle, last);
  const int l = ReadHandleByte(handle, last);
  return h * 250 + l;
}
