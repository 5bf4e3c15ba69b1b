#pragma once
// The help window: one or a few rich-text pages from "Help Files/" with page buttons. Its
// opener keeps it: closing only hides it, so the next request shows it again where it was.
#include <QDialog>
#include <QStringList>
#include <memory>

class QFrame;
class QPushButton;
class QTextEdit;
namespace Ui {
class TGenericHelpForm;
}

class TGenericHelpForm : public QDialog {
 public:
  // `pages`: file names in "Help Files/" separated by commas ("Map Layers.rtf,More.rtf").
  TGenericHelpForm(QWidget* owner, const QString& pages);
  // The instance made at program start: no pages, nothing shown.
  explicit TGenericHelpForm(QWidget* owner);
  ~TGenericHelpForm() override;

  void ShowPage();
  void NextPageClick();
  void PreviousPageClick();

  const QStringList& pages() const { return pages_; }
  int currentPage() const { return current_; }
  bool hideMark() const { return hideMark_; }
  QTextEdit* textbox() const { return textbox_; }
  QFrame* panel() const { return panel1_; }
  QPushButton* previousPage() const { return previousPage_; }
  QPushButton* nextPage() const { return nextPage_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void placeControls();

  std::unique_ptr<Ui::TGenericHelpForm> ui_;
  QStringList pages_;
  int current_ = 0;
  bool hideMark_ = false;
  QFrame* panel1_;
  QTextEdit* textbox_;
  QPushButton* previousPage_;
  QPushButton* nextPage_;
};

// The page list of a comma-separated text: a trailing comma adds no page, an empty text gives
// one page with an empty name; names keep their blanks.
QStringList SplitHelpPages(const QString& pages);
