/*
 * Checks the bitmap helpers on tiny pictures whose every pixel can be worked out by hand, then the
 * picture loading built around files. The bitmap tests pass a QImage slot that the called function
 * fills or rewrites in place, and then read back its size, format and pixels. The loading tests
 * write real files into a temporary folder, while the BMP length check works on byte arrays held
 * in memory and patched field by field. The lookup test redirects the global ProgramFolder, and
 * the file picking test answers its dialogs from a script.
 */
#include "Bitmaps.h"
#include "Folders.h"
#include "Pictures.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// One slot serves all the cases, so each creation must replace the format left by the one before.
// Depths 0 and -1 give the same 32-bit format as 24.
TEST(Bitmaps, CreateByDepth) {
  QImage slot;
  const struct {
    int depth;
    QImage::Format format;
  } cases[] = {{24, QImage::Format_RGB32}, {0, QImage::Format_RGB32}, {1, QImage::Format_Mono},
               {8, QImage::Format_Grayscale8}, {-1, QImage::Format_RGB32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    CreateBitmap(slot, 7, 5, c.depth);
    EXPECT_EQ(slot.format(), c.format);
    EXPECT_EQ(slot.size(), QSize(7, 5));
  }
  CreateBlackBitmap(slot, 3, 2);
  EXPECT_EQ(slot.pixel(2, 1), qRgb(0, 0, 0));
  FreeBitmapSlot(slot);
  EXPECT_TRUE(slot.isNull());
}

// The side that needs the stronger reduction sets the scale for both: 160 x 60 into 80 x 60 gives
// ratios 2 and 1, so both sides are divided by 2, giving 80 x 30. A picture smaller than the box
// is enlarged, as 50 x 50 shows.
TEST(Bitmaps, FittedSizes) {
  EXPECT_EQ(FittedSize({300, 150}, 100, 100), QSize(100, 50));
  EXPECT_EQ(FittedSize({50, 50}, 100, 100), QSize(100, 100));
  EXPECT_EQ(FittedSize({150, 300}, 100, 100), QSize(50, 100));
  EXPECT_EQ(FittedSize({160, 60}, 80, 60), QSize(80, 30));
  // 4 / 10 as a float is slightly above 0.4, so 10 wide comes out just under 10 and 5 high just
  // under 5; dropping the fractions leaves 9 x 4. Computing in double precision could change this
  // result.
  EXPECT_EQ(FittedSize({4, 2}, 10, 10), QSize(9, 4));  // single-precision scale factors
}

TEST(Bitmaps, StretchDropsAndRepeatsPixelsWithoutBlending) {
  // A 2 x 1 picture: pure black and red; doubled it must stay exactly those two colours.
  QImage source(2, 1, QImage::Format_RGB32);
  source.setPixel(0, 0, qRgb(0, 0, 0));
  source.setPixel(1, 0, qRgb(255, 0, 0));
  QImage target;
  // With the last argument false the proportions are ignored: each source column fills two target
  // columns and the single row is repeated three times.
  StretchBitmap(source, target, 4, 3, false);
  ASSERT_EQ(target.size(), QSize(4, 3));
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(target.pixel(0, y), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(1, y), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(2, y), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, y), qRgb(255, 0, 0));
  }
  // With true the size is a box to fit into, so 2 x 1 becomes 100 x 50 and the colours meet
  // exactly between columns 49 and 50. The old 4 x 3 target is replaced.
  StretchBitmap(source, target, 100, 100, true);
  EXPECT_EQ(target.size(), QSize(100, 50));
  EXPECT_EQ(target.pixel(49, 20), qRgb(0, 0, 0));
  EXPECT_EQ(target.pixel(50, 20), qRgb(255, 0, 0));
}

TEST(Bitmaps, FitCentredOnBlack) {
  QImage slot(4, 2, QImage::Format_RGB32);
  slot.fill(qRgb(9, 9, 9));
  // The slot is both source and result. Its grey differs from black so that the border can be told
  // from the picture.
  FitBitmapCentered(slot, 10, 10);
  ASSERT_EQ(slot.size(), QSize(10, 10));
  EXPECT_EQ(slot.pixel(0, 0), qRgb(0, 0, 0));
  // The scale 0.4 held in single precision makes the fitted picture 9 x 4, placed at (0, 3).
  EXPECT_EQ(slot.pixel(5, 2), qRgb(0, 0, 0));
  // The spare space is halved in whole numbers: (10 - 9) / 2 = 0 and (10 - 4) / 2 = 3. The picture
  // therefore covers columns 0 to 8 and rows 3 to 6, and the odd spare column falls on the right.
  EXPECT_EQ(slot.pixel(0, 3), qRgb(9, 9, 9));
  EXPECT_EQ(slot.pixel(8, 6), qRgb(9, 9, 9));
  EXPECT_EQ(slot.pixel(9, 6), qRgb(0, 0, 0));
  EXPECT_EQ(slot.pixel(5, 7), qRgb(0, 0, 0));
}

