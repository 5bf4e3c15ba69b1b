// The game-creation commands of the main window, on a game opened from the sample map as a
// user opens it: what each opens, and what it refuses.
#include "../play/GameWindowFixture.h"
#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "TForcePools.h"
#include "TGMEEditGameTurns.h"
#include "TGMEPages.h"
#include "TGMETEC.h"
#include "TGme_EditPlayerForm.h"
#include "ui_TForcePools.h"
#include "ui_TGMEEditGameTurns.h"
#include "ui_TGMEPages.h"
#include "ui_TGMETEC.h"
#include "ui_TGme_EditPlayerForm.h"

#include <QDir>
#include <QTest>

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
  // "Terrain Effects": the first entry of the chart gets `points` blocking points.
  void chartEdit(int points) {
    otherModal = [points](QDialog& dialog) {
      auto* chart = qobject_cast<TGMETEC*>(&dialog);
      if (!chart) return 0;
      chart->FormActivate();
      chart->form()->udBlkPts->setValue(points);
      chart->btnExitClick();
      return 1;
    };
    ui()->MM_TerrainEffects->trigger();
    otherModal = nullptr;
  }
  // What the Undo button offers to take back.
  QString hint() const { return ui()->UnDoIt->toolTip(); }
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
TEST_F(GameEditCommands, PagesMadeInTheWindowAreSavedWithTheGameAndShownAfterItIsOpenedAgain) {
  OpenGameAt(0);
  const QString outside = folder.path() + QStringLiteral("Scans/");
  QDir().mkpath(outside);
  QImage scan(8, 6, QImage::Format_RGB32);
  scan.fill(qRgb(0, 0, 200));
  ASSERT_TRUE(scan.save(outside + QStringLiteral("Order of Battle.png")));
  otherModal = [&outside, this](QDialog& dialog) {
    auto* pages = qobject_cast<TGMEPages*>(&dialog);
    if (!pages) return 0;
    pages->FormActivate();
    pages->form()->btnAddText->click();
    pages->form()->Memo1->setPlainText(QStringLiteral("Turn 1: the Reds move first."));
    dialogs->answerOpen(outside + QStringLiteral("Order of Battle.png")).answerButton(1);
    pages->form()->btnAddImg->click();
    pages->form()->btnOK->click();
    return 1;
  };
  ui()->SB_GmeInfo->click();
  otherModal = nullptr;
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  const QString path = GameVals.gameFile;
  ui()->MM_SaveGame->trigger();
  ClearGameRecords(false, false);
  LogOnAs(0, {QStringLiteral("pw")});
  ASSERT_EQ(form->openGameFile(path), 1);
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  EXPECT_EQ(GameVals.infoPages[0].lines.toList(), DynamicArray<QString>({"Turn 1: the Reds move first."}));
  EXPECT_EQ(GameVals.infoPages[1].imageFile, "Order of Battle.png");
  EXPECT_EQ(GameVals.infoPages[1].image.size(), QSize(8, 6)) << "found beside the game";
  // Every page button opens the window, in Game Play too.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui()->SB_GmeInfo),
                                  static_cast<QAbstractButton*>(ui()->SB_PlayGmeInfo)})
    EXPECT_EQ(modalsOf([button] { button->click(); }), QStringList({"TGMEPages"})) << button->objectName().toStdString();
  EXPECT_EQ(modalsOf([this] { ui()->MM_GameInfoPages->trigger(); }), QStringList({"TGMEPages"}));
}
}  // namespace

