// The main window headless: edition menus and captions, the close question, recent maps,
// the undo folder, the hand-off file and the command line.
#include "BinaryIO.h"
#include "Edition.h"
#include "Folders.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "RecentFiles.h"
#include "TestSupport.h"
#include "ui_TMainForm.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {
class MainFormTest : public ::testing::Test {
 protected:
  // Builds a window of the given edition on the test's own folder. It is not shown, so tests that
  // need painting or a laid-out view must call show() themselves.
  std::unique_ptr<TMainForm> make(int edition, QStringList arguments = {}) {
    // The variable must be set before the constructor runs, as the edition reaches the new window
    // through the environment.
    qputenv("QOR3_EDITION", QByteArray::number(edition));
    MainFormOptions options;
    options.programFolder = folder.path();
    options.arguments = arguments;
    auto form = std::make_unique<TMainForm>(options);
    form->resize(800, 600);
    return form;
  }
  // The windows are locals of the test bodies and are gone by now. The globals they worked on
  // remain, and are put back here so that one test's map or game does not raise questions in the
  // next.
  void TearDown() override {
    qunsetenv("QOR3_EDITION");
    MapData = map_data_struct();
    MapPath.clear();
    MapChanged = 0;
    MapKind = 1;
    RecentMaps.clear();
    GameVals.gameLoaded = false;
  }
  TempFolder folder;
  TestDialogs dialogs;
};

// findChild gives null for a name that is not there and callers use the result directly, so the
// names must match the form's object names exactly.
QAction* Find(TMainForm& form, const char* name) {
  return form.findChild<QAction*>(QString::fromLatin1(name));
}

// Stands in for the features of other libraries, so that the window's own enabling rules can
// be seen on their commands.
void BindStubs(TMainForm& form, std::initializer_list<const char*> names) {
  // An empty function is enough, since binding is what makes a command count as built.
  for (const char* name : names) form.BindCommand(name, [] {});
}
}  // namespace

TEST_F(MainFormTest, VantrelShowsItsTitleMenusAndButtons) {
  auto form = make(2);
  Ui::TMainForm* ui = form->form();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel"));
  EXPECT_EQ(ui->StatusBar->text(), QStringLiteral("Vantrel"));
  EXPECT_EQ(ui->AboutMapBuilder->text(), QStringLiteral("About Vantrel"));
  // A menu is hidden through its menuAction, the entry that stands for it in the menu bar or in
  // the parent menu.
  EXPECT_FALSE(ui->MM_Games->menuAction()->isVisible());
  EXPECT_FALSE(ui->MM_View->menuAction()->isVisible());
  for (const char* hidden : {"MM_OpenGame", "MM_SaveGame", "MM_SaveGameAs", "MM_CreateGame",
                             "MM_CreateMapWAD", "MM_OpenMapWAD", "MM_NetPlay",
                             "MM_ImportLineDefsFromMap", "MM_ExportLineDefsToSymSet",
                             "MM_SaveLayerAndLineConfig"})
    EXPECT_FALSE(Find(*form, hidden)->isVisible()) << hidden;
  // Hiding alone does not disable an action, so the enabled state is checked separately.
  EXPECT_FALSE(ui->MM_OpenMapWAD->isEnabled());
  EXPECT_FALSE(ui->MM_SketchLayer->menuAction()->isVisible());
  EXPECT_FALSE(ui->MM_Preferences->menuAction()->isVisible());
  EXPECT_FALSE(ui->MM_HexNumbering->menuAction()->isVisible());
  EXPECT_TRUE(ui->MM_Tessaron->isVisible());
  EXPECT_TRUE(ui->MM_ViewEditGeoRotationSyms->isVisible());
  // The window is not shown here, and isVisible() would be false for every widget in it.
  // isHidden() tells whether the widget itself was hidden; actions have no such limit and are
  // asked with isVisible().
  EXPECT_TRUE(ui->Quick_Sketch->isHidden());
  EXPECT_TRUE(ui->SB_MapView->isHidden());
  EXPECT_TRUE(ui->SB_GameView->isHidden());
  EXPECT_TRUE(ui->SB_PlayView->isHidden());
  EXPECT_EQ(ui->Label9->text(), QStringLiteral("Symbol Editor"));
  EXPECT_EQ(ViewMode, 1);
}

