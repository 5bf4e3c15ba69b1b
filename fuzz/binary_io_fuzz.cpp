// The byte encodings every reader is built from. The input chooses the order: each byte read as
// an operation picks the next reader, on a buffered stream and on a raw descriptor.
#include "BinaryIO.h"
#include "FuzzSupport.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

enum Operation { BigEndian, String, ShortString, Base250Short, Base250Int, Left, OperationCount };

void WriteOperation(FILE* stream, Operation operation) { WriteByte(stream, operation); }

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  WriteSeedFile(folder + QStringLiteral("mixed.bin"), [](FILE* f) {
    WriteOperation(f, BigEndian);
    WriteBigEndianInt(f, -300);
    WriteOperation(f, String);
    WriteString(f, QStringLiteral("C:\\Maps\\Symbol Sets\\Desert.tst"));
    WriteOperation(f, Base250Short);
    WriteBase250Short(f, 12345);
    WriteOperation(f, Base250Int);
    WriteBase250Short(f, 249);
    WriteOperation(f, ShortString);
    WriteCString(f, "cut");
    WriteOperation(f, Left);
  });
  WriteSeedFile(folder + QStringLiteral("lines.txt"), [](FILE* f) {
    WriteCString(f, "first line\nsecond line\r\n");
  });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStream stream = FuzzInputStream(data, size);
  if (!stream) return 0;
  for (int operation = ReadByte(stream.get()); operation >= 0; operation = ReadByte(stream.get())) {
    switch (operation % OperationCount) {
      case BigEndian: ReadBigEndianInt(stream.get()); break;
      case String: ReadString(stream.get()); break;
      case ShortString: ReadString(stream.get(), operation / OperationCount); break;
      case Base250Short: ReadBase250Short(stream.get()); break;
      case Base250Int: ReadBase250Int(stream.get()); break;
      case Left: BytesLeft(stream.get()); break;
    }
  }
  stream.reset();

  const QString path = FuzzFolder() + QStringLiteral("input.bin");
  std::vector<QString> lines;
  ReadTextLines(path, lines);
  // The descriptor readers make one system call per byte: a short prefix is enough.
  const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (handle < 0) return 0;
  for (int step = 0; step < 64; ++step) {
    char operation = 0;
    if (::read(handle, &operation, 1) != 1) break;
    switch (static_cast<unsigned char>(operation) % 3) {
      case 0: ReadBigEndianIntFromHandle(handle); break;
      case 1: ReadStringFromHandle(handle, static_cast<unsigned char>(operation) / 3 % 40); break;
      case 2: ReadBase250ShortFromHandle(handle); break;
    }
  }
  ::close(handle);
  return 0;
}
