// The game pages window: pages shown one at a time, text written back when another page is
// chosen, pages added and removed only in set-up, pictures kept beside the game by bare name,
// and text the game file could not hold shortened with a box.
#include "FileLimits.h"
#include "GameEditFixture.h"
#include "GameFile.h"
#include "HelpViewer.h"
#include "InfoPages.h"
#include "TGMEPages.h"
#include "ui_TGMEPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Fixture for the pages window, on top of the three-player game with its first player logged on.
// The game gets a folder of its own, so a test can place a picture either beside the game or
// outside it. Tests fill GameVals.infoPages, open the window, work its widgets or handlers, and
// then read GameVals.infoPages back.
class InfoPagesEditor : public GameEditTest {
 protected:
  void SetUp() override {
    // The base set-up replaces GameVals with a fresh record, so the game's file name has to be set
    // after it.
    GameEditTest::SetUp();
    QDir().mkpath(gameFolder());
    // Only the name is set here. The file itself appears when a test saves the game, while an
    // empty name stands for a game not yet saved.
    GameVals.gameFile = gameFolder() + QStringLiteral("Pages.gme");
  }
  QString gameFolder() const { return temp.path() + QStringLiteral("Games/"); }
  QString elsewhere() const {
    const QString folder = temp.path() + QStringLiteral("Elsewhere/");
    // Makes the folder on request. Repeated calls are harmless, because mkpath succeeds when the
    // folder is already there.
    QDir().mkpath(folder);
    return folder;
  }
  // A picture file of 4 x 3 red pixels.
  static QString writePicture(const QString& path) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    // QImage picks the format from the suffix of the path. A failed save marks the test as failed
    // but does not stop it, so the path is returned either way.
    EXPECT_TRUE(picture.save(path));
    return path;
  }
  // Builds the window without running it modally, so the test keeps control and owns it.
  // FormActivate is called by hand to load the pages, which is why GameVals must be ready before
  // this call.
  std::unique_ptr<TGMEPages> open() {
    auto window = std::make_unique<TGMEPages>(nullptr);
    window->resize(507, 410);
    window->FormActivate();
    return window;
  }
  // Leaves pageKind at the record's default, which the tests expect to be shown as text. Set
  // pageKind afterwards to get a page of another kind.
  static infoPage_struct textPage(const QString& title, std::initializer_list<QString> lines) {
    infoPage_struct page;
    page.title = title;
    page.lines = PageLines(lines);
    return page;
  }
  // Reads the stored record, not the text on screen, so it shows whether a write-back has
  // happened. The page must exist, as the index is not checked.
  static QStringList linesOf(int page) {
    const DynamicArray<QString> lines = GameVals.infoPages[size_t(page)].lines.toList();
    return QStringList(lines.begin(), lines.end());
  }
};

TEST_F(InfoPagesEditor, AGameWithoutPagesShowsNothingAndAddsTextPagesInSetUp) {
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  EXPECT_FALSE(ui->cmboPages->isEnabled());
  EXPECT_EQ(ui->cmboPages->currentIndex(), -1);
  EXPECT_EQ(ui->cmboPages->placeholderText(), "Game Pages");
  EXPECT_FALSE(ui->edtTitle->isEnabled());
  EXPECT_FALSE(ui->btnXPage->isEnabled());
  // isHidden is asked rather than isVisible because the window itself has not been shown, and
  // until then isVisible is false for every widget in it.
  EXPECT_TRUE(ui->Memo1->isHidden());
  EXPECT_TRUE(ui->Image1->isHidden());
  EXPECT_TRUE(ui->btnChngImg->isHidden());
  ASSERT_TRUE(ui->btnAddText->isEnabled());
  ui->btnAddText->click();
  ASSERT_EQ(GameVals.infoPages.size(), 1u);
  EXPECT_EQ(GameVals.infoPages[0].pageKind, 1);
  EXPECT_EQ(GameVals.infoPages[0].title, "New Text Page");
  // A new text page starts with its own title as its one line of text.
  EXPECT_EQ(linesOf(0), QStringList({"New Text Page"}));
  EXPECT_FALSE(ui->Memo1->isHidden());
  EXPECT_EQ(ui->Memo1->toPlainText(), "New Text Page");
  EXPECT_TRUE(ui->btnXPage->isEnabled());
}

