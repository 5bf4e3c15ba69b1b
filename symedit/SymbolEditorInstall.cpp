#include "SymbolEditorInstall.h"

#include "DsnPnlSymbols.h"
#include "DesignModeTable.h"
#include "Edition.h"
#include "HexSymbols.h"
#include "MainForm.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "PreferencesForm.h"
#include "SetGeoSymRotations.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetModel.h"
#include "ui_TMainForm.h"

void InstallSymbolEditor(TMainForm& form) {
  // The editor lives as long as the main window and stays on top of it.
  auto* editor = new TDsnPnl_Symbols(&form);
  editor->redrawMap = [&form] { form.RedrawMap(); };

  editor->hide();
  // The set commands follow the map: opening one locks the editor onto the map's sets.
  QObject::connect(&form, &TMainForm::mapOpenStateChanged, editor,
                   [editor] { editor->UpdateSetCommands(); });

  // Modes 1001 (terrain set) and 1002 (unit set): the editor is its own window, not docked.
  DesignModeHandler mode;
  mode.panel = editor;
  mode.docksInSidePanel = false;
  mode.start = [editor](int code, int) {
    SymEdSetKind = code - 1000;
    editor->ShowTransparentColor();
  };
  mode.beforeHide = [editor] { editor->AskSaveActiveSymbol(); };
  form.DesignModes().Register(1002, mode);
  // A click on a map hex opens the next symbol of that hex.
  mode.press = [editor](const MapPointer& pointer) {
    if (!editor->isVisible() || SymEdSetKind != 1 || pointer.hex < 0) return;
    const int symbol = NextSymbolInHex(pointer.hex, SymEdSymbol);
    if (symbol < 0) return;
    editor->GoToSymbol(symbol);
    editor->SelectSymbol(symbol);
  };
  form.DesignModes().Register(1001, mode);

  form.BindCommand("SB_SymEdt", [&form, editor] {
    if (Edition == 3) return;
    const symbol_data* terrain = SymbolSetFor(1, -1);
    const int kind = !terrain && !UnitSymbolSets.empty() ? 2 : 1;
    form.StartDesignMode(1000 + kind, -1);
    editor->OpenFromMainWindow(kind);
  });
  form.symbolEditorUndo = [editor] { return editor->UndoFromMainWindow(); };
  // The rotation twins of the map's terrain set, edited while a map is open.
  form.BindCommand("MM_ViewEditGeoRotationSyms", [&form] {
    if (!SymbolSetFor(1, 0)) return;
    TSetGeoSymRotations dialog(&form);
    RunModal(dialog);
    form.RedrawMap();
  });
  form.BindCommand("MM_SetPreferences", [&form] {
    TQOR_PrefsForm prefs(&form);
    prefs.ShowTab(0);
    RunModal(prefs);
    form.RedrawMap();
  });
}
