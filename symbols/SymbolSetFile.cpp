#include "SymbolSetFile.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileLimits.h"
#include "FileText.h"
#include "FileSystem.h"
#include "KnownFileStates.h"
#include "NewSetSheets.h"
#include "Paths.h"
#include "Pictures.h"
#include "RotationTwinFile.h"
#include "SafeSave.h"
#include "SetCompanionFiles.h"
#include "SheetPixels.h"
#include "ZoomGeometry.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace {

const char* LevelLetter(int setType) { return setType == 1 ? "-t" : "-u"; }

int CellValue(const DynamicArray<int>& list, int level) {
  return level >= 0 && level < int(list.size()) ? list[level] : 0;
}

// Reads the set-file layout, stopping at the first value the file does not hold.
class SetFileParser {
 public:
  explicit SetFileParser(FILE* stream) : stream_(stream) {}
  bool failed() const { return failed_; }
  int64_t left() const { return BytesLeft(stream_); }

  int32_t be32() {
    if (failed_ || BytesLeft(stream_) < 4) {
      failed_ = true;
      return 0;
    }
    return ReadBigEndianInt(stream_);
  }
  QString text() {
    if (failed_) return {};
    QString s = ReadString(stream_);
    if (std::feof(stream_)) failed_ = true;  // no zero byte before the end
    return s;
  }
  // A count of items of at least `minBytes` each that the rest of the file can hold.
  int count(int minBytes) {
    const int32_t n = be32();
    if (failed_ || n < 0 || int64_t(n) * std::max(1, minBytes) > left()) {
      failed_ = true;
      return 0;
    }
    return n;
  }

 private:
  FILE* stream_;
  bool failed_ = false;
};

struct ParsedSet {
  int version = 0;
  int setType = 0;
  int gridType = 0;
  int hexFlag = 0;
  int levels = 0;
  DynamicArray<QString> viewNames;
  DynamicArray<symbol_data_struct> symbols;
  DynamicArray<int> order;
  QString signature;
  bool hasSignature = false;
};

QString LimitText(const char* what, int64_t value, int64_t limit) {
  return QStringLiteral("%1 %2 (at most %3)").arg(QLatin1String(what)).arg(value).arg(limit);
}

// Reads everything after the set type. False when the file is damaged or cut short, or when it
// asks for more than the program opens; `beyond` then says what.
bool ParseSetBody(FILE* stream, ParsedSet& out, QString& beyond) {
  SetFileParser in(stream);
  out.gridType = in.be32();
  out.hexFlag = in.be32();
  out.levels = in.be32();
  if (in.failed() || out.levels < 0) return false;
  if (out.levels > MaxMapLevels) {
    beyond = LimitText("zoom levels:", out.levels, MaxMapLevels);
    return false;
  }
  // name byte + cells + stored integer + view count
  const int symbolBytes = 1 + 16 * out.levels + 8;
  const int symbolCount = in.count(symbolBytes);
  const int viewCount = in.count(1);
  if (in.failed()) return false;
  out.viewNames.resize(viewCount);
  for (QString& name : out.viewNames) name = in.text();
  out.symbols.resize(symbolCount);
  for (symbol_data_struct& s : out.symbols) {
    s.Name = in.text();
    for (DynamicArray<int>* list : {&s.Left, &s.Top, &s.Right, &s.Bottom})
      list->assign(out.levels, 0);
    s.Loaded = 1;
    for (int k = 0; k < out.levels; ++k) {
      s.Left[k] = in.be32();
      s.Top[k] = in.be32();
      s.Right[k] = in.be32();
      s.Bottom[k] = in.be32();
      // A cell's size decides the size of every picture made from it (the grid overlay, the
      // display level), so it is checked before anything is made.
      const int64_t width = int64_t(s.Right[k]) - s.Left[k] + 1;
      const int64_t height = int64_t(s.Bottom[k]) - s.Top[k] + 1;
      if (std::max(width, height) > MaxSymbolCellSize) {
        beyond = LimitText("a symbol cell of pixels:", std::max(width, height), MaxSymbolCellSize);
        return false;
      }
    }
    s.StoredInt = in.be32();
    const int views = in.count(8);
    if (in.failed()) return false;
    s.GameViews.resize(views);
    for (GameViewSyms_struct& v : s.GameViews) {
      v.AltSymbol = in.be32();
      v.CanRotate = in.be32();
    }
    if (in.failed()) return false;
  }
  // The order block and the signature are optional: damage there only costs the order.
  ReadSymbolOrderBlock(stream, symbolCount, out.version, out.order);
  if (out.version > 300) {
    out.hasSignature = true;
    out.signature = ReadString(stream);
  }
  return true;
}

