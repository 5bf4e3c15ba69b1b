/*
 * Covers the help window from splitting its page list to reading, turning and closing pages. A
 * form takes file names separated by commas and reads them from Help Files below the global
 * ProgramFolder, so that global must be set before a form is built. The fixture puts three small
 * pages there, while the last test reads the shipped ones. A page that cannot be opened brings up
 * a message and marks the form to stay hidden.
 */
#include "Folders.h"
#include "HelpViewer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {
class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolder;
    ProgramFolder = temp_.path();
    QDir().mkpath(temp_.file("Help Files"));
    // Each page's text names its own file, so a test can tell from the text which page was read.
    for (const char* page : {"Map Layers.rtf", "two.rtf", "three.rtf"})
      WriteAllBytes(temp_.file(QStringLiteral("Help Files/") + page),
                    QByteArray("{\\rtf1 Page ") + page + "\\par}");
  }
  // Runs even when an ASSERT ends the test body early, so the global is put back in that case too.
  void TearDown() override { ProgramFolder = saved_; }
  TempFolder temp_;
  QString saved_;
};
}  // namespace

TEST(HelpPages, SplitAtCommas) {
  // The space after a comma stays part of the name.
  EXPECT_EQ(SplitHelpPages("a.rtf,b.rtf, c.rtf"), (QStringList{"a.rtf", "b.rtf", " c.rtf"}));
  // A closing comma adds no empty page, yet an empty list still gives one entry, an empty name.
  EXPECT_EQ(SplitHelpPages("a.rtf,"), QStringList{"a.rtf"});
  EXPECT_EQ(SplitHelpPages(QString()), QStringList{QString()});
}

TEST_F(HelpViewerTest, OnePageHasNoPageButtons) {
  TestDialogs dialogs;
  TGenericHelpForm form(nullptr, QStringLiteral("Map Layers.rtf"));
  // The title is the file name in capitals without its extension.
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Info:  MAP LAYERS"));
  EXPECT_TRUE(form.textbox()->toPlainText().startsWith(QStringLiteral("Page Map Layers.rtf")));
  // The form is never shown, so isVisible would be false for any button; isHidden tells whether
  // the button itself was hidden.
  EXPECT_TRUE(form.nextPage()->isHidden());
  EXPECT_TRUE(form.previousPage()->isHidden());
  TGenericHelpForm paged(nullptr, QStringLiteral("Map Layers.rtf,two.rtf"));
  // Without page buttons the panel is 25 + 8 = 33 pixels taller.
  EXPECT_EQ(form.panel()->height(), paged.panel()->height() + 25 + 8);
}

TEST_F(HelpViewerTest, PagesTurnAndButtonsFollow) {
  TestDialogs dialogs;
  TGenericHelpForm form(nullptr, QStringLiteral("Map Layers.rtf,two.rtf,three.rtf"));
  EXPECT_EQ(form.pages().size(), 3);
  EXPECT_FALSE(form.nextPage()->isHidden());
  EXPECT_TRUE(form.nextPage()->isEnabled());
  // At either end of the list the button that leads nowhere is disabled, not hidden.
  EXPECT_FALSE(form.previousPage()->isEnabled());
  form.nextPage()->click();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Info:  TWO"));
  EXPECT_TRUE(form.previousPage()->isEnabled());
  form.nextPage()->click();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Info:  THREE"));
  EXPECT_FALSE(form.nextPage()->isEnabled());
  form.previousPage()->click();
  form.previousPage()->click();
  EXPECT_EQ(form.currentPage(), 0);
  EXPECT_FALSE(form.previousPage()->isEnabled());
  EXPECT_TRUE(form.nextPage()->isEnabled());
}

TEST_F(HelpViewerTest, ClosingOnlyHidesTheWindow) {
  TestDialogs dialogs;
  TGenericHelpForm form(nullptr, QStringLiteral("Map Layers.rtf,two.rtf"));
  form.show();
  // Moves off page 0, so the last check can tell a kept page from a reset one.
  form.NextPageClick();
  // close() returns false because the form refuses the close event, although the window does
  // disappear.
  EXPECT_FALSE(form.close());
  EXPECT_FALSE(form.isVisible());
  form.show();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.currentPage(), 1);
}

TEST_F(HelpViewerTest, MissingPageSaysSoOnceAndHides) {
  TestDialogs dialogs;
  // The constructor itself opens the message box, so the answer has to be ready before the form is
  // built.
  dialogs.answerButton(1);
  TGenericHelpForm form(nullptr, QStringLiteral("Nowhere.rtf"));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  const MessageFormRequest& box = dialogs.asked()[0].form;
  EXPECT_EQ(box.caption, QStringLiteral("Help File Not Found"));
  EXPECT_EQ(box.type, QStringLiteral("mtError"));
  EXPECT_EQ(box.text, QStringLiteral("Could not open the help file: \n\r\n\r") + temp_.path() +
                          QStringLiteral("Help Files/Nowhere.rtf\n\r\n\rPlease click OK to continue."));
  EXPECT_TRUE(form.hideMark());
  // Showing a marked form has no lasting effect: once pending events have run it is not visible.
  form.show();
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
}

TEST(ShippedHelp, EveryShippedPageReads) {
  const QDir help(QStringLiteral(QOR3_DATA) + QStringLiteral("/Help Files"));
  const QStringList pages = help.entryList({QStringLiteral("*.rtf")}, QDir::Files);
  // Also guards the loop below, which would check nothing if the folder gave no pages.
  EXPECT_TRUE(pages.contains(QStringLiteral("Map Layers.rtf")));
  // Every design panel with a help button has its page.
  for (const char* panel : {"Symbols", "Elevation", "Line Types", "Text", "Objects"})
    EXPECT_TRUE(pages.contains(QStringLiteral("Design Panel Place %1.rtf").arg(QLatin1String(panel))))
        << panel;
  const QString saved = ProgramFolder;
  ProgramFolder = QStringLiteral(QOR3_DATA) + QLatin1Char('/');
  for (const QString& page : pages) {
    SCOPED_TRACE(page.toStdString());
    TestDialogs dialogs;
    TGenericHelpForm form(nullptr, page);
    EXPECT_FALSE(form.hideMark());
    EXPECT_GT(form.textbox()->toPlainText().size(), 100);
    // RTF control words begin with a backslash, so one in the plain text would mean that markup
    // was not read as such.
    EXPECT_FALSE(form.textbox()->toPlainText().contains(QLatin1Char('\\')));
  }
  ProgramFolder = saved;
}
