#pragma once
// "Create Map Archive": packs the open map, optionally its symbol-set files, and its layer
// pictures into "<data root>Maps/Bundles/<map>.QMD". Stays open so several bundles can be made.
#include <QDialog>
#include <memory>

namespace Ui {
class TQORCreateWad;
}

class TQORCreateWad : public QDialog {
  Q_OBJECT
 public:
  explicit TQORCreateWad(QWidget* owner);
  ~TQORCreateWad() override;
  Ui::TQORCreateWad* form() const { return ui.get(); }
  void FormActivate();
  void Button1Click();
  // 1 written, 0 declined or nothing to do, -1 failure (already reported).
  int CreateArchive();

 private:
  std::unique_ptr<Ui::TQORCreateWad> ui;
};
