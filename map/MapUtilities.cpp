/*
 * Shared helpers that mostly work directly on the caller's arrays or bitmap. Sound is the
 * exception: playback goes through one installed callable, so PlaySoundFile answers false until
 * InstallSoundPlayer has supplied it. The overview functions all place a hex through
 * GetOverviewCellOrigin, which depends on MapData.Columns. Filling, reading and flooding therefore
 * agree only while the column count stays the one the bitmap was painted with.
 */
#include "MapUtilities.h"

#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"
#include "ProgramRandom.h"
#include "TerrainSetLink.h"

#include <QTime>
#include <algorithm>

// Answers the position of the first match, so duplicates further on are not seen; -1 means absent.
int FindIntInArray(int value, const DynamicArray<int>& list) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Takes out the first occurrence only: removing 4 from {4, 7, 4} leaves {7, 4}. Later elements
// move down one place, and a missing value changes nothing.
void RemoveIntFromArray(int value, DynamicArray<int>& list) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// The 0 for an empty list looks the same as a real maximum of 0, so a caller that must tell them
// apart has to test for empty first.
int MaxOfIntArray(const DynamicArray<int>& list) {
  return list.empty() ? 0 : *std::max_element(list.begin(), list.end());
}

int MinOfIntArray(const DynamicArray<int>& list) {
  return list.empty() ? 0 : *std::min_element(list.begin(), list.end());
}

void SortIntArray(DynamicArray<int>& list) {
  // Ascending with duplicates kept: the same result as taking the minimum repeatedly, without
  // the "largest + 1" marker that overflows for a list holding INT_MAX.
  std::sort(list.begin(), list.end());
}

// Only the length both arrays share is sorted; the tail of the longer one stays put. Equal keys
// may still change order, because a swap can carry one past another: ascending keys {2, 2, 1} with
// companions {a, b, c} end as {1, 2, 2} with {c, b, a}.
void SortParallelArrays(DynamicArray<int>& companion, DynamicArray<int>& keys, int mode) {
  const size_t n = std::min(companion.size(), keys.size());
  for (size_t i = 0; i < n; ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < n; ++j) {
      // The first of equal keys wins: only a strictly better key replaces it.
      if (mode == 1 ? keys[j] > keys[best] : keys[j] < keys[best]) best = j;
    }
    if (best != i) {
      std::swap(keys[i], keys[best]);
      std::swap(companion[i], companion[best]);
    }
  }
}

// Draws from a shrinking pool, so each index comes out exactly once. For n = 3 and random values
// 4, 1, 0 the positions are 4 % 3 = 1, 1 % 2 = 1 and 0 % 1 = 0, which gives {1, 2, 0}. With n at
// or below 0 the list ends up empty.
void ShuffleIndices(int n, DynamicArray<int>& list) {
  list.clear();
  if (n <= 0) return;
  DynamicArray<int> pool(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pool[size_t(i)] = i;
  list.reserve(size_t(n));
  while (!pool.empty()) {
    const size_t at = size_t(ProgramRandom()) % pool.size();
    list.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<long>(at));
  }
}

// Without padding, different times can give the same text: 1:11:01 and 11:01:01 both become
// "1111". The stamp therefore neither sorts by time nor identifies a moment uniquely.
QByteArray TimeStampOf(int hour, int minute, int second) {
  return QByteArray::number(hour) + QByteArray::number(minute) + QByteArray::number(second);
}

// The clock is read once, so hour, minute and second belong to the same moment even when a minute
// turns over.
QByteArray GetTimeStamp() {
  const QTime now = QTime::currentTime();
  return TimeStampOf(now.hour(), now.minute(), now.second());
}

namespace {
// A function-local static is built on first use, so a player can be installed without depending on
// the initialisation order of globals.
SoundPlayer& Player() {
  static SoundPlayer player;
  return player;
}
}  // namespace

void InstallSoundPlayer(SoundPlayer player) { Player() = std::move(player); }

bool PlaySoundFile(const QString& path, int mode) {
  if (mode < 1 || mode > 3) return false;
  // The path is tried as given first; only when that finds no file is its folder dropped and the
  // bare name looked up under Sounds.
  QString file = FindPathNoCase(LocalPath(path));
  if (file.isEmpty() || !FileExistsSafe(file))
    file = FindPathNoCase(ProgramFolder + QStringLiteral("Sounds/") + ExtractFileName(path));
  if (file.isEmpty() || !FileExistsSafe(file)) return false;
  // Without a player (no audio in this build or no device) the program stays silent.
  if (!Player()) return false;
  // The answer is the player's own, so a file that exists can still yield false.
  return Player()(file, mode);
}

