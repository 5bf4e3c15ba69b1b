#include "RotationTwinFile.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"
#include "SafeSave.h"
#include "SymbolSetModel.h"

int SaveAltSymbolList() {
  if (MapSymbolSetFile.isEmpty()) return -1;
  const QString path = ChangeFileExt(MapSymbolSetFile, QStringLiteral(".alt"));
  const bool written = SaveStreamSafely(path, [](FILE* f) {
    WriteBigEndianInt(f, RotationTwinFileVersion);
    WriteBigEndianInt(f, int32_t(AltSymbols.size()));
    for (const rotated_syms_struct& twins : AltSymbols) {
      WriteBigEndianInt(f, twins.Flipped);
      WriteBigEndianInt(f, twins.Mirrored);
      WriteBigEndianInt(f, twins.FlippedMirrored);
    }
  });
  if (!written) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not save alt syms file."));
    return -1;
  }
  return 1;
}

int LoadAltSymbolList() {
  AltSymbolsFile.clear();
  AltSymbols.clear();
  if (MapSymbolSetFile.isEmpty()) return -1;
  const QString name = ExtractFileName(ChangeFileExt(MapSymbolSetFile, QStringLiteral(".alt")));
  // The writer puts the table beside the set, so look there first; then in the program's
  // "symbols" folder; then search for it by name.
  QString path = FindPathNoCase(ExtractFilePath(LocalPath(MapSymbolSetFile)) + name);
  if (path.isEmpty()) path = FindPathNoCase(ProgramFolder + QStringLiteral("symbols/") + name);
  if (path.isEmpty()) path = LocateFile(name, ProgramFolder);
  if (path.isEmpty() || !FileExistsSafe(path)) return -1;
  AltSymbolsFile = path;
  FILE* stream = OpenFileStream(path, "rb");
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not access the alt syms list."));
    return -1;
  }
  ReadBigEndianInt(stream);  // version, not checked
  const int32_t count = BytesLeft(stream) >= 4 ? ReadBigEndianInt(stream) : 0;
  // Never more entries than the file holds.
  const int64_t fit = BytesLeft(stream) / 12;
  DynamicArray<rotated_syms_struct> table(std::max<int64_t>(0, std::min<int64_t>(count, fit)));
  for (rotated_syms_struct& twins : table) {
    twins.Flipped = ReadBigEndianInt(stream);
    twins.Mirrored = ReadBigEndianInt(stream);
    twins.FlippedMirrored = ReadBigEndianInt(stream);
  }
  std::fclose(stream);
  AltSymbols = std::move(table);
  return 1;
}
