/*
 * Moves the user's settings between the shared Prefs record, the symbol-editor globals and a flat
 * big-endian record on a stream. WritePreferences and ReadPreferences mirror each other value for
 * value, so a change to one needs the same change in the other. Reading fills local copies and
 * touches the shared state only after the whole record has passed its checks. SavePreferences and
 * LoadPreferences wrap the pair with the edition's own file, and share damagedFileInPlace so that
 * an unreadable file is moved aside before anything is written in its place.
 */
#include "Preferences.h"

#include "BinaryIO.h"
#include "BoundedReader.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "Folders.h"
#include "Paths.h"
#include "Pictures.h"
#include "ReplaceFile.h"
#include "SymbolEditorSettings.h"

#include <QFile>
#include <QFileInfo>

game_prefs_struct Prefs;

namespace {
// The smallest stored placement: six ints and two empty lists.
constexpr int64_t kPlacementBytes = 8 * 4;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The symbol-editor settings stored with the record, in file order after autoScroll.
struct StoredEditorSettings {
  int toolsLayout, gridOverlay, transparent, airbrushSize, airbrushFlow, penWidth, brushStyle;
};

// Range checks on a record already read to its end; one bad value makes ReadPreferences reject all
// of it. Colours, the theme byte, spare values, placements and message switches pass unchecked.
bool Plausible(const game_prefs_struct& p, const StoredEditorSettings& s) {
  // toolsLayout runs from 1, so a stored 0 fails the record, unlike the 0 or 1 switches beside it.
  const bool flags = InRange(p.autoScroll, 0, 1) && InRange(p.showMoveCombatIndicator, 0, 1) &&
                     InRange(p.multiSymDisplay, 0, 1) && InRange(p.unitScaling, 0, 1) &&
                     InRange(s.gridOverlay, 0, 1) && InRange(s.toolsLayout, 1, 2);
  const bool sizes = InRange(p.unitStackMax, 0, 10000) && InRange(p.cardStackMax, 0, 10000) &&
                     InRange(p.unitStackOffsetPct, 0, 10000) &&
                     InRange(p.cardStackOffsetPct, 0, 10000) && InRange(p.unitScalePct, 0, 10000) &&
                     InRange(p.cardScalePct, 0, 10000) && InRange(s.airbrushSize, 0, 10000) &&
                     InRange(s.airbrushFlow, 0, 10000) && InRange(s.penWidth, 0, 10000) &&
                     InRange(s.brushStyle, 0, 10000);
  return flags && sizes;
}

// The count is checked at four bytes an entry, and the loop ends at the first failed read. A list
// cut short that way is dropped with the caller's local record.
void ReadIntList(BoundedReader& in, DynamicArray<int32_t>& list) {
  const int n = in.count(4);
  list.clear();
  for (int i = 0; i < n && in.ok(); ++i) list.push_back(in.be32());
}

// The count goes first: an empty list takes 4 bytes, one of three values 16.
void WriteIntList(FILE* stream, const DynamicArray<int32_t>& list) {
  WriteBigEndianInt(stream, static_cast<int32_t>(list.size()));
  for (int32_t v : list) WriteBigEndianInt(stream, v);
}
}  // namespace

QString PreferencesFileName(int edition) {
  switch (edition) {
    case 2: return QStringLiteral("mbprefs.dat");
    case 3: return QStringLiteral("zuravero.dat");
    default: return QStringLiteral("qor3prefs.dat");
  }
}

QString PreferencesFilePath() { return ResolvePath(ProgramFolder + PreferencesFileName(Edition)); }

// Copied field by field, because assigning a fresh record would also wipe formPlacements,
// tableImage and suppressMapBackup, which have to outlive a reset. A field added to the struct
// needs its own line here, or it keeps its old value.
void SetDefaultPreferences() {
  const game_prefs_struct defaults;
  game_prefs_struct& p = Prefs;
  p.uiTheme = defaults.uiTheme;
  for (int i = 0; i < 4; ++i) p.spareBytes[i] = defaults.spareBytes[i];
  p.tableImageFile.clear();
  p.tableColor = defaults.tableColor;
  p.selectedHexColor = defaults.selectedHexColor;
  p.spareColor = defaults.spareColor;
  p.elevationTextColor = defaults.elevationTextColor;
  p.spareInt = defaults.spareInt;
  p.messageSwitches = defaults.messageSwitches;
  p.autoScroll = defaults.autoScroll;
  p.scrollBandWidth = defaults.scrollBandWidth;
  p.scrollDelayMs = defaults.scrollDelayMs;
  p.unitStackMax = defaults.unitStackMax;
  p.unitStackOffsetPct = defaults.unitStackOffsetPct;
  p.showMoveCombatIndicator = defaults.showMoveCombatIndicator;
  p.multiSymDisplay = defaults.multiSymDisplay;
  p.unitScaling = defaults.unitScaling;
  p.unitScalePct = defaults.unitScalePct;
  p.cardScalePct = defaults.cardScalePct;
  p.cardStackMax = defaults.cardStackMax;
  p.cardStackOffsetPct = defaults.cardStackOffsetPct;
  // These live outside Prefs, so the fresh record holds no defaults for them.
  SymEdToolsLayout = 1;
  SymEdGridOverlay = 0;
  TransparentColor = 0x00FF00;
  SymEdAirbrushSize = 5;
  SymEdAirbrushFlow = 5;
  SymEdPenWidth = 1;
  SymEdBrushStyle = 0;
}

