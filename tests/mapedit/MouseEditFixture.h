#pragma once
// The real main window, offscreen, on a small map of one grid type built in memory: a terrain
// set of named symbols with 40-pixel cells, one symbol layer and one elevation layer. Tests
// click on the map with QTest at hex centres and read the layers back.
#include "MainWindowTestSupport.h"
#include "TestSupport.h"

#include <QPoint>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The name a test run on a grid type (1 vertical hexes, 2 horizontal hexes, 3 squares) carries.
inline std::string GridTypeName(int gridType) {
  return gridType == 1 ? "VerticalHexes" : gridType == 2 ? "HorizontalHexes" : "Squares";
}
inline std::string GridTypeTestName(const ::testing::TestParamInfo<int>& info) {
  return GridTypeName(info.param);
}

class MouseEditFixture {
 public:
  // Symbols are named as given, in index order. The window runs in the given edition.
  MouseEditFixture(int gridType, int columns, int rows, const QStringList& symbolNames,
                   int edition = 2);
  ~MouseEditFixture();

  TMainForm& form() { return *form_; }
  Ui::TMainForm* ui() { return form_->form(); }
  QWidget* map();
  // Window pixel at the centre of a hex (the view shows the map from its top-left hex).
  QPoint centreOf(int hex) const;
  void click(int hex, Qt::MouseButton button = Qt::LeftButton);
  // The map as the map file writer writes it.
  QByteArray savedBytes();
  ScriptedDialogs& dialogs() { return dialogs_; }
  // Where two saved maps first differ (-1 when equal), for the failure message.
  static int firstDifference(const QByteArray& a, const QByteArray& b);

  // Symbol placing as the tests expect it whatever a test before left: a symbol goes on top of
  // the hex's stack, never twice in one hex, and is the current symbol itself (no random
  // alternate, no cycling through its family).
  static void UsePlainPlacing();

  int symbolLayer = -1;
  int elevationLayer = -1;

 private:
  TempFolder folder_;
  TestDialogs dialogs_;
  std::unique_ptr<TMainForm> form_;
  int saves_ = 0;
};
