// The two picture imports of the symbol editor headless: picture files of a folder, and a
// sheet picture cut into a grid of symbols.
#include "MapGlobals.h"
#include "PictureBox.h"
#include "SheetPixels.h"
#include "SymImportSheet.h"
#include "SymLoadImages.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TSymImportSheet.h"
#include "ui_TSymLoadImages.h"

#include <QDir>
#include <QFile>

namespace {
// A failed ASSERT here leaves only this helper; the calling test carries on without the picture.
void SavePicture(const QString& path, int width, int height, QRgb colour, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(path, format)) << qPrintable(path);
}

QStringList Names(const QListWidget* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}
}  // namespace

class PictureImportTest : public SymbolEditorTest {
 protected:
  // Mixes readable pictures with entries that test the filter: a .jpeg, a text file, a folder
  // named like a picture, and a file with an upper-case extension but unreadable content. The open
  // files are closed when the function returns, so their content is on disk before a dialog reads
  // it.
  QString Folder() {
    const QString folder = temp.file("pictures/");
    QDir().mkpath(folder);
    SavePicture(folder + "a.bmp", 10, 10, qRgb(10, 20, 30), "BMP");
    SavePicture(folder + "a.png", 10, 10, qRgb(40, 50, 60), "PNG");
    SavePicture(folder + "Tiger.png", 100, 50, qRgb(200, 100, 0), "PNG");
    SavePicture(folder + "x.jpeg", 10, 10, qRgb(1, 1, 1), "JPEG");
    QFile broken(folder + "broken.PNG");
    EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("garbage");
    QFile notes(folder + "notes.txt");
    EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
    QDir().mkpath(folder + "sub.png");
    return folder;
  }
};

TEST_F(PictureImportTest, FolderListingKeepsPicturesAndImportsTheCheckedOnes) {
  UnitSet({20, 40}, 2);
  const QString folder = Folder();
  TSymLoadImages dialog;
  dialog.FormActivate();
  Ui::TSymLoadImages& f = *dialog.form();
  EXPECT_EQ(dialog.LevelWidths, (DynamicArray<int>{20, 40}));
  EXPECT_FALSE(f.Panel1->isEnabled());
  // The folder is answered without its final slash, and the label must show it with one, since
  // file names are appended directly to it.
  dialogs->answerFolder(folder.left(folder.size() - 1));
  dialog.btnSelectDirClick();
  EXPECT_EQ(dialogs->asked().back().kind, ScriptedDialogs::Kind::Folder);
  EXPECT_EQ(f.dirLbl->text(), folder);
  // Upper case sorts before lower case, so Tiger comes first. The .jpeg, the text file and the
  // folder are left out, while broken.PNG stays because listing goes by name and does not open the
  // file.
  EXPECT_EQ(Names(f.imgLstCB), (QStringList{"Tiger.png", "a.bmp", "a.png", "broken.PNG"}));
  EXPECT_EQ(dialog.SelectedImage, 0);
  EXPECT_TRUE(f.Panel1->isEnabled());
  // The 100 x 50 picture keeps its shape: 320 / 100 = 3.2 gives 320 x 160, and 40 / 100 = 0.4
  // gives 40 x 20.
  EXPECT_EQ(f.Image->picture().size(), QSize(320, 160));   // Tiger fitted into 320 x 320
  EXPECT_EQ(f.xImg->picture().size(), QSize(40, 20));      // and into the last level's cell
  // The second choice stretches the picture over the whole cell. The first is restored afterwards
  // because the import below relies on the kept shape.
  f.RadioButton2->click();
  EXPECT_EQ(f.xImg->picture().size(), QSize(40, 40));
  f.RadioButton1->click();
  // "+/-": with one checked it unchecks all; again, it checks all.
  f.imgLstCB->item(1)->setCheckState(Qt::Checked);
  dialog.btnSelAllClick();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.imgLstCB->item(i)->checkState(), Qt::Unchecked);
  dialog.btnSelAllClick();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.imgLstCB->item(i)->checkState(), Qt::Checked);
  // "Done" imports as "Import Images" does; the unreadable picture is named and left out.
  dialogs->expectSystemBox();
  f.Button2->click();
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(dialogs->asked().back().text, QStringLiteral("Error: Could not read the picture ") + folder + "broken.PNG");
  const symbol_data& set = UnitSymbolSets[0];
  // Two symbols were there and three of the four checked pictures could be read. Names drop the
  // extension and may repeat, so a.bmp and a.png both become "a".
  ASSERT_EQ(set.Symbols.size(), 5u);
  EXPECT_EQ(set.Symbols[2].Name, QStringLiteral("Tiger"));
  EXPECT_EQ(set.Symbols[3].Name, QStringLiteral("a"));
  EXPECT_EQ(set.Symbols[4].Name, QStringLiteral("a"));
  const QImage tiger = set.LevelImages[1].Sheet.copy(QRect(QPoint(set.Symbols[2].Left[1], set.Symbols[2].Top[1]),
                                                           QPoint(set.Symbols[2].Right[1], set.Symbols[2].Bottom[1])));
  EXPECT_EQ(tiger.size(), QSize(40, 40));
  // A picture of 40 x 20 in the middle of a 40 x 40 cell covers rows 10 to 29, so row 5 is black
  // margin and row 15 shows the picture.
  EXPECT_TRUE(IsPureBlack(tiger.pixel(5, 5)));
  EXPECT_EQ(tiger.pixel(5, 15), qRgb(200, 100, 0));
}

