/*
 * Composes the pieces of a hex into one small picture with a matching picture of pick ids, and
 * copies both to the map on demand. CurrentStackImage builds a hex the first time it is asked for:
 * the pieces are filtered by what the logged-on player may see, sorted by draw priority, painted
 * into two shared work images and cut out into the hex's record. DrawStackImage then copies the
 * drawn pixels into MapBuffer and the ids into UnitSelectionMap. A record stays valid until
 * ForgetStackImage or ForgetAllStackImages drops it, so one of them has to follow a change in what
 * a stack shows. The work images and bookkeeping are plain file-wide variables without a lock, so
 * calls must not overlap.
 */
#include "StackImages.h"

#include "Bitmaps.h"
#include "ColorHelpers.h"
#include "GameRecords.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "PiecePictures.h"
#include "PlayersAndValues.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ZoomGeometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The work area a stack is composed in and the part of it written since it was last cleared:
// clearing only that part keeps a rebuild of many small stacks cheap.
QImage StackWorkImage;
// Holds the pick id under each pixel of StackWorkImage. Both are made with the same size, and
// PutInWork walks them with a single stride, so they must stay alike in size and format.
QImage StackPickWorkImage;
QRect workDirty;

// What the stacks wrote into the unit selection map during the last frame, and the map's cache
// key after it: while nothing else wrote there, the next frame clears just these rectangles
// instead of the whole buffer-sized map.
DynamicArray<QRect> picksWritten;
qint64 picksKey = 0;

