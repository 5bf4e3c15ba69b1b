// The link dialogs on the sample map: line overlay links edited and saved, symbols generated
// from lines and sides, elevation shading from a list of symbols, and the main window's
// commands that open them.
#include "ElevationShading.h"
#include "LayerAccess.h"
#include "LineSymLinks.h"
#include "MapEditFixture.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "TMAPLinkSidesAndSymbols.h"
#include "TMAPLinkSymsAndElevations.h"
#include "TQORLineSideSyms.h"
#include "TerrainSetLink.h"
#include "ui_TMAPLinkSidesAndSymbols.h"
#include "ui_TMAPLinkSymsAndElevations.h"
#include "ui_TMainForm.h"
#include "ui_TQORLineSideSyms.h"

#include <QAction>

namespace {

// Fixture that opens the sample map and starts without links or link file names. Those live in
// globals shared by the dialogs, so they are cleared both before and after a test. Dialogs that
// change what the map shows receive the redraw callback, which only counts its calls.
class LinkDialogsTest : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the map
    // would be opened in a skipped test.
    if (IsSkipped()) return;
    form = make();
    ASSERT_EQ(form->OpenMap(sample, false), 1);
    // Cleared after the map is open, so that nothing set while opening it is left in the tables.
    LineSymLinks.clear();
    LineSymLinkFile.clear();
    SymElevLinkFile.clear();
    redraw = [this] { ++redraws; };
  }
  void TearDown() override {
    // The form goes first, while the globals and the base fixture it was made with still stand.
    form.reset();
    LineSymLinks.clear();
    LineSymLinkFile.clear();
    SymElevLinkFile.clear();
    MapEditFixture::TearDown();
  }
  std::unique_ptr<TMainForm> form;
  std::function<void()> redraw;
  int redraws = 0;
};

// ---- generating symbols ----

TEST_F(LinkDialogsTest, LinesBecomeTheirLinkedSymbolsOnceAndVisibilityComesBack) {
  const int lines = LayerNamed("Roads and Rivers");
  const int features = LayerNamed("Terrain Features");
  ASSERT_GE(lines, 0);
  ASSERT_GE(features, 0);
  // A second line layer, hidden, to switch between.
  const int second = AllocHexLineLayer();
  // Pushed at the back of the draw order, the new layer becomes the topmost and so takes row 0 of
  // the source list.
  LayerDrawOrder.push_back(second);
  MapLayers[size_t(second)].Name = QStringLiteral("Second Lines");
  MapLayers[size_t(second)].On = 0;
  MapLayers[size_t(lines)].On = 1;
  const int hex = 5;
  MapLayers[size_t(lines)].HexLines[hex] = {hxline_struct{2, 0x04, 0x20}};  // a trail
  // A symbol already in the hex shows that generated ones are added behind it and do not replace
  // it.
  MapLayers[size_t(features)].Symbols[hex] = {1};
  InitLineSymLinks();
  // The first index is the line definition, 2 for the trail, and the second the configuration.
  // Configuration 4 is linked to symbol 3 and configuration 7 to symbol 2.
  LineSymLinks[2][4] = 3;
  LineSymLinks[2][7] = 2;

  TQORLineSideSyms dialog(form.get(), redraw);
  // Mode 1 generates from lines and mode 2 from sides. It is set before the dialog is shown, as it
  // decides the title and the source layers listed.
  dialog.SetMode(1);
  dialog.show();
  Ui::TQORLineSideSyms* ui = dialog.form();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generate Line Symbols"));
  EXPECT_EQ(ui->Label1->text(), QStringLiteral("Source Line Layers"));
  ASSERT_EQ(ui->SrcLyrs->count(), 2);
  EXPECT_EQ(ui->SrcLyrs->item(0)->text(), QStringLiteral("Second Lines"));  // topmost first
  const int featuresRow = RowOf(ui->DstLyrs, QStringLiteral("Terrain Features"));
  ASSERT_GE(featuresRow, 0);

  // Choosing the second layer shows it; choosing the first then hides it again.
  ui->SrcLyrs->setCurrentRow(0);
  // The handler is called directly, because setting the current row from code is not a click.
  dialog.SrcLyrsClick();
  EXPECT_EQ(MapLayers[size_t(second)].On, 1);
  ui->SrcLyrs->setCurrentRow(1);
  dialog.SrcLyrsClick();
  EXPECT_EQ(MapLayers[size_t(second)].On, 0);
  EXPECT_EQ(MapLayers[size_t(lines)].On, 1);
  EXPECT_GE(redraws, 2);

  const int trailRow = RowOf(ui->ItmLst, QStringLiteral("Trail"));
  ASSERT_GE(trailRow, 0);
  // Nothing ticked: nothing happens.
  ui->DstLyrs->setCurrentRow(featuresRow);
  ui->MveBtn->click();
  EXPECT_EQ(MapLayers[size_t(features)].Symbols[hex], (map_ter_sym_struct{1}));
  ui->ItmLst->item(trailRow)->setCheckState(Qt::Checked);
  ui->MveBtn->click();
  // The symbols follow the order of the configurations, 4 before 7, so 3 comes before 2 and the
  // result is not sorted by symbol number.
  EXPECT_EQ(MapLayers[size_t(features)].Symbols[hex], (map_ter_sym_struct{1, 3, 2}));
  // The return value counts added symbols. Both are in the hex already, so a repeat gives 0 and no
  // duplicates.
  EXPECT_EQ(dialog.GenerateSymbols(), 0);  // a second run adds nothing
  EXPECT_EQ(MapLayers[size_t(features)].Symbols[hex], (map_ter_sym_struct{1, 3, 2}));

  // The close box puts the layers back too.
  MapLayers[size_t(lines)].On = 0;
  // Both flags now stand opposite to their state when the dialog opened, so closing it has
  // something to restore.
  MapLayers[size_t(second)].On = 1;
  dialog.close();
  EXPECT_EQ(MapLayers[size_t(lines)].On, 1);
  EXPECT_EQ(MapLayers[size_t(second)].On, 0);
}

