#pragma once
// "Map Grid Numbering": the map's sheets, one at a time. Each sheet is a rectangle of hexes with
// a name and a numbering style that gives its hexes their printed labels. Storing or removing a
// sheet can be undone and marks the map changed; unsaved edits are asked about before another
// sheet shows and before the dialog closes.
#include "MapTypes.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMAPGridNumbering;
}

class TMAPGridNumbering : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPGridNumbering(QWidget* owner);
  ~TMAPGridNumbering() override;
  Ui::TMAPGridNumbering* form() const { return ui.get(); }

  // The sheet the controls edit.
  struct WorkingSheet {
    QString name;
    int positionRow = 0;
    int positionColumn = 0;
    int height = 0;
    int width = 0;
    int startRow = 0;
    int startColumn = 0;
    int rowChars = 2;
    int columnChars = 2;
    uint8_t style = 0;  // the numbering flags without the stored bit
  };

  int shownSheet() const { return shown; }
  bool isChanged() const { return changed; }
  bool isNew() const { return newSheet; }
  const WorkingSheet& working() const { return sheet; }

  void FillSheetList();
  void ShowSheet(int index);
  void ShtLstClick(int row);
  void NewBtnClick();
  void SaveBtnClick();
  void RemBtnClick();
  void ExitBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // "Save changes to MapSheet?" when the working sheet has unsaved changes; Yes stores it.
  void AskToStoreChanges();
  void StoreSheet();
  void ClearEntries();
  void EnableEditing(bool on);
  void RefreshControls();
  void RefreshEndNumbers();
  void ReadStyleChoice();
  void ReadEntries();
  void MarkChanged();
  void SwapRowNumbers();
  void SwapColumnNumbers();
  QString NumberText(int number, bool numeric) const;
  int NumberFromText(const QString& text, bool numeric) const;
  void SetEntryForms();
  void PlaceOrderColumns();
  bool AcceptSizeText(bool rows, const QString& text) const;

  std::unique_ptr<Ui::TMAPGridNumbering> ui;
  WorkingSheet sheet;
  int shown = -1;
  bool newSheet = false;
  bool changed = false;
  bool filling = false;  // the dialog is writing its own controls
  QString lastHeight;
  QString lastWidth;
};
