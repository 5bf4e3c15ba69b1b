// The symbol/elevation link file (".qex"): version, count, symbol indices.
#include "BinaryIO.h"
#include "ElevationShading.h"
#include "FuzzSupport.h"

void WriteFuzzSeeds(const QString& folder) {
  WriteSymElevLinkFile(folder + QStringLiteral("links.qex"), {4, 17, 0, 300});
  WriteSymElevLinkFile(folder + QStringLiteral("empty.qex"), {});
  WriteSeedFile(folder + QStringLiteral("old.qex"), [](FILE* f) {
    WriteBigEndianInt(f, 2);
    WriteBigEndianInt(f, 1);
    WriteBigEndianInt(f, 5);
  });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DynamicArray<int> links;
  QString error;
  ReadSymElevLinkFile(FuzzInputFile(data, size, QStringLiteral("input.qex")), links, error);
  RemoveUnknownSymbols(links, 100);
  return 0;
}
