/*
 * Paints hex symbols, lines, sides, numbers, texts, pictures and marks into one target image at
 * buffer pixels. A LayerPainter fixes the draw level, cell size and terrain set when it is made,
 * then writes symbols, line segments and texts straight into the target's memory where the pixel
 * formats allow, and uses its QPainter for the rest. Fonts, text pictures and black-cleared copies
 * sit in static tables shared by all painters and used without a lock, so painting has to stay on
 * one thread. Drawing is only valid between begin() and end(); the constructor and destructor call
 * them too.
 */
#include "LayerDrawing.h"

#include "ColorHelpers.h"
#include "MapGlobals.h"
#include "MainState.h"
#include "MapViewState.h"
#include "PictureRuns.h"
#include "ReadableFont.h"
#include "Preferences.h"
#include "SymbolSetModel.h"
#include "LineStamps.h"
#include "SymbolStamps.h"
#include "TerrainLevels.h"
#include "WideLine.h"
#include "ZoomGeometry.h"

#include <QFontMetrics>
#include <QHash>
#include <cstring>

namespace {
// The low byte is red in these colour values, so 0x0000FF comes out as red.
QColor ColourOf(int colour) { return QColor::fromRgb(TColorToRgb(colour)); }

// Code 1 and unknown codes give a solid line; code 0 means no line and is turned away by
// DrawStyledLine before it gets here.
Qt::PenStyle StyledLinePen(int code) {
  switch (code) {
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashLine;
    case 5: return Qt::DashDotDotLine;
  }
  return Qt::SolidLine;
}

// Fonts are made once per face, size and style rather than once per hex.
const QFont& CachedFont(const QString& family, int pointSize, bool bold, bool italic,
                        bool underline) {
  static QHash<QString, QFont> fonts;
  // The style flags pack into one number, bold 1, italic 2, underline 4, so bold with underline is
  // 5. The family is the one asked for, not the one ReadableFontFamily puts in its place.
  const QString key = family + QLatin1Char('|') + QString::number(pointSize) + QLatin1Char('|') +
                      QString::number(int(bold) | int(italic) << 1 | int(underline) << 2);
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    QFont font(ReadableFontFamily(family));
    // Qt refuses a point size of zero or less, so the smallest size used is 1.
    font.setPointSize(std::max(pointSize, 1));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::NoAntialias);
    it = fonts.insert(key, font);
  }
  // The reference points into the table, and a later insert may move its entries: use the font
  // before asking for another one.
  return *it;
}
// Texts drawn once into small transparent pictures and kept between renders: the same numbers
// and labels come back on every hex, and copying a picture is far cheaper than laying out text.
const QImage& CachedTextImage(const QFont& font, QRgb colour, const QString& text) {
  static QHash<QString, QImage> texts;
  // The text comes last in the key, so whatever characters it holds cannot be mistaken for the
  // font or colour fields.
  const QString key = font.key() + QLatin1Char('\n') + QString::number(colour, 16) +
                      QLatin1Char('\n') + text;
  auto it = texts.find(key);
  if (it == texts.end()) {
    // Emptying the table before the insert bounds its memory and keeps the new entry, but ends
    // every reference handed out earlier.
    if (texts.size() > 20000) texts.clear();
    const QFontMetrics metrics(font);
    // An empty text has width 0, which would make a null image that no painter can open; one clear
    // column is used instead.
    QImage picture(std::max(metrics.horizontalAdvance(text), 1), std::max(metrics.height(), 1),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    // drawText takes the baseline, so starting at the ascent puts the top of the line on row 0.
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    it = texts.insert(key, picture);
  }
  return *it;
}

// A map text's picture, found by the text's own bytes and settings: building a font's key
// for every text of every frame cost more than drawing the text.
struct MapTextKey {
  QByteArray font;
  QByteArray text;
  int size = 0;
  int style = 0;
  QRgb colour = 0;
  bool operator==(const MapTextKey&) const = default;
};
// QHash finds this overload by the key's type. It has to cover no field that operator== leaves
// out, or equal keys could hash differently and miss each other.
size_t qHash(const MapTextKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.font, key.text, key.size, key.style, key.colour);
}