// Hands over both work images in black, which PutInWork and the later mask treat as empty.
// Whatever paints into them must add its area to workDirty; anything left out shows up as remains
// in the next stack.
void PrepareWorkImages() {
  if (StackWorkImage.isNull()) {
    StackWorkImage = NewSheetImage(StackWorkSize, StackWorkSize);
    StackPickWorkImage = NewSheetImage(StackWorkSize, StackWorkSize);
    workDirty = QRect();
    return;
  }
  if (workDirty.isEmpty()) return;
  const QRgb black = qRgb(0, 0, 0);
  for (QImage* work : {&StackWorkImage, &StackPickWorkImage}) {
    uchar* bits = work->bits();
    const qsizetype stride = work->bytesPerLine();
    for (int y = workDirty.top(); y <= workDirty.bottom(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
      std::fill(line + workDirty.left(), line + workDirty.left() + workDirty.width(), black);
    }
  }
  workDirty = QRect();
}

// Goes up with every request to drop pictures, and twice when the records are resized in the same
// call. Only a change of the value means something, not the size of the step.
quint64 stackDrops = 0;

// One empty record per hex of the map, made empty rather than copied from an empty one.
void SizeStackRecordsToTheMap() {
  ++stackDrops;
  MapUnitIndex.stackImages.clear();
  // A negative hex count would become a huge size_t, so it is taken as zero.
  MapUnitIndex.stackImages.resize(size_t(std::max(MapData.HexCount, 0)));
}

// A stack to compose again; one composed as no picture has nothing to free.
void Drop(stack_record_struct& stack) {
  // ComposeStackImage marks the record before it stores pictures, so an unmarked record holds none
  // and can be skipped.
  if (!stack.composed) return;
  stack.pictures.reset();
  stack.composed = false;
}

// Answers -1 when the stored index names no existing player; callers test for that before they
// index Players.
int LoggedOnPlayer() {
  const int p = GameVals.loggedOnPlayer;
  return p >= 0 && p < int(Players.size()) ? p : -1;
}

int CellSize() { return TerrainCellSizeAt(DrawLevel); }

const symbol_data* UnitSet(int set) {
  return set >= 0 && set < int(UnitSymbolSets.size()) ? &UnitSymbolSets[size_t(set)] : nullptr;
}

// The set's last level: the one built for the current zoom.
int LastLevel(const symbol_data& set) { return int(set.LevelImages.size()) - 1; }

// The symbol's cell on the set's last level, inside that level's sheet; empty when unusable.
QRect PieceCell(int symbol, int set) {
  // An empty rectangle is the one sign of an unusable symbol: unknown set or symbol, no level
  // built, or edge lists shorter than the level list. FilterVisiblePieces relies on it to keep
  // such pieces out, which lets EntryPicture index without checks.
  const symbol_data* s = UnitSet(set);
  if (!s || symbol < 0 || symbol >= int(s->Symbols.size())) return QRect();
  const int level = LastLevel(*s);
  if (level < 0) return QRect();
  const symbol_data_struct& entry = s->Symbols[size_t(symbol)];
  if (level >= int(entry.Left.size()) || level >= int(entry.Right.size()) ||
      level >= int(entry.Top.size()) || level >= int(entry.Bottom.size()))
    return QRect();
  // Right and Bottom are the last pixels inside the cell, since a QRect made from two points
  // includes both: Left 10 and Right 19 give a width of 10.
  const QRect cell(QPoint(entry.Left[size_t(level)], entry.Top[size_t(level)]),
                   QPoint(entry.Right[size_t(level)], entry.Bottom[size_t(level)]));
  return cell.intersected(s->LevelImages[size_t(level)].Sheet.rect());
}

// A piece shown as the hidden-unit picture has no symbol to take its size from; it gets a
// square of three quarters of the cell, the same for every piece, so the picture tells
// nothing about what it hides.
QSize HiddenPictureSize() {
  // In whole numbers a cell of 50 gives a side of 37; the floor of 2 keeps the picture from
  // vanishing at tiny zooms.
  const int side = std::max(CellSize() * 3 / 4, 2);
  return QSize(side, side);
}

QSize EntrySize(const stack_entry_struct& entry) {
  if (entry.hiddenPicture) return HiddenPictureSize();
  const QRect cell = PieceCell(entry.symbol, entry.set);
  return cell.isEmpty() ? QSize() : cell.size();
}

// Answers the top-left corner for a w x h box in the cell at (cx, cy). Code 0, and 200 with it,
// centres the box; 21 and 22 are the left and right halves, 31, 32 and 41 to 44 quarters, and 33
// the lower half. A box larger than its share starts at the share's edge, because the spare room
// is held at zero or above.
QPoint PlaceBoxInCell(int w, int h, int code, int cx, int cy) {
  if (code == 200) code = 0;
  const int S = CellSize();
  const int half = S / 2;
  auto c = [](int v) { return std::max(v / 2, 0); };
  int ox = c(S - w), oy = c(S - h);
  switch (code) {
    case 21: ox = c(half - w); oy = c(S - h); break;
    case 22: ox = half + c(half - w); oy = c(S - h); break;
    case 31: case 41: ox = c(half - w); oy = c(half - h); break;
    case 32: case 42: ox = half + c(half - w); oy = c(half - h); break;
    case 33: ox = c(S - w); oy = half + c(half - h); break;
    case 43: ox = c(half - w); oy = half + c(half - h); break;
    case 44: ox = half + c(half - w); oy = half + c(half - h); break;
    default: break;
  }
  if (code != 0) {
    // Kept inside the part of the cell the hex itself covers.
    int minX = 0, maxX = S, minY = 0, maxY = S;
    // Grid 1 loses a fifth of the cell at the left and right, grid 2 at the top and bottom. With a
    // cell of 60 on grid 1 the limits are 12 and 48: a box 20 wide with code 22 starts at 35,
    // would end at 55, and is moved to 28.
    const int grid = TerrainGridType();
    if (grid == 1) {
      minX = S / 5;
      maxX = S - S / 5;
    } else if (grid == 2) {
      minY = S / 5;
      maxY = S - S / 5;
    }
    // The far limit is applied before the near one, so a box wider than the allowed part starts at
    // minX and sticks out on the right only.
    if (ox + w > maxX) ox = maxX - w;
    if (ox < minX) ox = minX;
    if (oy + h > maxY) oy = maxY - h;
    if (oy < minY) oy = minY;
  }
  return QPoint(cx + ox, cy + oy);
}

// The placement code of entry i of n: centred without multi-symbol display, else halves,
// quarters, and the bottom-right quarter for the fourth entry on.
int PlacementCode(bool multiSymbol, int i, int n) {
  if (!multiSymbol || n < 2) return 0;
  if (n == 2) return 21 + std::min(i, 1);
  // Three entries get codes 31, 32 and 33: two upper quarters and the lower half. From four on the
  // codes run 41, 42, 43, 44, 44 and so forth.
  if (n == 3) return 31 + std::min(i, 2);
  return 41 + std::min(i, 3);
}

// The picture of one entry, w x h, pure black where it is transparent; `opaque` when every
// pixel of it hides what lies below (the hidden-unit picture).
QImage EntryPicture(const stack_entry_struct& entry, const QSize& size, bool& opaque) {
  opaque = entry.hiddenPicture;
  if (entry.hiddenPicture) {
    QImage picture = NewSheetImage(size.width(), size.height());
    const QImage& hidden = HiddenUnitPicture();
    StretchDraw(hidden, hidden.rect(), picture, picture.rect());
    return picture;
  }
  QImage picture = NewSheetImage(size.width(), size.height());
  // The set and level are indexed unchecked: an entry without a hidden picture gets here only
  // after its PieceCell was found not empty.
  const symbol_data& set = UnitSymbolSets[size_t(entry.set)];
  CopyPixels(set.LevelImages[size_t(LastLevel(set))].Sheet, PieceCell(entry.symbol, entry.set),
             picture, QPoint(0, 0));
  return picture;
}

// Paints two squares, one below the other, in the piece's top-left corner: the upper for having
// moved, the lower for having fought, red when done and green when not. It paints on the piece's
// own picture before any rotation, so the squares turn with the piece. With a height of 40, k is 8
// and the squares start at rows 2 and 10.
void DrawMoveCombatIndicator(QImage& picture, const units_struct& unit) {
  const int h = picture.height();
  const int k = std::max(h / 5, 5);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(unit.moved ? Qt::red : Qt::green);
  painter.drawRect(QRect(2, 2, k - 1, k - 1));
  painter.setBrush(unit.fought ? Qt::red : Qt::green);
  painter.drawRect(QRect(2, k + 2, k - 1, k - 1));
}

// Copies the picture into the work images at (px, py): its non-black pixels (all of them when
// opaque) as the stack and, under the same pixels, the pick id.
QRect PutInWork(const QImage& picture, bool opaque, int px, int py, QRgb pick) {
  // Pixels outside the work area are cut off here, and the source is read at x - px, so a piece
  // placed partly outside still lines up. The answer is the clipped area, not just the pixels
  // written.
  const QRect placed = QRect(QPoint(px, py), picture.size()).intersected(StackWorkImage.rect());
  if (placed.isEmpty()) return placed;
  const uchar* inBits = picture.constBits();
  const qsizetype inStride = picture.bytesPerLine();
  uchar* outBits = StackWorkImage.bits();
  uchar* pickBits = StackPickWorkImage.bits();
  const qsizetype stride = StackWorkImage.bytesPerLine();
  const int left = placed.left(), right = placed.right();
  for (int y = placed.top(); y <= placed.bottom(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(inBits + (y - py) * inStride);
    QRgb* out = reinterpret_cast<QRgb*>(outBits + y * stride);
    QRgb* picks = reinterpret_cast<QRgb*>(pickBits + y * stride);
    for (int x = left; x <= right; ++x) {
      const QRgb pixel = in[x - px];
      // Only the colour bits count, so black is transparent whatever its alpha.
      if (!opaque && (pixel & 0xFFFFFF) == 0) continue;
      out[x] = pixel | 0xFF000000;
      picks[x] = pick;
    }
  }
  workDirty |= placed;
  return placed;
}

double MarkerScale(int setting) {
  switch (setting) {
    case 1: return 0.5;
    case 2: return 0.75;
    case 3: return 1.0;
    case 4: return 1.25;
    case 5: return 1.5;
    default: return 0.0;
  }
}

// The size is chosen per zoom level. A level without an entry gives 0, for which MarkerScale
// answers 0 and no marker is painted.
int MarkerSetting(const players_struct& player) {
  const int level = ZoomLevel;
  if (level < 0 || level >= int(player.markerSizes.size())) return 0;
  return player.markerSizes[size_t(level)];
}

QColor Colour(int tcolour) { return QColor::fromRgb(TColorToRgb(TColor(tcolour))); }

// The facing marker in the player's colours, or all of it in `only` (the pick id).
QRect PaintFacingMarker(QImage& canvas, int cx, int cy, int w, int h, int px, int py, int facing,
                        const QColor* only);
}  // namespace

// Turns the units of a hex into drawable entries in the order given, and counts cards and other
// pieces apart because ComposeStackImage picks its layout from those counts. Invalid units are
// skipped, and the earlier contents of the outputs are discarded.
void FilterVisiblePieces(const DynamicArray<int>& units, DynamicArray<stack_entry_struct>& entries,
                         int& pieces, int& cards) {
  entries.clear();
  pieces = cards = 0;
  const int player = LoggedOnPlayer();
  for (int unit : units) {
    if (!IsValidUnit(unit)) continue;
    const units_struct& u = Units[size_t(unit)];
    stack_entry_struct entry;
    entry.unit = unit;
    if (u.kind == 2) {
      // A card lying face down shows the back of its set.
      entry.symbol = CardShownSymbol(unit);
      entry.set = u.symbolSet;
    } else if (IsUnitVisible(unit)) {
      entry.symbol = u.symbol;
      entry.set = u.symbolSet;
    } else if (player >= 0 && Players[size_t(player)].showHiddenSymbol) {
      // The player is told that something is there: the unit's hidden symbol stands for it, or the
      // hidden-unit picture when that symbol cannot be drawn. Without this player setting, or
      // without a logged-on player, an unseen piece gets no entry.
      entry.symbol = u.hiddenSymbol;
      entry.set = u.hiddenSymbolSet;
      entry.hiddenPicture = PieceCell(entry.symbol, entry.set).isEmpty();
    } else {
      continue;
    }
    // A symbol that cannot be drawn has nothing to show or to pick.
    if (!entry.hiddenPicture && PieceCell(entry.symbol, entry.set).isEmpty()) continue;
    entries.push_back(entry);
    if (u.kind == 2) ++cards;
    else ++pieces;
  }
}

// The order matters because entries are painted first to last, so the last one ends up on top.
// With keys 3, unlisted and 1, the unlisted one is swapped to the front and the result is
// unlisted, 3, 1. Without a player or a priority list the order stays as it came.
void SortByDrawPriority(DynamicArray<stack_entry_struct>& entries) {
  const int player = LoggedOnPlayer();
  if (player < 0 || Players[size_t(player)].drawPriority.empty()) return;
  auto key = [player](const stack_entry_struct& entry) {
    // An unseen piece ranks as unlisted, so its place in the stack does not give its type away.
    if (entry.hiddenPicture || !IsUnitVisible(entry.unit)) return UnlistedDrawPriority;
    return DrawPriorityOf(player, entry.unit);
  };
  // A selection sort on the key, descending, taking the first maximum: unlisted types at the
  // bottom in their order, the type listed first on top.
  const size_t n = entries.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < n; ++j)
      if (key(entries[j]) > key(entries[best])) best = j;
    if (best != i) std::swap(entries[i], entries[best]);
  }
}

