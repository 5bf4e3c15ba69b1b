// The symbol editor window headless: opening a symbol, levels, undo, saving into the set and
// the drawing tools on the working image.
#include "Edition.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "SheetPixels.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "SymbolSetOpening.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QFile>

namespace {
constexpr TColor Green = 0x00FF00;  // the transparent colour while editing
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

QImage Working() { return DsnPnl_Symbols->WorkingImage(); }
}  // namespace

TEST_F(SymbolEditorTest, OpensTheFirstSymbolWithTransparentPixelsInTheTransparentColour) {
  UnitSet({10, 20, 30}, 3);
  Open(2);
  EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(DesignMode, 1002);
  EXPECT_EQ(SymEdSymbol, 0);
  EXPECT_EQ(SymEdLevelImages.size(), 3u);
  EXPECT_EQ(Working().size(), QSize(10, 10));
  EXPECT_EQ(PixelAt(Working(), 0, 0), Green);
  EXPECT_EQ(PixelAt(Working(), 1, 0), MakeColor(40, 100, 200));
  EXPECT_EQ(ui().SymNamPanCaption->text(), QStringLiteral("Unit 0 [0]"));
  EXPECT_EQ(ui().SymGrid->rowCount(), 3);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Symbol Editor: Units Units.ust"));
}

TEST_F(SymbolEditorTest, TerrainSetStartsOnItsLastLevelAndLevelButtonsStopAtTheEnds) {
  TerrainSet(3, {10, 20, 30}, 2);
  Open(1);
  EXPECT_EQ(SymEdLevel, 2);
  editor->ZmLvPlsClick();
  EXPECT_EQ(SymEdLevel, 2);
  editor->ZmLvMinClick();
  editor->ZmLvMinClick();
  EXPECT_EQ(SymEdLevel, 0);
  EXPECT_EQ(Working().size(), QSize(10, 10));
  editor->ZmLvMinClick();
  EXPECT_EQ(SymEdLevel, 0);
}

// "+" and "-" are enabled exactly where they change the level shown, "\/" and "Scale Symbol
// Down" where there is a lower level to scale onto: on every level of every set, however the
// level was reached.
TEST_F(SymbolEditorTest, LevelButtonsAreEnabledExactlyWhereTheyChangeTheLevel) {
  TerrainSet(3, {10, 20, 30}, 2);
  UnitSet({18, 36, 54, 72}, 2);
  const auto expectButtonsFollowLevel = [this](int levels) {
    EXPECT_EQ(ui().ZmLvPls->isEnabled(), SymEdLevel < levels - 1) << "level " << SymEdLevel;
    EXPECT_EQ(ui().ZmLvMin->isEnabled(), SymEdLevel > 0) << "level " << SymEdLevel;
    EXPECT_EQ(ui().ScaleDn->isEnabled(), SymEdLevel > 0) << "level " << SymEdLevel;
    EXPECT_EQ(ui().SE_ScaleSymbolDown->isEnabled(), SymEdLevel > 0) << "level " << SymEdLevel;
  };
  // Down from the level the set opens on to the lowest, then up to the highest, with the buttons.
  const auto walk = [&](int levels) {
    expectButtonsFollowLevel(levels);
    for (int start = SymEdLevel, i = 0; i < start; ++i) {
      ui().ZmLvMin->click();
      expectButtonsFollowLevel(levels);
    }
    EXPECT_EQ(SymEdLevel, 0);
    for (int i = 0; i < levels - 1; ++i) {
      ui().ZmLvPls->click();
      expectButtonsFollowLevel(levels);
    }
    EXPECT_EQ(SymEdLevel, levels - 1);
  };
  Open(1);
  ASSERT_EQ(SymEdLevel, 2);
  {
    SCOPED_TRACE("terrain set of 3 levels");
    walk(3);
  }
  ui().ZmLvMin->click();
  ui().SE_EditUnitSyms->trigger();
  ASSERT_EQ(SymEdSetKind, 2);
  {
    SCOPED_TRACE("unit set of 4 levels, opened on the 54 px level");
    ASSERT_EQ(SymEdLevel, 2);
    walk(4);
  }
  // Scaling down moves to the lower level too.
  ui().ScaleDn->click();
  ASSERT_EQ(SymEdLevel, 2);
  expectButtonsFollowLevel(4);
}

