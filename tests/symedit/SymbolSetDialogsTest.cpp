// The unit symbol size dialog, the new symbol set dialog, the symbol picker and the
// preferences dialog headless.
#include "CreateNewSet.h"
#include "Edition.h"
#include "FileLimits.h"
#include "Folders.h"
#include "MapViewState.h"
#include "PictureBox.h"
#include "Preferences.h"
#include "PreferencesForm.h"
#include "SelectSym.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorSettings.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "UnitSymSize.h"
#include "ui_TCreateNewSet.h"
#include "ui_TQOR_PrefsForm.h"
#include "ui_TSelectSym.h"
#include "ui_TUnitSymSize.h"

#include <QFile>
#include <functional>

namespace {
// Integer division picks the pixel right of and below the middle on even sizes: (50, 50) for a 100
// x 100 picture.
TColor Centre(const QImage& image) { return PixelAt(image, image.width() / 2, image.height() / 2); }
}  // namespace

// With no set loaded there are no sizes to list, so the dialog starts from its own 80 x 80. The
// three probes go from the middle outwards: green at the centre shows that the 60 square is
// painted over the 80 one, and (5, 5) lies outside both.
TEST_F(SymbolEditorTest, UnitSizeWithoutSetsOffersOneLevelOf80DrawnUnderTheTerrainCell) {
  TUnitSymSize dialog;
  dialog.FormActivate();
  EXPECT_EQ(dialog.Widths, (DynamicArray<int>{80}));
  EXPECT_EQ(dialog.Heights, (DynamicArray<int>{80}));
  EXPECT_EQ(dialog.form()->LevelBox->item(0)->text(), QStringLiteral("Zoom Level 1 Width: 80  Height: 80"));
  // The dialog is not shown here, so isVisible() would be false for any child. isVisibleTo() asks
  // whether the button would appear together with the dialog, which is what has to be false.
  EXPECT_FALSE(dialog.form()->btnAdd->isVisibleTo(&dialog));
  const QImage& preview = dialog.form()->Image1->picture();
  EXPECT_EQ(Centre(preview), MakeColor(0, 128, 0));          // green 60 x 60 on top
  EXPECT_EQ(PixelAt(preview, 20, 20), MakeColor(255, 255, 255));  // white 80 x 80 beneath
  EXPECT_EQ(PixelAt(preview, 5, 5), MakeColor(208, 201, 157));
}

TEST_F(SymbolEditorTest, UnitSizeListsTheLastSymbolsSizesAndAddsLevelsUpTo120) {
  symbol_data& set = UnitSet({40, 40, 40}, 2);
  (void)set;
  TUnitSymSize dialog;
  // Mode is set before FormActivate, which fills the level list. With Mode left alone, as in the
  // test above, "Add" is hidden.
  dialog.Mode = 1;
  dialog.FormActivate();
  ASSERT_EQ(dialog.form()->LevelBox->count(), 3);
  EXPECT_EQ(dialog.form()->LevelBox->item(0)->text(), QStringLiteral("Zoom Level 1 Width: 40  Height: 40"));
  // SelectedLevel counts from 0, so 2 is the line "Zoom Level 3": the dialog opens on the last
  // level.
  EXPECT_EQ(dialog.SelectedLevel, 2);
  // The two values are chosen to show the step and the cap in one click. A new level is 15 larger
  // than the last: height 100 gives 115, while width 110 would give 125 and is held at 120.
  dialog.Widths.back() = 110;
  dialog.Heights.back() = 100;
  dialog.btnAddClick();
  EXPECT_EQ(dialog.Widths.back(), 120);
  EXPECT_EQ(dialog.Heights.back(), 115);
  EXPECT_EQ(dialog.form()->Label2->text(), QStringLiteral("Zoom Level: 4"));
  // Editing the shown level changes that level and its line.
  dialog.form()->Z1EB->setValue(70);
  // The added level became the shown one, so the edit lands in Widths[3]. Its height stays 115:
  // width and height are changed apart from each other.
  EXPECT_EQ(dialog.Widths[3], 70);
  EXPECT_EQ(dialog.form()->LevelBox->item(3)->text(), QStringLiteral("Zoom Level 4 Width: 70  Height: 115"));
  dialog.btnDelClick();
  EXPECT_EQ(dialog.Widths.size(), 3u);
}