TEST_F(MainFormTest, FullAndProEditionsRenameTheMapItems) {
  struct Case {
    int edition;
    const char* caption;
    const char* about;
    bool bundles;
  };
  // The full and pro editions share their item names. Of the items checked here, the two map WAD
  // commands set them apart: they are seen in edition 4 but not in edition 1.
  for (const Case& c : {Case{1, "QOR 3", "About QOR3", false}, Case{4, "QOR 3 Pro", "About QOR3 Pro", true}}) {
    auto form = make(c.edition);
    Ui::TMainForm* ui = form->form();
    EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(ui->AboutMapBuilder->text(), QString::fromLatin1(c.about));
    EXPECT_EQ(ui->CreateNewMap1->text(), QStringLiteral("Create New Map"));
    EXPECT_EQ(ui->MM_SaveMap->text(), QStringLiteral("Save Map"));
    EXPECT_EQ(ui->MM_SaveMapAs->text(), QStringLiteral("Save Map As"));
    EXPECT_FALSE(ui->MM_Tessaron->isVisible());
    EXPECT_TRUE(ui->MM_OpenGame->isVisible());
    EXPECT_TRUE(ui->MM_HexNumbering->menuAction()->isVisible());
    EXPECT_FALSE(ui->MM_ViewEditGeoRotationSyms->isVisible());
    EXPECT_EQ(ui->MM_CreateMapWAD->isVisible(), c.bundles) << c.edition;
    EXPECT_EQ(ui->MM_OpenMapWAD->isVisible(), c.bundles) << c.edition;
  }
}

TEST_F(MainFormTest, TessaronKeepsOnlyTheModeMenu) {
  auto form = make(1);
  // The window is built as edition 1 and then switched, so ApplyEditionSettings has to hide what
  // the first edition showed, working from the global Edition alone.
  Edition = 3;
  form->ApplyEditionSettings();
  Ui::TMainForm* ui = form->form();
  for (QMenu* menu : {ui->MM_File, ui->MM_Games, ui->MM_Maps, ui->MM_Tools, ui->MM_Preferences,
                      ui->MN_Help})
    EXPECT_FALSE(menu->menuAction()->isVisible()) << menu->objectName().toStdString();
  EXPECT_FALSE(ui->OpenMapFile1->isVisible());
  EXPECT_TRUE(ui->MM_View->menuAction()->isVisible());
  EXPECT_TRUE(ui->OpnMap->isHidden());
  EXPECT_TRUE(ui->SB_SaveMap->isHidden());
  EXPECT_TRUE(ui->Quick_XMode->isHidden());
  EXPECT_FALSE(ui->SB_SymEdt->isEnabled());
  EXPECT_TRUE(ui->StatusBar->text().isEmpty());
  // The caption is not checked until UpdateCaption has run. With no map open it ends in the colon
  // after which nothing follows.
  form->UpdateCaption();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Geomorphic Map Editor:"));
}