// The set file a look-up of `path` finds; else `path` itself when it is a symbolic link that
// leads nowhere, which is no missing set but one that cannot be opened, and is told so.
QString FoundSetFile(const QString& path) {
  const QString found = FindPathNoCase(path);
  if (!found.isEmpty()) return found;
  const QString local = LocalPath(path);
  return QFileInfo(local).isSymLink() ? local : QString();
}

// The set file opened for reading; null, after a box of `text` naming the file and why, when it
// cannot be opened or is a folder.
FILE* OpenSetFile(const QString& found, const QString& text) {
  FILE* stream = OpenFileStream(found, "rb");
  struct stat status {};
  if (stream && !(ReadStreamStatus(stream, status) && S_ISDIR(status.st_mode))) return stream;
  if (stream) std::fclose(stream);
  const QString why = WhyFileCannotBeRead(found);
  Dialogs().systemBox(QStringLiteral("Error"),
                      why.isEmpty() ? text : text + QStringLiteral("\n\r") + found + QStringLiteral(": ") + why + QLatin1Char('.'));
  return nullptr;
}

void ReportDamaged(const QString& path, const QString& beyond) {
  Dialogs().systemBox(
      QStringLiteral("Error"),
      beyond.isEmpty()
          ? QStringLiteral("Error: The symbol set file is damaged or cut short: ") + path
          : QStringLiteral("Error: The symbol set is larger than this program opens, ") + beyond +
                QStringLiteral(": ") + path);
}

// Checks that every cell of every symbol lies on its level's sheet.
bool CellsFitSheets(const symbol_data& set, const DynamicArray<unit_symbol_struct>& levels,
                    int& badLevel) {
  for (int k = 0; k < int(levels.size()); ++k) {
    const QImage& sheet = levels[k].Sheet;
    for (const symbol_data_struct& s : set.Symbols) {
      const int l = CellValue(s.Left, k), r = CellValue(s.Right, k);
      const int t = CellValue(s.Top, k), b = CellValue(s.Bottom, k);
      if (l < 0 || t < 0 || r < l || b < t || r >= sheet.width() || b >= sheet.height()) {
        badLevel = k;
        return false;
      }
    }
  }
  return true;
}

// Stages a copy of each sheet that is about to be replaced as its ".bak". The older backups are
// replaced only when the batch is committed, so a copy that does not fit leaves them all as they
// were. True when every sheet there is was copied whole.
bool StageBackups(const DynamicArray<QString>& sheets, StagedFiles& backups) {
  for (const QString& sheet : sheets) {
    const QString existing = FindPathNoCase(sheet);
    if (existing.isEmpty() || !QFileInfo(existing).isFile()) continue;
    if (IsNewSetSheet(existing)) continue;  // the set being made wrote it: nothing older to keep
    if (!backups.stageCopy(existing, ChangeFileExt(existing, QStringLiteral(".bak")))) return false;
  }
  return true;
}
}  // namespace

QString SheetFileName(const QString& setPath, int setType, int levelNumber) {
  return SetCompanionPath(setPath, QLatin1String(LevelLetter(setType)) + QString::number(levelNumber) +
                                       QStringLiteral(".BMP"));
}

DynamicArray<int> StoredLevelOrder(int setType, const symbol_data& set) {
  DynamicArray<int> order(std::max(0, set.LevelCount));
  for (int k = 0; k < int(order.size()); ++k) order[k] = k;
  if (setType != 1 || set.Symbols.empty()) return order;
  DynamicArray<int> widths(order.size());
  const symbol_data_struct& first = set.Symbols[0];
  for (int k = 0; k < int(order.size()); ++k)
    widths[k] = CellValue(first.Right, k) - CellValue(first.Left, k) + 1;
  SortAscendingWithInts(widths, order);
  return order;
}

void WriteSymbolOrderBlock(FILE* stream, const DynamicArray<int>& order) {
  WriteBigEndianInt(stream, int32_t(order.size()));
  for (int entry : order) WriteBigEndianInt(stream, entry);
  WriteBigEndianInt(stream, SymbolOrderEndMarker);
}