// A set of each kind is loaded first, so that OK has both to release. Creating a unit set drops
// the terrain set too, and the one unit set left afterwards is the new one.
TEST_F(SymbolEditorTest, UnitSizeNewSetReleasesEverySetFirst) {
  TerrainSet(3, {30}, 1);
  UnitSet({20}, 1);
  TUnitSymSize dialog;
  dialog.Mode = 1;
  dialog.FormActivate();
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(SymbolSetFor(1, -1), nullptr);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].LevelCount, 1);
  TUnitSymSize cancelled;
  cancelled.FormActivate();
  cancelled.CancelBtnClick();
  // Cancel ends with -1, not with QDialog::Rejected, which is 0. Callers that test the result have
  // to compare with 1 or -1.
  EXPECT_EQ(cancelled.result(), -1);
}

TEST_F(SymbolEditorTest, NewSetDialogStartsWithOneLevelOf100AndAddsUpTo120) {
  TCreateNewSet dialog;
  dialog.FormActivate();
  EXPECT_EQ(dialog.form()->LevelBox->item(0)->text(), QStringLiteral("Zoom Level 1 Cell Size: 100"));
  EXPECT_EQ(dialog.form()->Label2->text(), QStringLiteral("Zoom Level: 1"));
  const QImage& preview = dialog.form()->Image1->picture();
  EXPECT_EQ(preview.size(), QSize(100, 100));
  // Colour values hold blue, green and red from the high byte down, so 0x008080 is red 128, green
  // 128 and no blue.
  EXPECT_EQ(Centre(preview), 0x008080);     // olive
  EXPECT_EQ(PixelAt(preview, 50, 0), 0);    // the vertical hex's top edge in black
  for (int i = 0; i < 3; ++i) dialog.btnAddClick();
  // Each added level is 15 larger than the last until 120: 100, 115, then 130 held to 120, and 120
  // again. The cap belongs to "Add" only, since a size typed below may go up to 320.
  EXPECT_EQ(dialog.CellSizes, (DynamicArray<int>{100, 115, 120, 120}));
  // Z1EB edits the level of the selected row, so the row has to be chosen first. The check on row
  // 0 further down shows that its neighbour is left alone.
  dialog.form()->LevelBox->setCurrentRow(1);
  dialog.form()->Z1EB->setValue(40);
  EXPECT_EQ(dialog.form()->LevelBox->item(1)->text(), QStringLiteral("Zoom Level 2 Cell Size: 40"));
  EXPECT_EQ(dialog.form()->LevelBox->item(0)->text(), QStringLiteral("Zoom Level 1 Cell Size: 100"));
  dialog.form()->Z1EB->setValue(1000);  // held to the range
  EXPECT_EQ(dialog.CellSizes[1], 320);
  // Grid: an olive square without outline.
  dialog.form()->GrdBtn->click();
  // This is the pixel that was black in the hex preview, so olive here means that the outline is
  // gone and the square reaches the picture's edge.
  EXPECT_EQ(PixelAt(dialog.form()->Image1->picture(), 50, 0), 0x008080);
}

