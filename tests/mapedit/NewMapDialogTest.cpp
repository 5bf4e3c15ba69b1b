// The new map and tile dialog and its command, headless: creation from the shipped set and from
// a raw definition, pictures made into layers, sizes refused, Cancel and failures that leave
// the open map as it was.
#include "DisplayLevel.h"
#include "LegacyFileBytes.h"
#include "Folders.h"
#include "Preferences.h"
#include "MainState.h"
#include "MapEditFixture.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "NewMapCommand.h"
#include "Paths.h"
#include "RecentFiles.h"
#include "SymbolSetModel.h"
#include "TMAPCreateNew.h"
#include "ui_TMAPCreateNew.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// A bottom-up BMP with an info header, as paint programs write it: 24 bits a pixel, or 8 with
// a grey palette.
QByteArray HandMadeBmp(int width, int height, int bits) {
  QByteArray b;
  // Writes the low byte first, as BMP fields are little-endian. The wider helper below builds on
  // it with the low half first, so 1078 (0x436) comes out as the bytes 36 04 00 00.
  const auto u16 = [&b](int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  const auto u32 = [&u16](int v) {
    u16(v & 0xFFFF);
    u16((v >> 16) & 0xFFFF);
  };
  // Rows are padded to a multiple of four bytes. At 90 pixels of 24 bits that is (2160 + 31) / 32
  // = 68 words, or 272 bytes for 270 bytes of pixels; 9 pixels of 8 bits take 12 bytes.
  const int stride = (width * bits + 31) / 32 * 4;
  const int colours = bits == 8 ? 256 : 0;
  // The pixels begin after the 14-byte file header, the 40-byte info header and the palette: byte
  // 54 at 24 bits, byte 54 + 1024 = 1078 at 8 bits.
  const int offset = 14 + 40 + colours * 4;
  b.append("BM");
  u32(offset + stride * height);
  u32(0);
  u32(offset);
  u32(40);
  u32(width);
  // A positive height is what marks the rows as stored bottom-up.
  u32(height);
  u16(1);
  u16(bits);
  u32(0);  // uncompressed
  u32(stride * height);
  u32(2835);
  u32(2835);
  u32(colours);
  u32(0);
  // Four bytes an entry: three equal colour bytes, which make entry i the grey of value i, and one
  // reserved byte.
  for (int i = 0; i < colours; ++i) b.append(char(i)).append(char(i)).append(char(i)).append('\0');
  // One value fills pixels and padding alike. It reads as the grey 0x606060 directly at 24 bits,
  // and through palette entry 0x60 at 8 bits, so both depths show the same picture.
  b.append(QByteArray(stride * height, char(0x60)));
  return b;
}

class NewMapDialogTest : public MapEditFixture {
 protected:
  // Runs the command; `drive` works the dialog once it is showing.
  void RunCommand(TMainForm& form, std::function<void(TMAPCreateNew&)> drive) {
    // Stays false if the timer finds no dialog of this type, so the check at the end fails instead
    // of letting a test pass whose `drive` never ran.
    bool driven = false;
    // Must be queued before the command is called: the modal dialog keeps control inside that
    // call, and the timer fires from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TMAPCreateNew*>(QApplication::activeModalWidget());
      if (!dialog) return;
      driven = true;
      drive(*dialog);
      // A `drive` that leaves the dialog open, or stops early on a failed ASSERT, would otherwise
      // keep the command waiting for good.
      if (dialog->isVisible()) dialog->reject();
    });
    CreateNewMap1Click(form);
    EXPECT_TRUE(driven);
  }
  // Samples one pixel in each 4 x 4 block and masks off alpha, so opaque black counts as not
  // drawn. A result of 100 therefore stands for 100 sampled points, not 100 pixels of the image.
  static int ColouredPixels() {
    int coloured = 0;
    for (int y = 0; y < ViewImage.height(); y += 4)
      for (int x = 0; x < ViewImage.width(); x += 4)
        if ((ViewImage.pixel(x, y) & 0xFFFFFF) != 0) ++coloured;
    return coloured;
  }
};
}  // namespace