TEST_F(LinkDialogsTest, SidesModeListsSideLayersAndAddsTheirSymbolsInSideOrder) {
  const int sides = LayerNamed("Hex Sides");
  const int features = LayerNamed("Terrain Features");
  ASSERT_GE(sides, 0);
  // The owned side bits of the grid, lowest first.
  const int grid = TerrainGridType();
  // The lowest owned side bit is 1, 8 or 64 depending on the grid type.
  const int first = grid == 1 ? 1 : grid == 2 ? 8 : 64;
  // Normally this is two bits above the first: 1 gives 4 and 8 gives 32. For grid type 3 that
  // would be 256, beyond a byte, so the next bit, 128, is used.
  const int third = grid == 3 ? 128 : first * 4;
  const int hex = 7;
  MapLayers[size_t(sides)].HexSides[hex] = {hxside_struct{3, uint8_t(first | third)}};
  MapLayers[size_t(features)].Symbols[hex].clear();
  InitLineSymLinks();
  // Each side gets a different symbol, so the result tells which sides were read.
  LineSymLinks[3][0] = 4;
  LineSymLinks[3][1] = 6;
  LineSymLinks[3][2] = 5;
  const bool sidesShown = MapLayers[size_t(sides)].On;
  {
    TQORLineSideSyms dialog(form.get(), redraw);
    dialog.SetMode(2);
    dialog.show();
    Ui::TQORLineSideSyms* ui = dialog.form();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generate Side Symbols"));
    ASSERT_EQ(ui->SrcLyrs->count(), 1);
    ui->SrcLyrs->setCurrentRow(0);
    dialog.SrcLyrsClick();
    const int wallRow = RowOf(ui->ItmLst, QStringLiteral("Wall"));
    ASSERT_GE(wallRow, 0);
    ui->ItmLst->item(wallRow)->setCheckState(Qt::Checked);
    ui->DstLyrs->setCurrentRow(RowOf(ui->DstLyrs, QStringLiteral("Terrain Features")));
    ui->MveBtn->click();
    // Flipped on purpose, so that Done has to bring the old visibility back.
    MapLayers[size_t(sides)].On = !sidesShown;
    ui->DneBtn->click();
  }
  // The first bit is configuration 0, symbol 4. The other is configuration 2, symbol 5, except for
  // grid type 3, where bit 128 is the second side and so configuration 1, symbol 6.
  const map_ter_sym_struct expected = grid == 3 ? map_ter_sym_struct{4, 6} : map_ter_sym_struct{4, 5};
  EXPECT_EQ(MapLayers[size_t(features)].Symbols[hex], expected);
  EXPECT_EQ(MapLayers[size_t(sides)].On, sidesShown);
}

