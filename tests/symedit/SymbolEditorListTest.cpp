// The symbol editor's list and set commands headless.
#include "MapGlobals.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "Preferences.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "UnitSymSize.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TQOR_PrefsForm.h"
#include "PreferencesForm.h"
#include "PictureBox.h"

#include <QDir>
#include <QFile>

namespace {
QStringList RowTexts(Ui::TDsnPnl_Symbols& ui) {
  QStringList rows;
  for (int r = 0; r < ui.SymGrid->rowCount(); ++r) rows.append(ui.SymGrid->item(r, 0)->text());
  return rows;
}
}  // namespace

TEST_F(SymbolEditorTest, FindSelectsTheFirstRowStartingWithTheTextInAnyCase) {
  symbol_data& set = UnitSet({10}, 4);
  set.Symbols[0].Name = "Apple";
  set.Symbols[1].Name = "grass";
  set.Symbols[2].Name = "GRove";
  set.Symbols[3].Name = "Road";
  Open(2);
  editor->FillSymbolList();
  ui().FindEdit->setText("gr");
  EXPECT_EQ(editor->SelectedRow(), 1);
  ui().FindEdit->setText("GRO");
  EXPECT_EQ(editor->SelectedRow(), 2);
  EXPECT_EQ(SymEdSymbol, 0);  // found rows are selected, not opened
  ui().FindEdit->setText("Roadworks");  // longer than every name: the selection stays
  EXPECT_EQ(editor->SelectedRow(), 2);
  ui().FindEdit->setText(QString());
  EXPECT_EQ(editor->SelectedRow(), 0);
}

TEST_F(SymbolEditorTest, SortDisablesTheOrderButtonsAndUnsortingRestoresSetOrder) {
  symbol_data& set = UnitSet({10}, 3);
  set.Symbols[0].Name = "c";
  set.Symbols[1].Name = "a";
  set.Symbols[2].Name = "b";
  Open(2);
  ui().SortCB->setChecked(true);
  editor->SortCBClick();
  EXPECT_EQ(RowTexts(ui()), QStringList({"a", "b", "c"}));
  EXPECT_FALSE(ui().SymUp->isEnabled());
  EXPECT_FALSE(ui().SymMv->isEnabled());
  ui().SortCB->setChecked(false);
  editor->SortCBClick();
  EXPECT_EQ(RowTexts(ui()), QStringList({"c", "a", "b"}));
  EXPECT_TRUE(ui().SymDn->isEnabled());
}

TEST_F(SymbolEditorTest, UpAndDownSwapRowsSaveTheSetAndStopAtTheEnds) {
  UnitSet({10}, 3);
  Open(2);
  editor->SelectRow(0);
  editor->SymUpClick();
  EXPECT_EQ(RowTexts(ui()), QStringList({"Unit 0", "Unit 1", "Unit 2"}));
  editor->SymDnClick();
  EXPECT_EQ(RowTexts(ui()), QStringList({"Unit 1", "Unit 0", "Unit 2"}));
  EXPECT_EQ(editor->SelectedRow(), 1);
  // The new order is in the file.
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Units.ust"), 2, read), 1);
  EXPECT_EQ(read.SavedOrder, (DynamicArray<int>{1, 0, 2}));
  editor->SelectRow(2);
  editor->SymDnClick();
  EXPECT_EQ(RowTexts(ui()), QStringList({"Unit 1", "Unit 0", "Unit 2"}));
}

