// The rotation-twin and game-view dialogs headless.
#include "JUXAltSyms.h"
#include "MapGlobals.h"
#include "RotationTwinFile.h"
#include "SetGeoSymRotations.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "Edition.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TJUXAltSyms.h"
#include "ui_TSetGeoSymRotations.h"

#include <QFile>

// Each grid row is a symbol and each twin column a field of its AltSymbols entry: column 2 is
// Flipped, column 3 is Mirrored. The table is spoilt before the dialog is constructed, because
// construction is the step that has to repair it.
TEST_F(SymbolEditorTest, TwinDialogSetsClearsAndCreatesTwinsAndSavesTheTable) {
  symbol_data& set = TerrainSet(3, {10, 20}, 4);
  set.Symbols[2].Name = QStringLiteral("Road");
  AltSymbols = {{5, -1, -1}};  // short, and pointing past the set
  TSetGeoSymRotations dialog;
  Ui::TSetGeoSymRotations& f = *dialog.form();
  // One entry has grown to four, one per symbol. The stored twin 5 became -1 (no twin) because the
  // valid indexes are 0 to 3.
  ASSERT_EQ(AltSymbols.size(), 4u);
  EXPECT_EQ(AltSymbols[0].Flipped, -1);
  EXPECT_EQ(f.DrawGrid->rowCount(), 4);
  EXPECT_EQ(f.SymLst->item(2)->text(), QStringLiteral("2) Road"));
  EXPECT_FALSE(f.Button2->isEnabled());
  // Row 1's mirror twin becomes the chosen list symbol 2.
  dialog.DrawGridSelectCell(1, 3);
  EXPECT_EQ(f.Button2->text(), QStringLiteral("Set As Mirror"));
  f.SymLst->setCurrentRow(2);
  ASSERT_TRUE(f.Button2->isEnabled());
  dialog.Button2Click();
  EXPECT_EQ(AltSymbols[1].Mirrored, 2);
  EXPECT_TRUE(f.DrawGrid->item(1, 3)->data(Qt::DecorationRole).isValid());
  // The cell is selected again so that the label and Button4 are checked against the twin just
  // stored.
  dialog.DrawGridSelectCell(1, 3);
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Selected: Terrain 1 Mirrors >Road"));
  EXPECT_TRUE(f.Button4->isEnabled());
  dialog.Button4Click();
  EXPECT_EQ(AltSymbols[1].Mirrored, -1);
  EXPECT_FALSE(f.DrawGrid->item(1, 3)->data(Qt::DecorationRole).isValid());
  // Create the flipped twin of symbol 2: a new symbol, written with the set at once.
  dialog.DrawGridSelectCell(2, 2);
  dialog.Button3Click();
  // The twin is appended after symbols 0 to 3, so its index is 4, the value Flipped must hold
  // below. Its name carries the source index and the kind of twin.
  ASSERT_EQ(TerrainSymbolSets[0].Symbols.size(), 5u);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[4].Name, QStringLiteral("<SysGRS 2-F>"));
  EXPECT_EQ(AltSymbols[2].Flipped, 4);
  EXPECT_EQ(f.SymLst->count(), 5);
  symbol_data read;
  // Reading the file while the dialog is still open shows that creating a twin saves the set
  // without waiting for the close.
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.Symbols.size(), 5u);
  // Closing writes the ".alt" table.
  dialog.done(QDialog::Accepted);
  // Emptying the table in memory means the five entries checked next can only have come from the
  // file.
  AltSymbols.clear();
  ASSERT_EQ(LoadAltSymbolList(), 1);
  ASSERT_EQ(AltSymbols.size(), 5u);
  EXPECT_EQ(AltSymbols[2].Flipped, 4);
}

TEST_F(SymbolEditorTest, TwinBatchRunCreatesThreeTwinsForEveryCheckedSymbol) {
  TerrainSet(3, {10}, 5);
  TSetGeoSymRotations dialog;
  Ui::TSetGeoSymRotations& f = *dialog.form();
  for (int row : {0, 3, 4}) f.SymLst->item(row)->setCheckState(Qt::Checked);
  dialog.DoAllCheckedClick();
  // Three checked symbols gain three twins each: 5 + 3 * 3 = 14. Twins are appended source by
  // source, so row 0 gets 5 to 7, row 3 gets 8 to 10 and row 4 gets 11 to 13.
  ASSERT_EQ(TerrainSymbolSets[0].Symbols.size(), 14u);
  EXPECT_EQ(AltSymbols[3].Flipped, 8);
  EXPECT_EQ(AltSymbols[3].Mirrored, 9);
  EXPECT_EQ(AltSymbols[3].FlippedMirrored, 10);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[13].Name, QStringLiteral("<SysGRS 4-FM>"));
  for (int i = 0; i < f.SymLst->count(); ++i) EXPECT_EQ(f.SymLst->item(i)->checkState(), Qt::Unchecked);
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.Symbols.size(), 14u);
  EXPECT_TRUE(QFile::exists(temp.file("Terrain.alt")) || QFile::exists(temp.file("Terrain.ALT")));
  // Find Next: the first symbol after 0 without twins is 1.
  dialog.DrawGridSelectCell(0, 1);
  dialog.Button5Click();
  EXPECT_EQ(dialog.SelectedSymbol, 1);
}