TEST(Bitmaps, SilhouetteAndMaskTreatOnlyPureBlackAsEmpty) {
  QImage picture(3, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(0, 0, 0));
  // One step away from black, this pixel fails the test if emptiness is ever judged by brightness
  // or with a tolerance.
  picture.setPixel(1, 0, qRgb(0, 0, 1));
  picture.setPixel(2, 0, qRgb(255, 0, 0));
  QImage mask;
  BuildMaskFromBitmap(picture, mask);
  ASSERT_EQ(mask.format(), QImage::Format_Grayscale8);
  // The mask holds 255 where the picture is empty and 0 where it has content.
  EXPECT_EQ(mask.constScanLine(0)[0], 255);
  EXPECT_EQ(mask.constScanLine(0)[1], 0);
  EXPECT_EQ(mask.constScanLine(0)[2], 0);

  const TColor blue = MakeColor(0, 0, 255);
  ColorSilhouette(picture, blue);
  EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(2, 0), qRgb(0, 0, 0));
  // The second call works on the result of the first: blue is no longer black, so it turns black,
  // and the former content turns blue. Calling twice swaps the areas and does not bring back the
  // original colours.
  ColorSilhouette(picture, blue);
  EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(Bitmaps, HighlightAndCentring) {
  DynamicArray<int> hexes{1, 2};
  DynamicArray<int> colours{3, 4};
  SetHighlightHex(7, 255, hexes, colours);
  EXPECT_EQ(hexes, DynamicArray<int>{7});
  EXPECT_EQ(colours, DynamicArray<int>{255});
  // A hex of -1 clears the hex list but leaves the colours alone, so the 0 passed here is not
  // stored and 255 remains.
  SetHighlightHex(-1, 0, hexes, colours);
  EXPECT_TRUE(hexes.empty());
  EXPECT_EQ(colours, DynamicArray<int>{255});
}