TEST_F(MainFormTest, StartStateHasMapCommandsOffAndZoomChoices) {
  auto form = make(2);
  Ui::TMainForm* ui = form->form();
  EXPECT_TRUE(ui->OpnMap->isEnabled());
  EXPECT_FALSE(ui->sbQuickLayers->isEnabled());  // until its feature binds it
  // The casts give the braced list a single element type, as the controls are of different widget
  // classes.
  for (QWidget* w : {static_cast<QWidget*>(ui->SB_SaveMap), static_cast<QWidget*>(ui->Quick_Syms),
                     static_cast<QWidget*>(ui->Quick_XMode), static_cast<QWidget*>(ui->UnDoIt),
                     static_cast<QWidget*>(ui->ScrollHorz), static_cast<QWidget*>(ui->ScrollVert),
                     static_cast<QWidget*>(ui->zmCombo), static_cast<QWidget*>(ui->ZoomIn)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(ui->MM_CloseMap->isEnabled());
  EXPECT_FALSE(ui->MM_PlaceSyms->isEnabled());
  EXPECT_FALSE(ui->SB_SymEdt->isEnabled());
  // The symbol editor button was off because nothing was bound to it. Once bound it comes on even
  // though the map editing commands are switched off, so it does not depend on an open map.
  BindStubs(*form, {"SB_SymEdt"});
  form->EnableMapEditCommands(false);
  EXPECT_TRUE(ui->SB_SymEdt->isEnabled());
  ASSERT_EQ(ui->zmCombo->count(), 10);
  EXPECT_EQ(ui->zmCombo->itemText(0), QStringLiteral("20%"));
  EXPECT_EQ(ui->zmCombo->itemText(9), QStringLiteral("200%"));
  EXPECT_EQ(ui->MHI_Hex->text(), QStringLiteral("LOC:-"));
  EXPECT_EQ(ui->UnDoIt->text(), QStringLiteral("Undo"));
  EXPECT_EQ(ui->OpnMap->toolTip(), QStringLiteral("Open Map Fiile"));
}

TEST_F(MainFormTest, CaptionNamesTheMapFileAndItsKind) {
  auto form = make(2);
  MapPath = folder.file("Big River.qm3");
  // The path alone does not put a name into the caption; the map must also be marked as loaded, as
  // the last step of this test shows.
  MapData.Loaded = true;
  MapKind = 1;
  form->UpdateCaption();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel - Big River.qm3 (Map)"));
  MapKind = 3;
  form->UpdateCaption();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel - Big River.qm3 (Tile)"));
  // While the map builder is shown the kind reads "Map" although MapKind is still 3.
  MapBuilderShown = true;
  form->UpdateCaption();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel - Big River.qm3 (Map)"));
  // TearDown does not reset this flag, so the test has to do it.
  MapBuilderShown = false;
  // Closed, the map is named no more, though its data wait in memory for the next open.
  MapData.Loaded = false;
  form->UpdateCaption();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel"));
}

TEST_F(MainFormTest, CloseAsksToSaveAndCancelKeepsTheWindowOpen) {
  auto form = make(2);
  MapData.Loaded = true;
  MapChanged = 1;
  // Answers are given by position, counted from 1, in the button list "Yes|No|Cancel".
  dialogs.answerButton(3);  // Cancel
  QCloseEvent refused;
  // sendEvent delivers the event before it returns, so the window's decision can be read from the
  // event on the next line.
  QCoreApplication::sendEvent(form.get(), &refused);
  // A QCloseEvent starts out accepted, so a false here means that the window refused it.
  EXPECT_FALSE(refused.isAccepted());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].form.caption, QStringLiteral("Save Map"));
  EXPECT_EQ(dialogs.asked()[0].form.text, QStringLiteral("Do you want to save the current map?"));
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No|Cancel"));
  EXPECT_EQ(dialogs.asked()[0].form.type, QStringLiteral("mtConfirmation"));

  // The refused close left the change flag set, so the second close asks again and needs an answer
  // of its own.
  dialogs.answerButton(2);  // No: closes, saving the preferences file
  QCloseEvent accepted;
  QCoreApplication::sendEvent(form.get(), &accepted);
  EXPECT_TRUE(accepted.isAccepted());
  EXPECT_TRUE(QFile::exists(folder.file("mbprefs.dat")));
}

TEST_F(MainFormTest, AFailedSaveOnYesKeepsTheProgramOpen) {
  auto form = make(2);
  MapData.Loaded = true;
  MapChanged = 1;
  // The folder in this path does not exist, which makes the write fail.
  MapPath = folder.file("no such folder/map.qm3");
  dialogs.answerButton(1);  // Yes, but the write fails
  dialogs.answerStandard(StandardButton::Ok);  // the writer's error
  // A failed save returns the same -1 as Cancel, so a caller that stops on -1 does not go on to
  // lose the map.
  EXPECT_EQ(form->AskToSaveChanges(), -1);
  // The map still counts as changed after the failure, and the next close will ask again.
  EXPECT_EQ(MapChanged, 1);
}

TEST_F(MainFormTest, GameQuestionComesFirstAndItsCancelEndsTheCommand) {
  auto form = make(2);
  GameVals.gameLoaded = true;
  MapData.Loaded = true;
  MapChanged = 1;
  // Just one answer is prepared, Cancel for the game. The map has changes too, but its question
  // must not follow.
  dialogs.answerButton(3);
  EXPECT_EQ(form->AskToSaveChanges(), -1);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].form.text, QStringLiteral("Do you want to save the current game?"));
}

TEST_F(MainFormTest, CloseOnAnUnchangedMapAsksNothing) {
  auto form = make(2);
  MapData.Loaded = true;
  MapChanged = 0;
  // No map was opened through the window, so the command is switched on by hand; otherwise the
  // check that closing turns it off would pass without any work done.
  form->form()->MM_CloseMap->setEnabled(true);
  form->MM_CloseMapClick();
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_FALSE(form->form()->MM_CloseMap->isEnabled());
  EXPECT_FALSE(form->form()->MM_SaveMapAs->isEnabled());
}

