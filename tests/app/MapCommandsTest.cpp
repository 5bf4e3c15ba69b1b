// Map file commands on the shipped sample map, headless: open (menu, command line), a bad
// file keeping the open map, save, save as, close, undo and the automatic backup.
#include "Edition.h"
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "MapRenderer.h"
#include "Preferences.h"
#include "SymbolSetModel.h"
#include "RecentFiles.h"
#include "TestSupport.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {
class MapCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
    CopySampleMapData(folder.path());
    sample = folder.file("Maps/Sample Map.qm3");
  }
  std::unique_ptr<TMainForm> make(QStringList arguments = {}) {
    return ShowMainWindow(folder.path(), 2, arguments);
  }
  void TearDown() override { ForgetMainWindowMap(); }
  // Gives the open map a picture layer with one picture named `stored`, made from a small
  // picture written at `file`, and saves the map where it lies.
  void AddPictureLayer(const QString& file, const QString& stored) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    ASSERT_TRUE(picture.save(file));
    const int slot = AllocImageLayer();
    LayerDrawOrder.push_back(slot);
    map_image_struct image;
    image.FileName = stored;
    image.Position = {QPoint(0, 0)};
    MapLayers[slot].Images.push_back(image);
    LoadImageLayerFiles();
    ASSERT_EQ(WriteMapFile(MapPath), 1);
  }
  // Whether every picture of the open map has its bitmap.
  static bool PicturesLoaded() {
    int pictures = 0;
    for (const layer_struct& layer : MapLayers)
      for (const map_image_struct& image : layer.Images) {
        if (image.Pictures.empty() || !image.Pictures[0] || image.Pictures[0]->isNull()) return false;
        ++pictures;
      }
    return pictures > 0;
  }
  static QStringList FilesIn(const QString& path) {
    return QDir(path).entryList(QDir::Files, QDir::Name);
  }
  TempFolder folder;
  TestDialogs dialogs;
  QString sample;
};
}  // namespace

TEST_F(MapCommandsTest, OpenFromTheMenuShowsTheMapAndRecordsIt) {
  auto form = make();
  dialogs.answerOpen(sample);
  form->OpenMapFileClick();
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_GT(MapData.HexCount, 0);
  EXPECT_EQ(MapPath, sample);
  EXPECT_EQ(ZoomPercent, 100);
  ASSERT_FALSE(RecentMaps.empty());
  EXPECT_EQ(RecentMaps[0], sample);
  Ui::TMainForm* ui = form->form();
  EXPECT_TRUE(ui->MM_CloseMap->isEnabled());
  EXPECT_TRUE(ui->SB_SaveMap->isEnabled());
  EXPECT_TRUE(ui->MM_SaveMapAs->isEnabled());
  EXPECT_TRUE(form->AutoSaveTimer.isActive());
  EXPECT_EQ(ui->StatusBar->text(), QStringLiteral("Map Active."));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel - Sample Map.qm3 (Map)"));
  EXPECT_EQ(ui->zmCombo->currentText(), QStringLiteral("100%"));
  // The view shows the map, not the black start screen.
  int coloured = 0;
  for (int y = 0; y < ViewImage.height(); y += 4)
    for (int x = 0; x < ViewImage.width(); x += 4)
      if ((ViewImage.pixel(x, y) & 0xFFFFFF) != 0) ++coloured;
  EXPECT_GT(coloured, 100);
}

TEST_F(MapCommandsTest, CommandLineMapOpensAfterTheFirstPaint) {
  auto form = make({sample});
  for (int i = 0; i < 20 && !MapData.Loaded; ++i) {
    form->form()->MapWin->repaint();
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(OpenCommandLinePending, 0);
}

TEST_F(MapCommandsTest, ADamagedFileKeepsTheMapThatWasOpen) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int hexes = MapData.HexCount;
  QByteArray bytes = ReadAllBytes(sample);
  const QString damaged = folder.file("Maps/Damaged.qm3");
  WriteAllBytes(damaged, bytes.left(bytes.size() / 3));
  dialogs.onUnexpected = [](const QString&) {};  // the reader's own message, whatever its kind
  EXPECT_EQ(form->OpenMap(damaged, false), 0);
  EXPECT_FALSE(dialogs.asked().empty());  // the user is told
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapPath, sample);
  EXPECT_EQ(MapData.HexCount, hexes);
  EXPECT_FALSE(TerrainSymbolSets.empty());
  form->RedrawMap();
}