bool IsWholeSymbolOrder(const DynamicArray<int>& order, int symbolCount) {
  if (int64_t(order.size()) != symbolCount) return false;
  DynamicArray<bool> seen(order.size(), false);
  for (int entry : order) {
    if (entry < 0 || entry >= symbolCount || seen[size_t(entry)]) return false;
    seen[size_t(entry)] = true;
  }
  return true;
}

void ReadSymbolOrderBlock(FILE* stream, int symbolCount, int version, DynamicArray<int>& order) {
  order.clear();
  bool fits = false;
  // The block is read whole (count, entries, marker) whatever it holds, so that what follows
  // it is read from the right place; only a block of the set's length with its marker, naming
  // every symbol once, is kept.
  if (version > 299 && BytesLeft(stream) >= 4) {
    const int32_t count = ReadBigEndianInt(stream);
    if (count >= 0 && BytesLeft(stream) >= (int64_t(count) + 1) * 4) {
      DynamicArray<int> entries(count);
      for (int& entry : entries) entry = ReadBigEndianInt(stream);
      const bool marked = ReadBigEndianInt(stream) == SymbolOrderEndMarker;
      if (marked && count == symbolCount) {
        order = std::move(entries);
        fits = true;
      }
    }
  }
  if (!fits || !IsWholeSymbolOrder(order, symbolCount)) {
    order.resize(std::max(0, symbolCount));
    for (int i = 0; i < int(order.size()); ++i) order[i] = i;
  }
}

int WriteSymbolSetFile(const QString& path, int setType, int slot, bool withSheets) {
  if (!ValidateSetIndex(setType, slot)) return 0;
  const symbol_data& set = setType == 1 ? TerrainSymbolSets[slot] : UnitSymbolSets[slot];
  // Written without its sheets, the set file must go on matching the sheets already on disk,
  // which are in the set's own level order; with them, both are stored smallest cell first.
  DynamicArray<int> levels = StoredLevelOrder(setType, set);
  if (!withSheets)
    for (int k = 0; k < int(levels.size()); ++k) levels[k] = k;
  const auto writeSet = [&](FILE* f) {
    WriteBigEndianInt(f, SymbolSetFileVersion);
    WriteBigEndianInt(f, setType == 1 ? 1 : 2);
    WriteBigEndianInt(f, setType == 1 ? set.GridType : 0);
    WriteBigEndianInt(f, setType == 1 ? set.HexFlag : 0);
    WriteBigEndianInt(f, int32_t(levels.size()));
    WriteBigEndianInt(f, int32_t(set.Symbols.size()));
    WriteBigEndianInt(f, int32_t(set.ViewNames.size()));
    for (const QString& name : set.ViewNames) WriteString(f, name);
    for (const symbol_data_struct& s : set.Symbols) {
      WriteString(f, s.Name);
      for (int k : levels) {
        WriteBigEndianInt(f, CellValue(s.Left, k));
        WriteBigEndianInt(f, CellValue(s.Top, k));
        WriteBigEndianInt(f, CellValue(s.Right, k));
        WriteBigEndianInt(f, CellValue(s.Bottom, k));
      }
      WriteBigEndianInt(f, s.StoredInt);
      WriteBigEndianInt(f, int32_t(s.GameViews.size()));
      for (const GameViewSyms_struct& v : s.GameViews) {
        WriteBigEndianInt(f, v.AltSymbol);
        WriteBigEndianInt(f, v.CanRotate);
      }
    }
    WriteSymbolOrderBlock(f, set.SavedOrder);
    WriteString(f, QLatin1String(SymbolSetSignature));
  };
  RefusedTextWatch refused;
  const auto reportSetFile = [setType, &refused](const QString& reason) {
    if (refused.refused())
      Dialogs().systemBox(QStringLiteral("Error"),
                          (setType == 1 ? QStringLiteral("Error: The terrain set was not saved: ")
                                        : QStringLiteral("Error: The unit set was not saved: ")) +
                              RefusedTextSentence(refused.text()) + QLatin1Char('.'));
    else
      Dialogs().systemBox(QStringLiteral("Error"),
                          setType == 1
                              ? QStringLiteral("Error: Could not open the terrain set file for write.") + NotWrittenNote(reason)
                              : QStringLiteral("Error: Could not open the unit set file for write.") + NotWrittenNote(reason));
  };
  // A set changed on disk since it was read or written is replaced only when the user says so
  // (a "No" keeps every file as it is, and says nothing more).
  if (!withSheets) {
    const SaveOutcome saved = SaveStreamSafely(path, writeSet, FileTracking::Remember);
    if (saved.written()) return 1;
    if (!saved.kept()) reportSetFile(saved.reason);
    return 0;
  }
  // The set file and every sheet are written in full before any of them replaces the files on
  // disk, so a failed write leaves the previous set file and all its sheets together. The sheets
  // lie beside the set file itself, where a link by its name leads.
  StagedFiles files(FileTracking::Remember);
  const ChangedFilesAskedOnce askOnce;
  if (!files.stageStream(path, writeSet)) {
    if (!files.kept()) reportSetFile(files.reason());
    return 0;
  }
  DynamicArray<QString> sheets;
  for (int k = 0; k < int(levels.size()); ++k) {
    const QString sheet = SheetFileName(path, setType, k + 1);
    const bool staged = levels[k] < int(set.LevelImages.size()) &&
                        files.stageBitmap(sheet, set.LevelImages[levels[k]].Sheet);
    if (!staged) {
      const QString reason = files.reason();
      const bool kept = files.kept();
      files.discard();
      if (kept) return 0;
      Dialogs().systemBox(QStringLiteral("Error"),
                          QStringLiteral("Error: Could not write the symbol sheets of ") + path + NotWrittenNote(reason));
      return 0;
    }
    sheets.push_back(sheet);
  }
  // The terrain set's rotation twins belong to it: they are replaced with it, or not at all.
  if (setType == 1 && !AltSymbols.empty() && !MapSymbolSetFile.isEmpty() &&
      !files.stageStream(RotationTwinFilePath(), WriteRotationTwins)) {
    const QString reason = files.reason();
    const bool kept = files.kept();
    files.discard();
    if (!kept) ReportTwinsNotSaved(reason);
    return 0;
  }
  // Every sheet about to be replaced is kept as its ".bak" first: a backup that cannot be
  // written stops the save while all the previous files, the older backups too, are in place.
  StagedFiles backups;
  if (!StageBackups(sheets, backups) || !backups.commit()) {
    // Nothing staged is left on disk while the box is up.
    const QString reason = backups.reason();
    files.discard();
    backups.discard();
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: Could not keep the previous symbol sheets of ") + path +
                            QStringLiteral(" as backups; nothing was saved.") + NotWrittenNote(reason));
    return 0;
  }
  const bool replaced = files.commit();
  if (!replaced) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: Could not write the symbol sheets of ") + path + NotWrittenNote(files.reason()));
    return 0;
  }
  return 1;
}