// A symbol that cannot be drawn counts as a box of size zero, so with code 0 the answer is the
// middle of the cell.
QPoint PlacePieceInCell(int symbol, int set, int code, int cx, int cy) {
  const QRect cell = PieceCell(symbol, set);
  return PlaceBoxInCell(cell.width(), cell.height(), code, cx, cy);
}

// Differs from code 0 of PlaceBoxInCell by one pixel when the spare room is even: a cell of 60 and
// a width of 20 give 19 here and 20 there.
QPoint CentrePieceInCell(int width, int height, int cx, int cy) {
  const int S = CellSize();
  return QPoint(cx + std::max((S - width - 1) / 2, 0), cy + std::max((S - height - 1) / 2, 0));
}

// Paints the entries bottom to top and stores the result in the hex's record. The entries are
// taken by value because a stack symbol may be added and the list may be cut. The caller must have
// sized the records and filtered the entries.
void ComposeStackImage(int hex, int pieces, int cards, DynamicArray<stack_entry_struct> entries) {
  if (entries.empty() || hex < 0 || hex >= int(MapUnitIndex.stackImages.size())) return;
  PrepareWorkImages();
  stack_record_struct& record = MapUnitIndex.stackImages[size_t(hex)];
  record.pictures.reset();
  // Set before anything is painted, so a stack that ends up without a visible pixel still counts
  // as done and is not composed again at each request.
  record.composed = true;

  const int player = LoggedOnPlayer();
  // Card layout needs a hex with cards alone. One card among other pieces keeps the piece offsets
  // but switches the multi-symbol display off below.
  const bool cardMode = cards > 0 && pieces == 0;
  if (entries.size() > 1 && player >= 0) {
    // The player's stack symbol goes on top; pieces the player cannot see take no part, so
    // the symbol says nothing about them.
    DynamicArray<int> units, symbols, sets;
    for (const stack_entry_struct& entry : entries)
      if (!entry.hiddenPicture && IsUnitVisible(entry.unit)) {
        units.push_back(entry.unit);
        symbols.push_back(entry.symbol);
        sets.push_back(entry.set);
      }
    const size_t before = units.size();
    // A picked symbol is recognised by the lists having grown, and it is then read from their last
    // elements. It is drawn like another entry, bound to the unit appended with it.
    if (before > 1) PickStackSymbol(player, units, symbols, sets);
    if (units.size() > before && !PieceCell(symbols.back(), sets.back()).isEmpty())
      entries.push_back({units.back(), symbols.back(), sets.back(), false});
  }
  const bool multiSymbol = Prefs.multiSymDisplay != 0 && cards == 0;
  bool stacking = UnitDisplayMode != 0;
  const int maxIndex = (cardMode ? Prefs.cardStackMax : Prefs.unitStackMax) - 1;
  const int percent = cardMode ? Prefs.cardStackOffsetPct : Prefs.unitStackOffsetPct;
  bool rotate = false;
  bool marker = false;
  int facingStyle = 0;
  if (!cardMode && player >= 0 && Players[size_t(player)].showFacing) {
    // Bit 1 of the style turns the pieces themselves; any other style leaves them upright and asks
    // for a marker. Turned pieces are all centred in the cell, so the stacking offset is switched
    // off for them.
    facingStyle = Players[size_t(player)].facingStyle;
    rotate = (facingStyle & 1) != 0;
    marker = !rotate;
    if (rotate) stacking = false;
  }
  // The first three quarters hold one entry each, which leaves maxIndex entries for the fourth.
  // With unitStackMax 5, maxIndex is 4 and nine entries are cut to seven.
  if (multiSymbol && entries.size() > 4 && int(entries.size()) > maxIndex + 3)
    entries.resize(size_t(std::max(maxIndex + 3, 1)));

  // Each composition takes a fresh id, shared by the whole stack unless the multi-symbol display
  // splits it.
  ++MapUnitIndex.nextPickId;
  QRect bounds;
  int k = 0;
  const int n = int(entries.size());
  for (int i = 0; i < n; ++i) {
    const stack_entry_struct& entry = entries[size_t(i)];
    units_struct& unit = Units[size_t(entry.unit)];
    const int code = PlacementCode(multiSymbol, i, n);
    // The second to fourth entries get their own ids, so each quarter can be told apart; later
    // ones lie in the fourth quarter and share its id. After a reset to 99, five entries carry
    // 100, 101, 102, 103 and 103.
    if (multiSymbol && n > 1 && i >= 1 && i <= 3) ++MapUnitIndex.nextPickId;
    // Offsets are for entries that share a place: all of them without multi-symbol display,
    // otherwise just those in the fourth quarter.
    const bool offsetApplies = stacking && (!multiSymbol || n < 2 || (n >= 4 && i >= 3));
    const QSize size = EntrySize(entry);
    const int w = size.width(), h = size.height();
    QPoint at = PlaceBoxInCell(w, h, code, StackCellOrigin, StackCellOrigin);
    if (offsetApplies) {
      // The step follows the height of the entry itself, and k stops at maxIndex, so later entries
      // lie on the same offset. With height 40, 12 percent and maxIndex 2, the step is 4 and the
      // offsets run 0, 4, 8, 8.
      const int step = std::max(int(std::trunc(h * percent * 0.01)), 2);
      const int offset = step * k;
      // Cards fan straight down, while other pieces climb up and to the left.
      if (cardMode) at.ry() += offset;
      else at -= QPoint(offset, offset);
      if (k < maxIndex) ++k;
    }
    bool opaque = false;
    QImage picture = EntryPicture(entry, size, opaque);
    if (Prefs.showMoveCombatIndicator) DrawMoveCombatIndicator(picture, unit);
    // The id travels as a pixel colour through TColorToRgb, so a lookup from a pixel to a unit's
    // pickId has to undo the same conversion.
    const QRgb pick = TColorToRgb(TColor(MapUnitIndex.nextPickId)) | 0xFF000000;
    QRect drawn;
    if (rotate && unit.facing > 0 && unit.facing < 360) {
      QImage turned;
      RotateBitmap(unit.facing, picture, turned, 0);
      // A turned piece ignores its placement code and is centred. At an oblique angle its outline
      // needs a larger box, so the start moves up and left by a quarter of the size: 5 pixels for
      // a piece of 20.
      at = CentrePieceInCell(w, h, StackCellOrigin, StackCellOrigin);
      if (unit.facing % 90 != 0) at -= QPoint(w / 4, h / 4);
      // Passed as not opaque even for the hidden-unit picture, because the corners left by the
      // turn must not cover what lies below.
      drawn = PutInWork(turned, false, at.x(), at.y(), pick);
    } else {
      drawn = PutInWork(picture, opaque, at.x(), at.y(), pick);
      if (marker) {
        // The marker may reach beyond the piece (a bar above it, a mark on the hex edge): the
        // stack keeps it whole.
        const QRect mark = DrawFacingMarker(StackWorkImage, StackCellOrigin, StackCellOrigin, w, h,
                                            at.x(), at.y(), unit.facing);
        // A click on the marker picks its piece.
        const QColor pickColour = QColor::fromRgb(pick);
        PaintFacingMarker(StackPickWorkImage, StackCellOrigin, StackCellOrigin, w, h, at.x(), at.y(),
                          unit.facing, &pickColour);
        // The marker is painted straight onto the work images, bypassing PutInWork, so its area
        // has to be added by hand. Without this the next stack would begin with remains of it, and
        // without the line after it the cut-out would clip the marker.
        workDirty |= mark.intersected(StackWorkImage.rect());
        bounds |= mark.intersected(StackWorkImage.rect());
      }
    }
    unit.pickId = MapUnitIndex.nextPickId;
    bounds |= drawn;
  }
  if (bounds.isEmpty()) return;

  record.pictures = std::make_unique<stack_image_struct>();
  stack_image_struct& stack = *record.pictures;
  stack.image = NewSheetImage(bounds.width(), bounds.height());
  CopyPixels(StackWorkImage, bounds, stack.image, QPoint(0, 0));
  BuildMaskFromBitmap(stack.image, stack.mask);
  stack.pickImage = NewSheetImage(bounds.width(), bounds.height());
  CopyPixels(StackPickWorkImage, bounds, stack.pickImage, QPoint(0, 0));
  const uchar* maskBits = stack.mask.constBits();
  const qsizetype maskStride = stack.mask.bytesPerLine();
  const int width = bounds.width();
  for (int y = 0; y < bounds.height(); ++y) {
    const uchar* mask = maskBits + y * maskStride;
    // Each row is stored as a run count followed by that many start and length pairs; mask value 0
    // means drawn. A row with pixels 1, 2 and 4 drawn becomes 2, 1, 2, 4, 1, and an empty row a
    // single 0. The count is reached by index because push_back may move the storage.
    const size_t countAt = stack.runs.size();
    stack.runs.push_back(0);
    for (int x = 0; x < width;) {
      if (mask[x] != 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && mask[x] == 0) ++x;
      stack.runs.push_back(start);
      stack.runs.push_back(x - start);
      ++stack.runs[countAt];
    }
  }
  // The stack keeps its place in the cell (a single piece stays centred), but one that grows
  // up and left of the cell is pushed right and down by its overhang.
  stack.origin = QPoint(std::max(bounds.left() - StackCellOrigin, 0),
                        std::max(bounds.top() - StackCellOrigin, 0));
}