TEST_F(PictureImportTest, ImportMenuSavesTheSetAndOpensItsFirstSymbol) {
  UnitSet({20}, 1);
  const QString folder = Folder();
  Open(2);
  EXPECT_TRUE(ui().SE_ImportImages->isEnabled());
  EXPECT_TRUE(ui().ImportGameUnitSheet1->isEnabled());
  // The command blocks until its dialog closes, so the callback is installed first and plays the
  // user. It returns a number, which rules out ASSERT; the null check takes its place.
  RunModalFormsWith([&](QDialog& form) {
    auto* dialog = dynamic_cast<TSymLoadImages*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    dialog->FormActivate();
    dialogs->answerFolder(folder);
    dialog->btnSelectDirClick();
    dialog->form()->imgLstCB->item(0)->setCheckState(Qt::Checked);
    dialog->Button1Click();
    return dialog->result();
  });
  ui().SE_ImportImages->trigger();
  symbol_data read;
  // Reading the file back shows that the import was written to disk and not just added in memory.
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, read), 1);
  ASSERT_EQ(read.Symbols.size(), 2u);
  EXPECT_EQ(read.Symbols[1].Name, QStringLiteral("Tiger"));
  EXPECT_EQ(ui().SymGrid->rowCount(), 2);
  EXPECT_EQ(SymEdSymbol, 0);
}

TEST_F(PictureImportTest, PictureImportsAreOffWhileTheTerrainSetIsEdited) {
  TerrainSet(3, {20}, 2);
  UnitSet({20}, 1);
  // A unit set is loaded too, so the commands are off because of the kind being edited and not for
  // want of a set.
  Open(1);
  EXPECT_FALSE(ui().SE_ImportImages->isEnabled());
  EXPECT_FALSE(ui().ImportGameUnitSheet1->isEnabled());
  EXPECT_TRUE(ui().SE_MergeSyms->isEnabled());
}

