// The symbol/elevation link file (".qex"): version, count, symbol indices. The list read into
// holds links before each input: a file the reader refuses must leave them as they were.
#include "BinaryIO.h"
#include "ElevationShading.h"
#include "FuzzSupport.h"
#include "ModelSnapshots.h"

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
  const DynamicArray<int> earlier = {3, 0, 41};
  DynamicArray<int> links = earlier;
  QString error;
  if (ReadSymElevLinkFile(FuzzInputFile(data, size, QStringLiteral("input.qex")), links, error) != 1) {
    QByteArray before, after;
    SnapshotPut(before, earlier);
    SnapshotPut(after, links);
    RequireUnchanged(before, after, "a .qex the reader refused changed the links");
  }
  RemoveUnknownSymbols(links, 100);
  return 0;
}
