#pragma once
// "Map Description": edits the map's free-text description. "Ok" stores a changed text as one
// undoable edit that marks the map changed; "Cancel" leaves it as it was.
#include <QDialog>
#include <memory>

namespace Ui {
class TMAPAddDescription;
}

class TMAPAddDescription : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPAddDescription(QWidget* owner);
  ~TMAPAddDescription() override;
  Ui::TMAPAddDescription* form() const { return ui.get(); }
  void Button2Click();

 private:
  std::unique_ptr<Ui::TMAPAddDescription> ui;
};
