// The size rules of a new map, its default layers, and the picture layers cut from pictures.
#include "FileLimits.h"
#include "Folders.h"
#include "LayerConfig.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapModelFixture.h"
#include "MapPictureBudget.h"
#include "NewMap.h"
#include "NewMapPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace {
class NewMapModelTest : public MapModelTest {};
}  // namespace

TEST_F(NewMapModelTest, SizesOfNoCellOrAtTheHexLimitAreRefused) {
  // The product decides: 2999 x 21 = 62,979 and 1 x 62,999 are still below 63,000, while 3000 x 21
  // reaches it. For 65536 x 65536 the product is 2^32, which would wrap to 0 in 32 bits and look
  // small, so the check must not rely on a 32-bit product.
  struct Case {
    int columns, rows;
    bool ok;
  } cases[] = {{40, 20, true}, {0, 20, false}, {40, 0, false}, {-3, 5, false},
               {3000, 21, false},  // 63000: the value that stands for "no hex"
               {2999, 21, true},  {1, 62999, true}, {65536, 65536, false}};
  for (const Case& c : cases) {
    const QString problem = NewMapSizeProblem(c.columns, c.rows);
    EXPECT_EQ(problem.isEmpty(), c.ok) << c.columns << " x " << c.rows << ": " << problem.toStdString();
  }
  EXPECT_TRUE(NewMapSizeProblem(3000, 21).contains(QStringLiteral("63000")));
}

TEST_F(NewMapModelTest, RawLevelsMustMakeASetThatReadsBack) {
  // An empty text means the levels are accepted. A set needs at least one level and may have 32,
  // so 33 is one too many; a level of 641 is refused as well.
  EXPECT_TRUE(NewMapLevelsProblem({80, 90, 330}).isEmpty());
  EXPECT_FALSE(NewMapLevelsProblem({}).isEmpty());
  EXPECT_FALSE(NewMapLevelsProblem({80, 641}).isEmpty());
  EXPECT_FALSE(NewMapLevelsProblem(DynamicArray<int>(33, 80)).isEmpty());
  EXPECT_TRUE(NewMapLevelsProblem(DynamicArray<int>(32, 80)).isEmpty());
}

TEST_F(NewMapModelTest, PitchesAndPixelSizesFollowTheGrid) {
  // For a cell of 50, the vertical hex grid steps 0.8 x 50 = 40 across and 50 - 1 = 49 down. Kind
  // 2 swaps the roles, giving 50 and 0.8 x 50 - 1 = 39, and kind 3 steps the full 50 both ways.
  // The pixel size is the pitch times the counts, so 10 x 10 cells make 400 x 490.
  const cell_pitch_struct vertical = NewMapCellPitch(1, 1, 50);
  EXPECT_FLOAT_EQ(vertical.x, 40.f);
  EXPECT_FLOAT_EQ(vertical.y, 49.f);
  EXPECT_EQ(NewMapPixelSize(vertical, 10, 10), QSize(400, 490));
  EXPECT_EQ(NewMapPixelSize(NewMapCellPitch(3, 0, 50), 10, 10), QSize(500, 500));
  const cell_pitch_struct horizontal = NewMapCellPitch(2, 1, 50);
  EXPECT_FLOAT_EQ(horizontal.x, 50.f);
  EXPECT_FLOAT_EQ(horizontal.y, 39.f);
  // 0.8 x 16 is 12.8 exactly for the user: 40 columns are 512 pixels, not 513.
  EXPECT_EQ(NewMapPixelSize(NewMapCellPitch(1, 1, 16), 40, 20).width(), 512);
  // 41 x 12.8 is 524.8, and the last part of a pixel still needs a whole one, hence 525. Rounding
  // must therefore go up for real fractions without being set off by the tiny error of a float
  // product, as with the 512 above.
  EXPECT_EQ(NewMapPixelSize(NewMapCellPitch(1, 1, 16), 41, 20).width(), 525);
  // Scale To Map on a vertical hex set of cell 40, 10 x 10.
  EXPECT_EQ(NewMapPixelSize(NewMapCellPitch(1, 1, 40), 10, 10), QSize(320, 390));
}