// Only a miss pays for the font lookup, the text picture and cutting it into runs; a hit costs one
// hash of the raw bytes. The bytes are read as Latin-1, one character each. The result is a
// reference into the table, to be used before the next call.
const PictureRuns& MapTextPicture(const QByteArray& fontName, int size, int style, QRgb colour,
                                  const QByteArray& text) {
  static QHash<MapTextKey, PictureRuns> pictures;
  const MapTextKey key{fontName, text, size, style, colour};
  auto it = pictures.constFind(key);
  if (it != pictures.constEnd()) return *it;
  if (pictures.size() > 20000) pictures.clear();
  const QFont& font = CachedFont(QString::fromLatin1(fontName), size, style & TextStyleBold,
                                 style & TextStyleItalic, style & TextStyleUnderline);
  return *pictures.insert(key, PictureRuns(CachedTextImage(font, colour, QString::fromLatin1(text))));
}
}  // namespace

// The cache key of a QImage changes when its pixels do, so an edited sheet gets a fresh copy, and
// the old copy stays until the table is emptied. That happens on a miss with more than 32 entries
// held, so the returned reference should be used at once.
const QImage& TransparentBlackCopy(const QImage& source) {
  struct Entry {
    qint64 key = 0;
    QImage copy;
  };
  static QHash<qint64, Entry> cache;
  const qint64 key = source.cacheKey();
  auto it = cache.find(key);
  if (it != cache.end()) return it->copy;
  if (cache.size() > 32) cache.clear();
  QImage copy = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < copy.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
    // Alpha is masked off for the test, so opaque black 0xFF000000 becomes clear while the
    // near-black 0xFF000001 stays visible.
    for (int x = 0; x < copy.width(); ++x)
      if ((line[x] & 0x00FFFFFF) == 0) line[x] = 0;
  }
  // The black test needs plain colour values, so the change to the premultiplied format, which
  // QPainter blends fastest, comes after it.
  copy = copy.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return cache.insert(key, Entry{key, copy})->copy;
}

void DrawStyledLine(QPainter& painter, int x1, int y1, int x2, int y2, int colour, int code,
                    int width) {
  if (code == 0 || width <= 0) return;
  QPen pen(ColourOf(colour));
  pen.setStyle(StyledLinePen(code));
  // Qt's default square cap would run past both end points by half the pen width; a flat cap stops
  // at them.
  pen.setCapStyle(Qt::FlatCap);
  DrawWideLine(painter, x1, y1, x2, y2, pen, width, code != 1);
}

// DrawLevel is read once here, so a zoom change needs a new painter. The target is held by
// reference and its size and format are remembered, so it must outlive this object and keep both.
LayerPainter::LayerPainter(QImage& target, const ViewGeometry& view)
    : target_(target), view_(view) {
  level_ = DrawLevel;
  cell_ = view.cellSize;
  set_ = MapTerrainSet();
  if (set_ && level_ >= 0 && level_ < int(set_->LevelImages.size())) {
    const QImage& sheet = set_->LevelImages[level_].Sheet;
    // Symbols are copied run by run straight between the two pictures when both are plain
    // 32-bit pixels; any other pair goes through the painter.
    if (!sheet.isNull() && cell_ > 0 && sheet.format() == QImage::Format_RGB32 &&
        target_.format() == QImage::Format_RGB32) {
      stamps_ = &TerrainSymbolStamps();
      // The target's row length goes in because each run carries a byte offset into the target,
      // which holds for that row length only.
      stamps_->Prepare(sheet, cell_, int(set_->Symbols.size()), target_.bytesPerLine());
      // These are raw pointers into the set's sheet, which must stay unchanged while this painter
      // lives. constBits avoids detaching a shared image, so no copy of the sheet is made.
      sheetBits_ = sheet.constBits();
      sheetStride_ = sheet.bytesPerLine();
      sheetWidth_ = sheet.width();
      sheetHeight_ = sheet.height();
    }
  }
  directTarget_ = target_.format() == QImage::Format_RGB32;
  targetWidth_ = target_.width();
  targetHeight_ = target_.height();
  begin();
}

LayerPainter::~LayerPainter() { end(); }

// Does not restart an active painter but fetches the pixel pointer again. After end() it must run
// before more drawing: if the target was copied meanwhile, its next write moves it to new memory
// and the old pointer would address the wrong buffer.
void LayerPainter::begin() {
  if (!painter_.isActive()) painter_.begin(&target_);
  // Taken after the painter's own start, so both write the same pixels.
  if (directTarget_) {
    targetBits_ = target_.bits();
    targetStride_ = target_.bytesPerLine();
  }
}
void LayerPainter::end() {
  if (painter_.isActive()) painter_.end();
}

