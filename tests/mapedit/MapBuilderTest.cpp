// The geomorphic builder driven headless on a real main window: tiles written by the program's
// own map writer are added, dragged, flipped, reordered and removed, the map is rebuilt from
// them after each change, and the tile list is saved as a map set and loaded again.
#include "MapEditFixture.h"

#include "FileText.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapSetFile.h"
#include "MapUndo.h"
#include "ModalDialogs.h"
#include "TGEOLoadTile.h"
#include "TileFolder.h"
#include "BuilderWidgets.h"
#include "NewMap.h"
#include "ResetData.h"
#include "TRIDUdaBuilder.h"
#include "ui_TMainForm.h"
#include "ui_TRIDUdaBuilder.h"

#include <QTableWidget>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {
class MapBuilderTest : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    if (IsSkipped()) return;
    QDir().mkpath(folder.file(QStringLiteral("Tessaron/Tiles")));
    TileFilePaths.clear();
    // The tile picker picks the tile the test names.
    previousRunner = SetModalRunner([this](QDialog& dialog) {
      auto* picker = qobject_cast<TGEOLoadTile*>(&dialog);
      if (!picker) {
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        return int(QDialog::Rejected);
      }
      pickerShown = true;
      const int row = int(TileFilePaths.indexOf(nextTile));
      if (row < 0) picker->Button3Click();
      else {
        picker->GeoGridClick(row);
        picker->Button2Click();
      }
      return picker->result();
    });
    form = make();
    // The tiles use the shipped terrain set, which the sample map opens.
    ASSERT_EQ(form->OpenMap(sample, false), 1);
    tileA = makeTile(QStringLiteral("A.qm3"), 20, 10, 1);
    tileB = makeTile(QStringLiteral("B.qm3"), 20, 10, 2);
    ResetAllData();
    form->ShowNoMapState();
    GeoTiles.clear();
    MapChanged = 0;
    builder = &MapBuilderWindow(*form);
    builder->FirstPaint = false;  // the start question has a test of its own
  }
  void TearDown() override {
    if (previousRunner) SetModalRunner(previousRunner);
    form.reset();
    TileFilePaths.clear();
    GeoTiles.clear();
    MapSetPath.clear();
    MapEditFixture::TearDown();
  }
  // A tile of columns x rows whose first symbol layer holds `symbol` in every hex.
  QString makeTile(const QString& name, int columns, int rows, int symbol) {
    BuildNewMapLayers(columns, rows, 3, 0);
    const int layer = firstSymbolLayer();
    EXPECT_GE(layer, 0);
    for (map_ter_sym_struct& hex : MapLayers[size_t(layer)].Symbols) hex = {symbol};
    const QString path = folder.file(QStringLiteral("Tessaron/Tiles/") + name);
    EXPECT_EQ(WriteMapFile(path), 1);
    return path;
  }
  static int firstSymbolLayer() {
    for (int slot : LayerDrawOrder)
      if (MapLayers[size_t(slot)].Kind == LayerSymbols) return slot;
    return -1;
  }
  // The first symbol of a hex of the built map's first symbol layer; -1 when it has none.
  static int symbolAt(int column, int row) {
    const int layer = firstSymbolLayer();
    if (layer < 0) return -1;
    const auto& hexes = MapLayers[size_t(layer)].Symbols;
    const size_t hex = size_t(row * MapData.Columns + column);
    if (hex >= hexes.size() || hexes[hex].empty()) return -1;
    return hexes[hex][0];
  }
  void openBuilder() {
    form->form()->MM_Tessaron->trigger();
    QCoreApplication::processEvents();
  }
  void addTile(const QString& path) {
    nextTile = path;
    pickerShown = false;
    builder->AddTileClick();
    EXPECT_TRUE(pickerShown);
  }
  // Tile B flipped beside tile A, built into one map of 40 x 11 hexes.
  static void expectFlippedPairBuilt() {
    ASSERT_EQ(GeoTiles.size(), 2u);
    EXPECT_EQ(GeoTiles[1].FirstColumn, 20);
    EXPECT_EQ(GeoTiles[1].Flip, 1);
    EXPECT_TRUE(MapData.Loaded);
    EXPECT_EQ(MapData.Columns, 40);
    EXPECT_EQ(MapData.Rows, 11);
    EXPECT_EQ(symbolAt(0, 0), 1);
  }
  // The builder with tile A placed and tile B beside it.
  void openWithBothTiles() {
    openBuilder();
    addTile(tileA);
    addTile(tileB);
  }
  QString gridText(int row, int column) const {
    QTableWidgetItem* item = builder->form()->GeoGrid->item(row, column);
    return item ? item->text() : QString();
  }
  // The preview pixel that shows a map hex, at the preview's scale.
  QPoint previewPoint(QPoint hex) const {
    const float s = builder->PreviewScale;
    return QPoint(int((float(hex.x()) + 0.5f) / s), int((float(hex.y()) + 0.5f) / s));
  }
  // Drags in the preview from the pixel of one map hex to that of another.
  void dragInPreview(QPoint fromHex, QPoint toHex) {
    QWidget* preview = builder->form()->JMap;
    const QPoint from = previewPoint(fromHex);
    const QPoint to = previewPoint(toHex);
    QTest::mousePress(preview, Qt::LeftButton, {}, from);
    QTest::mouseMove(preview, to);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
  }

  std::unique_ptr<TMainForm> form;
  TRIDUdaBuilder* builder = nullptr;
  QString tileA, tileB;
  QString nextTile;
  bool pickerShown = false;
  std::function<int(QDialog&)> previousRunner;
};
}  // namespace

