// The symbol editor's menus: opening, creating, saving and closing sets, switching between the
// terrain set and the unit sets, and the settings; and the rules that enable the commands.
#include "DsnPnlSymbols.h"

#include "CreateNewSet.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "FileDialogs.h"
#include "LegacySetImport.h"
#include "MainState.h"
#include "ModalDialogs.h"
#include "MapViewState.h"
#include "Paths.h"
#include "PictureBox.h"
#include "PreferencesForm.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolEdits.h"
#include "SymbolOrder.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "TerrainSideFileCopy.h"
#include "UnitSymSize.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>

bool TDsnPnl_Symbols::SetsCanBeSwapped() const { return !MapData.Loaded; }

bool TDsnPnl_Symbols::TerrainSetCanBeClosed() const {
  // A closed set keeps its slot, emptied: it has no levels left.
  const symbol_data* terrain = SymbolSetFor(1, -1);
  return SetsCanBeSwapped() && SymEdSetKind == 1 && terrain && terrain->LevelCount > 0;
}

void TDsnPnl_Symbols::UpdateSetCommands() {
  const bool swap = SetsCanBeSwapped();
  // The menus take their items with them ("Unit/Card Set" goes with "Open Symbol Set").
  ui->SE_CreateNewSet->setEnabled(swap);
  ui->SE_OpenSymSet->setEnabled(swap);
  ui->TerrainSet1->setEnabled(swap);
  ui->SE_LoadQOR2Set->setEnabled(swap);
  ui->SE_SaveSetAs->setEnabled(editingOn_ && swap);
  ui->SE_CloseSet->setEnabled(TerrainSetCanBeClosed());
  // A command that is off for the open map says so where it stands (a menu shows no status tip
  // for an item that is off, but it shows its tooltip).
  const QString why = swap ? QString() : QString::fromLatin1(SetCommandsLockedByMap);
  for (QAction* a : {ui->SE_CreateNewSet->menuAction(), ui->SE_OpenSymSet->menuAction(), ui->SE_SaveSetAs})
    a->setToolTip(why);
}

void TDsnPnl_Symbols::EnableEditing(bool on) {
  editingOn_ = on;
  for (QWidget* w : {static_cast<QWidget*>(ui->XSym), static_cast<QWidget*>(ui->CopySym),
                     static_cast<QWidget*>(ui->NewSym), static_cast<QWidget*>(ui->SymGrid),
                     static_cast<QWidget*>(ui->SymLstPnl), static_cast<QWidget*>(ui->DrwOptPnl),
                     static_cast<QWidget*>(ui->DrwImgPnl), static_cast<QWidget*>(ui->SaveImg)})
    w->setEnabled(on);
  if (!on) EnableUndo(false);
  ui->SE_SaveSet->setEnabled(on);
  ui->SE_EditMapSyms->setEnabled(on && SymbolSetFor(1, -1) != nullptr);
  ui->SE_EditUnitSyms->setEnabled(on && SymbolSetFor(2, -1) != nullptr);
  for (QAction* a : {ui->SE_ImportCB, ui->SE_ImportImage, ui->SE_FlipSymbol, ui->SE_MirrorSymbol,
                     ui->ResetSymbolOrder1, ui->SE_XSyms, ui->SE_DefragSet, ui->SE_MergeSyms,
                     ui->SE_ReSize})
    a->setEnabled(on);
  // The picture imports add unit or card symbols: they work while a unit set is edited.
  for (QAction* a : {ui->SE_ImportImages, ui->ImportGameUnitSheet1, ui->SE_EditGameViews})
    a->setEnabled(on && SymEdSetKind == 2 && SymbolSetFor(2, -1) != nullptr);
  UpdateLevelButtons();
  ui->SE_ExportImage->setEnabled(on && !SymEdClipImage.isNull());
  if (on) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ui->SE_ImportCB->setEnabled(data && data->hasImage());
    const symbol_data* terrain = SymbolSetFor(1, -1);
    if (!terrain || terrain->Symbols.size() < 2) ui->XSym->setEnabled(false);
    if (SymEdSetKind == 2) ui->XSym->setEnabled(SymbolCount(2) > 0);
  } else {
    filling_ = true;
    ui->SymNam->clear();
    filling_ = false;
    SymEdSymbol = -1;
    ClearPreview();
    ui->NewSym->setEnabled(false);
    if (!MapSymbolSetFile.isEmpty() && SymbolSetFor(1, -1)) {
      ui->SE_EditMapSyms->setEnabled(true);
      if (Edition == 1) ui->NewSym->setEnabled(true);
    }
    if (!UnitSymbolSetFile.isEmpty() && SymbolSetFor(2, -1)) {
      ui->SE_EditUnitSyms->setEnabled(true);
      if (Edition == 1) ui->NewSym->setEnabled(true);
    }
  }
  UpdateSetCommands();
  if (Edition == 2) {
    for (QAction* a : {ui->SE_CreateNewSet->menuAction(), ui->SE_LoadQOR2Set, ui->SE_SaveSetAs,
                       ui->SE_Utilities->menuAction()})
      a->setVisible(false);
    for (QWidget* w : {ui->SymUp, ui->SymDn, ui->SymMv}) w->setEnabled(false);
    // The terrain set's names stay as they are, from the moment a symbol opens (not only
    // once one is chosen in the list); a unit set's are edited.
    ui->SymNam->setEnabled(SymEdSetKind != 1);
    if (SymEdSetKind == 1) {
      for (QWidget* w : {ui->CopySym, ui->NewSym, ui->XSym}) w->setEnabled(false);
      ui->SE_EditGameViews->setEnabled(false);
    }
  }
}

