#pragma once
// "Import Symbol Sheets": cuts a regular grid of symbols out of one picture (a scanned counter
// sheet) into new symbols of the current unit or card set. The user loads the sheet, sets one
// symbol's size, the first symbol's top-left and the columns and rows, checks the outline
// drawn over the sheet, and imports. The editor saves the set when the dialog has closed.
#include "ColorHelpers.h"
#include "PictureSymbols.h"

#include <QDialog>
#include <QImage>
#include <memory>

namespace Ui {
class TSymImportSheet;
}

class TSymImportSheet : public QDialog {
  Q_OBJECT
 public:
  explicit TSymImportSheet(QWidget* owner = nullptr);
  ~TSymImportSheet() override;
  Ui::TSymImportSheet* form() const { return ui.get(); }

  QImage SheetImage;
  symbol_sheet_grid Grid;
  TColor SymbolBoxColor = 0x0000FF;  // red
  TColor RegionColor = 0x0000FF;
  float SheetScaleValue = 1.0f;
  // The sheet as shown, with the outlines drawn over it.
  QImage SheetView;

  void FormShow();
  void Button1Click();
  void Button2Click();
  void EditChange();
  void regBoxImgClick();
  void symBoxImgClick();
  void btnImportClick();
  void RedrawSheet();
  void FitRegionToSheet();
  float SheetScale() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<Ui::TSymImportSheet> ui;
  bool shown_ = false;
  bool updating_ = false;
};
