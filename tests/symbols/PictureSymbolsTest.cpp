// Pictures and sheet pictures made into unit symbols.
#include "PictureSymbols.h"
#include "SheetPixels.h"
#include "SymbolTestSets.h"

#include <QFile>

namespace {
QImage Picture(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}
}  // namespace

using PictureSymbols = SymbolTest;

TEST_F(PictureSymbols, OnlyBmpJpgAndPngNamesAreTaken) {
  struct Case {
    const char* name;
    bool taken;
  };
  // Upper and lower case count the same, and only the last suffix matters, so f.png.txt is
  // refused. A bare "png" has no suffix at all.
  for (const Case& c : DynamicArray<Case>{{"a.BMP", true}, {"b.jpg", true}, {"c.Png", true}, {"d.jpeg", false},
                                          {"e.gif", false}, {"png", false}, {"f.png.txt", false}})
    EXPECT_EQ(IsImportablePicture(QString::fromLatin1(c.name)), c.taken) << c.name;
}

TEST_F(PictureSymbols, AnUnreadablePictureIsReportedByName) {
  const QString broken = temp.file("broken.png");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture at all");
  file.close();
  QString error;
  EXPECT_TRUE(ReadPictureFile(broken, error).isNull());
  EXPECT_EQ(error, QStringLiteral("Error: Could not read the picture ") + broken);
  const QString gif = temp.file("good.gif");
  // Naming the format makes Qt write PNG data whatever the suffix says, so the content would load
  // and only the name can cause the refusal.
  Picture(4, 4, qRgb(1, 2, 3)).save(gif, "PNG");  // readable, but not by its name
  EXPECT_TRUE(ReadPictureFile(gif, error).isNull());
  EXPECT_TRUE(error.endsWith(gif));
  const QString png = temp.file("good.png");
  ASSERT_TRUE(Picture(6, 5, qRgb(1, 2, 3)).save(png, "PNG"));
  EXPECT_EQ(ReadPictureFile(png, error).size(), QSize(6, 5));
  // The variable still held the message about the gif, so a successful read has to clear it.
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(PictureSymbols, AFittedPictureIsCentredWithTransparentBands) {
  // One symbol in two cell sizes, 20 x 20 and 40 x 40. The symbol takes index 0, so the first
  // picture added becomes symbol 1.
  MakeUnitSet({20, 40}, {20, 40}, 1);
  // 100 x 50 fitted into 40 x 40 is scaled by 0.4 to 40 x 20. That leaves 10 rows free above and
  // below, so the picture covers rows 10 to 29.
  QImage picture = Picture(100, 50, qRgb(200, 10, 10));
  picture.setPixel(50, 25, qRgb(0, 0, 0));        // an outline pixel: stays visible
  FillPixels(picture, QRect(0, 44, 5, 6), MakeColor(0, 255, 0));  // the transparent colour: turns transparent
  const int fitted = AddPictureSymbol(QStringLiteral("Tiger"), picture, {20, 40}, {20, 40}, false);
  ASSERT_EQ(fitted, 1);
  const QImage cell = CellPicture(UnitSymbolSets[0], fitted, 1);
  ASSERT_EQ(cell.size(), QSize(40, 40));
  EXPECT_TRUE(IsPureBlack(cell.pixel(20, 9)));     // band above
  EXPECT_EQ(cell.pixel(20, 10), qRgb(200, 10, 10));
  EXPECT_EQ(cell.pixel(20, 29), qRgb(200, 10, 10));
  EXPECT_TRUE(IsPureBlack(cell.pixel(20, 30)));    // band below
  // Source pixel (50, 25) lands at (20, 10 + 10). Pure black means transparent in a cell, so a
  // black picture pixel has to be stored as NearBlack to stay visible.
  EXPECT_EQ(RgbToTColor(cell.pixel(20, 20)), NearBlack);
  // The green block in the lower left corner of the source ends up around (0, 29), the last
  // picture row, and has turned into transparent black.
  EXPECT_TRUE(IsPureBlack(cell.pixel(0, 29)));
  EXPECT_EQ(UnitSymbolSets[0].Symbols[fitted].Name, QStringLiteral("Tiger"));

  const int stretched = AddPictureSymbol(QStringLiteral("Wide"), picture, {20, 40}, {20, 40}, true);
  const QImage full = CellPicture(UnitSymbolSets[0], stretched, 1);
  // Row 0 was part of the empty band in the fitted symbol; stretching fills the whole cell, so it
  // shows the picture.
  EXPECT_EQ(full.pixel(20, 0), qRgb(200, 10, 10));
  EXPECT_EQ(full.pixel(39, 39), qRgb(200, 10, 10));
  // Without a unit set or cell sizes nothing is added.
  EXPECT_EQ(AddPictureSymbol(QStringLiteral("x"), picture, {}, {}, false), -1);
}

TEST_F(PictureSymbols, TheGridIsFittedToTheSheetColumnByColumn) {
  struct Case {
    int left, columns, expected;
  };
  // The pieces are 100 wide by default. From 100 on, 900 of the 1000 pixels remain, so 10 columns
  // shrink to 9. A left edge of 1200 lies beyond the sheet, yet one column is kept.
  for (const Case& c : DynamicArray<Case>{{100, 9, 9}, {100, 10, 9}, {1200, 5, 1}, {0, 3, 3}}) {
    symbol_sheet_grid grid;
    grid.Left = c.left;
    grid.Columns = c.columns;
    grid.Rows = 7;
    FitGridToSheet(grid, QSize(1000, 300));
    EXPECT_EQ(grid.Columns, c.expected) << c.left << " " << c.columns;
    // A height of 300 holds three pieces of 100, so the 7 rows asked for are cut to 3.
    EXPECT_EQ(grid.Rows, 3);
  }
}

TEST_F(PictureSymbols, ASheetIsCutRowByRowIntoNumberedSymbols) {
  // The symbol made here keeps index 0, so the imported ones start at 1 and their index equals the
  // number in their name.
  MakeUnitSet({30}, {30}, 1);
  QImage sheet = Picture(400, 300, qRgb(0, 0, 0));
  // Each of the 2 x 3 pieces of 100 x 100 from (10, 20) has a colour of its own.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      FillPixels(sheet, QRect(10 + column * 100, 20 + row * 100, 100, 100), MakeColor(50 + row, 60 + column, 70));
  symbol_sheet_grid grid;
  grid.Left = 10;
  grid.Top = 20;
  grid.Columns = 3;
  grid.Rows = 2;
  EXPECT_EQ(ImportSheetSymbols(sheet, grid, QStringLiteral("Import Sym")), 6);
  const symbol_data& set = UnitSymbolSets[0];
  ASSERT_EQ(set.Symbols.size(), 7u);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(set.Symbols[n].Name, QStringLiteral("Import Sym %1").arg(n));
  // Symbol 4 is the first of the second row; each 100 x 100 piece fills the 30 x 30 cell.
  const QImage fourth = CellPicture(set, 4, 0);
  EXPECT_EQ(fourth.size(), QSize(30, 30));
  EXPECT_EQ(RgbToTColor(fourth.pixel(0, 0)), MakeColor(51, 60, 70));
  EXPECT_EQ(RgbToTColor(fourth.pixel(29, 29)), MakeColor(51, 60, 70));
  // Symbol 3 is the last piece of the first row, row 0 and column 2, which gives 50, 62, 70.
  EXPECT_EQ(RgbToTColor(CellPicture(set, 3, 0).pixel(15, 15)), MakeColor(50, 62, 70));
}