TEST_F(SymbolEditorTest, UndoStackKeepsOneImagePerPressNewestFirstAndEndsAtTheOpenedImage) {
  UnitSet({10}, 1);
  Open(2);
  const QImage opened = Working();
  ASSERT_EQ(SymEdUndoStack.size(), 1u);
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(1, 1, false);
  editor->DrwGrdMouseUp(1, 1);
  const QImage afterFirst = Working();
  editor->DrwGrdMouseDown(2, 2, false);
  editor->DrwGrdMouseUp(2, 2);
  EXPECT_EQ(SymEdUndoStack.size(), 3u);
  EXPECT_EQ(SymEdTool, 8);

  editor->UnDoBtnClick();
  EXPECT_EQ(Working(), afterFirst);
  EXPECT_EQ(SymEdUndoStack.size(), 2u);
  editor->UnDoBtnClick();
  EXPECT_EQ(PixelAt(Working(), 1, 1), MakeColor(40, 100, 200));
  EXPECT_TRUE(ui().UnDoBtn->isEnabled());
  editor->UnDoBtnClick();
  EXPECT_EQ(Working(), opened);
  EXPECT_FALSE(ui().UnDoBtn->isEnabled());
  editor->UnDoBtnClick();  // nothing left: nothing changes
  EXPECT_EQ(Working(), opened);
}

TEST_F(SymbolEditorTest, ChangingLevelDiscardsTheUndoImagesOfThePreviousLevel) {
  UnitSet({10, 20}, 1);
  Open(2);
  editor->SetDrawMode(1);
  for (int i = 0; i < 4; ++i) editor->DrwGrdMouseDown(i, i, false);
  EXPECT_EQ(SymEdUndoStack.size(), 5u);
  editor->ZmLvPlsClick();
  EXPECT_EQ(SymEdUndoStack.size(), 1u);
  EXPECT_EQ(Working().size(), QSize(20, 20));
}

TEST_F(SymbolEditorTest, UndoStackIsCappedDroppingTheOldestImages) {
  UnitSet({10}, 1);
  Open(2);
  editor->SetDrawMode(1);
  for (int i = 0; i < SymEdUndoLimit + 20; ++i) editor->DrwGrdMouseDown(i % 10, i / 10 % 10, false);
  EXPECT_EQ(int(SymEdUndoStack.size()), SymEdUndoLimit);
}

TEST_F(SymbolEditorTest, SaveWritesEveryLevelAndReopensByteForByte) {
  UnitSet({10, 20}, 2);
  Open(2);
  // Paint red on level 0 and make one pixel transparent with the transparent colour; then a
  // blue pixel on level 1.
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(3, 3, false);
  editor->imgXClrClick();
  editor->DrwGrdMouseDown(4, 4, false);
  editor->ZmLvPlsClick();
  SymEdPrimaryColor = Blue;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(5, 6, false);
  editor->SaveImgClick();
  EXPECT_EQ(SymEdTool, 0);

  const symbol_data& set = UnitSymbolSets[0];
  const symbol_data_struct& s = set.Symbols[0];
  const QImage& level0 = set.LevelImages[0].Sheet;
  EXPECT_EQ(PixelAt(level0, s.Left[0] + 3, s.Top[0] + 3), Red);
  EXPECT_EQ(PixelAt(level0, s.Left[0] + 4, s.Top[0] + 4), 0);  // transparent on the sheet
  EXPECT_EQ(PixelAt(set.LevelImages[1].Sheet, s.Left[1] + 5, s.Top[1] + 6), Blue);
  EXPECT_EQ(PixelAt(Working(), 5, 6), Blue);

  // What was saved reads back and writes again byte for byte.
  const QStringList files = {"Units.ust", "Units-u1.BMP", "Units-u2.BMP"};
  QList<QByteArray> saved;
  for (const QString& f : files) saved.append(ReadAllBytes(temp.file(f)));
  FreeAllSymbolSets();
  QString path = temp.file("Units.ust");
  ASSERT_EQ(LoadSymbolSetFile(path, 2), 1);
  ASSERT_EQ(WriteSymbolSetFile(temp.file("Again.ust"), 2, -1, true), 1);
  const QStringList again = {"Again.ust", "Again-u1.BMP", "Again-u2.BMP"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadAllBytes(temp.file(again[i])), saved[i]) << again[i].toStdString();

  // Reopened, the transparent pixel shows in the transparent colour again.
  UnitSymbolSetFile = path;
  editor->ReopenOnSet();
  editor->ZmLvMinClick();
  EXPECT_EQ(PixelAt(Working(), 4, 4), Green);
  EXPECT_EQ(PixelAt(Working(), 3, 3), Red);
}