TEST_F(InfoPagesEditor, TextIsWrittenBackWhenAnotherPageIsChosenOrOkPressed) {
  GameVals.infoPages = {textPage("Rules", {"one", "two"}), textPage("Notes", {})};
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  EXPECT_EQ(ui->Memo1->toPlainText(), "one\ntwo");
  // The blank line must survive as an entry of its own: "first\n\nthird" is stored as "first", ""
  // and "third". Until the page is changed or OK is pressed, the new text exists only in the memo.
  ui->Memo1->setPlainText(QStringLiteral("first\n\nthird"));
  ui->cmboPages->setCurrentIndex(1);
  EXPECT_EQ(linesOf(0), QStringList({"first", "", "third"}));
  EXPECT_EQ(ui->Memo1->toPlainText(), "");
  ui->cmboPages->setCurrentIndex(0);
  EXPECT_EQ(ui->Memo1->toPlainText(), "first\n\nthird");
  // Typing a title renames the page at once; the text on screen stays as typed.
  ui->Memo1->setPlainText(QStringLiteral("changed"));
  // The key lands after the existing title, so "Rules" becomes "Rules!". Renaming must refresh the
  // entry in the list without reloading the memo, since "changed" is not in the record yet and a
  // reload would lose it.
  QTest::keyClicks(ui->edtTitle, "!");
  EXPECT_EQ(GameVals.infoPages[0].title, "Rules!");
  EXPECT_EQ(ui->cmboPages->itemText(0), "Rules!");
  EXPECT_EQ(ui->cmboPages->currentIndex(), 0);
  EXPECT_EQ(ui->Memo1->toPlainText(), "changed");
  ui->btnOK->click();
  EXPECT_EQ(linesOf(0), QStringList({"changed"}));
  // The dialog keeps its result even though it was never run modally, so OK can be checked this
  // way.
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(InfoPagesEditor, APageOfAnotherKindIsShownAsEmptyTextAndNeverWrittenTo) {
  infoPage_struct odd = textPage("Odd", {"kept"});
  // The editor makes pages of kind 1 for text and kind 2 for pictures, so 3 is neither.
  odd.pageKind = 3;
  GameVals.infoPages = {odd};
  auto window = open();
  EXPECT_FALSE(window->form()->Memo1->isHidden());
  EXPECT_EQ(window->form()->Memo1->toPlainText(), "");
  // The memo shows nothing of the stored "kept". If OK wrote the memo back for this kind, that
  // line would be replaced by what was typed.
  window->form()->Memo1->setPlainText(QStringLiteral("typed"));
  window->form()->btnOK->click();
  EXPECT_EQ(GameVals.infoPages[0].pageKind, 3);
  EXPECT_EQ(linesOf(0), QStringList({"kept"}));
}

TEST_F(InfoPagesEditor, ThePictureIsFittedAgainWhenTheWindowIsResized) {
  infoPage_struct picture;
  picture.pageKind = 2;
  // Twice as wide as high, so a correct fit keeps the ratio 2.0 whatever the room. In a room of
  // 300 by 200, for example, it would become 300 by 150 and fill the width.
  picture.image = QImage(40, 20, QImage::Format_RGB32);
  picture.image.fill(Qt::red);
  GameVals.infoPages = {picture};
  auto window = open();
  window->show();
  for (const QSize size : {QSize(507, 410), QSize(900, 700)}) {
    window->resize(size);
    // Lets pending resize and layout events run, so that the picture and its room are measured at
    // the new size.
    QCoreApplication::processEvents();
    const QImage shown = window->form()->Image1->picture();
    const QSize room = window->form()->Image1->size();
    ASSERT_FALSE(shown.isNull());
    // It fills the room one way (to the pixel the fitting rounds to).
    EXPECT_TRUE(room.width() - shown.width() <= 1 || room.height() - shown.height() <= 1)
        << size.width() << ": " << shown.width() << "x" << shown.height() << " in " << room.width() << "x"
        << room.height();
    EXPECT_LE(shown.width(), room.width());
    EXPECT_LE(shown.height(), room.height());
    EXPECT_NEAR(double(shown.width()) / shown.height(), 2.0, 0.05);
  }
}

TEST_F(InfoPagesEditor, HelpOpensOneViewerAndBringsItBack) {
  QDir().mkpath(temp.path() + QStringLiteral("Help Files"));
  // The fixture makes the temporary folder the program folder, so the help text has to be copied
  // there for the viewer to find it.
  ASSERT_TRUE(QFile::copy(QStringLiteral(QOR3_DATA "/Help Files/QOR3 Edit Info Pages.rtf"),
                          temp.path() + QStringLiteral("Help Files/QOR3 Edit Info Pages.rtf")));
  auto window = open();
  window->form()->btnHelp->click();
  window->form()->btnHelp->click();
  // Viewers are counted as children of the window. A second click that built another one would
  // make this 2.
  EXPECT_EQ(window->findChildren<TGenericHelpForm*>().size(), 1);
}

TEST_F(InfoPagesEditor, AStartedGamesPagesKeepTheirNumberAndPicturesButTakeNewTitlesAndText) {
  // Turn 0 is set-up; from turn 1 on the game counts as started, and pages can no longer be added
  // or removed.
  GameVals.turn = 1;
  infoPage_struct picture;
  picture.pageKind = 2;
  picture.title = QStringLiteral("Map");
  GameVals.infoPages = {textPage("Rules", {"one"}), picture};
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  EXPECT_FALSE(ui->btnAddText->isEnabled());
  EXPECT_FALSE(ui->btnAddImg->isEnabled());
  EXPECT_FALSE(ui->btnXPage->isEnabled());
  QTest::keyClicks(ui->edtTitle, "2");
  EXPECT_FALSE(ui->btnXPage->isEnabled()) << "renaming does not open the way to removing";
  ui->Memo1->setPlainText(QStringLiteral("two"));
  // Leaving page 0 writes "two" into it, so text is still accepted in a started game.
  ui->cmboPages->setCurrentIndex(1);
  EXPECT_FALSE(ui->btnChngImg->isHidden());
  EXPECT_FALSE(ui->btnChngImg->isEnabled());
  // The handlers are called directly because click() does nothing on a disabled button. This
  // proves that they refuse by themselves and do not rely on the buttons being disabled.
  window->btnAddTextClick();
  window->btnXPageClick();
  window->btnChngImgClick();  // asks nothing: an unscripted box fails the test
  EXPECT_EQ(GameVals.infoPages.size(), 2u);
  EXPECT_EQ(GameVals.infoPages[0].title, "Rules2");
  EXPECT_EQ(linesOf(0), QStringList({"two"}));
}

TEST_F(InfoPagesEditor, AVisitorOnlyReadsThePages) {
  // -1 means that nobody is logged on.
  GameVals.loggedOnPlayer = -1;
  GameVals.infoPages = {textPage("Rules", {"one"})};
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  EXPECT_TRUE(ui->Memo1->isReadOnly());
  EXPECT_TRUE(ui->edtTitle->isReadOnly());
  EXPECT_FALSE(ui->btnAddText->isEnabled());
  EXPECT_FALSE(ui->btnXPage->isEnabled());
  // A read-only memo still takes text set from code, so the screen now differs from the record. OK
  // must therefore skip the write-back for a visitor, not just count on the memo refusing keys.
  ui->Memo1->setPlainText(QStringLiteral("scribbled"));
  window->edtTitleChange();
  ui->btnOK->click();
  EXPECT_EQ(linesOf(0), QStringList({"one"}));
}

TEST_F(InfoPagesEditor, RemovingTheMiddlePageMovesTheLaterOnesUp) {
  infoPage_struct picture;
  picture.pageKind = 2;
  picture.title = QStringLiteral("Map");
  picture.imageFile = QStringLiteral("map.png");
  picture.image = QImage(4, 3, QImage::Format_RGB32);
  GameVals.infoPages = {textPage("A", {"a"}), textPage("B", {"b"}), picture};
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  ui->cmboPages->setCurrentIndex(1);
  // Removing index 1 from A, B, Map leaves A, Map. The whole record has to move up, picture and
  // file name included, and the window goes to page 0.
  ui->btnXPage->click();
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  EXPECT_EQ(GameVals.infoPages[1].title, "Map");
  EXPECT_EQ(GameVals.infoPages[1].imageFile, "map.png");
  EXPECT_EQ(GameVals.infoPages[1].image.size(), QSize(4, 3));
  EXPECT_EQ(ui->cmboPages->currentIndex(), 0);
  EXPECT_EQ(ui->Memo1->toPlainText(), "a");
  // The two clicks remove A and then Map. With no page left, the button must be disabled.
  ui->btnXPage->click();
  ui->btnXPage->click();
  EXPECT_TRUE(GameVals.infoPages.empty());
  EXPECT_FALSE(ui->btnXPage->isEnabled());
}

TEST_F(InfoPagesEditor, AnImagePageWhosePictureIsCancelledStaysWithoutPicture) {
  auto window = open();
  // An answer of nullopt stands for a cancelled open dialog. The page is already made by then, so
  // it stays as a picture page with no file name and a null image.
  dialogs.answerOpen(std::nullopt);
  window->form()->btnAddImg->click();
  ASSERT_EQ(GameVals.infoPages.size(), 1u);
  EXPECT_EQ(GameVals.infoPages[0].pageKind, 2);
  EXPECT_EQ(GameVals.infoPages[0].title, "New Image Page");
  EXPECT_TRUE(GameVals.infoPages[0].imageFile.isEmpty());
  EXPECT_TRUE(GameVals.infoPages[0].image.isNull());
  EXPECT_FALSE(window->form()->Image1->isHidden());
  EXPECT_TRUE(window->form()->Memo1->isHidden());
}

// A game never saved has no folder to keep a picture in: the page is refused before it is
// made, so no empty picture page stays behind; the text page on screen is left as it was.
TEST_F(InfoPagesEditor, AnImagePageBeforeTheFirstSaveIsRefusedWithoutLeavingAPage) {
  GameVals.gameFile.clear();
  GameVals.infoPages = {textPage("Rules", {"one"})};
  auto window = open();
  // Only the box is scripted. The refusal has to come before any file is asked for.
  dialogs.answerButton(1);
  window->form()->btnAddImg->click();
  ASSERT_EQ(dialogs.asked().size(), 1u) << "the box only, no open dialog";
  EXPECT_TRUE(dialogs.asked()[0].text.startsWith("Save the game first")) << dialogs.asked()[0].text.toStdString();
  ASSERT_EQ(GameVals.infoPages.size(), 1u);
  EXPECT_EQ(window->form()->cmboPages->count(), 1);
  EXPECT_EQ(window->form()->cmboPages->currentText(), "Rules");
  EXPECT_FALSE(window->form()->Memo1->isHidden());
}

TEST_F(InfoPagesEditor, PicturesOfEachKindAreStoredByBareNameAndFoundAgainWithTheGame) {
  // The upper-case suffix checks that JPG is accepted and that the name is stored with its case
  // unchanged.
  for (const char* file : {"chart.bmp", "scan.JPG", "table.png"}) {
    GameVals.infoPages.clear();
    GameVals.gameFile = gameFolder() + QStringLiteral("Pages.gme");  // reading clears the name
    const QString path = writePicture(gameFolder() + QString::fromLatin1(file));
    auto window = open();
    // No button answer is scripted, because a picture already beside the game needs no copying and
    // so brings up no box.
    dialogs.answerOpen(path);
    window->form()->btnAddImg->click();
    ASSERT_EQ(GameVals.infoPages.size(), 1u) << file;
    EXPECT_EQ(GameVals.infoPages[0].imageFile, QString::fromLatin1(file));
    EXPECT_EQ(GameVals.infoPages[0].image.size(), QSize(4, 3)) << file;
    // Fitted into the window's picture, keeping its proportions.
    const QImage shown = window->form()->Image1->picture();
    ASSERT_FALSE(shown.isNull()) << file;
    EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0 / 3.0, 0.05) << file;
    ASSERT_TRUE(SaveGameFile(GameVals.gameFile, 0));
    // Emptied so that the checks below see only what loading brings back. The file name comes from
    // the game file and the picture is found again through it.
    GameVals.infoPages.clear();
    ASSERT_TRUE(LoadGameFile(GameVals.gameFile, true, false, false));
    ASSERT_EQ(GameVals.infoPages.size(), 1u);
    EXPECT_EQ(GameVals.infoPages[0].imageFile, QString::fromLatin1(file));
    EXPECT_EQ(GameVals.infoPages[0].image.size(), QSize(4, 3)) << file;
  }
  EXPECT_EQ(dialogs.asked().size(), 3u) << "the open dialogs only, no box";
}

