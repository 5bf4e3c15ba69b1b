// The map description, the information list and the pin-level dialog, driven through their
// buttons and through the main window's command.
#include "MapEditFixture.h"
#include "MapSheetCommands.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "TMAPAddDescription.h"
#include "TMapGetPinToLvl.h"
#include "TQOR_MemoForm.h"
#include "TerrainSetLink.h"
#include "ui_TMAPAddDescription.h"
#include "ui_TMainForm.h"
#include "ui_TMapGetPinToLvl.h"
#include "ui_TQOR_MemoForm.h"

namespace {
class SmallMapDialogsTest : public MapEditFixture {};

// Answers the terrain set's level count with `levels` while it lives.
class LevelCount {
 public:
  // Only the level count is replaced; the rest of the link stays as it was. The number is captured
  // by value, because the function is called after the constructor has returned.
  explicit LevelCount(int levels) : saved_(TerrainSetLink()) {
    terrain_set_link_struct link = saved_;
    link.ZoomLevelCount = [levels] { return levels; };
    InstallTerrainSetLink(link);
  }
  ~LevelCount() { InstallTerrainSetLink(saved_); }

 private:
  terrain_set_link_struct saved_;
};
}  // namespace

TEST_F(SmallMapDialogsTest, TheDescriptionIsEditedThroughItsCommandAndCanBeUndone) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapDescription = QStringLiteral("Old");
  // Cleared so that the 1 checked later can only come from the edit.
  MapChanged = 0;
  ASSERT_TRUE(form->form()->MM_AddMapDescr->isEnabled());
  // The runner takes the place of showing the dialog modally, so the trigger below returns without
  // a user. The reference cast throws if the command opens some other dialog.
  const auto previous = SetModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TMAPAddDescription&>(d);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Map Description"));
    EXPECT_EQ(dialog.form()->Edit1->text(), QStringLiteral("Old"));
    dialog.form()->Edit1->setText(QStringLiteral("Hills of the north"));
    dialog.form()->Button2->click();
    return d.result();
  });
  form->form()->MM_AddMapDescr->trigger();
  // Put back at once, so later dialogs do not run through this one's script.
  SetModalRunner(previous);
  EXPECT_EQ(MapDescription, QStringLiteral("Hills of the north"));
  EXPECT_EQ(MapChanged, 1);
  // The undo button's tooltip names the step it would take back.
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Map Description"));
  form->UnDoItClick();
  EXPECT_EQ(MapDescription, QStringLiteral("Old"));
}

TEST_F(SmallMapDialogsTest, CancelLeavesTheDescriptionEvenAfterTyping) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapDescription = QStringLiteral("Old");
  MapChanged = 0;
  TMAPAddDescription dialog(form.get());
  dialog.form()->Edit1->setText(QStringLiteral("New"));
  dialog.form()->Button1->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(MapDescription, QStringLiteral("Old"));
  EXPECT_EQ(MapChanged, 0);
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled());
}

TEST_F(SmallMapDialogsTest, TheInformationListShowsEveryLineInOrder) {
  MemoLines = {QStringLiteral("Hex 12: no base terrain"), QStringLiteral("Hex 40: no base terrain")};
  {
    TQOR_MemoForm memo(nullptr);
    EXPECT_EQ(memo.windowTitle(), QStringLiteral("Map Information"));
    EXPECT_EQ(memo.form()->Memo1->toPlainText(),
              QStringLiteral("Hex 12: no base terrain\nHex 40: no base terrain"));
    memo.form()->OkBtn->click();
    EXPECT_EQ(memo.result(), QDialog::Accepted);
  }
  // Showing and closing the list must not use up the lines.
  EXPECT_EQ(MemoLines.size(), 2u);
  MemoLines.clear();
  TQOR_MemoForm empty(nullptr);
  EXPECT_TRUE(empty.form()->Memo1->toPlainText().isEmpty());
}

TEST_F(SmallMapDialogsTest, PinLevelStepsWithinTheSetsLevels) {
  LevelCount levels(4);
  ZoomLevel = 2;
  TMapGetPinToLvl dialog(nullptr);
  Ui::TMapGetPinToLvl* ui = dialog.form();
  // The zoom level counts from 0 and the label from 1, so level 2 reads 3.
  EXPECT_EQ(ui->lblZmScale->text(), QStringLiteral("Level: 3"));
  ui->QZmP->click();
  EXPECT_EQ(ui->lblZmScale->text(), QStringLiteral("Level: 4"));
  EXPECT_FALSE(ui->QZmP->isEnabled());
  // The handler is called directly because a click on a disabled button does nothing. Three steps
  // lead from 4 to 1, and the other two must stay there.
  for (int i = 0; i < 5; ++i) dialog.QZmMClick();
  EXPECT_EQ(ui->lblZmScale->text(), QStringLiteral("Level: 1"));
  EXPECT_FALSE(ui->QZmM->isEnabled());
  ui->QZmP->click();
  ui->btnOk->click();
  // The result is the chosen level counted from 1, not QDialog's accepted code.
  EXPECT_EQ(dialog.result(), 2);
  TMapGetPinToLvl cancelled(nullptr);
  cancelled.form()->btnCancel->click();
  // Cancel gives -1, which cannot be mistaken for a level.
  EXPECT_EQ(cancelled.result(), -1);
  ZoomLevel = 0;
}

TEST_F(SmallMapDialogsTest, WithOneLevelOnlyTheFirstCanBeChosen) {
  LevelCount levels(1);
  ZoomLevel = 0;
  TMapGetPinToLvl dialog(nullptr);
  EXPECT_FALSE(dialog.form()->QZmP->isEnabled());
  EXPECT_FALSE(dialog.form()->QZmM->isEnabled());
  dialog.form()->btnOk->click();
  EXPECT_EQ(dialog.result(), 1);
}
