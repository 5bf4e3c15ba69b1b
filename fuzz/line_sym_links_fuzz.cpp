// The line/symbol link file (".qcx"): base-250 counts and values. A link table is in use before
// each input: a file the reader refuses must leave it as it was, one it reads must become it.
#include "BinaryIO.h"
#include "FuzzSupport.h"
#include "LineSymLinks.h"
#include "MapGlobals.h"
#include "ModelSnapshots.h"

void WriteFuzzSeeds(const QString& folder) {
  WriteSeedFile(folder + QStringLiteral("links.qcx"), [](FILE* f) {
    WriteBase250Short(f, 3);
    for (int entry = 0; entry < 3; ++entry) {
      WriteBase250Short(f, uint32_t(entry + 1));
      for (int code = 0; code <= entry; ++code) WriteBase250Short(f, uint32_t(code * 7 + entry));
    }
  });
  WriteSeedFile(folder + QStringLiteral("empty.qcx"), [](FILE* f) { WriteBase250Short(f, 0); });
}

namespace {

QByteArray InUse() {
  QByteArray out;
  SnapshotPut(out, LineSymLinks);
  return out;
}

QByteArray SetGoodTable() {
  LineSymLinks = {{4, 5, NoLinkSymbol}, {}, {9}};
  return InUse();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray good = SetGoodTable();
  QString path = FuzzInputFile(data, size, QStringLiteral("input.qcx"));
  DynamicArray<line_to_sym_link_struct> table;
  QString error;
  const int parsed = ParseLineSymLinkFile(path, table, error);
  ReadLineSymLinkFile(path, false);
  if (parsed == 1) {
    QByteArray read;
    SnapshotPut(read, table);
    RequireUnchanged(read, InUse(), "a .qcx that parses did not become the link table");
    good = SetGoodTable();
  } else {
    RequireUnchanged(good, InUse(), "a .qcx the reader refused changed the link table");
  }
  return 0;
}
