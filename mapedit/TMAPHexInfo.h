#pragma once
// "Map Cell Contents": what the selected hex holds in every layer (symbols, hex lines, hex sides
// and texts), bottom layer first. In the Map Creation view single items, all items of one kind or
// everything in the hex can be cleared; each clear can be undone and marks the map changed.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TMAPHexInfo;
}

class TMAPHexInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPHexInfo(QWidget* owner);
  ~TMAPHexInfo() override;
  Ui::TMAPHexInfo* form() const { return ui.get(); }

  // One listed item per row: its layer slot, its place in the per-hex list, its kind (1 symbol,
  // 2 hex line, 3 hex side, 5 text) and the hex whose list holds it (a side's owner).
  DynamicArray<int> rowLayer, rowIndex, rowKind, rowHex;

  void ListHexContents();
  void ChooseRow(int row);
  void ClrElmBtnClick();
  void ClrSecBtnClick();
  void ClrHexBtnClick();

  // " N NE  to SW " style direction texts of a hex line and of a side seen from `hex`.
  static QString LineDirectionText(int bits1, int bits2);
  static QString SideDirectionText(int bits, bool ownSide);

 private:
  void ListHexSides(int slot, int hex);
  void AddRow(const QString& name, const QString& type, const QString& layerName, int slot,
              int index, int kind, int hex);
  void EnableClears(bool on);
  int ChosenRow() const;
  void Redraw();

  std::unique_ptr<Ui::TMAPHexInfo> ui;
};