// Does nothing until the location index matches the map's hex count. Pick ids are cleared before
// filtering, so that only the units painted now get one back.
void BuildStackImage(int hex) {
  if (hex < 0 || hex >= MapData.HexCount ||
      MapUnitIndex.locations.size() != size_t(MapData.HexCount))
    return;
  if (MapUnitIndex.stackImages.size() != size_t(MapData.HexCount))
    SizeStackRecordsToTheMap();
  const DynamicArray<int>& units = MapUnitIndex.locations[size_t(hex)];
  DynamicArray<stack_entry_struct> entries;
  int pieces = 0, cards = 0;
  // Units of the hex that no longer show keep no pick id, so no click can find them.
  for (int unit : units)
    if (IsValidUnit(unit)) Units[size_t(unit)].pickId = 0;
  FilterVisiblePieces(units, entries, pieces, cards);
  if (entries.empty()) {
    MapUnitIndex.stackImages[size_t(hex)].pictures.reset();
  } else {
    SortByDrawPriority(entries);
    ComposeStackImage(hex, pieces, cards, entries);
  }
  // Covers the hex with nothing to show as well: without the mark CurrentStackImage would filter
  // its units again on each request.
  MapUnitIndex.stackImages[size_t(hex)].composed = true;
}

quint64 StackDropCount() { return stackDrops; }