TEST_F(MapBuilderTest, TheCommandShowsTheBuilderAndLocksTheMapMenus) {
  EXPECT_TRUE(form->form()->MM_Tessaron->isEnabled());
  openBuilder();
  EXPECT_TRUE(builder->isVisible());
  EXPECT_TRUE(MapBuilderShown);
  EXPECT_FALSE(form->form()->MM_File->menuAction()->isEnabled());
  EXPECT_FALSE(form->form()->MM_Maps->menuAction()->isEnabled());
  EXPECT_FALSE(form->form()->pnlMapEdtSpdBtns->isEnabled());
  EXPECT_FALSE(form->form()->SB_SymEdt->isEnabled());
}

TEST_F(MapBuilderTest, TheOpenMapIsOfferedForSavingFirst) {
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapChanged = 0;
  // Asked even without changes, since the map is about to become the first tile; Cancel stops.
  dialogs.answerButton(3);
  form->form()->MM_Tessaron->trigger();
  EXPECT_FALSE(builder->isVisible());
  EXPECT_TRUE(form->form()->MM_File->menuAction()->isEnabled());
  EXPECT_EQ(MapChanged, 0);  // still unchanged: a later Close asks nothing
  dialogs.answerButton(2);
  form->form()->MM_Tessaron->trigger();
  EXPECT_TRUE(builder->isVisible());
  // The open map is the first tile, placed at the corner.
  ASSERT_EQ(GeoTiles.size(), 1u);
  EXPECT_EQ(GeoTiles[0].FirstColumn, 0);
  EXPECT_EQ(builder->form()->GeoGrid->rowCount(), 1);
}

TEST_F(MapBuilderTest, TheBuiltMapKeepsNoUndoStepOfTheMapOpenBefore) {
  ASSERT_EQ(form->OpenMap(tileA, false), 1);
  RecordMapEdit(QStringLiteral("Terrain Change"));
  ASSERT_TRUE(form->form()->UnDoIt->isEnabled());
  dialogs.answerButton(2);  // No: the map is not saved
  openBuilder();
  addTile(tileB);
  ASSERT_EQ(MapData.Columns, 40);  // built from both tiles
  // The step belonged to tile A alone: an Undo must not bring it back over the built map.
  EXPECT_TRUE(MapData.UndoList.empty());
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled());
}

