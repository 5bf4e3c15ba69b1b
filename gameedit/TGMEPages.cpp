/*
 * Edits GameVals.infoPages in place, one page at a time, through a combo box of titles and either
 * a memo or a picture. A title goes into its page at each keystroke, but memo text stays in the
 * widget until WriteBackText stores it, so that call has to come before another page is shown or
 * the window is accepted. Two positions are kept for this: the combo's current row is the page
 * chosen, while shownPage is the page the memo's text belongs to. EditInfoPages wraps a whole run
 * of the window in one game action when the person may edit.
 */
#include "TGMEPages.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "FileDialogs.h"
#include "FileLimits.h"
#include "FileSystem.h"
#include "FileTextEntry.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "InfoPages.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "Pictures.h"
#include "ui_TGMEPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
void Tell(const QString& text, const char* type = "mtInformation") {
  ShowMessageDialog(QStringLiteral("Game Pages"), text, QString::fromLatin1(type), QStringLiteral("OK"));
}

bool ValidPage(int page) { return page >= 0 && page < int(GameVals.infoPages.size()); }

// canonicalPath resolves links and dots and is empty for a folder that does not exist, so two
// missing folders do not count as the same one.
bool SameFolder(const QString& a, const QString& b) {
  const QString left = QDir(a).canonicalPath(), right = QDir(b).canonicalPath();
  return !left.isEmpty() && left == right;
}

// The comparison is made in upper case with the dot included: "map.Jpg" passes, "map.jpeg" does
// not.
bool PictureExtension(const QString& name) {
  const QString extension = ExtractFileExt(name).toUpper();
  return extension == QLatin1String(".BMP") || extension == QLatin1String(".JPG") ||
         extension == QLatin1String(".PNG");
}
}  // namespace

// The window runs inside the action's change function, so the action lasts until the dialog
// closes. The pages are edited directly, hence the copy taken beforehand: comparing against it is
// the only way to tell whether anything changed.
void EditInfoPages(QWidget* owner) {
  // A visitor only reads the pages: nothing to undo.
  if (!MayEditPageText()) {
    TGMEPages pages(owner);
    RunModal(pages);
    return;
  }
  game_action_struct action;
  action.caption = QStringLiteral("Game Pages");
  action.undoCode = -1;
  action.change = [owner](DynamicArray<int>&) {
    const DynamicArray<infoPage_struct> before = GameVals.infoPages;
    TGMEPages pages(owner);
    RunModal(pages);
    return !SamePages(before, GameVals.infoPages);
  };
  PerformGameAction(std::move(action));
}

bool MayAddOrRemovePages() { return GameVals.turn < 1 && GameVals.loggedOnPlayer >= 0; }
bool MayEditPageText() { return GameVals.loggedOnPlayer >= 0; }

TGMEPages::TGMEPages(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEPages>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->edtTitle);
  KeepFileText(ui->Memo1);
  // The signal also fires when code fills the list or moves its row; filling holds those back, so
  // that only the user's choice writes back and switches pages.
  connect(ui->cmboPages, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) cmboPagesClick();
  });
  connect(ui->edtTitle, &QLineEdit::textEdited, this, [this] { edtTitleChange(); });
  connect(ui->btnAddText, &QPushButton::clicked, this, [this] { btnAddTextClick(); });
  connect(ui->btnAddImg, &QPushButton::clicked, this, [this] { btnAddImgClick(); });
  connect(ui->btnChngImg, &QPushButton::clicked, this, [this] { btnChngImgClick(); });
  connect(ui->btnXPage, &QPushButton::clicked, this, [this] { btnXPageClick(); });
  connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  // The picture is fitted to the room its layout gives it, known once that has been laid out.
  ui->Image1->installEventFilter(this);
}

// Resizes are only observed: the event still goes on to the base class and the widget.
bool TGMEPages::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->Image1 && event->type() == QEvent::Resize) FormResize();
  return QDialog::eventFilter(watched, event);
}

TGMEPages::~TGMEPages() = default;

void TGMEPages::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shownBefore) {
    shownBefore = true;
    FormActivate();
    return;
  }
  // Shown again (restored): the page in hand stays, with what was typed on it.
  const int inHand = shownPage;
  // This has to precede FormActivate, which resets shownPage to -1 and loads page 0 over whatever
  // was typed.
  WriteBackText();
  FormActivate();
  if (ValidPage(inHand)) ShowPage(inHand);
}

int TGMEPages::chosenPage() const {
  const int page = ui->cmboPages->currentIndex();
  return ValidPage(page) ? page : -1;
}

// Moves the combo's row without setting off cmboPagesClick. It ends with filling false, so it must
// not be called in the middle of a section that still needs the guard.
void TGMEPages::choose(int page) {
  filling = true;
  ui->cmboPages->setCurrentIndex(page);
  filling = false;
}