TEST_F(NewMapModelTest, CountsFromMetres) {
  int columns = 7;
  int rows = 7;
  // Hex columns of kind 1 lie 0.8 x 100 = 80 metres apart, so 1000 metres take 12.5 columns,
  // counted as 13, while the rows are a plain 1000 / 100 = 10. Kind 2 swaps the two.
  ASSERT_TRUE(NewMapCountsFromScale(1, 1000, 1000, 100, columns, rows));
  EXPECT_EQ(columns, 13);
  EXPECT_EQ(rows, 10);
  ASSERT_TRUE(NewMapCountsFromScale(2, 1000, 1000, 100, columns, rows));
  EXPECT_EQ(columns, 10);
  EXPECT_EQ(rows, 13);
  // Kind 3 drops the part cell: 10.5 becomes 10 and 9.9 becomes 9.
  ASSERT_TRUE(NewMapCountsFromScale(3, 1050, 990, 100, columns, rows));
  EXPECT_EQ(columns, 10);
  EXPECT_EQ(rows, 9);
  // A cell of no size cannot be divided by; the call reports false and the column count from the
  // call before stays.
  EXPECT_FALSE(NewMapCountsFromScale(3, 1000, 1000, 0, columns, rows));
  EXPECT_EQ(columns, 10);
}