TEST_F(MapBuilderTest, AddedTilesAreBuiltSideBySide) {
  openBuilder();
  addTile(tileA);
  ASSERT_EQ(GeoTiles.size(), 1u);
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapData.Columns, 20);
  EXPECT_EQ(MapPath, QStringLiteral("new_map.qm3"));
  EXPECT_EQ(MapUntitled, 1);
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("new_map.qm3 (Map)")));
  EXPECT_EQ(gridText(0, 0), QStringLiteral("A.qm3"));
  EXPECT_EQ(gridText(0, 1), QStringLiteral("(0,0)-(10,20)"));
  EXPECT_TRUE(builder->form()->XMap->isEnabled());
  EXPECT_TRUE(builder->form()->Button2->isEnabled());

  addTile(tileB);
  ASSERT_EQ(GeoTiles.size(), 2u);
  EXPECT_EQ(GeoTiles[1].FirstColumn, 20);
  EXPECT_EQ(GeoTiles[1].FirstRow, 0);
  EXPECT_EQ(MapData.Columns, 40);
  EXPECT_EQ(MapData.Rows, 10);
  EXPECT_EQ(symbolAt(0, 0), 1);
  EXPECT_EQ(symbolAt(25, 3), 2);
  EXPECT_TRUE(builder->SetChanged);
  EXPECT_EQ(builder->SelectedTile, 1);
  EXPECT_EQ(gridText(1, 1), QStringLiteral("(0,20)-(10,40)"));
  // The picker was cancelled: nothing changes.
  builder->SetChanged = false;
  addTile(QString());
  EXPECT_EQ(GeoTiles.size(), 2u);
  EXPECT_FALSE(builder->SetChanged);
}

TEST_F(MapBuilderTest, RemovingTheNextToLastTilePutsTheOtherAtTheCorner) {
  openWithBothTiles();
  builder->GeoGridClick(0);
  builder->form()->XMap->click();
  ASSERT_EQ(GeoTiles.size(), 1u);
  EXPECT_EQ(GeoTiles[0].FirstColumn, 0);
  EXPECT_EQ(GeoTiles[0].FirstRow, 0);
  EXPECT_EQ(MapData.Columns, 20);
  EXPECT_EQ(symbolAt(0, 0), 2);
  builder->form()->XMap->click();
  EXPECT_TRUE(GeoTiles.empty());
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_FALSE(builder->SetChanged);
  EXPECT_FALSE(builder->form()->XMap->isEnabled());
  EXPECT_FALSE(builder->form()->GeoGrid->isEnabled());
}

TEST_F(MapBuilderTest, DraggingTheOnlyTileDoesNothing) {
  openBuilder();
  addTile(tileA);
  builder->SetChanged = false;
  dragInPreview(QPoint(2, 2), QPoint(60, 40));
  EXPECT_EQ(GeoTiles[0].FirstColumn, 0);
  EXPECT_EQ(GeoTiles[0].FirstRow, 0);
  EXPECT_FALSE(builder->SetChanged);
  EXPECT_EQ(builder->DraggedTile, -1);
}

TEST_F(MapBuilderTest, ADraggedTileSnapsToItsNeighbourOrReturns) {
  openWithBothTiles();
  builder->SetChanged = false;
  // Two small tiles fill the preview, several pixels a hex.
  ASSERT_LT(builder->PreviewScale, 0.5f);
  // Onto tile A's corner: refused, B goes back.
  dragInPreview(QPoint(22, 2), QPoint(1, 1));
  EXPECT_EQ(GeoTiles[1].FirstColumn, 20);
  EXPECT_EQ(GeoTiles[1].FirstRow, 0);
  EXPECT_FALSE(builder->SetChanged);
  // Below A: B snaps to A's bottom edge, and the map grows downwards.
  dragInPreview(QPoint(22, 2), QPoint(5, 12));
  EXPECT_EQ(GeoTiles[1].FirstColumn, 0);
  EXPECT_EQ(GeoTiles[1].FirstRow, 10);
  EXPECT_TRUE(builder->SetChanged);
  EXPECT_EQ(MapData.Columns, 20);
  EXPECT_EQ(MapData.Rows, 20);
  EXPECT_EQ(symbolAt(3, 15), 2);
  EXPECT_EQ(gridText(1, 1), QStringLiteral("(10,0)-(20,20)"));
  EXPECT_EQ(builder->DragStartColumn, -1);
}