TEST_F(NewMapDialogTest, ANewMapFromTheShippedSetIsOpenDrawnAndSaved) {
  auto form = make();
  EXPECT_TRUE(form->form()->CreateNewMap1->isEnabled());
  // The name given in the save box and the file that results differ: the map goes into a folder of
  // its own name, and the extension becomes upper case.
  const QString answer = folder.file("Maps/Alpine.qm3");
  const QString made = folder.file("Maps/Alpine/Alpine.QM3");
  // Answers are queued ahead, because the save box comes up inside OKBtnClick, while the command
  // is still running.
  dialogs.answerSave(answer);
  RunCommand(*form, [](TMAPCreateNew& dialog) {
    EXPECT_TRUE(dialog.form()->OKBtn->isEnabled());  // the shipped set is chosen
    EXPECT_EQ(dialog.form()->SSet->text(), QStringLiteral("Symbol Set:Default Terrain.tst"));
    // Edit4 holds the rows and Edit5 the columns, so this is 12 rows of 15 cells, 180 in all.
    dialog.form()->Edit4->setText(QStringLiteral("12"));
    dialog.form()->Edit5->setText(QStringLiteral("15"));
    dialog.OKBtnClick();
  });
  EXPECT_EQ(MapPath, made);
  EXPECT_EQ(MapData.Columns, 15);
  EXPECT_EQ(MapData.Rows, 12);
  EXPECT_EQ(MapData.HexCount, 180);
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapChanged, 0);
  EXPECT_EQ(MapUntitled, 0);
  EXPECT_FALSE(Prefs.suppressMapBackup);
  ASSERT_FALSE(RecentMaps.empty());
  EXPECT_EQ(RecentMaps[0], made);
  EXPECT_TRUE(form->form()->MM_SaveMap->isEnabled());
  EXPECT_GT(ColouredPixels(), 100);  // drawn at once
  // The file reads back as the same map.
  const QByteArray bytes = ReadAllBytes(made);
  // Taken before the read, which refills the same global map data; afterwards there would be
  // nothing left to compare with.
  const size_t layers = LayerDrawOrder.size();
  ASSERT_EQ(ReadMapFile(made, QString(), 'S'), 1);
  EXPECT_EQ(MapData.HexCount, 180);
  EXPECT_EQ(LayerDrawOrder.size(), layers);
  // Writing what was just read over the same file must give the same bytes, which catches fields
  // that the checks on the globals above don't look at.
  ASSERT_EQ(WriteMapFile(made), 1);
  EXPECT_EQ(ReadAllBytes(made), bytes);
}

TEST_F(NewMapDialogTest, APreviousVersionGeomorphicSetIsConvertedAndOffered) {
  auto form = make();
  const QString setFolder = folder.file("Tessaron/Symbol Set/");
  // The folder has to exist first, since opening a file for writing does not create its parent
  // folders.
  QDir().mkpath(setFolder);
  const QString base = setFolder + QStringLiteral("riduda horizontal hex");
  ASSERT_TRUE(WriteLegacySetFiles(base, LegacySetFixture(254, 301)));
  DefaultGeoTerrainSet = base + QStringLiteral(".SET");
  // The rename makes the name on disk match the stored default exactly, including the case of its
  // extension, so the set is also found where file names are case sensitive.
  ASSERT_TRUE(QFile::rename(base + QStringLiteral(".set"), DefaultGeoTerrainSet));
  const size_t unitSets = UnitSymbolSets.size();
  // OK is only looked at, not pressed, and RunCommand then rejects the dialog. The conversion
  // checked below thus comes from showing the dialog, not from making a map.
  RunCommand(*form, [](TMAPCreateNew& dialog) {
    EXPECT_EQ(dialog.form()->SSet->text(), QStringLiteral("Symbol Set:riduda horizontal hex.tst"));
    EXPECT_TRUE(dialog.form()->OKBtn->isEnabled());
  });
  EXPECT_EQ(DefaultGeoTerrainSet, base + QStringLiteral(".tst"));
  EXPECT_TRUE(QFileInfo::exists(setFolder + QStringLiteral("QOR3 Auto Preserve/riduda horizontal hex.SET")));
  EXPECT_EQ(UnitSymbolSets.size(), unitSets);  // its unit symbols are not loaded
}