// Texts are drawn without antialiasing, so their pictures are opaque or clear pixel by pixel;
// copying the opaque ones straight into the buffer costs far less than a painter call per hex.
void LayerPainter::BlitOpaquePixels(const QImage& picture, int x, int y) {
  if (target_.format() != QImage::Format_RGB32 && target_.format() != QImage::Format_ARGB32) {
    painter_.drawImage(x, y, picture);
    return;
  }
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  // With x = -3 and a picture 10 wide, target columns 0 to 6 are filled from picture columns 3 to
  // 9.
  const int x1 = std::min(x + picture.width(), target_.width());
  const int y1 = std::min(y + picture.height(), target_.height());
  if (x0 >= x1 || y0 >= y1) return;
  uchar* bits = target_.bits();
  const qsizetype stride = target_.bytesPerLine();
  for (int ty = y0; ty < y1; ++ty) {
    const QRgb* source = reinterpret_cast<const QRgb*>(picture.constScanLine(ty - y));
    QRgb* line = reinterpret_cast<QRgb*>(bits + ty * stride);
    for (int tx = x0; tx < x1; ++tx) {
      const QRgb pixel = source[tx - x];
      if (qAlpha(pixel) >= 128) line[tx] = pixel | 0xFF000000;
    }
  }
}

// Draws nothing for a missing set, or a symbol or level outside its tables. Otherwise the symbol's
// cell is stamped from its runs, or drawn by the painter from the black-cleared sheet; both leave
// the buffer visible where the sheet is pure black.
void LayerPainter::DrawSymbolAt(int symbol, int x, int y) {
  if (!set_ || symbol < 0 || symbol >= int(set_->Symbols.size())) return;
  if (level_ < 0 || level_ >= int(set_->LevelImages.size())) return;
  const symbol_data_struct& entry = set_->Symbols[symbol];
  if (level_ >= int(entry.Left.size()) || level_ >= int(entry.Top.size())) return;
  const int left = entry.Left[level_];
  const int top = entry.Top[level_];
  // Stamping copies memory without looking at the sheet's bounds, so the whole cell has to lie
  // inside it; a cell that sticks out goes through the painter below.
  if (stamps_ && left >= 0 && top >= 0 && left + cell_ <= sheetWidth_ && top + cell_ <= sheetHeight_) {
    StampSymbol(stamps_->RunsOf(symbol, left, top), left, top, x, y);
    return;
  }
  const QImage& sheet = set_->LevelImages[level_].Sheet;
  if (sheet.isNull()) return;
  painter_.drawImage(QRect(x, y, cell_, cell_), TransparentBlackCopy(sheet),
                     QRect(left, top, cell_, cell_));
}

// The mask-AND then sheet-OR copy: every pixel that is not pure black replaces the buffer's.
void LayerPainter::StampSymbol(const SymbolStamps::Symbol& symbol, int left, int top, int x, int y) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + cell_, targetWidth_);
  const int y1 = std::min(y + cell_, targetHeight_);
  if (x0 >= x1 || y0 >= y1) return;
  // Everything the loop reads is in locals: the copies could otherwise make the compiler
  // fetch each member again after every run.
  const qsizetype sheetStride = sheetStride_;
  const qsizetype targetStride = targetStride_;
  const uchar* fromRow = sheetBits_ + (top + y0 - y) * sheetStride + qsizetype(left) * 4;
  uchar* toRow = targetBits_ + y0 * targetStride + qsizetype(x) * 4;
  // A cell wholly inside the target needs no trimming, so its runs are copied in one flat loop by
  // their ready-made offsets.
  if (x0 == x && y0 == y && x1 == x + cell_ && y1 == y + cell_) {
    for (const SymbolStamps::Run& run : symbol.runs)
      std::memcpy(toRow + run.targetOffset, fromRow + run.sheetOffset, size_t(run.length) * sizeof(QRgb));
    return;
  }
  const SymbolStamps::Run* runs = symbol.runs.data();
  // Rows hidden above the target are skipped here. Row r owns the runs from rowStart[r] up to
  // rowStart[r + 1], so the table needs one entry more than the cell has rows.
  const uint32_t* rowStart = symbol.rowStart.data() + (y0 - y);
  const int rows = y1 - y0;
  // Run positions count from the cell's left edge, so the clip limits do too. With x = -5, toRow
  // starts five pixels before column 0 and clipLeft = 5 makes the first copied pixel land on
  // column 0.
  const int clipLeft = x0 - x;
  const int clipRight = x1 - x;
  for (int r = 0; r < rows; ++r, fromRow += sheetStride, toRow += targetStride) {
    const QRgb* from = reinterpret_cast<const QRgb*>(fromRow);
    QRgb* to = reinterpret_cast<QRgb*>(toRow);
    for (const SymbolStamps::Run *run = runs + rowStart[r], *end = runs + rowStart[r + 1];
         run != end; ++run) {
      const int a = std::max(run->x, clipLeft);
      const int b = std::min(run->x + run->length, clipRight);
      if (a < b) std::memcpy(to + a, from + a, size_t(b - a) * sizeof(QRgb));
    }
  }
}

