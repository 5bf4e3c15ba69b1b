// The symbol editor's set utilities headless: removing symbols, optimizing the sheets, merging
// another set and resizing zoom levels, through their dialogs and the editor's menu.
#include "DefragSyms.h"
#include "DeleteSyms.h"
#include "MapGlobals.h"
#include "MergeSyms.h"
#include "Paths.h"
#include "PictureBox.h"
#include "Preferences.h"
#include "ReSizeSyms.h"
#include "SheetPixels.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ui_TDefragSyms.h"
#include "ui_TDeleteSyms.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TMergeSyms.h"
#include "ui_TReSizeSyms.h"

#include <QKeyEvent>

namespace {
// The rows are read from top to bottom, so comparing with a list checks the order as well as the
// texts.
QStringList Names(const QListWidget* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

void Check(QListWidget* list, int row) { list->item(row)->setCheckState(Qt::Checked); }

// sendEvent() delivers the key at once and straight to the widget, so the list needs neither focus
// nor a visible window. The text goes along because Qt's item views take their type-to-search
// letters from it.
void Press(QWidget* widget, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
}

// Reads into a set of its own, so that callers compare what is on disk and not what is loaded.
// EXPECT is used because ASSERT returns without a value and would not compile here; after a failed
// read the set is still returned.
symbol_data Reread(const QString& path, int setType) {
  symbol_data read;
  EXPECT_EQ(ReadSymbolSetFile(path, setType, read), 1);
  return read;
}
}  // namespace

TEST_F(SymbolEditorTest, RemoveSymbolsMenuDeletesTheCheckedOnesSavesAndRenumbersEverything) {
  symbol_data& set = TerrainSet(3, {10, 20}, 6);
  // Symbol i shows symbol 5 - i in its game view, so each view points at a different symbol and
  // both outcomes occur: a target that moves and a target that is deleted.
  for (int i = 0; i < 6; ++i) set.Symbols[i].GameViews = {GameViewSyms_struct{5 - i, 0}};
  AltSymbols.assign(6, rotated_syms_struct{});
  // The entries are the flipped, mirrored and flipped-mirrored twins. Removing 1 and 3 turns 4
  // into 2 and 5 into 3, and the twin that was 1 becomes -1.
  AltSymbols[0] = {4, 1, 5};
  // The first hex carries symbols 1 and 4, the second carries 5. Symbol 1 must vanish from the
  // stack and leave no hole, so the first hex ends up with just 2.
  LoadTwoHexMap({{1, 4}, {5}});
  Open(1);
  int redraws = 0;
  editor->redrawMap = [&] { ++redraws; };

  bool shown = false;
  // The function runs in place of the modal loop and its return value is the dialog's result. It
  // has to be set before the menu command, which does not return until the dialog is done.
  RunModalFormsWith([&](QDialog& form) {
    auto* dialog = dynamic_cast<TDeleteSyms*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    shown = true;
    dialog->FormActivate();
    QListWidget* list = dialog->form()->Syms;
    EXPECT_EQ(list->count(), 6);
    Check(list, 1);
    Check(list, 3);
    dialog->DelAllSelClick();
    EXPECT_EQ(Names(list), (QStringList{"Terrain 0", "Terrain 2", "Terrain 4", "Terrain 5"}));
    dialog->CanSymClick();
    return dialog->result();
  });
  dialogs->answerButton(1);  // the warning: Yes
  ui().SE_XSyms->trigger();
  // Without this flag the test could go on with the dialog never opened, as the checks inside the
  // function would simply not run.
  ASSERT_TRUE(shown);
  EXPECT_EQ(dialogs->asked()[0].form.caption, QStringLiteral("Remove Symbols"));
  ASSERT_EQ(TerrainSymbolSets[0].Symbols.size(), 4u);
  // Written at once.
  EXPECT_EQ(Reread(MapSymbolSetFile, 1).Symbols.size(), 4u);
  // Map layers, twins and game views follow: 1 and 3 are gone, 4 became 2 and 5 became 3.
  EXPECT_EQ(MapLayers[0].Symbols[0], (map_ter_sym_struct{2}));
  EXPECT_EQ(MapLayers[0].Symbols[1], (map_ter_sym_struct{3}));
  ASSERT_EQ(AltSymbols.size(), 4u);
  EXPECT_EQ(AltSymbols[0].Flipped, 2);
  EXPECT_EQ(AltSymbols[0].Mirrored, -1);
  EXPECT_EQ(AltSymbols[0].FlippedMirrored, 3);
  const symbol_data& after = TerrainSymbolSets[0];
  EXPECT_EQ(after.Symbols[0].GameViews[0].AltSymbol, 3);   // showed 5
  EXPECT_EQ(after.Symbols[1].GameViews[0].AltSymbol, -1);  // "Terrain 2" showed 3
  EXPECT_EQ(after.Symbols[2].GameViews[0].AltSymbol, -1);  // "Terrain 4" showed 1
  EXPECT_EQ(after.Symbols[3].GameViews[0].AltSymbol, 0);   // "Terrain 5" showed 0
  // Only a lower limit is checked: the map must be redrawn at least once, however many steps ask
  // for it.
  EXPECT_GE(redraws, 1);
  // The editor is back on the set's first symbol with the shorter list.
  EXPECT_EQ(ui().SymGrid->rowCount(), 4);
  EXPECT_EQ(SymEdSymbol, 0);
}

TEST_F(SymbolEditorTest, RemoveSymbolsStopsWhenTheWarningIsCancelled) {
  TerrainSet(3, {10}, 3);
  Open(1);
  // The function is there to fail: after Cancel on the warning the removal dialog must not open at
  // all.
  RunModalFormsWith([](QDialog&) {
    ADD_FAILURE() << "no dialog after Cancel";
    return 0;
  });
  dialogs->answerButton(2);
  ui().SE_XSyms->trigger();
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 3u);
}

