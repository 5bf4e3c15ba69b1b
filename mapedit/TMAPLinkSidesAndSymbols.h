#pragma once
// "View/Edit/Set Line Overlay Symbols": for every line type, and every way a line or side of
// that type can lie in a cell, which terrain symbol stands for it. Edits change the program's
// link table at once; the table is saved to and read from a line/symbol link file.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QAction;

namespace Ui {
class TMAPLinkSidesAndSymbols;
}

// Writes the link table to LineSymLinkFile, asking for a path when that file does not exist
// yet; says where it was saved, or that it could not be. False when nothing was written.
bool WriteLineLinkFile();

// The picture of a line configuration: the cell outline with the side or lines drawn on it.
QImage DrawConfigurationPreview(int gridType, int configuration, int size = 91);

class TMAPLinkSidesAndSymbols : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPLinkSidesAndSymbols(QWidget* owner);
  ~TMAPLinkSidesAndSymbols() override;
  Ui::TMAPLinkSidesAndSymbols* form() const { return ui.get(); }
  QAction* OpenFile = nullptr;
  QAction* SaveFile = nullptr;

  bool linksChanged = false;
  // The checks at creation failed (after their box): the dialog must not be shown.
  bool openFailed = false;
  // Terrain symbols in list order.
  DynamicArray<int> listedSymbols;

  void Activate();
  void TabChange();
  void FillConfigurationList();
  void FillSymbolList();
  void ConfigurationClick();
  void SymbolClick();
  void AssignClick();
  void NoneClick();
  void AssignSymbolToConfiguration(int value);
  void ClearAllClick();
  void FindChange(const QString& text);
  void OpenFileClick();
  void SortClick();
  void DoneClick();
  const QImage& configurationPreview() const { return configurationPreview_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowSymbol(int symbol);
  QImage configurationPreview_;
  std::unique_ptr<Ui::TMAPLinkSidesAndSymbols> ui;
};