// Stamps are kept by the segment's offset, not its place, so the same side on every hex shares
// one. Where no stamp fits, the painter draws and clips the line.
void LayerPainter::DrawSegment(int x1, int y1, int x2, int y2, int colour, int code, int width) {
  if (code == 0 || width <= 0) return;
  if (directTarget_) {
    const LineStamps::Stamp& stamp = SegmentStamps().StampFor(x2 - x1, y2 - y1, colour, code, width);
    const QRect& reach = stamp.reach;
    // PutStamp is given no target size and so cannot clip: the stamp's whole reach must lie
    // inside. A segment of width 3 running right reaches at least 5 pixels left of its start, so
    // at x1 = 4 it goes to the painter instead.
    if (stamp.usable && x1 + reach.left() >= 0 && y1 + reach.top() >= 0 &&
        x1 + reach.right() < targetWidth_ && y1 + reach.bottom() < targetHeight_) {
      PutStamp(stamp, targetBits_, targetStride_, x1, y1);
      return;
    }
  }
  DrawStyledLine(painter_, x1, y1, x2, y2, colour, code, width);
}

void LayerPainter::DrawGridOverlay(int x, int y) {
  if (NoGridOverlay || GridOverlayImage.isNull()) return;
  painter_.drawImage(x, y, TransparentBlackCopy(GridOverlayImage));
}

// The hex is checked against the layer's list, but the layer index is not; the caller must pass an
// existing layer.
void LayerPainter::DrawHexLineEntries(int layer, int hex, int x, int y) {
  const layer_struct& l = MapLayers[layer];
  if (hex < 0 || hex >= int(l.HexLines.size())) return;
  for (const hxline_struct& line : l.HexLines[hex])
    DrawHexLinesAt(x, y, line.Type, line.Bits1, line.Bits2);
}

// Draws one spoke from the cell's centre for each set bit. The four straight directions (bits1 1
// and 16, bits2 128 and 8) end at the middles of the cell's edges; the other twelve end at points
// recorded for the draw level.
void LayerPainter::DrawHexLinesAt(int x, int y, int type, int bits1, int bits2) {
  if (type < 0 || type >= int(LineDefinitions.size())) return;
  const linedefs_struct& def = LineDefinitions[type];
  // A level without a width gets 0, which makes DrawSegment draw nothing.
  const int width = level_ >= 0 && level_ < int(def.Widths.size()) ? def.Widths[level_] : 0;
  const int s = cell_;
  const int cx = x + s / 2;
  const int cy = y + s / 2;
  // Without a valid record for this level, the twelve recorded directions are left out and the
  // four straight ones are still drawn.
  const bool haveRecord = level_ >= 0 && level_ < int(LineEndpoints.size()) &&
                          LineEndpoints[level_].Valid;
  auto to = [&](int px, int py) { DrawSegment(cx, cy, px, py, def.Colour, def.PenStyle, width); };
  auto toRecord = [&](int point) {
    if (!haveRecord) return;
    // Point numbers start at 1, so toRecord(12) reads P[11]; the coordinates count from the cell's
    // top-left corner.
    const hexline_point& p = LineEndpoints[level_].P[point - 1];
    to(x + p.x, y + p.y);
  };
  if (bits1 & 1) to(x + s / 2, y);
  if (bits1 & 2) toRecord(1);
  if (bits1 & 4) toRecord(2);
  if (bits1 & 8) toRecord(3);
  if (bits1 & 16) to(x + s, y + s / 2);
  if (bits1 & 32) toRecord(4);
  if (bits1 & 64) toRecord(5);
  if (bits1 & 128) toRecord(6);
  if (bits2 & 128) to(x + s / 2, y + s);
  if (bits2 & 1) toRecord(12);
  if (bits2 & 2) toRecord(11);
  if (bits2 & 4) toRecord(10);
  if (bits2 & 8) to(x, y + s / 2);
  if (bits2 & 16) toRecord(9);
  if (bits2 & 32) toRecord(8);
  if (bits2 & 64) toRecord(7);
}

