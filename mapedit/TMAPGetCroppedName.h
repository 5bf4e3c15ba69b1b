#pragma once
// "Confirm Map Crop": the name the cropped map is saved under, proposed from CropSelection.
#include <QDialog>
#include <memory>

namespace Ui {
class TMAPGetCroppedName;
}

class TMAPGetCroppedName : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPGetCroppedName(QWidget* owner);
  ~TMAPGetCroppedName() override;
  Ui::TMAPGetCroppedName* form() const { return ui.get(); }
  void Button2Click();

 private:
  std::unique_ptr<Ui::TMAPGetCroppedName> ui;
};
