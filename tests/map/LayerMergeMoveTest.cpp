// Merging layers of one kind, moving and deleting items between layers, rotation copies put
// back to their originals, and the layer additions and reordering of the layer dialogs.
#include "HexLinesSides.h"
#include "LayerItemMove.h"
#include "LayerMerge.h"
#include "LayerTableEdits.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapModelFixture.h"

namespace {
// Gives each test a map of 5 x 4 = 20 hexes and a symbol set in which "Wood" stands twice, at 1
// and 3. The names at 4, 5 and 6 are rotation copies that carry the index of their original.
class LayerMergeMoveTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    SetMapSize(1, 5, 4);
    TheFakeTerrainSet().names = {QStringLiteral("Grid"), QStringLiteral("Wood"), QStringLiteral("Hill"),
                                 QStringLiteral("Wood"), QStringLiteral("<SysGRS 1-F>"),
                                 QStringLiteral("<SysGRS 42-M>"), QStringLiteral("<SysGRS 2-FM>")};
  }
  // Adds a layer through the same call as the dialogs, which also puts it at the end of the draw
  // order, then replaces the automatic name. The kind must be one that AddLayerOfKind can make:
  // for LayerElevations it returns -1, which is no slot.
  int Layer(int kind, const char* name) {
    const int slot = AddLayerOfKind(kind, LayerNaming::Manager, 0);
    MapLayers[size_t(slot)].Name = QString::fromLatin1(name);
    return slot;
  }
  // The second size is one more than the first, so a moved text can be told by its sizes:
  // Text("Bridge", 10) carries {10, 11}.
  static text_struct Text(const char* text, int size) {
    text_struct item;
    item.Text = text;
    item.FontName = "Arial";
    item.Sizes = {size, size + 1};
    return item;
  }
};
}  // namespace

TEST_F(LayerMergeMoveTest, MergingAppendsEveryItemAndKeepsDuplicates) {
  const int a = Layer(LayerSymbols, "A");
  const int b = Layer(LayerSymbols, "B");
  MapLayers[size_t(a)].Symbols[12] = {5};
  MapLayers[size_t(b)].Symbols[12] = {5, 2};
  MoveLayerInDrawOrder(a, 1);  // a custom order, given up by the merge
  // The destination is also one of the sources. Its own items must not be appended to themselves:
  // {5} and {5, 2} give {5, 5, 2}, not {5, 5, 5, 2}.
  EXPECT_EQ(MergeLayers(LayerSymbols, {a, b}, a, QString(), false), a);
  EXPECT_EQ(MapLayers[size_t(a)].Symbols[12], (map_ter_sym_struct{5, 5, 2}));
  EXPECT_EQ(MapLayers[size_t(b)].Symbols[12], (map_ter_sym_struct{5, 2}));  // a source stays
  // The order was {b, a} before the merge; afterwards it is back in slot order.
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{a, b}));
}

TEST_F(LayerMergeMoveTest, MergingIntoANewLayerCanDeleteTheSources) {
  const int a = Layer(LayerText, "A");
  const int b = Layer(LayerText, "B");
  const int lines = Layer(LayerHexLines, "L");
  MapLayers[size_t(a)].Texts[3] = {Text("Ford", 8)};
  MapLayers[size_t(b)].Texts[3] = {Text("Bridge", 10)};
  // Destination -1 asks for a new layer with the given name, and the last argument deletes the
  // sources. The line layer is passed on purpose: a source of another kind has to be skipped by
  // both the copying and the deleting.
  const int merged = MergeLayers(LayerText, {a, b, lines}, -1, QStringLiteral("Merge Layer"), true);
  ASSERT_GE(merged, 0);
  EXPECT_EQ(MapLayers[size_t(merged)].Name, QStringLiteral("Merge Layer"));
  ASSERT_EQ(MapLayers[size_t(merged)].Texts[3].size(), 2u);
  // "Bridge" comes second because items are appended in the order of the source list, and its
  // sizes travel with it.
  EXPECT_EQ(MapLayers[size_t(merged)].Texts[3][1].Sizes, (DynamicArray<int32_t>{10, 11}));
  DynamicArray<int> texts;
  ListLayersOfKind(LayerText, texts);
  EXPECT_EQ(texts, (DynamicArray<int>{merged}));
  EXPECT_EQ(MapLayers[size_t(lines)].Kind, LayerHexLines);  // another kind is never touched
  // Nothing checked and a new destination: an empty layer.
  const int empty = MergeLayers(LayerText, {}, -1, QStringLiteral("Merge Layer"), false);
  EXPECT_GE(empty, 0);
  // A merge cannot make an elevation layer, so the result is -1 even though no source was given.
  EXPECT_EQ(MergeLayers(LayerElevations, {}, -1, QString(), false), -1);
}

