// "Add Geomorphic Map Tile" on tiles the program itself wrote from the sample map, and the
// pictures made beside tiles.
#include "Folders.h"
#include "MapEditFixture.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapSetFile.h"
#include "Paths.h"
#include "TGEOLoadTile.h"
#include "TileFolder.h"
#include "TileImages.h"
#include "ui_TGEOLoadTile.h"

#include <QImage>
#include <QLabel>
#include <QTableWidget>

namespace {

// Exercises the tile picker and the making of tile pictures on real map files. The set-up writes
// two tiles and one whole map from the same open sample, changing only the global map kind and
// description between the writes. Picker and picture maker share global state: the tile folder,
// the lists read from it, the chosen path and the data root. The fixture resets that state around
// each test, because the lists outlive a picker and would otherwise carry one test's tiles into
// the next.
class TilePickerTest : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    // Returning from the base class's SetUp does not end this one, so a skip has to be checked for
    // here.
    if (IsSkipped()) return;
    form = make();
    // The maker's installation: tile pictures are made below its shared data folder.
    keptDataRoot = DataRootFolder;
    // The tiles must lie below a data root of this name, or no pictures are written for them.
    DataRootFolder = folder.file("MARN Shared/");
    tiles = folder.file("MARN Shared/Tiles/");
    QDir().mkpath(tiles);
    ASSERT_EQ(form->OpenMap(sample, false), 1);
    // Kind 3 is what the picker lists as a tile. The files below are written from the global map
    // state, so kind and description are set before each write.
    MapKind = 3;
    MapDescription = QStringLiteral("Open plain");
    ASSERT_EQ(WriteMapFile(tiles + QStringLiteral("Plain.qm3")), 1);
    MapDescription = QStringLiteral("River crossing");
    // The upper-case extension makes sure that files are found whatever the case of their ending.
    ASSERT_EQ(WriteMapFile(tiles + QStringLiteral("river.QM3")), 1);
    MapKind = 1;
    ASSERT_EQ(WriteMapFile(tiles + QStringLiteral("A Whole Map.qm3")), 1);
    columns = MapData.Columns;
    rows = MapData.Rows;
    MapChanged = 0;
    TileFolder = tiles;
    // With empty lists the first picker of a test reads the folder instead of showing kept
    // entries.
    TileFilePaths.clear();
    TileSizeTexts.clear();
    TileDescriptions.clear();
    // A value that is plainly stale, so a picker that ends without a choice has to clear it to
    // pass.
    ChosenTilePath = QStringLiteral("left over");
    GeoTiles.clear();
    MapSetPath.clear();
  }
  void TearDown() override {
    DataRootFolder = keptDataRoot;
    TileFolder.clear();
    TileFilePaths.clear();
    TileSizeTexts.clear();
    TileDescriptions.clear();
    ChosenTilePath.clear();
    GeoTiles.clear();
    MapSetPath.clear();
    // The window is destroyed here, before the base class takes down its part. Left to the
    // member's destructor, it would live until after that.
    form.reset();
    MapEditFixture::TearDown();
  }
  QStringList Column(const TGEOLoadTile& picker, int column) const {
    QStringList texts;
    const QTableWidget* grid = picker.form()->GeoGrid;
    for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, column)->text();
    return texts;
  }
  // The 60 x 30 size gives the 2:1 shape that the preview test measures.
  QImage Picture(QColor colour) const {
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }
  std::unique_ptr<TMainForm> form;
  QString keptDataRoot;
  QString tiles;
  int columns = 0;
  int rows = 0;
};

TEST_F(TilePickerTest, ListsTheTilesOfTheFolderAndSelectsTheFirst) {
  TGEOLoadTile picker(form.get());
  picker.show();
  // Lets the pending show and layout events run before widgets are checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Add Geomorphic Map Tile"));
  const QTableWidget* grid = picker.form()->GeoGrid;
  ASSERT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Tile"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("SIZE"));
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("INFO"));
  EXPECT_EQ(grid->columnWidth(0), 100);
  EXPECT_EQ(grid->columnWidth(2), 200);
  // The whole map (kind 1) is no tile.
  EXPECT_EQ(Column(picker, 0), (QStringList{"PLAIN", "RIVER"}));
  // Both tiles come from the same map and so show the same size. The grid puts names and
  // descriptions in upper case, while the chosen path below keeps the file's own spelling.
  const QString size = QStringLiteral("(%1,%2)").arg(columns).arg(rows);
  EXPECT_EQ(Column(picker, 1), (QStringList{size, size}));
  EXPECT_EQ(Column(picker, 2), (QStringList{"OPEN PLAIN", "RIVER CROSSING"}));
  EXPECT_TRUE(grid->isEnabled());
  EXPECT_EQ(picker.selected(), 0);
  EXPECT_EQ(picker.form()->Label1->text(), tiles);
}

