// The picture layer editor on the sample map: adding pictures at the shown zoom, placing,
// reordering, removing and stretching them to the map, new layers, and undo of each change.
#include "FileLimits.h"
#include "HexEdits.h"
#include "MapEditFixture.h"
#include "MapLayers.h"
#include "MapPictureBudget.h"
#include "MapViewState.h"
#include "TMAPAdjustImageLayer.h"
#include "ZoomGeometry.h"
#include "ui_TMAPAdjustImageLayer.h"
#include "ui_TMainForm.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Each test opens the sample map, builds an editor on that main form and checks the global
// MapLayers directly as well as the editor's grid. File boxes are answered from a queue, so an
// answer has to be queued before the click that opens the box. The editor is constructed from the
// form, so the form is declared first and destroyed last.
class ImageLayerEditorTest : public MapEditFixture {
 protected:
  std::unique_ptr<TMainForm> Open() {
    auto form = make();
    EXPECT_EQ(form->OpenMap(sample, false), 1);
    return form;
  }
  // Writes a picture of one colour into the test's folder and returns its path. Qt picks the file
  // format from the suffix of the name. Tests give pictures different sizes so they can be told
  // apart later.
  QString Picture(const char* name, int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.file(name);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // Shows the editor on a new picture layer and adds the picture at `path` through its button.
  void AddPicture(TMAPAdjustImageLayer& editor, const QString& path) {
    // -1 names no particular layer; on a map without a picture layer the editor then makes one.
    editor.SetLayer(-1);
    editor.FormActivate();
    dialogs.answerOpen(path);
    editor.form()->btnAddImg->click();
  }
  // Looks editedLayer up at each call, so it follows the editor to another layer. The reference
  // points into MapLayers, so take it again after a step that can add layers or bring old ones
  // back, such as undo.
  static const layer_struct& Edited(TMAPAdjustImageLayer& editor) { return MapLayers[size_t(editor.editedLayer)]; }
};
}  // namespace

TEST_F(ImageLayerEditorTest, AFirstPictureIsStoredAtTheZoomShownAndCanBeUndone) {
  auto form = Open();
  EXPECT_TRUE(form->form()->MM_EditImageLayer->isEnabled());
  // 60 differs from the 100 set further down, so the pinned zoom and the return to it can both be
  // seen.
  form->SetZoom(60, -1, false);
  const int images = CountLayersOfKind(LayerImage);
  TMAPAdjustImageLayer editor(*form);
  editor.SetLayer(-1);
  EXPECT_EQ(CountLayersOfKind(LayerImage), images + 1);  // none was there: one is made
  editor.FormActivate();
  // The zoom stays free while the layer holds no picture; the first one added pins it.
  EXPECT_TRUE(editor.zoomFree);
  EXPECT_FALSE(editor.form()->Grid->isEnabled());
  dialogs.answerOpen(std::nullopt);
  editor.form()->btnAddImg->click();  // cancelled: no empty entry is left
  EXPECT_TRUE(Edited(editor).Images.empty());
  // The file exists but its bytes are no PNG, so choosing it succeeds and only the decoding fails.
  WriteAllBytes(folder.file("broken.png"), QByteArray("nothing"));
  dialogs.answerOpen(folder.file("broken.png"));
  dialogs.expectSystemBox();
  editor.form()->btnAddImg->click();
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Could not read the picture ") + folder.file("broken.png"));
  EXPECT_TRUE(Edited(editor).Images.empty());
  dialogs.answerOpen(Picture("red.png", 40, 30, Qt::red));
  editor.form()->btnAddImg->click();
  ASSERT_EQ(Edited(editor).Images.size(), 1u);
  // PinLevel takes the zoom percentage shown when the first picture went in, here 60.
  EXPECT_EQ(Edited(editor).PinLevel, 60);
  EXPECT_EQ(Edited(editor).Images[0].Position[0], QPoint(0, 0));
  EXPECT_FALSE(editor.zoomFree);
  // Grid cells count from row 0, while SelectRow(1) means the first picture. Column 1 holds the
  // width.
  EXPECT_EQ(editor.form()->Grid->item(0, 1)->text(), QStringLiteral("40"));
  EXPECT_EQ(MapChanged, 1);
  // Shown again at another zoom, the map goes back to the layer's zoom.
  form->SetZoom(100, -1, false);
  editor.FormActivate();
  EXPECT_EQ(ZoomPercent, 60);
  // Undo takes back the picture but not the layer made for it, so the layer count stays one
  // higher.
  form->UnDoItClick();
  EXPECT_EQ(CountLayersOfKind(LayerImage), images + 1);
  DynamicArray<int> layers;
  ListLayersOfKind(LayerImage, layers);
  EXPECT_TRUE(MapLayers[size_t(layers.front())].Images.empty());
}