TEST_F(InfoPagesEditor, APictureFromAnotherFolderIsCopiedBesideTheGameButNeverOverAFileThere) {
  const QString outside = writePicture(elsewhere() + QStringLiteral("Photo.png"));
  auto window = open();
  // Two answers are queued in the order they are used: the file for the open dialog, then the
  // button for the box that tells of the copy.
  dialogs.answerOpen(outside).answerButton(1);
  window->form()->btnAddImg->click();
  EXPECT_EQ(GameVals.infoPages[0].imageFile, "Photo.png");
  EXPECT_TRUE(QFile::exists(gameFolder() + QStringLiteral("Photo.png")));
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_TRUE(dialogs.asked()[1].text.contains("copied")) << dialogs.asked()[1].text.toStdString();
  // Another picture of the same name (in any case) is refused; the page keeps its picture.
  QFile::remove(outside);
  writePicture(elsewhere() + QStringLiteral("PHOTO.PNG"));
  QImage other(2, 2, QImage::Format_RGB32);
  other.fill(Qt::blue);
  // This picture is 2 by 2 while the first is 4 by 3, so the sizes checked below tell which of
  // them the page and the file beside the game hold.
  ASSERT_TRUE(other.save(elsewhere() + QStringLiteral("PHOTO.PNG")));
  dialogs.answerOpen(elsewhere() + QStringLiteral("PHOTO.PNG")).answerButton(1);
  window->btnChngImgClick();
  EXPECT_EQ(GameVals.infoPages[0].imageFile, "Photo.png");
  EXPECT_EQ(GameVals.infoPages[0].image.size(), QSize(4, 3));
  QImage kept;
  ASSERT_TRUE(kept.load(gameFolder() + QStringLiteral("Photo.png")));
  EXPECT_EQ(kept.size(), QSize(4, 3)) << "the file beside the game is untouched";
  EXPECT_EQ(dialogs.asked().back().form.type, "mtError");
}

