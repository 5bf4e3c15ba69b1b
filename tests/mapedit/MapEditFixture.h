#pragma once
// A main window over a copy of the shipped program folder (sample map, default sets, layer
// configuration), headless, with every box scripted by the test.
#include "MainForm.h"
#include "MapGlobals.h"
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
    const QString data = QStringLiteral(QOR3_DATA) + QLatin1Char('/');
    if (!QFileInfo::exists(data + QStringLiteral("Maps/Sample Map.qm3")))
      GTEST_SKIP() << "no sample map shipped";
    CopyShippedData(folder.path(), {QStringLiteral("Maps"), QStringLiteral("Symbol Sets"),
                                    QStringLiteral("system")});
    sample = folder.file("Maps/Sample Map.qm3");
  }
  std::unique_ptr<TMainForm> make(const char* edition = "2") {
    qputenv("QOR3_EDITION", edition);
    RegisterProgramExtensions();
    MainFormOptions options;
    options.programFolder = folder.path();
    auto form = std::make_unique<TMainForm>(options);
    form->resize(900, 700);
    form->show();
    QCoreApplication::processEvents();
    return form;
  }
  void TearDown() override {
    qunsetenv("QOR3_EDITION");
    MapData.Loaded = false;
    MapChanged = 0;
    MapPath.clear();
  }
  TempFolder folder;
  TestDialogs dialogs;
  QString sample;
};
