// The object tools in the real main window: the object panel docks, drags draw lines,
// rectangles, ellipses and texts, the pick tool selects by pick colour, the panel restyles,
// reorders and deletes the selected object, handles resize and move it, every change is one
// undo step, and the saved map reads back with the same objects.
#include "ColorHelpers.h"
#include "Folders.h"
#include "LayerAccess.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MouseEditFixture.h"
#include "ObjectBrushes.h"
#include "ObjectEditState.h"
#include "QuickLayerBox.h"
#include "SketchPanelInstall.h"
#include "TMAPQuickLayer.h"
#include "TestSupport.h"
#include "TerrainLevels.h"
#include "TDsnPnl_Sketch.h"
#include "ui_TDsnPnl_Sketch.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QStringList Names = {QStringLiteral("Clear"), QStringLiteral("Woods")};

class ObjectPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectBrushImages.clear();
    f = std::make_unique<MouseEditFixture>(1, 8, 6, Names, 1);
  }
  void TearDown() override {
    f.reset();
    ObjectBrushImages.clear();
    ObjectEdit = MapVec_struct();
    ZoomLocked = false;
    ZoomByLevels = false;
  }
  Ui::TDsnPnl_Sketch* panel() { return DsnPnl_Sketch->form(); }
  QWidget* map() { return f->map(); }
  void start() {
    f->ui()->Quick_Sketch->click();
    ASSERT_EQ(DesignMode, 200);
    layer = ActiveLayer;
  }
  void drag(QPoint from, QPoint to) {
    QTest::mouseMove(map(), from);
    QTest::mousePress(map(), Qt::LeftButton, {}, from);
    QTest::mouseMove(map(), (from + to) / 2);
    QTest::mouseMove(map(), to);
    QTest::mouseRelease(map(), Qt::LeftButton, {}, to);
  }
  void click(QPoint at) {
    QTest::mouseMove(map(), at);
    QTest::mouseClick(map(), Qt::LeftButton, {}, at);
  }
  DynamicArray<vectortype_struct>& objects() { return MapLayers[size_t(layer)].Objects; }
  std::vector<int> corners(int i) {
    const vectortype_struct& o = objects()[size_t(i)];
    return {o.X1[0], o.Y1[0], o.X2[0], o.Y2[0]};
  }
  QString undoCaption() { return f->ui()->UnDoIt->toolTip(); }
  void undo() { f->ui()->UnDoIt->click(); }
  // Draws a solid rectangle, a line and an ellipse; the rectangle is at the bottom.
  void drawThree() {
    panel()->Sktch_Box->click();
    drag({40, 40}, {120, 100});
    panel()->Sktch_Line->click();
    drag({20, 150}, {200, 150});
    panel()->Sktch_Ellipse->click();
    drag({140, 20}, {200, 60});
    ASSERT_EQ(objects().size(), 3u);
  }
  std::unique_ptr<MouseEditFixture> f;
  int layer = -1;
};
}  // namespace

// The program folder as it ships holds two-colour fill patterns, loaded when the window starts.
TEST(ObjectBrushFolder, TheShippedPatternsAreLoadedWhenTheMainWindowStarts) {
  TempFolder folder;
  TestDialogs dialogs;
  CopyShippedData(folder.path(), {QStringLiteral("brushes")});
  ObjectBrushImages.clear();
  qputenv("QOR3_EDITION", "1");
  {
    MainFormOptions options;
    options.programFolder = folder.path();
    TMainForm form(options);
    ASSERT_GE(ObjectBrushImages.size(), 4u);
    for (const QImage& pattern : ObjectBrushImages) EXPECT_TRUE(IsBlankBitmap(pattern));
  }
  qunsetenv("QOR3_EDITION");
  ObjectBrushImages.clear();
}

