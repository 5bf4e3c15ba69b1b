/*
 * Brings the line definitions of another map file into LineDefinitions. Both import routes read
 * the file into local records, skip some definitions by pen style, fit the widths to the open map,
 * ask the user, and then append the whole batch or nothing. LineDefinitions is touched only after
 * the answer, so a failed read leaves it as it was. The routes differ in the reader they use and
 * in how a source definition is converted.
 */
#include "LineDefinitionImport.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "LegacyMapFile.h"
#include "LineDefinitions.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "Paths.h"

#include <QFileInfo>
#include <memory>

namespace {
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using Stream = std::unique_ptr<FILE, FileCloser>;

const QString LineBreak = QStringLiteral("\n\r");

// Resolves the path whatever its letter case. The result is empty both when nothing is found and
// when the path is a folder, so callers have one thing to test.
QString Existing(const QString& path) {
  const QString found = FindPathNoCase(LocalPath(path));
  return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

// The open map's definitions all carry the same number of widths, which the line-definition
// writer relies on; an imported definition takes that number (its own widths first, then 0).
// With no definitions yet it keeps its own.
void MatchOpenMapWidths(linedefs_struct& def) {
  if (LineDefinitions.empty()) return;
  // The first definition stands for all. With 5 widths in the open map an imported 1, 2, 3 becomes
  // 1, 2, 3, 0, 0; with 2 it is cut to 1, 2.
  const size_t widths = LineDefinitions.front().Widths.size();
  DynamicArray<int32_t> matched(widths, 0);
  for (size_t j = 0; j < widths && j < def.Widths.size(); ++j) matched[j] = def.Widths[j];
  def.Widths = matched;
}

// Anything but Abort goes ahead.
bool UserAgrees(const DynamicArray<QByteArray>& names) {
  return Dialogs().standardMessage(LineDefinitionImportQuestion(names), MessageKind::Confirmation,
                                   {StandardButton::Yes, StandardButton::Abort}) != StandardButton::Abort;
}
}  // namespace

QString LineDefinitionImportQuestion(const DynamicArray<QByteArray>& names) {
  QString text = QStringLiteral("The following hexline defintions will be added to this map:  ") + LineBreak + LineBreak;
  for (size_t k = 0; k < names.size(); ++k) {
    // The break comes before every fifth name (k = 4, 9, ...), so the first line holds up to four
    // names and later ones up to five.
    if (k > 0) text += (k + 1) % 5 == 0 ? QStringLiteral(",   ") + LineBreak : QStringLiteral(", ");
    text += QString::fromLatin1(names[k]);
  }
  if (!names.empty()) text += QLatin1Char('.');
  return text + LineBreak + LineBreak + QStringLiteral("Continue with action?");
}

int ImportLineDefinitions(const QString& path) {
  if (ExtractFileExt(path).toUpper() == QLatin1String(".MAP")) return ImportLegacyLineDefinitions(path);
  return ImportMapLineDefinitions(path);
}

int ImportLegacyLineDefinitions(const QString& path) {
  const QString found = Existing(path);
  if (found.isEmpty()) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not find the selected file - operation aborted."));
    return 0;
  }
  legacy_map_struct map;
  if (!ReadLegacyMapShowingErrors(found, LegacyReadPurpose::LineDefinitions, map)) return 0;
  if (map.LineDefs.empty()) return 1;
  DynamicArray<QByteArray> names;
  DynamicArray<linedefs_struct> added;
  for (const lineDef_struct& def : map.LineDefs) {
    if (def.PenStyle == 0) continue;
    linedefs_struct d;
    // The legacy record holds a colour code, which is turned into a colour through the palette.
    d.Colour = GetPaletteColour(def.ColourCode);
    d.Name = def.Name.left(24);
    d.PenStyle = def.PenStyle;
    d.Widths = {def.Widths[0], def.Widths[1], def.Widths[2]};
    // Nothing is appended during the loop, so each record is fitted to the same front definition.
    // If the open map has none, all keep three widths and still agree with each other.
    MatchOpenMapWidths(d);
    names.push_back(d.Name);
    added.push_back(d);
  }
  // When every definition was skipped, the question still appears without names, and the insert
  // adds nothing.
  if (UserAgrees(names)) LineDefinitions.insert(LineDefinitions.end(), added.begin(), added.end());
  return 1;
}

// Reads front to back, because the line definitions are reached only by reading the header, layers
// and sheets before them. A failure in any of these ends the import with 0.
int ImportMapLineDefinitions(const QString& path) {
  const QString found = Existing(path);
  if (found.isEmpty()) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not find line defs file."));
    return 0;
  }
  Stream stream(OpenFileStream(found, "rb"));
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("File Error"), QStringLiteral("Could not open line defs file."));
    return 0;
  }
  map_file_header_struct header;
  if (!ReadMapFileHeader(stream.get(), header)) return 0;
  map_read_context_struct context;
  context.Version = header.Version;
  context.Levels = header.Levels;
  context.HexCount = header.Columns * header.Rows;
  // Every layer is read (the line definitions follow them) into one scratch record at a time;
  // the open map's layers are not touched.
  const int32_t count = ReadBigEndianInt(stream.get());
  if (count < 0 || count > MaxLayerCount(BytesLeft(stream.get()), context.Levels)) {
    Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Error Reading Layers."));
    return 0;
  }
  for (int32_t i = 0; i < count; ++i) {
    // A fresh record each round keeps one layer's data from carrying over into the next and frees
    // it at once.
    layer_struct scratch;
    if (!ReadMapLayerRecord(stream.get(), context, scratch)) return 0;
    if (ReadLayerPayload(stream.get(), scratch, context) == 0) return 0;
  }
  // The sheets are read just to move the stream on to the line definitions, then discarded.
  DynamicArray<map_sheet_type_struct> sheets;
  if (!ReadMapSheets(stream.get(), sheets, false)) return 0;
  DynamicArray<linedefs_struct> read;
  // On failure the list may hold part of the block; it is not used, and the reader has already
  // told the user.
  if (!ReadLineDefinitions(stream.get(), read)) return 0;
  // Closes the file now, so it is not held open while the question waits for an answer.
  stream.reset();
  if (read.empty()) return 1;
  DynamicArray<QByteArray> names;
  DynamicArray<linedefs_struct> added;
  for (const linedefs_struct& def : read) {
    // Negative pen styles are skipped here too, whereas the legacy import skips 0 alone.
    if (def.PenStyle <= 0) continue;
    linedefs_struct d = def;
    MatchOpenMapWidths(d);
    names.push_back(d.Name);
    added.push_back(d);
  }
  if (UserAgrees(names)) LineDefinitions.insert(LineDefinitions.end(), added.begin(), added.end());
  return 1;
}
