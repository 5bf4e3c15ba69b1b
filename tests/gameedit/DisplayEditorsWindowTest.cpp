// The facing, stack symbol and flip definition editors as the main window and the dashboard
// open them, on games of the sample map: the commands open them, the dashboard's Facing
// Definitions and Turn Names work on a game not saved yet, and a game saved after the edits
// reads back equal, byte for byte when it is saved again.
#include "../play/GameWindowFixture.h"
#include "GameFile.h"
#include "MapGlobals.h"
#include "SelectSym.h"
#include "SymbolSetModel.h"
#include "TGMECreateNew.h"
#include "TGMEEditGameTurns.h"
#include "TGMEFacing.h"
#include "TGMEFlipDefs.h"
#include "TGMEStackSyms.h"
#include "TGMEUnits.h"
#include "ui_TGMECreateNew.h"
#include "ui_TGMEEditGameTurns.h"
#include "ui_TGMEFacing.h"
#include "ui_TGMEFlipDefs.h"
#include "ui_TGMEStackSyms.h"
#include "ui_TGMEUnits.h"

#include <QDir>

namespace {
// Opens the display editors the way a user does, from menu commands and dashboard buttons, and
// checks what they leave in Players, Units and the saved file. Each test puts its script into
// otherModal, which gets a dialog as it comes up, recognizes it by type, works its controls and
// returns its result. Editors opened from within another dialog come back to the same handler, so
// one script covers a whole chain. Answers to file and color questions are queued in dialogs
// before the click that asks for them.
class DisplayEditorsWindow : public GameWindowTest {
 protected:
  QString mapFile() const { return folder.path() + QStringLiteral("Maps/Sample Map.qm3"); }
  QString unitSet() const { return folder.path() + QStringLiteral("Symbol Sets/Default Units.ust"); }