TEST_F(ImageLayerEditorTest, UndoOfTransparencyBringsThePictureBackAsItWas) {
  auto form = Open();
  for (const int percent : {100, 60, 50, 40}) {
    SCOPED_TRACE(percent);
    // Opening the sample again drops the layer and picture of the previous round, so each zoom
    // starts from the same map.
    ASSERT_EQ(form->OpenMap(sample, false), 1);
    // The zoom is set before the picture is added, because adding the first picture pins the layer
    // to the zoom shown.
    form->SetZoom(percent, -1, false);
    TMAPAdjustImageLayer editor(*form);
    AddPicture(editor, Picture("red.png", 40, 30, Qt::red));
    editor.PositionChange(true, QStringLiteral("90"));
    editor.PositionChange(false, QStringLiteral("70"));
    // A copy rather than a reference: the click and the undo both change MapLayers, and the values
    // from before them are needed for the comparison.
    const map_image_struct shown = Edited(editor).Images.back();
    ASSERT_EQ(shown.Pictures.size(), 2u);
    ASSERT_TRUE(shown.Pictures[1]);
    editor.form()->cbTrans->click();
    form->UnDoItClick();
    DynamicArray<int> layers;
    // The layer is found again by its kind, because undo may have put other data in MapLayers.
    ListLayersOfKind(LayerImage, layers);
    ASSERT_FALSE(layers.empty());
    const map_image_struct& back = MapLayers[size_t(layers.back())].Images.back();
    EXPECT_EQ(back.Transparent, shown.Transparent);
    ASSERT_EQ(back.Pictures.size(), 2u);
    ASSERT_TRUE(back.Pictures[1]);
    EXPECT_EQ(back.Pictures[1]->size(), shown.Pictures[1]->size());
    ASSERT_EQ(back.Position.size(), 2u);
    EXPECT_EQ(back.Position[1], shown.Position[1]);
  }
}

TEST_F(ImageLayerEditorTest, PositionsKeepOnlyTheirDigits) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, Picture("red.png", 40, 30, Qt::red));
  // True sets x and false sets y. The letter is dropped and the digits close up, so "1a2" gives
  // 12, in both Position entries.
  editor.PositionChange(true, QStringLiteral("1a2"));
  EXPECT_EQ(Edited(editor).Images[0].Position[0].x(), 12);
  EXPECT_EQ(Edited(editor).Images[0].Position[1].x(), 12);
  EXPECT_EQ(editor.form()->Grid->item(0, 3)->text(), QStringLiteral("12"));
  // Text with no digit in it counts as 0.
  editor.PositionChange(false, QStringLiteral("-"));
  EXPECT_EQ(Edited(editor).Images[0].Position[0].y(), 0);
  // The minus sign is dropped like a letter, so "-5" gives 5 and not a negative position.
  editor.PositionChange(false, QStringLiteral("-5"));
  EXPECT_EQ(Edited(editor).Images[0].Position[0].y(), 5);
}

// Enter in a position box keeps the value typed there and presses no button: none of the
// window's buttons is its default (the first would ask where to save a scaled picture).
TEST_F(ImageLayerEditorTest, EnterInAPositionBoxPressesNoButton) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  editor.SetLayer(-1);
  editor.show();
  dialogs.answerOpen(Picture("red.png", 40, 30, Qt::red));
  editor.form()->btnAddImg->click();
  ASSERT_EQ(Edited(editor).Images.size(), 1u);
  // The open box for the picture is already counted here, so only boxes asked for by the Enter
  // keys can raise the number.
  const size_t asked = dialogs.asked().size();
  for (QLineEdit* box : {editor.form()->meImgX, editor.form()->meImgY}) {
    box->setFocus();
    // With the old 0 selected, the 7 replaces it; typed beside it, the text could become 70.
    box->selectAll();
    QTest::keyClicks(box, "7");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(box, key);
  }
  EXPECT_EQ(dialogs.asked().size(), asked) << "a box was asked for";
  EXPECT_TRUE(editor.isVisible());
  // A size still at 40 x 30 shows that the scale button was not pressed by Enter.
  EXPECT_EQ(Edited(editor).Images[0].Pictures[0]->size(), QSize(40, 30));
  EXPECT_EQ(Edited(editor).Images[0].Position[0], QPoint(7, 7));
  // Qt turns autoDefault on by itself for a push button inside a dialog, and Enter can then press
  // it. A button added to this window needs the flag turned off to pass here.
  for (QPushButton* button : editor.findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
  }
}

