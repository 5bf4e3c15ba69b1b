// The line/symbol link file (".qcx"): base-250 counts and values.
#include "BinaryIO.h"
#include "FuzzSupport.h"
#include "LineSymLinks.h"
#include "MapGlobals.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DynamicArray<line_to_sym_link_struct> table;
  QString error;
  ParseLineSymLinkFile(FuzzInputFile(data, size, QStringLiteral("input.qcx")), table, error);
  return 0;
}
