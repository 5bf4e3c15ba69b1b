// The shipped sample game opened as a new user does, looked at and left: File > Exit and
// File > Close ask nothing, since nothing changed; a real change of the game or its map is
// still offered for saving.
#include "GameWindowFixture.h"
#include "MapGlobals.h"
#include "UnitPlacement.h"

#include <QFileInfo>

namespace {

class SaveQuestion : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  }
  // Opens the sample game with `player` logged on (no password), in the Game Play view.
  void OpenSampleGameAs(int player) {
    const QString path = folder.path() + QStringLiteral("Games/Sample Game.gme");
    ASSERT_TRUE(QFileInfo::exists(path)) << "no sample game shipped";
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
    form->SetViewMode(3);
  }
  // The first of the player's pieces on the map.
  static int PieceOnTheMapOf(int player) {
    for (int unit = 0; unit < int(Units.size()); ++unit)
      if (Units[size_t(unit)].kind == 1 && Units[size_t(unit)].location >= 0 &&
          Units[size_t(unit)].owner == player)
        return unit;
    return -1;
  }
  // The texts of the boxes shown from the `from`th on, one a line.
  std::string AskedFrom(size_t from) const {
    QStringList texts;
    for (size_t i = from; i < dialogs->asked().size(); ++i) texts << dialogs->asked()[i].form.text;
    return texts.join(QLatin1Char('\n')).toStdString();
  }
};

// The file names its map and sets by bare name, the open keeps where it found them: the game
// as read is still the game of its file, whoever logged on.
TEST_F(SaveQuestion, TheSampleGameLookedAtAndLeftAsksNothing) {
  struct Case {
    const char* what;
    int player;
    const char* leave;  // the command that leaves the game
  } const cases[] = {
      {"Blue, File > Exit", 1, "Exit1"},      {"Red, File > Exit", 2, "Exit1"},
      {"GameMaster, File > Exit", 0, "Exit1"}, {"Blue, File > Close", 1, "MM_CloseMap"},
      {"Red, File > Close", 2, "MM_CloseMap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFreshMainWindow();
    OpenSampleGameAs(c.player);
    form->ZoomOutStep();  // looking around changes nothing of the game
    form->ScrollMapBy(QStringLiteral("right"), 2);
    const size_t before = dialogs->asked().size();
    // An unscripted box fails the test.
    form->findChild<QAction*>(QString::fromLatin1(c.leave))->trigger();
    EXPECT_EQ(AskedFrom(before), "");
    if (QByteArray(c.leave) == "Exit1") {
      EXPECT_FALSE(form->isVisible()) << "the program ended";
    } else {
      EXPECT_FALSE(GameVals.gameLoaded);
      EXPECT_FALSE(MapData.Loaded);
    }
  }
}

TEST_F(SaveQuestion, AChangedGameOrMapIsStillOfferedForSaving) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* asked;  // the questions, one a line
  } const cases[] = {
      {"a piece moved",
       [] {
         const int unit = PieceOnTheMapOf(1);
         ASSERT_GE(unit, 0);
         MoveUnitsWithUndo(Units[size_t(unit)].location + 1, {unit}, MoveUnitsMode);
       },
       "Do you want to save the current game?"},
      {"a unit set of another folder chosen",
       [this] {
         ASSERT_FALSE(UnitSymbolSets.empty());
         UnitSymbolSets[0].Path = folder.path() + QStringLiteral("Other/Default Units.ust");
       },
       "Do you want to save the current game?"},
      {"the map's grid colour changed",
       [this] {
         dialogs->answerColor(TColor(0x102030));
         form->findChild<QAction*>(QStringLiteral("MM_SetOverlaySym"))->trigger();
       },
       "Do you want to save the current map?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFreshMainWindow();
    OpenSampleGameAs(1);
    c.change();
    const size_t before = dialogs->asked().size();
    dialogs->answerButton(2);  // No: the program ends without saving
    form->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    EXPECT_EQ(AskedFrom(before), c.asked);
    EXPECT_FALSE(form->isVisible());
  }
}

}  // namespace
