// The "Map Layers" dialog: the list in drawing order, priority moves, the active layer's row,
// renames kept only when stored, additions, and every change undoable.
#include "LayerDialogCommands.h"
#include "MapEditFixture.h"
#include "MapFile.h"
#include "HexEdits.h"
#include "MapLayers.h"
#include "MapViewState.h"
#include "TMAPEditLayers.h"
#include "ui_TMAPEditLayers.h"
#include "ui_TMainForm.h"

namespace {
// Fixture for tests that drive the layer dialog through its widgets and then read the globals it
// edits. LayerDrawOrder holds slots of MapLayers from bottom to top, while the dialog lists them
// top first, so with three layers row r stands for LayerDrawOrder[2 - r]. Open must run before a
// dialog is built, because the expected names and rows rest on its A, B, C.
class LayerManagerTest : public MapEditFixture {
 protected:
  // The sample map with its layers renamed A (bottom), B, C (top) and no others.
  std::unique_ptr<TMainForm> Open() {
    auto form = make();
    EXPECT_EQ(form->OpenMap(sample, false), 1);
    while (LayerDrawOrder.size() > 3) FreeLayerAndRebuildDrawOrder(LayerDrawOrder.back());
    // A sample with fewer than three layers is filled up with symbol layers. The new slot is
    // pushed onto the order here, since the size of the order is what ends the loop.
    while (LayerDrawOrder.size() < 3) {
      const int slot = AllocSymbolLayer();
      LayerDrawOrder.push_back(slot);
    }
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) MapLayers[size_t(LayerDrawOrder[size_t(i)])].Name = QLatin1String(names[i]);
    return form;
  }
  static QStringList Rows(Ui::TMAPEditLayers* ui) {
    QStringList rows;
    for (int i = 0; i < ui->Layers->count(); ++i) rows << ui->Layers->item(i)->text();
    return rows;
  }
  // Bottom first, so the reverse of Rows: A, B, C here is C, B, A in the dialog.
  static QStringList DrawOrderNames() {
    QStringList names;
    for (int slot : LayerDrawOrder) names << MapLayers[size_t(slot)].Name;
    return names;
  }
  // Comparing whole map files catches a change anywhere in what is saved, not just in the layers.
  QByteArray Snapshot() {
    EXPECT_EQ(WriteMapFileCopy(folder.file("now.qm3")), 1);
    return ReadAllBytes(folder.file("now.qm3"));
  }
};
}  // namespace

TEST_F(LayerManagerTest, TopLayerFirstAndPriorityMovesAreUndoable) {
  auto form = Open();
  EXPECT_TRUE(form->form()->MM_ViewEditLayers->isEnabled());
  const QByteArray before = Snapshot();
  TMAPEditLayers dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPEditLayers* ui = dialog.form();
  EXPECT_EQ(Rows(ui), (QStringList{"C", "B", "A"}));
  // Row 2 is A, at index 0 of the draw order. Moving it up swaps it with B at index 1, and the
  // selection follows A to row 1.
  ui->Layers->setCurrentRow(2);
  ui->MoveUp->click();
  EXPECT_EQ(DrawOrderNames(), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(Rows(ui), (QStringList{"C", "A", "B"}));
  EXPECT_EQ(ui->Layers->currentRow(), 1);
  EXPECT_EQ(MapChanged, 1);
  ui->Layers->setCurrentRow(0);
  ui->MoveUp->click();  // the top row stays
  EXPECT_EQ(DrawOrderNames(), (QStringList{"B", "A", "C"}));
  // One undo must be enough to get the old bytes back, so the refused move of the top row may not
  // have left a step of its own.
  form->UnDoItClick();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(LayerManagerTest, TheActiveLayerCanNeitherGoNorBeSwitchedOff) {
  auto form = Open();
  // Index 1 is B, shown in row 1. It is made active before the dialog is built.
  ActiveLayer = LayerDrawOrder[1];
  TMAPEditLayers dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPEditLayers* ui = dialog.form();
  EXPECT_TRUE(ui->XLayer->isEnabled());
  ui->Layers->setCurrentRow(1);
  EXPECT_FALSE(ui->XLayer->isEnabled());
  EXPECT_FALSE(ui->CheckBox1->isEnabled());
  // Row 0 is C, which is not active, so it can be switched off and then deleted.
  ui->Layers->setCurrentRow(0);
  ui->CheckBox1->click();
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder[2])].On, 0);
  ui->XLayer->click();
  EXPECT_EQ(DrawOrderNames(), (QStringList{"A", "B"}));
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Delete Layer"));
  form->UnDoItClick();
  EXPECT_EQ(DrawOrderNames(), (QStringList{"A", "B", "C"}));
  // ActiveLayer is a global that outlives the form. It goes back to -1, which is no slot index.
  ActiveLayer = -1;
}

