// "Resize Map" and "Crop Map" through the real main window: the map grows, shrinks or is cut to
// two picked corners, is saved at once under the new name beside the old file (which stays as
// it was), never replaces a file without asking, and the change can be undone.
#include "CropMode.h"
#include "MainState.h"
#include "MapEditFixture.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapSheetCommands.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "MouseEditFixture.h"
#include "TMAPGetCroppedName.h"
#include "TMAPReSize.h"
#include "TerrainSetLink.h"
#include "ui_TMAPGetCroppedName.h"
#include "ui_TMAPReSize.h"
#include "ui_TMainForm.h"

#include <QFileInfo>
#include <QSpinBox>
#include <QTest>

namespace {
class ResizeDialogTest : public MapEditFixture {
 protected:
  void TearDown() override {
    if (replaced) SetModalRunner(previous);
    MapEditFixture::TearDown();
  }
  // Runs "Resize Map" with `drive` filling in the dialog and pressing its buttons.
  void RunResize(TMainForm& form, std::function<void(TMAPReSize&, Ui::TMAPReSize*)> drive) {
    std::function<int(QDialog&)> runner = [drive](QDialog& d) {
      auto& dialog = dynamic_cast<TMAPReSize&>(d);
      drive(dialog, dialog.form());
      return d.result();
    };
    const auto old = SetModalRunner(runner);
    if (!replaced) previous = old;
    replaced = true;
    form.form()->MM_ResizeMap->trigger();
  }
  std::function<int(QDialog&)> previous;
  bool replaced = false;
};

QString SymbolsAt(int hex) {
  QStringList names;
  for (int32_t slot : LayerDrawOrder) {
    const layer_struct& layer = MapLayers[size_t(slot)];
    if (layer.Kind != LayerSymbols || size_t(hex) >= layer.Symbols.size()) continue;
    for (int32_t s : layer.Symbols[size_t(hex)]) names << QString::number(s);
  }
  return names.join(QLatin1Char(','));
}
}  // namespace

TEST_F(ResizeDialogTest, AddedColumnsAreSavedUnderTheNewNameAndTheOldFileStays) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QByteArray original = ReadAllBytes(sample);
  const int columns = MapData.Columns;
  const int rows = MapData.Rows;
  const QString corner = SymbolsAt(0);
  ASSERT_TRUE(form->form()->MM_ResizeMap->isEnabled());
  RunResize(*form, [&](TMAPReSize& dialog, Ui::TMAPReSize* ui) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Adjust Map Area Size"));
    EXPECT_EQ(ui->Label9->text(), QStringLiteral("Current Playing Area Measurements (W x H): %1  x  %2")
                                      .arg(columns)
                                      .arg(rows));
    EXPECT_EQ(ui->Edit1->text(), QStringLiteral("newMap"));
    ui->RadioButton1->click();  // add at the left
    EXPECT_FALSE(ui->XBaseBmps->isEnabled());
    ui->UpDownLeft->setValue(2);
    ui->OK->click();
  });
  EXPECT_EQ(MapData.Columns, columns + 2);
  EXPECT_EQ(MapData.Rows, rows);
  EXPECT_EQ(SymbolsAt(2), corner);
  EXPECT_TRUE(SymbolsAt(0).isEmpty());
  const QString result = folder.file("Maps/newMap.qm3");
  EXPECT_EQ(MapPath, result);
  EXPECT_EQ(MapChanged, 0);
  EXPECT_EQ(ReadAllBytes(sample), original);
  // The saved result opens with its new size.
  ASSERT_EQ(form->OpenMap(result, false), 1);
  EXPECT_EQ(MapData.Columns, columns + 2);
  EXPECT_EQ(SymbolsAt(2), corner);
}