  // A game on the sample map with two templates and a piece, written and opened as the game
  // master.
  void OpenGameWithTemplates() {
    BeginSampleGame({"GameMaster", "Anna"});
    // The order fixes the indexes used later: template Rifles is unit 0, template Routed is unit 1
    // and the piece R1 is unit 2.
    for (const auto& [id, kind, symbol] : {std::tuple{"Rifles", 4, 1}, std::tuple{"Routed", 4, 2}, std::tuple{"R1", 1, 1}}) {
      units_struct unit;
      unit.id = QString::fromLatin1(id);
      unit.kind = kind;
      unit.symbol = symbol;
      unit.owner = 0;
      unit.visibleTo = {1, 1};
      Units.push_back(unit);
    }
    Units[2].unitType = 0;
    GameVals.alliances.resize(2);
    const QString path = SaveSampleGame(QStringLiteral("Display.gme"));
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(0, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, 0);
  }
  // Runs a command and returns the class names of the dialogs it opened, in order. A script
  // already set still handles them; without one the answer is 0.
  QStringList modalsOf(QAction* command) {
    QStringList opened;
    auto script = otherModal;
    otherModal = [&opened, script](QDialog& dialog) {
      opened << QString::fromLatin1(dialog.metaObject()->className());
      return script ? script(dialog) : 0;
    };
    command->trigger();
    // The wrapper refers to the local list, so it must be taken out before this function returns,
    // or a later dialog would write to a list that is gone.
    otherModal = script;
    return opened;
  }
};

TEST_F(DisplayEditorsWindow, TheGamesMenuOpensTheFacingAndStackSymbolEditors) {
  OpenGameWithTemplates();
  ASSERT_TRUE(ui()->MM_UnitFacingStyle->isEnabled());
  ASSERT_TRUE(ui()->MM_DisplayPriority->isEnabled());
  EXPECT_EQ(modalsOf(ui()->MM_UnitFacingStyle), QStringList({"TGMEFacing"}));
  EXPECT_EQ(modalsOf(ui()->MM_DisplayPriority), QStringList({"TGMEStackSyms"}));
  EXPECT_TRUE(dialogs->asked().empty());
}

TEST_F(DisplayEditorsWindow, AGameSavedAfterTheEditsReadsBackEqual) {
  OpenGameWithTemplates();
  otherModal = [this](QDialog& dialog) -> int {
    if (auto* facing = qobject_cast<TGMEFacing*>(&dialog)) {
      facing->FormActivate();
      facing->form()->cbOffsetArw->click();
      facing->form()->cbPieceEdge->click();
      facing->LinGrdClick(1);
      facing->form()->LnSzeUD->setValue(5);
      dialogs->answerColor(MakeColor(10, 200, 30));
      facing->imgSelFilClick();
      facing->btnOkClick();
      return 1;
    }
    if (auto* stacks = qobject_cast<TGMEStackSyms*>(&dialog)) {
      stacks->FormShow();
      // Template rows start at 1, so row 2 is unit 1. The symbol picker opened by the next call
      // comes back to this handler, which answers with symbol 4 of set 0.
      stacks->form()->DrawGrid->selectRow(2);  // "Routed"
      stacks->Button1Click();
      // Routed is added to the drawing order before Rifles, which gives the drawPriority {1, 0}
      // checked below.
      stacks->btnAddDrwOrdClick();
      stacks->form()->DrawGrid->selectRow(1);
      stacks->btnAddDrwOrdClick();
      stacks->btnOkClick();
      return stacks->result();
    }
    if (auto* picker = dynamic_cast<TSelectSym*>(&dialog)) {
      picker->SelectedSymbol = 4;
      picker->SelectedSet = 0;
      return int(QDialog::Accepted);
    }
    if (auto* units = qobject_cast<TGMEUnits*>(&dialog)) {
      units->form()->rbTemplates->click();
      // Opens the flip editor while the units dialog is still being handled, so this handler is
      // entered a second time, for TGMEFlipDefs, before the click returns.
      units->form()->btnFlipDefs->click();
      units->btnOkClick();
      return units->result();
    }
    if (auto* flips = qobject_cast<TGMEFlipDefs*>(&dialog)) {
      flips->FormActivate();
      flips->form()->DrawGrid->selectRow(1);  // Rifles flip to Routed
      // Row 1 is the template that flips and row 2 the one it flips to, so Units[0].flipTo becomes
      // 1.
      flips->tmplateGrdClick(2);
      flips->btnOkClick();
      return 1;
    }
    return 0;
  };
  ui()->MM_UnitFacingStyle->trigger();
  ui()->MM_DisplayPriority->trigger();
  ui()->MM_Units->trigger();
  otherModal = nullptr;
  // A copy and not a reference, because the records are cleared and loaded again before the
  // comparison.
  const players_struct gm = Players[0];
  // The style is a set of bits: the two boxes clicked in the facing editor add up to 12.
  EXPECT_EQ(gm.facingStyle, 4 | 8);
  EXPECT_EQ(gm.showFacing, 1);
  EXPECT_EQ(gm.facingFillColor, int(MakeColor(10, 200, 30)));
  ASSERT_GE(gm.markerSizes.size(), 2u);
  EXPECT_EQ(gm.markerSizes[1], 5);
  EXPECT_EQ(gm.drawPriority, (DynamicArray<int>{1, 0}));
  EXPECT_EQ(gm.stackTypes, DynamicArray<int>{1});
  EXPECT_EQ(gm.stackSymbols, DynamicArray<int>{4});
  EXPECT_EQ(Units[0].flipTo, 1);

  QDir().mkpath(folder.path() + QStringLiteral("Games"));
  const QString first = folder.path() + QStringLiteral("Games/Edited.gme");
  const QString second = folder.path() + QStringLiteral("Games/Again.gme");
  ASSERT_TRUE(SaveGameFile(first, 0));
  const QByteArray written = ReadAllBytes(first);
  // Empties the records so that the values compared below can only come from the file.
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(first, false, false, false));
  ASSERT_EQ(Players.size(), 2u);
  const players_struct& read = Players[0];
  EXPECT_EQ(read.facingStyle, gm.facingStyle);
  EXPECT_EQ(read.showFacing, gm.showFacing);
  EXPECT_EQ(read.facingFillColor, gm.facingFillColor);
  EXPECT_EQ(read.facingOutlineColor, gm.facingOutlineColor);
  EXPECT_EQ(read.markerSizes, gm.markerSizes);
  EXPECT_EQ(read.drawPriority, gm.drawPriority);
  EXPECT_EQ(read.stackTypes, gm.stackTypes);
  EXPECT_EQ(read.stackSymbols, gm.stackSymbols);
  EXPECT_EQ(read.stackSymbolSets, gm.stackSymbolSets);
  ASSERT_GE(Units.size(), 3u);
  EXPECT_EQ(Units[0].flipTo, 1);
  ASSERT_TRUE(SaveGameFile(second, 0));
  // Saving what was just loaded must give the same bytes, which also catches differences in fields
  // not compared above.
  EXPECT_EQ(ReadAllBytes(second), written);
}