TEST_F(SymbolEditorTest, NewSetDialogKeepsItsLastLevelAndCreatesTheSetWithoutOverwriting) {
  TCreateNewSet dialog;
  dialog.FormActivate();
  // Deleting the only level is ignored, so CellSizes keeps one entry. The "Add" after it brings
  // the list to two, the LevelCount expected of the created set.
  dialog.btnDelClick();
  EXPECT_EQ(dialog.CellSizes.size(), 1u);
  dialog.btnAddClick();
  // The default name is taken before OK is clicked. A new terrain set then moves on to the next
  // free name, NewSet1.tst, without a question, and the old file keeps its bytes.
  WriteAllBytes(SymbolSetsFolder + "NewSet.tst", "keep me");
  UnitSet({10}, 1);
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_TRUE(UnitSymbolSets.empty());
  const symbol_data* terrain = SymbolSetFor(1, -1);
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->LevelCount, 2);
  // No grid button was clicked, so 1 is the grid type the dialog starts with, the one previewed as
  // a vertical hex.
  EXPECT_EQ(terrain->GridType, 1);
  EXPECT_EQ(ReadAllBytes(SymbolSetsFolder + "NewSet.tst"), QByteArray("keep me"));
  EXPECT_TRUE(MapSymbolSetFile.endsWith("NewSet1.tst"));
}

// The second level is made smaller than the first, against the usual rising order. The checks do
// not fix which size comes first in the set, only that cell size, symbol rectangle and sheet width
// agree on each level.
TEST_F(SymbolEditorTest, NewSetWithALaterLevelSmallerKeepsCellSizesAndCellsInStep) {
  TCreateNewSet dialog;
  dialog.FormActivate();
  dialog.btnAddClick();
  dialog.form()->LevelBox->setCurrentRow(1);
  dialog.form()->Z1EB->setValue(40);
  ASSERT_EQ(dialog.CellSizes, (DynamicArray<int>{100, 40}));
  dialog.OKBtnClick();
  const symbol_data* terrain = SymbolSetFor(1, -1);
  ASSERT_NE(terrain, nullptr);
  ASSERT_EQ(terrain->LevelCount, 2);
  for (int level = 0; level < 2; ++level) {
    const symbol_data_struct& grid = terrain->Symbols[0];
    // Right is the last column inside the cell, hence the + 1: columns 0 to 39 make a width of 40.
    const int width = grid.Right[size_t(level)] - grid.Left[size_t(level)] + 1;
    EXPECT_EQ(terrain->CellSizes[size_t(level)], width) << level;
    EXPECT_EQ(terrain->LevelImages[size_t(level)].Sheet.width(), width) << level;
  }
}

// The level lists of the new-set and the unit-size dialogs stop at the most zoom levels a set's
// reader opens: "Add Zoom Level" on a full list says so in one box and adds nothing.
TEST_F(SymbolEditorTest, AddZoomLevelStopsAtTheZoomLevelLimit) {
  TCreateNewSet newSet;
  newSet.FormActivate();
  TUnitSymSize unitSize;
  unitSize.Mode = 1;
  unitSize.FormActivate();
  // The dialogs keep their levels in differently named members, so each row wraps "Add" and the
  // level count in a function. The functions capture by reference, so both dialogs must outlive
  // the table.
  const struct {
    const char* what;
    QListWidget* list;
    std::function<void()> add;
    std::function<size_t()> levels;
  } dialogsWithLevels[] = {
      {"new set", newSet.form()->LevelBox, [&] { newSet.btnAddClick(); }, [&] { return newSet.CellSizes.size(); }},
      {"unit size", unitSize.form()->LevelBox, [&] { unitSize.btnAddClick(); },
       [&] { return unitSize.Widths.size(); }},
  };
  for (const auto& d : dialogsWithLevels) {
    SCOPED_TRACE(d.what);
    while (d.levels() < size_t(MaxMapLevels)) d.add();
    ASSERT_EQ(d.list->count(), MaxMapLevels);
    // The record of boxes runs on through both rows of the table, so one new box is measured
    // against the count taken just before the click.
    const size_t asked = dialogs->asked().size();
    dialogs->expectSystemBox();
    d.add();
    ASSERT_EQ(dialogs->asked().size(), asked + 1);
    // The number is written out here while the other checks use MaxMapLevels, so a change of the
    // limit has to be followed in this line too.
    EXPECT_TRUE(dialogs->asked().back().text.contains(QStringLiteral("at most 32 zoom levels")));
    EXPECT_EQ(d.levels(), size_t(MaxMapLevels));
    EXPECT_EQ(d.list->count(), MaxMapLevels);
  }
}