TEST_F(ObjectPanel, ObjectModeDocksThePanelOnAnObjectLayerWithZoomingLocked) {
  EXPECT_TRUE(f->ui()->Quick_Sketch->isEnabled());
  start();
  const layer_struct* active = LayerAt(ActiveLayer);
  ASSERT_TRUE(active);
  EXPECT_EQ(active->Kind, LayerObjects);
  EXPECT_TRUE(DsnPnl_Sketch->isVisible());
  EXPECT_EQ(DsnPnl_Sketch->parentWidget(), f->ui()->DockPanel);
  EXPECT_EQ(panel()->lblHotLayer->text(), QStringLiteral("Layer: ") + active->Name);
  EXPECT_TRUE(ZoomLocked);
  EXPECT_FALSE(f->ui()->ZoomIn->isEnabled());
  // Zooming by levels stays off: layers keep their zoom ranges, the zoom box its percent.
  EXPECT_FALSE(ZoomByLevels);
  EXPECT_TRUE(f->ui()->zmCombo->currentText().endsWith(QLatin1Char('%')))
      << f->ui()->zmCombo->currentText().toStdString();
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Select Vector"));
  // The menu item keeps the same layer; "X" ends the mode and unlocks zooming.
  f->ui()->MM_EditSketchLayer->trigger();
  EXPECT_EQ(ActiveLayer, layer);
  EXPECT_EQ(DesignMode, 200);
  f->ui()->Quick_XMode->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(ZoomLocked);
  EXPECT_FALSE(DsnPnl_Sketch->isVisible());
}

TEST_F(ObjectPanel, DragsDrawEachKindAsOneUndoStepAndUndoRestoresTheMapByteForByte) {
  start();
  const QByteArray empty = f->savedBytes();
  MapChanged = 0;
  panel()->Sktch_Box->click();
  drag({40, 40}, {120, 100});
  ASSERT_EQ(objects().size(), 1u);
  EXPECT_EQ(objects()[0].Kind, ObjectRectangle);
  EXPECT_EQ(corners(0), std::vector<int>({40, 40, 120, 100}));
  EXPECT_EQ(objects()[0].X1, DynamicArray<int32_t>({40, 40}));
  EXPECT_EQ(objects()[0].PenColour, 0x0000FF);   // red
  EXPECT_EQ(objects()[0].BrushColour, 0xFF0000); // blue
  EXPECT_EQ(objects()[0].PenWidth, DynamicArray<int32_t>({2, 2}));
  EXPECT_EQ(objects()[0].BrushPattern, -1);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("Map Operation"));
  EXPECT_EQ(panel()->Sktch_LstBox->count(), 1);
  EXPECT_EQ(panel()->Sktch_LstBox->item(0)->text(), QStringLiteral("Rectangle  (40,40)"));
  EXPECT_TRUE(panel()->Sktch_XVec->isEnabled());

  panel()->Sktch_Line->click();
  panel()->cbArwHd->setChecked(true);
  drag({200, 150}, {20, 30});
  EXPECT_EQ(objects()[1].Kind, ObjectLine);
  EXPECT_EQ(corners(1), std::vector<int>({200, 150, 20, 30}));
  EXPECT_EQ(objects()[1].ArrowHead, 1);
  panel()->Sktch_Ellipse->click();
  drag({10, 10}, {60, 50});
  EXPECT_EQ(objects()[2].Kind, ObjectEllipse);
  EXPECT_EQ(objects()[2].ArrowHead, 0);
  // A text is placed by a click: a square of a third of the row pitch.
  panel()->Sktch_Txt->click();
  EXPECT_EQ(panel()->Sktch_TxtBox->text(), QStringLiteral("New Text"));
  click({70, 80});
  ASSERT_EQ(objects().size(), 4u);
  EXPECT_EQ(objects()[3].Kind, ObjectText);
  EXPECT_EQ(objects()[3].Text, QStringLiteral("New Text"));
  EXPECT_EQ(objects()[3].FontName, QStringLiteral("Arial"));
  const int size = std::max(HexPitchYAt(ZoomLevel) / 3, 8);
  EXPECT_EQ(objects()[3].FontSize[0], size);
  EXPECT_EQ(corners(3), std::vector<int>({70, 80, 70 + std::max(size, 10), 80 + std::max(size, 10)}));
  // Newest first in the list.
  EXPECT_EQ(panel()->Sktch_LstBox->item(0)->text(), QStringLiteral("New Text (70,80)"));
  EXPECT_EQ(panel()->Sktch_LstBox->item(2)->text(), QStringLiteral("Line  (200,150) - (20,30)"));
  // A click without a drag draws no line.
  panel()->Sktch_Line->click();
  const size_t before = MapData.UndoList.size();
  click({100, 100});
  EXPECT_EQ(objects().size(), 4u);
  EXPECT_EQ(MapData.UndoList.size(), before);

  for (int i = 0; i < 4; ++i) undo();
  EXPECT_EQ(MouseEditFixture::firstDifference(f->savedBytes(), empty), -1);
}

