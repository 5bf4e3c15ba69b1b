// The main window names the open game: its caption and the game panel's heading carry the game
// file's name from opening to closing, through a save under a new name; with the map alone open
// the caption names the map again. The pop-up's display-mode item starts with its caption.
#include "AdvanceTurnCommand.h"
#include "GameFileCommands.h"
#include "GameWindowFixture.h"

#include <QAction>
#include <QLabel>

namespace {
class GameCaption : public GameWindowTest {};

TEST_F(GameCaption, TheCaptionAndTheGameHeadingNameTheOpenGame) {
  BeginSampleGame({"GameMaster", "Anna"});
  const QString path = SaveSampleGame(QStringLiteral("Accept Game.gme"));
  ASSERT_FALSE(path.isEmpty());
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("QOR 3 - Accept Game.gme"));
  EXPECT_EQ(ui()->lblGmeHeading->text(), QStringLiteral("GAME: Accept Game.gme"));

  // Saved under another name, the game goes on under it.
  const QString other = folder.path() + QStringLiteral("Games/Second Game.gme");
  dialogs->answerSave(other);
  ui()->MM_SaveGameAs->trigger();
  ASSERT_EQ(GameVals.gameFile, other);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("QOR 3 - Second Game.gme"));
  EXPECT_EQ(ui()->lblGmeHeading->text(), QStringLiteral("GAME: Second Game.gme"));

  // Closed, the game is named nowhere.
  CloseGameToStartScreen(*form);
  EXPECT_FALSE(form->windowTitle().contains(QStringLiteral("Game.gme"))) << form->windowTitle().toStdString();
  EXPECT_EQ(ui()->lblGmeHeading->text(), QStringLiteral("GAME:"));

  // The map alone: the caption names the map.
  ASSERT_EQ(form->OpenMap(folder.path() + QStringLiteral("Maps/Sample Map.qm3"), false), 1);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("QOR 3 - Sample Map.qm3 (Map)"));
}

TEST_F(GameCaption, TheDisplayModeItemStartsWithTheModeThePiecesAreShownIn) {
  auto* item = form->findChild<QAction*>(QStringLiteral("gmePopToggleDspMde"));
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(UnitDisplayMode, 1);
  EXPECT_EQ(item->text(), QStringLiteral("Display Mode: Stacks"));
}
}  // namespace
