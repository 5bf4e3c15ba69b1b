#include "LineDefinitions.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "MapGlobals.h"

#include <algorithm>

void WriteLineDefinitions(FILE* stream) { WriteLineDefinitions(stream, LineDefinitions); }

void WriteLineDefinitions(FILE* stream, const DynamicArray<linedefs_struct>& list) {
  const int widths = list.empty() ? 0 : static_cast<int>(list.front().Widths.size());
  WriteBigEndianInt(stream, LineDefinitionsMarker);
  WriteBigEndianInt(stream, widths);
  WriteBigEndianInt(stream, static_cast<int32_t>(list.size()));
  for (const linedefs_struct& def : list) {
    WriteString(stream, QString::fromLatin1(def.Name));
    WriteBigEndianInt(stream, def.PenStyle);
    WriteBigEndianInt(stream, def.Colour);
    // Every definition has V widths in the file; a shorter list is padded with zeros.
    for (int i = 0; i < widths; ++i)
      WriteBigEndianInt(stream, i < static_cast<int>(def.Widths.size()) ? def.Widths[size_t(i)] : 0);
  }
  WriteByte(stream, 0xFE);
}

namespace {
// Reads one block; answers its end byte (-1 at the end of the file). `fits` turns false when
// the counts announced more than the file holds (the reader then took only what fits).
int ReadBlock(FILE* stream, DynamicArray<linedefs_struct>& list, bool& fits) {
  int32_t widths = 3;
  int32_t count = ReadBigEndianInt(stream);
  if (count > LineDefinitionsMarker - 1) {
    widths = ReadBigEndianInt(stream);
    count = ReadBigEndianInt(stream);
  }
  // A damaged block must not make the reader allocate more than the file can hold: each
  // definition takes at least 9 bytes (empty name, pen style, colour) and each width 4.
  const int64_t left = BytesLeft(stream);
  fits = widths >= 0 && count >= 0;
  if (widths < 0 || int64_t(widths) * 4 > left) {
    fits = false;
    widths = 0;
  }
  if (count < 0) count = 0;
  const int64_t perDefinition = 9 + int64_t(widths) * 4;
  if (count > left / perDefinition) fits = false;
  count = static_cast<int32_t>(std::min<int64_t>(count, left / perDefinition));
  list.assign(size_t(count), linedefs_struct{});
  for (linedefs_struct& def : list) {
    def.Widths.assign(size_t(widths), 0);
    def.Name = ReadString(stream).toLatin1();
    def.PenStyle = ReadBigEndianInt(stream);
    def.Colour = ReadBigEndianInt(stream);
    for (int32_t& w : def.Widths) w = ReadBigEndianInt(stream);
  }
  return ReadByte(stream);
}
}  // namespace

bool ParseLineDefinitions(FILE* stream, DynamicArray<linedefs_struct>& list) {
  bool fits = true;
  return ReadBlock(stream, list, fits) == 0xFE && fits && !std::feof(stream);
}

bool ReadLineDefinitions(FILE* stream, DynamicArray<linedefs_struct>& list) {
  bool fits = true;
  const int end = ReadBlock(stream, list, fits);
  if (end == 0xFE && fits) return true;
  Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Line Definitions Read Error."));
  // What follows the block is read from just after its end byte.
  for (int b = end; b != 0xFE && b != -1;) b = ReadByte(stream);
  return false;
}