TEST_F(LinkDialogsTest, AMapWithoutSourceLayersListsNothing) {
  // The loop runs over a copy, because freeing a layer rebuilds LayerDrawOrder while the loop is
  // under way.
  for (int slot : DynamicArray<int>(LayerDrawOrder))
    if (MapLayers[size_t(slot)].Kind == LayerHexLines) FreeLayerAndRebuildDrawOrder(slot);
  TQORLineSideSyms dialog(form.get(), redraw);
  dialog.SetMode(1);
  dialog.show();
  EXPECT_EQ(dialog.form()->SrcLyrs->count(), 0);
  // Without a source layer the destination list stays empty too, even though the map still has
  // symbol layers.
  EXPECT_EQ(dialog.form()->DstLyrs->count(), 0);
  EXPECT_EQ(dialog.GenerateSymbols(), 0);
}

// ---- elevation shading ----

TEST_F(LinkDialogsTest, ShadingFromAListOfSymbolsAndItsFile) {
  const int elevation = LayerNamed("Elevation");
  ASSERT_GE(elevation, 0);
  // Flattening the layer first leaves exactly the heights 0, 40 and 100, which gives the minimum,
  // the maximum and the count of three values below.
  for (int& height : MapLayers[size_t(elevation)].Elevations) height = 0;
  MapLayers[size_t(elevation)].Elevations[0] = 100;
  MapLayers[size_t(elevation)].Elevations[1] = 40;
  TMAPLinkSymsAndElevations dialog(form.get(), redraw);
  Ui::TMAPLinkSymsAndElevations* ui = dialog.form();
  EXPECT_EQ(dialog.elevationLayer, elevation);
  EXPECT_EQ(ui->Label4->text(), QStringLiteral("Min Map Elevation: 0"));
  EXPECT_EQ(ui->Label5->text(), QStringLiteral("Max Map Elevation: 100"));
  EXPECT_EQ(ui->Label9->text(), QStringLiteral("No. of Elevation Vals: 3"));
  EXPECT_FALSE(ui->UpdateNow->isEnabled());
  ASSERT_GE(ui->SymBox->count(), 2);
  // Rows of SymBox match availableSymbols by index. The numbers are taken now, since adding the
  // symbols removes them from the offer.
  const int low = dialog.availableSymbols[0];
  const int high = dialog.availableSymbols[1];
  ui->SymBox->item(0)->setSelected(true);
  ui->SymBox->item(1)->setSelected(true);
  ui->AddNow->click();
  // The order of the links matters: the first symbol stands for the lowest band of heights.
  EXPECT_EQ(dialog.elevationLinks, (DynamicArray<int>{low, high}));
  EXPECT_EQ(ui->ListBox->count(), 2);
  EXPECT_EQ(RowOf(ui->SymBox, TerrainSymbolName(low)), -1);  // no longer offered
  EXPECT_TRUE(ui->UpdateNow->isEnabled());
  // The range 0 to 100 is shared by two symbols, 100 / 2 = 50, so row 1 covers 50 to 100.
  EXPECT_EQ(ui->Label7->text(), QStringLiteral("Elevation Range Per Symbol: 50"));
  ui->ListBox->setCurrentRow(1);
  EXPECT_EQ(ui->ElevOfSelectedText->text(), QStringLiteral("Elev of Selected Symbol: 50 - 100"));

  // Update, then save the list: Yes, a path.
  const QString file = folder.file("Maps/heights.qex");
  // Answers are used in the order queued: Yes to the question whether to save, then the path for
  // the save dialog.
  dialogs.answerStandard(StandardButton::Yes).answerSave(file);
  ui->UpdateNow->click();
  const int shading = LayerNamed("Elevation Shading");
  ASSERT_GE(shading, 0);
  // Height 100 is the very top of the range and must fall in the last band. Plain division, 100 /
  // 50 = 2, would point past the two symbols. Heights 40 and 0 lie below 50 and get the low one.
  EXPECT_EQ(MapLayers[size_t(shading)].Symbols[0], (map_ter_sym_struct{high}));
  EXPECT_EQ(MapLayers[size_t(shading)].Symbols[1], (map_ter_sym_struct{low}));
  EXPECT_EQ(MapLayers[size_t(shading)].Symbols[2], (map_ter_sym_struct{low}));
  // Index 0 is the question answered with Yes, so the save dialog is index 1.
  EXPECT_EQ(dialogs.asked()[1].file.title, QStringLiteral("Save Links As"));
  EXPECT_EQ(dialogs.asked()[1].file.filter,
            QStringLiteral("QOR Sym/Elev Link Files (*.QEX)|*.QEX|All Files (*.*)|*.*"));
  EXPECT_EQ(SymElevLinkFile, file);
  // The file is made of big-endian 32-bit words: a leading 3, the number of links, here 2, then
  // the symbol numbers in list order.
  QByteArray expected = Hex("00 00 00 03 00 00 00 02");
  // Each number is padded to eight hex digits, so symbol 5 becomes 00 00 00 05.
  for (int v : {low, high})
    expected += QByteArray::fromHex(QByteArray::number(v, 16).rightJustified(8, '0'));
  EXPECT_EQ(ReadAllBytes(file), expected);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LinkDialogsTest, AFailedListSaveIsReportedKeepsTheFileAndTheDialog) {
  TMAPLinkSymsAndElevations dialog(form.get(), redraw);
  dialog.elevationLinks = {0, 1};
  // No elevation layer to shade, so the only write that meets the full disk is the list's (the
  // shading's undo snapshot would meet it first).
  dialog.elevationLayer = -1;
  const QString file = folder.file("Maps/heights.qex");
  WriteAllBytes(file, "old");
  dialogs.answerStandard(StandardButton::Yes).answerSave(file).expectSystemBox();
  // The dialog has to be visible beforehand, or the later check that it stayed open would prove
  // nothing.
  dialog.setVisible(true);
  {
    // Two links need 16 bytes, four words of four, so a limit of 4 stops the write early.
    FileSizeLimit full(4);
    dialog.UpdateNowClick();
  }
  EXPECT_EQ(ReadAllBytes(file), QByteArray("old"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialogs.asked().back().text.startsWith(QStringLiteral("Could not save the link file")));
}

TEST_F(LinkDialogsTest, ALoadedListDropsSymbolsTheSetDoesNotHold) {
  const int count = TerrainSymbolCount();
  const QString file = folder.file("Maps/loaded.qex");
  // Valid symbols run from 0 to count - 1, so count itself is already out of range. Two of the
  // four entries are dropped, and 1 and 2 keep their order.
  ASSERT_TRUE(WriteSymElevLinkFile(file, {1, count + 5, count, 2}));
  TMAPLinkSymsAndElevations dialog(form.get(), redraw);
  dialogs.answerOpen(file).answerStandard(StandardButton::Ok);
  dialog.OpenFile->trigger();
  EXPECT_EQ(dialog.elevationLinks, (DynamicArray<int>{1, 2}));
  EXPECT_EQ(dialog.form()->ListBox->count(), 2);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].file.title, QStringLiteral("Open Link File"));
  EXPECT_EQ(dialogs.asked()[1].text,
            QStringLiteral("2 symbols used as elevation links in the file were found to be  \n\r"
                           "'Out of Bounds', in that they do not exist in the currently loaded  \n\r"
                           "symbol set.  They entries have been deleted fromt he list."));
  EXPECT_TRUE(dialog.form()->UpdateNow->isEnabled());

  // A damaged file is refused with a box and the list stays.
  WriteAllBytes(file, Hex("00 00 00 03 7F FF FF FF 00 00 00 01"));
  // The second word of the damaged file announces 2147483647 links where only one follows. The
  // reader must refuse that before the list in use is touched.
  dialogs.answerOpen(file).expectSystemBox();
  dialog.LoadLinkFile();
  EXPECT_EQ(dialog.elevationLinks, (DynamicArray<int>{1, 2}));
}