TEST_F(NewMapModelTest, ANewMapHasTheConfiguredLayersOverEveryHex) {
  TempFolder folder;
  ProgramFolder = folder.path();  // no configuration file: the built-in layers
  TheFakeTerrainSet().names = {QStringLiteral("Grid"), QStringLiteral("Open")};
  // Left over on purpose: building a new map must clear the description of the map that was open
  // before.
  MapDescription = QStringLiteral("the old map");
  BuildNewMapLayers(12, 7, 3, 25);
  EXPECT_EQ(MapData.HexCount, 84);
  EXPECT_EQ(MapKind, 3);
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_TRUE(MapDescription.isEmpty());
  EXPECT_EQ(TerrainDrawSequence, (DynamicArray<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The draw order holds indexes into MapLayers, not layers, which is why each check goes through
  // it. Symbols come first, elevations second.
  ASSERT_EQ(LayerDrawOrder.size(), 2u);
  const layer_struct& symbols = MapLayers[size_t(LayerDrawOrder[0])];
  EXPECT_EQ(symbols.Kind, LayerSymbols);
  EXPECT_EQ(symbols.Symbols.size(), 84u);
  const layer_struct& elevations = MapLayers[size_t(LayerDrawOrder[1])];
  EXPECT_EQ(elevations.Kind, LayerElevations);
  ASSERT_EQ(elevations.Elevations.size(), 84u);
  // Hex 83 is the last of 12 x 7 = 84, so the starting elevation of 25 has reached the end of the
  // list.
  EXPECT_EQ(elevations.Elevations[83], 25);
}

namespace {
// A picture whose every pixel tells where it came from, so a piece can be checked exactly.
QImage CoordinatePicture(int w, int h) {
  // Red and green carry x and y modulo 256, and blue carries how often each has wrapped, x in the
  // upper four bits and y in the lower. Pixel (666, 400), for example, becomes red 154, green 144
  // and blue 2 x 16 + 1 = 33. Positions stay distinct as long as both sides are at most 4096.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
  return image;
}
}  // namespace

TEST_F(NewMapModelTest, AChoppedPictureBecomesNinePiecesBesideTheMap) {
  TempFolder folder;
  MapPath = folder.file("Alpine.QM3");
  SetMapSize(1, 10, 10);
  const QString source = folder.file("scan.png");
  // Neither side divides evenly into three: 1000 gives 333, 333 and 334, and 601 gives 200, 200
  // and 201. The last column and row must take the remainder, or the edge of the picture would be
  // lost.
  ASSERT_TRUE(CoordinatePicture(1000, 601).save(source));
  new_map_picture_struct picture;
  picture.path = source;
  picture.x = 10;
  picture.y = 20;
  picture.chop = 1;
  picture.scaleToMap = 1;  // a cut picture keeps its own size
  QStringList told;
  QString error;
  // The 2 goes into the layer's name and the "L2" of the file names. The 3 goes into "ZM3" and is
  // also the number of positions each piece holds. The map size passed here must have no effect,
  // as the picture is cut.
  const int slot = MakeNewMapPictureLayer(picture, 2, 3, QSize(400, 490),
                                          [&told](const QString& t) { told << t; }, error);
  ASSERT_GE(slot, 0) << error.toStdString();
  const layer_struct& layer = MapLayers[size_t(slot)];
  EXPECT_EQ(layer.Kind, LayerImage);
  EXPECT_EQ(layer.Name, QStringLiteral("Image Layer 2"));
  EXPECT_EQ(layer.PinLevel, 100);
  EXPECT_EQ(layer.ZoomFrom, 10);
  EXPECT_EQ(layer.ZoomTo, 200);
  ASSERT_EQ(layer.Images.size(), 9u);
  EXPECT_EQ(told.first(), QStringLiteral("Processing Layer 2..."));
  for (int k = 0; k < 9; ++k) {
    const map_image_struct& entry = layer.Images[size_t(k)];
    // Pieces run row by row, so piece 5 is row 1, column 2.
    const int r = k / 3;
    const int c = k % 3;
    EXPECT_EQ(entry.FileName, QStringLiteral("Alpine_L2_ZM3_0%1.BMP").arg(k));
    EXPECT_EQ(entry.Extra, 2);
    EXPECT_EQ(entry.Position.size(), 3u);
    // The offset of the whole picture is added to every piece, so the pieces meet without gaps at
    // 333 and 200 pixels apart.
    EXPECT_EQ(entry.Position[0], QPoint(10 + c * 333, 20 + r * 200));
    const QSize size(c == 2 ? 334 : 333, r == 2 ? 201 : 200);
    ASSERT_TRUE(entry.Pictures[0]);
    EXPECT_EQ(entry.Pictures[0]->size(), size);
    // The piece on disk is the picture's own rectangle.
    QImage saved(folder.file(entry.FileName));
    ASSERT_EQ(saved.size(), size);
    // The mask drops the alpha byte, so only the colours are compared.
    EXPECT_EQ(saved.pixel(0, 0) & 0xFFFFFF, CoordinatePicture(1000, 601).pixel(c * 333, r * 200) & 0xFFFFFF);
  }
  EXPECT_EQ(layer.Images[4].Position[0], QPoint(343, 220));
  EXPECT_TRUE(told.contains(QStringLiteral("Saving ") + folder.file("Alpine_L2_ZM3_08.BMP")));
  // Not yet drawn: the caller puts it into the draw order.
  EXPECT_TRUE(LayerDrawOrder.empty());
}

TEST_F(NewMapModelTest, AWholePictureIsStretchedToTheMapOrKeptAtItsSize) {
  TempFolder folder;
  MapPath = folder.file("Alpine.QM3");
  SetMapSize(1, 10, 10);
  const QString source = folder.file("scan.bmp");
  ASSERT_TRUE(CoordinatePicture(50, 30).save(source));
  new_map_picture_struct picture;
  picture.path = source;
  picture.scaleToMap = 1;
  QString error;
  // An empty callback is allowed: the layer is made without progress messages.
  int slot = MakeNewMapPictureLayer(picture, 1, 2, QSize(320, 390), {}, error);
  ASSERT_GE(slot, 0);
  ASSERT_EQ(MapLayers[size_t(slot)].Images.size(), 1u);
  // A whole picture is numbered 01, while the pieces of a cut one start at 00.
  EXPECT_EQ(MapLayers[size_t(slot)].Images[0].FileName, QStringLiteral("Alpine_L1_ZM2_01.BMP"));
  // The 50 x 30 picture takes exactly the map's size, so its proportions are not kept.
  EXPECT_EQ(QImage(folder.file("Alpine_L1_ZM2_01.BMP")).size(), QSize(320, 390));

  picture.scaleToMap = 0;
  picture.x = 7;
  picture.y = 9;
  // Layer number 0 gives other file names than the first call, so the two pictures do not
  // overwrite each other.
  slot = MakeNewMapPictureLayer(picture, 0, 2, QSize(320, 390), {}, error);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(MapLayers[size_t(slot)].Images[0].Pictures[0]->size(), QSize(50, 30));
  EXPECT_EQ(MapLayers[size_t(slot)].Images[0].Position[0], QPoint(7, 9));
}

TEST_F(NewMapModelTest, AnUnreadablePictureIsNamedAndMakesNoLayer) {
  TempFolder folder;
  MapPath = folder.file("Alpine.QM3");
  SetMapSize(1, 10, 10);
  WriteAllBytes(folder.file("broken.png"), QByteArray("not a picture"));
  new_map_picture_struct picture;
  picture.path = folder.file("broken.png");
  QString error;
  EXPECT_EQ(MakeNewMapPictureLayer(picture, 0, 2, QSize(), {}, error), -1);
  EXPECT_TRUE(error.contains(picture.path));
  // Every slot must be free again, whichever one was taken while the picture was being read.
  for (const layer_struct& layer : MapLayers) EXPECT_EQ(layer.Kind, LayerFree);
}

TEST_F(NewMapModelTest, APieceThatCannotBeWrittenLeavesNoLayerAndNoPieces) {
  TempFolder folder;
  MapPath = folder.file("Alpine.QM3");
  SetMapSize(1, 10, 10);
  ASSERT_TRUE(CoordinatePicture(30, 30).save(folder.file("scan.bmp")));
  // A folder where the fifth piece's file would go.
  ASSERT_TRUE(QDir().mkpath(folder.file("Alpine_L0_ZM2_04.BMP")));
  new_map_picture_struct picture;
  picture.path = folder.file("scan.bmp");
  picture.chop = 1;
  QString error;
  EXPECT_EQ(MakeNewMapPictureLayer(picture, 0, 2, QSize(), {}, error), -1);
  // The message names the piece that failed, not the source picture, which was read without
  // trouble.
  EXPECT_TRUE(error.contains(QStringLiteral("Alpine_L0_ZM2_04.BMP")));
  // Pieces 00 to 03 come before the blocked one, so the failure must also remove files already
  // written.
  EXPECT_FALSE(QFileInfo::exists(folder.file("Alpine_L0_ZM2_00.BMP")));
  for (const layer_struct& layer : MapLayers) EXPECT_EQ(layer.Kind, LayerFree);
}

TEST_F(NewMapModelTest, PictureLayersSaveAndReadBackWithoutCopies) {
  TempFolder folder;
  ProgramFolder = folder.path();
  TheFakeTerrainSet().names = {QStringLiteral("Open")};
  TheFakeTerrainSet().levels = 2;
  BuildNewMapLayers(10, 10, 1, 0);
  MapPath = folder.file("Alpine.QM3");
  ASSERT_TRUE(CoordinatePicture(30, 30).save(folder.file("scan.bmp")));
  new_map_picture_struct picture;
  picture.path = folder.file("scan.bmp");
  picture.chop = 1;
  QString error;
  const int slot = MakeNewMapPictureLayer(picture, 0, 2, QSize(), {}, error);
  ASSERT_GE(slot, 0);
  // Making the layer does not put it into the draw order. Without this step, the last entry looked
  // up after reading would be another layer.
  LayerDrawOrder.push_back(slot);
  ASSERT_EQ(WriteMapFile(MapPath), 1);
  const QByteArray first = ReadAllBytes(MapPath);
  // The pieces are beside the map already: saving again writes no second copy of them.
  ASSERT_EQ(WriteMapFile(MapPath), 1);
  EXPECT_EQ(ReadAllBytes(MapPath), first);
  // Nine pieces and the source scan.bmp make ten. A save that copied the pictures again under new
  // names would raise the count.
  EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files).size(), 10);
  ASSERT_EQ(ReadMapFile(MapPath, QString(), 'S'), 1);
  const layer_struct& read = MapLayers[size_t(LayerDrawOrder.back())];
  ASSERT_EQ(read.Images.size(), 9u);
  ASSERT_TRUE(read.Images[8].Pictures[0]);
  // A 30 x 30 picture cut in three each way gives pieces of 10 x 10, and the last one was loaded
  // again from its own file.
  EXPECT_EQ(read.Images[8].Pictures[0]->size(), QSize(10, 10));
}

