#pragma once
// "Verify Map Elevations": lists the hexes whose elevation lies outside a range, brings each to
// view when its row is clicked and sets a new elevation there on "Change". Nothing on the map
// changes unless "Change" is pressed; each change is one undo step and marks the map changed.
// The window lives for the whole run, is shown without blocking and hides when "Done" is pressed
// or another window becomes active.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMAPVerifyElevations;
}
class TMainForm;

class TMAPVerifyElevations : public QDialog {
  Q_OBJECT
 public:
  TMAPVerifyElevations(TMainForm& form);
  ~TMAPVerifyElevations() override;
  Ui::TMAPVerifyElevations* form() const { return ui.get(); }

  int elevationLayer = -1;
  DynamicArray<int> foundHexes;
  int pickedHex = -1;
  int pickedRow = -1;
  bool shownBefore = false;

  void Button3Click();
  void ListBox1Click(int row);
  void ApplyNewElevation();
  void CloseWindow();
  void reject() override;  // Escape closes like "Done"

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int ElevationAt(int hex) const;
  void ShowNewElevation(bool shown, bool enabled);

  std::unique_ptr<Ui::TMAPVerifyElevations> ui;
  TMainForm& mainForm;
};

// Binds "Verify Elevation Ranges" to the window, made when first needed and kept for the run.
void InstallVerifyElevations(TMainForm& form);
// The main window's window, made now when it is not made yet.
TMAPVerifyElevations* VerifyElevationsWindow(TMainForm& form);
