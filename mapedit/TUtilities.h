#pragma once
// "Extract Map Bundle": lists the bundles in "<data root>Maps/Bundles/", shows the files inside
// the one selected (name, date, size; a header click sorts, a row click marks) and unpacks all
// of them or the marked ones into the destination folder.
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
  void SortContents();

  const std::vector<QString>& Names() const { return contentNames; }
  // Size text of the grid: whole kilobytes, never under "1 KB".
  static QString SizeText(int32_t bytes);

 private:
  bool ComesBefore(size_t j, size_t i) const;
  void Repaint();

  std::unique_ptr<Ui::TUtilities> ui;
  std::vector<QString> bundleNames;
  std::vector<QString> contentNames;
  std::vector<int32_t> contentDates;
  std::vector<int32_t> contentSizes;
  std::vector<bool> contentSelected;
  int sortColumn = 0;
  int sortDirection = 0;
};