TEST_F(MainFormTest, RecentMapsAreOneEntryPerNameIgnoringCaseNewestSpellingFirst) {
  auto form = make(2);
  for (const char* name : {"a.qm3", "b.qm3", "c.qm3", "d.qm3", "e.qm3", "f.qm3"})
    WriteAllBytes(folder.file(QString::fromLatin1(name)), "x");
  // After six calls the list runs f, e, d, c, b, a. Adding "B.QM3" takes out "b.qm3" and goes to
  // the front, giving B, f, e, d, c, a: still six entries, with a last.
  for (const char* name : {"a.qm3", "b.qm3", "c.qm3", "d.qm3", "e.qm3", "f.qm3", "B.QM3"})
    form->AddRecentMap(folder.file(QString::fromLatin1(name)));
  const DynamicArray<QString>& recent = RecentMaps;
  ASSERT_EQ(recent.size(), 6u);
  EXPECT_EQ(recent[0], folder.file("B.QM3"));
  EXPECT_EQ(recent[1], folder.file("f.qm3"));
  EXPECT_EQ(recent[5], folder.file("a.qm3"));
  Ui::TMainForm* ui = form->form();
  EXPECT_TRUE(ui->MapA1->isVisible());
  EXPECT_EQ(ui->MapA1->text(), folder.file("B.QM3"));
  // The menu has five items, so the fifth shows recent[4], which is c.
  EXPECT_EQ(ui->MapE1->text(), folder.file("c.qm3"));  // the sixth has no item
}

TEST_F(MainFormTest, NoRecentMapsHidesTheReopenItemsAndDisablesReopen) {
  auto form = make(2);
  Ui::TMainForm* ui = form->form();
  for (QAction* item : {ui->MapA1, ui->MapB1, ui->MapC1, ui->MapD1, ui->MapE1})
    EXPECT_FALSE(item->isVisible());
  EXPECT_FALSE(ui->MM_ReopenFile->menuAction()->isEnabled());
  // This file is not created on disk, so the list takes a name without looking for the file, and
  // one entry is enough to switch the submenu on.
  form->AddRecentMap(folder.file("a.qm3"));
  EXPECT_TRUE(ui->MM_ReopenFile->menuAction()->isEnabled());
}

TEST_F(MainFormTest, OnlyABoundCommandIsEnabledByItsState) {
  auto form = make(2);
  Ui::TMainForm* ui = form->form();
  // Unbound: the state allows it, yet it stays off.
  form->EnableMapEditCommands(true);
  EXPECT_FALSE(ui->MM_PlaceSyms->isEnabled());
  EXPECT_FALSE(ui->Quick_Syms->isEnabled());
  EXPECT_FALSE(form->IsCommandBuilt(ui->MM_PlaceSyms));
  int menuRuns = 0;
  int buttonRuns = 0;
  // The same call binds a menu action and a button, each found by its object name.
  form->BindCommand("MM_PlaceSyms", [&] { ++menuRuns; });
  form->BindCommand("Quick_Syms", [&] { ++buttonRuns; });
  EXPECT_TRUE(form->IsCommandBuilt(ui->MM_PlaceSyms));
  // The state is applied again after binding, so that the two newly bound commands are judged by
  // it.
  form->EnableMapEditCommands(true);
  ASSERT_TRUE(ui->MM_PlaceSyms->isEnabled());
  ASSERT_TRUE(ui->Quick_Syms->isEnabled());
  ui->MM_PlaceSyms->trigger();
  // click() does nothing on a disabled button, which is why the enabled states are asserted before
  // either command is run.
  ui->Quick_Syms->click();
  EXPECT_EQ(menuRuns, 1);
  EXPECT_EQ(buttonRuns, 1);
  // Bound: the state still decides.
  form->EnableMapEditCommands(false);
  EXPECT_FALSE(ui->MM_PlaceSyms->isEnabled());
  EXPECT_FALSE(ui->Quick_Syms->isEnabled());
}

TEST_F(MainFormTest, StartEmptiesTheUndoFolder) {
  QDir().mkpath(folder.file("undo/sub"));
  WriteAllBytes(folder.file("undo/op_1.dat"), "x");
  // A file one folder deeper, with its ending in capitals, shows that the clearing goes into
  // subfolders and ignores case. The .txt file shows that it is limited to .dat files.
  WriteAllBytes(folder.file("undo/sub/op_2.DAT"), "x");
  WriteAllBytes(folder.file("undo/keep.txt"), "x");
  // The folder is filled before the window is made because the clearing happens during
  // construction.
  auto form = make(2);
  EXPECT_FALSE(QFile::exists(folder.file("undo/op_1.dat")));
  EXPECT_FALSE(QFile::exists(folder.file("undo/sub/op_2.DAT")));
  EXPECT_TRUE(QFile::exists(folder.file("undo/keep.txt")));
}

