#pragma once
// "Extract Map Bundle": lists the bundles in "<data root>Maps/Bundles/" (or in a folder picked
// with the source "DIR" button), shows the files inside the one selected (name, date, size; a
// header click sorts, a row click marks) and unpacks all of them or the marked ones into the
// destination folder (proposed per bundle, or picked with the destination "DIR" button). Its
// "Remove Files" and "Add Files" buttons are kept hidden; their handlers repack the bundle.
#include "MapBundleListing.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

namespace Ui {
class TUtilities;
}

class TUtilities : public QDialog {
  Q_OBJECT
 public:
  explicit TUtilities(QWidget* owner);
  ~TUtilities() override;
  Ui::TUtilities* form() const { return ui.get(); }

  void FillBundleList();
  void ClearContents();
  void QMDListClick(int row);
  int LoadBundleContents(const QString& path);
  void GridClick(int row);
  void HeaderClick(int column);
  void ExtractQMDClick();
  // The "DIR" buttons: a folder picker starting at the folder last picked (the program folder
  // at first). The source button lists the bundles of the picked folder; the destination
  // button makes it the folder the files are unpacked into.
  void DirClick(bool destination);
  // Repacks the bundle without its marked files, after asking.
  void RemBtnClick();
  // Repacks the bundle with a chosen file, in place of the entry of the same name (any case) or
  // at the end.
  void AddBtnClick();
  // The folder whose bundles are listed.
  QString BundleFolder() const;

  // The selected bundle's file names in the order the grid shows them.
  std::vector<QString> Names() const { return contents->names(); }
  const MapBundleListing& Contents() const { return *contents; }

 private:
  QString DestinationFor(const QString& bundleName) const;
  // Unpacks the whole selected bundle into a fresh work folder below "sys_temp/"; the folder's
  // path, or empty after telling why: a folder that cannot be made in a message, a bundle that
  // cannot be unpacked by `extractFailure` on the status line.
  QString UnpackToWorkFolder(const QString& extractFailure);
  void ReloadContents();

  std::unique_ptr<Ui::TUtilities> ui;
  std::vector<QString> bundleNames;
  // The selected bundle's files, marks and order; the grid shows it.
  MapBundleListing* contents;
  QString startFolder;        // last folder picked with a "DIR" button, with a final '/'
  QString bundleFolder;       // picked source folder; empty: "<data root>Maps/Bundles/"
  QString destinationFolder;  // picked destination folder; empty: "Maps/<bundle name>/"
};