// Drops one hex so that the next request composes it anew. Pick ids are cleared for the units the
// index lists in the hex at the time of the call.
void ForgetStackImage(int hex) {
  if (hex < 0 || hex >= MapData.HexCount) return;
  ++stackDrops;
  if (MapUnitIndex.stackImages.size() != size_t(MapData.HexCount)) {
    SizeStackRecordsToTheMap();
  } else {
    Drop(MapUnitIndex.stackImages[size_t(hex)]);
  }
  if (MapUnitIndex.locations.size() == size_t(MapData.HexCount))
    for (int unit : MapUnitIndex.locations[size_t(hex)])
      if (IsValidUnit(unit)) Units[size_t(unit)].pickId = 0;
}

void ForgetAllStackImages() {
  ++stackDrops;
  // Numbering starts over, so ids already handed out will come up again. That is why all units
  // lose their ids and all stored pictures are dropped in the same call.
  MapUnitIndex.nextPickId = 99;
  for (units_struct& unit : Units) unit.pickId = 0;
  DynamicArray<stack_record_struct>& stacks = MapUnitIndex.stackImages;
  const size_t hexes = size_t(std::max(MapData.HexCount, 0));
  if (stacks.size() != hexes) {
    SizeStackRecordsToTheMap();
    return;
  }
  // Only the few stacks composed since the last change hold anything to free.
  for (stack_record_struct& stack : stacks) Drop(stack);
}

// Looks up without composing. A hex with no picture gets one shared empty object, so the result
// can be used without a null test. The reference to a real picture ends when that hex is dropped
// or composed again.
const stack_image_struct& StoredStackImage(int hex) {
  static const stack_image_struct none;
  if (hex < 0 || hex >= int(MapUnitIndex.stackImages.size())) return none;
  const stack_record_struct& stack = MapUnitIndex.stackImages[size_t(hex)];
  return stack.pictures ? *stack.pictures : none;
}

