#pragma once
// "Adjust Map Area Size": rows and columns added or trimmed at each of the four edges, the
// pictures optionally cut with the map, and the result saved at once under a new name beside
// the old map (which stays as it was). The change is one undo step.
#include <QDialog>
#include <memory>

namespace Ui {
class TMAPReSize;
}
class TMainForm;

class TMAPReSize : public QDialog {
  Q_OBJECT
 public:
  TMAPReSize(TMainForm& form, QWidget* owner);
  ~TMAPReSize() override;
  Ui::TMAPReSize* form() const { return ui.get(); }

  void UpdatePictureOption();
  void OKClick();

 private:
  // Whether the box's edge moves only by an even count on this grid.
  bool MovesByPairs(const class QSpinBox* box) const;
  std::unique_ptr<Ui::TMAPReSize> ui;
  TMainForm& mainForm;
};