TEST_F(NewMapDialogTest, CancelLeavesTheOpenMapUntouched) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  // The whole map is written out before and after, so the byte comparison at the end covers
  // everything the file stores and not just the few globals checked by name.
  ASSERT_EQ(WriteMapFileCopy(folder.file("before.qm3")), 1);
  const QByteArray before = ReadAllBytes(folder.file("before.qm3"));
  const QString set = MapSymbolSetFile;
  const int hexes = MapData.HexCount;
  RunCommand(*form, [](TMAPCreateNew& dialog) {
    // A changed row count shows that typing in the dialog does not reach the open map before OK.
    dialog.form()->Edit4->setText(QStringLiteral("3"));
    dialog.CancelClick();
  });
  EXPECT_EQ(MapPath, sample);
  EXPECT_EQ(MapSymbolSetFile, set);
  EXPECT_EQ(MapData.HexCount, hexes);
  EXPECT_FALSE(Prefs.suppressMapBackup);
  const QString copy = folder.file("copy.qm3");
  ASSERT_EQ(WriteMapFileCopy(copy), 1);
  EXPECT_EQ(ReadAllBytes(copy), before);
}

TEST_F(NewMapDialogTest, AFailedWriteBringsTheOpenMapBack) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_EQ(WriteMapFileCopy(folder.file("before.qm3")), 1);
  const QByteArray before = ReadAllBytes(folder.file("before.qm3"));
  // A folder stands where the new map's file would go.
  ASSERT_TRUE(QDir().mkpath(folder.file("Maps/Blocked/Blocked.QM3")));
  dialogs.answerSave(folder.file("Maps/Blocked.qm3"));
  dialogs.answerButton(1);  // "Selected File already exists. Overwrite?" Yes
  dialogs.answerStandard(StandardButton::Ok);  // the writer's error
  // Built directly instead of through the command, so that mapTouched can be read after OK. Since
  // the dialog is not shown here, FormActivate is called by hand to set it up.
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  dialog.OKBtnClick();
  // Shows that the failure came after the open map's data had been replaced. Without this, the
  // equal bytes below could just mean that OK gave up early, and would prove no restoring.
  EXPECT_TRUE(dialog.mapTouched);
  EXPECT_EQ(MapPath, sample);
  EXPECT_TRUE(MapData.Loaded);
  const QString copy = folder.file("copy.qm3");
  ASSERT_EQ(WriteMapFileCopy(copy), 1);
  EXPECT_EQ(ReadAllBytes(copy), before);
}

TEST_F(NewMapDialogTest, AnExistingMapIsReplacedOnlyAfterAsking) {
  auto form = make();
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  // Without a folder of its own the map goes straight to "Maps/Old.QM3", the very file written
  // next; with the option on, the path would be "Maps/Old/Old.QM3" and nothing would be in the
  // way.
  dialog.form()->cbMapFolder->setChecked(false);
  WriteAllBytes(folder.file("Maps/Old.QM3"), QByteArray("someone's map"));
  dialogs.answerSave(folder.file("Maps/Old.qm3"));
  dialogs.answerButton(2);  // No
  dialog.OKBtnClick();
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Save Map"));
  EXPECT_EQ(ReadAllBytes(folder.file("Maps/Old.QM3")), QByteArray("someone's map"));
  // Declining ends the work before the open map's data is replaced, so there is nothing to bring
  // back.
  EXPECT_FALSE(dialog.mapTouched);
}

TEST_F(NewMapDialogTest, SizesAreCheckedBeforeAnythingIsAsked) {
  auto form = make();
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPCreateNew* ui = dialog.form();
  EXPECT_EQ(dialog.rows, 20);
  EXPECT_EQ(dialog.columns, 40);
  ui->Edit4->setText(QStringLiteral("12a"));  // not a count: the count stays
  EXPECT_EQ(dialog.rows, 20);
  ui->Edit4->setText(QStringLiteral("0"));
  dialogs.answerButton(1);
  dialog.OKBtnClick();
  // Exactly one box: the size was refused before the save box or any other question could come up.
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Map Size"));
  // Arrows stop below the hex limit: 21 x 3000 = 63000.
  ui->Edit4->setText(QStringLiteral("20"));
  // 20 x 3000 = 60000 cells is still accepted, but one more row would make 63000, so the step is
  // refused and both the count and the box stay at 20.
  ui->Edit5->setText(QStringLiteral("3000"));
  ui->RowUpDn->stepUp();
  EXPECT_EQ(dialog.rows, 20);
  EXPECT_EQ(ui->Edit4->text(), QStringLiteral("20"));
  // One column fewer lets the same step through: 21 x 2999 = 62979. The two cases together place
  // the limit between 62979 and 63000.
  ui->Edit5->setText(QStringLiteral("2999"));
  ui->RowUpDn->stepUp();
  EXPECT_EQ(dialog.rows, 21);
  EXPECT_EQ(ui->TotHex->text(), QStringLiteral("Total Cells: 62979"));
}