TEST_F(SymbolEditorTest, SaveWithAnEmptyNameStoresAnEmptyName) {
  UnitSet({10}, 2);
  Open(2);
  ui().SymNam->setText(QString());
  editor->SymNamChange();
  EXPECT_EQ(SymEdTool, 99);
  editor->SaveImgClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols[0].Name, QString());
  EXPECT_EQ(ui().SymGrid->item(0, 0)->text(), QString());
}

// The label under the drawing grid names the symbol being edited: a saved rename shows there at
// once, not only when the symbol is opened again.
TEST_F(SymbolEditorTest, SavingARenamedSymbolShowsTheNewNameUnderTheGrid) {
  UnitSet({10, 20}, 2);
  Open(2);
  editor->GoToSymbol(1);
  ASSERT_EQ(ui().SymNamPanCaption->text(), QStringLiteral("Unit 1 [1]"));
  ui().SymNam->setText(QStringLiteral("Tank"));
  editor->SymNamChange();
  editor->SaveImgClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols[1].Name, QStringLiteral("Tank"));
  EXPECT_EQ(ui().SymNamPanCaption->text(), QStringLiteral("Tank [1]"));
}

TEST_F(SymbolEditorTest, ClosingAfterAChangeAsksAndNoKeepsTheSetAsSaved) {
  UnitSet({10}, 1);
  Open(2);
  const QByteArray before = ReadAllBytes(temp.file("Units-u1.BMP"));
  editor->SetDrawMode(2);  // Grab Color changes no pixel but marks the symbol changed
  editor->DrwGrdMouseDown(5, 5, false);
  EXPECT_EQ(SymEdTool, 8);
  dialogs->answerButton(2);
  editor->close();
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].form.text, QStringLiteral("Save work to active symbol?"));
  EXPECT_EQ(dialogs->asked()[0].form.buttons, QStringLiteral("Yes|No"));
  EXPECT_EQ(ReadAllBytes(temp.file("Units-u1.BMP")), before);
  EXPECT_EQ(CurrentMapSymbol, -1);
}

TEST_F(SymbolEditorTest, HexTerrainPixelsOutsideTheHexStayBlackAndSaveTransparent) {
  TerrainSet(1, {20}, 2);
  Open(1);
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(0, 0, false);     // outside the hex (corner)
  editor->DrwGrdMouseDown(10, 10, false);   // inside
  EXPECT_EQ(PixelAt(Working(), 0, 0), 0);
  EXPECT_EQ(PixelAt(Working(), 10, 10), Red);
  editor->SaveImgClick();
  const symbol_data_struct& s = TerrainSymbolSets[0].Symbols[0];
  const QImage& sheet = TerrainSymbolSets[0].LevelImages[0].Sheet;
  EXPECT_EQ(PixelAt(sheet, s.Left[0], s.Top[0]), 0);
  EXPECT_EQ(PixelAt(sheet, s.Left[0] + 10, s.Top[0] + 10), Red);
  EXPECT_EQ(TerrainSymbolSets[0].LevelImages[0].Mask.constScanLine(s.Top[0])[s.Left[0]], 255);
}

TEST_F(SymbolEditorTest, PixelScaleFitsTheSymbolIntoTheGridPanel) {
  UnitSet({40}, 1);
  Open(2);
  ui().drwGrdPnl->resize(712, 584);
  editor->LayoutEditGrid();
  EXPECT_EQ(SymEdPixelScale, 14);  // min(712 / 40, 564 / 40)
  EXPECT_EQ(ui().DrwGrd->size(), QSize(560, 560));
  // A symbol larger than the panel still gets one screen pixel per symbol pixel.
  ui().drwGrdPnl->setMinimumSize(0, 0);
  ui().drwGrdPnl->resize(30, 30);
  editor->LayoutEditGrid();
  EXPECT_EQ(SymEdPixelScale, 1);
}