// Starts over at the first page. Unsaved memo text is dropped here, so a caller that wants to keep
// it writes it back first.
void TGMEPages::FormActivate() {
  shownPage = -1;
  FillTitleList();
  if (!GameVals.infoPages.empty()) ShowPage(0);
  const bool manage = MayAddOrRemovePages();
  ui->btnAddText->setEnabled(manage);
  ui->btnAddImg->setEnabled(manage);
  ui->edtTitle->setReadOnly(!MayEditPageText());
  ui->Memo1->setReadOnly(!MayEditPageText());
}

void TGMEPages::FormResize() { FitPicture(); }

// Rebuilds the titles and leaves no row chosen, because adding to an empty combo box selects its
// first item by itself. Callers choose a page afterwards; until they do, chosenPage gives -1. With
// no pages left, the title is emptied and the page widgets are hidden.
void TGMEPages::FillTitleList() {
  filling = true;
  ui->cmboPages->clear();
  for (const infoPage_struct& page : GameVals.infoPages) ui->cmboPages->addItem(page.title);
  ui->cmboPages->setCurrentIndex(-1);
  filling = false;
  const bool any = !GameVals.infoPages.empty();
  ui->cmboPages->setEnabled(any);
  ui->edtTitle->setEnabled(any);
  ui->btnXPage->setEnabled(any && MayAddOrRemovePages());
  if (any) return;
  ui->edtTitle->clear();
  ui->Memo1->hide();
  ui->Image1->hide();
  ui->btnChngImg->hide();
}

void TGMEPages::ShowPage(int page) {
  if (!ValidPage(page)) return;
  const infoPage_struct& shown = GameVals.infoPages[size_t(page)];
  ui->edtTitle->setText(shown.title);
  if (shown.pageKind == 2) {
    ui->Memo1->hide();
    ui->Image1->show();
    ui->btnChngImg->show();
    ui->btnChngImg->setEnabled(MayAddOrRemovePages());
  } else {
    ui->Image1->hide();
    ui->btnChngImg->hide();
    QString text;
    if (shown.pageKind == 1 && !shown.lines.empty()) {
      text = shown.lines.terminated();
      // Dropping the last character removes the final terminator, so that no empty line appears at
      // the end: A, NUL, B, NUL becomes A, NUL, B, and then A and B on two lines.
      text.chop(1);
      text.replace(QChar(0), QLatin1Char('\n'));
    }
    ui->Memo1->setPlainText(text);
    ui->Memo1->show();
  }
  // The combo has to be on this page before FitPicture runs, since FitPicture takes its page from
  // the combo and not from shownPage.
  choose(page);
  shownPage = page;
  FitPicture();
}

// Scales from the stored image each time, so repeated resizing does not wear the picture down. A
// page without an image passes on a null picture, which replaces the one shown for the page
// before. The size is kept at 1 or more for a widget not yet laid out.
void TGMEPages::FitPicture() {
  const int page = chosenPage();
  if (!ValidPage(page) || GameVals.infoPages[size_t(page)].pageKind != 2) return;
  const QImage& picture = GameVals.infoPages[size_t(page)].image;
  QImage fitted;
  if (!picture.isNull())
    StretchBitmap(picture, fitted, std::max(ui->Image1->width(), 1), std::max(ui->Image1->height(), 1), true);
  ui->Image1->setPicture(fitted);
}

// Stores the memo in the page shownPage names, not the one chosen in the combo: when the user
// switches pages, the combo has already moved on. Picture pages are left alone, as the hidden memo
// may still hold another page's text.
void TGMEPages::WriteBackText() {
  if (!ValidPage(shownPage) || !MayEditPageText()) return;
  infoPage_struct& page = GameVals.infoPages[size_t(shownPage)];
  if (page.pageKind != 1) return;
  const QString text = ui->Memo1->toPlainText();
  PageLines lines;
  bool shortened = false;
  // Splitting an empty string would give one empty line; an empty memo is stored as no lines.
  // Empty lines between others are kept.
  if (!text.isEmpty()) {
    for (QString line : text.split(QLatin1Char('\n'))) {
      // FitPageText stands first so that it runs for each line; the other way round, || would skip
      // it once one line had been shortened.
      shortened = FitPageText(line) || shortened;
      lines.append(line);
    }
  }
  page.lines = std::move(lines);
  if (shortened)
    Tell(QStringLiteral("Lines of \"%1\" were shortened to %2 characters, and characters the game file "
                        "cannot hold became \"?\".")
             .arg(page.title)
             .arg(PageTextLimit));
}

void TGMEPages::cmboPagesClick() {
  WriteBackText();
  const int page = chosenPage();
  if (page >= 0) ShowPage(page);
}

void TGMEPages::edtTitleChange() {
  const int page = chosenPage();
  if (page < 0 || !MayEditPageText()) return;
  QString title = ui->edtTitle->text();
  if (FitPageText(title)) {
    // The handler listens to textEdited, which setText does not emit, so this does not call it
    // again.
    ui->edtTitle->setText(title);
    Tell(QStringLiteral("Page titles are at most %1 characters, of those the game file can hold; the "
                        "title was shortened.")
             .arg(PageTextLimit));
  }
  GameVals.infoPages[size_t(page)].title = title;
  // The combo shows a copy of the title, so the list is rebuilt and the page chosen again.
  // ShowPage is not used, as it would reload the memo from the page and lose text not yet written
  // back.
  FillTitleList();
  choose(page);
}

