#include "SetLineDefinitionFile.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "KnownFileStates.h"
#include "LineDefinitions.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "SafeSave.h"
#include "SetCompanionFiles.h"

QString LineDefFile;

int LoadSetLineDefinitions(int /*levelCount*/) {
  if (MapData.HexCount != 0 && MapKind != 3) return 0;
  // The definitions in use came from this file; a damaged file keeps both.
  const QString inUseFrom = LineDefFile;
  LineDefFile.clear();
  if (MapSymbolSetFile.isEmpty()) return -1;
  const QString path = FindPathNoCase(SetCompanionPath(MapSymbolSetFile, QStringLiteral(".ldf")));
  if (path.isEmpty()) return 0;
  FILE* stream = OpenFileStream(path, "rb");
  if (!stream) {
    LineDefFile = path;
    Dialogs().standardMessage(QStringLiteral("Could not load line definition file with symbol set."),
                              MessageKind::Error, {StandardButton::Ok});
    return -1;
  }
  const auto readState = FileStateOf(stream);
  ReadBigEndianInt(stream);  // version, not checked
  // The file holds one block and nothing after it. It is read apart and taken over only when
  // whole: the hex lines and sides of what is open index these definitions, so a damaged file
  // must not replace them with a part of its own.
  DynamicArray<linedefs_struct> read;
  const bool whole = ParseLineDefinitions(stream, read) && ReadByte(stream) == -1;
  std::fclose(stream);
  if (!whole) {
    LineDefFile = inUseFrom;
    Dialogs().standardMessage(
        QStringLiteral("The line definition file with the symbol set is damaged, so the current "
                       "line definitions are kept: ") + path,
        MessageKind::Error, {StandardButton::Ok});
    return -1;
  }
  LineDefFile = path;
  LineDefinitions = std::move(read);
  // A later export to the set notices when someone else changed the file in between.
  if (readState) RememberFileState(path, *readState);
  return 1;
}

int ExportLineDefinitionsToSet() {
  if (MapSymbolSetFile.isEmpty()) return -1;
  const QString path = SetCompanionPath(MapSymbolSetFile, QStringLiteral(".ldf"));
  // Replaced only once the new file is whole; the old one is never deleted first, nor one
  // changed on disk since it was read or written unless the user says so.
  RefusedTextWatch refused;
  const SaveOutcome written = SaveStreamSafely(path, [](FILE* f) {
    WriteBigEndianInt(f, LineDefinitionFileVersion);
    WriteLineDefinitions(f, LineDefinitions);
  }, FileTracking::Remember);
  if (written.kept()) return 0;
  if (!written.written()) {
    Dialogs().standardMessage(QStringLiteral("Could not save line definition file.") +
                                  NotWrittenNote(written.reason, refused.text()),
                              MessageKind::Error, {StandardButton::Ok});
    return -1;
  }
  Dialogs().standardMessage(QStringLiteral("Line Definitions saved to ") + WriteTargetFor(path),
                            MessageKind::Information, {StandardButton::Ok});
  return 1;
}