// "Rows" and "Cols" take digits only: what is typed shows the count in use, a box left empty
// shows it again when the map is made, and "Create Map Board" makes the map the boxes show.
TEST_F(NewMapDialogTest, EnterInABoxEndsTheTypingAndPressesNoButton) {
  auto form = make("1");  // the edition with "Select/Change Symbol Set", the dialog's first button
  std::vector<QString> unexpected;
  dialogs.onUnexpected = [&unexpected](const QString& box) { unexpected.push_back(box); };
  RunCommand(*form, [this](TMAPCreateNew& dialog) {
    Ui::TMAPCreateNew* ui = dialog.form();
    // A precondition of the test: a visible button that Enter could press by mistake. A failed
    // ASSERT here leaves only the lambda, and RunCommand then closes the dialog.
    ASSERT_TRUE(ui->GetSet->isVisible());
    int pressed = 0;
    // Counts clicks on all push buttons in the dialog, as Enter in a QDialog may press a default
    // button that the test would not think of.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    const size_t asked = dialogs.asked().size();
    ui->Edit4->selectAll();
    QTest::keyClicks(ui->Edit4, QStringLiteral("15"));
    QTest::keyClick(ui->Edit4, Qt::Key_Return);
    EXPECT_EQ(dialog.rows, 15);
    // An emptied count box shows its count again once Enter ends the typing.
    ui->Edit5->selectAll();
    // The whole text is selected, so a single Backspace empties the box. The count behind it
    // remains 40, which is what comes back.
    QTest::keyClick(ui->Edit5, Qt::Key_Backspace);
    // The keypad's Enter is a key code of its own, apart from Return, so the test uses both.
    QTest::keyClick(ui->Edit5, Qt::Key_Enter);
    EXPECT_EQ(ui->Edit5->text(), QStringLiteral("40"));
    for (QWidget* box : std::initializer_list<QWidget*>{ui->Edit1, ui->Edit8, ui->RowUpDn}) {
      SCOPED_TRACE(box->objectName().toStdString());
      QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(dialogs.asked().size(), asked) << "a box was opened";
    EXPECT_TRUE(dialog.isVisible());
  });
  EXPECT_TRUE(unexpected.empty());
}

TEST_F(NewMapDialogTest, RowsAndColsTakeOnlyDigitsAndTheMapHasTheCountsShown) {
  auto form = make();
  TMAPCreateNew dialog(form.get());
  dialog.show();
  QCoreApplication::processEvents();
  Ui::TMAPCreateNew* ui = dialog.form();
  ASSERT_EQ(ui->Edit4->text(), QStringLiteral("20"));
  ASSERT_EQ(ui->Edit5->text(), QStringLiteral("40"));
  // The cases share one dialog and run in order, so each row expects the counts left by those
  // before it: "1z2" sets 12 rows, and these stay 12 while the columns change. Refused characters
  // do not even replace the selection, which is why "zz" leaves 20 standing.
  const struct {
    QLineEdit* box;
    const char* typed;
    const char* shown;
    int rows, columns;
  } cases[] = {{ui->Edit4, "zz", "20", 20, 40},  {ui->Edit4, "1z2", "12", 12, 40},
               {ui->Edit5, "-7", "7", 12, 7},    {ui->Edit5, "3.5", "35", 12, 35},
               {ui->Edit5, "\u0663", "35", 12, 35}};
  // Each character as the keyboard sends it, digits of other scripts too.
  const auto type = [](QLineEdit* box, const QString& text) {
    for (QChar ch : text) {
      // The character travels as the event's text with an unknown key code, so the box has to
      // judge the character itself.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(box, &press);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    c.box->selectAll();
    type(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(dialog.rows, c.rows);
    EXPECT_EQ(dialog.columns, c.columns);
  }
  // The emptied box leaves the last valid count, 12, in force. OK puts it back into the box and
  // makes the map with it, so box and map agree.
  ui->Edit4->selectAll();
  QTest::keyClick(ui->Edit4, Qt::Key_Backspace);
  ASSERT_EQ(ui->Edit4->text(), QString());
  dialogs.answerSave(folder.file("Maps/Counted.qm3"));
  dialog.OKBtnClick();
  EXPECT_EQ(ui->Edit4->text(), QStringLiteral("12"));
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(MapData.Rows, 12);
  EXPECT_EQ(MapData.Columns, 35);
}

// The metre boxes of the size by scale take digits only as well: what they show is what the
// counts were made from.
TEST_F(NewMapDialogTest, TheMetreBoxesTakeOnlyDigits) {
  auto form = make();
  TMAPCreateNew dialog(form.get());
  dialog.show();
  QCoreApplication::processEvents();
  Ui::TMAPCreateNew* ui = dialog.form();
  ui->rbByScale->click();
  ASSERT_EQ(ui->Edit2->text(), QStringLiteral("4000"));  // 40 columns of 100 m
  ui->Edit2->selectAll();
  // The "x" and the point are dropped one by one and the digits kept, so "x1.5" ends as 15 and not
  // as 1.5 or 1.
  for (QChar ch : QStringLiteral("x1.5")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(ui->Edit2, &press);
  }
  EXPECT_EQ(ui->Edit2->text(), QStringLiteral("15"));
  // Rounding up keeps a width smaller than one column from giving a map without columns: 15 / 80 =
  // 0.19 becomes 1.
  EXPECT_EQ(dialog.columns, 1) << "ceil(15 / 80)";
  EXPECT_EQ(ui->Edit5->text(), QStringLiteral("1"));
}

TEST_F(NewMapDialogTest, ARawMapMakesItsOwnTerrainSet) {
  auto form = make("1");
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPCreateNew* ui = dialog.form();
  // A raw definition uses no existing symbol set, so none is named and the tile option is switched
  // off.
  ui->UseRawRB->click();
  EXPECT_EQ(ui->SSet->text(), QStringLiteral("Symbol Set: N/A"));
  EXPECT_FALSE(ui->TileCB->isEnabled());
  EXPECT_TRUE(ui->GHex->isChecked());
  ui->VHex->click();
  ui->AddLv->click();
  EXPECT_EQ(dialog.cellSizes, (DynamicArray<int>{80, 90}));
  // Items count from 0 but the labels from 1, so item 1 is "Zoom Level 2", the level just added.
  EXPECT_EQ(ui->LevelBox->item(1)->text(), QStringLiteral("Zoom Level 2 Size: 90"));
  ui->Edit4->setText(QStringLiteral("10"));
  ui->Edit5->setText(QStringLiteral("10"));
  // Selected level 90: vertical hexes 72 x 89 each.
  EXPECT_EQ(ui->MpPx->text(), QStringLiteral(" Map Pixel Size: (720,890)"));
  dialogs.answerSave(folder.file("Maps/Raw.qm3"));
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(QFileInfo::exists(folder.file("Maps/Raw/Raw.tst")));
  ASSERT_FALSE(TerrainSymbolSets.empty());
  EXPECT_EQ(TerrainSymbolSets[0].GridType, 1);
  // One level for each entry in cellSizes, here 80 and 90.
  EXPECT_EQ(TerrainSymbolSets[0].LevelCount, 2);
  EXPECT_EQ(MapData.HexCount, 100);
}

TEST_F(NewMapDialogTest, ListedPicturesBecomeLayersOnTopAndUnreadableOnesAreNamed) {
  auto form = make();
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPCreateNew* ui = dialog.form();
  WriteAllBytes(folder.file("scan.bmp"), HandMadeBmp(90, 60, 24));
  // Starts with the BMP signature but has no usable header after it, so the file has to fail in
  // decoding and not merely by its name or first two bytes.
  WriteAllBytes(folder.file("broken.bmp"), QByteArray("BMnot really"));
  dialogs.answerOpen(folder.file("broken.bmp"));
  dialogs.expectSystemBox();  // told at once, and not listed
  ui->Digital->click();
  EXPECT_TRUE(dialog.pictures.empty());
  dialogs.answerOpen(folder.file("scan.bmp"));
  ui->Digital->click();
  ASSERT_EQ(dialog.pictures.size(), 1u);
  EXPECT_EQ(ui->BmpInfLbl->text(), QStringLiteral("BMP Info: Format: 24Bit Size 90 x 60"));
  ui->Chopper->setChecked(true);
  ui->PasteUD->stepUp();
  EXPECT_EQ(ui->ZmLbl->text(), QStringLiteral("Paste BMP to Zoom Level:2"));
  dialogs.answerSave(folder.file("Maps/Pic.qm3"));
  dialog.OKBtnClick();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // LayerDrawOrder holds indices into MapLayers, and its last entry is the layer drawn on top.
  const layer_struct& top = MapLayers[size_t(LayerDrawOrder.back())];
  EXPECT_EQ(top.Kind, LayerImage);
  EXPECT_EQ(top.Name, QStringLiteral("Image Layer 0"));
  // With Chopper checked the one picture is cut into nine images. Unchecked, the same 90 x 60
  // picture stays a single image, as the last test in this file shows.
  EXPECT_EQ(top.Images.size(), 9u);
  EXPECT_TRUE(QFileInfo::exists(folder.file("Maps/Pic/Pic_L0_ZM4_08.BMP")));
}

// The info names the depth the file stores, not the wider one it is decoded to.
TEST_F(NewMapDialogTest, PictureInfoNamesTheDepthTheFileStores) {
  auto form = make();
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  // Saves a plain picture and returns the file's bytes, so the caller can check what the writer
  // really stored before relying on it.
  const auto saved = [this](const char* name, QImage::Format format, QColor colour) {
    QImage picture(9, 6, format);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(folder.file(name))) << name;
    return ReadAllBytes(folder.file(name));
  };
  WriteAllBytes(folder.file("true.bmp"), HandMadeBmp(9, 6, 24));
  WriteAllBytes(folder.file("grey.bmp"), HandMadeBmp(9, 6, 8));
  // The PNG writer stores an opaque picture as RGB and one with alpha as RGBA.
  ASSERT_EQ(saved("rgb.png", QImage::Format_RGB32, Qt::darkGreen).at(25), 2);
  // Byte 25 is the PNG colour type: it follows the 8-byte signature, 4 bytes of length, 4 of chunk
  // name, 8 of width and height and 1 of bit depth. The alpha of 128 keeps the picture from being
  // opaque.
  ASSERT_EQ(saved("rgba.png", QImage::Format_ARGB32, QColor(0, 90, 0, 128)).at(25), 6);
  saved("colour.jpg", QImage::Format_RGB32, Qt::darkGreen);
  saved("grey.jpg", QImage::Format_Grayscale8, Qt::gray);
  struct Case {
    const char* file;
    const char* format;
  };
  // One dialog takes all the pictures in turn, so the label has to follow the one added last.
  for (const Case& c : {Case{"true.bmp", "24Bit"}, Case{"grey.bmp", "8Bit"}, Case{"rgb.png", "24Bit"},
                        Case{"rgba.png", "32Bit"}, Case{"colour.jpg", "24Bit"}, Case{"grey.jpg", "8Bit"}}) {
    dialogs.answerOpen(folder.file(c.file));
    dialog.form()->Digital->click();
    EXPECT_EQ(dialog.form()->BmpInfLbl->text(),
              QStringLiteral("BMP Info: Format: %1 Size 9 x 6").arg(QLatin1String(c.format)))
        << c.file;
  }
}

TEST_F(NewMapDialogTest, ATileRefusesPictures) {
  auto form = make();
  QDir().mkpath(folder.file("Tessaron/Symbol Set"));
  // The shipped set is copied under the geomorphic set's name, which is enough for the tile option
  // to be offered.
  QFile::copy(folder.file("Symbol Sets/Default Terrain.tst"),
              folder.file("Tessaron/Symbol Set/riduda horizontal hex.tst"));
  DataRootFolder = folder.path();
  TMAPCreateNew dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPCreateNew* ui = dialog.form();
  ASSERT_TRUE(ui->TileCB->isEnabled());
  ui->TileCB->click();
  // A tile has a fixed size of 31 rows by 41 columns, so the row box is locked, and the folder
  // option is cleared with it.
  EXPECT_EQ(dialog.rows, 31);
  EXPECT_EQ(dialog.columns, 41);
  EXPECT_FALSE(ui->Edit4->isEnabled());
  EXPECT_FALSE(ui->cbMapFolder->isChecked());
  dialogs.answerButton(1);
  ui->Digital->click();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Image layers are not supported when creating tiles."));
}

// With no map open the dialog offers the edition's own terrain set: the geomorphic builder's
// editions the geomorphic set, the others the set the program ships with, though the
// geomorphic set is installed too.
TEST_F(NewMapDialogTest, NoMapOpenOffersTheEditionsOwnTerrainSet) {
  const struct {
    const char* edition;
    const char* offered;
  } cases[] = {{"1", "Default Terrain.tst"},
               {"4", "Default Terrain.tst"},
               {"2", "riduda horizontal hex.tst"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    // Each case starts a new main window in its edition; the paths below are set after that and
    // before the dialog is activated.
    auto form = make(c.edition);
    QDir().mkpath(folder.file("Tessaron/Symbol Set"));
    const QString geomorphic = folder.file("Tessaron/Symbol Set/riduda horizontal hex.tst");
    // QFile::copy does not overwrite. If the file is still there from an earlier pass, it stays,
    // with the same content.
    QFile::copy(folder.file("Symbol Sets/Default Terrain.tst"), geomorphic);
    DataRootFolder = folder.path();
    DefaultGeoTerrainSet = geomorphic;
    // The choice by edition is tested for the case without an open map, so a map left loaded would
    // make the checks below meaningless.
    ASSERT_FALSE(MapData.Loaded);
    TMAPCreateNew dialog(form.get());
    dialog.FormActivate();
    EXPECT_EQ(dialog.form()->SSet->text().toStdString(), std::string("Symbol Set:") + c.offered);
    EXPECT_TRUE(dialog.form()->OKBtn->isEnabled());
  }
}

// A new map named beyond Latin-1, in a folder of its name: its picture files get names the map
// file keeps, the map says nothing went wrong, and it reopens with its picture.
TEST_F(NewMapDialogTest, ANewMapNamedBeyondLatinOneReopensWithItsPicture) {
  auto form = make();
  WriteAllBytes(folder.file("scan.bmp"), HandMadeBmp(90, 60, 24));
  const QString made = folder.file(QStringLiteral("Maps/\u5730\u56F3/\u5730\u56F3.QM3"));
  dialogs.answerOpen(folder.file("scan.bmp"));
  dialogs.answerSave(folder.file(QStringLiteral("Maps/\u5730\u56F3.qm3")));
  RunCommand(*form, [](TMAPCreateNew& dialog) {
    dialog.form()->Edit4->setText(QStringLiteral("12"));
    dialog.form()->Edit5->setText(QStringLiteral("15"));
    dialog.form()->Digital->click();
    dialog.OKBtnClick();
  });
  ASSERT_EQ(MapPath, made);
  EXPECT_EQ(MapChanged, 0) << "the second write, with the picture layer, was refused";
  // Each character beyond Latin-1 is spelled as "U+" and its hexadecimal code, which leaves a
  // plain ASCII file name. The map and its folder keep their real names.
  const QString picture = QStringLiteral("U+5730U+56F3_L0_ZM4_01.BMP");
  EXPECT_TRUE(QFileInfo::exists(ExtractFilePath(made) + picture));
  // The zero bytes on both sides make sure the map stores exactly this name, without a path in
  // front or anything after it.
  EXPECT_TRUE(ReadAllBytes(made).contains(QByteArray(1, '\0') + picture.toLatin1() + '\0'));
  ASSERT_EQ(form->OpenMap(made, false), 1);
  const layer_struct& top = MapLayers[size_t(LayerDrawOrder.back())];
  ASSERT_EQ(top.Kind, LayerImage);
  ASSERT_EQ(top.Images.size(), 1u);
  ASSERT_TRUE(top.Images[0].Pictures[0]);
  // Reopened from disk, the picture has its full size of 90 x 60, so it was found under the
  // spelled-out name and read whole.
  EXPECT_EQ(top.Images[0].Pictures[0]->size(), QSize(90, 60));
}
