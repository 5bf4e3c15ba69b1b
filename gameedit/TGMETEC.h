#pragma once
// "Terrain Effects": the chart line of sight reads, one entry at a time, in two lists: the
// map's terrain symbols ("Symbols") and its line definitions ("Line Types"). Opening it adds
// the entries the map has and the chart lacks. Values typed for an entry are stored when
// another entry is chosen or "Ok" is pressed, a colour as soon as it is picked; each store
// that changes the entry is one undo step. Once the game has started the chart is only shown.
#include "ArrayHelpers.h"
#include "ColorHelpers.h"

#include <QDialog>
#include <QImage>
#include <memory>

struct los_ter_struct;
namespace Ui {
class TGMETEC;
}

class TGMETEC : public QDialog {
  Q_OBJECT
 public:
  explicit TGMETEC(QWidget* owner);
  ~TGMETEC() override;
  Ui::TGMETEC* form() const { return ui.get(); }

  void FormActivate();
  void SymListClick();
  void rbSymMdeClick();
  void rbLinMdeClick();
  void imgAGLClrClick();
  void btnExitClick();

  void GrowTecList();
  void FillTecList();
  void SelectTecEntry(int position);
  void ShowTecEntry(int entry);
  void StoreTecEntry(int entry);
  void DrawTecPreview();

  // The entry shown: a terrain symbol in "Symbols" mode, a line type in "Line Types" mode;
  // -1 when the list is empty.
  int CurrentEntry = -1;
  DynamicArray<int> SymbolOrder;
  QImage PreviewBitmap;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool lineMode() const;
  // The entry of the current mode's list, null when there is none.
  los_ter_struct* entryOf(int entry) const;
  void enableFields();

  std::unique_ptr<Ui::TGMETEC> ui;
  bool filling = false;
  // The colour dialog opens on the colour it last gave.
  TColor lastPicked = 0;
};

// A line definition's sample across a picture: nothing for style or width 0; one line of
// pen width `width` when it is 1 or the style is solid; otherwise `width` one-pixel lines
// side by side (below a horizontal line, right of any other) at offsets 0 .. width/2 - 1 and
// -1 .. -(width - width/2), since a wide pen cannot be dotted.
void DrawLineSample(QImage& canvas, QPoint from, QPoint to, TColor colour, int penStyle, int width);
