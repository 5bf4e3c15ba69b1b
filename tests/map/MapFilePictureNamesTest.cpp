// The names the map file stores for its pictures, in real folders named beyond Latin-1: a name
// it cannot keep is refused and the previous file stays; a folder it cannot keep is left out and
// the picture is found again beside the map; names the program makes itself are ones it keeps.
#include "BinaryIO.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"
#include "NewMapPictures.h"
#include "Paths.h"

#include <QDir>
#include <QImage>

namespace {

const QString kMapsCyrillicCjk = QStringLiteral("\u041A\u0430\u0440\u0442\u044B-\u5730\u56F3");  // Карты-地図

class MapFilePictureNamesTest : public MapFileModelTest {
 protected:
  // The every-kind map with no pictures, to be saved as `map` (below the temporary folder).
  void Build(const QString& map) {
    ResetMapFileGlobals();
    BuildEveryKindMap(3, 2, 2);
    MapLayers[6].Images.clear();
    MapPath = temp.file(map);
    QDir().mkpath(ExtractFilePath(MapPath));
  }
  // A picture file of `size` at `path` (below the temporary folder) that the map shows at (5, 7).
  map_image_struct& AddPicture(const QString& path, QSize size = QSize(6, 4)) {
    QDir().mkpath(ExtractFilePath(temp.file(path)));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 10));
    EXPECT_TRUE(picture.save(temp.file(path)));
    map_image_struct image;
    image.FileName = temp.file(path);
    image.Position = {QPoint(5, 7)};
    image.Pictures = {nullptr};
    MapLayers[6].Images.push_back(image);
    return MapLayers[6].Images.back();
  }
  static QStringList Listed(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Reads the map back as opening it does.
  static void Reopen() {
    const QString path = MapPath;
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = 2;
    TheFakeTerrainSet().gridType = 2;
    ASSERT_EQ(ReadMapFile(path, QString(), 'S'), 1);
  }
  static bool Shown(const map_image_struct& image, QSize size) {
    return !image.Pictures.empty() && image.Pictures[0] && image.Pictures[0]->size() == size;
  }
};

}  // namespace

// A picture whose own name the file cannot keep would come back as "??.bmp" and be lost: the
// save is refused with the box naming it, the previous file stays and no copy is left behind.
TEST_F(MapFilePictureNamesTest, APictureNameTheFileCannotKeepIsRefusedAndThePreviousFileStays) {
  struct Case {
    QString picture;  // below the temporary folder
    QString name;     // as the box names it
    QString says;
  } cases[] = {
      {QStringLiteral("maps/\u5730\u56F3.bmp"), QStringLiteral("\u5730\u56F3.bmp"),
       QStringLiteral("\u5730 (U+5730), \u56F3 (U+56F3)")},
      {QStringLiteral("maps/\u03A9mega.bmp"), QStringLiteral("\u03A9mega.bmp"), QStringLiteral("\u03A9 (U+03A9)")},
      {QStringLiteral("maps/sun \U0001F600.bmp"), QStringLiteral("sun \U0001F600.bmp"),
       QStringLiteral("\U0001F600 (U+1F600)")},
      // Not a BMP and not beside the map: it is not brought there under a name that is refused.
      {QStringLiteral("pics/\u5730\u56F3.jpg"), QStringLiteral("\u5730\u56F3.jpg"),
       QStringLiteral("\u5730 (U+5730), \u56F3 (U+56F3)")},
  };
  TestDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture.toStdString());
    Build(QStringLiteral("maps/Keep.qm3"));
    AddPicture(QStringLiteral("maps/plain.bmp"));
    LoadImageLayerFiles();
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    const QByteArray before = ReadAllBytes(MapPath);
    AddPicture(c.picture);
    LoadImageLayerFiles();
    const QStringList beside = Listed(temp.file("maps"));
    dialogs.answerStandard(StandardButton::Ok);
    EXPECT_EQ(WriteMapFile(MapPath), 0);
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().text,
              QStringLiteral("Could not save map file: ") + MapPath + QStringLiteral("\nThe text \"") + c.name +
                  QStringLiteral("\" holds characters the file cannot keep: ") + c.says + QLatin1Char('.'));
    EXPECT_EQ(ReadAllBytes(MapPath), before);
    EXPECT_EQ(Listed(temp.file("maps")), beside);
    EXPECT_EQ(MapLayers[6].Images[1].FileName, temp.file(c.picture)) << "the model keeps the real name";
  }
}

