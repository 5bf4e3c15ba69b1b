#pragma once
// The place-symbols panel (design modes 1, place a symbol with each click, and 3, map fill):
// lists the terrain set's user symbols, chooses the current terrain symbol, finds symbols by
// name, sorts the list, and holds the options the placing code reads at every placement.
#include <QImage>
#include <QWidget>
#include <memory>

#include "ArrayHelpers.h"

namespace Ui {
class TDsnPnl_PlaceSyms;
}
class TGenericHelpForm;
class TMainForm;

class TDsnPnl_PlaceSyms : public QWidget {
 public:
  explicit TDsnPnl_PlaceSyms(TMainForm& main);
  ~TDsnPnl_PlaceSyms() override;
  Ui::TDsnPnl_PlaceSyms* form() const { return ui.get(); }

  // Each time mode 1 starts: the list, the preview and the current symbol anew.
  void SetupPanel();
  // Brings the list and the preview to CurrentMapSymbol (the first listed symbol when it is
  // not listed).
  void SelectCurrentSymbol();
  void FillSymbolGrid();
  void ShowCurrentSymbol();
  void SelectSymbolRow(int row);
  void ApplySortOrder(bool byName);
  // Copies the placing options from the boxes into the placing globals.
  void ReadPlacingOptions() const;
  bool EraseChecked() const;
  const DynamicArray<int>& displayList() const { return displayList_; }
  int selectedRow() const { return selectedRow_; }

 private:
  void SymGridClick();
  void FindEditChange();
  void SymFillCBClick();
  void btnHelpClick();

  std::unique_ptr<Ui::TDsnPnl_PlaceSyms> ui;
  TMainForm& main_;
  DynamicArray<int> displayList_;
  int selectedRow_ = 0;
  QImage preview_;
  TGenericHelpForm* help_ = nullptr;
  bool filling_ = false;
};