TEST_F(LayerMergeMoveTest, SymbolsMoveByNameWhateverTheirIndex) {
  const int from = Layer(LayerSymbols, "From");
  const int to = Layer(LayerSymbols, "To");
  MapLayers[size_t(from)].Symbols[7] = {1, 1, 3, 2};
  MapLayers[size_t(from)].Symbols[9] = {3};
  DynamicArray<int> values;
  DynamicArray<QString> rows;
  ListLayerItems(from, values, rows);
  // Indexes 1 and 3 share the name "Wood", so they make one row, whose value is the index met
  // first.
  EXPECT_EQ(rows, (DynamicArray<QString>{QStringLiteral("Wood"), QStringLiteral("Hill")}));
  EXPECT_EQ(values, (DynamicArray<int>{1, 2}));
  // The name decides, so index 3 goes along with index 1. The result counts the items taken from
  // the source: 1, 1 and 3 from hex 7 and 3 from hex 9.
  EXPECT_EQ(MoveOrDeleteLayerItems(from, to, 1, {1}, {QStringLiteral("Wood")}), 4);
  EXPECT_EQ(MapLayers[size_t(from)].Symbols[7], (map_ter_sym_struct{2}));
  // The target takes an index once per hex: the two 1s arrive as a single one, while 3 is kept
  // because it is another index.
  EXPECT_EQ(MapLayers[size_t(to)].Symbols[7], (map_ter_sym_struct{1, 3}));
  EXPECT_EQ(MapLayers[size_t(to)].Symbols[9], (map_ter_sym_struct{3}));
  // Moving a layer's items into the layer itself is refused with -1. The next call deletes instead
  // (third argument 0), needs no target, and returns the one item removed.
  EXPECT_EQ(MoveOrDeleteLayerItems(from, from, 1, {2}, {QStringLiteral("Hill")}), -1);
  EXPECT_EQ(MoveOrDeleteLayerItems(from, -1, 0, {2}, {QStringLiteral("Hill")}), 1);
  EXPECT_TRUE(MapLayers[size_t(from)].Symbols[7].empty());
}

TEST_F(LayerMergeMoveTest, LinesSidesAndTextsMoveOrGo) {
  LineDefinitions.resize(4);
  LineDefinitions[3].Name = "Road";
  LineDefinitions[1].Name = "River";
  const int lines = Layer(LayerHexLines, "L");
  const int lines2 = Layer(LayerHexLines, "L2");
  // The first number of a line is its index into LineDefinitions, so this hex holds Road, River
  // and the same Road again.
  MapLayers[size_t(lines)].HexLines[2] = {{3, 1, 0}, {1, 4, 0}, {3, 1, 0}};
  DynamicArray<int> values;
  DynamicArray<QString> rows;
  ListLayerItems(lines, values, rows);
  // Rows follow the order in which the lines are met on the map, not the order of LineDefinitions,
  // where River stands first.
  EXPECT_EQ(rows, (DynamicArray<QString>{QStringLiteral("Road"), QStringLiteral("River")}));
  // Two lines leave the source, and both are counted, but they are identical and so the target
  // stores one.
  EXPECT_EQ(MoveOrDeleteLayerItems(lines, lines2, 1, {3}, {QStringLiteral("Road")}), 2);
  EXPECT_EQ(MapLayers[size_t(lines)].HexLines[2], (map_hexline_type_struct{{1, 4, 0}}));
  EXPECT_EQ(MapLayers[size_t(lines2)].HexLines[2], (map_hexline_type_struct{{3, 1, 0}}));

  const int sides = Layer(LayerHexSides, "S");
  // The numbers are chosen so that 1 stands in both positions. Deleting River may remove only the
  // side whose first number is 1.
  MapLayers[size_t(sides)].HexSides[4] = {{1, 2}, {3, 1}};
  EXPECT_EQ(MoveOrDeleteLayerItems(sides, -1, 0, {1}, {QStringLiteral("River")}), 1);
  EXPECT_EQ(MapLayers[size_t(sides)].HexSides[4], (map_hexside_type_struct{{3, 1}}));

  const int texts = Layer(LayerText, "T");
  const int texts2 = Layer(LayerText, "T2");
  MapLayers[size_t(texts)].Texts[1] = {Text("Ford", 8)};
  MapLayers[size_t(texts)].Texts[6] = {Text("Hill", 8), Text("Ford", 12)};
  // The arrays still hold the rows of the line layer. Three rows afterwards, not five, shows that
  // the listing replaces them.
  ListLayerItems(texts, values, rows);
  EXPECT_EQ(rows.size(), 3u);  // every text, repeats too
  // Texts have no index, so the value is -1 and the wording alone selects them: one "Ford" in hex
  // 1 and one in hex 6.
  EXPECT_EQ(MoveOrDeleteLayerItems(texts, texts2, 1, {-1}, {QStringLiteral("Ford")}), 2);
  ASSERT_EQ(MapLayers[size_t(texts2)].Texts[6].size(), 1u);
  EXPECT_EQ(MapLayers[size_t(texts2)].Texts[6][0].Sizes, (DynamicArray<int32_t>{12, 13}));
  EXPECT_EQ(MapLayers[size_t(texts)].Texts[6].size(), 1u);
}

