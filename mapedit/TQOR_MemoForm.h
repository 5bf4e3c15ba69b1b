#pragma once
// "Map Information": the lines a map tool has collected (MemoLines), in order, read-only.
#include "MapMemo.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TQOR_MemoForm;
}

class TQOR_MemoForm : public QDialog {
  Q_OBJECT
 public:
  explicit TQOR_MemoForm(QWidget* owner);
  ~TQOR_MemoForm() override;
  Ui::TQOR_MemoForm* form() const { return ui.get(); }

 private:
  std::unique_ptr<Ui::TQOR_MemoForm> ui;
};
