/*
 * Checks the replaceable object through which the program shows its dialogs. A scripted
 * implementation takes the place behind Dialogs() while it lives, hands out queued answers and
 * records what was asked, so code that opens boxes can run without a user. The later tests turn to
 * the Qt side: translating filters, setting up file dialogs and titling a real message box by the
 * global Edition.
 */
#include "DialogSeam.h"
#include "Edition.h"
#include "QtDialogs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

TEST(DialogSeam, ScriptedAnswersComeInOrderAndAreRecorded) {
  TestDialogs dialogs;
  // The answers must be queued in the order in which the boxes will come, and each must match its
  // kind of box. A system box returns nothing, so it is only announced.
  dialogs.answerButton(3).answerOpen(QStringLiteral("/m/a.qm3")).expectSystemBox();
  EXPECT_EQ(ShowMessageDialog(QStringLiteral("Save?"), QStringLiteral("Save the map?"),
                              QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No|Cancel")),
            3);
  FileDialogRequest request;
  request.title = QStringLiteral("Open Map");
  EXPECT_EQ(Dialogs().openFile(request), QStringLiteral("/m/a.qm3"));
  Dialogs().systemBox(QStringLiteral("File Error"), QStringLiteral("Could not read"));
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No|Cancel"));
  EXPECT_EQ(dialogs.asked()[1].caption, QStringLiteral("Open Map"));
  EXPECT_EQ(dialogs.asked()[2].caption, QStringLiteral("File Error"));
}

TEST(DialogSeam, CheckStateTravelsOnlyWithACheckBox) {
  TestDialogs dialogs;
  dialogs.answerButton(2, true).answerButton(1, true);
  bool checked = false;
  EXPECT_EQ(ShowMessageDialogEx(QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("mtWarning"),
                                QStringLiteral("OK|Cancel"), QString(),
                                QStringLiteral("Don't show this message again."), checked),
            2);
  EXPECT_TRUE(checked);
  // No check box text is given here, so the scripted true is ignored, and the variable, still true
  // from the first call, is reset to false.
  EXPECT_EQ(ShowMessageDialogEx(QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("mtWarning"),
                                QString(), QString(), QString(), checked),
            1);
  EXPECT_FALSE(checked);
}

TEST(DialogSeam, UnscriptedBoxIsReportedAndCancelled) {
  ScriptedDialogs dialogs;
  QStringList reported;
  // Collecting the reports here lets the test count them.
  dialogs.onUnexpected = [&](const QString& what) { reported << what; };
  dialogs.answerSave(QStringLiteral("/x"));
  // A request that does not fit the next answer returns as if cancelled and leaves that answer in
  // the queue. The input box therefore meets the same save answer, and at the end it is still
  // unused.
  EXPECT_EQ(Dialogs().openFile({}), std::nullopt);  // the next answer is for a save dialog
  EXPECT_EQ(Dialogs().inputBox(QStringLiteral("Name"), QStringLiteral("Enter"), {}), std::nullopt);
  EXPECT_EQ(reported.size(), 2);
  EXPECT_TRUE(reported[0].contains(QStringLiteral("save dialog")));
  EXPECT_FALSE(dialogs.allAnswered());
}

TEST(DialogSeam, ScriptedSeamRestoresThePreviousOne) {
  TestDialogs outer;
  {
    TestDialogs inner;
    EXPECT_EQ(&Dialogs(), &inner);
  }
  EXPECT_EQ(&Dialogs(), &outer);
}

TEST(DialogSeam, BarFiltersBecomeQtNameFilters) {
  // The bar text alternates description and patterns. Each letter of an extension becomes a pair
  // such as [qQ], so case does not matter, while the digit stays as it is. The pattern *.* becomes
  // *, which also matches names without a dot.
  EXPECT_EQ(QtNameFilters(QStringLiteral("QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*")),
            QStringLiteral("QOR 3 Map Files (*.qm3) (*.[qQ][mM]3);;All Files (*)"));
  EXPECT_EQ(QtNameFilters(QStringLiteral("Images|*.bmp;*.png")),
            QStringLiteral("Images (*.[bB][mM][pP] *.[pP][nN][gG])"));
}

// Save As asks "Overwrite?" itself; a second question from the file dialog would make the user
// answer twice.
TEST(DialogSeam, OnlyTheOpenDialogLeavesOverwriteQuestionsToQt) {
  // The same request sets up both dialogs, so the differences below come from the accept mode
  // alone.
  FileDialogRequest request;
  request.title = QStringLiteral("Save Map As");
  request.filter = QStringLiteral("Maps (*.qm3)|*.qm3");
  request.defaultExtension = QStringLiteral(".qm3");
  QFileDialog save;
  SetUpFileDialog(save, request, QFileDialog::AcceptSave);
  EXPECT_TRUE(save.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
  // The request gives the extension with its dot; the dialog holds it without.
  EXPECT_EQ(save.defaultSuffix(), QStringLiteral("qm3"));
  EXPECT_EQ(save.windowTitle(), QStringLiteral("Save Map As"));
  QFileDialog open;
  SetUpFileDialog(open, request, QFileDialog::AcceptOpen);
  EXPECT_FALSE(open.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
}

// A plain message is titled by the edition the user runs: a Vantrel user never sees a box
// titled after another edition.
TEST(DialogSeam, PlainMessageIsTitledByTheRunningEdition) {
  const int saved = Edition;
  const struct {
    int edition;
    const char* title;
  } cases[] = {{1, "QOR3"}, {2, "Vantrel"}, {3, "Tessaron"}, {4, "QOR3 Pro"}};
  for (const auto& c : cases) {
    Edition = c.edition;
    QString seen;
    // showMessage does not return until its box is closed, so the timer is set first and fires
    // inside the box's own event loop. It reads the title and then accepts the box; without that
    // the test would wait forever.
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = box->windowTitle();
        box->accept();
      }
    });
    QtDialogs().showMessage(QStringLiteral("Note"));
    EXPECT_EQ(seen, QLatin1String(c.title));
  }
  // Edition is global, so the tests that follow need the old value back.
  Edition = saved;
}
