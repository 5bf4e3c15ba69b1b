// The "Merge Layers" and "Move Items" dialogs on the sample map: each change is recorded for
// undo, marks the map changed, and the lists follow the layers.
#include "MapEditFixture.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "TMergeLayers.h"
#include "TQOR_MoveItemsForm.h"
#include "ui_TMainForm.h"
#include "ui_TMergeLayers.h"
#include "ui_TQOR_MoveItemsForm.h"

namespace {
// Judges undo by comparing whole saved maps, so a difference in anything the map file stores fails
// the test, not just one in the layers a test looks at.
class MergeMoveDialogTest : public MapEditFixture {
 protected:
  // Writes the current map to a file and returns its bytes. Later calls reuse the same file name,
  // which is fine since the earlier bytes are already in memory. EXPECT is used because ASSERT
  // cannot return from a function with a result.
  QByteArray Snapshot() {
    const QString copy = folder.file("now.qm3");
    EXPECT_EQ(WriteMapFileCopy(copy), 1);
    return ReadAllBytes(copy);
  }
};
}  // namespace

TEST_F(MergeMoveDialogTest, AMergeIsUndoneByTheUndoButton) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  EXPECT_TRUE(form->form()->MM_MergeLayers->isEnabled());
  const int extra = AllocSymbolLayer();
  // The end of the draw order is the top of the map, and the dialog lists layers from the top, so
  // this layer appears in row 0.
  LayerDrawOrder.push_back(extra);
  MapLayers[size_t(extra)].Name = QStringLiteral("Extra");
  MapLayers[size_t(extra)].Symbols[0] = {1};
  // Taken after the extra layer is added, so undoing the merge must bring that layer and its
  // symbol back rather than return to the sample as opened.
  const QByteArray before = Snapshot();
  MapChanged = 0;
  TMergeLayers dialog(form.get());
  Ui::TMergeLayers* ui = dialog.form();
  ASSERT_GE(ui->SrcLyrs->count(), 2);
  EXPECT_EQ(ui->SrcLyrs->item(0)->text(), QStringLiteral("Extra"));  // topmost first
  EXPECT_EQ(ui->DstLyr->item(0)->text(), QStringLiteral("Create New Layer"));
  EXPECT_TRUE(ui->Edit1->isEnabled());
  ui->SrcLyrs->item(0)->setCheckState(Qt::Checked);
  ui->CheckBox1->setChecked(true);
  ui->Button2->click();
  EXPECT_EQ(MapChanged, 1);
  QStringList listed;
  for (int row = 0; row < ui->SrcLyrs->count(); ++row) listed << ui->SrcLyrs->item(row)->text();
  EXPECT_TRUE(listed.contains(QStringLiteral("Merge Layer")));
  EXPECT_FALSE(listed.contains(QStringLiteral("Extra")));
  ASSERT_TRUE(form->form()->UnDoIt->isEnabled());
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Merge Layers"));
  form->UnDoItClick();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MergeMoveDialogTest, ItemsMoveBetweenLayersAndTheMoveCanBeUndone) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int to = AllocSymbolLayer();
  LayerDrawOrder.push_back(to);
  MapLayers[size_t(to)].Name = QStringLiteral("Target");
  const QByteArray before = Snapshot();
  TQOR_MoveItemsForm dialog(form.get());
  Ui::TQOR_MoveItemsForm* ui = dialog.form();
  EXPECT_FALSE(ui->XRotSyms->isVisibleTo(&dialog));  // edition 2
  ASSERT_GE(ui->SrcLyrs->count(), 2);
  // Row 0 is the empty Target layer, pushed last and therefore listed first; the items to move are
  // in the layer below it.
  ui->SrcLyrs->setCurrentRow(1);  // the sample's own symbol layer
  ASSERT_GT(ui->ItmLst->count(), 0);
  ui->ItmLst->item(0)->setCheckState(Qt::Checked);
  ui->MveBtn->click();  // no destination chosen: nothing happens
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled());
  ui->DstLyrs->setCurrentRow(0);
  ui->MveBtn->click();
  EXPECT_EQ(MapChanged, 1);
  // Counts over all hexes, because the chosen item may lie anywhere on the sample map.
  int moved = 0;
  for (const map_ter_sym_struct& hex : MapLayers[size_t(to)].Symbols) moved += int(hex.size());
  EXPECT_GT(moved, 0);
  form->UnDoItClick();
  EXPECT_EQ(Snapshot(), before);
}