void LayerPainter::DrawHexSideEntries(int layer, int hex, int x, int y) {
  const layer_struct& l = MapLayers[layer];
  if (hex < 0 || hex >= int(l.HexSides.size())) return;
  for (const hxside_struct& side : l.HexSides[hex])
    if (side.Bits != 0) DrawHexSidesAt(x, y, side.Type, side.Bits);
}

// Each set bit from 1 to 128 becomes one line on the cell's outline; higher bits are ignored.
// Hex-shaped sets get slanted sides, other sets the matching edge or half edge of the square cell.
void LayerPainter::DrawHexSidesAt(int x, int y, int type, int bits) {
  if (type < 0 || type >= int(LineDefinitions.size())) return;
  const linedefs_struct& def = LineDefinitions[type];
  const int width = level_ >= 0 && level_ < int(def.Widths.size()) ? def.Widths[level_] : 0;
  const symbol_data* set = MapTerrainSet();
  // Hex-shaped side marks follow the set's hex flag or the grid-sides flag of a converted set;
  // with the flag alone the top side runs to the cell's right edge, as those sets drew it.
  const bool hexFlag = set && set->HexFlag != 0;
  const bool hexShaped = hexFlag || GridSidesFlag != 0;
  const int S = cell_;
  const int PX = view_.pitchX;
  const int PY = view_.pitchY;
  auto line = [&](int x1, int y1, int x2, int y2) {
    DrawSegment(x1, y1, x2, y2, def.Colour, def.PenStyle, width);
  };
  for (int bit = 1; bit <= 128; bit <<= 1) {
    if (!(bits & bit)) continue;
    if (hexShaped) {
      switch (bit) {
        case 1: line(x, y + PY / 2 + 1, x + S / 5, y + PY); break;
        case 2: line(x, y + PY / 2, x + S / 5, y); break;
        // For a cell of 40 the top side runs from x + 8 to x + 32 with the hex flag, and to x + 40
        // without it.
        case 4: line(x + S / 5, y, hexFlag ? x + 4 * S / 5 : x + S, y); break;
        case 8: line(x, y + 4 * S / 5, x + PX / 2, y + S); break;
        case 16: line(x, y + S / 5, x, y + 4 * S / 5); break;
        case 32: line(x, y + S / 5, x + PX / 2, y); break;
        case 64: line(x, y, x, y + S); break;
        case 128: line(x, y, x + S, y); break;
      }
    } else {
      switch (bit) {
        // On square cells two slanted sides share one edge: for a cell of 40, bit 1 is the lower
        // half of the left edge and bit 2 the upper half.
        case 1: line(x, y + S / 2, x, y + S); break;
        case 2: line(x, y + S / 2, x, y); break;
        case 4: line(x, y, x + S, y); break;
        case 8: line(x, y + S, x + S / 2, y + S); break;
        case 16: line(x, y, x, y + S); break;
        case 32: line(x, y, x + S / 2, y); break;
        case 64: line(x, y, x, y + S); break;
        case 128: line(x, y, x + S, y); break;
      }
    }
  }
}

void LayerPainter::DrawElevationNumber(int layer, int hex, int x, int y) {
  // Cells under 20 pixels get no number.
  if (cell_ < 20) return;
  const layer_struct& l = MapLayers[layer];
  if (hex < 0 || hex >= int(l.Elevations.size())) return;
  // Keyed by value and colour alone: this runs for every hex on the screen.
  static QHash<qint64, PictureRuns> numbers;
  const QRgb colour = TColorToRgb(Prefs.elevationTextColor);
  // Colour fills the upper half and the elevation the lower. The cast to quint32 keeps a negative
  // value out of the colour: -1 becomes 0xFFFFFFFF in the lower half alone.
  const qint64 key = (qint64(colour & 0xFFFFFF) << 32) | quint32(l.Elevations[hex]);
  auto it = numbers.constFind(key);
  if (it == numbers.constEnd()) {
    if (numbers.size() > 20000) numbers.clear();
    const QFont& font = CachedFont(QStringLiteral("Arial"), 9, true, false, false);
    it = numbers.insert(key, PictureRuns(CachedTextImage(font, colour, QString::number(l.Elevations[hex]))));
  }
  PutText(*it, x + cell_ / 2 - it->width() / 2, y + cell_ / 2 - it->height() / 2);
}