TEST_F(ResizeDialogTest, TheResizeIsOneUndoStep) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int rows = MapData.Rows;
  const QString first = SymbolsAt(0);
  RunResize(*form, [](TMAPReSize&, Ui::TMAPReSize* ui) {
    ui->UpDownTop->setValue(2);  // trim
    ui->OK->click();
  });
  EXPECT_EQ(MapData.Rows, rows - 2);
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Resize Map"));
  form->UnDoItClick();
  EXPECT_EQ(MapData.Rows, rows);
  EXPECT_EQ(SymbolsAt(0), first);
}

TEST_F(ResizeDialogTest, SizesOutsideTheLimitsAreRefusedAndTheDialogStaysOpen) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int columns = MapData.Columns;
  const int rows = MapData.Rows;
  const bool hex = TerrainGridType() != 3;
  ASSERT_GT(columns, 5);
  RunResize(*form, [&](TMAPReSize& dialog, Ui::TMAPReSize* ui) {
    int n = columns - 4;  // leaves 4 (or 3 when an odd count drops to even) columns
    if (hex && n % 2) ++n;
    ui->UpDownLeft->setValue(n);
    dialogs.answerStandard(StandardButton::Ok);
    ui->OK->click();
    EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("less than 5 hexes wide")));
    ui->UpDownLeft->setValue(0);
    ui->RadioButton7->click();  // add at the right
    ui->RadioButton3->click();  // add at the bottom
    ui->UpDownRight->setValue(250);
    ui->UpDownBottom->setValue(250);
    dialogs.answerStandard(StandardButton::Ok);
    ui->OK->click();
    EXPECT_EQ(dialogs.asked().back().text,
              QStringLiteral("Size Error! \n\rThe new map size would exceed the 63,000 hex limit.  "
                             "Please  \n\radjust the sizes and try again, or Cancel."));
    ui->Edit1->clear();
    ui->OK->click();  // no name: nothing happens
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ui->CancelButton->click();
  });
  EXPECT_EQ(MapData.Columns, columns);
  EXPECT_EQ(MapData.Rows, rows);
  EXPECT_EQ(MapPath, sample);
  EXPECT_FALSE(QFileInfo::exists(folder.file("Maps/newMap.qm3")));
}

TEST_F(ResizeDialogTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString taken = folder.file("Maps/Other.qm3");
  WriteAllBytes(taken, "not to be lost");
  const int rows = MapData.Rows;
  RunResize(*form, [&](TMAPReSize& dialog, Ui::TMAPReSize* ui) {
    ui->Edit1->setText(QStringLiteral("Other"));
    ui->RadioButton5->click();  // add at the top
    ui->UpDownTop->setValue(2);
    dialogs.answerButton(2);  // "No"
    ui->OK->click();
    EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("Other.qm3")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(MapData.Rows, rows);
    ui->Edit1->setText(QStringLiteral("../Escaped"));
    dialogs.answerStandard(StandardButton::Ok);
    ui->OK->click();
    EXPECT_EQ(MapData.Rows, rows);
    ui->Edit1->setText(QStringLiteral("Other"));
    dialogs.answerButton(1);  // "Yes"
    ui->OK->click();
  });
  EXPECT_EQ(MapData.Rows, rows + 2);
  EXPECT_NE(ReadAllBytes(taken), QByteArray("not to be lost"));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Escaped.qm3")));
}

TEST_F(ResizeDialogTest, TheOpenMapsOwnFileIsReplacedOnlyWhenTheUserAgrees) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QByteArray original = ReadAllBytes(sample);
  const int rows = MapData.Rows;
  // Its own name, and the same in other letters (the writer would find and replace it).
  for (const char* name : {"Sample Map", "sample MAP"}) {
    SCOPED_TRACE(name);
    RunResize(*form, [&](TMAPReSize& dialog, Ui::TMAPReSize* ui) {
      ui->Edit1->setText(QLatin1String(name));
      ui->RadioButton5->click();  // add at the top
      ui->UpDownTop->setValue(2);
      const size_t asked = dialogs.asked().size();
      dialogs.answerButton(2);  // "No"
      ui->OK->click();
      ASSERT_EQ(dialogs.asked().size(), asked + 1);
      EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("Sample Map.qm3")));
      EXPECT_NE(dialog.result(), QDialog::Accepted);
      ui->CancelButton->click();
    });
    EXPECT_EQ(MapData.Rows, rows);
    EXPECT_EQ(ReadAllBytes(sample), original);
  }
}

