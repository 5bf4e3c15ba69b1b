#pragma once
// "Import Unit Images": picture files (BMP, JPEG, PNG) of one folder become new symbols of the
// current unit or card set, one per checked file, named after it and fitted or stretched into
// the set's cells at every level. The editor saves the set when the dialog has closed.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <memory>

namespace Ui {
class TSymLoadImages;
}

class TSymLoadImages : public QDialog {
  Q_OBJECT
 public:
  explicit TSymLoadImages(QWidget* owner = nullptr);
  ~TSymLoadImages() override;
  Ui::TSymLoadImages* form() const { return ui.get(); }

  DynamicArray<int> LevelWidths, LevelHeights;
  QString FolderPath;
  QStringList ImageFiles;
  QString ListedFolder;
  int SelectedImage = -1;
  QImage LoadedPicture;

  void FormActivate();
  void btnSelectDirClick();
  void imgLstCBClick();
  void btnSelAllClick();
  void Button1Click();
  void FillImageList();
  // Reads the file of the listed folder and shows it; false when it could not be read.
  bool ShowPicture(const QString& name);
  void ShowScaledPreview();
  // The number of symbols added; pictures that cannot be read are reported by name and left out.
  int ImportCheckedImages();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void GreyPreviews();
  std::unique_ptr<Ui::TSymLoadImages> ui;
  bool activated_ = false;
};