TEST_F(ObjectPanel, RubberBandFollowsThePointerAndLeavesNoTrace) {
  start();
  panel()->Sktch_Box->click();
  const QImage before = ViewImage.copy();
  QTest::mouseMove(map(), {40, 40});
  QTest::mousePress(map(), Qt::LeftButton, {}, {40, 40});
  QTest::mouseMove(map(), {120, 100});
  // The band's right edge runs down x = 120.
  EXPECT_NE(ViewImage.pixel(120, 70), before.pixel(120, 70));
  EXPECT_EQ(std::vector<int>(ObjectEdit.Band, ObjectEdit.Band + 4), std::vector<int>({40, 40, 120, 100}));
  QTest::mouseMove(map(), {180, 160});
  // The old band is gone, pixel for pixel; the new one is shown.
  EXPECT_EQ(ViewImage.pixel(120, 70), before.pixel(120, 70));
  EXPECT_NE(ViewImage.pixel(180, 100), before.pixel(180, 100));
  QTest::mouseRelease(map(), Qt::LeftButton, {}, {180, 160});
  EXPECT_EQ(ObjectEdit.Band[0], -1);
  EXPECT_EQ(corners(0), std::vector<int>({40, 40, 180, 160}));
}

TEST_F(ObjectPanel, PickToolSelectsByPickColourShowsTheSettingsAndLeavesTheObjectAsItIs) {
  start();
  panel()->Sktch_PnWdUD->setValue(5);
  drawThree();
  objects()[1].ArrowHead = 1;
  f->form().RedrawMap();
  const QByteArray unchanged = f->savedBytes();
  panel()->Sktch_Pick->click();
  EXPECT_EQ(DesignMode, 205);
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Select Vector"));
  panel()->Sktch_PnWdUD->setValue(9);  // the panel shows something else before the pick
  click({80, 70});  // inside the solid rectangle
  EXPECT_EQ(ObjectEdit.Selected, 0);
  EXPECT_EQ(DesignMode, 201);
  EXPECT_EQ(panel()->Sktch_LstBox->currentRow(), 2);  // the bottom object is the last row
  EXPECT_EQ(panel()->Sktch_PnWdUD->value(), 5);
  EXPECT_EQ(panel()->Sk_BrStyleCombo->currentIndex(), 0);
  EXPECT_TRUE(panel()->Sktch_BrGB->isEnabled());
  EXPECT_EQ(ObjectEdit.Handle, HandleNewObject);  // the pick's own release only cleared it
  EXPECT_TRUE(panel()->Sktch_Box->isChecked());   // the tool of the picked kind
  panel()->Sktch_Pick->click();
  click({110, 150});
  EXPECT_EQ(ObjectEdit.Selected, 1);
  EXPECT_EQ(DesignMode, 200);
  EXPECT_TRUE(panel()->cbArwHd->isChecked());
  EXPECT_FALSE(panel()->Sktch_BrGB->isEnabled());
  EXPECT_EQ(MouseEditFixture::firstDifference(f->savedBytes(), unchanged), -1);

  // The line's grey drop shadow lies on the pick map too; a click there selects nothing.
  panel()->Sktch_Pick->click();
  f->form().RedrawMap();
  QPoint shadow(-1, -1);
  for (int y = 140; y < 170 && shadow.x() < 0; ++y)
    if ((ObjectPickMap.pixel(110 + ViewBufferOffsetX, y + ViewBufferOffsetY) & 0xFFFFFF) == 0x808080)
      shadow = QPoint(110, y);
  ASSERT_GE(shadow.y(), 0) << "no shadow on the pick map";
  click(shadow);
  EXPECT_EQ(ObjectEdit.Selected, -1);
  EXPECT_EQ(DesignMode, 205);
  click({10, 220});  // empty map
  EXPECT_EQ(ObjectEdit.Selected, -1);
}

TEST_F(ObjectPanel, ThePickToolsReadOutNamesTheObjectUnderThePointer) {
  start();
  drawThree();
  panel()->Sktch_Pick->click();
  f->form().RedrawMap();
  QTest::mouseMove(map(), {80, 70});
  EXPECT_TRUE(f->ui()->TerMemo->toPlainText().contains(QStringLiteral("Vector: 0 Rectangle")))
      << f->ui()->TerMemo->toPlainText().toStdString();
  // An object of a kind this program does not draw is still named, its kind as "?".
  vectortype_struct& object = MapLayers[size_t(ActiveLayer)].Objects[0];
  object.Kind = static_cast<ObjectKind>(7);
  QTest::mouseMove(map(), {81, 70});
  EXPECT_TRUE(f->ui()->TerMemo->toPlainText().endsWith(QStringLiteral("Vector: 0 ?")))
      << f->ui()->TerMemo->toPlainText().toStdString();
  object.Kind = ObjectRectangle;
  QTest::mouseMove(map(), {10, 220});
  EXPECT_FALSE(f->ui()->TerMemo->toPlainText().contains(QStringLiteral("Vector")));
}

