/*
 * Turns picture files and sheets of pictures into symbols of the current unit set. ReadPictureFile
 * checks and decodes a file into SheetFormat, and AddPictureSymbol appends a symbol, scales the
 * picture into one cell per level and rebuilds the masks. ImportSheetSymbols cuts a sheet into
 * pieces by a grid and passes each one through AddPictureSymbol.
 */
#include "PictureSymbols.h"

#include "Bitmaps.h"
#include "FileLimits.h"
#include "Pictures.h"
#include "SheetPixels.h"
#include "SymbolCells.h"
#include "SymbolEdits.h"
#include "SymbolEditorSettings.h"
#include "SymbolSetModel.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

bool IsImportablePicture(const QString& fileName) {
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  // The text from the last dot on decides, so "a.bmp.txt" is refused and "a.b.Png" accepted;
  // ".jpeg" is not among the accepted forms.
  const QString extension = fileName.mid(dot).toUpper();
  return extension == QLatin1String(".BMP") || extension == QLatin1String(".JPG") ||
         extension == QLatin1String(".PNG");
}

QStringList ListPictureFiles(const QString& folder) {
  QStringList pictures;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (IsImportablePicture(name)) pictures << name;
  return pictures;
}

QImage ReadPictureFile(const QString& path, QString& error) {
  error.clear();
  const QString extension = QFileInfo(path).suffix().toUpper();
  const QByteArray format = extension == QLatin1String("BMP")   ? QByteArray("BMP")
                            : extension == QLatin1String("JPG") ? QByteArray("JPEG")
                            : extension == QLatin1String("PNG") ? QByteArray("PNG")
                                                                : QByteArray();
  const QString unreadable = QStringLiteral("Error: Could not read the picture ") + path;
  if (format.isEmpty()) {
    error = unreadable;
    return QImage();
  }
  QImageReader reader(path, format);
  // The header gives the size: a picture larger than any sheet is refused before decoding.
  const QSize size = DeclaredPictureSize(reader);
  // The product is taken in 64 bits because 50000 x 50000 would overflow an int. A file whose
  // header gives no valid size passes here and is left to the decoder.
  if (size.isValid() && (std::max(size.width(), size.height()) > MaxSheetSide ||
                         int64_t(size.width()) * size.height() > MaxSheetPixels)) {
    error = QStringLiteral("Error: The picture is larger than this program opens: ") + path;
    return QImage();
  }
  QImage picture = reader.read();
  if (picture.isNull()) {
    error = unreadable;
    return QImage();
  }
  return picture.convertToFormat(SheetFormat);
}

int AddPictureSymbol(const QString& name, const QImage& picture, const DynamicArray<int>& widths,
                     const DynamicArray<int>& heights, bool stretch) {
  // All sizes are checked before AddSymbol runs, so a refused call leaves the set without a
  // half-made symbol.
  if (!SymbolSetFor(2, -1) || widths.empty() || widths.size() != heights.size()) return -1;
  for (size_t i = 0; i < widths.size(); ++i)
    if (widths[i] <= 0 || heights[i] <= 0) return -1;
  // AddSymbol takes the heights before the widths, the reverse of this function's own order.
  const int added = AddSymbol(2, name, heights, widths, false);
  symbol_data* set = SymbolSetFor(2, -1);
  if (added < 0 || !set) return added;
  for (int i = 0; i < int(widths.size()) && i < int(set->LevelImages.size()); ++i) {
    // The cell starts in the transparent colour, so that after the picture is centred in it
    // both the margins and any picture pixel of exactly that colour turn transparent.
    QImage cell = NewSheetImage(widths[i], heights[i], TransparentColor);
    QImage scaled;
    StretchBitmap(picture, scaled, widths[i], heights[i], !stretch);
    if (!scaled.isNull()) {
      scaled = scaled.convertToFormat(SheetFormat);
      // Black means transparent in a finished cell. The picture's own black is shifted here,
      // before the background becomes 0 below; in the other order the two could not be told apart.
      ReplaceBlackWithNearBlack(scaled);
      // Centres the picture: one 40 pixels wide in a cell of 64 starts at 12, leaving equal
      // margins.
      CopyPixels(scaled, scaled.rect(), cell,
                 QPoint((widths[i] - scaled.width()) / 2, (heights[i] - scaled.height()) / 2));
    }
    ReplacePixels(cell, cell.rect(), TransparentColor, 0);
    const QRect target = SymbolCellOf(set->Symbols[added], i);
    if (target.isValid()) CopyPixels(cell, cell.rect(), set->LevelImages[i].Sheet, target.topLeft());
  }
  // The masks follow from the sheets, so they are built once, after every level has its pixels.
  BuildSymbolMasks(2, -1);
  return added;
}

// Drops columns, then rows, until the grid ends within the sheet. One of each is kept, so a single
// cell larger than the sheet still reaches beyond it.
void FitGridToSheet(symbol_sheet_grid& grid, const QSize& sheet) {
  grid.Columns = std::max(1, grid.Columns);
  grid.Rows = std::max(1, grid.Rows);
  while (grid.Columns > 1 && grid.Right() > sheet.width()) --grid.Columns;
  while (grid.Rows > 1 && grid.Bottom() > sheet.height()) --grid.Rows;
}

int ImportSheetSymbols(const QImage& sheet, const symbol_sheet_grid& grid, const QString& baseName) {
  if (sheet.isNull() || grid.SymbolWidth <= 0 || grid.SymbolHeight <= 0) return 0;
  DynamicArray<int> widths, heights;
  // The pieces take the level sizes of the current unit set, not the size of a grid cell.
  GetUnitCellSizes(CurrentUnitSet, widths, heights);
  int n = 0;
  for (int row = 0; row < grid.Rows; ++row)
    for (int column = 0; column < grid.Columns; ++column) {
      // Cells are taken row by row. With 3 columns of 32 x 32 cells from Left 10 and Top 0, row 1
      // and column 1 start at (42, 32) and give the symbol numbered 5.
      const QRect from(grid.Left + column * grid.SymbolWidth, grid.Top + row * grid.SymbolHeight,
                       grid.SymbolWidth, grid.SymbolHeight);
      QImage piece = NewSheetImage(grid.SymbolWidth, grid.SymbolHeight);
      CopyPixels(sheet.convertToFormat(SheetFormat), from, piece, QPoint(0, 0));
      // The first failure ends the import; symbols added before it stay in the set and are the
      // count returned.
      if (AddPictureSymbol(baseName + QLatin1Char(' ') + QString::number(n + 1), piece, widths,
                           heights, false) < 0)
        return n;
      ++n;
    }
  return n;
}
