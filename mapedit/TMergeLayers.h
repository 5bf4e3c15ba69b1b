#pragma once
// "Merge Layers": the items of every checked source layer of one kind are appended, hex by hex,
// to a destination layer (an existing one or a new one); the sources may then be deleted.
// Each merge can be undone and marks the map changed.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMergeLayers;
}

class TMergeLayers : public QDialog {
  Q_OBJECT
 public:
  explicit TMergeLayers(QWidget* owner);
  ~TMergeLayers() override;
  Ui::TMergeLayers* form() const { return ui.get(); }

  // Slots of the layers of the chosen kind, topmost first: source row i, destination row i + 1.
  DynamicArray<int> listedLayers;

  int ChosenKind() const;
  void FillLayerLists();
  void DstLyrClick();
  void MergeClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TMergeLayers> ui;
};
