// Emptying a password box leaves nothing of what was typed in it, and the text taken out of it
// is the last holder of the typed characters, so wiping it wipes them. (insert() is typing:
// every piece typed is an undo step.)
#include "PasswordBox.h"
#include "PasswordBoxProbe.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(PasswordBox, TakingTheTextLeavesTheBoxEmptyWithNothingToUndo) {
  QLineEdit box;
  box.setEchoMode(QLineEdit::Password);
  box.insert(QStringLiteral("first"));
  box.selectAll();
  box.insert(QStringLiteral("Secret"));
  QString typed = TakePasswordText(box);
  EXPECT_EQ(typed, QStringLiteral("Secret"));
  EXPECT_TRUE(typed.isDetached()) << "the box still shares the characters";
  EXPECT_EQ(TextsTheBoxGivesBack(box), QStringList());
}

TEST(PasswordBox, EmptyingDropsTheUndoHistoryThatClearKeeps) {
  QLineEdit box;
  box.setEchoMode(QLineEdit::Password);
  box.insert(QStringLiteral("Secret"));
  EmptyPasswordBox(box);
  EXPECT_EQ(TextsTheBoxGivesBack(box), QStringList());
  // What the helper is for: clear() can be undone.
  box.insert(QStringLiteral("Secret"));
  box.clear();
  EXPECT_TRUE(TextsTheBoxGivesBack(box).contains(QStringLiteral("Secret")));
}
