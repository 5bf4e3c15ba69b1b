// The brush pictures of object fills: loading them from the program folder, telling two-colour
// patterns, recolouring them and giving each object its own copy.
#include "ColorHelpers.h"
#include "MapGlobals.h"
#include "ObjectBrushes.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QImage Filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Pixels whose x + y is even are black, the odd ones white, so (0, 0) is black and (1, 0) white;
// the recolouring and copy tests rely on that.
QImage Checker() {
  QImage image(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  return image;
}

// The brush list and the map layers are globals, so a test that fills them declares one of these
// first. The destructor also runs when a failed ASSERT leaves the test early, so the next test
// still starts with empty lists.
struct BrushImagesReset {
  ~BrushImagesReset() {
    ObjectBrushImages.clear();
    MapLayers.clear();
  }
};
}  // namespace

TEST(ObjectBrushes, OnlyPureBlackAndWhiteMakeATwoColourPattern) {
  EXPECT_TRUE(IsBlankBitmap(Filled(3, 3, qRgb(255, 255, 255))));
  EXPECT_TRUE(IsBlankBitmap(Checker()));
  QImage grey = Checker();
  // One pixel in the last corner is enough to spoil the pattern, so the check has to look at the
  // whole picture.
  grey.setPixel(3, 3, qRgb(128, 128, 128));
  EXPECT_FALSE(IsBlankBitmap(grey));
  QImage almost = Checker();
  // Blue is 1 instead of 0: there is no tolerance around black.
  almost.setPixel(0, 2, qRgb(0, 0, 1));
  EXPECT_FALSE(IsBlankBitmap(almost));
}

TEST(ObjectBrushes, LoadsTheBmpFilesOfTheFolderInNameOrderSkippingOthers) {
  BrushImagesReset reset;
  TempFolder folder;
  const QString brushes = folder.file(QStringLiteral("brushes/"));
  ASSERT_TRUE(QDir().mkpath(brushes));
  // Each picture has its own size, which later tells which file landed where. b is written before
  // a, so finding a at index 0 shows name order and not the order of creation.
  ASSERT_TRUE(Filled(2, 2, qRgb(0, 0, 255)).save(brushes + QStringLiteral("b.bmp"), "BMP"));
  ASSERT_TRUE(Filled(3, 3, qRgb(255, 0, 0)).save(brushes + QStringLiteral("a.BMP"), "BMP"));
  ASSERT_TRUE(Filled(4, 4, qRgb(0, 255, 0)).save(brushes + QStringLiteral("c.png"), "PNG"));
  // The name fits but the content can't be decoded, so this file must not be counted or leave an
  // empty entry.
  QFile broken(brushes + QStringLiteral("d.bmp"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  ASSERT_TRUE(QDir().mkpath(brushes + QStringLiteral("e.bmp")));  // a folder, not a file
  EXPECT_EQ(LoadObjectBrushImages(brushes), 2);
  ASSERT_EQ(ObjectBrushImages.size(), 2u);
  EXPECT_EQ(ObjectBrushImages[0].size(), QSize(3, 3));
  EXPECT_EQ(ObjectBrushImages[1].size(), QSize(2, 2));
  // A missing folder leaves the list empty, not as it was.
  EXPECT_EQ(LoadObjectBrushImages(folder.file(QStringLiteral("none/"))), 0);
  // The first load left two pictures here, so an empty list proves that the failed load cleared
  // them.
  EXPECT_TRUE(ObjectBrushImages.empty());
}

TEST(ObjectBrushes, TwoColourPatternsTakeThePenAndBrushColoursOthersStayAsTheyAre) {
  BrushImagesReset reset;
  ObjectBrushImages = {Checker(), Filled(2, 2, qRgb(10, 20, 30))};
  const TColor pen = MakeColor(200, 0, 0);
  const TColor brush = MakeColor(0, 0, 200);
  const QImage recoloured = ObjectBrushPicture(0, pen, brush);
  ASSERT_EQ(recoloured.size(), QSize(4, 4));
  // Black pixels become the pen colour and white ones the brush colour. The mask drops the alpha
  // byte, which is of no interest here.
  EXPECT_EQ(recoloured.pixel(0, 0) & 0xFFFFFF, TColorToRgb(pen) & 0xFFFFFF);
  EXPECT_EQ(recoloured.pixel(1, 0) & 0xFFFFFF, TColorToRgb(brush) & 0xFFFFFF);
  // 10, 20, 30 is 0x0A, 0x14, 0x1E: the plain picture isn't two-coloured, so pen and brush leave
  // it alone.
  EXPECT_EQ(ObjectBrushPicture(1, pen, brush).pixel(1, 1) & 0xFFFFFF, 0x0A141Eu);
  // With two pictures loaded, index 2 is the first one past the end.
  EXPECT_TRUE(ObjectBrushPicture(2, pen, brush).isNull());
  EXPECT_TRUE(ObjectBrushPicture(-1, pen, brush).isNull());
}

TEST(ObjectBrushes, EachObjectGetsItsOwnTwentyFourBitCopy) {
  BrushImagesReset reset;
  MapLayers.resize(2);
  MapLayers[1].Kind = LayerObjects;
  MapLayers[1].Objects.resize(2);
  QImage source = Checker();
  EXPECT_EQ(SetObjectBrushBitmap(source, 0, 1), 1);
  EXPECT_EQ(SetObjectBrushBitmap(source, 1, 1), 1);
  // The test keeps its own pointer to the first picture, because it reads that picture again after
  // object 0 has been given another.
  const BitmapPtr first = MapLayers[1].Objects[0].BrushBitmap;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->format(), QImage::Format_RGB888);
  EXPECT_NE(first.get(), MapLayers[1].Objects[1].BrushBitmap.get());
  source.fill(Qt::red);
  EXPECT_EQ(first->pixel(0, 0) & 0xFFFFFF, 0u);  // the copy does not follow its source
  // Setting again replaces the picture rather than writing into the shared one.
  EXPECT_EQ(SetObjectBrushBitmap(source, 0, 1), 1);
  EXPECT_NE(MapLayers[1].Objects[0].BrushBitmap.get(), first.get());
  EXPECT_EQ(first->pixel(0, 0) & 0xFFFFFF, 0u);
  // Objects 0 and 1 and layers 0 and 1 exist, so object 2 and layer 5 are refused with 0.
  EXPECT_EQ(SetObjectBrushBitmap(source, 2, 1), 0);
  EXPECT_EQ(SetObjectBrushBitmap(source, 0, 5), 0);
}