TEST_F(MapBuilderTest, FlipMirrorAndOrderAreRebuilt) {
  openWithBothTiles();
  builder->SetChanged = false;
  builder->form()->FlipBtn->click();
  EXPECT_EQ(GeoTiles[1].Flip, 1);
  EXPECT_TRUE(builder->SetChanged);
  EXPECT_EQ(gridText(1, 1), QStringLiteral("(0,20)-(10,40) (F)"));
  // A flipped tile on vertical hexes takes one row more.
  EXPECT_EQ(MapData.Rows, 11);
  builder->form()->MirrorBtn->click();
  EXPECT_EQ(gridText(1, 1), QStringLiteral("(0,20)-(10,40) (F) (M)"));
  {
    // The marks show: the cell lies within the list and holds its whole text.
    QTableWidget* grid = builder->form()->GeoGrid;
    QCoreApplication::processEvents();
    const QRect cell = grid->visualItemRect(grid->item(1, 1));
    EXPECT_TRUE(grid->viewport()->rect().contains(cell));
    EXPECT_GE(cell.width(), grid->fontMetrics().horizontalAdvance(gridText(1, 1)));
  }
  EXPECT_EQ(MapData.Rows, 10);
  // Moving B up puts it first; it stays selected. At the top it moves no further.
  builder->form()->MoveUp->click();
  EXPECT_EQ(gridText(0, 0), QStringLiteral("B.qm3"));
  EXPECT_EQ(gridText(1, 0), QStringLiteral("A.qm3"));
  EXPECT_EQ(builder->SelectedTile, 0);
  builder->form()->MoveUp->click();
  EXPECT_EQ(gridText(0, 0), QStringLiteral("B.qm3"));
  builder->form()->MoveDown->click();
  EXPECT_EQ(gridText(1, 0), QStringLiteral("B.qm3"));
  EXPECT_EQ(builder->SelectedTile, 1);
}

TEST_F(MapBuilderTest, DoneTurnsTheBuiltMapIntoAMapThatCanBeSaved) {
  openWithBothTiles();
  ASSERT_TRUE(builder->SetChanged);
  dialogs.answerButton(2);  // "Save changes to geomorpic map set?" No
  builder->form()->OK->click();
  EXPECT_FALSE(builder->isVisible());
  EXPECT_FALSE(MapBuilderShown);
  EXPECT_EQ(MapKind, 1);
  EXPECT_EQ(MapPath, QStringLiteral("new_map.qm3"));
  EXPECT_EQ(MapUntitled, 1);
  EXPECT_TRUE(form->form()->MM_File->menuAction()->isEnabled());
  ASSERT_TRUE(form->form()->MM_SaveMapAs->isEnabled());
  const QString saved = folder.file(QStringLiteral("Maps/Built.qm3"));
  dialogs.answerSave(saved);
  form->form()->MM_SaveMapAs->trigger();
  ASSERT_TRUE(QFileInfo::exists(saved));
  ResetAllData();
  ASSERT_EQ(form->OpenMap(saved, false), 1);
  EXPECT_EQ(MapKind, 1);
  EXPECT_EQ(MapData.Columns, 40);
}

TEST_F(MapBuilderTest, ASavedSetLoadsAgainWithItsTiles) {
  openWithBothTiles();
  builder->form()->FlipBtn->click();
  const QString set = folder.file(QStringLiteral("Maps/Pair.qg3"));
  dialogs.answerSave(set);
  builder->form()->Button2->click();
  ASSERT_TRUE(QFileInfo::exists(set));
  const QString builtMap = folder.file(QStringLiteral("Maps/Pair.QM3"));
  EXPECT_TRUE(QFileInfo::exists(builtMap));
  EXPECT_FALSE(builder->SetChanged);
  EXPECT_EQ(MapSetPath, set);
  EXPECT_EQ(MapPath, builtMap);
  EXPECT_EQ(MapUntitled, 0);
  EXPECT_EQ(ReadAllBytes(set).left(8), Hex("00 00 00 02 00 00 01 2C"));

  builder->ClearGeomorphicMapClick();
  EXPECT_TRUE(GeoTiles.empty());
  EXPECT_FALSE(MapData.Loaded);

  dialogs.answerOpen(set);
  builder->form()->Button3->click();
  ASSERT_NO_FATAL_FAILURE(expectFlippedPairBuilt());
  EXPECT_EQ(gridText(1, 1), QStringLiteral("(0,20)-(10,40) (F)"));
  EXPECT_EQ(builder->SelectedTile, 0);
  EXPECT_EQ(MapPath, QStringLiteral("new_map.qm3"));
  EXPECT_FALSE(builder->SetChanged);
}