// A picture stored top row first has a negative height in its header: it counts as many pixels
// as it holds, and one too large is refused before it is decoded.
TEST_F(NewMapModelTest, APictureStoredTopRowFirstCountsAllItsPixels) {
  TempFolder folder;
  MapPath = folder.file("Alpine.QM3");
  SetMapSize(1, 10, 10);
  // The file has a header and no pixels, so its size can be known from the header alone. Taken
  // with its sign, the height would give -5,000 and lower the map's total instead of raising it.
  WriteBmpHeaderOnly(folder.file("some.bmp"), 100, -50);
  const int some = AllocImageLayer();
  map_image_struct entry;
  entry.FileName = "some.bmp";
  MapLayers[size_t(some)].Images = {entry};
  EXPECT_EQ(MapPicturePixels(), 100 * 50);

  // 16384 x 8192 is 134,217,728 pixels, the full allowance by itself, and the 5,000 already
  // counted push it over. With the sign kept, the sum would seem to fit.
  WriteBmpHeaderOnly(folder.file("huge.bmp"), 16384, -8192);
  new_map_picture_struct picture;
  picture.path = folder.file("huge.bmp");
  QString error;
  EXPECT_LT(MakeNewMapPictureLayer(picture, 0, 2, QSize(), {}, error), 0);
  EXPECT_TRUE(error.contains(QStringLiteral("more than the %1 pixels a map's pictures may hold")
                                 .arg(MaxMapPicturePixels)))
      << error.toStdString();
}