TEST_F(LayerMergeMoveTest, RotationCopiesGoBackToTheirOriginals) {
  const int symbols = Layer(LayerSymbols, "S");
  // 4 names symbol 1; 5 names 42, which the set does not have; 6 names 2.
  MapLayers[size_t(symbols)].Symbols[0] = {4, 5, 6, 1};
  // Only replaced entries are counted. Symbol 5 stays because its original is outside the seven
  // names, and the 1 that arises from 4 is kept beside the 1 already there.
  EXPECT_EQ(ReplaceRotationSymbols({symbols}), 2);
  EXPECT_EQ(MapLayers[size_t(symbols)].Symbols[0], (map_ter_sym_struct{1, 5, 2, 1}));
  // The number is read from the name alone, with all its digits, whether or not the set has such a
  // symbol; a name without the pattern gives -1.
  EXPECT_EQ(RotationSymbolOrigin(QStringLiteral("<SysGRS 1042-F>")), 1042);
  EXPECT_EQ(RotationSymbolOrigin(QStringLiteral("Wood")), -1);
}

TEST_F(LayerMergeMoveTest, AddedLayersAreNamedByTheirDialog) {
  EXPECT_EQ(MapLayers[size_t(AddLayerOfKind(LayerSymbols, LayerNaming::Manager, 0))].Name, QStringLiteral("Symbols"));
  EXPECT_EQ(MapLayers[size_t(AddLayerOfKind(LayerSymbols, LayerNaming::Manager, 0))].Name, QStringLiteral("Symbols 2"));
  AddLayerOfKind(LayerHexLines, LayerNaming::Manager, 0);
  // The manager numbers a second symbol layer but not a second line layer. The quick box does
  // number lines, and counts the two existing ones to reach 3.
  EXPECT_EQ(MapLayers[size_t(AddLayerOfKind(LayerHexLines, LayerNaming::Manager, 0))].Name, QStringLiteral("Hex Lines"));
  EXPECT_EQ(MapLayers[size_t(AddLayerOfKind(LayerHexLines, LayerNaming::QuickBox, 0))].Name, QStringLiteral("Hex Lines 3"));
  const int image = AddLayerOfKind(LayerImage, LayerNaming::QuickBox, 0);
  EXPECT_EQ(MapLayers[size_t(image)].Name, QStringLiteral("Image"));
  // A picture layer from the quick box starts switched off.
  EXPECT_EQ(MapLayers[size_t(image)].On, 0);
  EXPECT_EQ(MapLayers[size_t(AddLayerOfKind(LayerImage, LayerNaming::Manager, 0))].Name, QStringLiteral("Image Layer 2"));
  const int objects = AddLayerOfKind(LayerObjects, LayerNaming::Manager, 100);
  EXPECT_EQ(MapLayers[size_t(objects)].Name, QStringLiteral("Objects 1"));
  // The third argument of AddLayerOfKind becomes the pin level of an object layer.
  EXPECT_EQ(MapLayers[size_t(objects)].PinLevel, 100);
  EXPECT_EQ(LayerDrawOrder.back(), objects);
  EXPECT_EQ(AddLayerOfKind(LayerElevations, LayerNaming::Manager, 0), -1);
}