void LayerPainter::PutText(const PictureRuns& text, int x, int y) {
  if (directTarget_) text.Put(targetBits_, targetStride_, targetWidth_, targetHeight_, x, y);
  else BlitOpaquePixels(text.picture(), x, y);
}

void LayerPainter::DrawHexTexts(int layer, int hex, int x, int y) {
  if (!ShowMapText) return;
  const layer_struct& l = MapLayers[layer];
  if (hex < 0 || hex >= int(l.Texts.size())) return;
  // Items are drawn in list order, so a later text covers an earlier one where they overlap.
  for (int item = 0; item < int(l.Texts[hex].size()); ++item) DrawMapTextItem(layer, hex, item, x, y);
}

// Neither the indexes nor ShowMapText are checked here; DrawHexTexts does both, and any other
// caller must pass an existing item.
void LayerPainter::DrawMapTextItem(int layer, int hex, int item, int x, int y) {
  const text_struct& t = MapLayers[layer].Texts[hex][item];
  if (t.Text.isEmpty()) return;
  if (level_ < 0 || level_ >= int(t.Sizes.size()) || level_ >= int(t.Positions.size())) return;
  const int size = t.Sizes[level_];
  // Sizes are kept per level, so a size under 6 hides the text at that level only.
  if (size < 6) return;
  const PictureRuns& text = MapTextPicture(t.FontName, size, t.Style, TColorToRgb(t.Colour), t.Text);
  const int w = text.width();
  const int h = text.height();
  const int S = cell_;
  const int cx = x + S / 2;
  const int cy = y + S / 2;
  int left = 0;
  int top = 0;
  // For a cell of 40 at (100, 100) and a text 30 by 12, position 1 gives left 105 and top 88:
  // centred, just above the cell. An unknown position draws nothing.
  switch (t.Positions[level_]) {
    case 0: left = cx - w / 2; top = y + S; break;
    case 1: left = cx - w / 2; top = y - h; break;
    case 2: left = cx; top = y + S; break;
    case 3: left = cx; top = y - h; break;
    case 4: left = cx - w; top = y - h; break;
    case 5: left = cx - w; top = y + S; break;
    case 6: left = x - w; top = cy - h / 2; break;
    case 7: left = x + S; top = cy - h / 2; break;
    case 8: left = cx - w / 2; top = cy - h / 2; break;
    default: return;
  }
  PutText(text, left, top);
}

// Works in map pixels: the window from (L, T) to (R, B) begins at hex `first`, each image is cut
// to it, and the cut part is moved by that hex's own buffer position. Entry 1 of Pictures and
// Position is used at every draw level, and images without it are skipped.
void LayerPainter::DrawImageLayer(int layer, int first, int width, int height) {
  const layer_struct& l = MapLayers[layer];
  const int L = view_.column(first) * view_.pitchX;
  const int T = view_.row(first) * view_.pitchY;
  const int R = L + width;
  const int B = T + height;
  int offsetX = 0;
  int offsetY = 0;
  HexToBufferPixelIn(view_, first, true, offsetX, offsetY);
  for (const map_image_struct& image : l.Images) {
    if (image.Pictures.size() < 2 || image.Position.size() < 2 || !image.Pictures[1] ||
        image.Pictures[1]->isNull())
      continue;
    const QImage& picture = *image.Pictures[1];
    const int px = image.Position[1].x();
    const int py = image.Position[1].y();
    const int pw = picture.width();
    const int ph = picture.height();
    // An image that only touches the window passes this test, but its width or height then comes
    // out as 0 and it is dropped before drawing.
    if (!(px <= R && px + pw >= L && py <= B && py + ph >= T)) continue;
    int sx, dx, w, sy, dy, h;
    // With L = 100 and width = 300, an image 200 wide at px = 60 gives sx 40, dx 0, w 160; at px =
    // 350 it gives sx 0, dx 250, w 50.
    if (px > L) {
      sx = 0;
      dx = px - L;
      w = std::min(width - (px - L), pw);
    } else {
      sx = L - px;
      dx = 0;
      w = std::min(pw - (L - px), width);
    }
    if (py > T) {
      sy = 0;
      dy = py - T;
      h = std::min(height - (py - T), ph);
    } else {
      sy = T - py;
      dy = 0;
      h = std::min(ph - (T - py), height);
    }
    if (w <= 0 || h <= 0) continue;
    const QRect source(sx, sy, w, h);
    const QPoint at(dx + offsetX, dy + offsetY);
    if (image.Transparent) painter_.drawImage(at, TransparentBlackCopy(picture), source);
    else painter_.drawImage(at, picture, source);
  }
}

