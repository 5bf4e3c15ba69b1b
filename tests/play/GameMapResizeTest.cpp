// The map of an open game keeps its size: its pieces and the game's records name its hexes by
// number, so a resize or a crop is refused with a box, before anything changes. And the Undo
// button offers the step a click in the view shown takes back: map edits in the map view,
// game actions in the game views.
#include "CropMode.h"
#include "GameFileCommands.h"
#include "GameWindowFixture.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "TMAPReSize.h"
#include "ui_TMAPReSize.h"

#include <QFileInfo>
#include <QSpinBox>

namespace {

class GameMapResizeTest : public GameWindowTest {
 protected:
  // The sample game in its set-up, one piece on hex `hex`, opened and shown in the map view.
  void OpenGameInMapView(int hex) {
    BeginSampleGame({"Anna"});
    units_struct piece;
    piece.id = QStringLiteral("Scout");
    piece.symbol = 0;
    piece.location = hex;
    Units.push_back(piece);
    const QString path = SaveSampleGame(QStringLiteral("Resize.gme"));
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(0, {QString()});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    ui()->SB_MapView->click();
    ASSERT_EQ(ViewMode, 1);
  }
};

TEST_F(GameMapResizeTest, ResizeAndCropAreRefusedWhileAGameIsOpen) {
  OpenGameInMapView(40);
  const int columns = MapData.Columns;
  const int rows = MapData.Rows;
  const QString mapPath = MapPath;
  const QByteArray mapBytes = ReadAllBytes(mapPath);
  ASSERT_TRUE(ui()->MM_ResizeMap->isEnabled());
  ASSERT_TRUE(ui()->MM_CropMap->isEnabled());
  // Should the dialog open, it adds two columns on the right, as a user would.
  int dialogsShown = 0;
  otherModal = [&dialogsShown](QDialog& d) {
    ++dialogsShown;
    if (auto* resize = qobject_cast<TMAPReSize*>(&d)) {
      resize->form()->RadioButton7->click();  // add at the right
      resize->form()->UpDownRight->setValue(2);
      resize->form()->OK->click();
    }
    return d.result();
  };
  struct Case {
    QAction* command;
    const char* caption;
    const char* done;
  } const cases[] = {{ui()->MM_ResizeMap, "ReSize Map", "resized"}, {ui()->MM_CropMap, "Crop Map", "cropped"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    dialogs->answerButton(1);  // OK
    const size_t asked = dialogs->asked().size();
    c.command->trigger();
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_NE(DesignMode, CropDesignMode);
    EXPECT_EQ(MapData.Columns, columns);
    EXPECT_EQ(MapData.Rows, rows);
    EXPECT_EQ(MapPath, mapPath);
    ASSERT_EQ(Units.size(), 1u);
    EXPECT_EQ(Units[0].location, 40);
    EXPECT_TRUE(MapData.UndoList.empty()) << "no undo step that would restore the map alone";
    EXPECT_FALSE(ui()->UnDoIt->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("Maps/newMap.qm3")));
    EXPECT_EQ(ReadAllBytes(mapPath), mapBytes);
    ASSERT_EQ(dialogs->asked().size(), asked + 1);
    EXPECT_EQ(dialogs->asked().back().caption, QString::fromLatin1(c.caption));
    EXPECT_TRUE(dialogs->asked().back().text.startsWith(
        QStringLiteral("The map of an open game cannot be %1: ").arg(QString::fromLatin1(c.done))))
        << dialogs->asked().back().text.toStdString();
  }
}

// A map edited, resized say, before a game is opened is not the game's map: its snapshots are
// not offered for undo under the game's pieces.
TEST_F(GameMapResizeTest, MapEditsFromBeforeTheGameOpenedAreNotUndoneUnderIt) {
  BeginSampleGame({"Anna"});
  const QString path = SaveSampleGame(QStringLiteral("Later.gme"));
  ASSERT_FALSE(path.isEmpty());
  ASSERT_EQ(form->OpenMap(folder.path() + QStringLiteral("Maps/Sample Map.qm3"), false), 1);
  RecordMapEdit(QStringLiteral("Resize Map"));
  ASSERT_TRUE(ui()->UnDoIt->isEnabled());
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  ui()->SB_MapView->click();
  ASSERT_EQ(ViewMode, 1);
  EXPECT_TRUE(MapData.UndoList.empty());
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  EXPECT_FALSE(QFileInfo::exists(MapUndoFile(0)));
}

TEST_F(GameMapResizeTest, TheUndoButtonOffersTheStepOfTheViewShown) {
  OpenGameInMapView(40);
  RecordMapEdit(QStringLiteral("Place Symbols"));
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Place Symbols"));

  // The game view undoes game actions, of which there is none yet.
  ui()->SB_GameView->click();
  ASSERT_EQ(ViewMode, 2);
  EXPECT_FALSE(ui()->UnDoIt->isEnabled()) << "a map edit is not the game view's to undo";
  PrepareGameUndo(1, QStringLiteral("Move Units"));
  ASSERT_TRUE(TakeGameUndoSnapshot());
  Units[0].location = 41;
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Move Units"));

  ui()->SB_MapView->click();
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Place Symbols"));

  // Back in the game view the offered step is the one Undo takes back.
  ui()->SB_GameView->click();
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Move Units"));
  ui()->UnDoIt->click();
  EXPECT_EQ(Units[0].location, 40);
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  ASSERT_EQ(MapData.UndoList.size(), 1u) << "the map edit is still there to undo in the map view";
  ui()->SB_MapView->click();
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Place Symbols"));
  EXPECT_TRUE(ui()->UnDoIt->isEnabled());
}

}  // namespace