// A chosen map that cannot be opened at all (and whose name is found nowhere else) gets a box
// naming it and why, and the map that was open stays.
TEST_F(MapCommandsTest, AChosenMapThatCannotBeOpenedIsNamedWithTheReason) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString maps = folder.file("Maps/");
  ASSERT_TRUE(QFile::link(maps + "LoopB.qm3", maps + "LoopA.qm3"));
  ASSERT_TRUE(QFile::link(maps + "LoopA.qm3", maps + "LoopB.qm3"));
  ASSERT_TRUE(QFile::link(maps + "Gone.qm3", maps + "Dangling.qm3"));
  ASSERT_TRUE(QDir().mkpath(maps + "Folder.qm3"));
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {maps + "LoopA.qm3", "too many levels of symbolic links"},
      {maps + "Dangling.qm3", "not found (it is a symbolic link to " + maps + "Gone.qm3)"},
      {maps + "Folder.qm3", "is a folder"},
      {maps + "Never There.qm3", "not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    dialogs.answerOpen(c.path).expectSystemBox();
    form->OpenMapFileClick();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().caption, "File Error");
    EXPECT_EQ(dialogs.asked().back().text, "Could not open QOR3 map file.\n\r" + c.path + ": " + c.reason + ".");
    EXPECT_TRUE(MapData.Loaded);
    EXPECT_EQ(MapPath, sample);
  }
}

TEST_F(MapCommandsTest, ADamagedFileElsewhereGivesBackThePicturesOfTheMapThatWasOpen) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  AddPictureLayer(folder.file("Maps/pic.bmp"), QStringLiteral("pic.bmp"));  // found beside the map
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_TRUE(PicturesLoaded());
  QDir().mkpath(folder.file("Other"));
  const QString damaged = folder.file("Other/Damaged.qm3");
  const QByteArray bytes = ReadAllBytes(sample);
  WriteAllBytes(damaged, bytes.left(bytes.size() / 3));
  dialogs.onUnexpected = [](const QString&) {};
  EXPECT_EQ(form->OpenMap(damaged, false), 0);
  EXPECT_EQ(MapPath, sample);
  EXPECT_TRUE(PicturesLoaded());  // looked up beside the restored map, not beside the damaged one
}

TEST_F(MapCommandsTest, SaveAsBringsThePicturesBesideTheNewMapOnly) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  QDir().mkpath(folder.file("Pics"));
  AddPictureLayer(folder.file("Maps/pic.bmp"), QStringLiteral("pic.bmp"));
  AddPictureLayer(folder.file("Pics/photo.png"), folder.file("Pics/photo.png"));
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_TRUE(PicturesLoaded());
  const QStringList mapsBefore = FilesIn(folder.file("Maps"));
  QDir().mkpath(folder.file("Elsewhere"));
  dialogs.answerSave(folder.file("Elsewhere/New.qm3"));
  form->SaveMapAs();
  EXPECT_EQ(MapPath, folder.file("Elsewhere/New.qm3"));
  EXPECT_EQ(FilesIn(folder.file("Maps")), mapsBefore);  // nothing written beside the old map
  EXPECT_EQ(FilesIn(folder.file("Elsewhere")),
            (QStringList{"New.qm3", "photo.bmp", "pic.bmp"}));
  // The new map and its folder stand alone: moved away from the others, it opens whole.
  ASSERT_TRUE(QDir().rename(folder.file("Elsewhere"), folder.file("Moved")));
  QFile::remove(folder.file("Maps/pic.bmp"));
  QFile::remove(folder.file("Pics/photo.png"));
  ASSERT_EQ(form->OpenMap(folder.file("Moved/New.qm3"), false), 1);
  EXPECT_TRUE(PicturesLoaded());
}

TEST_F(MapCommandsTest, AMissingTerrainSetIsReportedAndNothingCrashes) {
  auto form = make();
  QFile::rename(folder.file("Symbol Sets/Default Terrain.tst"), folder.file("Symbol Sets/gone.tst"));
  dialogs.onUnexpected = [](const QString&) {};
  EXPECT_EQ(form->OpenMap(sample, false), 0);
  EXPECT_FALSE(MapData.Loaded);
  bool told = false;
  for (const auto& asked : dialogs.asked())
    if (asked.text.contains(QStringLiteral("terrain symbol set"))) told = true;
  EXPECT_TRUE(told);
  EXPECT_FALSE(Prefs.suppressMapBackup);
}

TEST_F(MapCommandsTest, ADamagedTerrainSetGivesOneBox) {
  auto form = make();
  const QString set = folder.file("Symbol Sets/Default Terrain.tst");
  const QByteArray bytes = ReadAllBytes(set);
  WriteAllBytes(set, bytes.left(40));
  dialogs.onUnexpected = [](const QString&) {};
  EXPECT_EQ(form->OpenMap(sample, false), 0);
  EXPECT_FALSE(MapData.Loaded);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("damaged")))
      << dialogs.asked()[0].text.toStdString();
}