TEST_F(ImageLayerEditorTest, EntriesAreReorderedByDraggingAndRemoved) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, Picture("a.png", 10, 10, Qt::red));
  dialogs.answerOpen(Picture("b.png", 20, 10, Qt::green));
  editor.form()->btnAddImg->click();
  dialogs.answerOpen(Picture("c.png", 30, 10, Qt::blue));
  editor.form()->btnAddImg->click();
  // The pictures are 10, 20 and 30 pixels wide, so the list of widths shows their order.
  auto widths = [&] {
    QList<int> w;
    for (const map_image_struct& e : Edited(editor).Images) w << e.Pictures[0]->width();
    return w;
  };
  // Row 1 selected; press on row 3, move, release on row 2: row 1's picture goes to row 2.
  editor.SelectRow(1);
  // The selected row is what moves, not the row pressed: widths 10, 20, 30 become 20, 10, 30
  // although the press is on row 3.
  editor.GridPress(3);
  editor.GridMove(2);
  editor.GridRelease(2);
  EXPECT_EQ(widths(), (QList<int>{20, 10, 30}));
  editor.SelectRow(2);
  editor.form()->XBMPBtn->click();
  EXPECT_EQ(widths(), (QList<int>{20, 30}));
  EXPECT_EQ(editor.form()->Grid->rowCount(), 2);
  // Row 1 is selected once for two removals, so after the first one the editor must still have a
  // row selected for the second to act on.
  editor.SelectRow(1);
  editor.form()->XBMPBtn->click();
  editor.form()->XBMPBtn->click();
  EXPECT_TRUE(Edited(editor).Images.empty());
  EXPECT_TRUE(editor.zoomFree);
  EXPECT_TRUE(editor.form()->zmCombo->isEnabled());
}

TEST_F(ImageLayerEditorTest, ScaleToMapAsksForTheNameFirst) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, Picture("a.png", 10, 10, Qt::red));
  // The full map in pixels at the drawn level: hex pitch times the number of columns and of rows.
  const QSize target(HexPitchX[size_t(DrawLevel)] * MapData.Columns, HexPitchY[size_t(DrawLevel)] * MapData.Rows);
  dialogs.answerSave(std::nullopt);
  editor.form()->ScaleMp->click();
  EXPECT_EQ(Edited(editor).Images[0].Pictures[0]->size(), QSize(10, 10));
  const QString saved = folder.file("Maps/scaled.bmp");
  dialogs.answerSave(saved);
  editor.form()->ScaleMp->click();
  EXPECT_EQ(Edited(editor).Images[0].Pictures[0]->size(), target);
  // Reading the file back shows that the scaled picture was written to disk and not only kept in
  // memory.
  EXPECT_EQ(QImage(saved).size(), target);
  EXPECT_EQ(Edited(editor).Images[0].FileName, saved);
  EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Save Scaled Image "));
}

// Pictures are added or scaled only while the map's pictures all load again when it is
// reopened: beyond that one box says so, before the picture is decoded or a name is asked for.
TEST_F(ImageLayerEditorTest, PicturesStopAtWhatAMapLoadsTogether) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, Picture("a.png", 10, 10, Qt::red));
  ASSERT_EQ(Edited(editor).Images.size(), 1u);
  // Another picture layer takes all but one or two rows of 16384 pixels of what a map's
  // pictures may hold.
  constexpr int side = 16384;
  // Leaves one full row plus the remainder, so between 16384 and 32767 pixels. With 50000 free,
  // (50000 - 16384) / 16384 gives 2 rows, and 50000 - 32768 leaves 17232.
  const int rows = int((MaxMapPicturePixels - MapPicturePixels() - side) / side);
  WriteBmpHeaderOnly(folder.file("most.bmp"), side, rows);
  map_image_struct most;
  // Only the file name is set and no picture is loaded, so the pixel count has to take the size
  // from the file itself.
  most.FileName = folder.file("most.bmp");
  MapLayers[size_t(AllocImageLayer())].Images = {most};
  const int64_t left = MaxMapPicturePixels - MapPicturePixels();
  // These bounds make the cases below certain: 128 x 128 is 16384 pixels and still fits, while 256
  // x 128 is 32768 and does not.
  ASSERT_GE(left, 128 * 128);
  ASSERT_LT(left, 256 * 128);
  const QSize map(HexPitchX[size_t(DrawLevel)] * MapData.Columns, HexPitchY[size_t(DrawLevel)] * MapData.Rows);
  // Without this the scaling case would fit in what is left and would not be refused.
  ASSERT_GT(int64_t(map.width()) * map.height(), left);

  WriteBmpHeaderOnly(folder.file("huge.bmp"), side, 8192);
  const struct {
    const char* what;
    QString picture;  // added; empty: the first picture scaled to the map
    QString told;
  } refused[] = {
      {"a picture larger than what is left", Picture("wide.png", 256, 128, Qt::blue), "(256 x 128 pixels)"},
      {"a picture of all the pixels, never decoded", folder.file("huge.bmp"), "(16384 x 8192 pixels)"},
      {"the first picture scaled to the map", QString(),
       QStringLiteral("(%1 x %2 pixels)").arg(map.width()).arg(map.height())},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const size_t asked = dialogs.asked().size();
    if (!c.picture.isEmpty()) dialogs.answerOpen(c.picture);
    dialogs.expectSystemBox();
    (c.picture.isEmpty() ? editor.form()->ScaleMp : editor.form()->btnAddImg)->click();
    // Adding asks twice, for the file and then with the refusal. Scaling asks once, which shows
    // that the refusal comes before any save box.
    ASSERT_EQ(dialogs.asked().size(), asked + (c.picture.isEmpty() ? 1 : 2));
    EXPECT_TRUE(dialogs.asked().back().text.contains(c.told)) << dialogs.asked().back().text.toStdString();
    EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("a map's pictures may hold")));
    ASSERT_EQ(Edited(editor).Images.size(), 1u);
    EXPECT_EQ(Edited(editor).Images[0].Pictures[0]->size(), QSize(10, 10));
  }
  // What is left is still taken.
  dialogs.answerOpen(Picture("rest.png", 128, 128, Qt::green));
  editor.form()->btnAddImg->click();
  EXPECT_EQ(Edited(editor).Images.size(), 2u);
}