TEST_F(SymbolEditorTest, CreateUnitSetAsksBeforeReplacingTheNewSetFile) {
  WriteAllBytes(SymbolSetsFolder + "NewSet.ust", "keep me");
  UnitSet({20}, 2);
  // "No" has to come first. It leaves the file and the loaded set as they were, so the "Yes" round
  // starts from the same state, whereas "Yes" replaces both.
  for (const int answer : {2, 1}) {
    TUnitSymSize dialog;
    dialog.Mode = 1;
    dialog.FormActivate();
    // The question opens inside OKBtnClick, so its answer must be waiting beforehand. Buttons
    // count from 1 in the order "Yes|No".
    dialogs->answerButton(answer);
    dialog.OKBtnClick();
    // The record is not cleared between rounds: one question after "No", two after "Yes".
    ASSERT_EQ(dialogs->asked().size(), answer == 2 ? 1u : 2u);
    EXPECT_EQ(dialogs->asked().back().form.caption, QStringLiteral("Create Unit Set"));
    EXPECT_EQ(dialogs->asked().back().form.buttons, QStringLiteral("Yes|No"));
    if (answer == 2) {
      // "No": nothing is made and the loaded set stays.
      EXPECT_EQ(dialog.result(), -1);
      EXPECT_EQ(ReadAllBytes(SymbolSetsFolder + "NewSet.ust"), QByteArray("keep me"));
      ASSERT_EQ(UnitSymbolSets.size(), 1u);
      EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 2u);
    } else {
      EXPECT_EQ(dialog.result(), 1);
      symbol_data read;
      // Reading the file back into a separate symbol_data proves that the new set reached the disk
      // and not only memory.
      ASSERT_EQ(ReadSymbolSetFile(SymbolSetsFolder + "NewSet.ust", 2, read), 1);
      EXPECT_EQ(read.Symbols[0].Name, QStringLiteral("Blank"));
    }
  }
}