TEST_F(LinkDialogsTest, ListRowsMoveAndClear) {
  TMAPLinkSymsAndElevations dialog(form.get(), redraw);
  Ui::TMAPLinkSymsAndElevations* ui = dialog.form();
  dialog.elevationLinks = {0, 1, 2, 3};
  // The links were set straight on the field, so the list box has to be filled from them before
  // rows can be selected.
  dialog.FillLinkedList();
  ui->ListBox->item(2)->setSelected(true);
  ui->ListBox->item(3)->setSelected(true);
  // Rows 2 and 3 move up together past link 1: 0, 1, 2, 3 becomes 0, 2, 3, 1.
  ui->Up->click();
  EXPECT_EQ(dialog.elevationLinks, (DynamicArray<int>{0, 2, 3, 1}));
  // The moved rows are still selected, and would move along with row 0 if the selection were not
  // cleared.
  ui->ListBox->clearSelection();
  ui->ListBox->item(0)->setSelected(true);
  ui->Down->click();
  EXPECT_EQ(dialog.elevationLinks, (DynamicArray<int>{2, 0, 3, 1}));
  // The selection went down with link 0 to row 1, so that is the link removed.
  ui->ClearThis->click();
  EXPECT_EQ(dialog.elevationLinks, (DynamicArray<int>{2, 3, 1}));
  // Clearing the list asks first. The first click is cancelled and leaves three links, the second
  // is confirmed and empties it.
  dialogs.answerStandard(StandardButton::Cancel).answerStandard(StandardButton::Ok);
  ui->Clear->click();
  EXPECT_EQ(dialog.elevationLinks.size(), 3u);
  ui->Clear->click();
  EXPECT_TRUE(dialog.elevationLinks.empty());
  EXPECT_FALSE(ui->UpdateNow->isEnabled());
}