// A folder the file cannot keep is left out of the stored name: the picture is found again
// beside the map, and saving again brings no further copy there. A folder it keeps is stored
// whole, as before.
TEST_F(MapFilePictureNamesTest, AFolderTheFileCannotKeepIsLeftOutAndThePictureIsFoundBesideTheMap) {
  struct Case {
    QString folder;
    bool kept;  // the map file keeps the folder's name
  } cases[] = {{kMapsCyrillicCjk, false}, {QStringLiteral("Plain maps"), true}};
  TestDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    const QString folder = temp.file(c.folder) + QLatin1Char('/');
    Build(c.folder + QStringLiteral("/Front.qm3"));
    AddPicture(c.folder + QStringLiteral("/pic1.bmp"), QSize(300, 200));
    // From another folder beyond Latin-1, not a BMP: brought beside the map as one.
    AddPicture(QStringLiteral("\u0424\u043E\u0442\u043E/castle.jpg"), QSize(8, 8));
    LoadImageLayerFiles();
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    EXPECT_EQ(MapLayers[6].Images[1].FileName, folder + QStringLiteral("castle.bmp"));
    const QStringList beside = Listed(folder);
    EXPECT_EQ(beside, QStringList({QStringLiteral("Front.qm3"), QStringLiteral("castle.bmp"), QStringLiteral("pic1.bmp")}));
    for (const char* picture : {"pic1.bmp", "castle.bmp"}) {
      const QString stored = c.kept ? folder + QLatin1String(picture) : QString::fromLatin1(picture);
      QByteArray record("\0\0\0\x07", 4);
      record += stored.toLatin1() + '\0';
      EXPECT_TRUE(ReadAllBytes(MapPath).contains(record)) << picture;
    }
    EXPECT_FALSE(ReadAllBytes(MapPath).contains("??"));
    const QByteArray saved = ReadAllBytes(MapPath);
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    EXPECT_EQ(Listed(folder), beside) << "an unchanged map writes no new picture";
    EXPECT_EQ(ReadAllBytes(MapPath), saved);

    Reopen();
    ASSERT_EQ(MapLayers[6].Images.size(), 2u);
    EXPECT_TRUE(Shown(MapLayers[6].Images[0], QSize(300, 200)));
    EXPECT_TRUE(Shown(MapLayers[6].Images[1], QSize(8, 8)));
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    EXPECT_EQ(Listed(folder), beside) << "nor does one reopened and saved";
    EXPECT_EQ(ReadAllBytes(MapPath), saved);
  }
  EXPECT_TRUE(dialogs.asked().empty());
}

// The new-map steps name the picture files after the map: for a map named beyond Latin-1 the
// names are still ones the file keeps, distinct for distinct maps, and the map reopens with its
// pictures.
TEST_F(MapFilePictureNamesTest, PicturesOfANewMapNamedBeyondLatinOneAreNamesTheFileKeeps) {
  struct Case {
    QString map;
    QString first;  // the stored name of the first picture file
  } cases[] = {
      {QStringLiteral("\u5730\u56F3.qm3"), QStringLiteral("U+5730U+56F3_L0_ZM2_01.BMP")},
      {QStringLiteral("\u5730\u5F62.qm3"), QStringLiteral("U+5730U+5F62_L0_ZM2_01.BMP")},
      {QStringLiteral("\u03A9 front.qm3"), QStringLiteral("U+03A9 front_L0_ZM2_01.BMP")},
      {QStringLiteral("Alpine.qm3"), QStringLiteral("Alpine_L0_ZM2_01.BMP")},
  };
  TestDialogs dialogs;
  QImage scan(30, 12, QImage::Format_RGB32);
  scan.fill(qRgb(0, 90, 200));
  ASSERT_TRUE(scan.save(temp.file("scan.png")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map.toStdString());
    Build(kMapsCyrillicCjk + QLatin1Char('/') + c.map);
    const size_t layers = LayerDrawOrder.size();
    new_map_picture_struct picture;
    picture.path = temp.file("scan.png");
    QString error;
    for (const int chop : {0, 1}) {
      picture.chop = chop;
      const int slot = MakeNewMapPictureLayer(picture, chop, 2, QSize(), {}, error);
      ASSERT_GE(slot, 0) << error.toStdString();
      LayerDrawOrder.push_back(slot);
      for (const map_image_struct& image : MapLayers[size_t(slot)].Images) {
        EXPECT_TRUE(IsFileText(image.FileName)) << image.FileName.toStdString();
        EXPECT_TRUE(QFileInfo::exists(ExtractFilePath(MapPath) + image.FileName)) << image.FileName.toStdString();
      }
    }
    EXPECT_EQ(MapLayers[size_t(LayerDrawOrder[layers])].Images[0].FileName, c.first);
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    Reopen();
    ASSERT_EQ(LayerDrawOrder.size(), layers + 2);
    const layer_struct& whole = MapLayers[size_t(LayerDrawOrder[layers])];
    const layer_struct& pieces = MapLayers[size_t(LayerDrawOrder[layers + 1])];
    ASSERT_EQ(whole.Images.size(), 1u);
    EXPECT_TRUE(Shown(whole.Images[0], QSize(30, 12)));
    ASSERT_EQ(pieces.Images.size(), 9u);
    for (const map_image_struct& piece : pieces.Images) EXPECT_TRUE(Shown(piece, QSize(10, 4)));
  }
  // Two maps of different names share no picture file.
  EXPECT_EQ(Listed(temp.file(kMapsCyrillicCjk)).size(), 4 * (1 + 10));
  EXPECT_TRUE(dialogs.asked().empty());
}
