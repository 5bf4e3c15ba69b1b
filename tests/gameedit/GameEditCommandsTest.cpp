// The game-creation commands of the main window, on a game opened from the sample map as a
// user opens it: what each opens, and what it refuses.
#include "../play/GameWindowFixture.h"
#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "TGMETEC.h"

namespace {
class GameEditCommands : public GameWindowTest {
 protected:
  // Opens a game at `turn` and logs on as its first player.
  void OpenGameAt(int turn) {
    const QString path = WriteGame(QStringLiteral("Commands.gme"), turn, {{"Anna", "pw"}, {"Bert", ""}});
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(0, {QStringLiteral("pw")});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_TRUE(GameVals.gameLoaded);
  }
  // Which modal forms the command opened, by class.
  QStringList modalsOf(const std::function<void()>& command) {
    QStringList opened;
    otherModal = [&opened](QDialog& dialog) {
      opened << QString::fromLatin1(dialog.metaObject()->className());
      if (auto* chart = qobject_cast<TGMETEC*>(&dialog)) chart->FormActivate();
      return 0;
    };
    command();
    otherModal = nullptr;
    return opened;
  }
};

TEST_F(GameEditCommands, TerrainEffectsOpensTheChartDuringSetUpAndIsRefusedOnceTheGameHasStarted) {
  OpenGameAt(0);
  TerrainEffects.clear();
  LineEffects.clear();
  ASSERT_TRUE(ui()->MM_TerrainEffects->isEnabled());
  EXPECT_EQ(modalsOf([this] { ui()->MM_TerrainEffects->trigger(); }), QStringList({"TGMETEC"}));
  // The chart now has an entry for every terrain symbol and line definition of the map.
  ASSERT_FALSE(TerrainSymbolSets.empty());
  ASSERT_FALSE(LineDefinitions.empty()) << "the sample map has line types";
  EXPECT_EQ(TerrainEffects.size(), TerrainSymbolSets[0].Symbols.size());
  EXPECT_EQ(LineEffects.size(), LineDefinitions.size());
  EXPECT_TRUE(dialogs->asked().empty());

  OpenGameAt(2);
  TerrainEffects.clear();
  dialogs->answerButton(1);
  EXPECT_TRUE(modalsOf([this] { ui()->MM_TerrainEffects->trigger(); }).isEmpty());
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].caption, "Edit TEC");
  EXPECT_EQ(dialogs->asked()[0].text, "The TEC cannot be edited once a game has been started.");
  EXPECT_TRUE(TerrainEffects.empty());
}
}  // namespace