TEST_F(DisplayEditorsWindow, TheDashboardsTurnNamesAndFacingsWorkOnAGameNotSavedYet) {
  ASSERT_EQ(form->OpenMap(mapFile(), false), 1);
  form->ReturnToMapMode();
  int turnEditors = 0, facingEditors = 0;
  const QString gameFile = folder.path() + QStringLiteral("Games/Turns.gme");
  QDir().mkpath(folder.path() + QStringLiteral("Games"));
  otherModal = [&](QDialog& dialog) -> int {
    if (auto* dashboard = qobject_cast<TGMECreateNew*>(&dialog)) {
      dashboard->FormActivate();
      Ui::TGMECreateNew* d = dashboard->form();
      // Turn names stay disabled until a unit set has been added. The checks after that click show
      // that the set is enough and that no loaded game is needed.
      EXPECT_FALSE(d->btnTurnNames->isEnabled());
      dialogs->answerOpen(unitSet());
      d->btnAddUntSet->click();
      EXPECT_FALSE(GameVals.gameLoaded);
      EXPECT_TRUE(d->btnTurnNames->isEnabled());
      EXPECT_TRUE(d->btnFacings->isEnabled());
      d->btnTurnNames->click();
      d->btnFacings->click();
      // Creating the game asks where to save it, so the path is queued before the click.
      dialogs->answerSave(gameFile);
      d->btnCreateGame->click();
      return dashboard->result();
    }
    if (auto* turns = qobject_cast<TGMEEditGameTurns*>(&dialog)) {
      ++turnEditors;
      turns->btnFPNewClick();
      turns->form()->trnEdt->setText(QStringLiteral("Dawn"));
      turns->trnEdtChange(QStringLiteral("Dawn"));
      turns->btnDoneClick();
      return 1;
    }
    if (auto* facing = qobject_cast<TGMEFacing*>(&dialog)) {
      ++facingEditors;
      facing->FormActivate();
      facing->form()->cbHexEdge->click();
      facing->btnOkClick();
      return 1;
    }
    return 0;
  };
  LogOnAs(0, {QString()});
  dialogs->answerButton(2);  // keep the open map
  ui()->MM_CreateGame->trigger();
  otherModal = nullptr;
  // The counters show that both editors really came up; the handler would stay silent if a button
  // opened nothing.
  EXPECT_EQ(turnEditors, 1);
  EXPECT_EQ(facingEditors, 1);
  ASSERT_TRUE(GameVals.gameLoaded);
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(gameFile, false, false, false));
  // The new name was added behind the entry already there, so "Dawn" is at index 1.
  ASSERT_EQ(GameVals.turnNames.size(), 2u);
  EXPECT_EQ(GameVals.turnNames[1].name, "Dawn");
  ASSERT_FALSE(Players.empty());
  // Only the hex edge box was clicked, so its bit, 16, stands alone.
  EXPECT_EQ(Players[0].facingStyle, 16);
  EXPECT_EQ(Players[0].showFacing, 1);
  // The new game master's marker sizes were put into the classes the map draws.
  ASSERT_FALSE(Players[0].markerSizes.empty());
  // No size was edited in this test, so these are the sizes a new game master starts with, read
  // back from the file.
  for (int size : Players[0].markerSizes) EXPECT_EQ(size, 3);
}
}  // namespace