// The map names its set by name alone: the box names the set file the search found, and why it
// cannot be opened, which is all that tells the user which set it is.
TEST_F(MapCommandsTest, ATerrainSetThatCannotBeOpenedIsNamedWithTheReason) {
  const QString set = folder.file("Symbol Sets/Default Terrain.tst");
  const struct {
    const char* what;
    bool folderInstead;
    QString reason;
  } cases[] = {
      {"a link to itself", false, "too many levels of symbolic links"},
      {"a link to a folder", true, "is a folder"},
  };
  auto form = make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(set);
    if (c.folderInstead) {
      ASSERT_TRUE(QDir().mkpath(folder.file("a folder")));
      ASSERT_TRUE(QFile::link(folder.file("a folder"), set));
    } else {
      ASSERT_TRUE(QFile::link(set, set));
    }
    const size_t before = dialogs.asked().size();
    dialogs.expectSystemBox();
    EXPECT_EQ(form->OpenMap(sample, false), 0);
    EXPECT_FALSE(MapData.Loaded);
    ASSERT_EQ(dialogs.asked().size(), before + 1);
    EXPECT_EQ(dialogs.asked().back().text, "Error: Could not open the set file.\n\r" + set + ": " + c.reason + ".");
  }
}

TEST_F(MapCommandsTest, SaveAsOntoAnExistingFileAnsweredNoAsksAgain) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString existing = folder.file("Maps/Existing.qm3");
  WriteAllBytes(existing, "old");
  const QString fresh = folder.file("Maps/Fresh.qm3");
  dialogs.answerSave(existing).answerButton(2).answerSave(fresh);
  MapChanged = 1;
  form->SaveMapAs();
  EXPECT_EQ(ReadAllBytes(existing), QByteArray("old"));
  EXPECT_TRUE(QFileInfo::exists(fresh));
  EXPECT_EQ(MapPath, fresh);
  EXPECT_EQ(MapChanged, 0);
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[1].form.text, QStringLiteral("Selected File already exists. Overwrite?"));
  EXPECT_EQ(dialogs.asked()[2].file.fileName, dialogs.asked()[0].file.fileName);
  EXPECT_EQ(RecentMaps[0], fresh);
}

// Save Map As writes the file the user named: a map whose name differs only in letter case is
// another file, asks nothing and is left as it was.
TEST_F(MapCommandsTest, SaveAsLeavesAMapWhoseNameDiffersOnlyInCase) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString other = folder.file("Maps/Campaign.qm3");
  WriteAllBytes(other, "another map");
  const QString chosen = folder.file("Maps/campaign.qm3");
  dialogs.answerSave(chosen);
  form->SaveMapAs();
  EXPECT_EQ(ReadAllBytes(other), QByteArray("another map"));
  EXPECT_EQ(ReadAllBytes(chosen).left(8), ReadAllBytes(sample).left(8)) << "the map went to the file named";
  EXPECT_EQ(MapPath, chosen);
  EXPECT_EQ(dialogs.asked().size(), 1u) << "only the save dialog";
}

// A map someone else saved over since it was opened: saving it in place asks first; No leaves
// their file and keeps the map unsaved, without an error box.
TEST_F(MapCommandsTest, SaveOverAMapChangedOnDiskSinceItOpenedAsksFirst) {
  auto form = make();
  const QString copy = folder.file("Maps/Copy.qm3");
  QFile::copy(sample, copy);
  ASSERT_EQ(form->OpenMap(copy, false), 1);
  WriteAllBytes(copy, "their map, saved since");
  MapChanged = 1;
  dialogs.answerButton(2);
  form->SaveMap();
  EXPECT_EQ(ReadAllBytes(copy), QByteArray("their map, saved since"));
  EXPECT_EQ(MapChanged, 1);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No"));
  dialogs.answerButton(1);
  form->SaveMap();
  EXPECT_EQ(MapChanged, 0);
  EXPECT_EQ(ReadAllBytes(copy).left(8), ReadAllBytes(sample).left(8)) << "the map replaced theirs";
}

TEST_F(MapCommandsTest, SaveWritesWhatOpenReadsBack) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString copy = folder.file("Maps/Copy.qm3");
  QFile::copy(sample, copy);
  ASSERT_EQ(form->OpenMap(copy, false), 1);
  MapChanged = 1;
  form->SaveMap();
  EXPECT_EQ(MapChanged, 0);
  const QByteArray first = ReadAllBytes(copy);
  ASSERT_EQ(form->OpenMap(copy, false), 1);
  form->SaveMap();
  EXPECT_EQ(ReadAllBytes(copy), first);
}

