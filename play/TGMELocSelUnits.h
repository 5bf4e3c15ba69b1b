#pragma once
// "Select Units": the small window a click on a movement's current location opens. It shows the
// pieces standing there, red behind those picked to move; a click on one picks or unpicks it, a
// double click picks it.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

namespace Ui {
class TGMELocSelUnits;
}

class TGMELocSelUnits : public QDialog {
 public:
  explicit TGMELocSelUnits(QWidget* owner);
  ~TGMELocSelUnits() override;
  Ui::TGMELocSelUnits* form() const { return ui.get(); }

  // Lists the pieces the logged-on player may see at the location, then shows the window
  // without waiting for it.
  void ShowLocation(int location);
  // The picked pieces changed elsewhere (or the list did): the cells anew.
  void DrawGridDrawCell();
  void DrawGridClick(int row, int column);
  void DrawGridDoubleClick(int row, int column);
  // Called whenever the pick changes here, so that the panel shows it too.
  std::function<void()> selectionChanged;

  DynamicArray<int> locationUnits;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TGMELocSelUnits> ui;
  bool endingDoubleClick_ = false;  // the release that ends a double click is no click
  QImage unitCellImage;
};
