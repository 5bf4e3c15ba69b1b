#pragma once
// The new map and tile dialog ("Create a New Map/Tile"): size and grid of a new map or tile,
// from an existing terrain set or from a raw definition (orientation and cell size per zoom
// level, from which a new terrain set is made), and the pictures that become its picture
// layers. Nothing of the open map changes until "Create Map Board" succeeds; a failed creation
// brings the open map back.
#include "ArrayHelpers.h"
#include "NewMapPictures.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <memory>

namespace Ui {
class TMAPCreateNew;
}

class TMAPCreateNew : public QDialog {
  Q_OBJECT
 public:
  explicit TMAPCreateNew(QWidget* owner);
  ~TMAPCreateNew() override;
  Ui::TMAPCreateNew* form() const { return ui.get(); }

  // State of the dialog.
  QString setPath;
  int gridType = 0;
  int hexFlag = 0;
  int levelCount = 0;
  DynamicArray<int> cellSizes;
  DynamicArray<float> pitchX;
  DynamicArray<float> pitchY;
  int selectedLevel = 0;
  int rows = 0;
  int columns = 0;
  int areaHeight = 0;
  int areaWidth = 0;
  int cellScale = 0;
  int baseElevation = 0;
  DynamicArray<new_map_picture_struct> pictures;
  int selectedPicture = -1;
  int pasteLevel = 0;
  QImage picture;        // preview-sized copy of the selected picture
  QString picturePath;
  QString pictureInfo;   // " Format: ... Size w x h" of the selected picture
  // True once "Create Map Board" went as far as replacing the open map (even when that failed
  // and the open map was brought back): the main window then redraws.
  bool mapTouched = false;

  // Handlers.
  void FormActivate();
  void OKBtnClick();
  void CancelClick();
  void GetSetClick();
  void UseSymSetRBClick();
  void UseRawRBClick();
  void TileCBClick();
  void RowUpDnClick(int position);
  void ColUpDnClick(int position);
  void Edit4Change(const QString& text);
  void Edit5Change(const QString& text);
  void rbByRowColClick();
  void rbByScaleClick();
  void Edit1Change(const QString& text);
  void Edit2Change(const QString& text);
  void Edit3Change(const QString& text);
  void Edit8Change(const QString& text);
  void LevelBoxClick(int row);
  void UpDown4Click(int position);
  void AddLvClick();
  void DecLvClick();
  void OrientationClick();
  void DigitalClick();
  void XMapBmpClick();
  void ScanListClick(int row);
  void ScaleToMapClick();
  void PasteUDClick(int position);

  // Steps.
  int ReadSetLevels();
  void UseSymbolSet();
  void ComputeCellPitches();
  void UpdateSizeLabels();
  void FillLevelList();
  void UpdateSourceMode();
  void UpdateTileOption();
  void SetSizeMode(bool byScale);
  void SizeFromScale();
  void EnableRowColInputs(bool on);
  static bool IsAllDigits(const QString& text);
  void StorePictureOptions();
  void ShowPictureInfo();
  void UpdatePasteLevelLabel();
  void ClearPictures();
  void EnablePictureControls(bool on);
  void EnablePositionInputs(bool on);
  int MakePictureLayer(int index, QString& error);
  // The grid the orientation buttons choose (raw mode): 1, 2 or 3.
  int OrientationGridType() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCounts();
  void ShowAreaValues();
  bool LoadPicturePreview(const QString& path);
  QString ChooseMapPath();

  std::unique_ptr<Ui::TMAPCreateNew> ui;
  bool activated_ = false;
  bool filling_ = false;  // controls being set from the members: their change events do nothing
};
