#pragma once
// The object panel (design modes 200 to 205): draws lines, rectangles, ellipses and texts on
// an object layer, picks colours from the map and selects objects. It holds the pen, brush and
// text settings that new objects take, lists the objects of the active object layer (topmost
// first), applies its settings to the selected object, changes the stacking order and deletes
// objects. Each change to an object is one undo step and marks the map changed.
#include "ColorHelpers.h"
#include "MapTypes.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TDsnPnl_Sketch;
}
class TGenericHelpForm;
class TMainForm;

class TDsnPnl_Sketch : public QWidget {
 public:
  explicit TDsnPnl_Sketch(TMainForm& main);
  ~TDsnPnl_Sketch() override;
  Ui::TDsnPnl_Sketch* form() const { return ui.get(); }

  // Style lists, pen width 2, text height from the row pitch, the list of the active layer.
  void SetupPanel();
  // Rebuilds the list of the layer's objects; "Delete" is enabled exactly when it has rows.
  void FillObjectList(int layer);
  // Makes the object of the active layer the selected one, shows its settings (leaving the
  // object as it is) and chooses the tool of its kind; with selectRow, its list row too.
  void SelectObject(int index, bool selectRow);
  // Writes the panel's settings into the selected object: -1 when the selection lies beyond
  // its layer, else the brush preview's result. With `snapshot`, a change is an undo step.
  int ApplyStyleToObject(bool snapshot = true);
  void SelectListRowOf(int object);
  // One step up (towards the top of the list, drawn later) and down; delete the listed object.
  void MoveSelectedUp();
  void MoveSelectedDown();
  void DeleteSelected();
  // Chooses a tool: 200 line, 201 rectangle, 202 ellipse, 203 text, 204 grab colour, 205 pick.
  void ChooseTool(int mode);
  void EnableGroupsForKind(int kind);
  int UpdateBrushPreview();
  void ShowToolStatus();
  // The swatches (the colour grabbed from the map, the palette, the colour dialog).
  void SetPenColour(TColor colour);
  void SetBrushColour(TColor colour);
  TColor PenColour() const { return penColour_; }
  TColor BrushColour() const { return brushColour_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyText();
  void ApplyAngle();
  void btnFontClick();
  void ShowPalette();
  // Runs a change of the selected object as one undo step under the caption; nothing when it
  // leaves the object as it was.
  bool ChangeSelected(const QString& caption, bool snapshot,
                      const std::function<void(vectortype_struct&)>& change);

  std::unique_ptr<Ui::TDsnPnl_Sketch> ui;
  TMainForm& main_;
  TGenericHelpForm* help_ = nullptr;
  TColor penColour_;
  TColor brushColour_;
  bool loading_ = false;  // the panel shows an object's settings: its boxes change nothing
};