TEST_F(SymbolEditorTest, RemoveDialogKeepsTheLastTerrainSymbolAndShowsNameAndIndex) {
  symbol_data& set = TerrainSet(3, {10}, 13);
  set.Symbols[12].Name = QStringLiteral("Forest");
  // The dialog learns from SymEdSetKind which kind of set to work on. No editor is opened here, so
  // the test sets it itself.
  SymEdSetKind = 1;
  TDeleteSyms dialog;
  dialog.FormActivate();
  Ui::TDeleteSyms& f = *dialog.form();
  f.Syms->setCurrentRow(12);
  EXPECT_EQ(f.SymNmPnl->text(), QStringLiteral("Forest [12]"));
  EXPECT_EQ(f.Image1->picture().size(), QSize(120, 120));
  // Removing the last item selects the new last item.
  dialog.DelSymClick();
  EXPECT_EQ(f.Syms->count(), 12);
  EXPECT_EQ(f.Syms->currentRow(), 11);
  EXPECT_EQ(dialog.Selected, 11);
  // A single removal is written at once: the file already holds 12 symbols with the dialog still
  // open.
  EXPECT_EQ(Reread(MapSymbolSetFile, 1).Symbols.size(), 12u);
  // "Remove All" asks first; Cancel keeps everything, Ok keeps symbol 0 only.
  dialogs->answerButton(2);
  dialog.RemAllClick();
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 12u);
  // The twin table is filled so that there is something to drop: with symbol 0 alone left, it must
  // end up empty.
  AltSymbols.assign(12, rotated_syms_struct{});
  dialogs->answerButton(1);
  dialog.RemAllClick();
  EXPECT_EQ(dialogs->asked().back().form.caption, QStringLiteral("Remove All Symbols?"));
  EXPECT_EQ(dialogs->asked().back().form.text, QStringLiteral("Are you sure you want to remove all symbols?"));
  ASSERT_EQ(TerrainSymbolSets[0].Symbols.size(), 1u);
  EXPECT_TRUE(AltSymbols.empty());
  EXPECT_EQ(Reread(MapSymbolSetFile, 1).Symbols.size(), 1u);
  // A single Remove on a one-symbol terrain set does nothing.
  dialog.DelSymClick();
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 1u);
  // Opened on one symbol, the removal buttons and Sort are off.
  TDeleteSyms single;
  single.FormActivate();
  // The casts give buttons and check box one common pointer type, which the braced list needs.
  for (QWidget* w : {static_cast<QWidget*>(single.form()->DelSym), static_cast<QWidget*>(single.form()->DelAllSel),
                     static_cast<QWidget*>(single.form()->RemAll), static_cast<QWidget*>(single.form()->SortCB)})
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(SymbolEditorTest, RemoveDialogEmptiesAUnitSetAndTypedLettersDoNothing) {
  UnitSet({10}, 4);
  SymEdSetKind = 2;
  TDeleteSyms dialog;
  dialog.FormActivate();
  QListWidget* list = dialog.form()->Syms;
  list->setCurrentRow(1);
  // A plain list would jump to the next row beginning with the typed letter. The names begin with
  // "U", so row 1 would move on to row 2; staying there shows that the search is off, while Space
  // still toggles the check mark.
  Press(list, Qt::Key_U, QStringLiteral("u"));
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
  Press(list, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  Press(list, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
  dialogs->answerButton(1);
  dialog.RemAllClick();
  // A unit set may be emptied completely, unlike a terrain set, which keeps symbol 0. The file
  // written for it must still be readable with no symbols.
  EXPECT_TRUE(UnitSymbolSets[0].Symbols.empty());
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(dialog.Selected, -1);
  EXPECT_EQ(Reread(UnitSymbolSetFile, 2).Symbols.size(), 0u);
}

TEST_F(SymbolEditorTest, OptimizeProjectsTheSheetAndRewritesTheSetWithoutGaps) {
  TerrainSet(3, {16, 64}, 120);
  SymEdSetKind = 1;
  TDefragSyms projection;
  projection.FormActivate();
  EXPECT_EQ(projection.form()->Label10->text(), QStringLiteral("120"));
  // The label gives height before width. At the largest cell, 64, a width of 3200 is 50 symbols
  // per row, and 120 symbols need 3 rows: 3 x 64 = 192.
  EXPECT_EQ(projection.form()->Label7->text(), QStringLiteral("192 x 3200"));
  EXPECT_EQ(projection.form()->Label8->text(), QStringLiteral("-"));
  projection.form()->Z1EB->setValue(500);
  // 500 per row is more than the set has, so the row is only as long as the 120 symbols: 120 x 64
  // = 7680, one row high.
  EXPECT_EQ(projection.form()->Label7->text(), QStringLiteral("64 x 7680"));
  FreeAllSymbolSets();

  // A unit set of 30 symbols, all in one row.
  UnitSet({10, 20}, 30);
  RunModalFormsWith([&](QDialog& form) {
    auto* dialog = dynamic_cast<TDefragSyms*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    dialog->FormActivate();
    dialog->form()->Z1EB->setValue(10);
    EXPECT_EQ(dialog->form()->Label8->text(), QStringLiteral("60 x 200"));
    dialog->Button1Click();
    return dialog->result();
  });
  Open(2);
  // The pixels of symbol 25 are copied out before the command, since the sheet and the symbol's
  // position on it are rewritten.
  const QImage before = UnitSymbolSets[0].LevelImages[1].Sheet.copy(
      QRect(QPoint(UnitSymbolSets[0].Symbols[25].Left[1], UnitSymbolSets[0].Symbols[25].Top[1]),
            QSize(20, 20)));
  ui().SE_DefragSet->trigger();
  symbol_data read = Reread(UnitSymbolSetFile, 2);
  // The sheets are loaded by a separate call, which works on the set that was just read.
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  EXPECT_EQ(read.LevelImages[1].Sheet.size(), QSize(200, 60));
  // With 10 symbols per row, symbol 25 lands in row 2, column 5: left 5 x 20 = 100, top 2 x 20 =
  // 40.
  EXPECT_EQ(read.Symbols[25].Left[1], 100);
  EXPECT_EQ(read.Symbols[25].Top[1], 40);
  EXPECT_EQ(read.LevelImages[1].Sheet.copy(100, 40, 20, 20), before);
  EXPECT_EQ(ui().SymGrid->rowCount(), 30);
}

TEST_F(SymbolEditorTest, MergeDialogRefusesOtherLevelsAndAppendsAnotherSet) {
  UnitSet({10}, 10, QStringLiteral("Ten.ust"));
  UnitSet({10, 20}, 2, QStringLiteral("TwoLevels.ust"));
  // The first two sets now exist only as files for GetSetClick to open. "Forty.ust", made next, is
  // the one loaded set and so the target of the merge.
  FreeAllSymbolSets();
  UnitSet({10}, 40, QStringLiteral("Forty.ust"));
  SymEdSetKind = 2;
  TMergeSyms dialog;
  dialog.FormActivate();
  Ui::TMergeSyms& f = *dialog.form();
  EXPECT_EQ(f.lblCSet->text(), QStringLiteral("Forty.ust"));
  EXPECT_TRUE(f.UMrg->isChecked());
  EXPECT_FALSE(f.TMrg->isEnabled());
  EXPECT_FALSE(f.Merge->isEnabled());
  dialogs->answerOpen(temp.file("TwoLevels.ust"));
  dialog.GetSetClick();
  EXPECT_EQ(f.InfLbl->text(), QStringLiteral("Sets cannot be merged. Zoom Levels Differ."));
  EXPECT_FALSE(f.Merge->isEnabled());
  dialogs->answerOpen(temp.file("Ten.ust"));
  // A second choice after a refused one must switch "Merge" on again, so the refusal may not
  // stick.
  dialog.GetSetClick();
  EXPECT_EQ(f.lblMSet->text(), temp.file("Ten.ust"));
  ASSERT_TRUE(f.Merge->isEnabled());
  dialog.MergeClick();
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  // The progress text counts from 0, so the last of 10 symbols is number 9.
  EXPECT_EQ(f.InfLbl->text(), QStringLiteral("Game Piece Symbol Merge in Progress Symbol 9 of 10"));
  ASSERT_EQ(UnitSymbolSets[0].Symbols.size(), 50u);
  // The merged symbols go behind the 40 present, so index 49 is the tenth symbol of "Ten.ust",
  // with its name kept.
  EXPECT_EQ(UnitSymbolSets[0].Symbols[49].Name, QStringLiteral("Unit 9"));
  // In memory only: the file still holds 40 until the user saves.
  EXPECT_EQ(Reread(UnitSymbolSetFile, 2).Symbols.size(), 40u);
}

TEST_F(SymbolEditorTest, MergeMenuRefreshesTheSymbolList) {
  TerrainSet(3, {10, 20}, 3, QStringLiteral("Other.tst"));
  TerrainSet(3, {10, 20}, 2);
  Open(1);
  RunModalFormsWith([&](QDialog& form) {
    auto* dialog = dynamic_cast<TMergeSyms*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    dialog->FormActivate();
    EXPECT_TRUE(dialog->form()->TMrg->isChecked());
    dialogs->answerOpen(temp.file("Other.tst"));
    dialog->GetSetClick();
    dialog->MergeClick();
    EXPECT_EQ(dialog->form()->InfLbl->text(), QStringLiteral("Map Symbol Merge in Progress Symbol 2 of 3"));
    return dialog->result();
  });
  ui().SE_MergeSyms->trigger();
  // The 3 symbols of "Other.tst" are added to the 2 of the set made last. The menu command also
  // writes the file, which the dialog on its own, as in the test above, does not.
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 5u);
  EXPECT_EQ(ui().SymGrid->rowCount(), 5);
  // The merged symbols are in the set file: opening another set later keeps them.
  EXPECT_EQ(Reread(MapSymbolSetFile, 1).Symbols.size(), 5u);
}

TEST_F(SymbolEditorTest, ResizeDialogListsPreviewsResizesAndRemovesLevels) {
  TerrainSet(3, {20, 60, 40}, 4);
  SymEdSetKind = 1;
  TReSizeSyms dialog;
  int redraws = 0;
  dialog.redrawMap = [&] { ++redraws; };
  dialog.FormActivate();
  Ui::TReSizeSyms& f = *dialog.form();
  EXPECT_EQ(Names(f.LevelBox), (QStringList{"Zoom Level 1 Cell Size: 20x20", "Zoom Level 2 Cell Size: 60x60",
                                           "Zoom Level 3 Cell Size: 40x40"}));
  EXPECT_EQ(f.LevelBox->currentRow(), 0);
  f.LevelBox->setCurrentRow(1);
  EXPECT_TRUE(f.btnXLvl->isEnabled());
  f.meWd->setValue(5);
  // The label previews the result before anything is changed: 60 + 5 = 65. Decreasing by 100 would
  // give -40, and the size shown is held at 5.
  EXPECT_EQ(f.lblSze->text(), QStringLiteral("Zoom Level 2 Cell Size: 65x65"));
  f.rbDec->click();
  f.meWd->setValue(100);
  EXPECT_EQ(f.lblSze->text(), QStringLiteral("Zoom Level 2 Cell Size: 5x5"));
  f.rbInc->click();
  f.meWd->setValue(10);
  // With this box checked the resized copy is added as a new level: 60 stays in the list and 70
  // comes fourth, selected.
  f.CheckBox1->setChecked(true);
  dialog.btnReSzeClick();
  EXPECT_EQ(TerrainSymbolSets[0].LevelCount, 4);
  EXPECT_EQ(f.LevelBox->count(), 4);
  EXPECT_EQ(f.LevelBox->currentRow(), 3);
  EXPECT_EQ(f.LevelBox->item(3)->text(), QStringLiteral("Zoom Level 4 Cell Size: 70x70"));
  EXPECT_EQ(f.Label4->text(), QStringLiteral("Progress: Done"));
  // Exactly one redraw: filling the list and changing the preview must not touch the map, only the
  // resize does.
  EXPECT_EQ(redraws, 1);
  // Remove level 1: the others move up.
  f.LevelBox->setCurrentRow(0);
  dialog.btnXLvlClick();
  EXPECT_EQ(Names(f.LevelBox), (QStringList{"Zoom Level 1 Cell Size: 60x60", "Zoom Level 2 Cell Size: 40x40",
                                           "Zoom Level 3 Cell Size: 70x70"}));
  // No row is selected again between the clicks. They take away 60 and 40, so 70 is left, and the
  // last level cannot be removed.
  dialog.btnXLvlClick();
  dialog.btnXLvlClick();
  EXPECT_EQ(TerrainSymbolSets[0].LevelCount, 1);
  EXPECT_FALSE(f.btnXLvl->isEnabled());
  // An amount of 0 changes nothing.
  f.meWd->setValue(0);
  dialog.btnReSzeClick();
  EXPECT_EQ(f.LevelBox->item(0)->text(), QStringLiteral("Zoom Level 1 Cell Size: 70x70"));
}

TEST_F(SymbolEditorTest, ResizeMenuBringsTheEditorBackOnAnExistingLevel) {
  UnitSet({10, 20, 30}, 3);
  Open(2);
  // The editor is put on the last of three levels, the very one removed below. Index 2 would then
  // lie past the end, so the editor has to step down to 1 and hold two level images instead of
  // three.
  SymEdLevel = 2;
  RunModalFormsWith([&](QDialog& form) {
    auto* dialog = dynamic_cast<TReSizeSyms*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    dialog->FormActivate();
    EXPECT_EQ(dialog->form()->LevelBox->item(2)->text(), QStringLiteral("Zoom Level 3 Unit Size: 30x30"));
    dialog->form()->LevelBox->setCurrentRow(2);
    dialog->btnXLvlClick();
    dialog->btnOkClick();
    return dialog->result();
  });
  ui().SE_ReSize->trigger();
  EXPECT_EQ(UnitSymbolSets[0].LevelCount, 2);
  EXPECT_EQ(SymEdLevel, 1);
  EXPECT_EQ(SymEdLevelImages.size(), 2u);
  EXPECT_EQ(SymEdSymbol, 0);
}