// Composes only when the record is missing or dropped; hexes without pieces leave early and are
// not even marked. The reference has the same lifetime as that of StoredStackImage.
const stack_image_struct& CurrentStackImage(int hex) {
  if (hex < 0 || hex >= MapData.HexCount) return StoredStackImage(-1);
  if (MapUnitIndex.stackImages.size() == size_t(MapData.HexCount)) {
    const stack_record_struct& stack = MapUnitIndex.stackImages[size_t(hex)];
    if (stack.composed) return StoredStackImage(hex);
    // A hex without pieces has nothing to compose.
    if (MapUnitIndex.locations.size() == size_t(MapData.HexCount) &&
        MapUnitIndex.locations[size_t(hex)].empty())
      return StoredStackImage(hex);
  }
  BuildStackImage(hex);
  return StoredStackImage(hex);
}

// Copies the hex's stack with its cell at (x, y) of the map buffer, composing it first if needed.
// Stacks drawn later cover earlier ones in the picture and in the ids alike.
void DrawStackImage(int hex, int x, int y) {
  if (MapBuffer.isNull()) return;
  const stack_image_struct& stack = CurrentStackImage(hex);
  if (stack.image.isNull()) return;
  x += stack.origin.x();
  y += stack.origin.y();
  const int width = MapBuffer.width(), height = MapBuffer.height();
  // Ids are written only when the selection map has the buffer's size, since both are addressed
  // with the same coordinates.
  const bool picks = UnitSelectionMap.size() == MapBuffer.size();
  uchar* bufferBits = MapBuffer.bits();
  const qsizetype bufferStride = MapBuffer.bytesPerLine();
  uchar* pickBits = picks ? UnitSelectionMap.bits() : nullptr;
  const qsizetype pickStride = picks ? UnitSelectionMap.bytesPerLine() : 0;
  // Only the drawn pixels are copied, the picture and its pick ids together: a stack's empty
  // corners leave the map and the ids of the stacks drawn before it.
  size_t at = 0;
  if (picks) picksWritten.push_back(QRect(QPoint(x, y), stack.image.size()).intersected(MapBuffer.rect()));
  for (int row = 0; row < stack.image.height() && at < stack.runs.size(); ++row) {
    const int count = stack.runs[at++];
    const int by = y + row;
    if (by < 0 || by >= height) {
      // The runs are one flat list, so the pairs of a row outside the buffer must be stepped over
      // or the following rows would be read out of place.
      at += size_t(2 * count);
      continue;
    }
    const QRgb* in = reinterpret_cast<const QRgb*>(stack.image.constScanLine(row));
    const QRgb* ids = reinterpret_cast<const QRgb*>(stack.pickImage.constScanLine(row));
    QRgb* out = reinterpret_cast<QRgb*>(bufferBits + by * bufferStride);
    QRgb* pickOut = picks ? reinterpret_cast<QRgb*>(pickBits + by * pickStride) : nullptr;
    for (int r = 0; r < count; ++r) {
      int start = stack.runs[at++];
      int length = stack.runs[at++];
      int bx = x + start;
      // Cuts off what lies left of the buffer. With x at -5, a run from 2 of length 6 would begin
      // at -3; it becomes a run from 5 of length 3 at column 0. A run wholly outside ends with a
      // length of zero or less and is skipped below.
      if (bx < 0) {
        start -= bx;
        length += bx;
        bx = 0;
      }
      length = std::min(length, width - bx);
      if (length <= 0) continue;
      std::memcpy(out + bx, in + start, size_t(length) * sizeof(QRgb));
      if (pickOut) std::memcpy(pickOut + bx, ids + start, size_t(length) * sizeof(QRgb));
    }
  }
  // Taken after the writing, because bits() gives the image a new cache key each time.
  if (picks) picksKey = UnitSelectionMap.cacheKey();
}

void ClearUnitSelectionMap() {
  QImage& map = UnitSelectionMap;
  if (map.isNull()) return;
  // A replaced or resized map has a different key too, so old rectangles are not applied to an
  // image they may not fit.
  if (map.cacheKey() == picksKey) {
    if (picksWritten.empty()) return;
    uchar* bits = map.bits();
    const qsizetype stride = map.bytesPerLine();
    // Zero bytes read as black: the format keeps no alpha.
    for (const QRect& rect : picksWritten)
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memset(bits + y * stride + rect.left() * int(sizeof(QRgb)), 0, size_t(rect.width()) * sizeof(QRgb));
  } else {
    map.fill(Qt::black);
  }
  picksWritten.clear();
  // Clearing through bits() or fill() changed the key again; storing it here lets the next call
  // take the short way.
  picksKey = map.cacheKey();
}

QRect DrawFacingMarker(QImage& canvas, int cx, int cy, int w, int h, int px, int py, int facing) {
  return PaintFacingMarker(canvas, cx, cy, w, h, px, py, facing, nullptr);
}

