// A unit set a game lists by its bare name is found by searching when the game opens; the
// symbol editor saves it, and its sheets, back where it was found.
#include "DsnPnlSymbols.h"
#include "GameFileCommands.h"
#include "GameWindowFixture.h"
#include "SymbolEditorInstall.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QDir>

namespace {

class GameUnitSetSaveTest : public GameWindowTest {};

// Runs the program from `folder` until the end of the scope.
struct WorkingFolder {
  explicit WorkingFolder(const QString& folder) : before(QDir::currentPath()) { ok = QDir::setCurrent(folder); }
  ~WorkingFolder() { QDir::setCurrent(before); }
  QString before;
  bool ok = false;
};

TEST_F(GameUnitSetSaveTest, TheSymbolEditorSavesAGamesUnitSetWhereItWasRead) {
  const QString sets = folder.path() + QStringLiteral("Symbol Sets/");
  ASSERT_TRUE(QFileInfo::exists(sets + QStringLiteral("Default Units.ust")));
  BeginSampleGame({"Anna"});
  UnitSymbolSets[0].Path = QStringLiteral("Default Units.ust");  // listed by its bare name
  const QString game = SaveSampleGame(QStringLiteral("Bare.gme"));
  ASSERT_FALSE(game.isEmpty());
  ASSERT_TRUE(ReadAllBytes(game).contains(QByteArrayLiteral("\x01" "Default Units.ust\0")));

  // The program runs from another folder, which nothing may be written into.
  const QString elsewhere = folder.path() + QStringLiteral("elsewhere/");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const WorkingFolder running(elsewhere);
  ASSERT_TRUE(running.ok);
  LogOnAs(0, {QString()});
  const int opened = OpenGameFile(*form, game);
  ASSERT_EQ(opened, 1);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(QFileInfo(UnitSymbolSets[0].Path).canonicalFilePath().toStdString(),
            QFileInfo(sets + QStringLiteral("Default Units.ust")).canonicalFilePath().toStdString())
      << "the set keeps the path it was read from";

  form->form()->SB_SymEdt->setEnabled(true);
  form->form()->SB_SymEdt->click();
  TDsnPnl_Symbols* editor = SymbolEditorWindow(*form);
  ASSERT_NE(editor, nullptr);
  editor->form()->SE_EditUnitSyms->trigger();
  ASSERT_EQ(DesignMode, 1002);
  ASSERT_FALSE(UnitSymbolSets[0].Symbols.empty());
  UnitSymbolSets[0].Symbols[0].Name = QStringLiteral("Renamed Scout");
  editor->form()->SE_SaveSet->trigger();
  const QStringList written = QDir(elsewhere).entryList(QDir::Files);
  EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(ReadAllBytes(sets + QStringLiteral("Default Units.ust")).contains("Renamed Scout"))
      << "the set is written where it was read";
}

}  // namespace