namespace {
// "Force Pools" in the Games menu: the pool editor as one undo step, its pool kept in the game.
TEST_F(GameEditCommands, ForcePoolsOpensThePoolEditorAsOneUndoStep) {
  OpenGameAt(0);
  ASSERT_TRUE(ui()->MM_ForcePools->isEnabled());
  const size_t pools = GameVals.forcePools.size();
  const size_t steps = GameVals.undoList.size();
  QStringList opened;
  otherModal = [&opened](QDialog& dialog) {
    opened << QString::fromLatin1(dialog.metaObject()->className());
    if (auto* editor = qobject_cast<TForcePools*>(&dialog)) {
      editor->FormActivate();
      editor->form()->btnFPNew->click();
      editor->form()->btnDone->click();
    }
    return 1;
  };
  ui()->MM_ForcePools->trigger();
  otherModal = nullptr;
  EXPECT_EQ(opened, QStringList{"TForcePools"});
  ASSERT_EQ(GameVals.forcePools.size(), pools + 1);
  EXPECT_EQ(GameVals.forcePools.back().poolOwner, 0) << "Anna, logged on, owns it";
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Force Pool Actions"));
  ui()->UnDoIt->click();
  EXPECT_EQ(GameVals.forcePools.size(), pools);
}
// "Players" takes one "Edit Players" undo step for the editor's whole run, whatever was changed in
// it; one undo puts every change back. A run that changes nothing leaves no step.
TEST_F(GameEditCommands, PlayersIsOneUndoStepForTheEditorsWholeRun) {
  OpenGameAt(0);
  ASSERT_TRUE(ui()->MM_Players->isEnabled());
  const size_t steps = GameVals.undoList.size();
  bool edit = true;
  otherModal = [&edit](QDialog& dialog) {
    auto* editor = qobject_cast<TGme_EditPlayerForm*>(&dialog);
    if (!editor) return 0;
    editor->FormActivate();
    if (edit) {
      editor->form()->cbUseHidden->click();  // fog of war, at once
      QTest::keyClicks(editor->form()->edtPlrNam, "lena");
      editor->form()->edtSrchRng->setValue(8);
    }
    editor->btnDneClick();
    return 1;
  };
  ui()->MM_Players->trigger();
  EXPECT_EQ(Players[0].name, QStringLiteral("Annalena"));
  EXPECT_EQ(Players[0].fogOfWar, 1);
  EXPECT_EQ(Players[0].searchRange, 8);
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Edit Players"));
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Edit Players"));
  ui()->UnDoIt->click();
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(Players[0].name, QStringLiteral("Anna"));
  EXPECT_EQ(Players[0].fogOfWar, 0);
  EXPECT_NE(Players[0].searchRange, 8);

  edit = false;
  ASSERT_TRUE(ui()->SB_EditPlayers->isEnabled());
  ui()->SB_EditPlayers->click();
  EXPECT_EQ(GameVals.undoList.size(), steps);
  otherModal = nullptr;
}
}  // namespace

namespace {
// Page edits are undone by their own step: an Undo whose hint names an older step leaves the
// pages made since, and an Undo puts picture pages back with their pictures.
class PageUndo : public GameEditCommands {
 protected:
  void SetUp() override {
    GameEditCommands::SetUp();
    if (IsSkipped()) return;
    OpenGameAt(0);
    TerrainEffects.clear();
    LineEffects.clear();
    const QString outside = folder.path() + QStringLiteral("Scans/");
    QDir().mkpath(outside);
    scan = outside + QStringLiteral("Order of Battle.png");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 200));
    ASSERT_TRUE(picture.save(scan));
  }
  void TearDown() override {
    otherModal = nullptr;
    GameEditCommands::TearDown();
  }
  // "Game Pages": runs `edit` in the window, then "Ok".
  void pagesEdit(const std::function<void(TGMEPages&)>& edit) {
    otherModal = [&edit](QDialog& dialog) {
      auto* pages = qobject_cast<TGMEPages*>(&dialog);
      if (!pages) return 0;
      pages->FormActivate();
      edit(*pages);
      pages->form()->btnOK->click();
      return 1;
    };
    ui()->SB_GmeInfo->click();
    otherModal = nullptr;
  }
  void addPictureAndTextPages() {
    pagesEdit([this](TGMEPages& pages) {
      pages.form()->btnAddText->click();
      pages.form()->Memo1->setPlainText(QStringLiteral("Turn 1: the Reds move first."));
      dialogs->answerOpen(scan).answerButton(1);
      pages.form()->btnAddImg->click();
    });
  }
  QString scan;
};

