// "Map Grid Numbering" on the sample map, driven through its handlers: sheets are added, edited
// and removed, every unsaved edit is asked about, and each stored change can be undone.
#include "HexLabels.h"
#include "MapEditFixture.h"
#include "MapSheetCommands.h"
#include "ModalDialogs.h"
#include "TMAPGridNumbering.h"
#include "ui_TMAPGridNumbering.h"
#include "ui_TMainForm.h"

namespace {
// Fixture for tests that share the global MapSheets list and, in one case, the program's modal
// runner. Both outlive a test, so TearDown puts them back and the next test starts without
// leftover sheets.
class MapSheetsDialogTest : public MapEditFixture {
 protected:
  // The runner is restored only if a test replaced it; otherwise previousRunner is still an empty
  // function, and installing that would overwrite the real one.
  void TearDown() override {
    if (runnerReplaced) SetModalRunner(previousRunner);
    MapSheets.clear();
    MapEditFixture::TearDown();
  }
  // Keeps the runner that was in place so TearDown can reinstall it. Call it once per test: a
  // second call would store the first test's lambda as the one to restore.
  void RunModalWith(std::function<int(QDialog&)> runner) {
    previousRunner = SetModalRunner(std::move(runner));
    runnerReplaced = true;
  }
  // Builds a sheet four columns wide (2 to 5) whose first row is always 3. The last row is
  // inclusive, so a height of 10 gives LastRow 3 + 10 - 1 = 12. Only the name, the first row
  // number and the height vary.
  static map_sheet_type_struct Sheet(const char* name, int startRow, int height) {
    map_sheet_type_struct s;
    s.Name = QString::fromLatin1(name);
    s.FirstColumn = 2;
    s.FirstRow = 3;
    s.LastColumn = 5;
    s.LastRow = 3 + height - 1;
    s.Flags = 0x7F;
    s.ColumnStart = 1;
    s.RowStart = startRow;
    s.ColumnChars = 2;
    s.RowChars = 2;
    return s;
  }
  std::function<int(QDialog&)> previousRunner;
  bool runnerReplaced = false;
};
}  // namespace

TEST_F(MapSheetsDialogTest, NewThenDoneAsksAndStoresTheDefaultSheet) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapSheets.clear();
  MapChanged = 0;
  ASSERT_TRUE(form->form()->MM_AddEditHexNumbering->isEnabled());
  // The menu item opens the dialog modally, so the checks have to run inside the runner. This flag
  // proves they did; without it a dialog that never opened would skip them unnoticed.
  bool ran = false;
  RunModalWith([&](QDialog& d) {
    auto& dialog = dynamic_cast<TMAPGridNumbering&>(d);
    Ui::TMAPGridNumbering* ui = dialog.form();
    ran = true;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Map Grid Numbering"));
    EXPECT_FALSE(ui->SaveBtn->isEnabled());
    EXPECT_FALSE(ui->RemBtn->isEnabled());
    EXPECT_FALSE(ui->StyleBox->isEnabled());
    EXPECT_FALSE(ui->SheetsBox->isEnabled());
    ui->NewBtn->click();
    EXPECT_EQ(ui->MSName->text(), QStringLiteral("New Sheet"));
    EXPECT_TRUE(ui->SaveBtn->isEnabled());
    // The answer is queued before the click because the question is asked, and must be answered,
    // while ExitBtn's click is still being handled.
    dialogs.answerButton(1);  // "Yes"
    ui->ExitBtn->click();
    return d.result();
  });
  form->form()->MM_AddEditHexNumbering->trigger();
  ASSERT_TRUE(ran);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Map Sheets"));
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Save changes to MapSheet?"));
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No"));
  ASSERT_EQ(MapSheets.size(), 1u);
  EXPECT_EQ(MapSheets[0].Name, QStringLiteral("New Sheet"));
  EXPECT_EQ(MapSheets[0].Flags, 0x7F);
  EXPECT_EQ(MapSheets[0].RowChars, 2);
  EXPECT_EQ(MapChanged, 1);
  // The stored sheet is one undo step.
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Map Sheets"));
  form->UnDoItClick();
  EXPECT_TRUE(MapSheets.empty());
}