bool WritePreferences(FILE* stream) {
  if (!stream) return false;
  const game_prefs_struct& p = Prefs;
  WriteBigEndianInt(stream, kPreferencesVersion);
  WriteByte(stream, p.uiTheme);
  for (uint8_t b : p.spareBytes) WriteByte(stream, b);
  // Only the low byte is stored, and it is read back as signed: -1 goes out as 0xFF and returns as
  // -1, while 200 would return as -56.
  WriteByte(stream, p.spareInt & 0xFF);
  WriteBigEndianInt(stream, p.tableColor);
  WriteBigEndianInt(stream, p.selectedHexColor);
  WriteBigEndianInt(stream, p.spareColor);
  WriteBigEndianInt(stream, static_cast<int32_t>(p.formPlacements.size()));
  for (const form_size_struct& f : p.formPlacements) {
    // Stored in this order, not in the record's.
    for (int32_t v : {f.maximized, f.left, f.top, f.width, f.height, f.reserved})
      WriteBigEndianInt(stream, v);
    WriteIntList(stream, f.reservedList1);
    WriteIntList(stream, f.reservedList2);
  }
  WriteBigEndianInt(stream, static_cast<int32_t>(p.messageSwitches.size()));
  for (int v : p.messageSwitches) WriteBigEndianInt(stream, v);
  // The folder is dropped, so a picture chosen elsewhere is found at the next start only if a file
  // of that name lies in the system images folder.
  WriteString(stream, ExtractFileName(p.tableImageFile));
  for (int32_t v : {p.elevationTextColor, p.autoScroll, SymEdToolsLayout, SymEdGridOverlay,
                    TransparentColor, SymEdAirbrushSize, SymEdAirbrushFlow, SymEdPenWidth,
                    SymEdBrushStyle, p.unitStackMax, p.unitStackOffsetPct, p.multiSymDisplay,
                    p.unitScaling, p.unitScalePct, p.cardScalePct, p.showMoveCombatIndicator,
                    p.cardStackMax, p.cardStackOffsetPct})
    WriteBigEndianInt(stream, v);
  // The stream's error flag stays set after a failed write, so this one test covers the writes
  // above. On false, SaveFileReplacing discards its temporary and the old file stays.
  return !std::ferror(stream);
}

bool ReadPreferences(FILE* stream) {
  if (!stream) return false;
  BoundedReader in(stream);
  game_prefs_struct p;
  in.be32();  // layout version: not checked
  p.uiTheme = static_cast<uint8_t>(in.byte());
  for (uint8_t& b : p.spareBytes) b = static_cast<uint8_t>(in.byte());
  p.spareInt = static_cast<int8_t>(static_cast<uint8_t>(in.byte()));
  p.tableColor = in.be32();
  p.selectedHexColor = in.be32();
  p.spareColor = in.be32();
  // An entry takes at least 32 bytes, so with 100 bytes left a count above 3 is refused before the
  // loop starts.
  const int placements = in.count(kPlacementBytes);
  for (int i = 0; i < placements && in.ok(); ++i) {
    form_size_struct f;
    f.maximized = in.be32();
    f.left = in.be32();
    f.top = in.be32();
    f.width = in.be32();
    f.height = in.be32();
    f.reserved = in.be32();
    ReadIntList(in, f.reservedList1);
    ReadIntList(in, f.reservedList2);
    p.formPlacements.push_back(std::move(f));
  }
  const int switches = in.count(4);
  // A new record starts with one switch set to 1; without the clear, a stored single 0 would give
  // {1, 0} and the user's choice at [0] would be lost.
  p.messageSwitches.clear();
  for (int i = 0; i < switches && in.ok(); ++i) p.messageSwitches.push_back(in.be32());
  // Only a name is stored: the picture is looked up in "sys images" and nowhere else.
  p.tableImageFile = StoredBareName(in.string());
  StoredEditorSettings s{};
  p.elevationTextColor = in.be32();
  p.autoScroll = in.be32();
  s.toolsLayout = in.be32();
  s.gridOverlay = in.be32();
  s.transparent = in.be32();
  s.airbrushSize = in.be32();
  s.airbrushFlow = in.be32();
  s.penWidth = in.be32();
  s.brushStyle = in.be32();
  p.unitStackMax = in.be32();
  p.unitStackOffsetPct = in.be32();
  p.multiSymDisplay = in.be32();
  p.unitScaling = in.be32();
  p.unitScalePct = in.be32();
  p.cardScalePct = in.be32();
  p.showMoveCombatIndicator = in.be32();
  p.cardStackMax = in.be32();
  p.cardStackOffsetPct = in.be32();
  // The reads above go unchecked because a failure in one of them still shows here. Up to this
  // line nothing shared has changed.
  if (!in.ok() || !Plausible(p, s)) return false;

  // Fields that are not stored keep their values in memory.
  p.tableImage = Prefs.tableImage;
  // The move below replaces Prefs whole, so without these copies the unstored fields would fall
  // back to the struct's defaults, scrollBandWidth to 10 for instance.
  p.suppressMapBackup = Prefs.suppressMapBackup;
  p.scrollBandWidth = Prefs.scrollBandWidth;
  p.scrollDelayMs = Prefs.scrollDelayMs;
  Prefs = std::move(p);
  SymEdToolsLayout = s.toolsLayout;
  SymEdGridOverlay = s.gridOverlay;
  TransparentColor = s.transparent;
  SymEdAirbrushSize = s.airbrushSize;
  SymEdAirbrushFlow = s.airbrushFlow;
  SymEdPenWidth = s.penWidth;
  SymEdBrushStyle = s.brushStyle;

  // A picture that is missing or does not decode does not undo the read; the answer is still true.
  if (!Prefs.tableImageFile.isEmpty()) {
    const QString picture = FindPathNoCase(SysImagesFolder() + Prefs.tableImageFile);
    QImage loaded;
    if (!picture.isEmpty() && LoadImageFile(loaded, picture)) Prefs.tableImage = loaded;
  }
  return true;
}