int WriteSetSheets(const QString& path, int setType, int slot) {
  if (!ValidateSetIndex(setType, slot)) return 0;
  const symbol_data& set = setType == 1 ? TerrainSymbolSets[slot] : UnitSymbolSets[slot];
  const DynamicArray<int> levels = StoredLevelOrder(setType, set);
  const ChangedFilesAskedOnce askOnce;
  for (int k = 0; k < int(levels.size()); ++k)
    if (!WriteSheetFile(SheetFileName(path, setType, k + 1), levels[k], setType, slot)) return 0;
  return 1;
}

bool WriteSheetFile(const QString& sheetName, int level, int setType, int slot) {
  if (!ValidateSetIndex(setType, slot)) return false;
  const symbol_data& set = setType == 1 ? TerrainSymbolSets[slot] : UnitSymbolSets[slot];
  if (level < 0 || level >= int(set.LevelImages.size())) return false;
  const QImage& sheet = set.LevelImages[level].Sheet;
  // The sheet being replaced is kept as its ".bak"; the new one only replaces it once whole,
  // and neither the sheet nor the older backup is replaced when either cannot be written.
  StagedFiles backup;
  StagedFiles file(FileTracking::Remember);
  return StageBackups({sheetName}, backup) && file.stageBitmap(sheetName, sheet) && backup.commit() &&
         file.commit();
}

int SaveSetSheetsInPlace(int setType, int slot) {
  if (!ValidateSetIndex(setType, slot)) return 1;
  const symbol_data& set = setType == 1 ? TerrainSymbolSets[slot] : UnitSymbolSets[slot];
  if (set.Path.isEmpty()) return 1;  // a set never saved has no sheet names yet
  const DynamicArray<int> levels = StoredLevelOrder(setType, set);
  // Every sheet is written whole before any replaces its file, so the sheets on disk stay one
  // set: all new, or all as they were.
  StagedFiles files(FileTracking::Remember);
  {
    const ChangedFilesAskedOnce askOnce;
    for (int k = 0; k < int(levels.size()); ++k) {
      if (levels[k] >= int(set.LevelImages.size())) continue;
      if (!files.stageBitmap(SheetFileName(set.Path, setType, k + 1), set.LevelImages[levels[k]].Sheet))
        return files.kept() ? -1 : 0;
    }
  }
  return files.commit() ? 1 : 0;
}

