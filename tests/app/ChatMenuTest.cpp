// The chat window opened from its menu item in a window test speaks on the loopback interface
// only: its own address is the loopback's, so nothing the test sets off leaves the machine (the
// command walks open it too).
#include "MainWindowTestSupport.h"
#include "TTCPIPChat.h"
#include "TestSupport.h"
#include "ui_TTCPIPChat.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(ChatMenu, AWindowTestsChatListensOnTheLoopbackOnly) {
  RegisterProgramExtensions();
  TempFolder folder;
  TestDialogs dialogs;
  dialogs.onUnexpected = [](const QString&) {};  // should the default port be taken here
  {
    auto form = ShowMainWindow(folder.path(), 1);
    form->findChild<QAction*>(QStringLiteral("MM_NetPlay"))->trigger();
    ASSERT_TRUE(TCPIPChat);
    EXPECT_TRUE(TCPIPChat->isVisible());
    EXPECT_EQ(TCPIPChat->form()->edtIP4Server->text(), QStringLiteral("127.0.0.1"));
  }
  ClearMainFormInstallers();
  ForgetMainWindowMap();
}

}  // namespace