TEST_F(TilePickerTest, AddSelectedDoubleClickAndCancel) {
  {
    TGEOLoadTile picker(form.get());
    picker.show();
    // Selects the second row, so the Add button must return the river tile and not the one
    // selected at the start.
    picker.GeoGridClick(1);
    picker.form()->Button2->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(ChosenTilePath, tiles + QStringLiteral("river.QM3"));
  }
  {
    TGEOLoadTile picker(form.get());
    picker.show();
    // A double click selects the row and accepts the dialog in one step.
    picker.GeoGridDblClick(0);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(ChosenTilePath, tiles + QStringLiteral("Plain.qm3"));
  }
  {
    // One entry in the list, so that cancelling can be seen to leave it there.
    GeoTiles.resize(1);
    TGEOLoadTile picker(form.get());
    picker.show();
    picker.form()->Button3->click();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    // The path still held the tile of the block before, so cancelling must have cleared it.
    EXPECT_TRUE(ChosenTilePath.isEmpty());
    EXPECT_EQ(GeoTiles.size(), 1u) << "cancelling leaves the tile list as it was";
  }
}

TEST_F(TilePickerTest, EmptyFolderOffersNothingToAdd) {
  TileFolder = folder.file("Empty/");
  QDir().mkpath(TileFolder);
  TGEOLoadTile picker(form.get());
  picker.show();
  EXPECT_FALSE(picker.form()->GeoGrid->isEnabled());
  EXPECT_EQ(picker.selected(), -1);
  // With no row selected the Add button ends the dialog as rejected and leaves no path.
  picker.form()->Button2->click();
  EXPECT_EQ(picker.result(), QDialog::Rejected);
  EXPECT_TRUE(ChosenTilePath.isEmpty());
}

TEST_F(TilePickerTest, PreviewShowsThePictureBesideTheTileAndKeepsItWhenThereIsNone) {
  // The picture has the tile's base name with an upper-case ending, and must still be found.
  ASSERT_TRUE(Picture(Qt::red).save(tiles + QStringLiteral("Plain.BMP"), "BMP"));
  TGEOLoadTile picker(form.get());
  picker.resize(700, 450);
  picker.show();
  QCoreApplication::processEvents();
  const QLabel* preview = picker.form()->Image1;
  ASSERT_FALSE(preview->pixmap().isNull());
  const QImage shown = preview->pixmap().toImage();
  // Fitted into the preview with the picture's proportions (2:1).
  EXPECT_TRUE(std::abs(shown.width() - preview->width()) <= 1 ||
              std::abs(shown.height() - preview->height()) <= 1)
      << shown.width() << "x" << shown.height() << " in " << preview->width() << "x" << preview->height();
  // The sides are whole pixels, so the ratio can be slightly off: 199 by 100 gives 1.99.
  EXPECT_NEAR(double(shown.width()) / shown.height(), 2.0, 0.1);
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
  // The second tile has no picture, so the red one of the first stays in the preview.
  picker.GeoGridClick(1);
  EXPECT_EQ(preview->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(TilePickerTest, TheWholeTilePictureShowsInsideTheDialog) {
  ASSERT_TRUE(Picture(Qt::red).save(tiles + QStringLiteral("Plain.BMP"), "BMP"));
  // As the builder shows it: at the size it was last closed at, here none yet, and at a size
  // a user shrank it to.
  for (const QSize size : {QSize(), QSize(300, 200)}) {
    TGEOLoadTile picker(form.get());
    if (size.isValid()) picker.resize(size);
    picker.show();
    QCoreApplication::processEvents();
    const QLabel* preview = picker.form()->Image1;
    // The label's position is relative to its parent widget, so it is mapped into the dialog
    // before comparing it with the dialog's rectangle.
    const QRect where(preview->mapTo(&picker, QPoint(0, 0)), preview->size());
    SCOPED_TRACE(QStringLiteral("dialog %1x%2, preview at %3,%4 %5x%6")
                     .arg(picker.width()).arg(picker.height()).arg(where.x()).arg(where.y())
                     .arg(where.width()).arg(where.height()).toStdString());
    EXPECT_TRUE(picker.rect().contains(where));
    EXPECT_GE(preview->width(), 200);
    EXPECT_GE(preview->height(), 150);
    ASSERT_FALSE(preview->pixmap().isNull());
    EXPECT_GE(preview->pixmap().width(), 200);
    picker.reject();
  }
}

TEST_F(TilePickerTest, TheListIsKeptFromOnePickToTheNext) {
  { TGEOLoadTile first(form.get()); }
  // The file arrives after the first picker has filled the lists, so the second, which reuses
  // them, must not show it.
  ASSERT_TRUE(QFile::copy(tiles + QStringLiteral("Plain.qm3"), tiles + QStringLiteral("Late.qm3")));
  TGEOLoadTile picker(form.get());
  picker.show();
  EXPECT_EQ(Column(picker, 0), (QStringList{"PLAIN", "RIVER"}));
  // Browsing (even when cancelled) reads the folder again.
  dialogs.answerFolder(std::nullopt);
  // An empty answer stands for a cancelled folder choice. The folder stays the same, yet its new
  // tile now appears.
  picker.Button1Click();
  EXPECT_EQ(Column(picker, 0), (QStringList{"LATE", "PLAIN", "RIVER"}));
  EXPECT_EQ(TileFolder, tiles);
}

TEST_F(TilePickerTest, ChangingTheFolderListsItAndMakesItsPictures) {
  // No slash at the end: the picker has to add it, as file names are appended directly to the tile
  // folder.
  const QString other = folder.file("MARN Shared/More Tiles");
  QDir().mkpath(other);
  ASSERT_TRUE(QFile::copy(tiles + QStringLiteral("river.QM3"), other + QStringLiteral("/Ford.qm3")));
  int generated = 0;
  // The second argument is the picture maker that the picker calls after a new folder is chosen.
  // Counting the calls shows that it runs once for the choice and not for the cancelled one later.
  TGEOLoadTile picker(form.get(), [&generated] {
    ++generated;
    GenerateTileImages(TileFolder);
  });
  picker.show();
  dialogs.answerFolder(other);
  picker.form()->Button1->click();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].file.folder, tiles) << "the dialog starts at the tile folder";
  EXPECT_EQ(TileFolder, other + QLatin1Char('/'));
  EXPECT_EQ(picker.form()->Label1->text(), TileFolder);
  EXPECT_EQ(generated, 1);
  EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/Ford.bmp")));
  EXPECT_EQ(Column(picker, 0), (QStringList{"FORD"}));
  EXPECT_EQ(picker.selected(), 0);
  EXPECT_FALSE(picker.form()->Image1->pixmap().isNull()) << "the new picture is shown";

  // A tile folder that is gone: the dialog starts at the program folder.
  QDir(other).removeRecursively();
  dialogs.answerFolder(std::nullopt);
  picker.Button1Click();
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].file.folder, ProgramFolder);
  EXPECT_EQ(generated, 1) << "a cancelled choice makes no pictures";
  // The list was read again even though the choice was cancelled, and the folder no longer exists,
  // so nothing is left to select.
  EXPECT_EQ(picker.selected(), -1);
  EXPECT_FALSE(picker.form()->GeoGrid->isEnabled());
}