TEST_F(MapSheetsDialogTest, AnsweringNoKeepsTheSheetsAsTheyWere) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapSheets = {Sheet("North", 1, 10), Sheet("South", 1, 4)};
  MapChanged = 0;
  TMAPGridNumbering dialog(form.get());
  Ui::TMAPGridNumbering* ui = dialog.form();
  ASSERT_EQ(ui->ShtLst->count(), 2);
  EXPECT_EQ(ui->MSName->text(), QStringLiteral("North"));
  // Height and width are derived from the inclusive corners: rows 3 to 12 make 10, columns 2 to 5
  // make 4. The last row's number is the start plus the height less one, 1 + 10 - 1 = 10.
  EXPECT_EQ(ui->HtL->text(), QStringLiteral("10"));
  EXPECT_EQ(ui->WdL->text(), QStringLiteral("4"));
  EXPECT_EQ(ui->PlayRw->value(), 3);
  EXPECT_EQ(ui->LRRV->text(), QStringLiteral("10"));
  ui->MSName->setText(QStringLiteral("Changed"));
  // QLineEdit sends textEdited only for typing, not for setText, so the signal is emitted by hand
  // to make the dialog see an edit.
  emit ui->MSName->textEdited(QStringLiteral("Changed"));
  dialogs.answerButton(2);  // "No"
  // Choosing another sheet with an edit pending raises the question. "No" drops the edit but still
  // moves on to South.
  dialog.ShtLstClick(1);
  EXPECT_EQ(ui->MSName->text(), QStringLiteral("South"));
  EXPECT_EQ(MapSheets[0].Name, QStringLiteral("North"));
  EXPECT_EQ(MapChanged, 0);
  dialog.ExitBtnClick();  // nothing changed since: no question
  EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(MapSheetsDialogTest, TurningTheRowsRoundKeepsTheirNumbersAtOppositeCorners) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapSheets = {Sheet("North", 1, 10)};
  TMAPGridNumbering dialog(form.get());
  Ui::TMAPGridNumbering* ui = dialog.form();
  // The corner numbers swap: rows that ran 1 to 10 downwards now run 10 to 1, so the stored
  // RowStart becomes 10 further down.
  ui->RwIncL->click();
  EXPECT_EQ(ui->TLRV->text(), QStringLiteral("10"));
  EXPECT_EQ(ui->LRRV->text(), QStringLiteral("1"));
  ui->AlCl->click();  // letters: the start column 1 reads B
  EXPECT_EQ(ui->TLCV->text(), QStringLiteral("B"));
  EXPECT_EQ(ui->LRCV->text(), QStringLiteral("E"));
  ui->RwCl->click();
  EXPECT_EQ(ui->SLB1->text(), QStringLiteral("Row"));
  ui->SaveBtn->click();
  ASSERT_EQ(MapSheets.size(), 1u);
  EXPECT_EQ(MapSheets[0].RowStart, 10);
  // Each of the three clicks clears one flag; the other bits of 0x7F must come through the save
  // untouched.
  EXPECT_EQ(MapSheets[0].Flags, 0x7F & ~(SheetRowsUp | SheetNumericColumns | SheetColumnFirst));
  EXPECT_FALSE(dialog.isChanged());
  // The stored sheet now labels its hexes that way: the top-left hex is row 10, column B.
  EXPECT_EQ(GetHexLabel(3 * MapData.Columns + 2), QStringLiteral("North 10 B"));
}

TEST_F(MapSheetsDialogTest, RemoveAsksAndShowsTheSheetBefore) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapSheets = {Sheet("North", 1, 10), Sheet("South", 1, 4), Sheet("East", 1, 4)};
  MapChanged = 0;
  TMAPGridNumbering dialog(form.get());
  Ui::TMAPGridNumbering* ui = dialog.form();
  // Starts from the last sheet, East at index 2, so that after its removal the one before it,
  // South at index 1, has to be shown.
  dialog.ShtLstClick(2);
  dialogs.answerButton(2);  // "Cancel"
  ui->RemBtn->click();
  EXPECT_EQ(MapSheets.size(), 3u);
  EXPECT_EQ(MapChanged, 0);
  dialogs.answerButton(1);
  ui->RemBtn->click();
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Are you sure you want to remove the MapSheet?"));
  ASSERT_EQ(MapSheets.size(), 2u);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(ui->MSName->text(), QStringLiteral("South"));
  EXPECT_EQ(dialog.shownSheet(), 1);
  // Each removal asks again, so each pass queues its own "Yes" before clicking.
  for (int i = 0; i < 2; ++i) {
    dialogs.answerButton(1);
    ui->RemBtn->click();
  }
  EXPECT_TRUE(MapSheets.empty());
  EXPECT_FALSE(ui->RemBtn->isEnabled());
  EXPECT_FALSE(ui->NameBox->isEnabled());
  // One undo brings back one sheet, not all three, because every removal is a separate step.
  form->UnDoItClick();
  EXPECT_EQ(MapSheets.size(), 1u);
}

TEST_F(MapSheetsDialogTest, FallingNumbersLimitTheHeight) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  MapSheets = {Sheet("North", 5, 3)};
  TMAPGridNumbering dialog(form.get());
  Ui::TMAPGridNumbering* ui = dialog.form();
  ui->RwIncL->click();  // rows now fall from 7 to 5
  ASSERT_EQ(ui->TLRV->text(), QStringLiteral("7"));
  ui->HtL->setText(QStringLiteral("9"));
  emit ui->HtL->textEdited(QStringLiteral("9"));  // 7 + 1 rows can count down to 0: 9 is too many
  // A refused height is replaced by the last valid one, here the original 3. A height of 8 is the
  // limit: 7 - 8 + 1 = 0 in the bottom row.
  EXPECT_EQ(ui->HtL->text(), QStringLiteral("3"));
  ui->HtL->setText(QStringLiteral("8"));
  emit ui->HtL->textEdited(QStringLiteral("8"));
  EXPECT_EQ(ui->HtL->text(), QStringLiteral("8"));
  EXPECT_EQ(ui->LRRV->text(), QStringLiteral("0"));
}
