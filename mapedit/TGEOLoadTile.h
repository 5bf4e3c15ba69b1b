#pragma once
// "Add Geomorphic Map Tile": the geomorphic builder's tile picker. Lists the tiles of TileFolder
// with their size and description, shows the picture beside the selected tile, and leaves the
// chosen tile in ChosenTilePath (empty when cancelled).
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TGEOLoadTile;
}

class TGEOLoadTile : public QDialog {
  Q_OBJECT
 public:
  // `generateTileImages` is the builder's "Generate Tile Images" command, run when the user
  // changes the folder; with none, changing the folder only lists the new one.
  explicit TGEOLoadTile(QWidget* owner, std::function<void()> generateTileImages = {});
  ~TGEOLoadTile() override;
  Ui::TGEOLoadTile* form() const { return ui.get(); }
  int selected() const { return selectedTile; }

  void FillTileList();
  void ShowTilePreview();
  void GeoGridClick(int row);
  void GeoGridDblClick(int row);
  void Button1Click();  // "Change Folder/Browse"
  void Button2Click();  // "Add Selected"
  void Button3Click();  // "Cancel"

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void FormActivate();
  void SelectRow(int row);
  std::unique_ptr<Ui::TGEOLoadTile> ui;
  std::function<void()> generateTileImages_;
  int selectedTile = -1;
};