TEST(Pictures, LoadByExtensionAndContent) {
  TempFolder t;
  QImage red(5, 4, QImage::Format_RGB32);
  red.fill(qRgb(200, 0, 0));
  ASSERT_TRUE(red.save(t.file("a.bmp"), "BMP"));
  ASSERT_TRUE(red.save(t.file("b.jpg"), "JPG"));
  ASSERT_TRUE(red.save(t.file("c.png"), "PNG"));
  ASSERT_TRUE(red.save(t.file("d.jpeg"), "JPG"));
  ASSERT_TRUE(red.save(t.file("png inside.jpg"), "PNG"));
  WriteAllBytes(t.file("broken.png"), "not a picture");
  // The extension only decides whether a file is accepted; the content decides how it is decoded,
  // so a PNG named .jpg loads. B.JPG was saved as b.jpg, which needs a lookup that ignores case
  // where the file system does not.
  for (const char* ok : {"a.bmp", "B.JPG", "c.png", "png inside.jpg"}) {
    SCOPED_TRACE(ok);
    QImage loaded;
    EXPECT_TRUE(LoadImageFile(loaded, t.file(ok)));
    EXPECT_EQ(loaded.size(), QSize(5, 4));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
  }
  // The 1 x 1 size differs from the 5 x 4 files, so a refused load that touched the caller's image
  // would show. d.jpeg holds a valid picture and is refused for its extension alone.
  QImage kept(1, 1, QImage::Format_RGB32);
  for (const char* refused : {"d.jpeg", "missing.bmp", "broken.png"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(LoadImageFile(kept, t.file(refused)));
    EXPECT_EQ(kept.size(), QSize(1, 1));
  }
}

namespace {
QByteArray Saved(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return buffer.data();
}

// Writes the value lowest byte first, as BMP headers store numbers: 256 in 4 bytes becomes 00 01
// 00 00. The array is taken by value, so the caller's bytes stay as they were and calls can be
// nested. The field must lie inside the array.
QByteArray WithField(QByteArray bytes, int at, int size, uint32_t value) {
  for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
  return bytes;
}

bool CutShort(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const bool cut = IsCutShortBmp(buffer);
  EXPECT_EQ(buffer.pos(), 0);  // only peeked at
  return cut;
}
}  // namespace

// Each layout of BMP, whole and one byte short of what its header declares; other files are
// not this check's to judge.
TEST(Pictures, ABmpHoldingLessThanItsHeaderDeclaresIsCutShort) {
  QImage colour(3, 2, QImage::Format_RGB32);
  colour.fill(qRgb(10, 200, 30));
  const QByteArray rgb = Saved(colour, "BMP");
  ASSERT_EQ(rgb.size(), 54 + 2 * 12);  // rows of 9 bytes padded to 12
  // The old 12-byte header: 2 x 1 pixels of 24 bits, one row of 6 bytes padded to 8.
  const QByteArray core = Hex("42 4D 22 00 00 00 00 00 00 00 1A 00 00 00 0C 00 00 00 02 00 01 00 01 00 18 00"
                              " 01 02 03 04 05 06 00 00");
  // Run-length 8 bits, 1 x 1, a two-colour table and 4 bytes of runs as the header says.
  const QByteArray rle = Hex("42 4D 42 00 00 00 00 00 00 00 3E 00 00 00 28 00 00 00 01 00 00 00 01 00 00 00"
                             " 01 00 08 00 01 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00"
                             " 00 00 00 00 FF FF FF 00 01 01 00 01");
  // A negative height at offset 22 means that the top row is stored first, so the length has to be
  // worked out from its magnitude, here still 2 rows.
  const struct {
    const char* what;
    QByteArray whole;
  } layouts[] = {
      {"24 bits", rgb},
      {"top row first", WithField(rgb, 22, 4, uint32_t(-2))},
      {"8 bits and a colour table", Saved(colour.convertToFormat(QImage::Format_Indexed8), "BMP")},
      {"1 bit", Saved(colour.convertToFormat(QImage::Format_Mono), "BMP")},
      {"the old header", core},
      {"run-length", rle},
  };
  // Extra bytes after the picture do not matter, but one missing byte does: the 24-bit file is
  // whole at 78 bytes and cut at 77.
  for (const auto& c : layouts) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(CutShort(c.whole));
    EXPECT_FALSE(CutShort(c.whole + "more"));
    EXPECT_TRUE(CutShort(c.whole.left(c.whole.size() - 1)));
  }
  // A table of 256 colours, and rows said to begin inside it: the rows begin after the table.
  const QByteArray indexed = Saved(colour.convertToFormat(QImage::Format_Indexed8), "BMP");
  // Offset 46 holds the number of colours and offset 10 the start of the rows. The table takes 256
  // * 4 = 1024 bytes, so the file needs 54 + 1024 + 8 = 1086. Trusting the stated start would ask
  // for only 62 and accept the 554 bytes of the first case.
  const QByteArray bigTable = WithField(WithField(indexed, 46, 4, 256), 10, 4, 54);
  EXPECT_TRUE(CutShort(bigTable.left(54 + 100) + QByteArray(400, '\0')));
  EXPECT_FALSE(CutShort(bigTable.left(54) + QByteArray(1024 + 2 * 4, '\0')));
  // Run-length data of a header that gives no image size: its runs tell whether they reach the
  // last row (2 x 3 pixels of 8 bits, 4 x 2 of 4 bits); a line end, a move or runs beyond the
  // end are the picture's own.
  const auto runLength = [&rle](int width, int height, int bits, const char* runs) {
    // The first 0x3E bytes are the 54 bytes of headers and the two-colour table; the runs follow
    // directly. The casts let a negative height through.
    QByteArray header = WithField(WithField(rle.left(0x3E), 18, 4, uint32_t(width)), 22, 4, uint32_t(height));
    // Compression 1 is run-length for 8 bits and 2 for 4 bits. The zero image size at offset 34 is
    // what forces the check to follow the runs.
    header = WithField(WithField(WithField(header, 28, 2, uint32_t(bits)), 30, 4, bits == 8 ? 1 : 2), 34, 4, 0);
    return header + Hex(runs);
  };
  // A pair is a count and a value; after a zero, 00 ends the line, 01 ends the picture, 02 moves
  // by the next two bytes, and a larger number counts pixels given one by one. So 02 01 00 00
  // fills a row two wide and goes to the next, while a closing 01 03 fills only half of the last
  // row.
  const struct {
    const char* what;
    int bits;
    const char* runs;
    bool cut;
  } runs[] = {
      {"every row and the end mark", 8, "02 01 00 00 02 02 00 00 02 03 00 01", false},
      {"the last row filled, no end marks", 8, "02 01 00 00 02 02 00 00 02 03", false},
      {"line ends past the last row", 8, "00 00 00 00 00 00", false},
      {"a move past the last row", 8, "02 01 00 02 00 05", false},
      {"one by one beyond the last row's end", 8, "02 01 00 00 02 02 00 00 00 03 01 02 03 00", false},
      {"two rows of three", 8, "02 01 00 00 02 02 00 00", true},
      {"the last row half filled", 8, "02 01 00 00 02 02 00 00 01 03", true},
      {"cut inside one by one", 8, "02 01 00 00 02 02 00 00 00 03 01", true},
      {"cut inside a move", 8, "02 01 00 02 00", true},
      {"no runs", 8, "", true},
      {"4 bits, every row and the end mark", 4, "04 12 00 00 04 34 00 01", false},
      {"4 bits one by one", 4, "04 12 00 00 00 04 12 34 00 01", false},
      {"4 bits, the last row half filled", 4, "04 12 00 00 02 34", true},
      {"4 bits, cut inside one by one", 4, "04 12 00 00 00 04 12", true},
  };
  for (const auto& c : runs) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CutShort(runLength(c.bits == 8 ? 2 : 4, c.bits == 8 ? 3 : 2, c.bits, c.runs)), c.cut);
  }
  // Stored top row first, the runs tell the same.
  EXPECT_FALSE(CutShort(runLength(2, -3, 8, "02 01 00 00 02 02 00 00 02 03 00 01")));
  EXPECT_TRUE(CutShort(runLength(2, -3, 8, "02 01 00 00 02 02 00 00")));
  // Without both signature letters the data is not taken for a BMP and is never called cut. The
  // bare "BM" below has them but no header, so it is.
  for (const char* other : {"", "B", "not a picture"}) EXPECT_FALSE(CutShort(other));
  EXPECT_FALSE(CutShort(Saved(colour, "PNG").left(40)));
  EXPECT_TRUE(CutShort("BM"));
}

