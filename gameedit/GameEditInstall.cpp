#include "GameEditInstall.h"

#include "DesktopLook.h"
#include "DialogSeam.h"
#include "GameDashboard.h"
#include "GameRecords.h"
#include "LayerAccess.h"
#include "GameViewLink.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "ModalDialogs.h"
#include "PlaceCardsCommand.h"
#include "SymbolSetChecks.h"
#include "TForcePools.h"
#include "TGMEAlliances.h"
#include "TGMECardClasses.h"
#include "GameAction.h"
#include "TGMEPages.h"
#include "TGMEFacing.h"
#include "TGMEStackSyms.h"
#include "TGMETEC.h"
#include "TGMEUnitStats.h"
#include "TGMEUnits.h"
#include "TGme_EditPlayerForm.h"
#include "TerrainEffectsChart.h"

#include <QGuiApplication>
#include <QPointer>
#include <functional>
#include <memory>

void OpenPlayerEditor(TMainForm& form, QWidget* owner) {
  // The editor's whole run is one undo step: each change it makes is an action of its own inside
  // this one, and a run that changed nothing leaves no step.
  game_action_struct action;
  action.caption = QStringLiteral("Edit Players");
  action.undoCode = 1;
  action.allHexes = true;
  action.change = [&form, owner](DynamicArray<int>&) {
    TGme_EditPlayerForm editor(owner ? owner : &form);
    RunModal(editor);
    return false;
  };
  PerformGameAction(std::move(action));
  // Fog, game masters and the hidden-piece marker decide what the player is shown.
  ShowPiecesAnew();
}

void OpenAlliancesEditor(TMainForm& form) {
  TGMEAlliances editor(&form, GameVals.loggedOnPlayer);
  RunModal(editor);
  // Allies see each other's pools.
  ShowPiecesAnew();
}

void OpenTerrainEffectsEditor(TMainForm& form) {
  if (!MayEditTerrainEffects()) {
    ShowMessageDialog(QStringLiteral("Edit TEC"),
                      QStringLiteral("The TEC cannot be edited once a game has been started."),
                      QStringLiteral("mtConfirmation"), QStringLiteral("OK"));
    return;
  }
  TGMETEC editor(&form);
  RunModal(editor);
}

void OpenUnitEditor(TMainForm& form, TGMEUnits& editor) {
  // Pieces are made from the symbols of a unit set.
  if (!EnsureUnitSymbolSet()) return;
  editor.Prepare(-1, -1, -1);
  RunModal(editor);
  form.RedrawMap();
}

void EditUnitsAtLocation(TMainForm& form, TGMEUnits& editor, int location) {
  // A visitor creates nothing.
  if (GameVals.loggedOnPlayer < 0) return;
  if (!EnsureUnitSymbolSet()) return;
  editor.Prepare(-1, location, -1);
  RunModal(editor);
  form.RedrawMap();
}

namespace {
constexpr int CreateUnitsMode = 32;

// The window's unit editor, made the first time a command needs it and kept after.
using UnitEditorAccess = std::function<TGMEUnits&()>;

// "Place Units" of the play panel and "Create/Edit Units" of the creation panel: a click on a
// hex then opens the unit editor there.
void StartCreateUnitsInLocation(TMainForm& form) {
  if (GameVals.loggedOnPlayer < 0) return;
  if (!EnsureUnitSymbolSet()) return;
  // No panel of its own: whatever tool ran before ends.
  form.ResetDesignMode();
  DesignMode = CreateUnitsMode;
  form.SetStatusText(QStringLiteral("Place New Units: Click Loc to create units in"));
}

// The unit editor from the map: the create-units click, the pop-up's "Create in Loc" and
// "Edit Units" (the last only with a unit set already loaded: it asks nothing).
void InstallUnitEditingOnTheMap(TMainForm& form, const UnitEditorAccess& units) {
  DesignModeHandler create;
  create.press = [&form, units](const MapPointer& pointer) {
    if (HexOnMap(pointer.hex)) EditUnitsAtLocation(form, units(), pointer.hex);
  };
  form.DesignModes().Register(CreateUnitsMode, create);
  form.BindCommand({"SB_PlaceUnits", "SB_EditUnits"}, [&form] { StartCreateUnitsInLocation(form); });
  form.BindCommand("MMS_Create", [&form, units] { EditUnitsAtLocation(form, units(), MapData.SelectedHex); });
  form.BindCommand("gmePopEditUnits", [&form, units] {
    if (UnitSymbolSets.empty()) return;
    TGMEUnits& editor = units();
    editor.Prepare(-1, MapData.SelectedHex, -1);
    RunModal(editor);
    form.RedrawMap();
  });
}
}  // namespace

