#pragma once
// "Auto Set Elevation Shading": the user lists terrain symbols from low ground to high, and
// "Update Map Now" gives every hex the one symbol of its elevation in the symbol layer
// "Elevation Shading", as one undo step. The list is saved to and read from a symbol/elevation
// link file.
#include "ElevationShading.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;

namespace Ui {
class TMAPLinkSymsAndElevations;
}

class TMAPLinkSymsAndElevations : public QDialog {
  Q_OBJECT
 public:
  TMAPLinkSymsAndElevations(QWidget* owner, std::function<void()> redraw);
  ~TMAPLinkSymsAndElevations() override;
  Ui::TMAPLinkSymsAndElevations* form() const { return ui.get(); }
  QAction* OpenFile = nullptr;
  QAction* SaveFile = nullptr;

  int elevationLayer = -1;
  elevation_survey_struct survey;
  DynamicArray<int> availableSymbols;
  DynamicArray<int> elevationLinks;

  void FillAvailableSymbols();
  void FillLinkedList();
  void UpdateButtons();
  void ShowSelectedBand(int row);
  void AddNowClick();
  void ClearThisClick();
  void ClearAllClick();
  void MoveUpClick();
  void MoveDownClick();
  void UpdateNowClick();
  void CancelClick();
  void ApplyElevationShading();
  // False when nothing was written (cancelled or failed; a failure is reported).
  bool SaveLinkFile();
  void LoadLinkFile();

 private:
  void ShowSymbol(int symbol, class QLabel* image);
  void UseDefaultLinkFileName();
  DynamicArray<int> SelectedRows(class QListWidget* list) const;

  std::unique_ptr<Ui::TMAPLinkSymsAndElevations> ui;
  std::function<void()> redraw_;
};
