#include "RotationTwinFile.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Folders.h"
#include "KnownFileStates.h"
#include "Paths.h"
#include "SafeSave.h"
#include "SetCompanionFiles.h"
#include "SymbolSetModel.h"

QString RotationTwinFilePath() { return SetCompanionPath(MapSymbolSetFile, QStringLiteral(".alt")); }

void WriteRotationTwins(FILE* stream) {
  WriteBigEndianInt(stream, RotationTwinFileVersion);
  WriteBigEndianInt(stream, int32_t(AltSymbols.size()));
  for (const rotated_syms_struct& twins : AltSymbols) {
    WriteBigEndianInt(stream, twins.Flipped);
    WriteBigEndianInt(stream, twins.Mirrored);
    WriteBigEndianInt(stream, twins.FlippedMirrored);
  }
}

void ReportTwinsNotSaved(const QString& reason) {
  Dialogs().systemBox(QStringLiteral("Error"),
                      QStringLiteral("Could not save alt syms file.") + NotWrittenNote(reason));
}

int SaveAltSymbolList() {
  if (MapSymbolSetFile.isEmpty()) return -1;
  const SaveOutcome written = SaveStreamSafely(RotationTwinFilePath(), WriteRotationTwins, FileTracking::Remember);
  if (written.kept()) return 0;
  if (!written.written()) {
    ReportTwinsNotSaved(written.reason);
    return -1;
  }
  return 1;
}

int LoadAltSymbolList() {
  const auto none = [] {
    AltSymbolsFile.clear();
    AltSymbols.clear();
    return -1;
  };
  if (MapSymbolSetFile.isEmpty()) return none();
  const QString beside = RotationTwinFilePath();
  const QString name = ExtractFileName(beside);
  // The writer puts the table beside the set where it lies, so look there first; then in the
  // program's "symbols" folder; then search for it by name.
  QString path = FindPathNoCase(LocalPath(beside));
  if (path.isEmpty()) path = FindPathNoCase(ProgramFolder + QStringLiteral("symbols/") + name);
  if (path.isEmpty()) path = LocateFile(name, ProgramFolder);
  if (path.isEmpty() || !FileExistsSafe(path)) return none();
  FILE* stream = OpenFileStream(path, "rb");
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not access the alt syms list."));
    return -1;
  }
  // Read apart and taken over only when whole: the version, the count, then exactly that many
  // triples and nothing after them.
  const auto readState = FileStateOf(stream);
  const int64_t size = BytesLeft(stream);
  ReadBigEndianInt(stream);  // version, not checked
  const int32_t count = size >= 8 ? ReadBigEndianInt(stream) : -1;
  const bool whole = count >= 0 && int64_t(count) * 12 == size - 8;
  DynamicArray<rotated_syms_struct> table(whole ? size_t(count) : 0);
  for (rotated_syms_struct& twins : table) {
    twins.Flipped = ReadBigEndianInt(stream);
    twins.Mirrored = ReadBigEndianInt(stream);
    twins.FlippedMirrored = ReadBigEndianInt(stream);
  }
  std::fclose(stream);
  if (!whole) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("The alt syms list is damaged and was not read: ") + path);
    return -1;
  }
  AltSymbolsFile = path;
  AltSymbols = std::move(table);
  // A later save of the table notices when someone else changed the file in between.
  if (readState) RememberFileState(path, *readState);
  return 1;
}
