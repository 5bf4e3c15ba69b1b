// The base-terrain commands of the main window on the sample map: blank hexes are filled and
// listed, duplicate ground symbols thinned, each step undone by the Undo button.
#include "BaseTerrainCommands.h"
#include "HexEdits.h"
#include "MapEditFixture.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "SymbolSetModel.h"
#include "TQOR_MemoForm.h"
#include "ui_TMainForm.h"
#include "ui_TQOR_MemoForm.h"

namespace {
// Triggers the blank-fill and duplicate-filter menu actions on the opened sample map and checks
// the report, the map and the undo. While a test runs, a replaced modal runner stands in for the
// user: it copies the caption and text of each memo and presses its OK button. Tests call OpenMap
// before GroundSymbol, since the latter renames a symbol in the loaded set, and then shape the
// hexes. Those that undo take a Snapshot just before the command and compare with it afterwards.
class BaseTerrainCommands : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to stop by itself before
    // it replaces the runner.
    if (IsSkipped()) return;
    previousRunner = SetModalRunner([this](QDialog& dialog) {
      auto* memo = dynamic_cast<TQOR_MemoForm*>(&dialog);
      // Another kind of dialog gets 0, the value of QDialog::Rejected, and leaves no record.
      if (!memo) return 0;
      memoCaptions << memo->windowTitle();
      memoTexts << memo->form()->Memo1->toPlainText();
      memo->form()->OkBtn->click();
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override {
    if (previousRunner) SetModalRunner(previousRunner);
    MapEditFixture::TearDown();
  }
  QByteArray Snapshot() {
    const QString copy = folder.file("now.qm3");
    EXPECT_EQ(WriteMapFileCopy(copy), 1);
    return ReadAllBytes(copy);
  }
  // The sample set's ground symbol is "OPEN"; the base terrain names are "Open", "Swamp", ...
  int GroundSymbol() {
    for (int s = 0; s < int(TerrainSymbolSets[0].Symbols.size()); ++s)
      if (TerrainSymbolSets[0].Symbols[s].Name == QLatin1String("OPEN")) {
        // The capital spelling does not match the base terrain name, so the symbol is renamed in
        // memory; a second call would find no OPEN and return -1.
        TerrainSymbolSets[0].Symbols[s].Name = QStringLiteral("Open");
        return s;
      }
    return -1;
  }
  std::function<int(QDialog&)> previousRunner;
  QStringList memoCaptions, memoTexts;
};
}  // namespace

TEST_F(BaseTerrainCommands, BlankHexesAreFilledListedAndUndone) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int open = GroundSymbol();
  ASSERT_GE(open, 0);
  ASSERT_TRUE(form->form()->MM_FilterTer->isEnabled());
  // Clean first: every hex with a base terrain symbol.
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    AppendSymbolToHex(open, hex, LayerDrawOrder.front());
  }
  // Hexes 3 and 7 are now the only ones without ground, so the report below has exactly these two
  // lines, in hex order.
  EraseHexSymbols(3, -1);
  EraseHexSymbols(7, -1);
  const QByteArray before = Snapshot();
  EXPECT_EQ(BlankFillSymbol(), open);
  form->form()->MM_FilterTer->trigger();
  ASSERT_EQ(memoCaptions, QStringList{"Map Information"});
  EXPECT_EQ(memoTexts[0], QStringLiteral("Loc: 3 Ground Terrain Set To: Open\n"
                                         "Loc: 7 Ground Terrain Set To: Open"));
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Fill blank locations"));
  form->UnDoItClick();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(BaseTerrainCommands, ACleanMapSaysSoForBothCommands) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int open = GroundSymbol();
  ASSERT_GE(open, 0);
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    // Each hex ends with exactly one ground symbol, neither blank nor double, so both commands
    // have only a note to show.
    EraseHexSymbols(hex, -1);
    AppendSymbolToHex(open, hex, LayerDrawOrder.front());
  }
  dialogs.expectNote().expectNote();
  form->form()->MM_FilterTer->trigger();
  form->form()->MM_FilterDupes->trigger();
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("No blank base terrain locations found."));
  EXPECT_EQ(dialogs.asked()[1].text, QStringLiteral("No instances of multiple base terrain found."));
  EXPECT_TRUE(memoTexts.isEmpty());
}

TEST_F(BaseTerrainCommands, DuplicateGroundIsThinnedAndListed) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const int open = GroundSymbol();
  int swamp = -1;
  for (int s = 0; s < int(TerrainSymbolSets[0].Symbols.size()); ++s)
    if (TerrainSymbolSets[0].Symbols[s].Name == QLatin1String("Swamp")) swamp = s;
  ASSERT_GE(swamp, 0);
  const int layer = LayerDrawOrder.front();
  EraseHexSymbols(4, -1);
  AppendSymbolToHex(open, 4, layer);
  // Swamp is added after Open, and it is the one that stays: the later symbol wins.
  AppendSymbolToHex(swamp, 4, layer);
  const QByteArray before = Snapshot();
  form->form()->MM_FilterDupes->trigger();
  ASSERT_EQ(memoTexts.size(), 1);
  EXPECT_TRUE(memoTexts[0].contains(QStringLiteral("Loc: 4 Ground Terrain Set To: Swamp")));
  const map_ter_sym_struct& hex = MapLayers[size_t(layer)].Symbols[4];
  EXPECT_EQ(std::vector<int32_t>(hex.begin(), hex.end()), std::vector<int32_t>{swamp});
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Filter duplicate terrain symbols"));
  form->UnDoItClick();
  EXPECT_EQ(Snapshot(), before);
}