TEST_F(SymbolEditorTest, RectangleAndSelectionIncludeBothEndPixels) {
  UnitSet({16}, 1);
  Open(2);
  SymEdPrimaryColor = Red;
  SymEdSecondaryColor = Blue;
  editor->SetDrawMode(3);
  Drag({3, 4}, {10, 10});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const TColor c = PixelAt(Working(), x, y);
      const bool inside = x >= 3 && x <= 10 && y >= 4 && y <= 10;
      const bool edge = inside && (x == 3 || x == 10 || y == 4 || y == 10);
      if (edge) {
        EXPECT_EQ(c, Red) << x << "," << y;
      } else if (inside) {
        EXPECT_EQ(c, Blue) << x << "," << y;
      } else {
        EXPECT_NE(c, Red) << x << "," << y;
      }
    }
  // Selecting up and to the left from (10, 10) to (3, 4) takes 8 x 7 pixels from (3, 4).
  editor->SetDrawMode(21);
  Drag({10, 10}, {3, 4});
  EXPECT_EQ(SymEdClipImage.size(), QSize(8, 7));
  EXPECT_EQ(PixelAt(SymEdClipImage, 0, 0), Red);
  EXPECT_EQ(PixelAt(SymEdClipImage, 1, 1), Blue);
  EXPECT_EQ(SymEdDrawMode, 22);
  EXPECT_TRUE(ui().SetPasteMde->isEnabled());
  // The band is gone from the image after the release.
  EXPECT_EQ(PixelAt(Working(), 10, 10), Red);
}

TEST_F(SymbolEditorTest, LineIncludesItsEndPointAndFollowsThePointer) {
  UnitSet({12}, 1);
  Open(2);
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(5);
  editor->DrwGrdMouseDown(1, 1, false);
  editor->DrwGrdMouseMove(9, 1);   // a rubber band first along the top
  editor->DrwGrdMouseMove(1, 8);   // then straight down: the first band is gone
  editor->DrwGrdMouseUp(1, 8);
  for (int y = 1; y <= 8; ++y) EXPECT_EQ(PixelAt(Working(), 1, y), Red) << y;
  EXPECT_NE(PixelAt(Working(), 9, 1), Red);
  EXPECT_NE(PixelAt(Working(), 5, 1), Red);
}

TEST_F(SymbolEditorTest, FillRegionChangesOnlyTheConnectedAreaAndSwitchColorChangesAll) {
  UnitSet({10}, 1);
  Open(2);
  // A red wall in column 5 splits the symbol's colour into two areas.
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(5);
  Drag({5, 0}, {5, 9});
  const TColor fill = MakeColor(40, 100, 200);
  SymEdPrimaryColor = Blue;
  editor->SetDrawMode(6);
  editor->DrwGrdMouseDown(8, 8, false);
  EXPECT_EQ(PixelAt(Working(), 7, 3), Blue);
  EXPECT_EQ(PixelAt(Working(), 2, 3), fill);
  EXPECT_EQ(PixelAt(Working(), 5, 3), Red);
  // The transparent corner pixel is its own area of the transparent colour.
  EXPECT_EQ(PixelAt(Working(), 0, 0), Green);
  editor->SetDrawMode(7);
  editor->DrwGrdMouseDown(6, 6, true);  // every blue pixel becomes the secondary colour
  EXPECT_EQ(PixelAt(Working(), 9, 9), SymEdSecondaryColor);
  EXPECT_EQ(PixelAt(Working(), 2, 3), fill);
}

TEST_F(SymbolEditorTest, GrabColorNeverPicksPureBlackAndReturnsToTheDrawingMode) {
  UnitSet({10}, 1);
  Open(2);
  editor->WorkingImage().setPixel(2, 2, qRgb(0, 0, 0));
  editor->SetDrawMode(4);
  editor->SetDrawMode(2);
  editor->DrwGrdMouseDown(2, 2, false);
  EXPECT_EQ(SymEdPrimaryColor, NearBlack);
  EXPECT_EQ(SymEdDrawMode, 4);
  // Chosen while selecting a region, Grab Color stays.
  editor->SetDrawMode(21);
  editor->SetDrawMode(2);
  editor->DrwGrdMouseDown(1, 1, true);
  EXPECT_EQ(SymEdSecondaryColor, MakeColor(40, 100, 200));
  EXPECT_EQ(SymEdDrawMode, 2);
}

TEST_F(SymbolEditorTest, PasteCopiesTheClipAndTheRightButtonOnlyAddsAnUndoImage) {
  UnitSet({10}, 1);
  Open(2);
  SymEdClipImage = NewSheetImage(2, 2, Red);
  editor->SetDrawMode(22);
  const QImage before = Working();
  const size_t depth = SymEdUndoStack.size();
  editor->DrwGrdMouseDown(4, 4, true);
  EXPECT_EQ(Working(), before);
  EXPECT_EQ(SymEdUndoStack.size(), depth + 1);
  editor->DrwGrdMouseDown(9, 9, false);  // clipped at the edge
  EXPECT_EQ(PixelAt(Working(), 9, 9), Red);
  EXPECT_EQ(PixelAt(Working(), 8, 8), MakeColor(40, 100, 200));
}

