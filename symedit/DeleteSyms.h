#pragma once
// "Remove Symbols": deletes the selected symbol, every checked one, or all of them from the
// set the symbol editor works on. After each command the set is written with its sheets at
// once and the map is redrawn; there is no undo. A terrain set always keeps one symbol.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TDeleteSyms;
}

class TDeleteSyms : public QDialog {
  Q_OBJECT
 public:
  explicit TDeleteSyms(QWidget* owner = nullptr);
  ~TDeleteSyms() override;
  Ui::TDeleteSyms* form() const { return ui.get(); }

  // Redraws the map (the symbol editor installs it).
  std::function<void()> redrawMap;
  int SetKind = 1;
  int SymbolCountAtOpening = 0;
  int Selected = -1;

  void FormActivate();
  void SymsClick();
  void SortCBClick();
  void DelSymClick();
  void DelAllSelClick();
  void RemAllClick();
  void CanSymClick();
  void FillSymbolList();
  void ShowSymbol();
  void SortAndFill();
  void EnableButtons();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Count() const;
  // Selects list position `row` (held within the list) and shows its symbol.
  void SelectPosition(int row);
  void SaveAndRedraw();
  std::unique_ptr<Ui::TDeleteSyms> ui;
  bool activated_ = false;
  bool filling_ = false;
};