// A new map's picture is only made into a layer while the map's pictures still all load again
// when the map is read: the size in its header counts before it is decoded, and a picture
// stretched to the map counts at the map's size.
TEST_F(NewMapModelTest, PicturesBeyondWhatAMapLoadsTogetherMakeNoLayer) {
  TempFolder folder;
  MapPath = folder.file("Alpine.QM3");
  SetMapSize(1, 10, 10);
  // A picture layer already shows all but 128 x 128 of the pixels a map's pictures may hold.
  constexpr int side = 16384;
  ASSERT_EQ(int64_t(side) * 8192, MaxMapPicturePixels);
  // One row fewer than the full allowance leaves 16,384 pixels, which is exactly 128 x 128.
  WriteBmpHeaderOnly(folder.file("most.bmp"), side, 8192 - 1);
  const int most = AllocImageLayer();
  map_image_struct entry;
  entry.FileName = "most.bmp";
  // The entry has a file name and no loaded picture; it counts all the same, by the header of the
  // file beside the map.
  MapLayers[size_t(most)].Images = {entry};
  ASSERT_EQ(MapPicturePixels(), MaxMapPicturePixels - 128 * 128);

  ASSERT_TRUE(CoordinatePicture(129, 128).save(folder.file("wide.png")));
  ASSERT_TRUE(CoordinatePicture(10, 10).save(folder.file("small.png")));
  ASSERT_TRUE(CoordinatePicture(128, 128).save(folder.file("rest.png")));
  WriteBmpHeaderOnly(folder.file("huge.bmp"), side, 8192);
  // The room left is 16,384 pixels. "wide.png" has 129 x 128 = 16,512, which is 128 too many.
  // "small.png" has just 100 of its own but would be 200 x 200 = 40,000 once stretched. "rest.png"
  // fits to the last pixel and must stay the last case, because it uses up the room and leaves
  // behind the file that the others expect to be absent.
  const struct {
    const char* what;
    const char* file;
    QSize mapPixels;  // stretched to a map of that size, when valid
    bool made;
  } cases[] = {
      {"a picture one column larger than what is left", "wide.png", QSize(), false},
      {"a small picture stretched to a larger map", "small.png", QSize(200, 200), false},
      {"a picture of all the pixels, never decoded", "huge.bmp", QSize(), false},
      {"a picture of exactly what is left", "rest.png", QSize(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    new_map_picture_struct picture;
    picture.path = folder.file(QString::fromLatin1(c.file));
    picture.scaleToMap = c.mapPixels.isValid() ? 1 : 0;
    QString error;
    const int slot = MakeNewMapPictureLayer(picture, 0, 2, c.mapPixels, {}, error);
    EXPECT_EQ(slot >= 0, c.made) << error.toStdString();
    // A refusal has to come before the picture's file is written, so the file exists exactly when
    // the layer was made.
    EXPECT_EQ(QFileInfo::exists(folder.file("Alpine_L0_ZM2_01.BMP")), c.made);
    if (c.made) continue;
    EXPECT_TRUE(error.contains(QStringLiteral("more than the %1 pixels a map's pictures may hold")
                                   .arg(MaxMapPicturePixels)))
        << error.toStdString();
    EXPECT_TRUE(error.contains(picture.path));
    // The one image layer left is the one set up above; a refused picture must not keep a slot.
    EXPECT_EQ(std::count_if(MapLayers.begin(), MapLayers.end(),
                            [](const layer_struct& layer) { return layer.Kind == LayerImage; }),
              1);
  }
}