TEST_F(LayerManagerTest, ARenameIsKeptOnlyOnceStored) {
  auto form = Open();
  {
    TMAPEditLayers dialog(form.get());
    dialog.FormActivate();
    // Setting the text alone stores nothing, so closing the dialog drops it.
    dialog.form()->Edit1->setText(QStringLiteral("Lost"));
    dialog.reject();
    EXPECT_EQ(dialog.result(), -1);
  }
  EXPECT_EQ(DrawOrderNames(), (QStringList{"A", "B", "C"}));
  TMAPEditLayers dialog(form.get());
  dialog.FormActivate();
  dialog.form()->Edit1->setText(QStringLiteral("Kept"));
  dialog.form()->Edit2->setText(QStringLiteral("the top"));
  // The key handler stores both boxes, name and description, in the layer shown, here the top one.
  // The reject that follows does not take them back.
  dialog.Edit1KeyPress();
  dialog.reject();
  EXPECT_EQ(DrawOrderNames(), (QStringList{"A", "B", "Kept"}));
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder[2])].Description, QStringLiteral("the top"));
  EXPECT_EQ(dialog.form()->Layers->item(0)->text(), QStringLiteral("Kept"));
}

TEST_F(LayerManagerTest, DoneMakesTheShownLayerActiveWhenItSuitsTheMode) {
  auto form = Open();
  TMAPEditLayers dialog(form.get());
  dialog.FormActivate();
  dialog.form()->Layers->setCurrentRow(2);
  dialog.Button1Click();
  // The result is the slot plus one, so slot 0 gives 1 and stays apart from QDialog::Rejected,
  // which is 0. Readers subtract one again.
  EXPECT_EQ(dialog.result(), LayerDrawOrder[0] + 1);
  // What RunLayerManager does with that answer, with no design mode.
  MapLayers[size_t(LayerDrawOrder[0])].On = 0;
  DesignMode = 0;
  ASSERT_TRUE(LayerFitsDesignMode(dialog.result() - 1));
  DesignMode = 7;  // hex lines: a symbol layer does not suit
  EXPECT_FALSE(LayerFitsDesignMode(dialog.result() - 1));
  DesignMode = 0;
}

TEST_F(LayerManagerTest, AddedLayersGoOnTopWithTheirNamesAndZoomRangesStick) {
  auto form = Open();
  TMAPEditLayers dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPEditLayers* ui = dialog.form();
  // Counted before the click, because the new name carries the next number: two symbol layers give
  // "Symbols 3".
  const int symbolLayers = CountLayersOfKind(LayerSymbols);
  ui->AddSym->click();
  EXPECT_EQ(Rows(ui).first(), QStringLiteral("Symbols %1").arg(symbolLayers + 1));
  ui->AddLines->click();
  ui->AddLines->click();
  EXPECT_EQ(Rows(ui).first(), QStringLiteral("Hex Lines"));
  ui->addObject->click();
  EXPECT_EQ(Rows(ui).first(), QStringLiteral("Objects 1"));
  EXPECT_EQ(ui->Label2->text(), QStringLiteral("Type Object (Entries:0)"));
  ui->TrackBar1->setValue(50);
  ui->TrackBar2->setValue(150);
  EXPECT_EQ(ui->Label7->text(), QStringLiteral("From: 50%"));
  EXPECT_EQ(ui->Label8->text(), QStringLiteral("To: 150%"));
  const layer_struct& top = MapLayers[size_t(LayerDrawOrder.back())];
  EXPECT_EQ(top.ZoomFrom, 50);
  EXPECT_EQ(top.ZoomTo, 150);
  // The two slider moves are one undo step.
  form->UnDoItClick();
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder.back())].ZoomTo, 200);
}

TEST_F(LayerManagerTest, AZoomRangeMovedOnAfterAnotherStepIsAStepOfItsOwn) {
  auto form = Open();
  TMAPEditLayers dialog(form.get());
  dialog.FormActivate();
  Ui::TMAPEditLayers* ui = dialog.form();
  ui->Layers->setCurrentRow(0);  // C
  const layer_struct& top = MapLayers[size_t(LayerDrawOrder.back())];
  const uint8_t shown = top.On;
  ui->TrackBar1->setValue(50);
  // This step falls between two moves of the same slider, so the move to 60 cannot join the one to
  // 50.
  ui->CheckBox1->click();
  ASSERT_NE(top.On, shown);
  ui->TrackBar1->setValue(60);
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Layer Zoom Range"));
  // Undo takes the range from 60 back to 50 only, and the on/off step becomes the next one to
  // undo.
  form->UnDoItClick();
  const layer_struct& back = MapLayers[size_t(LayerDrawOrder.back())];
  EXPECT_EQ(back.ZoomFrom, 50);
  EXPECT_NE(back.On, shown);  // the switch stays
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Layer On/Off"));
}