void TGMEPages::btnAddTextClick() {
  if (!MayAddOrRemovePages()) return;
  // The new page is about to replace the memo's contents, so the old text is stored first.
  WriteBackText();
  infoPage_struct page;
  page.pageKind = 1;
  page.title = QStringLiteral("New Text Page");
  page.lines = PageLines{QStringLiteral("New Text Page")};
  GameVals.infoPages.push_back(std::move(page));
  FillTitleList();
  ShowPage(int(GameVals.infoPages.size()) - 1);
}

void TGMEPages::btnAddImgClick() {
  if (!MayAddOrRemovePages()) return;
  // Refused before the page is made: a picture page the game cannot hold a picture for yet
  // would stay behind empty.
  if (!GameFolderForPictures()) return;
  WriteBackText();
  infoPage_struct page;
  page.pageKind = 2;
  page.title = QStringLiteral("New Image Page");
  GameVals.infoPages.push_back(std::move(page));
  FillTitleList();
  const int added = int(GameVals.infoPages.size()) - 1;
  // AskForPicture works on the chosen page, so the new one is chosen before the user is asked.
  // Moving shownPage along makes a write-back in the meantime meet a picture page and do nothing.
  // If no picture is picked, the page stays and is shown without one.
  choose(added);
  shownPage = added;
  AskForPicture();
  ShowPage(added);
}

void TGMEPages::btnChngImgClick() {
  if (!MayAddOrRemovePages()) return;
  AskForPicture();
  FitPicture();
}

bool TGMEPages::GameFolderForPictures() {
  if (!GameFolder().isEmpty()) return true;
  Tell(QStringLiteral("Save the game first: a page's picture is kept in the game's folder."));
  return false;
}

// Each way out comes before the page is touched, so a cancelled or refused choice leaves its
// former picture and name in place.
void TGMEPages::AskForPicture() {
  const int chosen = chosenPage();
  if (chosen < 0 || GameVals.infoPages[size_t(chosen)].pageKind != 2) return;
  if (!GameFolderForPictures()) return;
  const QString folder = GameFolder();
  FileDialogRequest request = OpenDialogRequest(10);
  request.folder = folder;
  const std::optional<QString> path = Dialogs().openFile(request);
  if (!path || !QFileInfo(*path).isFile()) return;
  const QString name = ExtractFileName(*path);
  if (!IsBarePictureName(name)) {
    Tell(QStringLiteral("The game file cannot store the name of this picture: ") + name +
             QStringLiteral("\nRename the file with characters of the Latin-1 set."),
         "mtError");
    return;
  }
  QImage picture;
  // A file with another extension is not decoded; its name is stored with a null image.
  if (PictureExtension(name)) {
    int64_t budget = MaxGamePagePicturePixels - PagePicturePixels(chosen);
    if (!DecodePictureWithinBudget(*path, budget, picture)) {
      Tell(QStringLiteral("The picture is too large: the pictures of all pages together may hold at most "
                          "%1 pixels.")
               .arg(MaxGamePagePicturePixels),
           "mtError");
      return;
    }
  }
  // The game keeps only the bare name and looks it up beside the game file, so a picture
  // from elsewhere is copied there, never over a file already there.
  if (!SameFolder(ExtractFilePath(*path), folder)) {
    if (!FindPagePicture(folder, name).isEmpty()) {
      Tell(QStringLiteral("Another file named \"%1\" is already in the game's folder; choose that one or "
                          "rename this picture.")
               .arg(name),
           "mtError");
      return;
    }
    // The folder and name are joined as they stand, so GameFolder has to end in a separator.
    // QFile::copy fails if the target exists and does not overwrite it.
    if (!QFile::copy(*path, folder + name)) {
      Tell(QStringLiteral("The picture could not be copied into the game's folder: ") + folder, "mtError");
      return;
    }
    Tell(QStringLiteral("The picture was copied into the game's folder as \"%1\".").arg(name));
  }
  infoPage_struct& page = GameVals.infoPages[size_t(chosen)];
  page.imageFile = name;
  page.image = picture;
}

void TGMEPages::btnXPageClick() {
  const int page = chosenPage();
  if (page < 0 || !MayAddOrRemovePages()) return;
  // There must be no write-back after this line while shownPage is unchanged: with pages 0 to 2
  // and page 1 removed, old page 2 becomes page 1 and would receive the removed page's text.
  // FormActivate resets shownPage.
  GameVals.infoPages.erase(GameVals.infoPages.begin() + page);
  FormActivate();
}

void TGMEPages::btnOKClick() {
  // EditInfoPages compares the pages as soon as the dialog returns, so the last typed text must be
  // in them by then.
  WriteBackText();
  accept();
}

void TGMEPages::btnHelpClick() {
  // The QPointer turns null when the help window is deleted, so one window is reused while it
  // exists and a new one is made after that.
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Edit Info Pages.rtf"));
  helpForm->show();
  helpForm->raise();
}