TEST_F(SymbolEditorTest, AirbrushSetsPixelsInItsSquareOnly) {
  UnitSet({10}, 1);
  Open(2);
  SymEdPrimaryColor = Red;
  SymEdAirbrushSize = 5;
  SymEdAirbrushFlow = 5;
  editor->SetDrawMode(8);
  editor->DrwGrdMouseDown(5, 5, false);  // the test generator always answers 0: every pixel
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(PixelAt(Working(), x, y) == Red, x >= 3 && x < 7 && y >= 3 && y < 7) << x << "," << y;
}

TEST_F(SymbolEditorTest, ClearFlipMirrorAndHexOutline) {
  TerrainSet(1, {10, 20}, 1);  // vertical hexes
  UnitSet({10, 20}, 1);
  Open(2);
  editor->ZmLvMinClick();  // beside a terrain set the editor opens on the last level
  ASSERT_EQ(SymEdLevel, 0);
  SymEdSecondaryColor = Blue;
  editor->ClrImgClick();
  EXPECT_EQ(SymEdTool, 2);
  EXPECT_EQ(PixelAt(Working(), 0, 0), Blue);
  editor->WorkingImage().setPixel(0, 0, TColorToRgb(Red));
  editor->FlipSymClick();
  EXPECT_EQ(PixelAt(Working(), 0, 9), Red);
  editor->MirSymClick();
  EXPECT_EQ(PixelAt(Working(), 9, 9), Red);
  EXPECT_EQ(SymEdTool, 6);

  // The outline of the terrain set's cell at the edited level, though a unit set is edited: a
  // vertical hex of 10 has its corners at (2,0), (7,0), (9,5), (7,9), (2,9) and (0,5).
  constexpr TColor Yellow = 0x00FFFF;
  SymEdPrimaryColor = Yellow;
  editor->DrwHexClick();
  EXPECT_EQ(SymEdTool, 3);
  for (const QPoint p : {QPoint(2, 0), QPoint(4, 0), QPoint(7, 0), QPoint(9, 5), QPoint(7, 9),
                         QPoint(5, 9), QPoint(2, 9), QPoint(0, 5), QPoint(1, 2), QPoint(8, 7)})
    EXPECT_EQ(PixelAt(Working(), p.x(), p.y()), Yellow) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(5, 5), QPoint(5, 1)})
    EXPECT_EQ(PixelAt(Working(), p.x(), p.y()), Blue) << p.x() << "," << p.y();
  EXPECT_EQ(PixelAt(Working(), 9, 9), Red);
  // The other level is untouched.
  EXPECT_EQ(PixelAt(SymEdLevelImages[1], 0, 0), Green);
}

TEST_F(SymbolEditorTest, ScaleDownFillsTheLowerCellKeepingProportionsAndUndoBringsItBack) {
  UnitSet({40, 60}, 1);
  Open(2);
  editor->ZmLvPlsClick();
  SymEdSecondaryColor = Red;
  editor->ClrImgClick();
  const QImage lowerBefore = SymEdLevelImages[0];
  editor->ScaleDnClick();
  EXPECT_EQ(SymEdLevel, 0);
  EXPECT_EQ(Working().size(), QSize(40, 40));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(PixelAt(Working(), x, y), Red) << x << "," << y;
  editor->UnDoBtnClick();
  EXPECT_EQ(Working(), lowerBefore);
}

TEST_F(SymbolEditorTest, TextToolDrawsInTheFontColourAndKeepsEarlierText) {
  UnitSet({40}, 1);
  Open(2);
  editor->SetTxtMdeClick();
  EXPECT_TRUE(ui().SymTxt->isEnabled());
  SymEdFontColor = Red;
  ui().SymTxt->setText(QStringLiteral("A"));
  EXPECT_GT(CountPixels(Working(), Red), 0);
  // Changing the text redraws from the image as it was: the "A" is replaced, not added to.
  ui().SymTxt->setText(QString());
  EXPECT_EQ(CountPixels(Working(), Red), 0);
}