TEST_F(MapCommandsTest, TwoEditsUndoneGiveTheSameMapAndADisabledButton) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString before = folder.file("before.qm3");
  const QString after = folder.file("after.qm3");
  ASSERT_EQ(WriteMapFileCopyQuietly(before), 1);
  int slot = -1;
  for (int s : LayerDrawOrder)
    if (MapLayers[s].Kind == LayerElevations) slot = s;
  ASSERT_GE(slot, 0);
  for (int step = 0; step < 2; ++step) {
    PrepareGameUndo(-1, QStringLiteral("Set Elevation"));
    RecordOrRestoreMapUndo(1);
    MapLayers[slot].Elevations[step] = 900 + step;
  }
  EXPECT_TRUE(form->form()->UnDoIt->isEnabled());
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Set Elevation"));
  form->UnDoItClick();
  form->UnDoItClick();
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled());
  ASSERT_EQ(WriteMapFileCopyQuietly(after), 1);
  EXPECT_EQ(ReadAllBytes(after), ReadAllBytes(before));
}

TEST_F(MapCommandsTest, UndoRebuildsTheDisplayLevelByTheCurrentZoomMode) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_GE(TerrainZoomLevelCount(), 2);
  const int smallest = TerrainCellSizeAt(0);
  const int largest = TerrainCellSizeAt(TerrainZoomLevelCount() - 1);
  ASSERT_NE(smallest, largest);
  for (bool byLevels : {true, false}) {
    ZoomByLevels = byLevels;
    ZoomLevel = 0;
    ZoomPercent = 100;
    PrepareGameUndo(-1, QStringLiteral("Terrain Change"));
    RecordOrRestoreMapUndo(1);
    form->UnDoItClick();
    EXPECT_EQ(TerrainCellSizeAt(DrawLevel), byLevels ? smallest : largest) << byLevels;
  }
  ZoomByLevels = false;
}

TEST_F(MapCommandsTest, BackupTickWritesTheMapBesideItselfUnlessNoneIsOpen) {
  auto form = make();
  form->AutoSaveTimerTimer();
  EXPECT_FALSE(QFileInfo::exists(folder.file("Maps/Sample Map.bak")));
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->AutoSaveTimerTimer();
  EXPECT_TRUE(QFileInfo::exists(folder.file("Maps/Sample Map.bak")));
}

// Close asks only about a map changed since it was read: an edit asks, and its changes left
// unsaved stay with that map, not with the next one opened.
TEST_F(MapCommandsTest, CloseAsksOnlyAboutAChangedMap) {
  const QString question = QStringLiteral("Do you want to save the current map?");
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->MM_CloseMapClick();
  EXPECT_TRUE(dialogs.asked().empty()) << "the map as it was read";
  EXPECT_FALSE(MapData.Loaded);

  ASSERT_EQ(form->OpenMap(sample, false), 1);
  dialogs.answerColor(TColor(0x203040));
  form->MM_SetOverlaySymClick();
  dialogs.answerButton(2);  // No: the edit is let go
  dialogs.answerOpen(sample);
  form->OpenMapFileClick();
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[1].form.text, question);
  ASSERT_TRUE(MapData.Loaded);
  form->MM_CloseMapClick();
  EXPECT_EQ(dialogs.asked().size(), 3u) << "the map opened afresh";
}

TEST_F(MapCommandsTest, CloseAskedNoShowsTheStartScreenAndDisablesClose) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  dialogs.answerColor(TColor(0x203040));
  form->MM_SetOverlaySymClick();
  dialogs.answerButton(2);
  form->MM_CloseMapClick();
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_FALSE(form->form()->MM_CloseMap->isEnabled());
  EXPECT_FALSE(form->form()->ZoomIn->isEnabled());
  // The backup timer may tick on, but with the map closed a tick writes nothing.
  form->AutoSaveTimerTimer();
  EXPECT_FALSE(QFileInfo::exists(folder.file("Maps/Sample Map.bak")));
}

// With the map closed the status line reads as at start, not as if a map were still open; a
// game on the map closes with it and its turn goes from the line too.
TEST_F(MapCommandsTest, CloseLeavesTheStatusLineAsAtStart) {
  auto form = make();
  const QString atStart = form->StatusText();
  ASSERT_EQ(atStart, NothingOpenStatus());
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_EQ(form->StatusText(), QStringLiteral("Map Active."));
  form->MM_CloseMapClick();
  EXPECT_EQ(form->StatusText(), atStart);
}

