#pragma once
// What every fuzz target shares. The support library starts a headless Qt application, answers
// every box the readers would show with "Cancel", points the program's folders at a scratch
// folder, and writes the target's seeds when run as `<target> -seeds=<folder>`.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

// Each target defines it: writes a few small seed files into `folder` (ending in '/') with the
// program's own writers, so the corpus follows the formats as they change.
void WriteFuzzSeeds(const QString& folder);

// The scratch folder the target works in; it is also ProgramFolder. Ends in '/'.
QString FuzzFolder();

// How many message boxes the readers have shown so far: tells a reader that answers nothing
// whether it reported a failure.
int FuzzBoxesShown();

// Writes the input to `name` (a full path, or a file name in FuzzFolder()) and answers its path.
QString FuzzInputFile(const uint8_t* data, size_t size, const QString& name);

struct FuzzStreamCloser {
  void operator()(FILE* stream) const {
    if (stream) std::fclose(stream);
  }
};
using FuzzStream = std::unique_ptr<FILE, FuzzStreamCloser>;

// The input as a read stream opened as the program opens files (so BytesLeft knows its size).
FuzzStream FuzzInputStream(const uint8_t* data, size_t size);

// Seed writers' helper: writes what `write` puts on a stream to `path`. False on failure.
bool WriteSeedFile(const QString& path, const std::function<void(FILE*)>& write);