void TDsnPnl_Symbols::ReopenOnSet() {
  DesignMode = 1000 + SymEdSetKind;
  SymEdLevel = LevelCount() - 1;
  if (OpenSymbol(SymEdSetKind, 0) < 0) return;
  FillSymbolList();
  GoToSymbol(SymEdSymbol);
  UpdateMenusAndPreview();
  LayoutEditGrid();
  ClearUndo();
  ShowColors();
}

int TDsnPnl_Symbols::SaveSet(int kind) {
  if (kind != 1 && kind != 2) return 0;
  const QString& path = kind == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
  if (path.isEmpty()) return 0;
  if (symbol_data* set = SymbolSetFor(kind, -1)) set->Path = path;
  return WriteSymbolSetFile(path, kind, -1, true);
}

void TDsnPnl_Symbols::TerrainSet1Click() {
  if (!SetsCanBeSwapped()) return;
  const QString path = ShowOpenDialog(6);
  if (path.isEmpty()) return;
  AskSaveActiveSymbol();
  FreeAllSymbolSets();
  MapSymbolSetFile = path;
  if (LoadSymbolSetFile(MapSymbolSetFile, 1) != 1) {
    EnableEditing(false);
    FillSymbolList();
    return;
  }
  SymEdSetKind = 1;
  ReopenOnSet();
  FillSetCombo(1);
}

void TDsnPnl_Symbols::SE_UnitSetClick() {
  if (!SetsCanBeSwapped()) return;
  const QString path = ShowOpenDialog(7);
  if (path.isEmpty()) return;
  AskSaveActiveSymbol();
  FreeAllSymbolSets();
  UnitSymbolSetFile = path;
  int slot = -1;
  if (LoadSymbolSetFile(UnitSymbolSetFile, 2, slot) != 1 || slot < 0) {
    EnableEditing(false);
    FillSymbolList();
    return;
  }
  CurrentUnitSet = uint8_t(slot);
  SymEdSetKind = 2;
  ReopenOnSet();
  FillSetCombo(2);
  ui->cmboSet->setCurrentIndex(slot);
}

void TDsnPnl_Symbols::SE_LoadQOR2SetClick() {
  if (!SetsCanBeSwapped()) return;
  const QString path = ShowOpenDialog(3);
  if (path.isEmpty()) return;
  AskSaveActiveSymbol();
  FreeAllSymbolSets();
  // The converted sets take the ".set"'s base name; the line definitions beside it come along.
  MapSymbolSetFile = path;
  UnitSymbolSetFile.clear();
  int unitSlot = -1;
  // The old files stay where the user keeps them: the converted sets use the sheets in place.
  if (ConvertLegacySymbolSet(path, false, false, &unitSlot) != 1) {
    if (!SymbolSetFor(1, -1)) MapSymbolSetFile.clear();
    EnableEditing(false);
    FillSymbolList();
    return;
  }
  const bool hasTerrain = SymbolSetFor(1, -1) != nullptr, hasUnits = unitSlot >= 0;
  if (!hasTerrain) MapSymbolSetFile.clear();
  if (!hasTerrain && !hasUnits) {  // a collection without symbols
    EnableEditing(false);
    FillSymbolList();
    return;
  }
  if (hasUnits) CurrentUnitSet = uint8_t(unitSlot);
  // The editor stays on the kind it was editing when the collection holds that kind.
  if (SymEdSetKind != 1 && SymEdSetKind != 2) SymEdSetKind = hasTerrain ? 1 : 2;
  if (SymEdSetKind == 1 && !hasTerrain) SymEdSetKind = 2;
  if (SymEdSetKind == 2 && !hasUnits) SymEdSetKind = 1;
  ReopenOnSet();
  FillSetCombo(SymEdSetKind);
  if (SymEdSetKind == 2) ui->cmboSet->setCurrentIndex(unitSlot);
}