TEST_F(SymbolEditorTest, PickerPreselectsSearchesSortsAndOffersSetsOfItsKind) {
  symbol_data& first = UnitSet({10}, 10, "First.ust");
  first.Symbols[9].Name = "road";
  UnitSet({10}, 2, "Cards.ust").UnitSetKind = 3;
  UnitSet({10}, 3, "Third.ust");
  TSelectSym picker;
  // After the first argument come the kind of unit set, the symbol and the slot of the set to
  // preselect.
  picker.Prepare(1, 2, 5, 2);
  picker.FormShow();
  // SetSlots turns a combo row into a slot of UnitSymbolSets. The card set in slot 1 is left out,
  // so slot 2 stands in row 1, the row expected next.
  EXPECT_EQ(picker.SetSlots, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(picker.form()->cmboSet->currentIndex(), 1);
  EXPECT_TRUE(picker.form()->cmboSet->isEnabled());
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Symbol"));
  // Set 2 has three symbols: symbol 5 is not there, row 0 is chosen.
  EXPECT_EQ(picker.CurrentRow, 0);

  TSelectSym onFirst;
  onFirst.Prepare(1, 2, 5, 0);
  onFirst.FormShow();
  EXPECT_EQ(onFirst.CurrentRow, 5);
  EXPECT_EQ(onFirst.form()->SymNamPan->text(), QStringLiteral("Unit 5 [5]"));
  onFirst.form()->FindEdit->setText("RO");
  // The search ignores case: "RO" finds "road", and the selection is given as the symbol's index
  // in the set.
  EXPECT_EQ(onFirst.SelectedSymbol, 9);
  onFirst.form()->SortCB->setChecked(true);
  // setChecked() does not emit clicked(), so the handler is called by hand.
  onFirst.SortCBClick();
  // The order respects case: capital "U" comes before small "r". Ignoring case would put "road"
  // first.
  EXPECT_EQ(onFirst.form()->SymLst->item(9)->text(), QStringLiteral("road"));
  EXPECT_EQ(onFirst.form()->SymLst->item(0)->text(), QStringLiteral("Unit 0"));

  TSelectSym negative;
  negative.Prepare(1, 2, -1, 0);
  negative.FormShow();
  EXPECT_EQ(negative.CurrentRow, 0);
  EXPECT_EQ(negative.SelectedSymbol, 0);
  DesignMode = 6;
  // The title is chosen on each showing, so the same dialog changes its title once DesignMode is
  // 6.
  negative.FormShow();
  EXPECT_EQ(negative.windowTitle(), QStringLiteral("Overlay Symbol"));
}

// A preselected slot that holds a set of another kind (the callers pass slot 0, which is often the
// card set) shows the first set of the kind asked for, the one the combo names; with no set of
// the kind nothing is listed and nothing chosen.
TEST_F(SymbolEditorTest, PickerShowsOnlyASetOfItsKindWhateverSlotIsPreselected) {
  symbol_data& cards = UnitSet({10}, 2, "Cards.ust");
  cards.UnitSetKind = 3;
  cards.Symbols[0].Name = "Card Back";
  UnitSet({10}, 3, "Pieces.ust").Symbols[0].Name = "Infantry";
  struct Case {
    int kind, preselected, shown;
    QString combo, firstRow;
  };
  // Slot 0 holds the card set and slot 1 the pieces. Kind 2 with slot 0 meets the wrong kind, -1
  // and 7 are no slots at all, and the last row asks for cards while pointing at the pieces.
  const Case cases[] = {
      {2, 0, 1, "Pieces.ust", "Infantry"},
      {2, -1, 1, "Pieces.ust", "Infantry"},
      {2, 7, 1, "Pieces.ust", "Infantry"},
      {3, 1, 0, "Cards.ust", "Card Back"},
  };
  for (const Case& c : cases) {
    TSelectSym picker;
    picker.Prepare(1, c.kind, -1, c.preselected);
    picker.FormShow();
    EXPECT_EQ(picker.SelectedSet, c.shown) << c.kind << " " << c.preselected;
    EXPECT_EQ(picker.form()->cmboSet->currentText(), c.combo) << c.kind << " " << c.preselected;
    ASSERT_GT(picker.form()->SymLst->count(), 0);
    EXPECT_EQ(picker.form()->SymLst->item(0)->text(), c.firstRow) << c.kind << " " << c.preselected;
  }
  // Erasing moves "Pieces.ust" down to slot 0, so the slot passed below exists but holds the other
  // kind.
  UnitSymbolSets.erase(UnitSymbolSets.begin());  // no card set left
  TSelectSym none;
  none.Prepare(1, 3, -1, 0);
  none.FormShow();
  EXPECT_EQ(none.form()->SymLst->count(), 0);
  EXPECT_EQ(none.SelectedSymbol, -1);
}

TEST_F(SymbolEditorTest, PreferencesOpenOnTheirTabAndShowTheScrollValues) {
  TQOR_PrefsForm fromMain;
  fromMain.ShowTab(0);
  EXPECT_EQ(fromMain.form()->TabControl->currentIndex(), 0);
  EXPECT_EQ(fromMain.form()->lblScrollBand->text(), QStringLiteral("Mouse Scroll Band Width (pixels): 10"));
  EXPECT_EQ(fromMain.form()->lblScrollTimer->text(), QStringLiteral("Mouse Scroll Tracking Delay (ms): 200"));
  TQOR_PrefsForm fromEditor;
  fromEditor.ShowTab(1);
  EXPECT_EQ(fromEditor.form()->TabControl->currentIndex(), 1);
  EXPECT_TRUE(dialogs->asked().empty());  // no "Color Scheme" message on opening
}

TEST_F(SymbolEditorTest, PreferencesHideTheGameTabInVantrel) {
  Edition = 2;
  TQOR_PrefsForm prefs;
  prefs.ShowTab(1);
  // tabText() is empty for a blank caption and also for an index without a tab, so the attempt to
  // select tab 2 below is the firmer check: the dialog must stay on tab 1.
  EXPECT_EQ(prefs.form()->TabControl->tabText(2), QString());
  prefs.form()->TabControl->setCurrentIndex(2);
  EXPECT_EQ(prefs.form()->TabControl->currentIndex(), 1);
}

TEST_F(SymbolEditorTest, PreferencesThemeClicksTellWhenItApplies) {
  TQOR_PrefsForm prefs;
  prefs.ShowTab(0);
  dialogs->answerButton(1);
  prefs.form()->rbDkUI->click();
  EXPECT_EQ(Prefs.uiTheme, 0);
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].form.caption, QStringLiteral("Color Scheme"));
}