// View v sits in grid column v + 2, so "Winter", view 1, is column 3. Each symbol starts with one
// GameViews entry against two view names, and opening the dialog must bring the entries up to the
// names.
TEST_F(SymbolEditorTest, GameViewDialogAddsRenamesRemovesViewsAndSetsAlternates) {
  symbol_data& set = UnitSet({20}, 4);
  set.ViewNames = {QStringLiteral("Night"), QStringLiteral("Winter")};
  for (symbol_data_struct& s : set.Symbols) s.GameViews = {GameViewSyms_struct{}};
  TJUXAltSyms dialog(nullptr, 2);
  Ui::TJUXAltSyms& f = *dialog.form();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Unit Sym Game Views"));
  EXPECT_EQ(UnitSymbolSets[0].Symbols[0].GameViews.size(), 2u);
  EXPECT_EQ(f.DrawGrid->columnCount(), 4);
  EXPECT_EQ(f.DrawGrid->horizontalHeaderItem(3)->text(), QStringLiteral("Winter"));
  // Symbol 1 in view "Winter" is shown by symbol 3 and can rotate.
  dialog.DrawGridSelectCell(1, 3);
  EXPECT_EQ(f.lbl_MainHdr->text(), QStringLiteral("Winter"));
  f.SymLst->setCurrentRow(3);
  f.CheckBox1->setChecked(true);
  ASSERT_TRUE(f.btn_SetViewSym->isEnabled());
  dialog.btn_SetViewSymClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols[1].GameViews[1].AltSymbol, 3);
  EXPECT_EQ(UnitSymbolSets[0].Symbols[1].GameViews[1].CanRotate, 1);
  EXPECT_TRUE(f.btn_XViewSym->isEnabled());
  // An empty name keeps the input panel open with its action pending.
  dialog.btn_AddViewClick();
  EXPECT_FALSE(f.pnl_Input->isHidden());
  EXPECT_EQ(f.lbl_InputMode->text(), QStringLiteral("Add New View"));
  f.edit_ViewName->clear();
  dialog.btn_NewAcceptClick();
  EXPECT_FALSE(f.pnl_Input->isHidden());
  EXPECT_EQ(dialog.PendingAction, 1);
  f.edit_ViewName->setText(QStringLiteral("Fog"));
  dialog.btn_NewAcceptClick();
  EXPECT_TRUE(f.pnl_Input->isHidden());
  EXPECT_EQ(UnitSymbolSets[0].ViewNames.size(), 3u);
  // Adding a view must also give the symbols an entry for it, even those never selected, since
  // GameViews is indexed by view.
  EXPECT_EQ(UnitSymbolSets[0].Symbols[2].GameViews.size(), 3u);
  EXPECT_EQ(f.DrawGrid->columnCount(), 5);
  // Rename "Winter", then remove "Night": Winter's entries move to place 0.
  dialog.DrawGridSelectCell(1, 3);
  dialog.btn_NameViewClick();
  f.edit_ViewName->setText(QStringLiteral("Snow"));
  dialog.btn_NewAcceptClick();
  EXPECT_EQ(f.lbl_MainHdr->text(), QStringLiteral("View: Snow"));
  // Column 2 is view 0, "Night". The accept button serves adding, renaming and deleting alike, so
  // the pending action decides what it does.
  dialog.DrawGridSelectCell(1, 2);
  dialog.btn_XViewClick();
  EXPECT_TRUE(f.edit_ViewName->isReadOnly());
  EXPECT_EQ(f.lbl_Input->text(), QStringLiteral("Delete alternate symbol view?"));
  dialog.btn_NewAcceptClick();
  EXPECT_EQ(UnitSymbolSets[0].ViewNames,
            (DynamicArray<QString>{QStringLiteral("Snow"), QStringLiteral("Fog")}));
  // The alternate set earlier as GameViews[1] is now at [0]: names and entries have to shift
  // together, or symbol 3 would show up under "Fog".
  EXPECT_EQ(UnitSymbolSets[0].Symbols[1].GameViews[0].AltSymbol, 3);
  EXPECT_EQ(f.lbl_MainHdr->text(), QStringLiteral("View:-"));
  // Clearing a view symbol.
  dialog.DrawGridSelectCell(1, 2);
  dialog.btn_XViewSymClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols[1].GameViews[0].AltSymbol, -1);
  dialog.Button1Click();
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(SymbolEditorTest, GameViewsMenuOpensTheDialogOnTheEditedUnitSet) {
  Edition = 2;
  UnitSet({20}, 2);
  Open(2);
  ASSERT_TRUE(ui().SE_EditGameViews->isEnabled());
  bool shown = false;
  // The handler is installed before the trigger because the menu action runs the dialog modally.
  // The shown flag catches the case where no form opens, when the expectation inside the handler
  // would never run.
  RunModalFormsWith([&](QDialog& form) {
    auto* dialog = dynamic_cast<TJUXAltSyms*>(&form);
    EXPECT_NE(dialog, nullptr);
    shown = dialog != nullptr;
    return 1;
  });
  ui().SE_EditGameViews->trigger();
  EXPECT_TRUE(shown);
}
