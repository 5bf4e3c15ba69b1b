/*
 * Builds the pictures of pieces, cards and force pools that the game windows show.
 * CopySymbolBitmap is the common source: it cuts one symbol's cell out of a set's sheet, and the
 * card and unit functions turn, mark or scale that copy. Force pool pictures, the hidden-unit
 * picture and the fallback card back come from files below the program folder instead. Results go
 * into a slot the caller owns, which several functions leave untouched when there is nothing to
 * draw, so a caller must start with a null image to notice that. The facing marker is drawn
 * through a callback that has to be set beforehand.
 */
#include "PiecePictures.h"

#include "Bitmaps.h"
#include "FileSystem.h"
#include "Folders.h"
#include "GameRecords.h"
#include "Paths.h"
#include "Pictures.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QPainter>
#include <cmath>

namespace {
// A function-local static exists from its first use, so the painter can be set at any time, even
// during start-up. The reference lets the setter assign to it.
FacingMarkerPainter& MarkerPainter() {
  static FacingMarkerPainter painter;
  return painter;
}

constexpr int MissingSymbolSize = 60;

// Gives a null image when no file matches, letter case aside; callers test for that to choose
// their fallback.
QImage LoadedPicture(const QString& path) {
  QImage image;
  const QString found = FindPathNoCase(path);
  if (!found.isEmpty()) LoadImageFile(image, found);
  return image;
}

// The facing style of the logged-on player: 0 none, 1 turn, 2 marker.
int FacingStyle(bool applyFacing) {
  const int player = GameVals.loggedOnPlayer;
  if (!applyFacing || player < 0 || player >= int(Players.size()) || !Players[player].showFacing)
    return 0;
  const int bits = Players[player].facingStyle;
  // Bit 1 wins over the marker bits: a value of 3 turns the piece, 6 draws a marker, and 32 alone
  // does neither.
  if (bits & 1) return 1;
  return bits & (2 | 4 | 8 | 16) ? 2 : 0;
}
}  // namespace

void SetFacingMarkerPainter(FacingMarkerPainter painter) { MarkerPainter() = std::move(painter); }

void CopySymbolBitmap(int setKind, int setSlot, int symbol, int level, QImage& target) {
  const symbol_data* set = nullptr;
  if (setKind == 1) {
    const int slot = setSlot < 0 ? 0 : setSlot;
    if (slot < int(TerrainSymbolSets.size())) set = &TerrainSymbolSets[slot];
  } else {
    const int slot = setSlot < 0 ? int(CurrentUnitSet) : setSlot;
    if (slot < int(UnitSymbolSets.size())) set = &UnitSymbolSets[slot];
  }
  // A missing set, symbol or level still yields a bitmap, so callers of this function never see a
  // null image for a bad index.
  if (symbol < 0 || !set || symbol >= int(set->Symbols.size()) || set->LevelCount <= 0) {
    CreateBlackBitmap(target, MissingSymbolSize, MissingSymbolSize);
    return;
  }
  const int L = set->LevelCount;
  if (level < 0 || level >= L) level = L - 1;
  // Right and Bottom belong to the cell: Left 0 and Right 99 make a cell 100 wide.
  const symbol_data_struct& s = set->Symbols[symbol];
  // The whole cell, pixel for pixel: its transparent black stays black on the black ground.
  const QRect cell(QPoint(s.Left[level], s.Top[level]), QPoint(s.Right[level], s.Bottom[level]));
  if (cell.width() <= 0 || cell.height() <= 0 || level >= int(set->LevelImages.size())) {
    CreateBlackBitmap(target, MissingSymbolSize, MissingSymbolSize);
    return;
  }
  target = NewSheetImage(cell.width(), cell.height());
  CopyPixels(set->LevelImages[level].Sheet, cell, target, QPoint(0, 0));
}

const QImage& HiddenUnitPicture() {
  static QImage picture;
  static QString loadedFrom;
  const QString path = ProgramFolder + QStringLiteral("sys images/hidden.bmp");
  if (!picture.isNull() && loadedFrom == path) return picture;
  // Set before loading, so the grey box is kept as well: a missing file is not looked for again
  // until the program folder changes.
  loadedFrom = path;
  picture = LoadedPicture(path);
  if (picture.isNull()) {
    // Grey with a darker frame: never pure black, which would read as transparent.
    picture = NewSheetImage(32, 32, MakeColor(128, 128, 128));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(64, 64, 64), 2));
    painter.drawRect(QRect(1, 1, 30, 30));
  }
  return picture;
}

void DrawForcePoolImage(int kind, int pool, int width, int height, int border, TColor colour,
                        QImage& slot) {
  // For other kinds, and when no picture can be loaded, the slot keeps what it held.
  if (kind != 1) return;
  QString path;
  if (pool >= 0 && pool < int(GameVals.forcePools.size())) path = GameVals.forcePools[pool].iconFile;
  const QString sysImages = ProgramFolder + QStringLiteral("sys images/");
  // Three places are tried in turn: the pool's own icon path, a file of the same name in "sys
  // images", then the general "forcepool.bmp".
  if (!FileExistsSafe(LocalPath(path))) {
    path = sysImages + ExtractFileName(path);
    if (!FileExistsSafe(path)) path = sysImages + QStringLiteral("forcepool.bmp");
  }
  const QImage picture = LoadedPicture(LocalPath(path));
  if (picture.isNull()) return;
  slot = NewSheetImage(width, height, colour);
  // The corner points are inclusive, hence the -1: width 40 with border 3 fills columns 3 to 36,
  // leaving 3 on each side.
  StretchDraw(picture, picture.rect(),
              slot, QRect(QPoint(border, border), QPoint(width - border - 1, height - border - 1)));
}

