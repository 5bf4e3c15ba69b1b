#pragma once
// "Unit Stack Symbols and Draw Priority": how stacks of pieces look to one player. Per unit
// type (a template) a stack symbol, and an ordered list of unit types: of a stack's pieces
// whose type has a stack symbol, the one whose type stands first gives the stack its symbol.
// The players offered are those of the logged-on player's side that this person may edit.
// Every command that changes a player's lists is one undo step. A player's settings are
// recorded when another player is chosen and at "Ok" (in the Game Play view the log entry is
// made with the first change and kept current by the later ones, each inside its own undo
// step, so that undoing a step also puts the entry back as it was). The editor answers 1 when
// it recorded some player's settings, else -1.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

struct players_struct;
namespace Ui {
class TGMEStackSyms;
}

class TGMEStackSyms : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEStackSyms(QWidget* owner = nullptr);
  ~TGMEStackSyms() override;
  Ui::TGMEStackSyms* form() const { return ui.get(); }

  void FormShow();
  void RefreshTypeGrid();
  // The player's priority list, the line `line` picked (the first for a line out of range).
  void RefreshPriorityList(int line = 0);
  void RefreshOrderButtons();
  void Button1Click();
  void btnClrStkSymClick();
  void btnAddDrwOrdClick();
  void btnOrdUpClick();
  void btnOrdDnClick();
  void btnRemDrwOrdClick();
  void cmboPlrChange();
  void btnApplyClick();
  void btnOkClick();
  // The template of the picked type row, -1 for none.
  int PickedTemplate() const;
  // The "unselected" picture shown for a type without a stack symbol.
  static QImage UnselectedPicture();

  DynamicArray<int> StackPlayers;
  int StackPlayer = -1;
  DynamicArray<int> TemplateRows;
  bool SettingsChanged = false;
  int RecordedCount = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool ShownPlayerValid() const;
  // One undo step changing the shown player; `edit` answers whether it changed anything.
  bool ChangeShownPlayer(const std::function<bool(players_struct&)>& edit);
  void RecordShownPlayer();
  void MovePriorityLine(int by);

  std::unique_ptr<Ui::TGMEStackSyms> ui;
  bool filling = false;
  // The log entry holding the shown player's settings while they are being changed, -1 none.
  int openEntry = -1;
};