TEST_F(SymbolEditorTest, PreferencesUnitScalingIsForcedOnWhenUnitLevelsDifferFromTerrain) {
  // Two terrain levels against one unit level make the mismatch. Opening the dialog is enough to
  // turn Prefs.unitScaling from 0 to 1, without OK.
  TerrainSet(3, {20, 40}, 1);
  UnitSet({20}, 1);
  Prefs.unitScaling = 0;
  TQOR_PrefsForm prefs;
  prefs.ShowTab(0);
  EXPECT_FALSE(prefs.form()->cbMultiSymScale->isEnabled());
  EXPECT_EQ(Prefs.unitScaling, 1);
  EXPECT_FALSE(prefs.form()->cbMultiSymScale->isChecked());  // the box keeps the earlier state
}

TEST_F(SymbolEditorTest, PreferencesOkStoresAndSavesResetGivesTheDefaults) {
  TQOR_PrefsForm prefs;
  prefs.ShowTab(1);
  prefs.form()->Sym_PnWdUD->setValue(7);
  prefs.form()->CheckBox1->setChecked(true);
  prefs.form()->Msg00CB->setChecked(false);
  prefs.OKBtnClick();
  EXPECT_EQ(prefs.result(), 1);
  EXPECT_EQ(SymEdPenWidth, 7);
  EXPECT_EQ(SymEdGridOverlay, 1);
  EXPECT_EQ(Prefs.messageSwitches[0], 0);
  const QByteArray saved = ReadAllBytes(PreferencesFilePath());
  // This guards the last comparison: an empty result here would let any later file count as
  // changed.
  EXPECT_FALSE(saved.isEmpty());
  TQOR_PrefsForm again;
  again.ShowTab(0);
  again.DefaultBtnClick();
  // The defaults reach SymEdPenWidth, 7 back to 1, before OK is clicked. OK is still needed to
  // write them to the file.
  EXPECT_EQ(SymEdPenWidth, 1);
  EXPECT_TRUE(again.form()->Msg00CB->isChecked());
  again.OKBtnClick();
  EXPECT_NE(ReadAllBytes(PreferencesFilePath()), saved);
}

TEST_F(SymbolEditorTest, PreferencesClearedTablePictureStoresAnEmptyName) {
  // The test puts no picture at this path; it is the stored name that has to be cleared.
  Prefs.tableImageFile = temp.file("table.bmp");
  TQOR_PrefsForm prefs;
  prefs.ShowTab(0);
  prefs.btnClrTblImgClick();
  prefs.OKBtnClick();
  EXPECT_TRUE(Prefs.tableImageFile.isEmpty());
  EXPECT_TRUE(Prefs.tableImage.isNull());
}
