#pragma once
// The game file's encodings: read through the bytes-counting reader, so a cut-off file or a
// stored count larger than the file can hold is noticed instead of read as data.
#include "ArrayHelpers.h"
#include "BinaryIO.h"
#include "BoundedReader.h"

#include <QString>
#include <cstdint>
#include <cstdio>

// Longest text the game file stores.
constexpr int GameTextLimit = 30000;
using GameReader = BoundedReader;

inline void WriteGameIntList(FILE* stream, const DynamicArray<int>& list) {
  WriteBigEndianInt(stream, static_cast<int32_t>(list.size()));
  for (int v : list) WriteBigEndianInt(stream, v);
}
