#pragma once
// A main window over a copy of the shipped program folder (sample map, default sets, layer
// configuration), headless, with every box scripted by the test.
#include "MainWindowTestSupport.h"
#include "MapGlobals.h"
#include "ProgramExtensions.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

// The slot of the first layer of the draw order named `name`; -1 when there is none.
inline int LayerNamed(const char* name) {
  for (int slot : LayerDrawOrder)
    if (MapLayers[size_t(slot)].Name == QLatin1String(name)) return slot;
  return -1;
}

// The row of `list` that reads `text`; -1 when none does.
inline int RowOf(QListWidget* list, const QString& text) {
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->text() == text) return row;
  return -1;
}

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