TEST_F(InfoPagesEditor, APictureIsRefusedWithABoxWhenItCannotBeKeptBesideTheGame) {
  // One reason for refusal. prepare may also change GameVals to bring the reason about, besides
  // writing the picture.
  struct Case {
    const char* why;
    std::function<QString(const QString& folder)> prepare;  // the path the open dialog answers
  };
  const Case cases[] = {
      {"no game file yet",
       [](const QString& folder) {
         GameVals.gameFile.clear();
         return writePicture(folder + QStringLiteral("a.bmp"));
       }},
      {"a name the 8-bit file cannot hold",
       [](const QString& folder) { return writePicture(folder + QString::fromUtf8("\u5730\u56f3.png")); }},
      {"more pixels than the pages may hold together",
       [](const QString& folder) {
         infoPage_struct big;
         big.pageKind = 2;
         // Holds 36,000,000 pixels, yet at one bit each it takes only about 4.5 MB. The small
         // picture offered next adds 12 pixels to that total and must be refused.
         big.image = QImage(6000, 6000, QImage::Format_Mono);
         GameVals.infoPages.push_back(big);
         return writePicture(folder + QStringLiteral("b.bmp"));
       }},
  };
  for (const Case& c : cases) {
    GameVals.gameFile = gameFolder() + QStringLiteral("Pages.gme");
    GameVals.infoPages.clear();
    // Has to run after the reset above, which would undo its changes, and before the window opens
    // and loads the pages.
    const QString path = c.prepare(gameFolder());
    auto window = open();
    // With no game file the refusal comes before the open dialog, so a queued path would be left
    // unused.
    if (!GameVals.gameFile.isEmpty()) dialogs.answerOpen(path);
    dialogs.answerButton(1);
    // The list of questions grows over all the cases, so each case compares with its own starting
    // count.
    const size_t before = dialogs.asked().size();
    window->btnAddImgClick();
    EXPECT_EQ(dialogs.asked().back().caption, "Game Pages") << c.why;
    EXPECT_GT(dialogs.asked().size(), before) << c.why;
    // Without a game folder the page is refused before it is made; else it stays, no picture.
    if (GameVals.gameFile.isEmpty()) {
      EXPECT_TRUE(GameVals.infoPages.empty()) << c.why;
      continue;
    }
    ASSERT_FALSE(GameVals.infoPages.empty()) << c.why;
    // The page just added is the last one. In the case with too many pixels, the big picture page
    // stands before it.
    const infoPage_struct& added = GameVals.infoPages.back();
    EXPECT_TRUE(added.imageFile.isEmpty()) << c.why;
    EXPECT_TRUE(added.image.isNull()) << c.why;
  }
}

