#pragma once
// The game as bytes, for tests that compare what an action or a replay run leaves behind: the
// game body as the file writes it, the on-map draw order and the undo steps.
#include "GameFile.h"
#include "GameRecords.h"
#include "GameStream.h"
#include "LocationLists.h"

#include <QByteArray>
#include <cstdio>
#include <functional>
#include <utility>

inline QByteArray BytesWrittenBy(const std::function<void(FILE*)>& write) {
  FILE* f = std::tmpfile();
  if (!f) return {};
  write(f);
  const long size = std::ftell(f);
  QByteArray bytes(int(size), '\0');
  std::rewind(f);
  if (size > 0 && std::fread(bytes.data(), 1, size_t(size), f) != size_t(size)) bytes.clear();
  std::fclose(f);
  return bytes;
}

// The game as replay entries change it: the body without the replay log (which a run plays
// from), and the on-map draw order.
inline QByteArray GameWithoutLog() {
  DynamicArray<replay_struct> log;
  std::swap(log, ReplayLog);
  const QByteArray state = BytesWrittenBy([](FILE* f) {
    WriteGameBody(f);
    WriteGameIntList(f, MapUnitIndex.onMap);
  });
  std::swap(log, ReplayLog);
  return state;
}

// Everything a replay run must leave as it found: the body (replay log included), the on-map
// draw order and the undo steps.
inline QByteArray WholeGameState() {
  QByteArray state = BytesWrittenBy([](FILE* f) {
    WriteGameBody(f);
    WriteGameIntList(f, MapUnitIndex.onMap);
  });
  for (const undo_struct& step : GameVals.undoList)
    state += step.Caption.toUtf8() + '|' + QByteArray::number(step.Code) + '|';
  return state;
}