TEST_F(ObjectPanel, RestylingTheSelectedObjectIsOneUndoStepPerChange) {
  QImage checker(4, 4, QImage::Format_RGB32);
  checker.fill(Qt::white);
  checker.setPixel(0, 0, qRgb(0, 0, 0));
  ObjectBrushImages = {checker, checker};
  start();
  drawThree();
  const QByteArray drawn = f->savedBytes();
  panel()->Sktch_LstBox->setCurrentRow(2);
  DsnPnl_Sketch->SelectObject(0, true);
  ASSERT_EQ(DesignMode, 201);
  MapChanged = 0;
  const size_t steps = MapData.UndoList.size();
  panel()->Sk_PnStyleCombo->setCurrentIndex(1);
  EXPECT_EQ(objects()[0].PenStyle, 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("Object Style"));
  EXPECT_EQ(MapChanged, 1);
  panel()->Sk_BrStyleCombo->setCurrentIndex(8);
  panel()->BrushBar->setValue(1);
  EXPECT_EQ(objects()[0].BrushStyle, 8);
  EXPECT_EQ(objects()[0].BrushPattern, 1);
  f->dialogs().answerColor(MakeColor(0, 128, 0));
  QTest::mouseClick(panel()->imgPClr, Qt::LeftButton);
  EXPECT_EQ(objects()[0].PenColour, MakeColor(0, 128, 0));
  EXPECT_EQ(DsnPnl_Sketch->PenColour(), MakeColor(0, 128, 0));
  panel()->Sktch_EB1->setText(QStringLiteral("7"));
  EXPECT_EQ(objects()[0].PenWidth, DynamicArray<int32_t>({7, 7}));
  EXPECT_EQ(MapData.UndoList.size(), steps + 5);
  // Setting what the object already has is no step.
  panel()->Sktch_EB1->setText(QStringLiteral("7"));
  panel()->Sktch_PnWdUD->setValue(7);
  EXPECT_EQ(MapData.UndoList.size(), steps + 5);
  for (int i = 0; i < 5; ++i) undo();
  EXPECT_EQ(MouseEditFixture::firstDifference(f->savedBytes(), drawn), -1);
  EXPECT_EQ(ObjectEdit.Selected, -1);  // an undo forgets the selection

  // Texts: the text box, the angle and the font.
  panel()->Sktch_Txt->click();
  click({60, 120});
  ASSERT_EQ(objects().size(), 4u);
  DsnPnl_Sketch->SelectObject(3, true);
  ASSERT_EQ(DesignMode, 203);
  panel()->Sktch_TxtBox->setText(QStringLiteral("Bridge"));
  EXPECT_EQ(objects()[3].Text, QStringLiteral("Bridge"));
  EXPECT_EQ(panel()->Sktch_LstBox->item(0)->text(), QStringLiteral("Bridge (60,120)"));
  panel()->Sktch_EdtBx->setText(QStringLiteral("90"));
  EXPECT_EQ(objects()[3].Angle, 90);
  QFont font(QStringLiteral("Courier"));
  font.setPixelSize(22);
  font.setBold(true);
  f->dialogs().answerFont(font);
  panel()->btnFont->click();
  EXPECT_EQ(objects()[3].FontName, QStringLiteral("Courier"));
  EXPECT_EQ(objects()[3].FontSize, DynamicArray<int32_t>({22, 22}));
  EXPECT_EQ(objects()[3].FontStyle, FontStyleBold);
  EXPECT_EQ(undoCaption(), QStringLiteral("Object Font"));
  undo();
  EXPECT_EQ(objects()[3].FontName, QStringLiteral("Arial"));
  EXPECT_EQ(objects()[3].Angle, 90);
}

