#pragma once
// The small window a long file search shows: what is sought, the folder being searched, and a
// button that stops the search.
#include "FileSearch.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
namespace Ui {
class TFindFileForm;
}

class TFindFileForm : public QDialog, public SearchProgress {
 public:
  // `soughtLabel`: "Searching for file: x" or "Searching for folder: x".
  explicit TFindFileForm(const QString& soughtLabel, QWidget* owner = nullptr);
  ~TFindFileForm() override;

  void setShown(bool shown) override;
  void setCurrentFolder(const QString& text) override;
  bool cancelled() const override { return Cancelled; }

  void BitBtn1Click();

  std::unique_ptr<Ui::TFindFileForm> ui;
  QLabel* Label1;
  QLabel* CurrentFile;
  QPushButton* BitBtn1;
  bool Cancelled = false;
};

// Makes the file search show this window where its folders ask for it. The program calls
// this once at start.
void InstallFindFileWindow();