TEST_F(SymbolEditorTest, ToMovesASymbolAndPressingItTwiceCancels) {
  UnitSet({10}, 7);
  Open(2);
  editor->SelectRow(2);
  editor->SymMvClick();
  EXPECT_EQ(ui().InfLbl->text(), QStringLiteral("Select position to move symbol to"));
  editor->SymGridClick(5);
  EXPECT_EQ(RowTexts(ui()),
            QStringList({"Unit 0", "Unit 1", "Unit 3", "Unit 4", "Unit 5", "Unit 2", "Unit 6"}));
  EXPECT_EQ(SymEdSymbol, 2);  // the moved symbol is opened
  EXPECT_EQ(editor->MoveFromRow, -1);
  // The set file holds the new order, as after "Up" and "Dn".
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Units.ust"), 2, read), 1);
  EXPECT_EQ(read.SavedOrder, (DynamicArray<int>{0, 1, 3, 4, 5, 2, 6}));
  editor->SymMvClick();
  editor->SymMvClick();
  EXPECT_EQ(editor->MoveFromRow, -1);
  EXPECT_EQ(ui().InfLbl->text(), QStringLiteral("Info:- "));
  // "Reset Symbol Order" back to set order is in the file too.
  editor->ResetSymbolOrder1Click();
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Units.ust"), 2, read), 1);
  EXPECT_EQ(read.SavedOrder, (DynamicArray<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SymbolEditorTest, DeleteAsksFirstAndOnTheLastRowOpensTheNewLastRow) {
  UnitSet({10}, 5);
  Open(2);
  editor->SelectRow(4);
  dialogs->answerButton(1, true);  // Yes, and do not ask again
  editor->XSymClick();
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].form.caption, QStringLiteral("Remove Symbols"));
  EXPECT_EQ(dialogs->asked()[0].form.text,
            QStringLiteral("Deleting symbols can impact all maps created with the symbol set.\n\r"
                           "Do you want to continue?"));
  EXPECT_EQ(dialogs->asked()[0].form.checkCaption, QStringLiteral("Don't show this message again."));
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 4u);
  EXPECT_EQ(editor->SelectedRow(), 3);
  EXPECT_EQ(SymEdSymbol, 3);
  EXPECT_EQ(Prefs.messageSwitches[0], 0);
  // The warning is off now: the next delete goes ahead at once.
  editor->XSymClick();
  EXPECT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 3u);
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Units.ust"), 2, read), 1);
  EXPECT_EQ(read.Symbols.size(), 3u);
}

// A row found with the find box is deleted while another symbol is open: a change to the open
// symbol is offered for saving before that symbol is opened anew.
TEST_F(SymbolEditorTest, DeletingAFoundRowAsksBeforeDroppingTheOpenSymbolsChange) {
  UnitSet({10}, 3);
  Open(2);
  editor->SetDrawMode(1);
  SymEdPrimaryColor = 0x0000FF;
  editor->DrwGrdMouseDown(4, 4, false);
  ui().FindEdit->setText(QStringLiteral("Unit 2"));
  ASSERT_EQ(editor->SelectedRow(), 2);
  dialogs->answerButton(1);  // "Yes": remove
  dialogs->answerButton(1);  // "Yes": save the open symbol
  editor->XSymClick();
  ASSERT_EQ(dialogs->asked().size(), 2u);
  EXPECT_EQ(dialogs->asked()[1].form.text, QStringLiteral("Save work to active symbol?"));
  ASSERT_EQ(UnitSymbolSets[0].Symbols.size(), 2u);
  const symbol_data_struct& s = UnitSymbolSets[0].Symbols[0];
  EXPECT_EQ(PixelAt(UnitSymbolSets[0].LevelImages[0].Sheet, s.Left[0] + 4, s.Top[0] + 4), TColor(0x0000FF));
}

TEST_F(SymbolEditorTest, CancelledDeleteKeepsTheSymbol) {
  UnitSet({10}, 2);
  Open(2);
  dialogs->answerButton(2);
  editor->XSymClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 2u);
}

TEST_F(SymbolEditorTest, NewTerrainSymbolIsAddedOpenedAndSaved) {
  TerrainSet(3, {10, 20}, 2);
  Open(1);
  editor->NewSymClick();
  ASSERT_EQ(TerrainSymbolSets[0].Symbols.size(), 3u);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[2].Name, QStringLiteral("New Sym 2"));
  EXPECT_EQ(SymEdSymbol, 2);
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Terrain.tst"), 1, read), 1);
  EXPECT_EQ(read.Symbols.size(), 3u);
}