// The zoom controls, the "+" and "-" steps among them, are there only for an open map: off at
// start, on once a map opens, off again after Close, also when a mode ends with no map open.
TEST_F(MapCommandsTest, ZoomControlsFollowWhetherAMapIsOpen) {
  auto form = make();
  Ui::TMainForm* ui = form->form();
  const auto enabled = [ui] {
    QStringList on;
    for (QWidget* control : {static_cast<QWidget*>(ui->ZoomIn), static_cast<QWidget*>(ui->ZoomOut),
                             static_cast<QWidget*>(ui->QZmP), static_cast<QWidget*>(ui->QZmM),
                             static_cast<QWidget*>(ui->zmCombo)})
      if (control->isEnabled()) on << control->objectName();
    return on.join(QLatin1Char(' ')).toStdString();
  };
  const std::string all = "ZoomIn ZoomOut QZmP QZmM zmCombo";
  EXPECT_EQ(enabled(), "") << "at start";
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  EXPECT_EQ(enabled(), all) << "a map open";
  form->MM_CloseMapClick();
  EXPECT_EQ(enabled(), "") << "after Close";
  form->EndDesignMode();
  EXPECT_EQ(enabled(), "") << "a mode ended with no map";
  form->AddRecentMap(sample);
  form->form()->MapA1->trigger();
  ASSERT_TRUE(MapData.Loaded);
  EXPECT_EQ(enabled(), all) << "reopened";
}

// With no map open, a Reopen refused leaves the start screen as it was: its status line, and
// the map commands off. Each damaged file is cut short: the map, its terrain set, a sheet of
// that set. An Open Map whose file dialog is cancelled leaves the line as well.
TEST_F(MapCommandsTest, AnOpenThatOpensNothingLeavesTheStatusLineAsAtStart) {
  for (const char* damaged : {"Maps/Sample Map.qm3", "Symbol Sets/Default Terrain.tst",
                              "Symbol Sets/Default Terrain-T1.bmp"}) {
    SCOPED_TRACE(damaged);
    TempFolder programFolder;
    CopySampleMapData(programFolder.path());
    const QString map = programFolder.file("Maps/Sample Map.qm3");
    auto form = ShowMainWindow(programFolder.path(), 2);
    form->AddRecentMap(map);
    const QString atStart = form->StatusText();
    ASSERT_EQ(atStart, NothingOpenStatus());
    const QString file = programFolder.file(QString::fromLatin1(damaged));
    const QByteArray bytes = ReadAllBytes(file);
    WriteAllBytes(file, bytes.left(bytes.size() / 3));
    dialogs.onUnexpected = [](const QString&) {};  // the reader's own message
    const size_t told = dialogs.asked().size();
    form->form()->MapA1->trigger();
    EXPECT_GT(dialogs.asked().size(), told) << "the user is told";
    EXPECT_FALSE(MapData.Loaded);
    EXPECT_EQ(form->StatusText(), atStart);
    EXPECT_FALSE(form->form()->QZmP->isEnabled());
    EXPECT_FALSE(form->form()->MM_SaveMap->isEnabled());
    form.reset();
    ForgetMainWindowMap();
  }
  auto form = make();
  dialogs.answerOpen(std::nullopt);
  form->OpenMapFileClick();
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_EQ(form->StatusText(), NothingOpenStatus());
}

TEST_F(MapCommandsTest, ZoomStepsAndTheirButtons) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->ZoomInStep();
  EXPECT_EQ(ZoomPercent, 110);
  form->SetZoom(200, -1, true);
  EXPECT_FALSE(form->form()->QZmP->isEnabled());
  EXPECT_TRUE(form->form()->QZmM->isEnabled());
  form->SetZoom(250, -1, true);  // refused
  EXPECT_EQ(ZoomPercent, 200);
  form->SetZoom(10, -1, false);
  EXPECT_FALSE(form->form()->QZmM->isEnabled());
  EXPECT_EQ(form->form()->zmCombo->currentText(), QStringLiteral("10%"));
  const ViewGeometry view = CurrentViewGeometry();
  EXPECT_EQ(view.column(ViewTopLeftHex) % 2, 0);
  EXPECT_EQ(view.row(ViewTopLeftHex) % 2, 0);
}