TEST_F(ResizeDialogTest, ACutPictureThatCannotBeWrittenLeavesTheMapAsItWasAndUnsaved) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QByteArray original = ReadAllBytes(sample);
  const int rows = MapData.Rows;
  // A 300 x 300 picture (270 kB as a bitmap) at the top left, placed at 100 %.
  QImage picture(300, 300, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QString pictureFile = folder.file("Maps/Big.bmp");
  ASSERT_TRUE(picture.save(pictureFile, "BMP"));
  const int layer = AllocImageLayer();
  ASSERT_GE(layer, 0);
  LayerDrawOrder.push_back(layer);
  MapLayers[size_t(layer)].PinLevel = 100;
  map_image_struct entry;
  entry.FileName = pictureFile;
  entry.Position = {QPoint(0, 0)};
  MapLayers[size_t(layer)].Images = {entry};
  LoadImageLayerFiles();
  RunResize(*form, [&](TMAPReSize&, Ui::TMAPReSize* ui) {
    ui->Edit1->setText(QStringLiteral("Cut"));
    ui->UpDownTop->setValue(2);  // trim
    ui->XBaseBmps->setChecked(true);
    dialogs.answerStandard(StandardButton::Ok);
    // The map and its snapshot fit; the cut picture's bytes run out part way.
    FileSizeLimit full(100000);
    ui->OK->click();
  });
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("Cut_Big.bmp")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Maps/Cut.qm3")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Maps/Cut_Big.bmp")));
  EXPECT_TRUE(LeftoverTemporaries(folder.file("Maps")).isEmpty());
  // The map is as it was before the resize, under its own name, its own file untouched.
  EXPECT_EQ(MapPath, sample);
  EXPECT_EQ(MapData.Rows, rows);
  EXPECT_EQ(ReadAllBytes(sample), original);
  DynamicArray<int> pictures;
  ListLayersOfKind(LayerImage, pictures);
  ASSERT_EQ(pictures.size(), 1u);
  const map_image_struct& kept = MapLayers[size_t(pictures[0])].Images.at(0);
  EXPECT_EQ(kept.FileName, pictureFile);
  ASSERT_TRUE(kept.Pictures.at(0));
  EXPECT_EQ(kept.Pictures[0]->size(), QSize(300, 300));
}

// The count typed into a box is the count applied, and an arrow steps on from the count shown;
// only the edge before the staggered columns of a vertical-hex map moves by pairs, and an odd
// count there is refused in words instead of being lowered behind the user's back.
TEST_F(ResizeDialogTest, TypedCountsAreAppliedAndArrowsStepFromTheShownCount) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_EQ(TerrainGridType(), 1);
  const int columns = MapData.Columns;
  const int rows = MapData.Rows;
  const auto type = [](QSpinBox* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
  };
  RunResize(*form, [&](TMAPReSize& dialog, Ui::TMAPReSize* ui) {
    ui->RadioButton5->click();  // add at the top
    type(ui->UpDownTop, "3");
    type(ui->UpDownBottom, "1");  // trim
    type(ui->UpDownRight, "2");   // trim, then one arrow up: 3
    ui->UpDownRight->stepUp();
    EXPECT_EQ(ui->UpDownRight->text(), QStringLiteral("3"));
    type(ui->UpDownLeft, "3");  // trim: the staggered edge
    dialogs.answerStandard(StandardButton::Ok);
    ui->OK->click();
    EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("even number of columns")))
        << dialogs.asked().back().text.toStdString();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(MapData.Columns, columns);
    type(ui->UpDownLeft, "2");
    ui->UpDownLeft->stepUp();  // pairs: 4
    EXPECT_EQ(ui->UpDownLeft->text(), QStringLiteral("4"));
    ui->OK->click();
  });
  EXPECT_EQ(MapData.Rows, rows + 3 - 1);
  EXPECT_EQ(MapData.Columns, columns - 4 - 3);
}

