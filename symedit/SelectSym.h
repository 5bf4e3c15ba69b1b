#pragma once
// The symbol picker: one symbol of the terrain set (kind 1), a unit set (2) or a card set (3),
// by name in the set's display order, with a preview, a prefix search, a name sort and a combo
// of the loaded sets of the kind. The caller prepares it, shows it modally and, after OK, reads
// SelectedSymbol and SelectedSet.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <memory>

namespace Ui {
class TSelectSym;
}

class TSelectSym : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectSym(QWidget* owner = nullptr);
  ~TSelectSym() override;
  Ui::TSelectSym* form() const { return ui.get(); }

  void Prepare(int showButtons, int kind, int symbol, int set);
  void FormShow();
  void FillSetCombo();
  void FillSymbolList();
  void ShowPreview();
  void ApplySort(int mode);
  void SetPickerCaption();
  void FindEditChange();
  void SymLstClick();
  void cmboSetChange();
  void SortCBClick();

  bool Filling = false;
  int CurrentRow = 0;
  QImage Preview;
  DynamicArray<int> SetSlots;
  int ShowButtons = 0;
  int SetKind = 1;
  int SelectedSymbol = -1;
  int SelectedSet = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TSelectSym> ui;
};