TEST_F(LayerMergeMoveTest, ALayerMovesOnePlaceInTheDrawOrder) {
  const int a = Layer(LayerSymbols, "A");
  const int b = Layer(LayerSymbols, "B");
  const int c = Layer(LayerSymbols, "C");
  // A step of 1 moves a layer towards the end of the order and -1 towards the start. A layer
  // already at that end stays and the result is false, so {b, a, c} is still in place when c moves
  // down.
  EXPECT_TRUE(MoveLayerInDrawOrder(a, 1));
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{b, a, c}));
  EXPECT_FALSE(MoveLayerInDrawOrder(c, 1));
  EXPECT_FALSE(MoveLayerInDrawOrder(b, -1));
  EXPECT_TRUE(MoveLayerInDrawOrder(c, -1));
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{b, c, a}));
}

// A map file holds at most MaxMapLayers layers, so no edit may make more: the layer dialogs'
// additions, a layer made on demand and a merge into a new layer are refused with one box at
// the limit, and the full map is written and read back whole.
TEST_F(LayerMergeMoveTest, NoEditMakesMoreLayersThanAMapFileHolds) {
  TestDialogs dialogs;
  // Even places become text layers and odd ones symbol layers. The merges below rely on this:
  // entries 0 and 2 of the draw order are both text.
  for (int i = 0; i < MaxMapLayers; ++i)
    ASSERT_GE(AddLayerOfKind(i % 2 ? LayerSymbols : LayerText, LayerNaming::Manager, 0), 0) << i;
  ASSERT_EQ(LayerDrawOrder.size(), size_t(MaxMapLayers));

  // Runs one way of adding a layer on the full map and expects a negative result, a single box and
  // an unchanged draw order. The recorder is local, so each call counts its own box.
  const auto refused = [&](const char* what, auto add) {
    TestDialogs limit;
    limit.expectSystemBox();
    EXPECT_LT(add(), 0) << what;
    ASSERT_EQ(limit.asked().size(), 1u) << what;
    // The number is written out here, so this text has to change together with MaxMapLayers.
    EXPECT_TRUE(limit.asked()[0].text.contains(QStringLiteral("128 layers"))) << what;
    EXPECT_EQ(LayerDrawOrder.size(), size_t(MaxMapLayers)) << what;
  };
  refused("layer manager", [] { return AddLayerOfKind(LayerHexLines, LayerNaming::Manager, 0); });
  refused("quick layer box", [] { return AddLayerOfKind(LayerImage, LayerNaming::QuickBox, 0); });
  // The map has no elevation layer yet, so this call cannot return an existing one and must try to
  // create it.
  refused("made on demand", [] { return GetOrCreateLayerOfKind(LayerElevations); });
  // The sources would stay, so the new layer would be the 129th.
  refused("merge keeping its sources", [] {
    return MergeLayers(LayerText, {LayerDrawOrder[0], LayerDrawOrder[2]}, -1,
                       QStringLiteral("M"), false);
  });
  // A merge that deletes its sources leaves fewer layers: it goes ahead.
  EXPECT_GE(MergeLayers(LayerText, {LayerDrawOrder[0], LayerDrawOrder[2]}, -1, QStringLiteral("M"),
                        true),
            0);
  // Two sources go and one layer comes: 128 - 2 + 1 = 127. That leaves room for exactly one more,
  // which fills the map again before it is written.
  EXPECT_EQ(LayerDrawOrder.size(), size_t(MaxMapLayers - 1));
  ASSERT_GE(AddLayerOfKind(LayerHexLines, LayerNaming::Manager, 0), 0);

  TempFolder dir;
  ASSERT_EQ(WriteMapFileCopy(dir.file("full.qm3")), 1);
  ASSERT_EQ(ReadMapFile(dir.file("full.qm3"), QString(), 'S'), 1);
  EXPECT_EQ(LayerDrawOrder.size(), size_t(MaxMapLayers));
}