TEST_F(ResizeDialogTest, TilesKeepTheirSize) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapKind = 3;
  dialogs.answerButton(1);
  ResizeMapClick(*form);
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Tiles are of a fixed size and may not be resized."));
  MapKind = 1;
}

namespace {
class CropModeTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(GetParam(), 8, 6, QStringList{"Clear", "Woods"});
    CropSelection = crop_map_info_struct{};
    for (int h = 0; h < 48; ++h) MapLayers[size_t(f->symbolLayer)].Symbols[size_t(h)] = {h % 2};
    MapLayers[size_t(f->elevationLayer)].Elevations[size_t(2 * 8 + 2)] = 77;
    previous = SetModalRunner([this](QDialog& d) {
      auto& dialog = dynamic_cast<TMAPGetCroppedName&>(d);
      proposed = dialog.form()->Edit1->text();
      dialog.form()->Edit1->setText(name);
      if (accept) dialog.form()->Button2->click();
      else dialog.form()->Button1->click();
      return d.result();
    });
  }
  void TearDown() override {
    SetModalRunner(previous);
    f.reset();
  }
  std::unique_ptr<MouseEditFixture> f;
  std::function<int(QDialog&)> previous;
  QString name = QStringLiteral("Cropped");
  QString proposed;
  bool accept = true;
};
}  // namespace

TEST_P(CropModeTest, TwoPickedCornersCropTheMapAndSaveIt) {
  ASSERT_TRUE(f->ui()->MM_CropMap->isEnabled());
  f->ui()->MM_CropMap->trigger();
  EXPECT_EQ(DesignMode, CropDesignMode);
  f->click(2 * 8 + 2);
  EXPECT_TRUE(f->form().StatusText().startsWith(QStringLiteral("Select lower right corner of map to crop ER - EC")))
      << f->form().StatusText().toStdString();
  f->click(5 * 8 + 6);
  EXPECT_EQ(proposed, QStringLiteral("newMap"));
  EXPECT_EQ(MapData.Columns, 4);
  EXPECT_EQ(MapData.Rows, 3);
  EXPECT_EQ(MapLayers[size_t(f->elevationLayer)].Elevations[0], 77);
  EXPECT_EQ(DesignMode, 0);
  EXPECT_TRUE(MapPath.endsWith(QStringLiteral("/Cropped.qm3")));
  EXPECT_TRUE(QFileInfo::exists(MapPath));
  EXPECT_EQ(f->ui()->UnDoIt->toolTip(), QStringLiteral("Crop Map"));
  f->form().UnDoItClick();
  EXPECT_EQ(MapData.Columns, 8);
  EXPECT_EQ(MapLayers[size_t(f->elevationLayer)].Elevations[size_t(2 * 8 + 2)], 77);
}

TEST_P(CropModeTest, CancelKeepsTheModeForTwoNewCorners) {
  accept = false;
  f->ui()->MM_CropMap->trigger();
  f->click(2 * 8 + 2);
  f->click(5 * 8 + 6);
  EXPECT_EQ(MapData.Columns, 8);
  EXPECT_EQ(DesignMode, CropDesignMode);
  EXPECT_TRUE(CropSelection.Corners.empty());
  // Corners in one row crop nothing: the user is told and picks again.
  accept = true;
  f->click(2 * 8 + 2);
  f->dialogs().answerStandard(StandardButton::Ok);
  f->click(2 * 8 + 6);
  EXPECT_EQ(MapData.Columns, 8);
  EXPECT_EQ(DesignMode, CropDesignMode);
  f->ui()->Quick_XMode->click();
  EXPECT_EQ(DesignMode, 0);
}

INSTANTIATE_TEST_SUITE_P(GridTypes, CropModeTest, ::testing::Values(1, 3));
