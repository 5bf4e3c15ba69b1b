#pragma once
// A main window over a copy of the shipped program folder (sample map, default sets, layer
// configuration), headless, with every box scripted by the test.
#include "MainWindowTestSupport.h"
#include "ProgramExtensions.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

class MapEditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
    CopySampleMapData(folder.path());
    sample = folder.file("Maps/Sample Map.qm3");
  }
  std::unique_ptr<TMainForm> make(const char* edition = "2") {
    RegisterProgramExtensions();
    return ShowMainWindow(folder.path(), QByteArray(edition).toInt());
  }
  void TearDown() override { ForgetMainWindowMap(); }
  TempFolder folder;
  TestDialogs dialogs;
  QString sample;
};