void OpenFacingEditor(TMainForm& form, QWidget* owner) {
  {
    TGMEFacing editor(owner ? owner : &form, &form);
    RunModal(editor);
  }
  // The stacks' cached pictures carry the facing marks.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  RebuildAllStackImages();
  form.RedrawMap();
  QGuiApplication::restoreOverrideCursor();
}

// ---- card groups ----
void OpenCardGroups(TMainForm& form) {
  // Decks are filled from the symbols of a card set.
  if (!EnsureCardSymbolSet()) return;
  EditCardGroups(&form);
  form.RedrawMap();
}
// ---- end card groups ----

void InstallGameEditing(TMainForm& form) {
  // The unit editor is made the first time a command needs it and kept for the window's life:
  // one editor for all of them.
  UnitEditorAccess units = [&form, made = std::make_shared<QPointer<TGMEUnits>>()]() -> TGMEUnits& {
    return *KeptPart(*made, &form, [&form] { return new TGMEUnits(&form); });
  };
  form.BindCommand("MM_Units", [&form, units] { OpenUnitEditor(form, units()); });
  form.BindCommand("MM_UnitActionValues", [units] {
    TGMEUnitStats& definitions = *units().UnitStats;
    // A use of its own: no defaults of an earlier use wait for its steps.
    definitions.WaitingDefaults().Forget();
    RunModal(definitions);
  });
  form.BindCommand({"MM_Players", "SB_EditPlayers"}, [&form] { OpenPlayerEditor(form); });
  form.BindCommand("MM_Alliances", [&form] { OpenAlliancesEditor(form); });
  form.BindCommand("MM_TerrainEffects", [&form] { OpenTerrainEffectsEditor(form); });
  form.BindCommand({"MM_GameInfoPages", "SB_GmeInfo", "SB_PlayGmeInfo"}, [&form] { EditInfoPages(&form); });
  form.BindCommand("MM_CreateGame", [&form, units] { CreateNewGame(form, units()); });
  form.BindCommand({"MM_DashBoard", "SB_EditGmeDashBoard"}, [&form, units] { OpenGameDashboard(form, units()); });

  InstallUnitEditingOnTheMap(form, units);

  // Stack symbols and draw priority: made when first asked for, then kept for the window's life.
  form.BindCommand("MM_DisplayPriority", [&form, stackSyms = QPointer<TGMEStackSyms>()]() mutable {
    if (!stackSyms) stackSyms = new TGMEStackSyms(&form);
    RunModal(*stackSyms);
  });
  form.BindCommand("MM_UnitFacingStyle", [&form] { OpenFacingEditor(form); });
  // ---- card groups ----
  form.BindCommand({"MM_Cards", "SB_CreateCards"}, [&form] { OpenCardGroups(form); });
  // ---- end card groups ----
  // "Place Cards" without decks or hands offers the card groups editor.
  SetCardGroupsEditor([&form] { OpenCardGroups(form); });
  // The force pool editor.
  form.BindCommand("MM_ForcePools", [&form, units] {
    RunForcePoolEditor(&form, &units());
    form.RedrawMap();
  });
}