TEST_F(SymbolEditorTest, NewUnitSymbolTakesTheSizesChosenInTheSizeDialog) {
  UnitSet({10, 20}, 1);
  Open(2);
  RunModalFormsWith([](QDialog& dialog) {
    auto& sizes = dynamic_cast<TUnitSymSize&>(dialog);
    EXPECT_EQ(sizes.Mode, 0);
    sizes.FormActivate();
    sizes.Widths = {12, 24};
    sizes.Heights = {6, 18};
    sizes.OKBtnClick();
    return sizes.result();
  });
  editor->NewSymClick();
  ASSERT_EQ(UnitSymbolSets[0].Symbols.size(), 2u);
  EXPECT_EQ(SymEdSymbol, 1);
  EXPECT_EQ(SymEdLevelImages[0].size(), QSize(12, 6));
  EXPECT_EQ(SymEdLevelImages[1].size(), QSize(24, 18));
}

// The README's steps for a second symbol: "New" after the first was scaled down to level 1, a
// filled rectangle on the level it opens on, "\/" until it is off, "Save". The new symbol opens
// on the largest level, so its picture is in the set file's sheets at every level, the
// rectangle filled in the secondary colour and transparent around it.
TEST_F(SymbolEditorTest, ANewSymbolOpensOnTheLargestLevelAndScalesDownToEveryLevel) {
  constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;
  RunModalFormsWith([](QDialog& dialog) {
    auto& sizes = dynamic_cast<TUnitSymSize&>(dialog);
    sizes.FormActivate();
    sizes.OKBtnClick();
    return sizes.result();
  });
  for (const int kind : {2, 1}) {
    if (kind == 2) UnitSet({10, 20, 40}, 1);
    else TerrainSet(3, {10, 20, 40}, 1);
    Open(kind);
    while (ui().ZmLvMin->isEnabled()) editor->ZmLvMinClick();
    ASSERT_EQ(SymEdLevel, 0) << kind;
    editor->NewSymClick();
    EXPECT_EQ(SymEdLevel, 2) << kind;
    EXPECT_TRUE(ui().ScaleDn->isEnabled()) << kind;
    SymEdPrimaryColor = Red;
    SymEdSecondaryColor = Blue;
    editor->SetDrawMode(3);
    Drag({4, 4}, {36, 36});
    EXPECT_EQ(PixelAt(editor->WorkingImage(), 20, 20), Blue) << kind;
    while (ui().ScaleDn->isEnabled()) editor->ScaleDnClick();
    editor->SaveImgClick();

    const QString path = kind == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
    symbol_data read;
    ASSERT_EQ(ReadSymbolSetFile(path, kind, read), 1) << kind;
    ASSERT_EQ(ReadSetSheetsInto(path, kind, read), 1) << kind;
    ASSERT_EQ(read.Symbols.size(), 2u) << kind;
    const symbol_data_struct& s = read.Symbols[1];
    for (int level = 0; level < 3; ++level) {
      const QImage cell = read.LevelImages[level].Sheet.copy(
          s.Left[level], s.Top[level], s.Right[level] - s.Left[level] + 1, s.Bottom[level] - s.Top[level] + 1);
      EXPECT_GT(CountPixels(cell, Blue), 0) << kind << " level " << level + 1;
      // Around the rectangle the piece is transparent, not the editor's green.
      EXPECT_EQ(PixelAt(cell, 0, 0), 0) << kind << " level " << level + 1;
    }
    editor.reset();
    TerrainSymbolSets.clear();
    UnitSymbolSets.clear();
    MapSymbolSetFile.clear();
    UnitSymbolSetFile.clear();
  }
}

TEST_F(SymbolEditorTest, CopyDuplicatesTheSelectedRowsSymbol) {
  symbol_data& set = UnitSet({10}, 3);
  set.Symbols[2].Name = "Aaa";
  Open(2);
  ui().SortCB->setChecked(true);
  editor->SortCBClick();
  editor->SelectRow(0);  // "Aaa", symbol 2
  EXPECT_EQ(editor->SelectedRow(), 0);
  EXPECT_EQ(UnitSymbolSets[0].DisplayOrder, (DynamicArray<int>{2, 0, 1}));
  editor->CopySymClick();
  ASSERT_EQ(UnitSymbolSets[0].Symbols.size(), 4u);
  EXPECT_EQ(SymEdSymbol, 3);
  EXPECT_EQ(PixelAt(SymEdLevelImages[0], 5, 5), MakeColor(42, 100, 200));
  // The copy is in the set file, with its pixels on the sheet, as a new symbol would be.
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, read), 1);
  ASSERT_EQ(read.Symbols.size(), 4u);
  EXPECT_EQ(read.Symbols[3].Name, QStringLiteral("New Sym"));
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  const auto cell = [&read](int symbol) {
    const symbol_data_struct& s = read.Symbols[size_t(symbol)];
    return read.LevelImages[0].Sheet.copy(s.Left[0], s.Top[0], s.Right[0] - s.Left[0] + 1,
                                          s.Bottom[0] - s.Top[0] + 1);
  };
  EXPECT_EQ(cell(3), cell(2));
}