void LayerPainter::DrawFillMark(int x, int y, const QString& text) {
  if (cell_ < 24) return;
  const QFont& font = CachedFont(QStringLiteral("Sans Serif"), 8, false, false, false);
  painter_.setFont(font);
  painter_.setPen(Qt::white);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawText(QRect(x, y, cell_, cell_), Qt::AlignCenter, text);
}

void LayerPainter::DrawHexMarks() {
  // The circle is wider than the cell, so it rings the hex: a cell of 40 gives 50.
  const int d = int(1.25 * cell_);
  for (size_t i = 0; i < MapData.MarkedHexes.size(); ++i) {
    const int hex = MapData.MarkedHexes[i];
    // Skipped entries still use up their index, which keeps each mark paired with its colour.
    if (hex < 0) continue;
    int cx = 0;
    int cy = 0;
    HexToViewPixelIn(view_, hex, cx, cy, true);
    // A centre left of or above the buffer drops the whole mark, even if part of the ring would
    // show.
    if (cx < 0 || cy < 0) continue;
    // The colour list may be shorter than the hex list; marks beyond its end are black.
    const int colour = i < MapData.MarkedHexColours.size() ? MapData.MarkedHexColours[i] : 0;
    QPen pen(ColourOf(colour));
    pen.setWidth(level_ + 2);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QRect(cx - d / 2, cy - d / 2, d, d));
  }
}

// The dot is painted first so that the label lies on top of it. A dot of 7 pixels or less gets no
// label.
void LayerPainter::DrawHexCircleLabel(int hex, int diameter, int penColour, int penWidth,
                                      int brushColour, Qt::BrushStyle brushStyle, int fontColour,
                                      const QString& text) {
  int cx = 0;
  int cy = 0;
  HexToViewPixelIn(view_, hex, cx, cy, true);
  const int e = diameter / 2;
  DrawPathDot(painter_, cx, cy, diameter, ColourOf(penColour), penWidth,
              QBrush(ColourOf(brushColour), brushStyle));
  if (diameter > 7 && !text.isEmpty()) {
    painter_.setBrush(Qt::NoBrush);
    painter_.setFont(CachedFont(QStringLiteral("Sans Serif"), 8, false, false, false));
    painter_.setPen(ColourOf(fontColour));
    painter_.drawText(QRect(cx - e, cy - e, diameter, diameter), Qt::AlignCenter, text);
  }
}

void DrawPathDot(QPainter& painter, int cx, int cy, int diameter, const QColor& pen, int penWidth,
                 const QBrush& brush) {
  const int e = diameter / 2;
  QPen outline(pen);
  outline.setWidth(penWidth);
  painter.setPen(outline);
  painter.setBrush(brush);
  // The pen is centred on the ellipse's edge, so the dot reaches about half the pen width beyond
  // its diameter.
  painter.drawEllipse(QRect(cx - e, cy - e, diameter, diameter));
}

void LayerPainter::DrawHexLineBetween(int from, int to, int colour) {
  int x1, y1, x2, y2;
  HexToViewPixelIn(view_, from, x1, y1, true);
  HexToViewPixelIn(view_, to, x2, y2, true);
  DrawStyledLine(painter_, x1, y1, x2, y2, colour, 1, 5);
}

void LayerPainter::DrawPathSegment(int from, int to) {
  int x1, y1, x2, y2;
  HexToViewPixelIn(view_, from, x1, y1, true);
  HexToViewPixelIn(view_, to, x2, y2, true);
  // One end with a negative coordinate drops the whole segment, unlike DrawHexLineBetween, which
  // would draw the part that shows.
  if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0) return;
  DrawStyledLine(painter_, x1, y1, x2, y2, 0x0000FF, 1, 3);
}