// ---- the link editor ----

TEST_F(LinkDialogsTest, EditorAssignsSavesAndAsksOnDone) {
  TMAPLinkSidesAndSymbols dialog(form.get());
  ASSERT_FALSE(dialog.openFailed);
  Ui::TMAPLinkSidesAndSymbols* ui = dialog.form();
  const int configurations = LineConfigurationCount(TerrainGridType());
  // The fixture left the table empty, so building the dialog must have made it: one entry per line
  // definition, each with a NoLinkSymbol for every configuration.
  ASSERT_EQ(LineSymLinks.size(), LineDefinitions.size());
  EXPECT_EQ(LineSymLinks[0], line_to_sym_link_struct(size_t(configurations), NoLinkSymbol));
  ASSERT_EQ(ui->Tab1->count(), int(LineDefinitions.size()));
  EXPECT_EQ(ui->Tab1->tabText(1), QStringLiteral("River"));
  EXPECT_EQ(ui->Label4->text(), QStringLiteral("(Road)"));
  ASSERT_EQ(ui->ListBox1->count(), configurations);
  EXPECT_EQ(ui->ListBox1->item(0)->text(), QStringLiteral("    Side: SW"));

  // The tab picks the line definition and the list row the configuration, so the link assigned
  // next is LineSymLinks[1][3].
  ui->Tab1->setCurrentIndex(1);
  ui->ListBox1->setCurrentRow(3);
  EXPECT_FALSE(dialog.configurationPreview().isNull());
  const int row = 1;
  ui->TerLst->setCurrentRow(row);
  // A row of the terrain list is not itself a symbol number, so it is translated through
  // listedSymbols.
  const int symbol = dialog.listedSymbols[row];
  dialog.AssignClick();
  EXPECT_EQ(LineSymLinks[1][3], symbol);
  EXPECT_EQ(ui->ListBox1->item(3)->text(),
            QStringLiteral("*** ") + GetLineConfigurationName(3) + QStringLiteral("  (Symbol = ") +
                TerrainSymbolName(symbol) + QStringLiteral(")  ***"));
  // Button1 takes a link away, and is enabled only while the selected configuration has one.
  EXPECT_TRUE(ui->Button1->isEnabled());
  EXPECT_TRUE(dialog.linksChanged);

  // Saved where the user says; the bytes are the table's.
  const QString file = folder.file("Maps/links.qcx");
  // Two answers are needed: the path for the save dialog, then a button on the form that reports
  // the saved file.
  dialogs.answerSave(file).answerButton(1);
  ui->Button5->click();
  EXPECT_EQ(dialogs.asked()[0].file.title, QStringLiteral("Save Links As"));
  // The suggested name is the map's own path with the extension changed to .QCX.
  EXPECT_EQ(dialogs.asked()[0].file.fileName, ChangeFileExt(MapPath, QStringLiteral(".QCX")));
  EXPECT_EQ(dialogs.asked()[1].form.text,
            QStringLiteral("Line overlay definitions saved to file:\n\r") + file);
  DynamicArray<line_to_sym_link_struct> read;
  QString error;
  ASSERT_EQ(ParseLineSymLinkFile(file, read, error), 1);
  EXPECT_EQ(read, LineSymLinks);

  // "None" takes the link away again.
  ui->Button1->click();
  EXPECT_EQ(LineSymLinks[1][3], NoLinkSymbol);
  EXPECT_FALSE(ui->Button1->isEnabled());

  // Done after a change asks; OK writes the file now known without asking for a path.
  dialogs.answerStandard(StandardButton::Ok).answerButton(1);
  ui->Button3->click();
  // Indexes 0 and 1 belong to the earlier save, as the list of asked boxes is never reset within
  // the test.
  EXPECT_EQ(dialogs.asked()[2].text, QStringLiteral("Save line-symbol link changes to file?"));
  ASSERT_EQ(ParseLineSymLinkFile(file, read, error), 1);
  EXPECT_EQ(read[1][3], NoLinkSymbol);
}