TEST_F(MapBuilderTest, ASetWhoseTileIsGoneIsNotLoaded) {
  openWithBothTiles();
  const QString set = folder.file(QStringLiteral("Maps/Pair.qg3"));
  dialogs.answerSave(set);
  builder->form()->Button2->click();
  builder->ClearGeomorphicMapClick();
  ASSERT_TRUE(QFile::remove(tileB));
  dialogs.answerOpen(set);
  dialogs.expectSystemBox();  // "Error loading riduda file set."
  builder->form()->Button3->click();
  EXPECT_TRUE(GeoTiles.empty());
  EXPECT_TRUE(MapSetPath.isEmpty());
  EXPECT_FALSE(MapData.Loaded);
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Error loading riduda file set."));
}

TEST_F(MapBuilderTest, ALoadedSetsTilesTakeTheSizeOfTheirFiles) {
  // A set that claims tile A (20 x 10) is 1000 x 998, and tile B beside it 500 x 2.
  auto claimed = [](const char* name, int column, int columns, int rows, int flip) {
    geo_maps_struct tile;
    tile.MapPath = name;
    tile.FirstColumn = column;
    tile.FirstRow = 0;
    tile.Columns = columns;
    tile.Rows = rows;
    tile.Flip = flip;
    return tile;
  };
  GeoTiles = {claimed("A.qm3", 0, 1000, 998, 0), claimed("B.qm3", 20, 500, 2, 1)};
  const QString set = folder.file(QStringLiteral("Tessaron/Tiles/Claims.qg3"));
  ASSERT_EQ(WriteMapSetFile(set), 1);
  GeoTiles.clear();
  openBuilder();
  dialogs.answerOpen(set);
  builder->form()->Button3->click();
  ASSERT_EQ(GeoTiles.size(), 2u);
  EXPECT_EQ(GeoTiles[0].Columns, 20);
  EXPECT_EQ(GeoTiles[0].Rows, 10);
  EXPECT_EQ(GeoTiles[1].Columns, 20);
  EXPECT_EQ(GeoTiles[1].Rows, 10);
  ASSERT_NO_FATAL_FAILURE(expectFlippedPairBuilt());
}

TEST_F(MapBuilderTest, ASetThatCannotBeWrittenIsNotReportedAsSaved) {
  openBuilder();
  addTile(tileA);
  ASSERT_TRUE(builder->SetChanged);
  dialogs.answerSave(folder.file(QStringLiteral("No Such Folder/Set.qg3")));
  dialogs.answerStandard(StandardButton::Ok);  // "Could not open selected file for write: ..."
  EXPECT_EQ(builder->SaveMapSet(0), 0);
  EXPECT_TRUE(builder->SetChanged);
  EXPECT_TRUE(MapSetPath.isEmpty());
  EXPECT_EQ(MapPath, QStringLiteral("new_map.qm3"));
  EXPECT_EQ(MapUntitled, 1);
}

TEST_F(MapBuilderTest, ASaveThatFailsOnTheWayLeavesTheSetAndItsBuiltMapBothAsTheyWere) {
  openWithBothTiles();
  const QString set = folder.file(QStringLiteral("Maps/Pair.qg3"));
  const QString builtMap = folder.file(QStringLiteral("Maps/Pair.QM3"));
  dialogs.answerSave(set);
  ASSERT_EQ(builder->SaveMapSet(0), 1);
  const QByteArray oldSet = ReadAllBytes(set);
  const QByteArray oldMap = ReadAllBytes(builtMap);
  const QString savedMapPath = MapPath;
  // The device fills up within the set (its first bytes written), or after the whole set and
  // within the built map: the box names the file that failed, and why.
  struct Case {
    const char* name;
    long limit;
    QString box;
  };
  const QString why = QStringLiteral("\nThe file could not be written: ") +
                      QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.');
  const Case cases[] = {
      {"within the set", 64, QStringLiteral("Could not open selected file for write: ") + set + why},
      {"within the built map", 1024, QStringLiteral("Could not save map file: ") + builtMap + why}};
  ASSERT_LT(64, oldSet.size());
  ASSERT_LT(oldSet.size(), 1024);
  ASSERT_LT(1024, oldMap.size());
  builder->form()->FlipBtn->click();  // a change to save: the set's and the map's bytes differ
  ASSERT_TRUE(builder->SetChanged);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.answerSave(set);
    dialogs.answerStandard(StandardButton::Ok);  // "Could not ...: <the file that failed>"
    {
      FileSizeLimit full(c.limit);
      EXPECT_EQ(builder->SaveMapSet(0), 0);
    }
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().text, c.box);
    EXPECT_EQ(ReadAllBytes(set), oldSet);
    EXPECT_EQ(ReadAllBytes(builtMap), oldMap);
    EXPECT_TRUE(LeftoverTemporaries(folder.file(QStringLiteral("Maps"))).isEmpty());
    EXPECT_TRUE(builder->SetChanged);
    EXPECT_EQ(MapSetPath, set);
    EXPECT_EQ(MapPath, savedMapPath);
  }
  // With room again both are replaced.
  dialogs.answerSave(set);
  ASSERT_EQ(builder->SaveMapSet(0), 1);
  EXPECT_NE(ReadAllBytes(set), oldSet);
  EXPECT_NE(ReadAllBytes(builtMap), oldMap);
}