// A valid card index wins over the container. Symbol 0 of a card set serves as its back: a
// face-down card shows it, and a container shows that of its first card's set. The card back file
// is used only when no symbol was copied, as for an empty container.
void DrawCardImage(int card, int container, bool faceDown, int width, int height, QImage& slot) {
  QImage picture;
  if (card >= 0 && card < int(Units.size())) {
    int pool = -1, set = -1, symbol = -1;
    GetCardInfo(card, pool, set, symbol);
    if (symbol >= 0) CopySymbolBitmap(2, set, faceDown ? 0 : symbol, -1, picture);
  } else if (container >= 0 && container < int(GameVals.forcePools.size())) {
    DynamicArray<int> cards;
    if (CardsInContainer(container, cards) > 0)
      CopySymbolBitmap(2, Units[cards[0]].symbolSet, 0, -1, picture);
  }
  if (picture.isNull()) picture = LoadedPicture(ProgramFolder + QStringLiteral("sys images/card back.bmp"));
  if (picture.isNull()) return;
  // One negative size is enough to replace both by the picture's own.
  if (width < 0 || height < 0) {
    width = picture.width();
    height = picture.height();
  }
  slot = NewSheetImage(width, height);
  StretchDraw(picture, picture.rect(), slot, slot.rect());
}

void RotateBitmap(double degrees, const QImage& source, QImage& target, TColor background) {
  if (source.isNull()) {
    target = QImage();
    return;
  }
  const double radians = degrees * M_PI / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const int w = source.width(), h = source.height();
  // The small subtraction absorbs rounding: at 90 degrees the cosine is about 6e-17, not 0, and a
  // 100 x 60 picture could otherwise come out 61 wide instead of 60.
  const int tw = int(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-9));
  const int th = int(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-9));
  target = NewSheetImage(std::max(1, tw), std::max(1, th), background);
  const QImage src = source.convertToFormat(SheetFormat);
  const double cx = w / 2.0, cy = h / 2.0, tcx = target.width() / 2.0, tcy = target.height() / 2.0;
  for (int y = 0; y < target.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = 0; x < target.width(); ++x) {
      // Counter-clockwise on screen (y down): map each target pixel back into the source.
      const double dx = x + 0.5 - tcx, dy = y + 0.5 - tcy;
      const int sx = int(std::floor(dx * c - dy * s + cx));
      const int sy = int(std::floor(dx * s + dy * c + cy));
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) line[x] = src.pixel(sx, sy);
    }
  }
}

void DrawUnitImage(int unit, bool applyFacing, QImage& slot) {
  if (unit < 0 || unit >= int(Units.size())) return;
  const units_struct& piece = Units[unit];
  const int style = FacingStyle(applyFacing);
  QImage copy;
  CopySymbolBitmap(2, piece.symbolSet, piece.symbol, 2, copy);
  const int W = copy.width(), H = copy.height();
  slot = NewSheetImage(W, H);
  if (style == 1) {
    QImage turned;
    RotateBitmap(piece.facing, copy, turned, 0);
    QRect from = turned.rect();
    // Cuts the grown bounding box back to the cell, centred, so the piece keeps its scale: 100 x
    // 100 at 45 degrees becomes 142 x 142 and loses 21 on each side. An odd excess leaves one
    // pixel over, which the stretch takes up.
    if (turned.width() > W) from.adjust((turned.width() - W) / 2, 0, -(turned.width() - W) / 2, 0);
    if (turned.height() > H) from.adjust(0, (turned.height() - H) / 2, 0, -(turned.height() - H) / 2);
    StretchDraw(turned, from, slot, slot.rect());
    return;
  }
  // The marker goes onto the private copy, so the set's sheet is not changed.
  if (style == 2 && MarkerPainter()) MarkerPainter()(copy, 0, 0, 45, 45, 2, 2, piece.facing);
  StretchDraw(copy, copy.rect(), slot, slot.rect());
}

void DrawUnitInBox(QImage& slot, int unit, int width, int height, int margin, TColor background,
                   int frameColour) {
  slot = NewSheetImage(width, height, background);
  QImage piece;
  DrawUnitImage(unit, true, piece);
  // A bad unit index leaves this null, and the slot then stays a plain box of the background
  // colour.
  if (piece.isNull()) return;
  QImage fitted;
  StretchBitmap(piece, fitted, width - 2 * margin, height - 2 * margin, true);
  if (fitted.isNull()) return;
  const int x = (slot.width() - fitted.width()) / 2;
  const int y = (slot.height() - fitted.height()) / 2;
  CopyPixels(fitted, fitted.rect(), slot, QPoint(x, y));
  if (frameColour < 0) return;
  QPainter painter(&slot);
  painter.setPen(QPen(QColor(TColorToRgb(frameColour)), 2));
  painter.setBrush(Qt::NoBrush);
  // The frame lies just outside the picture, so it needs room in the margin; with margin 0 and a
  // picture that fills the box it falls off the slot. A negative colour means no frame.
  painter.drawRect(QRect(QPoint(x - 2, y - 2), QPoint(x + fitted.width() + 2, y + fitted.height() + 2)));
}