TEST_F(LinkDialogsTest, AListNotReadKeepsTheLinksInUseAndTheNameOfTheirFile) {
  TMAPLinkSidesAndSymbols dialog(form.get());
  const QString good = folder.file("Maps/links.qcx");
  DynamicArray<line_to_sym_link_struct> table = LineSymLinks;
  ASSERT_FALSE(table.empty());
  // One changed entry makes the file differ from the table in use, so a load that did nothing
  // would be noticed.
  table[0][0] = 7;
  ASSERT_TRUE(WriteLineSymLinkTable(good, table).written());
  dialogs.answerOpen(good);
  dialog.OpenFileClick();
  ASSERT_EQ(LineSymLinks, table);
  ASSERT_EQ(LineSymLinkFile, good);

  const QString damaged = folder.file("Maps/damaged.qcx");
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  WriteAllBytes(damaged, QByteArray("\x00\x05", 2));  // five entries announced, none there
  dialogs.answerOpen(damaged).expectSystemBox();
  dialog.OpenFileClick();
  EXPECT_EQ(LineSymLinks, table);
  EXPECT_EQ(LineSymLinkFile, good) << "the links in use still came from the first list";

  // An empty answer stands for Cancel, which must leave both the links and their file name alone,
  // just as the damaged file did.
  dialogs.answerOpen(std::nullopt);  // cancelled
  dialog.OpenFileClick();
  EXPECT_EQ(LineSymLinks, table);
  EXPECT_EQ(LineSymLinkFile, good);
}