TEST_F(ObjectPanel, ListButtonsReorderAndDeleteAndEachIsUndone) {
  start();
  drawThree();  // rows: ellipse (2), line (1), rectangle (0)
  const QByteArray drawn = f->savedBytes();
  panel()->Sktch_LstBox->setCurrentRow(2);
  panel()->SpeedButton3->click();  // the rectangle one step up
  EXPECT_EQ(objects()[0].Kind, ObjectLine);
  EXPECT_EQ(objects()[1].Kind, ObjectRectangle);
  EXPECT_EQ(panel()->Sktch_LstBox->currentRow(), 1);
  EXPECT_EQ(ObjectEdit.Selected, 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("Object Order"));
  panel()->Sktch_LstBox->setCurrentRow(0);
  panel()->SpeedButton3->click();  // the topmost cannot go higher
  EXPECT_EQ(objects()[2].Kind, ObjectEllipse);
  panel()->SpeedButton2->click();  // the ellipse one step down
  EXPECT_EQ(objects()[1].Kind, ObjectEllipse);
  EXPECT_EQ(objects()[2].Kind, ObjectRectangle);
  panel()->Sktch_LstBox->setCurrentRow(0);
  panel()->Sktch_XVec->click();  // deletes the rectangle, now on top
  ASSERT_EQ(objects().size(), 2u);
  EXPECT_EQ(undoCaption(), QStringLiteral("Delete Object"));
  EXPECT_EQ(panel()->Sktch_LstBox->count(), 2);
  EXPECT_EQ(ObjectEdit.Selected, 1);  // the new top row is selected
  undo();
  undo();
  undo();
  EXPECT_EQ(MouseEditFixture::firstDifference(f->savedBytes(), drawn), -1);
  EXPECT_EQ(panel()->Sktch_LstBox->count(), 3);
}

TEST_F(ObjectPanel, HandlesResizeAndMoveTheSelectedObject) {
  start();
  panel()->Sktch_Box->click();
  drag({40, 40}, {120, 100});
  panel()->Sktch_Pick->click();
  click({80, 70});
  ASSERT_EQ(ObjectEdit.Selected, 0);
  ASSERT_EQ(DesignMode, 201);
  f->form().RedrawMap();
  // The handles are drawn: white squares at the corners.
  EXPECT_EQ(ViewImage.pixel(120, 100) & 0xFFFFFF, 0xFFFFFFu);
  drag({120, 100}, {160, 140});  // bottom-right corner
  EXPECT_EQ(corners(0), std::vector<int>({40, 40, 160, 140}));
  EXPECT_EQ(undoCaption(), QStringLiteral("Map Operation"));
  EXPECT_EQ(objects().size(), 1u);
  drag({100, 90}, {150, 150});  // the move handle in the middle
  EXPECT_EQ(corners(0), std::vector<int>({90, 100, 210, 200}));
  drag({150, 100}, {150, 60});  // the top edge
  EXPECT_EQ(corners(0), std::vector<int>({90, 60, 210, 200}));
  undo();
  EXPECT_EQ(corners(0), std::vector<int>({90, 100, 210, 200}));
}

TEST_F(ObjectPanel, PickingAnotherObjectLayerInTheQuickLayerBoxListsItsObjects) {
  start();
  drawThree();
  const int second = AllocObjectLayer(0);
  ASSERT_GE(second, 0);
  LayerDrawOrder.push_back(second);
  MapLayers[size_t(second)].Objects = {objects()[0]};
  DsnPnl_Sketch->SelectObject(2, true);
  // Object mode has shown the box; it lists the layer added since once it is refreshed.
  TMAPQuickLayer* box = QuickLayerBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->isVisible());
  ShowQuickLayers(2);
  int row = -1;
  for (size_t i = 0; i < box->rowLayers.size(); ++i)
    if (box->rowLayers[i] == second) row = int(i) + 1;
  ASSERT_GT(row, 0);
  box->InfGrdMouseDown(row, 1, Qt::LeftButton);
  EXPECT_EQ(ActiveLayer, second);
  EXPECT_EQ(panel()->Sktch_LstBox->count(), 1);
  EXPECT_EQ(ObjectEdit.Layer, second);
  EXPECT_EQ(ObjectEdit.Selected, -1);
}

TEST_F(ObjectPanel, GrabColourTakesThePenFromALeftClickAndTheBrushFromARightClick) {
  start();
  panel()->Sktch_GrbClr->click();
  EXPECT_EQ(DesignMode, 204);
  const QPoint at = f->centreOf(9);
  const TColor there = RgbToTColor(ViewImage.pixel(at));
  ASSERT_NE(there, DsnPnl_Sketch->PenColour());
  click(at);
  EXPECT_EQ(DsnPnl_Sketch->PenColour(), there);
  QTest::mouseClick(map(), Qt::RightButton, {}, at);
  EXPECT_EQ(DsnPnl_Sketch->BrushColour(), there);
  EXPECT_FALSE(f->form().mapPopupMenu()->isVisible());
}