TEST_F(MapCommandsTest, TheZoomBoxTakesOnlyListedOrValidTypedValues) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  QComboBox* box = form->form()->zmCombo;
  auto type = [&](const QString& text) {
    box->setFocus();
    box->lineEdit()->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box->lineEdit(), &enter);
    emit box->lineEdit()->editingFinished();  // as when the box loses the focus
  };
  struct Case {
    const char* typed;
    int zoom;           // ZoomPercent afterwards
    const char* shown;  // the box's text afterwards
  };
  for (const Case& c : {Case{"60", 60, "60%"}, Case{"abc", 60, "60%"}, Case{"500%", 60, "60%"},
                        Case{"5", 60, "60%"}, Case{"", 60, "60%"}, Case{"145.6 %", 146, "146%"},
                        Case{"100%", 100, "100%"}, Case{"200", 200, "200%"}}) {
    type(QString::fromLatin1(c.typed));
    EXPECT_EQ(ZoomPercent, c.zoom) << c.typed;
    EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(box->count(), 10) << c.typed;  // nothing typed joins the list
    EXPECT_TRUE(MapData.Loaded);
  }
  // The view still shows the map.
  int coloured = 0;
  for (int y = 0; y < ViewImage.height(); y += 4)
    for (int x = 0; x < ViewImage.width(); x += 4)
      if ((ViewImage.pixel(x, y) & 0xFFFFFF) != 0) ++coloured;
  EXPECT_GT(coloured, 100);
  // Choosing a listed item zooms to it.
  box->setCurrentIndex(1);
  emit box->activated(1);
  EXPECT_EQ(ZoomPercent, 40);
}

TEST_F(MapCommandsTest, ScrollingMovesTheViewAndItsBars) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->SetZoom(200, -1, true);
  MapData.SelectedHex = 0;
  form->SetZoom(200, -1, true);
  ASSERT_EQ(ViewTopLeftHex, 0);
  if (!form->form()->ScrollHorz->isEnabled()) GTEST_SKIP() << "the sample fits the window";
  form->ScrollMapBy(QStringLiteral("right"), 1);
  EXPECT_EQ(ViewTopLeftHex, 2);
  EXPECT_EQ(form->form()->ScrollHorz->value(), 2);
  form->ScrollMapBy(QStringLiteral("left"), 2);
  EXPECT_EQ(ViewTopLeftHex, 0);
  form->ScrollMapBy(QStringLiteral("sideways"), 2);
  EXPECT_EQ(ViewTopLeftHex, 0);
}

// Whatever zoom the user takes, every column and row of the map is in view or a scroll bar
// leads to it, and each bar stands where the view is.
TEST_F(MapCommandsTest, EveryZoomLeavesTheWholeMapInViewOrWithinReach) {
  auto form = ShowMainWindow(folder.path(), 2, {}, QSize(1400, 1000));
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  Ui::TMainForm* ui = form->form();
  QComboBox* box = ui->zmCombo;
  struct Case {
    const char* what;
    std::function<void()> zoom;
  } const cases[] = {
      {"60 typed in the zoom box",
       [&] {
         box->setFocus();
         box->lineEdit()->setText(QStringLiteral("60%"));
         emit box->lineEdit()->editingFinished();
       }},
      {"60 % chosen from the zoom box", [&] { emit box->activated(2); }},
      {"20 % chosen from the zoom box", [&] { emit box->activated(0); }},
      {"a zoom in on the map's last hex", [&] {
         MapData.SelectedHex = MapData.Columns * MapData.Rows - 1;
         form->ZoomInStep();
       }},
  };
  const auto inReach = [](const QScrollBar* bar, int first, int visible, int count) {
    if (bar->isEnabled()) return bar->value() == first && bar->maximum() >= first;
    // An idle bar still shows where the view lies: at its start, not where the last scroll left it.
    return first == 0 && visible >= count && bar->value() == 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->SetZoom(170, -1, true);
    form->ScrollMapBy(QStringLiteral("right"), MapData.Columns);
    form->ScrollMapBy(QStringLiteral("down"), MapData.Rows);
    ASSERT_GT(ViewTopLeftHex, 0) << "scrolled to the bottom-right";
    c.zoom();
    const ViewGeometry view = CurrentViewGeometry();
    EXPECT_TRUE(inReach(ui->ScrollHorz, view.column(ViewTopLeftHex), VisibleColumns, MapData.Columns))
        << "column " << view.column(ViewTopLeftHex) << ", " << VisibleColumns << " of " << MapData.Columns
        << " in view";
    EXPECT_TRUE(inReach(ui->ScrollVert, view.row(ViewTopLeftHex), VisibleRows, MapData.Rows))
        << "row " << view.row(ViewTopLeftHex) << ", " << VisibleRows << " of " << MapData.Rows << " in view";
  }
  // The bottom-right zoomed out far enough holds the whole map from its corner.
  form->SetZoom(170, -1, true);
  form->ScrollMapBy(QStringLiteral("right"), MapData.Columns);
  form->ScrollMapBy(QStringLiteral("down"), MapData.Rows);
  emit box->activated(0);
  ASSERT_GE(VisibleColumns, MapData.Columns) << "the whole sample map fits at 20 %";
  ASSERT_GE(VisibleRows, MapData.Rows);
  EXPECT_EQ(ViewTopLeftHex, 0);
}