TEST_F(SymbolEditorTest, SetComboOffersEveryUnitSetAndIsEnabledOnlyWithMoreThanOne) {
  UnitSet({10}, 1, "One.ust");
  Open(2);
  EXPECT_FALSE(ui().cmboSet->isEnabled());
  EXPECT_EQ(ui().cmboSet->currentText(), QStringLiteral("One.ust"));
  UnitSet({10}, 2, "Two.ust");
  UnitSet({10}, 3, "Three.ust");
  editor->FillSetCombo(2);
  EXPECT_TRUE(ui().cmboSet->isEnabled());
  EXPECT_EQ(ui().cmboSet->count(), 3);
  editor->cmboSetChange(1);
  EXPECT_EQ(CurrentUnitSet, 1);
  EXPECT_EQ(ui().SymGrid->rowCount(), 2);
}

TEST_F(SymbolEditorTest, SaveAsOntoAnExistingFileAsksAndNoKeepsTheName) {
  UnitSet({10}, 1);
  Open(2);
  WriteAllBytes(temp.file("Other.ust"), "x");
  dialogs->answerSave(temp.file("Other.ust")).answerButton(2);
  editor->SE_SaveSetAsClick();
  EXPECT_EQ(dialogs->asked().back().form.text, QStringLiteral("Selected File already exists. Overwrite?"));
  EXPECT_EQ(UnitSymbolSetFile, temp.file("Units.ust"));
  EXPECT_EQ(ReadAllBytes(temp.file("Other.ust")), QByteArray("x"));
  dialogs->answerSave(temp.file("New.ust"));
  editor->SE_SaveSetAsClick();
  EXPECT_EQ(UnitSymbolSetFile, temp.file("New.ust"));
  EXPECT_TRUE(QFile::exists(temp.file("New-u1.BMP")));
}

// A set that cannot be written under the new name says so and goes on under its old name, whose
// files stay as they were.
TEST_F(SymbolEditorTest, SaveAsThatCannotWriteKeepsTheOldName) {
  UnitSet({10}, 1);
  Open(2);
  const QByteArray set = ReadAllBytes(temp.file("Units.ust"));
  const QByteArray sheet = ReadAllBytes(temp.file("Units-u1.BMP"));
  dialogs->answerSave(temp.file("No Such Folder/New.ust")).expectSystemBox();
  editor->SE_SaveSetAsClick();
  ASSERT_FALSE(dialogs->asked().empty());
  EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::SystemBox);
  EXPECT_TRUE(dialogs->asked().back().text.startsWith(QStringLiteral("Error:")));
  EXPECT_EQ(UnitSymbolSetFile, temp.file("Units.ust"));
  EXPECT_EQ(UnitSymbolSets[0].Path, temp.file("Units.ust"));
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Symbol Editor: Units Units.ust"));
  EXPECT_EQ(ReadAllBytes(temp.file("Units.ust")), set);
  EXPECT_EQ(ReadAllBytes(temp.file("Units-u1.BMP")), sheet);
}