// Another run saved the same set after this one read it: the save asks once before it replaces
// the set or its built map. No keeps both as the other run left them and says nothing more.
TEST_F(MapBuilderTest, ASaveAsksBeforeItReplacesASetChangedOnDiskSinceItWasRead) {
  openWithBothTiles();
  const QString set = folder.file(QStringLiteral("Maps/Pair.qg3"));
  const QString builtMap = folder.file(QStringLiteral("Maps/Pair.QM3"));
  dialogs.answerSave(set);
  ASSERT_EQ(builder->SaveMapSet(0), 1);
  dialogs.answerOpen(set);
  builder->form()->Button3->click();  // the set read again, as a second run would have it
  ASSERT_EQ(GeoTiles.size(), 2u);
  const QByteArray theirs = ReadAllBytes(set) + QByteArray("another run's save");
  WriteAllBytes(set, theirs);
  const QByteArray map = ReadAllBytes(builtMap);
  builder->form()->FlipBtn->click();
  ASSERT_TRUE(builder->SetChanged);
  const size_t before = dialogs.asked().size();
  dialogs.answerSave(set).answerButton(2);
  EXPECT_EQ(builder->SaveMapSet(0), 0);
  ASSERT_EQ(dialogs.asked().size(), before + 2) << "the save dialog and one question";
  EXPECT_EQ(dialogs.asked().back().form.caption, QStringLiteral("File Changed"));
  EXPECT_EQ(ReadAllBytes(set), theirs);
  EXPECT_EQ(ReadAllBytes(builtMap), map);
  EXPECT_TRUE(builder->SetChanged);
  dialogs.answerSave(set).answerButton(1);
  ASSERT_EQ(builder->SaveMapSet(0), 1);
  EXPECT_NE(ReadAllBytes(set), theirs);
  EXPECT_NE(ReadAllBytes(builtMap), map);
  EXPECT_EQ(dialogs.asked().size(), before + 4);
}

TEST_F(MapBuilderTest, TheStartQuestionComesOnceAndLeadsToAddTile) {
  builder->FirstPaint = true;
  dialogs.answerButton(2);  // "Create Map"
  nextTile = tileA;
  openBuilder();
  QCoreApplication::processEvents();
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().front().caption, QStringLiteral("GeoMorphic Map Builder"));
  EXPECT_EQ(dialogs.asked().front().text, QStringLiteral("How would you like to begin?"));
  EXPECT_EQ(GeoTiles.size(), 1u);
  EXPECT_TRUE(MapData.Loaded);
  dialogs.answerButton(2);  // Done: save the set? No
  builder->form()->OK->click();
  // Opened again: only the question about saving the built map, no start question.
  const size_t asked = dialogs.asked().size();
  dialogs.answerButton(2);
  openBuilder();
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.asked().size(), asked + 1);
  EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Save Map"));
  EXPECT_TRUE(builder->isVisible());
}

TEST_F(MapBuilderTest, GeneratingTileImagesBringsTheTilesBack) {
  openWithBothTiles();
  builder->form()->FlipBtn->click();
  const bool changed = builder->SetChanged;
  builder->GenerateTileImagesClick();
  // Outside the maker's "MARN Shared" installation no picture is written (the tile picker's
  // tests make them inside one).
  EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Tessaron/Tiles/A.bmp"))));
  // The tile list, the built map and the builder's state are as before; the scratch set is gone.
  ASSERT_NO_FATAL_FAILURE(expectFlippedPairBuilt());
  EXPECT_EQ(builder->SetChanged, changed);
  EXPECT_TRUE(MapSetPath.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("tmp.qg3"))));
}