namespace {
// Paints the marker parts chosen by the player's style bits and answers the area touched, not
// clipped to the canvas. The cell's corner is (cx, cy), the piece's is (px, py) and its size w x
// h. Called twice with equal geometry, once in colours and once with `only`, it makes the picture
// and the pick area match.
QRect PaintFacingMarker(QImage& canvas, int cx, int cy, int w, int h, int px, int py, int facing,
                        const QColor* only) {
  const int playerIndex = LoggedOnPlayer();
  if (facing < 0 || playerIndex < 0) return QRect();
  const players_struct& player = Players[size_t(playerIndex)];
  const int setting = MarkerSetting(player);
  const double scale = MarkerScale(setting);
  // A size setting outside 1 to 5 scales the marker to nothing.
  if (scale <= 0) return QRect();
  const int t = int(std::trunc(std::max(w, h) * scale));
  int r = t / 2;
  // Pieces too small for a readable marker get none, whatever the style: a 10 x 10 piece at scale
  // 1 gives r = 5, below 6. The next line keeps r within the scaled width for tall, narrow pieces.
  if (r < int(std::trunc(6 * scale))) return QRect();
  r = std::min(r, int(std::trunc(w * scale)));
  const QColor fill = only ? *only : Colour(player.facingFillColor);
  const QColor outline = only ? *only : Colour(player.facingOutlineColor);
  const int style = player.facingStyle;
  QRect painted;
  // Antialiasing stays at its default, off: blended edge pixels in the pick image would read as
  // ids that belong to no stack.
  QPainter painter(&canvas);
  if (style & (2 | 4)) {
    const int S = CellSize();
    const int length = int(std::trunc((S / 3) * scale));
    // Bit 2 starts the arrow at the middle of the piece, and bit 4 alone starts it at the edge of
    // the cell.
    const QPoint anchor = (style & 2) ? QPoint(px + w / 2, py + h / 2)
                                      : FacingEdgeAnchor(r, cx, cy, DrawLevel, facing);
    // Facing counts anticlockwise from the right, and y is subtracted because it grows downwards.
    // From (50, 50) with facing 90 and length 20 the tip is at (50, 30); with r = 10 the base
    // corners are (46, 40) and (54, 40).
    const double a = facing * M_PI / 180.0;
    const QPoint tip(anchor.x() + int(std::trunc(length * std::cos(a))),
                     anchor.y() - int(std::trunc(length * std::sin(a))));
    // The arrowhead: its tip at `tip`, its base r back along the facing, r * 8 / 10 wide.
    const double bx = tip.x() - r * std::cos(a), by = tip.y() + r * std::sin(a);
    const double half = (r * 8 / 10) / 2.0;
    const QPolygon head({tip, QPoint(int(bx - half * std::sin(a)), int(by - half * std::cos(a))),
                         QPoint(int(bx + half * std::sin(a)), int(by + half * std::cos(a)))});
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawPolygon(head);
    // The polygon's bounding box leaves out the pen, so it is widened by a pixel on each side.
    painted |= head.boundingRect().adjusted(-1, -1, 1, 1);
  }
  // The tab takes precedence over the edge mark; either may be combined with the arrowhead above.
  // Here the size setting itself serves as thickness in pixels.
  if (style & 8) {
    const QPolygon tab = FacingTabPoints(px, py, w, h, facing, setting);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawPolygon(tab);
    painted |= tab.boundingRect().adjusted(-1, -1, 1, 1);
  } else if (style & 16) {
    const QPolygon edge = FacingEdgeMarkPoints(cx, cy, DrawLevel, facing);
    if (!edge.isEmpty()) {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(outline, setting, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.drawPolyline(edge);
      if (setting > 2) {
        // A line two pixels thinner goes over the first, leaving a pixel of outline on both sides:
        // setting 5 gives a fill of 3. Settings 1 and 2 show the outline colour alone.
        painter.setPen(QPen(fill, setting - 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(edge);
      }
      painted |= edge.boundingRect().adjusted(-setting, -setting, setting, setting);
    }
  }
  return painted;
}
}  // namespace

QPolygon FacingTabPoints(int x, int y, int w, int h, int a, int t) {
  if (a == 360) a = 0;
  const int R = x + w, B = y + h, hw = w / 2, hh = h / 2;
  if (a == 0) return QPolygon({QPoint(R - t, y), QPoint(R, y), QPoint(R, B), QPoint(R - t, B)});
  if (a == 180) return QPolygon({QPoint(x - t, y), QPoint(x, y), QPoint(x, B), QPoint(x - t, B)});
  if (a == 90) return QPolygon({QPoint(x, y - t), QPoint(R, y - t), QPoint(R, y), QPoint(x, y)});
  if (a == 270) return QPolygon({QPoint(x, B - t), QPoint(R, B - t), QPoint(R, B), QPoint(x, B)});
  // Oblique facings get an L of thickness t outside the corner, along half of both sides, so 30
  // and 60 look the same. A 20 x 20 piece at (10, 10) with t = 3 gives (33, 7), (33, 20), (30,
  // 20), (30, 10), (20, 10), (20, 7).
  if (a > 0 && a < 90)
    return QPolygon({QPoint(R + t, y - t), QPoint(R + t, y + hh), QPoint(R, y + hh), QPoint(R, y),
                     QPoint(R - hw, y), QPoint(R - hw, y - t)});
  if (a > 90 && a < 180)
    return QPolygon({QPoint(x - t, y - t), QPoint(x + hw, y - t), QPoint(x + hw, y), QPoint(x, y),
                     QPoint(x, y + hh), QPoint(x - t, y + hh)});
  if (a > 180 && a < 270)
    return QPolygon({QPoint(x - t, B + t), QPoint(x - t, B - hh), QPoint(x, B - hh), QPoint(x, B),
                     QPoint(x + hw, B), QPoint(x + hw, B + t)});
  // Reached for facings between 270 and 360, the bottom-right corner.
  return QPolygon({QPoint(R + t, B + t), QPoint(R - hw, B + t), QPoint(R - hw, B), QPoint(R, B),
                   QPoint(R, B - hh), QPoint(R + t, B - hh)});
}

// Answers the line to draw along the cell's edge for a facing, empty when the grid has no mark for
// it. A cell of 64 at (0, 0) gives c = 60, e = 12, f = 6, g = 30, with the left edge at 2 and the
// right at 60.
QPolygon FacingEdgeMarkPoints(int cx, int cy, int level, int a) {
  if (a > 359) a = 0;
  const int c = TerrainCellSizeAt(level) - 4;
  const int e = int(std::trunc(0.2 * c)), f = int(std::trunc(0.1 * c)), g = int(std::trunc(0.5 * c));
  const int A = cx + 2, T = cy + 2, X = cx + c, Y = cy + c;
  using P = QPoint;
  const int grid = TerrainGridType();
  // Here the hex has flat sides at the top and bottom. Facings 30, 90, 150 and so on trace a side
  // with two points; multiples of 60 bend around a corner with three.
  if (grid == 1) {
    switch (a) {
      case 0: return QPolygon({P(X - f, T + g / 2), P(X, T + g), P(X - f, Y - g / 2)});
      case 30: return QPolygon({P(X - e, T), P(X, T + g)});
      case 60: return QPolygon({P(A + g, T), P(X - e, T), P(X - f, T + g / 2)});
      case 90: return QPolygon({P(A + e, T), P(X - e, T)});
      case 120: return QPolygon({P(A + g, T), P(A + e, T), P(A + f, T + g / 2)});
      case 150: return QPolygon({P(A + e, T), P(A, T + g)});
      case 180: return QPolygon({P(A + f, T + g / 2), P(A, T + g), P(A + f, Y - g / 2)});
      case 210: return QPolygon({P(A, T + g), P(A + e, Y)});
      case 240: return QPolygon({P(A + g, Y), P(A + e, Y), P(A + f, Y - g / 2)});
      case 270: return QPolygon({P(A + e, Y), P(X - e, Y)});
      case 300: return QPolygon({P(A + g, Y), P(X - e, Y), P(X - f, Y - g / 2)});
      case 330: return QPolygon({P(X - e, Y), P(X, T + g)});
      default: return QPolygon();
    }
  }
  // This hex has upright sides left and right, so the roles swap: multiples of 60 trace a side,
  // and 30, 90, 150 and so on bend around a corner. Facing 0 is handled by the default.
  if (grid == 2) {
    switch (a) {
      case 30: return QPolygon({P(X, T + g), P(X, T + e), P(X - g / 2, T + f)});
      case 60: return QPolygon({P(A + g, T), P(X, T + e)});
      case 90: return QPolygon({P(A + g / 2, T + f), P(A + g, T), P(X - g / 2, T + f)});
      case 120: return QPolygon({P(A + g, T), P(A, T + e)});
      case 150: return QPolygon({P(A, T + g), P(A, T + e), P(A + g / 2, T + f)});
      case 180: return QPolygon({P(A, T + e), P(A, Y - e)});
      case 210: return QPolygon({P(A, T + g), P(A, Y - e), P(A + g / 2, Y - f)});
      case 240: return QPolygon({P(A + g, Y), P(A, Y - e)});
      case 270: return QPolygon({P(A + g / 2, Y - f), P(A + g, Y), P(X - g / 2, Y - f)});
      case 300: return QPolygon({P(A + g, Y), P(X, Y - e)});
      case 330: return QPolygon({P(X, T + g), P(X, Y - e), P(X - g / 2, Y - f)});
      default: return QPolygon({P(X, T + e), P(X, Y - e)});
    }
  }
  // On other grids a mark covers about the middle half of a side, or an L at a corner for the
  // diagonals. With c = 60, q is 15 and facing 0 runs from row 17 to row 45.
  const int q = (c - c / 2) / 2;
  switch (a) {
    case 0: return QPolygon({P(X, T + q), P(X, Y - q)});
    case 90: return QPolygon({P(A + q, T), P(X - q, T)});
    case 180: return QPolygon({P(A, T + q), P(A, Y - q)});
    case 270: return QPolygon({P(X - q, Y), P(A + q, Y)});
    case 45: return QPolygon({P(X - q, T), P(X, T), P(X, T + q)});
    case 135: return QPolygon({P(A, T + q), P(A, T), P(A + q, T)});
    case 225: return QPolygon({P(A, Y - q), P(A, Y), P(A + q, Y)});
    case 315: return QPolygon({P(X, Y - q), P(X, Y), P(X - q, Y)});
    default: return QPolygon();
  }
}

// Finds where the bit 4 arrow starts: r pixels in from the cell's edge towards the facing on hex
// grids, in steps of 30 degrees, and the cell's middle on other grids.
QPoint FacingEdgeAnchor(int r, int cx, int cy, int level, int a) {
  const double s = TerrainCellSizeAt(level);
  const int k = int(std::trunc(0.16 * s));
  if (a >= 360) a = 0;
  const double mx = cx + s / 2, my = cy + s / 2;
  auto at = [](double x, double y) { return QPoint(int(std::trunc(x)), int(std::trunc(y))); };
  const int grid = TerrainGridType();
  if (grid != 1 && grid != 2) return at(mx, my);
  const bool vertical = grid == 1;
  switch (a) {
    case 0: return at(cx + s - r, my);
    // With grid 1 the slanted side lies a tenth of the cell further in. For a cell of 60 at (0, 0)
    // and r = 8 the point is (46, 24), against (52, 24) on grid 2.
    case 30: return at(vertical ? cx + 0.9 * s - r : cx + s - r, cy + 0.4 * s);
    case 60: return at(mx + k, cy + r);
    case 90: return at(mx, cy + r);
    case 120: return at(mx - k, cy + r);
    case 150: return at(vertical ? cx + r + 0.1 * s : cx + r, cy + 0.4 * s);
    case 180: return at(cx + r, my);
    case 210: return at(vertical ? cx + r + 0.1 * s : cx + r, cy + 0.6 * s);
    case 240: return at(mx - k, cy + s - r);
    case 270: return at(mx, cy + s - r);
    case 300: return at(mx + k, cy + s - r);
    case 330: return at(vertical ? cx + 0.9 * s - r : cx + s - r, cy + 0.6 * s);
    default: return QPoint(0, 0);
  }
}