TEST_F(ImageLayerEditorTest, ANewLayerIsNumberedAndEdited) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  editor.SetLayer(-1);
  editor.FormActivate();
  const int first = editor.editedLayer;
  editor.form()->Button1->click();
  EXPECT_NE(editor.editedLayer, first);
  // The count is taken after the new layer exists, so the number in the name includes that layer.
  EXPECT_EQ(Edited(editor).Name, QStringLiteral("Image Layer %1").arg(CountLayersOfKind(LayerImage)));
  EXPECT_EQ(ActiveLayer, editor.editedLayer);
  EXPECT_EQ(editor.form()->gbLayerBox->title(), QStringLiteral("Layer: ") + Edited(editor).Name);
  // ActiveLayer is global and still holds an index into this map's layers, so it is reset before
  // another test runs.
  ActiveLayer = -1;
}

// The map file stores a picture's name in 8-bit characters: a picture whose name it cannot keep
// is refused when it is chosen, with a box that names the characters, and the layer stays as
// it was; so is a name for a picture scaled to the map, before anything is written.
TEST_F(ImageLayerEditorTest, APictureNameTheMapFileCannotKeepIsRefusedWhenChosen) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, Picture("plain.png", 10, 10, Qt::red));
  ASSERT_EQ(Edited(editor).Images.size(), 1u);
  const QString plain = Edited(editor).Images[0].FileName;
  // Each case pairs a name with the characters the box must list. Plain letters such as "mega" are
  // not listed, several characters are separated by commas, and U+1F600, which takes two QString
  // units, must appear as one character.
  struct Case {
    QString name;
    QString says;
  } cases[] = {
      {QStringLiteral("\u5730\u56F3.bmp"), QStringLiteral("\u5730 (U+5730), \u56F3 (U+56F3)")},
      {QStringLiteral("\u03A9mega.bmp"), QStringLiteral("\u03A9 (U+03A9)")},
      {QStringLiteral("\U0001F600.png"), QStringLiteral("\U0001F600 (U+1F600)")},
  };
  const QString told = QStringLiteral("The map file cannot keep the name \"%1\": it stores names in 8-bit "
                                      "characters only, not %2. Rename the file and choose it again.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = folder.file(QStringLiteral("Maps/") + c.name);
    // The picture itself is saved without trouble, so a refusal can only come from its name.
    ASSERT_TRUE(picture.save(path));
    for (QPushButton* button : {editor.form()->btnAddImg, editor.form()->btnChngImg}) {
      dialogs.answerOpen(path);
      dialogs.answerButton(1);
      // The change button works on the selected picture, so row 1 is selected to give it one it
      // could wrongly replace.
      editor.SelectRow(1);
      button->click();
      EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Image Layers"));
      EXPECT_EQ(dialogs.asked().back().text, told.arg(c.name, c.says));
      ASSERT_EQ(Edited(editor).Images.size(), 1u);
      EXPECT_EQ(Edited(editor).Images[0].FileName, plain);
      EXPECT_EQ(Edited(editor).Images[0].Pictures[0]->size(), QSize(10, 10));
    }
    const QString scaled = folder.file(QStringLiteral("Maps/scaled ") + c.name);
    dialogs.answerSave(scaled);
    dialogs.answerButton(1);
    editor.form()->ScaleMp->click();
    EXPECT_EQ(dialogs.asked().back().text, told.arg(QStringLiteral("scaled ") + c.name, c.says));
    // The name is checked before the scaled picture is written, so a refusal leaves no file
    // behind.
    EXPECT_FALSE(QFileInfo::exists(scaled));
    EXPECT_EQ(Edited(editor).Images[0].FileName, plain);
    EXPECT_EQ(Edited(editor).Images[0].Pictures[0]->size(), QSize(10, 10));
  }
}