TEST_F(TilePickerTest, PicturesAreMadeForTilesWithoutOneBelowTheFolder) {
  QDir().mkpath(tiles + QStringLiteral("deeper"));
  ASSERT_TRUE(QFile::copy(tiles + QStringLiteral("Plain.qm3"), tiles + QStringLiteral("deeper/Hill.qm3")));
  const QImage own = Picture(Qt::blue);
  ASSERT_TRUE(own.save(tiles + QStringLiteral("river.bmp"), "BMP"));
  // The existing picture is compared by its bytes, since one written again could look the same.
  const QByteArray ownBytes = ReadAllBytes(tiles + QStringLiteral("river.bmp"));
  // Too damaged to be read as a map: it must raise one error box, get no picture and not stop the
  // others.
  WriteAllBytes(tiles + QStringLiteral("Broken.qm3"), Hex("00 00 01 2C 00 00 01 33"));
  // Two entries, so that the empty list checked at the end shows that the run cleared it.
  GeoTiles.resize(2);
  dialogs.expectSystemBox();  // the damaged tile's read error

  GenerateTileImages(QString());

  // The whole map gets a picture too, although the picker does not list it, and so does the tile
  // in the subfolder.
  for (const char* made : {"Plain.bmp", "A Whole Map.bmp", "deeper/Hill.bmp"}) {
    const QImage picture(tiles + QLatin1String(made));
    EXPECT_FALSE(picture.isNull()) << made;
    EXPECT_GT(picture.width(), 1) << made;
    EXPECT_LE(picture.width(), MapBuffer.width()) << made;
  }
  EXPECT_EQ(ReadAllBytes(tiles + QStringLiteral("river.bmp")), ownBytes) << "a picture is kept";
  EXPECT_FALSE(QFileInfo::exists(tiles + QStringLiteral("Broken.bmp")));
  // The run uses the global map for its work and leaves it empty. The map opened in the set-up is
  // gone, so a caller cannot go on editing it.
  EXPECT_TRUE(GeoTiles.empty());
  EXPECT_TRUE(MapLayers.empty());
  EXPECT_FALSE(MapData.Loaded);
}

TEST_F(TilePickerTest, PicturesAreWrittenOnlyBelowAMarnSharedDataFolder) {
  const QString own = folder.file("My Tiles/");
  const QString other = folder.file("Data/Tiles/");
  for (const QString& f : {own, other}) {
    QDir().mkpath(f);
    // Each folder really holds a tile without a picture, so finding none afterwards means that
    // writing was refused.
    ASSERT_TRUE(QFile::copy(tiles + QStringLiteral("Plain.qm3"), f + QStringLiteral("Plain.qm3")));
  }
  struct Case {
    const char* what;
    QString dataRoot, tileFolder;
  };
  // Each case breaks one of two conditions: in the first the root has the right name but the tiles
  // lie outside it, in the second they lie below a root with another name.
  const Case cases[] = {
      {"a user's folder beside the maker's installation", folder.file("MARN Shared/"), own},
      {"an installation under another name", folder.file("Data/"), other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataRootFolder = c.dataRoot;
    TileFolder = c.tileFolder;
    GenerateTileImages(QString());
    EXPECT_TRUE(QDir(c.tileFolder).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty());
  }
}

}  // namespace
