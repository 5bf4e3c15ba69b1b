#pragma once
// The picture layer editor ("Image Layers"): the pictures of one picture layer are added from
// BMP, JPEG or PNG files, replaced, removed, placed, made transparent, reordered by dragging
// their rows and stretched to the whole map; another or a new picture layer can be taken up.
// While the layer holds pictures the map is shown at the zoom its pictures are stored for.
// Every change is recorded for undo and marks the map changed.
#include "PanelEditUndo.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMAPAdjustImageLayer;
}
class TGenericHelpForm;
class TMainForm;

class TMAPAdjustImageLayer : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPAdjustImageLayer(TMainForm& owner);
  ~TMAPAdjustImageLayer() override;
  Ui::TMAPAdjustImageLayer* form() const { return ui.get(); }

  int editedLayer = -1;
  int selectedEntry = -1;
  int layerZoom = 100;
  bool zoomFree = true;
  bool updating = false;
  int currentRow = -1;
  int previousRow = -1;
  bool dragging = false;
  bool dragMoved = false;

  // Chooses the layer to edit before the dialog is shown; -1 finds or makes a picture layer.
  void SetLayer(int layer);
  void FormActivate();
  void ShowLayer(int layer);
  void FillEntryGrid();
  void SelectRow(int row);
  void ShowEntry(int entry);
  void PositionChange(bool x, const QString& text);
  void cbTransClick();
  // entry -1 adds a picture, else replaces that entry's picture.
  void LoadEntryPicture(int entry);
  void XBMPBtnClick();
  void MoveEntry(int from, int to);
  void ScaleEntryToMap();
  void NewLayerClick();
  void ZoomPicked(int index);
  void GridPress(int row);
  void GridMove(int row);
  void GridRelease(int row);
  void OKBtnClick();
  void btnHelpClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LayerValid() const;
  void RescaleAndRedraw();
  void ApplyZoom();

  TMainForm& main_;
  std::unique_ptr<Ui::TMAPAdjustImageLayer> ui;
  TGenericHelpForm* help_ = nullptr;
  PanelEditUndo positionUndo_;  // typing one entry's position is one undo step
};

// The editor of the run, made on first use; null before.
TMAPAdjustImageLayer* ImageLayerEditor();
// "Add/Edit Image Layer": finds or makes a picture layer and edits it in the dialog.
void MM_EditImageLayerClick(TMainForm& form);