TEST_F(MapCommandsTest, OpeningAnotherMapForgetsTheUndoStepsOfTheFirst) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  PrepareGameUndo(-1, QStringLiteral("Place Symbol"));
  RecordOrRestoreMapUndo(1);
  ASSERT_TRUE(form->form()->UnDoIt->isEnabled());
  const QString copy = folder.file("Maps/Other.qm3");
  QFile::copy(sample, copy);
  ASSERT_EQ(form->OpenMap(copy, false), 1);
  EXPECT_TRUE(MapData.UndoList.empty());
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled());
}

TEST_F(MapCommandsTest, SavingAnUntitledMapAsksForAName) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapUntitled = 1;
  MapChanged = 1;
  dialogs.answerSave(std::nullopt);  // cancelled: nothing written, the change kept
  form->SaveMap();
  EXPECT_EQ(MapChanged, 1);
  const QString named = folder.file("Maps/Named.qm3");
  dialogs.answerSave(named);
  form->SaveMap();
  EXPECT_TRUE(QFileInfo::exists(named));
  EXPECT_EQ(MapUntitled, 0);
  EXPECT_EQ(MapChanged, 0);
  EXPECT_EQ(MapPath, named);
}

TEST_F(MapCommandsTest, ATileKeepsTheTileProfileUnlessOpenedFromTheMenu) {
  auto form = make();
  form->BindCommand("MM_ResizeMap", [] {});  // stands in for the resize dialog
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString tile = folder.file("Maps/Tile.qm3");
  MapKind = 3;
  ASSERT_EQ(WriteMapFile(tile), 1);
  ASSERT_EQ(form->OpenMap(tile, false), 1);  // as the command line opens it
  EXPECT_EQ(MapKind, 3);
  EXPECT_EQ(MapMenuProfile, 2);
  EXPECT_FALSE(form->form()->MM_ResizeMap->isEnabled());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel - Tile.qm3 (Tile)"));
  dialogs.answerOpen(tile);
  form->OpenTileClick();
  EXPECT_EQ(MapMenuProfile, 1);
  EXPECT_TRUE(form->form()->MM_ResizeMap->isEnabled());
  MapKind = 1;
}

TEST_F(MapCommandsTest, ReopenItemOpensItsMap) {
  auto form = make();
  form->AddRecentMap(sample);
  EXPECT_EQ(form->form()->MapA1->text(), sample);
  form->form()->MapA1->trigger();
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapPath, sample);
}

// After Save Map As into a folder whose name the recent list's file cannot hold, each Reopen
// item still opens the map its label names, the new one included.
TEST_F(MapCommandsTest, ReopenItemsOpenTheMapsTheyNameAfterSaveAsIntoAWideNamedFolder) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->ReturnToMapMode();
  ASSERT_TRUE(QDir().mkpath(folder.file("Карты-地図")));
  const QString copy = folder.file("Карты-地図/JA-copy.qm3");
  dialogs.answerSave(copy);
  form->SaveMapAs();
  ASSERT_EQ(MapPath, copy);
  Ui::TMainForm* ui = form->form();
  EXPECT_EQ(ui->MapA1->text(), copy);
  EXPECT_EQ(ui->MapB1->text(), sample);
  EXPECT_FALSE(ui->MapC1->isVisible());
  for (QAction* item : {ui->MapA1, ui->MapB1, ui->MapB1, ui->MapA1}) {
    const QString label = item->text();
    item->trigger();
    EXPECT_EQ(MapPath, label) << item->objectName().toStdString();
  }
  // The list file holds the maps it can name; the other one is kept for this run only.
  EXPECT_EQ(ReadAllBytes(RecentFileListPath()), Hex("00 00 00 01") + sample.toLatin1() + '\0');
  EXPECT_EQ(RecentMaps.size(), 2u);
}