TEST_F(PageUndo, APageEditIsOneStepOfItsOwnAndUndoingItLeavesTheOlderStep) {
  chartEdit(50);
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  ASSERT_EQ(hint(), QStringLiteral("Terrain Effects"));
  addPictureAndTextPages();
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  ASSERT_EQ(GameVals.undoList.size(), 2u);
  EXPECT_EQ(hint(), QStringLiteral("Game Pages"));
  ui()->UnDoIt->click();
  EXPECT_TRUE(GameVals.infoPages.empty());
  ASSERT_FALSE(TerrainEffects.empty());
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 50) << "the chart edit was not the step named";
  EXPECT_EQ(hint(), QStringLiteral("Terrain Effects"));

  // A look at the pages that changes nothing leaves no step.
  pagesEdit([](TGMEPages& pages) { pages.form()->btnAddText->click(); });
  pagesEdit([](TGMEPages&) {});
  EXPECT_EQ(GameVals.undoList.size(), 2u);
  // Nor does a visitor's, who only reads.
  GameVals.loggedOnPlayer = -1;
  pagesEdit([](TGMEPages&) {});
  EXPECT_EQ(GameVals.undoList.size(), 2u);
}

TEST_F(PageUndo, AnUndoPutsPicturePagesBackWithTheirPictures) {
  addPictureAndTextPages();
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  chartEdit(50);
  ASSERT_EQ(hint(), QStringLiteral("Terrain Effects"));
  ui()->UnDoIt->click();
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  EXPECT_EQ(GameVals.infoPages[1].imageFile, QStringLiteral("Order of Battle.png"));
  EXPECT_EQ(GameVals.infoPages[1].image.size(), QSize(8, 6)) << "found beside the game again";
  // Undoing the page edit takes the picture page away whole: nothing names the picture.
  ASSERT_EQ(hint(), QStringLiteral("Game Pages"));
  ui()->UnDoIt->click();
  EXPECT_TRUE(GameVals.infoPages.empty());
  EXPECT_TRUE(hint().isEmpty());
}
}  // namespace

namespace {
QStringList TurnNames() {
  QStringList names;
  for (const turn_names_struct& turn : GameVals.turnNames) names << turn.name;
  return names;
}

// "Turn Names" is one undo step of its own, "Game Turns", for the window's whole run: an Undo
// whose hint names the chart edit before it never takes the names made since.
TEST_F(GameEditCommands, TurnNamesAreOneUndoStepOfTheirOwnLeftOnlyWhenTheyChanged) {
  OpenGameAt(0);
  TerrainEffects.clear();
  LineEffects.clear();
  GameVals.turnNames.clear();
  auto turnNamesEdit = [this](const std::function<void(Ui::TGMEEditGameTurns&)>& edit) {
    otherModal = [&edit](QDialog& dialog) {
      auto* turns = qobject_cast<TGMEEditGameTurns*>(&dialog);
      if (!turns) return 0;
      edit(*turns->form());
      turns->btnDoneClick();
      return 1;
    };
    ui()->MM_TurnNames->trigger();
    otherModal = nullptr;
  };
  chartEdit(50);
  ASSERT_FALSE(TerrainEffects.empty());
  ASSERT_EQ(hint(), QStringLiteral("Terrain Effects"));
  const size_t steps = GameVals.undoList.size();

  // A look changes nothing, not even the empty list the window shows with the set-up's name.
  turnNamesEdit([](Ui::TGMEEditGameTurns&) {});
  EXPECT_TRUE(GameVals.turnNames.empty());
  EXPECT_EQ(GameVals.undoList.size(), steps);

  turnNamesEdit([](Ui::TGMEEditGameTurns& d) {
    d.btnFPNew->click();
    d.trnEdt->clear();
    QTest::keyClicks(d.trnEdt, QStringLiteral("Dawn"));
    d.btnFPNew->click();
  });
  ASSERT_EQ(TurnNames(), (QStringList{"SetUp (Turn 0)", "Dawn", "Turn 2"}));
  ASSERT_EQ(GameVals.undoList.size(), steps + 1) << "one step for the whole window";
  EXPECT_EQ(hint(), QStringLiteral("Game Turns"));

  ui()->UnDoIt->click();
  EXPECT_TRUE(GameVals.turnNames.empty());
  ASSERT_FALSE(TerrainEffects.empty());
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 50) << "the chart edit was not the step named";
  EXPECT_EQ(hint(), QStringLiteral("Terrain Effects"));
  ui()->UnDoIt->click();
  ASSERT_FALSE(TerrainEffects.empty());
  EXPECT_NE(TerrainEffects[0].blockingPoints, 50);
  EXPECT_TRUE(hint().isEmpty());
}
}  // namespace
