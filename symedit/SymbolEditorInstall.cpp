#include "SymbolEditorInstall.h"

#include "DsnPnlSymbols.h"
#include "DesignModeTable.h"
#include "DesktopLook.h"
#include "Edition.h"
#include "HexSymbols.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "PreferencesForm.h"
#include "SetGeoSymRotations.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetModel.h"
#include "ui_TMainForm.h"

namespace {
const std::string EditorName = "SymbolEditor";

// While the editor's modes run the main window's "Undo" takes back the editor's steps, so it
// names and enables itself by them; once they end it names the map's or game's step again.
// Other modes keep the "Undo" they set up.
bool UndoFollowsEditor = false;
void FollowEditorUndo(TMainForm& form) {
  const bool editorMode = DesignMode >= 1000;
  if (!editorMode && !UndoFollowsEditor) return;
  UndoFollowsEditor = editorMode;
  form.UpdateUndoButtonForView();
}
}

TDsnPnl_Symbols* SymbolEditorWindow(TMainForm& form) {
  return static_cast<TDsnPnl_Symbols*>(form.DesignModes().Panel(EditorName));
}

void InstallSymbolEditor(TMainForm& form) {
  // The editor clears the map's current symbol as it is made: a program starting has none.
  CurrentMapSymbol = -1;
  // The editor lives as long as the main window and stays on top of it.
  form.DesignModes().AddPanel(EditorName, [&form]() -> QWidget* {
    const int symbol = CurrentMapSymbol;
    auto* editor = new TDsnPnl_Symbols(&form);
    CurrentMapSymbol = symbol;  // made later than the start, it leaves the map's pick alone
    editor->redrawMap = [&form] { form.RedrawMap(); };
    editor->undoStepsChanged = [&form] { FollowEditorUndo(form); };
    editor->hide();
    ApplyDesktopLookToPart(editor);
    // The set commands follow the map: opening one locks the editor onto the map's sets.
    editor->UpdateSetCommands();
    QObject::connect(&form, &TMainForm::mapOpenStateChanged, editor,
                     [editor] { editor->UpdateSetCommands(); });
    return editor;
  });

  // Modes 1001 (terrain set) and 1002 (unit set): the editor is its own window, not docked.
  DesignModeHandler mode;
  mode.panelName = EditorName;
  mode.docksInSidePanel = false;
  mode.start = [&form](int code, int) {
    SymEdSetKind = code - 1000;
    SymbolEditorWindow(form)->ShowTransparentColor();
  };
  // Only a shown editor is hidden: it is made by then.
  mode.beforeHide = [&form] { SymbolEditorWindow(form)->AskSaveActiveSymbol(); };
  form.DesignModes().Register(1002, mode);
  // A click on a map hex opens the next symbol of that hex.
  mode.press = [&form](const MapPointer& pointer) {
    TDsnPnl_Symbols* editor = SymbolEditorWindow(form);
    if (!editor->isVisible() || SymEdSetKind != 1 || pointer.hex < 0) return;
    const int symbol = NextSymbolInHex(pointer.hex, SymEdSymbol);
    if (symbol < 0) return;
    // The symbol open until now is offered for saving, as before "New".
    editor->AskSaveActiveSymbol();
    editor->GoToSymbol(symbol);
    editor->SelectSymbol(symbol);
  };
  form.DesignModes().Register(1001, mode);

  form.BindCommand("SB_SymEdt", [&form] {
    if (Edition == 3) return;
    const symbol_data* terrain = SymbolSetFor(1, -1);
    const int kind = !terrain && !UnitSymbolSets.empty() ? 2 : 1;
    form.StartDesignMode(1000 + kind, -1);
    SymbolEditorWindow(form)->OpenFromMainWindow(kind);
  });
  form.symbolEditorUndo = [&form] { return SymbolEditorWindow(form)->UndoFromMainWindow(); };
  form.symbolEditorCanUndo = [&form] { return SymbolEditorWindow(form)->CanUndo(); };
  // Leaving the editor's modes any way gives "Undo" back to the map's steps, named again.
  QObject::connect(&form, &TMainForm::designModeStarted, &form, [&form] { FollowEditorUndo(form); });
  QObject::connect(&form, &TMainForm::designModeEnded, &form, [&form] { FollowEditorUndo(form); });
  QObject::connect(&form, &TMainForm::designModeReset, &form, [&form] { FollowEditorUndo(form); });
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