TEST_F(MainFormTest, StartCreatesTheUndoFolder) {
  // No "undo" folder was prepared here, so the one found below was made by the constructor.
  auto form = make(2);
  EXPECT_TRUE(QDir(folder.file("undo")).exists());
}

TEST_F(MainFormTest, CommandLineFileIsKeptOnlyWhenItExists) {
  const QString existing = folder.file("one.qm3");
  WriteAllBytes(existing, "x");
  {
    // Of the two arguments the first names an existing file and is the one kept. The block ends
    // this window before the next one is made.
    auto form = make(2, {existing, folder.file("two.qm3")});
    EXPECT_EQ(OpenCommandLinePending, 2);
    EXPECT_EQ(CommandLineFile, existing);
  }
  {
    auto form = make(2, {folder.file("missing.qm3")});
    // The first window left the value 2 behind in this global, so a 0 here also shows that a new
    // window sets it afresh.
    EXPECT_EQ(OpenCommandLinePending, 0);
  }
}

TEST_F(MainFormTest, HandoffCommandIsMatchedExactly) {
  auto form = make(2);
  QDir().mkpath(folder.file("system"));
  struct Case {
    const char* bytes;
    // The size is given because the texts contain zero bytes, and a length found by searching for
    // the end would stop after "Fort". For the first case it is 5 + 7 + 6 + 12 = 30, each field
    // counted with its zero.
    int size;
    int command;
    const char* setFile;
  };
  const Case cases[] = {
      {"Fort\0second\0BUILD\0/sets/a.qg3\0", 30, 3, "/sets/a.qg3"},
      {"Fort\0second\0EDIT\0", 17, 1, ""},
      {"Fort\0second\0CREATE\0", 19, 2, ""},
      {"Fort\0second\0build\0/sets/a.qg3\0", 30, 0, ""},
      {"Fort\0", 5, 0, ""},
  };
  for (const Case& c : cases) {
    // Each case overwrites the file and reads it with the same window, so a value left from the
    // case before would show.
    WriteAllBytes(folder.file("system/GM_Process.txt"), QByteArray(c.bytes, c.size));
    EXPECT_EQ(form->ReadHandoffFile(), c.command) << c.bytes + 12;
    // The path in the fourth field is kept for "BUILD". With "build" the same path is in the file,
    // yet the command is 0 and the set name stays empty.
    EXPECT_EQ(HandoffSetFile, QString::fromLatin1(c.setFile));
    EXPECT_EQ(HandoffPathA, QStringLiteral("Fort"));
  }
  // Without the file the result is 0, and the fields of the last reading are cleared as well:
  // HandoffPathA held "Fort" until now.
  QFile::remove(folder.file("system/GM_Process.txt"));
  EXPECT_EQ(form->ReadHandoffFile(), 0);
  EXPECT_TRUE(HandoffPathA.isEmpty());
}

TEST_F(MainFormTest, WindowDoesNotShrinkBelowItsMinimum) {
  auto form = make(2);
  // Both sizes asked for are below the limits of 250 and 200, so both must be held back.
  form->resize(100, 100);
  EXPECT_GE(form->width(), 250);
  EXPECT_GE(form->height(), 200);
}

TEST_F(MainFormTest, TileProfileTurnsOffTheWholeMapCommands) {
  auto form = make(2);
  Ui::TMainForm* ui = form->form();
  // Unbound commands are off in any state. Without these stubs the checks for disabled commands
  // would pass whatever the profile did.
  BindStubs(*form, {"MM_ViewEditLayers", "MM_MergeLayers", "MM_PlaceText", "MM_XText",
                    "MM_EditSketchLayer", "MM_EditImageLayer", "MM_OverlaySyms",
                    "MM_AddEditHexNumbering", "Quick_Txt", "MM_PlaceSyms", "MM_PrintMap",
                    "MM_ResizeMap"});
  // Everything is switched on first, so what is off afterwards was turned off by the profile.
  form->EnableMapEditCommands(true);
  form->SetMapOrTileCommands(2);
  EXPECT_EQ(MapMenuProfile, 2);
  for (QAction* a : {ui->MM_ViewEditLayers, ui->MM_MergeLayers, ui->MM_PlaceText, ui->MM_XText,
                     ui->MM_EditSketchLayer, ui->MM_EditImageLayer, ui->MM_ResizeMap,
                     ui->MM_OverlaySyms, ui->MM_AddEditHexNumbering})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(ui->Quick_Txt->isEnabled());
  // Placing symbols remains possible on a tile, so the profile must not simply switch off all
  // editing.
  EXPECT_TRUE(ui->MM_PlaceSyms->isEnabled());
  // Going back to profile 1 has to bring the commands back by itself, without another call of
  // EnableMapEditCommands.
  form->SetMapOrTileCommands(1);
  EXPECT_TRUE(ui->MM_ResizeMap->isEnabled());
  EXPECT_TRUE(ui->MM_PrintMap->isEnabled());
  EXPECT_TRUE(ui->Quick_Txt->isEnabled());
}

