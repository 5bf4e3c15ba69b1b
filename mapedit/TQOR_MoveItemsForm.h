#pragma once
// "Move Items": chosen items of one layer (symbols by name, hex lines and sides by line
// definition, texts by text) are moved to another layer of the same kind or deleted, over the
// whole map; the geomorphic rotation copies of symbols can be put back to their originals.
// Each change can be undone and marks the map changed.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TQOR_MoveItemsForm;
}

class TQOR_MoveItemsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TQOR_MoveItemsForm(QWidget* owner);
  ~TQOR_MoveItemsForm() override;
  Ui::TQOR_MoveItemsForm* form() const { return ui.get(); }

  DynamicArray<int> listedLayers;     // slots of the chosen kind, topmost first
  DynamicArray<int> itemValues;       // per item row: symbol, line definition or -1
  DynamicArray<QString> itemNames;    // per item row: its text
  int sourceLayer = -1;

  int ChosenKind() const;
  void FillLayerLists();
  void FillItemList(int layer);
  void SrcLyrsClick(int row);
  void MoveOrDeleteItems(int mode);
  void XRotSymsClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TQOR_MoveItemsForm> ui;
};