TEST_F(InfoPagesEditor, TitlesAndLinesTheFileCannotHoldAreShortenedAndTheUserTold) {
  GameVals.infoPages = {textPage("Rules", {"one"})};
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  // Five characters over the limit. The box is scripted only afterwards, so setting the text from
  // code is not expected to raise it; the direct call to the handler does.
  ui->edtTitle->setText(QString(PageTextLimit + 5, QLatin1Char('t')));
  dialogs.answerButton(1);
  window->edtTitleChange();
  EXPECT_EQ(GameVals.infoPages[0].title.size(), PageTextLimit);
  EXPECT_EQ(ui->edtTitle->text().size(), PageTextLimit);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // The first line tests characters and the second tests length. The e with an accent is in
  // Latin-1 and stays, the euro sign is not and becomes "?", and the second line loses its one
  // extra character.
  ui->Memo1->setPlainText(QString::fromUtf8("caf\u00e9 \u20ac5\n") + QString(PageTextLimit + 1, QLatin1Char('x')));
  dialogs.answerButton(1);
  ui->btnOK->click();
  // One box for the title and one for the whole text, although both lines of the text were
  // changed.
  ASSERT_EQ(dialogs.asked().size(), 2u);
  const QStringList lines = linesOf(0);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QString::fromUtf8("caf\u00e9 ?5")) << "Latin-1 kept, the rest marked";
  EXPECT_EQ(lines[1].size(), PageTextLimit);
  // What is stored reads back whole.
  ASSERT_TRUE(SaveGameFile(GameVals.gameFile, 0));
  // Copied before the pages are cleared, so the loaded title and lines can be compared with what
  // was stored.
  const infoPage_struct saved = GameVals.infoPages[0];
  GameVals.infoPages.clear();
  ASSERT_TRUE(LoadGameFile(GameVals.gameFile, true, false, false));
  EXPECT_EQ(GameVals.infoPages[0].title, saved.title);
  EXPECT_EQ(GameVals.infoPages[0].lines, saved.lines);
}
// The window shown again (minimised and restored) keeps the page in hand and what was typed on it.
TEST_F(InfoPagesEditor, ShownAgainTheWindowKeepsThePageAndTextInHand) {
  GameVals.infoPages = {textPage(QStringLiteral("First"), {QStringLiteral("one")}),
                        textPage(QStringLiteral("Second"), {QStringLiteral("two")})};
  auto window = open();
  Ui::TGMEPages* ui = window->form();
  window->show();
  ui->cmboPages->setCurrentIndex(1);
  ASSERT_EQ(ui->Memo1->toPlainText(), QStringLiteral("two"));
  // Not written back yet: the record still says "two". Reloading the page when the window is shown
  // again would lose "three".
  ui->Memo1->setPlainText(QStringLiteral("two\nthree"));
  window->hide();
  window->show();
  EXPECT_EQ(ui->cmboPages->currentIndex(), 1);
  EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("two\nthree"));
  ui->btnOK->click();
  EXPECT_EQ(linesOf(1), (QStringList{"two", "three"}));
  // The page not in hand keeps its text, so the write-back went to page 1 and not to the first
  // page.
  EXPECT_EQ(linesOf(0), QStringList{"one"});
}
}  // namespace