TEST_F(MapBuilderTest, EditionFourPlacesTilesByTypedPositions) {
  builder = nullptr;
  form.reset();
  form = make("4");
  builder = &MapBuilderWindow(*form);
  builder->FirstPaint = false;
  openWithBothTiles();
  ASSERT_EQ(builder->SelectedTile, 1);
  StepSpinBox* column = builder->form()->UpDown1;
  ASSERT_TRUE(column->isEnabled());
  EXPECT_EQ(column->value(), 20);
  // Vertical hexes: the column steps by two, and a step renames the rebuild button.
  column->stepBy(1);
  EXPECT_EQ(column->value(), 22);
  EXPECT_EQ(builder->form()->MergeBtn->text(), QStringLiteral(">>> Build Map <<<"));
  EXPECT_EQ(GeoTiles[1].FirstColumn, 20);  // nothing moves before the rebuild
  builder->form()->UpDown2->setValue(3);
  builder->form()->MergeBtn->click();
  // On vertical hexes only columns keep to pairs: the typed row stays as it is.
  EXPECT_EQ(GeoTiles[1].FirstColumn, 22);
  EXPECT_EQ(GeoTiles[1].FirstRow, 3);
  EXPECT_EQ(MapData.Columns, 42);
  EXPECT_EQ(MapData.Rows, 13);
  EXPECT_FALSE(builder->form()->MergeBtn->isEnabled());
  EXPECT_TRUE(builder->SetChanged);
  // Typing asks for a rebuild; switching tiles keeps what was typed for the one left.
  column->editor()->selectAll();
  QTest::keyClicks(column->editor(), QStringLiteral("23"));
  EXPECT_TRUE(builder->form()->MergeBtn->isEnabled());
  builder->GeoGridClick(0);
  EXPECT_EQ(GeoTiles[1].FirstColumn, 23);
  EXPECT_EQ(builder->form()->UpDown1->value(), 0);
  builder->form()->MergeBtn->click();
  EXPECT_EQ(GeoTiles[1].FirstColumn, 24);  // an odd column is rounded up
}

TEST_F(MapBuilderTest, AboutNamesTheVersion) {
  dialogs.expectSystemBox();
  builder->AboutClick();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Vantrel Version 1.22"));
}

// A design mode left running when the builder opens ends with its panel: the builder rebuilds
// the map, and a click on it must not still set elevations.
TEST_F(MapBuilderTest, ABasicDesignModeEndsBeforeTheBuilderOpens) {
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapChanged = 0;
  form->form()->Quick_Elv->click();
  ASSERT_EQ(DesignMode, 10);
  dialogs.answerButton(2);  // the map is not saved first
  openBuilder();
  EXPECT_TRUE(builder->isVisible());
  EXPECT_EQ(DesignMode, 0);
  EXPECT_EQ(ActiveLayer, -1);
}

// The tile list is saved as a map set: the builder takes no tile beyond what a map set holds.
TEST_F(MapBuilderTest, NoTileIsAddedBeyondWhatAMapSetHolds) {
  openBuilder();
  addTile(tileA);
  ASSERT_EQ(GeoTiles.size(), 1u);
  GeoTiles.resize(size_t(MaxMapSetTiles), GeoTiles[0]);
  nextTile = tileB;
  pickerShown = false;
  dialogs.expectSystemBox();
  builder->AddTileClick();
  EXPECT_FALSE(pickerShown);
  EXPECT_EQ(GeoTiles.size(), size_t(MaxMapSetTiles));
  GeoTiles.resize(1);
}