TEST(Pictures, FindPictureByNameInTheKindFolderAndProgramTree) {
  TempFolder t;
  // The lookups start from this global, so its old value is kept and put back at the end for the
  // tests that follow.
  const QString saved = ProgramFolder;
  ProgramFolder = t.path();
  QDir().mkpath(t.file("Pictures/Leaders"));
  QDir().mkpath(t.file("deep/er"));
  QImage pic(3, 3, QImage::Format_RGB32);
  pic.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(pic.save(t.file("Pictures/Leaders/general.bmp"), "BMP"));
  ASSERT_TRUE(pic.save(t.file("deep/er/flag.JPG"), "JPG"));
  ASSERT_TRUE(pic.save(t.file("deep/er/own.png"), "PNG"));
  QImage loaded;
  // Only the bare name counts: the old folder is dropped, and on success the path is rewritten to
  // the file found.
  QString path = QStringLiteral("C:\\old\\general");  // no extension: .JPG first, then .BMP
  EXPECT_TRUE(LoadPicture(loaded, path, 'L'));
  EXPECT_EQ(path, t.file("Pictures/Leaders/general.bmp"));
  path = QStringLiteral("flag");
  EXPECT_TRUE(LoadPicture(loaded, path, 0));
  EXPECT_EQ(path, t.file("deep/er/flag.JPG"));
  // The file lies outside any folder under Pictures, so a kind does not stop the search through
  // the program tree.
  path = QStringLiteral("own.png");
  EXPECT_TRUE(LoadPicture(loaded, path, 'I'));
  path = QStringLiteral("own.bmp");  // an extension of its own is not changed
  EXPECT_FALSE(LoadPicture(loaded, path, 'I'));
  EXPECT_EQ(path, QStringLiteral("own.bmp"));
  EXPECT_EQ(PictureKindFolder('N'), t.file("Pictures/Nation-Force/"));
  // A letter that stands for no kind gives the Pictures folder itself. Both answers end with a
  // slash.
  EXPECT_EQ(PictureKindFolder('x'), t.file("Pictures/"));
  ProgramFolder = saved;
}

TEST(Pictures, PickBitmapFileAnswersOnlyExistingFiles) {
  TempFolder t;
  WriteAllBytes(t.file("here.bmp"), "x");
  TestDialogs dialogs;
  // Three outcomes in order: an existing file, a typed name that does not exist, and a cancelled
  // dialog. The last two both come back as an empty path.
  dialogs.answerOpen(t.file("here.bmp")).answerOpen(t.file("typed.bmp")).answerOpen(std::nullopt);
  EXPECT_EQ(PickBitmapFile(QStringLiteral("Pick")), t.file("here.bmp"));
  EXPECT_TRUE(PickBitmapFile(QStringLiteral("Pick")).isEmpty());
  EXPECT_TRUE(PickBitmapFile(QStringLiteral("Pick")).isEmpty());
  // Three calls asked three times, so a missing file does not open the dialog again.
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[0].file.title, QStringLiteral("Pick"));
  EXPECT_EQ(dialogs.asked()[0].file.filter, QStringLiteral("Windows Bitmap Files (*.BMP)|*.bmp|All Files|*.*"));
}