TEST_F(MainFormTest, ResizeOnATileOnlyTellsWhy) {
  auto form = make(2);
  // The kind alone decides here; no map is loaded, and the command must stop at the message.
  MapKind = 3;
  dialogs.answerButton(1);
  form->MM_ResizeMapClick();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].form.caption, QStringLiteral("ReSize Map"));
  EXPECT_EQ(dialogs.asked()[0].form.text,
            QStringLiteral("Tiles are of a fixed size and may not be resized."));
}

TEST_F(MainFormTest, OpeningAMissingFileSaysWhichAndOpensNothing) {
  auto form = make(2);
  dialogs.expectSystemBox();
  EXPECT_EQ(form->OpenMap(folder.file("nowhere/none.qm3"), false), 0);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // The text is compared exactly, including the line break, which is LF followed by CR, and the
  // full path of the file.
  EXPECT_EQ(dialogs.asked()[0].text, "Could not open QOR3 map file.\n\r" + folder.file("nowhere/none.qm3") + ": not found.");
  EXPECT_FALSE(MapData.Loaded);
}

TEST_F(MainFormTest, VantrelRefusesPreviousVersionMaps) {
  auto form = make(2);
  dialogs.answerButton(1);
  // The file does not exist, yet the message is about the format. The refusal therefore goes by
  // the name's ending and comes before the file is looked for.
  EXPECT_EQ(form->OpenMap(folder.file("old.MAP"), false), 0);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].form.text,
            QStringLiteral("QOR 2 format maps are not supported by the Vantrel."));
}

TEST_F(MainFormTest, StartScreenCentresTheEditionsPictureOnBlack) {
  QDir().mkpath(folder.file("system"));
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(qRgb(200, 100, 50));
  // The number in the file name is that of the edition made below. BMP keeps the colours exactly,
  // so single pixels can be compared.
  ASSERT_TRUE(picture.save(folder.file("system/mainscrn-2.bmp"), "BMP"));
  auto form = make(2);
  form->show();
  // Pending events are handled first, so that the view has its size and picture before they are
  // read.
  QCoreApplication::processEvents();
  // These limits keep the pixels tested around the picture inside the view: at a width of 61 the
  // left edge is (61 - 40) / 2 = 10, which leaves room for left - 1.
  ASSERT_GT(ViewWidth, 60);
  ASSERT_GT(ViewHeight, 40);
  const int left = (ViewWidth - 40) / 2;
  const int top = (ViewHeight - 20) / 2;
  EXPECT_EQ(ViewImage.pixel(left, top) | 0xFF000000, qRgb(200, 100, 50));
  // The offsets 39 and 19 are the last column and row of the 40 x 20 picture, so together with the
  // first corner this fixes its place and shows that it is not scaled.
  EXPECT_EQ(ViewImage.pixel(left + 39, top + 19) | 0xFF000000, qRgb(200, 100, 50));
  // One pixel to the left and, below, one row past the bottom must be black. The mask drops the
  // alpha, which is of no interest here.
  EXPECT_EQ(ViewImage.pixel(left - 1, top) & 0xFFFFFF, 0u);
  EXPECT_EQ(ViewImage.pixel(left, top + 20) & 0xFFFFFF, 0u);
  // The edition is changed in the global alone, and redrawing must clear the picture that is still
  // in ViewImage.
  Edition = 3;  // the geomorphic editor shows no picture
  form->DrawStartScreen();
  EXPECT_EQ(ViewImage.pixel(left, top) & 0xFFFFFF, 0u);
  // TearDown does not restore Edition, so it is set back here to the value the window was made
  // with.
  Edition = 2;
}