// Tiles in a folder whose name the set file cannot keep: the build reads both, and the set,
// saved beside them, stores their names, by which they are found beside it again.
TEST_F(MapBuilderTest, TilesInAFolderBeyondLatin1AreBuiltAndFoundAgainBesideTheirSet) {
  const QString tiles = folder.file(QStringLiteral("\u5730\u56F3/"));
  ASSERT_TRUE(QDir().mkpath(tiles));
  ASSERT_TRUE(QFile::copy(tileA, tiles + QStringLiteral("A.qm3")));
  ASSERT_TRUE(QFile::copy(tileB, tiles + QStringLiteral("B.qm3")));
  openBuilder();
  const QString shippedTiles = TileFolder;
  TileFolder = tiles;
  TileFilePaths.clear();
  addTile(tiles + QStringLiteral("A.qm3"));
  addTile(tiles + QStringLiteral("B.qm3"));
  ASSERT_EQ(GeoTiles.size(), 2u);
  EXPECT_EQ(GeoTiles[1].MapPath, tiles + QStringLiteral("B.qm3"));
  EXPECT_EQ(MapData.Columns, 40);
  EXPECT_EQ(symbolAt(0, 0), 1);
  EXPECT_EQ(symbolAt(20, 0), 2);

  const QString set = tiles + QStringLiteral("Pair.qg3");
  dialogs.answerSave(set);
  ASSERT_EQ(builder->SaveMapSet(0), 1);
  const QByteArray bytes = ReadAllBytes(set);
  EXPECT_TRUE(bytes.contains(QByteArray("A.qm3", 6)));
  EXPECT_TRUE(bytes.contains(QByteArray("B.qm3", 6)));
  builder->ClearGeomorphicMapClick();
  // Only the folder beside the set holds them now.
  TileFolder = shippedTiles;
  dialogs.answerOpen(set);
  builder->form()->Button3->click();
  ASSERT_EQ(GeoTiles.size(), 2u);
  EXPECT_EQ(GeoTiles[0].MapPath, tiles + QStringLiteral("A.qm3"));
  EXPECT_EQ(GeoTiles[1].MapPath, tiles + QStringLiteral("B.qm3"));
  EXPECT_EQ(symbolAt(0, 0), 1);
  EXPECT_EQ(symbolAt(20, 0), 2);
}

// A tile whose own name the set file cannot keep is built like any other, but the set is not
// saved: the box names the name, and neither the set nor its built map is written.
TEST_F(MapBuilderTest, ATileNameTheSetCannotKeepIsBuiltButTheSetIsRefused) {
  const QString wide = folder.file(QStringLiteral("Tessaron/Tiles/\u4E00go.qm3"));
  ASSERT_TRUE(QFile::copy(tileA, wide));
  TileFilePaths.clear();
  openBuilder();
  addTile(wide);
  addTile(tileB);
  EXPECT_EQ(symbolAt(0, 0), 1);
  EXPECT_EQ(symbolAt(20, 0), 2);

  const QString set = folder.file(QStringLiteral("Maps/Pair.qg3"));
  dialogs.answerSave(set);
  dialogs.answerStandard(StandardButton::Ok);
  EXPECT_EQ(builder->SaveMapSet(0), 0);
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Could not open selected file for write: ") + set +
                                             QStringLiteral("\n") + RefusedTextNote(QStringLiteral("\u4E00go.qm3")));
  EXPECT_FALSE(QFile::exists(set));
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Maps/Pair.QM3"))));
  EXPECT_TRUE(builder->SetChanged);
  EXPECT_TRUE(MapSetPath.isEmpty());
}

// A tile that can no longer be read stops the build: a note names it, the map stays as it was
// built before, and a save of the set writes nothing.
TEST_F(MapBuilderTest, ATileThatCannotBeReadIsNamedAndNothingIsBuiltOrSaved) {
  openWithBothTiles();
  ASSERT_EQ(symbolAt(20, 0), 2);
  ASSERT_TRUE(QFile::remove(tileB));
  dialogs.expectNote();
  builder->form()->FlipBtn->click();
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_TRUE(dialogs.asked().back().text.contains(tileB)) << dialogs.asked().back().text.toStdString();
  EXPECT_EQ(MapData.Columns, 40);
  EXPECT_EQ(symbolAt(0, 0), 1);
  EXPECT_EQ(symbolAt(20, 0), 2) << "the map built before stays";

  const QString set = folder.file(QStringLiteral("Maps/Pair.qg3"));
  dialogs.expectNote();
  EXPECT_EQ(builder->SaveMapSet(0), 0);
  EXPECT_FALSE(QFile::exists(set));
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Maps/Pair.QM3"))));
  EXPECT_TRUE(builder->SetChanged);
}