// A map kept in a folder named beyond Latin-1: its picture is stored by its bare name, found
// again beside the map when it is opened, and saving again writes no further copy of it.
TEST_F(ImageLayerEditorTest, APictureOfAMapInAFolderBeyondLatinOneIsFoundAgainAndNotCopied) {
  auto form = make();
  const QString maps = folder.file(QStringLiteral("Maps/\u041A\u0430\u0440\u0442\u044B-\u5730\u56F3/"));
  ASSERT_TRUE(QDir().mkpath(maps));
  const QString map = maps + QStringLiteral("Front.qm3");
  // The sample is copied into the folder so that the saves below write to the copy.
  ASSERT_TRUE(QFile::copy(sample, map));
  ASSERT_EQ(form->OpenMap(map, false), 1);
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(maps + QStringLiteral("pic1.bmp")));
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, maps + QStringLiteral("pic1.bmp"));
  ASSERT_EQ(Edited(editor).Images.size(), 1u);
  form->SaveMap();
  const QStringList beside = QDir(maps).entryList(QDir::Files);
  EXPECT_EQ(beside, QStringList({QStringLiteral("Front.qm3"), QStringLiteral("pic1.bmp")}));
  // The length 10 is needed because the text starts with a zero byte: without it the array would
  // be empty and found in any file. One zero, eight characters and one zero make 10, and the zeros
  // on both sides show that no folder is stored with the name.
  EXPECT_TRUE(ReadAllBytes(map).contains(QByteArray("\0pic1.bmp\0", 10)));
  // Set by hand, since nothing was edited after the last save, so that the next one runs as for a
  // changed map.
  MapChanged = 1;
  form->SaveMap();
  MapChanged = 1;
  form->SaveMap();
  EXPECT_EQ(QDir(maps).entryList(QDir::Files), beside);
  // Reopening reads the layers from the file again, so the picture has to be found from its stored
  // bare name.
  ASSERT_EQ(form->OpenMap(map, false), 1);
  DynamicArray<int> layers;
  ListLayersOfKind(LayerImage, layers);
  ASSERT_FALSE(layers.empty());
  const layer_struct& reopened = MapLayers[size_t(layers.back())];
  ASSERT_EQ(reopened.Images.size(), 1u);
  ASSERT_FALSE(reopened.Images[0].Pictures.empty());
  ASSERT_TRUE(reopened.Images[0].Pictures[0]);
  EXPECT_EQ(reopened.Images[0].Pictures[0]->size(), QSize(300, 200));
}

TEST_F(ImageLayerEditorTest, APositionTypedOnAfterAnotherStepIsAStepOfItsOwn) {
  auto form = Open();
  TMAPAdjustImageLayer editor(*form);
  AddPicture(editor, Picture("red.png", 40, 30, Qt::red));
  editor.PositionChange(true, QStringLiteral("90"));
  const uint8_t transparent = Edited(editor).Images.back().Transparent;
  editor.form()->cbTrans->click();
  // The transparency step lies between the two positions, so 95 must start a new undo step and not
  // extend the one for 90. One undo then gives x = 90 and leaves the transparency changed.
  editor.PositionChange(true, QStringLiteral("95"));
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Move Image"));
  form->UnDoItClick();
  DynamicArray<int> layers;
  ListLayersOfKind(LayerImage, layers);
  ASSERT_FALSE(layers.empty());
  const map_image_struct& back = MapLayers[size_t(layers.back())].Images.back();
  ASSERT_FALSE(back.Position.empty());
  EXPECT_EQ(back.Position[0].x(), 90);
  EXPECT_NE(back.Transparent, transparent);  // the transparency stays
  // The tool tip names the step that the next undo would take back, so the transparency change is
  // still waiting there.
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Image Transparency"));
}