// A terrain set saved under a new name takes its line definitions and line/symbol links along,
// byte for byte, beside the new file: reopened from there it has them again.
TEST_F(SymbolEditorTest, SaveAsOfATerrainSetTakesItsSideFilesAlong) {
  TerrainSet(3, {10}, 2);
  WriteAllBytes(temp.file("Terrain.ldf"), QByteArray("\x00\x00\x00\x64 line definitions", 22));
  WriteAllBytes(temp.file("Terrain.qcx"), QByteArray("links\x00\x01", 7));
  Open(1);
  dialogs->answerSave(temp.file("Copy.tst"));
  editor->SE_SaveSetAsClick();
  EXPECT_EQ(MapSymbolSetFile, temp.file("Copy.tst"));
  EXPECT_TRUE(QFile::exists(temp.file("Copy-t1.BMP")));
  EXPECT_EQ(ReadAllBytes(temp.file("Copy.ldf")), ReadAllBytes(temp.file("Terrain.ldf")));
  EXPECT_EQ(ReadAllBytes(temp.file("Copy.qcx")), ReadAllBytes(temp.file("Terrain.qcx")));
}

// A side file that cannot be written beside the new name says so.
TEST_F(SymbolEditorTest, SaveAsSaysWhenASideFileCannotBeCopied) {
  TerrainSet(3, {10}, 2);
  WriteAllBytes(temp.file("Terrain.qcx"), QByteArray("links"));
  QDir().mkpath(temp.file("Copy.qcx"));  // a folder where the copy would go
  Open(1);
  dialogs->answerSave(temp.file("Copy.tst")).expectSystemBox();
  editor->SE_SaveSetAsClick();
  ASSERT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::SystemBox);
  EXPECT_TRUE(dialogs->asked().back().text.startsWith(QStringLiteral("Error: Could not copy ")));
  EXPECT_EQ(ReadAllBytes(temp.file("Terrain.qcx")), QByteArray("links"));
}

TEST_F(SymbolEditorTest, OpeningAUnitSetDropsTheTerrainSet) {
  UnitSet({10}, 2);
  TerrainSet(3, {10}, 1);
  Open(1);
  dialogs->answerOpen(temp.file("Units.ust"));
  editor->SE_UnitSetClick();
  EXPECT_EQ(SymbolSetFor(1, -1), nullptr);
  EXPECT_EQ(SymEdSetKind, 2);
  EXPECT_EQ(DesignMode, 1002);
  EXPECT_EQ(ui().SymGrid->rowCount(), 2);
}

TEST_F(SymbolEditorTest, WithAMapLoadedTheSetFileCommandsAreDisabled) {
  UnitSet({10}, 2);
  MapData.Loaded = true;
  Open(2);
  EXPECT_FALSE(ui().SE_OpenSymSet->isEnabled());
  EXPECT_FALSE(ui().SE_CreateNewSet->isEnabled());
  EXPECT_FALSE(ui().SE_SaveSetAs->isEnabled());
  EXPECT_FALSE(ui().SE_CloseSet->isEnabled());
  EXPECT_TRUE(ui().SE_SaveSet->isEnabled());
  // The set utilities work on the map's sets too.
  EXPECT_TRUE(ui().SE_MergeSyms->isEnabled());
  EXPECT_TRUE(ui().SE_DefragSet->isEnabled());
}

TEST_F(SymbolEditorTest, CloseWhileAUnitSetIsEditedDoesNothing) {
  UnitSet({10}, 2);
  Open(2);
  editor->SE_CloseSetClick();
  EXPECT_NE(SymbolSetFor(2, -1), nullptr);
  EXPECT_EQ(SymEdSymbol, 0);
}

TEST_F(SymbolEditorTest, SettingsChangingTheTransparentColourRepaintsEveryLevel) {
  UnitSet({10, 20}, 1);
  Open(2);
  RunModalFormsWith([](QDialog& dialog) {
    auto& prefs = dynamic_cast<TQOR_PrefsForm&>(dialog);
    EXPECT_EQ(prefs.form()->TabControl->currentIndex(), 1);  // "Symbol Editor"
    prefs.form()->imgXClr1->onPress(nullptr);                   // red
    prefs.OKBtnClick();
    return prefs.result();
  });
  editor->SE_SettingsClick();
  EXPECT_EQ(TransparentColor, 0x0000FF);
  EXPECT_EQ(PixelAt(editor->WorkingImage(), 0, 0), 0x0000FF);
  EXPECT_EQ(PixelAt(SymEdLevelImages[1], 0, 0), 0x0000FF);
  EXPECT_EQ(PixelAt(ui().imgXClr->picture(), 0, 0), 0x0000FF);
}