void TDsnPnl_Symbols::CreateTerrainSet1Click() {
  if (!SetsCanBeSwapped()) return;
  // The new set replaces every loaded one.
  AskSaveActiveSymbol();
  TCreateNewSet dialog(this);
  if (RunModal(dialog) != 1) return;
  SymEdSetKind = 1;
  SortSymbolOrder(1, 1);
  FillSetCombo(1);
  ReopenOnSet();
}

void TDsnPnl_Symbols::CreateUnitSet1Click() {
  if (!SetsCanBeSwapped()) return;
  AskSaveActiveSymbol();
  TUnitSymSize dialog(this);
  dialog.Mode = 1;
  if (RunModal(dialog) < 0) return;
  SymEdSetKind = 2;
  SortSymbolOrder(1, 2);
  FillSetCombo(2);
  ReopenOnSet();
}

void TDsnPnl_Symbols::SE_SaveSetClick() { SaveSet(SymEdSetKind); }

void TDsnPnl_Symbols::SE_SaveSetAsClick() {
  if (!SetsCanBeSwapped()) return;
  SaveActiveSymbol();
  const int kind = SymEdSetKind == 1 ? 1 : 2;
  const QString current = kind == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
  const QString path = ShowSaveDialog(kind == 1 ? 6 : 7, current, ExtractFilePath(current));
  if (path.isEmpty()) return;
  if (!FindPathNoCase(path).isEmpty() &&
      ShowMessageDialog(QStringLiteral("Save Symbol Set"),
                        QStringLiteral("Selected File already exists. Overwrite?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 2)
    return;
  QString& setFile = kind == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
  setFile = path;
  if (SaveSet(kind) != 1) {
    // Nothing was written under the new name (the writer said why): the set stays the file it
    // was, and its next save goes there.
    setFile = current;
    if (symbol_data* set = SymbolSetFor(kind, -1)) set->Path = current;
    return;
  }
  if (kind == 1) CopyTerrainSideFiles(current, path);
  UpdateCaption(kind);
  FillSetCombo(kind);
}

void TDsnPnl_Symbols::SE_CloseSetClick() {
  if (!TerrainSetCanBeClosed()) return;
  AskSaveActiveSymbol();
  FreeSymbolSet(1, 0);
  MapSymbolSetFile.clear();
  FillSymbolList();
  EnableEditing(false);
}

void TDsnPnl_Symbols::SE_EditMapSymsClick() {
  if (SymEdSetKind == 1) return;
  AskSaveActiveSymbol();
  DesignMode = 1001;
  const symbol_data* terrain = SymbolSetFor(1, -1);
  SymEdLevel = terrain ? terrain->LevelCount - 1 : 0;
  if (OpenSymbol(1, 0) < 0) {
    EnableEditing(false);
    return;
  }
  FillSymbolList();
  UpdateMenusAndPreview();
  LayoutEditGrid();
  ClearUndo();
  ShowColors();
  FillSetCombo(1);
  EnableEditing(true);
  GoToSymbol(0);
}

void TDsnPnl_Symbols::SE_EditUnitSymsClick() {
  if (SymEdSetKind == 2) return;
  AskSaveActiveSymbol();
  DesignMode = 1002;
  SymEdLevel = 2;
  if (OpenSymbol(2, 0) < 0) return;
  FillSymbolList();
  UpdateMenusAndPreview();
  LayoutEditGrid();
  ClearUndo();
  ShowColors();
  EnableEditing(true);
  FillSetCombo(2);
  ui->cmboSet->setCurrentIndex(CurrentUnitSet);
  GoToSymbol(0);
}

void TDsnPnl_Symbols::SE_SettingsClick() {
  if ((DesignMode == 1001 || DesignMode == 1002) && SymEdSymbol >= 0) StoreWorkingImage();
  const TColor oldTransparent = TransparentColor;
  {
    TQOR_PrefsForm prefs(this);
    prefs.ShowTab(1);
    RunModal(prefs);
  }
  FillSwatch(ui->imgXClr, TransparentColor);
  ApplyPenPreferences();
  if (TransparentColor != oldTransparent) {
    RepaintTransparent(oldTransparent, TransparentColor);
    RedrawEditGrid();
  }
  ArrangeToolPanels(SymEdToolsLayout);
  LayoutEditGrid();
}
