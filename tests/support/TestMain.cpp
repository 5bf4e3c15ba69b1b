// Test entry: a headless application object, and unscripted dialogs turned into test failures.
#include "KnownFileStates.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Each test starts as a program that has opened no file yet, as it does in a process of its
// own: the files an earlier test read or wrote (in folders whose identity a later test's may
// take over) are not known to it.
class ForgetKnownFilesBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ForgetKnownFileStates(); }
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetKnownFilesBeforeEachTest);
  return RUN_ALL_TESTS();
}