int ReadSymbolSetFile(const QString& path, int setType, symbol_data& set) {
  const QString found = FoundSetFile(path);
  if (found.isEmpty()) return 0;
  FILE* stream = OpenSetFile(found, QStringLiteral("Error: Could not open the set file."));
  if (!stream) return 0;
  const auto readState = FileStateOf(stream);
  set.Path = path;
  ParsedSet parsed;
  SetFileParser head(stream);
  parsed.version = head.be32();
  parsed.setType = head.be32();
  if (parsed.setType < 1) parsed.setType = setType;
  if (!head.failed() && parsed.setType != setType) {
    std::fclose(stream);
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error: Symbol Set type mismatch."));
    return 0;
  }
  QString beyond;
  const bool whole = !head.failed() && ParseSetBody(stream, parsed, beyond);
  std::fclose(stream);
  if (!whole) {
    ReportDamaged(path, beyond);
    return 0;
  }
  set.SetType = setType;
  set.GridType = setType == 1 ? parsed.gridType : 0;
  set.HexFlag = setType == 1 ? parsed.hexFlag : 0;
  set.LevelCount = parsed.levels;
  set.SymbolCount = int(parsed.symbols.size());
  set.ViewNames = std::move(parsed.viewNames);
  set.Symbols = std::move(parsed.symbols);
  set.DisplayOrder = parsed.order;
  set.SavedOrder = std::move(parsed.order);
  set.Signature = parsed.hasSignature ? parsed.signature : QString();
  // A later save of the set notices when someone else changed the file in between.
  if (readState) RememberFileState(found, *readState);
  return 1;
}

int ReadTerrainSetFileInto(const QString& path, int setType, int& gridType, int& hexFlag,
                           int& levelCount, DynamicArray<symbol_data_struct>& symbols,
                           symbol_header_struct& header, DynamicArray<int>& order,
                           QString& signature) {
  gridType = -1;
  hexFlag = -1;
  const QString found = FoundSetFile(path);
  if (found.isEmpty()) return 0;
  FILE* stream = OpenSetFile(found, QStringLiteral("Error: Could not open the terrain set file for reading."));
  if (!stream) return 0;
  ParsedSet parsed;
  SetFileParser head(stream);
  parsed.version = head.be32();
  head.be32();  // the set type is not checked here
  QString beyond;
  const bool whole = !head.failed() && ParseSetBody(stream, parsed, beyond);
  std::fclose(stream);
  if (!whole) {
    ReportDamaged(path, beyond);
    return 0;
  }
  if (setType == 1) {
    gridType = parsed.gridType;
    hexFlag = parsed.hexFlag;
  }
  levelCount = parsed.levels;
  header.SymbolCount = int(parsed.symbols.size());
  header.ViewNames = std::move(parsed.viewNames);
  symbols = std::move(parsed.symbols);
  order = std::move(parsed.order);
  if (parsed.hasSignature) signature = parsed.signature;
  return 1;
}

namespace {
// A sheet's file, opened once: its header is read for the size checks, its pixels after them.
struct SheetFile {
  explicit SheetFile(const QString& path) : file(path), reader(&file, "BMP") {
    reader.setDecideFormatFromContent(true);
  }
  QFile file;
  QImageReader reader;
  bool sized = false;  // the header tells a size, and the file holds what it declares
};

// The smallest sheet that holds every cell of level k (at least one pixel).
QSize SheetHoldingCells(const symbol_data& set, int k) {
  int width = 1, height = 1;
  for (const symbol_data_struct& s : set.Symbols) {
    width = std::max(width, CellValue(s.Right, k) + 1);
    height = std::max(height, CellValue(s.Bottom, k) + 1);
  }
  return QSize(width, height);
}
}  // namespace

