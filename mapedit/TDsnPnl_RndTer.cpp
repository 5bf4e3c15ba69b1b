/*
 * Turns the panel's scope and symbol choice into one call of RandomizeTerrainSymbols, with
 * PickSymbolAtHex letting map clicks choose the symbol beforehand.
 */
#include "TDsnPnl_RndTer.h"

#include "HexEditActions.h"
#include "HexSymbolSteps.h"
#include "MainForm.h"
#include "MainState.h"
#include "SymbolSetModel.h"
#include "TerrainCombinations.h"
#include "ui_TDsnPnl_RndTer.h"

TDsnPnl_RndTer::TDsnPnl_RndTer(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_RndTer>()), main_(main) {
  ui->setupUi(this);
  connect(ui->RndmMap, &QPushButton::clicked, this, [this] { RndmMapClick(); });
}

TDsnPnl_RndTer::~TDsnPnl_RndTer() = default;

void TDsnPnl_RndTer::PickSymbolAtHex(int hex) {
  CurrentMapSymbol = NextShownSymbolInHex(hex, CurrentMapSymbol);
  const symbol_data* set = SymbolSetFor(1, 0);
  if (CurrentMapSymbol >= 0 && set && CurrentMapSymbol < int(set->Symbols.size()))
    ui->RndSymRB->setText(set->Symbols[size_t(CurrentMapSymbol)].Name);
}

void TDsnPnl_RndTer::RndmMapClick() {
  const int scope = ui->RndTer1RB->isChecked() ? 1 : ui->RndTer2RB->isChecked() ? 2 : 3;
  int symbol = -1;
  // With RadioButton4 the symbol stays -1, meaning every symbol. Otherwise a current symbol is
  // needed, and without one the method stops before the snapshot, so no undo step is left behind.
  if (!ui->RadioButton4->isChecked()) {
    symbol = CurrentMapSymbol;
    if (symbol < 0) return;
  }
  // Must come before the change, so that it holds the map as it was.
  TakeMapSnapshot(QStringLiteral("Randomize terrain symbols"));
  RandomizeTerrainSymbols(scope, symbol);
  // Replacing symbols is a change that must be saved.
  MapChanged = 1;
  main_.RedrawMap();
}