TEST_F(SymbolEditorTest, TheTextColourIsChosenAfterTheFont) {
  UnitSet({40}, 1);
  Open(2);
  editor->SetTxtMdeClick();
  ASSERT_TRUE(ui().TxtFnt->isEnabled());
  const QFont chosen(QStringLiteral("DejaVu Sans"), 14);
  dialogs->answerFont(chosen).answerColor(Red);
  ui().TxtFnt->click();
  EXPECT_EQ(SymEdFont.pointSize(), 14);
  EXPECT_EQ(SymEdFontColor, Red);
  ui().SymTxt->setText(QStringLiteral("H"));
  EXPECT_GT(CountPixels(Working(), Red), 0);
  // Cancelling the colour keeps the colour the text had; black stays visible.
  dialogs->answerFont(chosen).answerColor(std::nullopt);
  ui().TxtFnt->click();
  EXPECT_EQ(SymEdFontColor, Red);
  dialogs->answerFont(chosen).answerColor(TColor(0));
  ui().TxtFnt->click();
  EXPECT_EQ(SymEdFontColor, NearBlack);
  // Cancelling the font asks nothing more and changes nothing.
  dialogs->answerFont(std::nullopt);
  ui().TxtFnt->click();
  EXPECT_EQ(SymEdFontColor, NearBlack);
  EXPECT_EQ(SymEdFont.pointSize(), 14);
}

TEST_F(SymbolEditorTest, AGenuineTransparentColouredPixelKeepsItsColourThroughOpenAndSave) {
  symbol_data& set = UnitSet({10, 20}, 1);
  const symbol_data_struct& s = set.Symbols[0];
  set.LevelImages[0].Sheet.setPixel(s.Left[0] + 2, s.Top[0] + 2, TColorToRgb(Green));
  set.LevelImages[1].Sheet.setPixel(s.Left[1] + 19, s.Top[1] + 0, TColorToRgb(Green));
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  Open(2);
  // Flipping level 1 moves its green pixel; it stays a colour wherever it goes.
  editor->ZmLvPlsClick();
  editor->FlipSymClick();
  editor->ZmLvMinClick();
  // A pixel painted with the transparent colour does become transparent.
  editor->imgXClrClick();
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(5, 5, false);
  editor->SaveImgClick();
  const symbol_data& saved = UnitSymbolSets[0];
  EXPECT_EQ(PixelAt(saved.LevelImages[0].Sheet, s.Left[0] + 2, s.Top[0] + 2), Green);
  EXPECT_EQ(PixelAt(saved.LevelImages[0].Sheet, s.Left[0] + 5, s.Top[0] + 5), 0);
  EXPECT_EQ(PixelAt(saved.LevelImages[0].Sheet, s.Left[0], s.Top[0]), 0);
  EXPECT_EQ(PixelAt(saved.LevelImages[1].Sheet, s.Left[1] + 19, s.Top[1] + 19), Green);
  EXPECT_EQ(PixelAt(saved.LevelImages[1].Sheet, s.Left[1] + 0, s.Top[1] + 19), 0);  // the flipped corner
  // A second save of the unchanged symbol keeps them too.
  SymEdTool = 1;
  editor->SaveImgClick();
  EXPECT_EQ(PixelAt(UnitSymbolSets[0].LevelImages[0].Sheet, s.Left[0] + 2, s.Top[0] + 2), Green);
}

// In edition 2 the terrain set's symbols keep their names: the name box is off from the moment
// the editor opens on that set, before any click in the list, and on for a unit set. The map
// has a symbol picked, as it has once its symbols panel was used.
TEST_F(SymbolEditorTest, InEditionTwoTheNameBoxIsOffForTheTerrainSetFromTheStart) {
  TerrainSet(3, {10, 20}, 2);
  UnitSet({10, 20}, 2);
  for (int edition : {1, 2}) {
    SCOPED_TRACE(edition);
    Edition = edition;
    editor = std::make_unique<TDsnPnl_Symbols>();
    editor->resize(1066, 633);
    CurrentMapSymbol = 1;
    editor->OpenFromMainWindow(1);
    EXPECT_EQ(ui().SymNam->isEnabled(), edition == 1);
    editor->OpenFromMainWindow(2);
    EXPECT_TRUE(ui().SymNam->isEnabled());
    editor->OpenFromMainWindow(1);
    EXPECT_EQ(ui().SymNam->isEnabled(), edition == 1);
  }
}