TEST_F(ObjectPanel, ThePaletteIsReadWhenThePanelShowsItAndAPressPicksPenAndBrush) {
  // The window started without the palette: it is read from the program folder when the panel
  // first shows it.
  CopyShippedData(ProgramFolder, {QStringLiteral("system")});
  start();
  ASSERT_FALSE(PaletteImage.isNull());
  const QImage shown = panel()->Sk_ColorGrid->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            PaletteImage.copy(QRect(QPoint(0, 0), shown.size())).convertToFormat(QImage::Format_RGB32));
  // Two cells of different colours: the left button takes the pen's, the right the brush's.
  const QPoint first(5, 5);
  QPoint second = first;
  for (int x = 0; x < shown.width() && second == first; ++x)
    for (int y = 0; y < shown.height(); ++y)
      if ((shown.pixel(x, y) & 0xFFFFFF) != (shown.pixel(first) & 0xFFFFFF)) {
        second = QPoint(x, y);
        break;
      }
  ASSERT_NE(second, first);
  QTest::mouseClick(panel()->Sk_ColorGrid, Qt::LeftButton, {}, first);
  EXPECT_EQ(DsnPnl_Sketch->PenColour(), RgbToTColor(PaletteImage.pixel(first)));
  QTest::mouseClick(panel()->Sk_ColorGrid, Qt::RightButton, {}, second);
  EXPECT_EQ(DsnPnl_Sketch->BrushColour(), RgbToTColor(PaletteImage.pixel(second)));
  EXPECT_EQ(DsnPnl_Sketch->PenColour(), RgbToTColor(PaletteImage.pixel(first)));
}

TEST_F(ObjectPanel, TheSavedMapReadsBackWithTheSameObjects) {
  start();
  panel()->Sktch_Line->click();
  panel()->Sk_PnStyleCombo->setCurrentIndex(1);
  panel()->cbArwHd->setChecked(true);
  drag({20, 20}, {150, 90});
  panel()->Sktch_Box->click();
  panel()->Sk_BrStyleCombo->setCurrentIndex(4);
  drag({30, 100}, {90, 160});
  panel()->Sktch_Txt->click();
  click({120, 130});
  DsnPnl_Sketch->SelectObject(2, true);
  panel()->Sktch_TxtBox->setText(QStringLiteral("Hill 112"));
  panel()->Sktch_EdtBx->setText(QStringLiteral("45"));
  const DynamicArray<vectortype_struct> drawn = objects();
  ASSERT_EQ(drawn.size(), 3u);
  const QString path = MapPath;
  ASSERT_EQ(WriteMapFileCopy(path), 1);
  const QByteArray saved = ReadAllBytes(path);
  objects().clear();
  ASSERT_EQ(ReadMapFile(path, QString(), 'U'), 1);
  ASSERT_EQ(objects().size(), 3u);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const vectortype_struct& a = drawn[i];
    const vectortype_struct& b = objects()[i];
    EXPECT_EQ(a.Kind, b.Kind) << i;
    EXPECT_EQ(a.ArrowHead, b.ArrowHead) << i;
    EXPECT_EQ(a.X1[0], b.X1[0]) << i;
    EXPECT_EQ(a.Y1[0], b.Y1[0]) << i;
    EXPECT_EQ(a.X2[0], b.X2[0]) << i;
    EXPECT_EQ(a.Y2[0], b.Y2[0]) << i;
    EXPECT_EQ(a.PenColour, b.PenColour) << i;
    EXPECT_EQ(a.PenStyle, b.PenStyle) << i;
    EXPECT_EQ(a.PenWidth[0], b.PenWidth[0]) << i;
    EXPECT_EQ(a.BrushStyle, b.BrushStyle) << i;
    EXPECT_EQ(a.BrushColour, b.BrushColour) << i;
    EXPECT_EQ(a.BrushPattern, b.BrushPattern) << i;
    EXPECT_EQ(a.Text, b.Text) << i;
    EXPECT_EQ(a.Angle, b.Angle) << i;
    EXPECT_EQ(a.FontName, b.FontName) << i;
    if (a.Kind == ObjectText) {
      EXPECT_EQ(a.FontSize[0], b.FontSize[0]) << i;
    }
  }
  EXPECT_EQ(objects()[0].ArrowHead, 1);
  EXPECT_EQ(objects()[2].Text, QStringLiteral("Hill 112"));
  EXPECT_EQ(MouseEditFixture::firstDifference(f->savedBytes(), saved), -1);
}