namespace {
// The fixed palette, RRGGBB, row by row.
constexpr uint32_t Palette[256] = {
    0x000000, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080,
    0x808040, 0x004040, 0x0080FF, 0x004080, 0x4000FF, 0x804000, 0xFFFFFF, 0xC0C0C0,
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFF80, 0x00FF80,
    0x80FFFF, 0x8080FF, 0xFF0080, 0xFF8040, 0x010101, 0x0E0E0E, 0x1C1C1C, 0x2A2A2A,
    0x383838, 0x464646, 0x545454, 0x626262, 0x707070, 0x7E7E7E, 0x8C8C8C, 0x9A9A9A,
    0xA8A8A8, 0xB6B6B6, 0xC4C4C4, 0xD2D2D2, 0xE0E0E0, 0xEEEEEE, 0x330000, 0x660000,
    0x990000, 0xCC0000, 0xC1441A, 0x003300, 0x333300, 0x663300, 0x993300, 0xCC3300,
    0xFF3300, 0x006600, 0x336600, 0x666600, 0x996600, 0xCC6600, 0xFF6600, 0x009900,
    0x339900, 0x669900, 0x999900, 0xCC9900, 0xFF9900, 0x00CC00, 0x33CC00, 0x66CC00,
    0x99CC00, 0xCCCC00, 0xFFCC00, 0x00EA00, 0x33FF00, 0x66FF00, 0x99FF00, 0xCCFF00,
    0xFFFF00, 0x000033, 0x330033, 0x660033, 0x990033, 0xCC0033, 0xFF0033, 0x003333,
    0x663333, 0x993333, 0xCC3333, 0xFF3333, 0x006633, 0x336633, 0x666633, 0x996633,
    0xCC6633, 0xFF6633, 0x009933, 0x339933, 0x669933, 0x999933, 0xCC9933, 0xFF9933,
    0x00CC33, 0x33CC33, 0x66CC33, 0x99CC33, 0xCCCC33, 0xFFCC33, 0x00FF33, 0x33FF33,
    0x66FF33, 0x99FF33, 0xCCFF33, 0xFFFF33, 0x000066, 0x330066, 0x660066, 0x990066,
    0xCC0066, 0xFF0066, 0x003366, 0x333366, 0x663366, 0x993366, 0xCC3366, 0xFF3366,
    0x006666, 0x336666, 0x996666, 0xCC6666, 0xFF6666, 0x009966, 0x339966, 0x669966,
    0x999966, 0xCC9966, 0xFF9966, 0x00CC66, 0x33CC66, 0x66CC66, 0x99CC66, 0xCCCC66,
    0xFFCC66, 0x00FF66, 0x33FF66, 0x66FF66, 0x99FF66, 0xCCFF66, 0xFFFF66, 0x000099,
    0x330099, 0x660099, 0x990099, 0xCC0099, 0xFF0099, 0x003399, 0x333399, 0x663399,
    0x993399, 0xCC3399, 0xFF3399, 0x006699, 0x336699, 0x666699, 0x996699, 0xCC6699,
    0xFF6699, 0x009999, 0x339999, 0x669999, 0xCC9999, 0xFF9999, 0x00CC99, 0x33CC99,
    0x66CC99, 0x99CC99, 0xCCCC99, 0xFFCC99, 0x00FF99, 0x33FF99, 0x66FF99, 0x99FF99,
    0xCCFF99, 0xFFFF99, 0x0000CC, 0x3300CC, 0x6600CC, 0x9900CC, 0xCC00CC, 0xFF00CC,
    0x0033CC, 0x3333CC, 0x6633CC, 0x9933CC, 0xCC33CC, 0xFF33CC, 0x0066CC, 0x3366CC,
    0x6666CC, 0x9966CC, 0xCC66CC, 0xFF66CC, 0x0099CC, 0x3399CC, 0x6699CC, 0x9999CC,
    0xCC99CC, 0xFF99CC, 0x00CCCC, 0x33CCCC, 0x66CCCC, 0x99CCCC, 0xFFCCCC, 0x00FFCC,
    0x33FFCC, 0x66FFCC, 0x99FFCC, 0xCCFFCC, 0xFFFFCC, 0x0000FF, 0x3300FF, 0x6600FF,
    0x9900FF, 0xCC00FF, 0xFF00FF, 0x0033FF, 0x3333FF, 0x6633FF, 0x9933FF, 0xCC33FF,
    0xFF33FF, 0x0066FF, 0x3366FF, 0x6666FF, 0x9966FF, 0xCC66FF, 0xFF66FF, 0x0099FF,
    0x3399FF, 0x6699FF, 0x9999FF, 0xCC99FF, 0xFF99FF, 0x00CCFF, 0x33CCFF, 0x66CCFF,
    0x99CCFF, 0xCCCCFF, 0xFFCCFF, 0x00FFFF, 0x33FFFF, 0x66FFFF, 0x99FFFF, 0xCCFFFF,
};
}  // namespace

