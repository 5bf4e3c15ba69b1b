/*
 * Checks that KeepFileText limits both kinds of text box to characters the files can store, which
 * are those of Latin-1 in these cases. A line edit refuses a whole insertion, while a multi-line
 * box removes the unsuitable characters and keeps the rest.
 */
#include "FileTextEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(FileTextEntry, LineRefusesWhatTheFilesCannotKeepAndTakesLatinOne) {
  QLineEdit edit;
  KeepFileText(&edit);
  int refused = 0;
  QObject::connect(&edit, &QLineEdit::inputRejected, [&refused] { ++refused; });
  edit.insert(QStringLiteral("\u00e9 \u00df \u00ff"));
  // The first text also holds plain letters, yet none of it may get in.
  for (const QString& text : {QStringLiteral("\u0100 team"), QStringLiteral("\u4E00"),
                              QStringLiteral("\u3000"), QStringLiteral("\u03A9")})
    edit.insert(text);
  EXPECT_EQ(edit.text(), QStringLiteral("\u00e9 \u00df \u00ff"));
  EXPECT_EQ(refused, 4);
}

TEST(FileTextEntry, MultiLineTakesOutWhatTheFilesCannotKeep) {
  QPlainTextEdit edit;
  KeepFileText(&edit);
  edit.setPlainText(QStringLiteral("first line"));
  edit.moveCursor(QTextCursor::End);
  edit.insertPlainText(QStringLiteral("\n\u00e9\u0100 t\u4E00eam\u3000\n\u03A9\u00ff"));
  // Pending events are handled first, so a removal queued for the event loop is included in the
  // check.
  QApplication::processEvents();
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("first line\n\u00e9 team\n\u00ff"));
}