int ReadSetSheetsInto(const QString& path, int setType, symbol_data& set, QString* error) {
  const auto refuse = [error](const QString& reason) {
    if (error)
      *error = reason;
    else
      Dialogs().systemBox(QStringLiteral("Error"), reason);
    return 0;
  };
  DynamicArray<unit_symbol_struct> levels(std::max(0, set.LevelCount));
  // Every sheet's size is known from its file's header: sheets beyond the limits, alone or
  // together, are refused before any pixel is decoded.
  DynamicArray<QString> files(levels.size());
  DynamicArray<std::unique_ptr<SheetFile>> opened(levels.size());
  DynamicArray<QSize> blanks(levels.size());
  int64_t sheetPixels = 0;
  for (int i = 0; i < int(levels.size()); ++i) {
    files[i] = FindPathNoCase(SheetFileName(path, setType, i + 1));
    QSize size;
    if (files[i].isEmpty()) {
      // An empty level: a blank (all transparent) sheet that still holds every cell.
      size = blanks[i] = SheetHoldingCells(set, i);
    } else {
      SheetFile& sheet = *(opened[i] = std::make_unique<SheetFile>(files[i]));
      // A file that holds less than its header declares (the picture library would make up
      // the rest) tells no size.
      if (sheet.file.open(QIODevice::ReadOnly) && !IsCutShortBmp(sheet.file)) size = DeclaredPictureSize(sheet.reader);
      sheet.sized = size.isValid();
    }
    if (!size.isValid()) continue;
    const int64_t pixels = int64_t(size.width()) * size.height();
    sheetPixels += pixels;
    if (std::max(size.width(), size.height()) > MaxSheetSide || pixels > MaxSheetPixels ||
        sheetPixels > MaxSetSheetPixels) {
      return refuse(QStringLiteral("Error: Symbol sheet larger than this program opens "
                                   "(%1 x %2 pixels): ")
                        .arg(size.width())
                        .arg(size.height()) +
                    SheetFileName(path, setType, i + 1));
    }
  }
  bool leftEmpty = false;
  DynamicArray<std::pair<QString, file_state_struct>> readStates;
  for (int i = 0; i < int(levels.size()); ++i) {
    const QString name = SheetFileName(path, setType, i + 1);
    const QString& found = files[i];
    QImage sheet;
    if (found.isEmpty()) {
      leftEmpty = true;
      sheet = QImage(blanks[i], SheetFormat);
      sheet.fill(qRgb(0, 0, 0));
    } else {
      // Noted as it is before its pixels are read: a change made while reading is a change.
      if (const auto state = FileStateOf(found)) readStates.push_back({found, *state});
      // A file whose header tells no size is not read as a sheet.
      if (opened[i]->sized) sheet = opened[i]->reader.read();
    }
    if (sheet.isNull()) {
      // Refused whole: the set in use keeps its sheets, so its grid stamp stays on.
      return refuse(QStringLiteral("Error: Could not read symbol sheet: ") + name);
    }
    if (sheet.format() != SheetFormat) sheet.convertTo(SheetFormat);
    levels[i].Sheet = sheet;
  }
  int badLevel = -1;
  if (!CellsFitSheets(set, levels, badLevel)) {
    return refuse(QStringLiteral("Error: Symbol sheet smaller than its cells: ") +
                  SheetFileName(path, setType, badLevel + 1));
  }
  set.LevelImages = std::move(levels);
  // A later save of the sheets notices when someone else changed them in between.
  for (const auto& [sheetFile, state] : readStates) RememberFileState(sheetFile, state);
  // Only a set taken with an empty level turns the grid stamp off; one refused changes nothing.
  if (leftEmpty) NoGridOverlay = 1;
  return 1;
}

int ReadTerrainSetSheets(const QString& path, int slot) {
  symbol_data* set = SymbolSetFor(1, slot);
  if (!set) return 0;
  if (set->Symbols.empty()) return 1;
  if (!ReadSetSheetsInto(path, 1, *set)) return 0;
  GridOverlayImages.assign(set->LevelCount, QImage());
  HexPitchX.resize(set->LevelCount);
  HexPitchY.resize(set->LevelCount);
  return 1;
}

int ReadUnitSetSheets(const QString& path, int slot) {
  symbol_data* set = SymbolSetFor(2, slot);
  if (!set) return 0;
  return ReadSetSheetsInto(path, 2, *set);
}

int SaveSymbolSetPair(const QString& baseName) {
  if (baseName.isEmpty()) return 0;
  MapSymbolSetFile = ChangeFileExt(baseName, QStringLiteral(".tst"));
  UnitSymbolSetFile = ChangeFileExt(baseName, QStringLiteral(".ust"));
  const int terrain = WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true);
  const int unit = WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true);
  // Only a set that is there and could not be written makes the pair fail.
  const bool terrainOk = terrain == 1 || !SymbolSetFor(1, -1);
  const bool unitOk = unit == 1 || !SymbolSetFor(2, -1);
  return terrainOk && unitOk ? 1 : 0;
}