TColor GetPaletteColour(int index) {
  if (index < 0 || index > 255) return 0;
  // Unpacks red, green and blue from the high byte down: entry 50, 0xC1441A, gives 193, 68, 26.
  const uint32_t rgb = Palette[index];
  return MakeColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Hexes are numbered row by row: with 20 columns, hex 43 is column 3, row 2, and its cell starts
// at pixel (15, 10). The column check prevents a division by zero when no map size is set.
QPoint GetOverviewCellOrigin(int hex) {
  const int C = MapData.Columns;
  if (C <= 0) return QPoint(0, 0);
  return QPoint((hex % C) * 5, (hex / C) * 5);
}

void FillOverviewCell(int hex, TColor colour, QImage& bitmap) {
  const QPoint origin = GetOverviewCellOrigin(hex);
  const QRgb rgb = TColorToRgb(colour);
  // Each pixel is tested on its own, so a cell partly outside the bitmap is clipped and one wholly
  // outside paints nothing.
  for (int y = origin.y(); y < origin.y() + 5; ++y)
    for (int x = origin.x(); x < origin.x() + 5; ++x)
      if (bitmap.valid(x, y)) bitmap.setPixel(x, y, rgb);
}

TColor GetOverviewCellColour(int hex, const QImage& bitmap) {
  // Samples the middle pixel of the 5 x 5 cell, the same point FloodFillOverviewCell starts from.
  const QPoint p = GetOverviewCellOrigin(hex) + QPoint(2, 2);
  if (!bitmap.valid(p)) return 0;
  return RgbToTColor(bitmap.pixel(p));
}

void FloodFillOverviewCell(int hex, TColor colour, TColor brush, QImage& bitmap) {
  const QPoint start = GetOverviewCellOrigin(hex) + QPoint(2, 2);
  // Alpha is forced to opaque here and in colourAt, so pixels are compared by red, green and blue
  // alone.
  const QRgb from = TColorToRgb(colour) | 0xFF000000u;
  const QRgb to = TColorToRgb(brush) | 0xFF000000u;
  auto colourAt = [&bitmap](int x, int y) { return bitmap.pixel(x, y) | 0xFF000000u; };
  // Equal colours must stop here: painted pixels would still match, and their neighbours would be
  // pushed without end.
  if (!bitmap.valid(start) || colourAt(start.x(), start.y()) != from || from == to) return;
  // Scan-line fill with an explicit stack: four-connected, so cells touching only at a corner
  // stay apart, and no recursion depth to run out of.
  DynamicArray<QPoint> stack{start};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    int left = p.x();
    while (left > 0 && colourAt(left - 1, p.y()) == from) --left;
    int right = p.x();
    while (right + 1 < bitmap.width() && colourAt(right + 1, p.y()) == from) ++right;
    // A pixel can be pushed from more than one row and be painted before its turn comes, so it is
    // checked again here.
    if (colourAt(p.x(), p.y()) != from) continue;
    for (int x = left; x <= right; ++x) bitmap.setPixel(x, p.y(), to);
    for (int dy : {-1, 1}) {
      const int y = p.y() + dy;
      if (y < 0 || y >= bitmap.height()) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        const bool match = colourAt(x, y) == from;
        // One seed per run is enough, since popping it widens to the whole run: matches at x = 3,
        // 4 and 7 push only 3 and 7.
        if (match && !inRun) stack.push_back(QPoint(x, y));
        inRun = match;
      }
    }
  }
}

// Identical indices are equal even when out of range, because that test comes first; names are
// compared only when both indices lie within the terrain set.
bool SymbolNamesEqual(int a, int b, bool byName) {
  if (a == b) return true;
  if (!byName) return false;
  const int count = TerrainSymbolCount();
  if (a < 0 || b < 0 || a >= count || b >= count) return false;
  return TerrainSymbolName(a) == TerrainSymbolName(b);
}

void DeleteMapSheet(int index) {
  if (index < 0 || index >= static_cast<int>(MapSheets.size())) return;
  // Later sheets move down one place, so an index kept for any of them must be lowered by one.
  MapSheets.erase(MapSheets.begin() + index);
}