namespace {
// A damaged preferences file that could not be moved aside; it is never overwritten.
QString damagedFileInPlace;

// The first free name of the form "<file>.damaged", "<file>.damaged-2", ...
QString AsideName(const QString& path) {
  QString aside = path + QStringLiteral(".damaged");
  // The last name tried is ".damaged-999". If that exists too it is returned all the same, and
  // QFile::rename then refuses it, as it does not overwrite.
  for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n)
    aside = path + QStringLiteral(".damaged-") + QString::number(n);
  return aside;
}
}  // namespace

bool SavePreferences() {
  const QString path = PreferencesFilePath();
  // Defaults are only written once the damaged file they replace is kept under another name.
  if (!damagedFileInPlace.isEmpty()) {
    // If the user has meanwhile removed the damaged file, there is nothing to keep and the save
    // goes ahead. If it is there and still cannot be moved, the save is given up and tried afresh
    // next time.
    if (QFileInfo::exists(damagedFileInPlace) &&
        !QFile::rename(damagedFileInPlace, AsideName(damagedFileInPlace))) {
      Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not save Preferences file."));
      return false;
    }
    damagedFileInPlace.clear();
  }
  const SaveOutcome written = SaveFileReplacing(path, WritePreferences);
  if (written.written()) return true;
  Dialogs().systemBox(QStringLiteral("Error"),
                      QStringLiteral("Could not save Preferences file.") + NotWrittenNote(written.reason));
  return false;
}

void LoadPreferences() {
  damagedFileInPlace.clear();
  const QString path = FindPathNoCase(ProgramFolder + PreferencesFileName(Edition));
  FILE* stream = path.isEmpty() ? nullptr : OpenFileStream(path, "rb");
  if (!stream) {
    SetDefaultPreferences();
    SavePreferences();
    return;
  }
  // ReadPreferences can succeed and replace Prefs while bytes remain after the record.
  // SetDefaultPreferences does not reset placements, so they are put back from this copy.
  const DynamicArray<form_size_struct> placementsBefore = Prefs.formPlacements;
  // Nothing follows the record in its own file: anything else there means damage.
  const bool read = ReadPreferences(stream) && BytesLeft(stream) == 0;
  std::fclose(stream);
  if (read) return;
  Prefs.formPlacements = placementsBefore;
  SetDefaultPreferences();
  // The damaged file is kept under another name, so the defaults written later destroy nothing.
  const QString aside = AsideName(path);
  QString where = QStringLiteral("The damaged file is kept as:\n") + aside;
  if (!QFile::rename(path, aside)) {
    // Makes the next SavePreferences try the move again before it writes.
    damagedFileInPlace = path;
    where = QStringLiteral("The damaged file is left as it is and not overwritten:\n") + path;
  }
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("The preferences file could not be read, so the default "
                                     "preferences are used.\n") + where);
}

// Takes the theme straight from the file without touching Prefs, so it can run before
// LoadPreferences.
int ReadThemeFlag() {
  const QString path = FindPathNoCase(ProgramFolder + PreferencesFileName(Edition));
  FILE* stream = path.isEmpty() ? nullptr : OpenFileStream(path, "rb");
  if (!stream) return 1;
  int flag = 1;
  // Four version bytes, then the theme byte; a shorter file answers 1, like a missing one.
  if (BytesLeft(stream) >= 5) {
    ReadBigEndianInt(stream);
    flag = static_cast<int8_t>(static_cast<uint8_t>(ReadByte(stream)));
  }
  std::fclose(stream);
  return flag;
}