// Reopen of a map renamed since it entered the list says the file is not found, naming it, and
// takes its item off the list and the list's file; the open map stays, changes and all, without
// a save question.
TEST_F(MapCommandsTest, ReopenOfAMapGoneFromDiskSaysSoKeepsTheOpenMapAndDropsTheItem) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->ReturnToMapMode();
  const QString gone = folder.file("Maps/Gone.qm3");
  dialogs.answerSave(gone);
  form->SaveMapAs();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->ReturnToMapMode();
  Ui::TMainForm* ui = form->form();
  ASSERT_EQ(ui->MapB1->text(), gone);
  ASSERT_TRUE(QFile::rename(gone, folder.file("Maps/Renamed.qm3")));
  MapChanged = 1;
  const int hexes = MapData.HexCount;

  dialogs.answerButton(1);
  ui->MapB1->trigger();
  ASSERT_EQ(dialogs.asked().size(), 2u);  // the Save As dialog, then the box
  EXPECT_EQ(dialogs.asked()[1].caption, QStringLiteral("Reopen"));
  EXPECT_TRUE(dialogs.asked()[1].text.startsWith(QStringLiteral("File not found: ") + gone))
      << dialogs.asked()[1].text.toStdString();
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapPath, sample);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(MapData.HexCount, hexes);
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{sample}));
  EXPECT_EQ(ui->MapA1->text(), sample);
  EXPECT_FALSE(ui->MapB1->isVisible());
  EXPECT_EQ(ReadAllBytes(RecentFileListPath()), Hex("00 00 00 01") + sample.toLatin1() + '\0');
}

TEST_F(MapCommandsTest, ArmedZoomClickZoomsInOnTheClickedHex) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  DesignMode = 0;
  form->form()->ZoomIn->setEnabled(true);
  form->ZoomInClick();
  EXPECT_EQ(DesignMode, 9);
  const QPointF at(45, 45);
  const int hex = form->HexAtPixel(45, 45);
  ASSERT_GE(hex, 0);
  QMouseEvent press(QEvent::MouseButtonPress, at, form->form()->MapWin->mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form->form()->MapWin, &press);
  EXPECT_EQ(MapData.SelectedHex, hex);
  EXPECT_EQ(ZoomPercent, 110);
  EXPECT_EQ(DesignMode, 0);
}

TEST_F(MapCommandsTest, PointerMovesShowTheHexUnderIt) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QPointF at(30, 30);
  const int hex = form->HexAtPixel(30, 30);
  ASSERT_GE(hex, 0);
  QMouseEvent move(QEvent::MouseMove, at, form->form()->MapWin->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form->form()->MapWin, &move);
  EXPECT_TRUE(form->form()->MHI_Hex->text().startsWith(QStringLiteral("LOC: (") +
                                                       QString::number(hex) + QLatin1Char(')')));
}

// "Elevation Layer is: On/Off" and "Set Map Overlay Color" act on the topmost elevation and grid
// layer (the first in the list of the kind), never on one buried below it.
TEST_F(MapCommandsTest, ElevationAndOverlayItemsActOnTheTopmostLayer) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ActiveLayer = -1;
  const int lowElevation = AllocElevationLayer();
  const int lowGrid = AllocGridLayer();
  const int topElevation = AllocElevationLayer();
  const int topGrid = AllocGridLayer();
  for (int slot : {lowElevation, lowGrid, topElevation, topGrid}) LayerDrawOrder.push_back(slot);
  MapLayers[lowElevation].On = 1;
  MapLayers[topElevation].On = 0;
  MapLayers[lowGrid].GridColour = 0x111111;
  MapLayers[topGrid].GridColour = 0x222222;

  form->MM_MapElvDispClick();
  EXPECT_EQ(MapLayers[topElevation].On, 1);
  EXPECT_EQ(MapLayers[lowElevation].On, 1);
  EXPECT_EQ(form->form()->MM_MapElvDisp->text(), QStringLiteral("Elevation Layer is: On"));
  form->MM_MapElvDispClick();
  EXPECT_EQ(MapLayers[topElevation].On, 0);
  EXPECT_EQ(MapLayers[lowElevation].On, 1);
  form->UpdateElevationMenuCaption();
  EXPECT_EQ(form->form()->MM_MapElvDisp->text(), QStringLiteral("Elevation Layer is: Off"));

  dialogs.answerColor(0x0000FF);
  form->MM_SetOverlaySymClick();
  EXPECT_EQ(MapLayers[topGrid].GridColour, 0x0000FF);
  EXPECT_EQ(MapLayers[lowGrid].GridColour, 0x111111);
}

// In editions 1 and 4 a map named on the command line is shown as one opened from the menu:
// Map Creation view, so the map's pop-up menu and the map menus work.
TEST_F(MapCommandsTest, CommandLineMapOpensIntoMapCreationInEveryEdition) {
  for (int edition : {1, 4}) {
    ViewMode = 0;
    auto form = ShowMainWindow(folder.path(), edition, {sample});
    for (int i = 0; i < 20 && !MapData.Loaded; ++i) {
      form->form()->MapWin->repaint();
      QCoreApplication::processEvents();
    }
    ASSERT_TRUE(MapData.Loaded) << edition;
    EXPECT_EQ(ViewMode, 1) << edition;
    EXPECT_TRUE(form->form()->MM_Maps->isEnabled()) << edition;
    form.reset();
    ForgetMainWindowMap();
  }
}