TEST_F(LinkDialogsTest, EditorErrorsFindAndClearAll) {
  TMAPLinkSidesAndSymbols dialog(form.get());
  Ui::TMAPLinkSidesAndSymbols* ui = dialog.form();
  dialogs.answerStandard(StandardButton::Ok);
  ui->TerLst->clearSelection();
  // With no current row there is no symbol to assign, and that is reported in a box.
  ui->TerLst->setCurrentRow(-1);
  dialog.AssignClick();
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("No Symbol was selected."));
  dialogs.answerStandard(StandardButton::Ok);
  ui->ListBox1->setCurrentRow(-1);
  // The symbol is passed in directly, so the missing configuration is the only thing left to
  // complain about.
  dialog.AssignSymbolToConfiguration(1);
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("No Line Configuration was selected."));

  // The find box matches the start of a name in any letter case.
  ui->FindEdit->setText(QStringLiteral("wAT"));
  ASSERT_GE(ui->TerLst->currentRow(), 0);
  EXPECT_EQ(ui->TerLst->currentItem()->text(), QStringLiteral("Water"));
  ui->FindEdit->setText(QStringLiteral("zzz"));
  // A text that matches nothing leaves the row found before selected.
  EXPECT_EQ(ui->TerLst->currentItem()->text(), QStringLiteral("Water"));

  // Set behind the dialog's back, so there is a link for the clear-all button to remove once the
  // question is confirmed.
  LineSymLinks[0][0] = 1;
  dialogs.answerStandard(StandardButton::Ok);
  ui->Button4->click();
  EXPECT_EQ(LineSymLinks[0][0], NoLinkSymbol);
  EXPECT_TRUE(dialog.linksChanged);
}

TEST_F(LinkDialogsTest, EditorRefusesAMapWithoutLineTypes) {
  // Emptied before the dialog is built, since the check is made in the constructor. It reports
  // through openFailed, which a caller must read before showing the dialog.
  LineDefinitions.clear();
  dialogs.answerStandard(StandardButton::Ok);
  TMAPLinkSidesAndSymbols dialog(form.get());
  EXPECT_TRUE(dialog.openFailed);
  EXPECT_EQ(dialogs.asked()[0].text,
            QStringLiteral("At least one valid line type must be defined before this routine can be used"));
}

TEST_F(LinkDialogsTest, ConfigurationPreviewDrawsTheSideOrLines) {
  const QImage side = DrawConfigurationPreview(1, 2);  // N side: the top edge
  EXPECT_EQ(side.pixel(45, 0), qRgb(255, 255, 0));
  // The centre keeps the darker colour, so a side is drawn at the edge only.
  EXPECT_EQ(side.pixel(45, 45), qRgb(128, 128, 0));
  const QImage line = DrawConfigurationPreview(1, 3);  // centre to N
  EXPECT_EQ(line.pixel(45, 20), qRgb(255, 255, 0));
  // Column 45 runs through the centre: y = 20 lies in the upper half and y = 70 in the lower, so a
  // line to N colours only the first. The N and S pair below colours both.
  EXPECT_NE(line.pixel(45, 70), qRgb(255, 255, 0));
  const QImage pair = DrawConfigurationPreview(1, 11);  // N and S
  EXPECT_EQ(pair.pixel(45, 20), qRgb(255, 255, 0));
  EXPECT_EQ(pair.pixel(45, 70), qRgb(255, 255, 0));
}

// ---- the commands ----

TEST_F(LinkDialogsTest, TheCommandsOpenTheirDialogs) {
  QStringList shown;
  auto previous = SetModalRunner([&shown](QDialog& dialog) {
    shown << dialog.windowTitle();
    return 0;
  });
  Ui::TMainForm* ui = form->form();
  // The titles are compared in this order. The two generate commands open the same dialog class,
  // so their different titles show that each passes its own mode.
  for (QAction* action : {ui->MM_OverlaySyms, ui->MM_GenLineSyms, ui->MM_GenSideSyms,
                          ui->MM_AutoSetElevationShading}) {
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    action->trigger();
  }
  SetModalRunner(previous);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Link HexLines Types And Symbols"),
                                QStringLiteral("Generate Line Symbols"),
                                QStringLiteral("Generate Side Symbols"),
                                QStringLiteral("Link Symbols And Elevations")}));
}

}  // namespace
