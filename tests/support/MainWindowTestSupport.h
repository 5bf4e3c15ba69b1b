#pragma once
// The real main window in window tests: built over a program folder in an edition, shown
// offscreen, and the program state it leaves behind forgotten again.
#include "DesignModeTable.h"
#include "MainForm.h"
#include "MainFormExtensions.h"
#include "MapGlobals.h"
#include "ProgramExtensions.h"
#include "TTCPIPChat.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSize>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The main window of `edition` on `programFolder`, given the command-line `arguments`, shown at
// `size` with its first events handled. Should the test open the chat, its own address is the
// loopback's, so it joins and sends on the loopback interface only: no datagram leaves the
// machine.
inline std::unique_ptr<TMainForm> ShowMainWindow(const QString& programFolder, int edition = 2,
                                                 const QStringList& arguments = {},
                                                 QSize size = QSize(900, 700)) {
  InstallChatHostLookup([] { return chat_host_struct{QStringLiteral("test"), QStringLiteral("127.0.0.1")}; });
  qputenv("QOR3_EDITION", QByteArray::number(edition));
  MainFormOptions options;
  options.programFolder = programFolder;
  options.arguments = arguments;
  auto form = std::make_unique<TMainForm>(options);
  form->resize(size);
  form->show();
  QCoreApplication::processEvents();
  return form;
}

// Makes every docked panel the window makes only when first needed, as if each mode had run.
inline void MakeEveryDesignPanel(TMainForm& form) {
  for (const std::string& name : form.DesignModes().PanelNames()) form.DesignModes().Panel(name);
}

// Drops the edition override and the open map a window test left, so the next starts clean.
inline void ForgetMainWindowMap() {
  qunsetenv("QOR3_EDITION");
  MapData.Loaded = false;
  MapChanged = 0;
  MapKind = 1;  // a tile left open would make the next window's map a tile
  MapPath.clear();
  GeoTiles.clear();  // reading a map lays it out as the builder's one tile
}

// A test on the whole program's window over the shipped sample map: the libraries above the main
// window install their commands for the suite and take them away after it, and a checkout
// without the sample map skips. A fixture that adds to SetUp returns when IsSkipped().
class ProgramWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterProgramExtensions(); }
  static void TearDownTestSuite() { ClearMainFormInstallers(); }
  void SetUp() override {
    if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  }
};
