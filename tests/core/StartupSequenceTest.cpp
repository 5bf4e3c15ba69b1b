// The order in which the main window uses these services at start and at close.
#include "BinaryIO.h"
#include "Edition.h"
#include "Folders.h"
#include "Preferences.h"
#include "StartupDefaults.h"
#include "TestSupport.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(StartupSequence, FirstRunThenCloseThenSecondRun) {
  TempFolder t;
  const int savedEdition = Edition;
  Edition = 1;
  const QString program = t.file("QOR3/");
  QDir().mkpath(program);
  TestDialogs dialogs;
  Prefs = game_prefs_struct{};

  ASSERT_EQ(SetUpFolders(program), 1);
  SetStartupDefaults();
  LoadPreferences();
  EXPECT_EQ(ReadAllBytes(program + "qor3prefs.dat").size(), 107);
  {
    QWidget main;
    main.setGeometry(20, 30, 640, 480);
    SaveRestoreFormPlacement(&main, false, 0);  // no placement yet: stays where it is
    EXPECT_EQ(main.geometry(), QRect(20, 30, 640, 480));
    main.showMaximized();
    // Closing: placement first, then the preferences.
    SaveRestoreFormPlacement(&main, true, 0);
    ASSERT_TRUE(SavePreferences());
  }
  const QByteArray saved = ReadAllBytes(program + "qor3prefs.dat");
  EXPECT_EQ(saved.size(), 107 + 32);  // one placement with two empty lists
  EXPECT_EQ(saved.mid(22, 8).toHex(' '), QByteArray("00 00 00 01 00 00 00 01"));  // P = 1, maximized

  Prefs = game_prefs_struct{};
  SetStartupDefaults();
  LoadPreferences();
  ASSERT_EQ(Prefs.formPlacements.size(), 1u);
  EXPECT_EQ(Prefs.formPlacements[0].maximized, 1);
  EXPECT_EQ(ReadThemeFlag(), 1);
  Edition = savedEdition;
  Prefs = game_prefs_struct{};
}
