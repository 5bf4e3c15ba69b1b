#pragma once
// "Game Pages": the game's information pages, one at a time: text pages (lines of text) and
// picture pages (a picture beside the game file, stored by its bare name). Titles and text
// change in place while the user types; pages are added and removed, and pictures chosen,
// only while the game is in set-up. A visitor only reads the pages. Text the game file could
// not hold whole is shortened, and the user told.
#include <QDialog>
#include <QPointer>
#include <memory>

class TGenericHelpForm;
namespace Ui {
class TGMEPages;
}

class TGMEPages : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEPages(QWidget* owner);
  ~TGMEPages() override;
  Ui::TGMEPages* form() const { return ui.get(); }

  void FormActivate();
  void FormResize();
  void cmboPagesClick();
  void edtTitleChange();
  void btnAddTextClick();
  void btnAddImgClick();
  void btnChngImgClick();
  void btnXPageClick();
  void btnOKClick();
  void btnHelpClick();

  void FillTitleList();
  void ShowPage(int page);
  void FitPicture();
  void WriteBackText();
  void AskForPicture();
  // Whether the game has a folder to keep pictures in; says "save first" when it has none.
  bool GameFolderForPictures();

  // The page whose text is on screen, -1 for none.
  int shownPage = -1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int chosenPage() const;
  void choose(int page);

  std::unique_ptr<Ui::TGMEPages> ui;
  QPointer<TGenericHelpForm> helpForm;
  bool filling = false;
  bool shownBefore = false;  // a later show is the window restored
};

// "Game Pages" from a menu, a button or the dashboard: the window's whole run is one undo step,
// "Game Pages", left only when the pages changed. An older step would otherwise reach back
// across the page edits and take them with it.
void EditInfoPages(QWidget* owner);

// Pages are added, removed and given pictures only in set-up, and never by a visitor; a
// visitor does not change titles or text either.
bool MayAddOrRemovePages();
bool MayEditPageText();