// The sheet has a black first column and nine coloured ones, each with its own red value: 10, 30
// and so on up to 170. That makes a symbol cut from the wrong column show up by its colour.
TEST_F(PictureImportTest, SheetDialogFitsTheGridAndCutsNumberedSymbols) {
  UnitSet({40}, 1);
  const QString sheetPath = temp.file("sheet.png");
  QImage sheet(1000, 300, QImage::Format_RGB32);
  sheet.fill(qRgb(0, 0, 0));
  for (int column = 0; column < 9; ++column)
    FillPixels(sheet, QRect(100 + column * 100, 0, 100, 300), MakeColor(20 * column + 10, 100, 50));
  ASSERT_TRUE(sheet.save(sheetPath, "PNG"));

  TSymImportSheet dialog;
  dialog.FormShow();
  Ui::TSymImportSheet& f = *dialog.form();
  EXPECT_FALSE(f.cntrlPnl->isEnabled());
  EXPECT_FALSE(f.btnImport->isEnabled());
  dialogs->answerOpen(sheetPath);
  dialog.Button1Click();
  EXPECT_TRUE(f.cntrlPnl->isEnabled());
  EXPECT_TRUE(f.btnImport->isEnabled());
  // The grid starts as a single 100 x 100 cell in the top-left corner.
  EXPECT_EQ(dialog.Grid.Right(), 100);
  EXPECT_EQ(dialog.Grid.Bottom(), 100);
  f.udRegionX->setValue(100);
  f.udRegionWd->setValue(10);  // 100 + 10 x 100 is beyond 1000: lowered to 9
  EXPECT_EQ(dialog.Grid.Columns, 9);
  EXPECT_EQ(f.udRegionWd->value(), 9);
  f.udRegionHt->setValue(2);
  EXPECT_EQ(dialog.Grid.Bottom(), 200);
  // The preview shows the first symbol; the region outline is drawn in red on the sheet view.
  EXPECT_EQ(f.symImg->picture().pixel(100, 100), qRgb(10, 100, 50));
  // Sheet positions are divided by the scale to find them in the view. Rounding may move the line
  // by a pixel, so three rows are searched around row 200.
  const float scale = dialog.SheetScale();
  const int bottom = int(200 / scale);
  bool outlined = false;
  for (int y = bottom - 1; y <= bottom + 1; ++y)
    outlined |= dialog.SheetView.pixel(int(500 / scale), y) == qRgb(255, 0, 0);
  EXPECT_TRUE(outlined);
  // Ten pixels further down must not be red, or a view filled with red would pass as well.
  EXPECT_NE(dialog.SheetView.pixel(int(500 / scale), bottom + 10), qRgb(255, 0, 0));
  f.Edit1->setText(QStringLiteral("Counter"));
  dialog.btnImportClick();
  const symbol_data& set = UnitSymbolSets[0];
  // One symbol was there, and 9 columns by 2 rows add 18. They are cut row by row, so index 10 is
  // the first cell of the second row and has the first column's colour.
  ASSERT_EQ(set.Symbols.size(), 19u);
  EXPECT_EQ(set.Symbols[1].Name, QStringLiteral("Counter 1"));
  EXPECT_EQ(set.Symbols[18].Name, QStringLiteral("Counter 18"));
  // 100 x 100 into 40 x 40 fills the cell; symbol 10 starts the second row.
  const QImage tenth = set.LevelImages[0].Sheet.copy(set.Symbols[10].Left[0], set.Symbols[10].Top[0], 40, 40);
  EXPECT_EQ(RgbToTColor(tenth.pixel(0, 0)), MakeColor(10, 100, 50));
  // Opposite corners carry the colour, so no margin was left around the square picture.
  EXPECT_EQ(RgbToTColor(tenth.pixel(39, 39)), MakeColor(10, 100, 50));
  // The numbering starts at 1 again on the next import.
  f.udRegionWd->setValue(1);
  f.udRegionHt->setValue(1);
  dialog.btnImportClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols.back().Name, QStringLiteral("Counter 1"));
  dialog.Button2Click();
  EXPECT_EQ(dialog.result(), 1);
}

TEST_F(PictureImportTest, AnUnreadableSheetIsReportedAndTheDialogStaysEmpty) {
  UnitSet({40}, 1);
  const QString broken = temp.file("sheet.jpg");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("garbage");
  // The file object lives until the test ends, so it is closed by hand to get the bytes to disk
  // before the dialog reads them.
  file.close();
  TSymImportSheet dialog;
  dialog.FormShow();
  dialogs->answerOpen(broken);
  dialogs->expectSystemBox();
  dialog.Button1Click();
  EXPECT_EQ(dialogs->asked().back().text, QStringLiteral("Error: Could not read the picture ") + broken);
  EXPECT_FALSE(dialog.form()->btnImport->isEnabled());
  // Calls the handler directly, past the disabled button: without a sheet it must add nothing, and
  // the set keeps its one symbol.
  dialog.btnImportClick();
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 1u);
}
