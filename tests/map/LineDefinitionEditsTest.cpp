// Adding, deleting, reordering and resizing line definitions, and the hex lines and sides
// drawn with them keeping their definitions.
#include "LineDefinitionEdits.h"
#include "MapLayers.h"
#include "MapModelFixture.h"

namespace {
class LineDefinitionEdits : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    SetMapSize(1, 4, 3);
    lines = AllocHexLineLayer();
    sides = AllocHexSideLayer();
    otherLines = AllocHexLineLayer();
    for (const char* name : {"Road", "River", "Wall"}) {
      linedefs_struct def;
      def.Name = name;
      def.Widths = {1, 2, 3};
      LineDefinitions.push_back(def);
    }
    // Hex 1 holds a line of each type, hex 2 a side of each type; the second line layer a
    // line of type 2 only.
    for (uint8_t type = 0; type < 3; ++type) {
      MapLayers[lines].HexLines[1].push_back({type, uint8_t(1 << type), 0});
      MapLayers[sides].HexSides[2].push_back({type, uint8_t(1 << type)});
    }
    MapLayers[otherLines].HexLines[0].push_back({2, 4, 0});
  }
  DynamicArray<int> lineTypes(int layer, int hex) {
    DynamicArray<int> types;
    for (const hxline_struct& e : MapLayers[layer].HexLines[hex]) types.push_back(e.Type);
    return types;
  }
  DynamicArray<int> sideTypes(int hex) {
    DynamicArray<int> types;
    for (const hxside_struct& e : MapLayers[sides].HexSides[hex]) types.push_back(e.Type);
    return types;
  }
  DynamicArray<QByteArray> names() {
    DynamicArray<QByteArray> list;
    for (const linedefs_struct& def : LineDefinitions) list.push_back(def.Name);
    return list;
  }
  int lines = -1, sides = -1, otherLines = -1;
};
}  // namespace

TEST_F(LineDefinitionEdits, DeletingRemovesItsLinesAndSidesAndRenumbersTheLaterOnes) {
  ASSERT_TRUE(DeleteLineDefinition(1));
  EXPECT_EQ(names(), DynamicArray<QByteArray>({"Road", "Wall"}));
  // The River line and side are gone; the Wall's keep their bits and now say type 1.
  EXPECT_EQ(lineTypes(lines, 1), DynamicArray<int>({0, 1}));
  EXPECT_EQ(MapLayers[lines].HexLines[1][1].Bits1, 4);
  EXPECT_EQ(sideTypes(2), DynamicArray<int>({0, 1}));
  EXPECT_EQ(MapLayers[sides].HexSides[2][1].Bits, 4);
  EXPECT_EQ(lineTypes(otherLines, 0), DynamicArray<int>({1}));
}

TEST_F(LineDefinitionEdits, DeletingABadIndexChangesNothing) {
  EXPECT_FALSE(DeleteLineDefinition(3));
  EXPECT_FALSE(DeleteLineDefinition(-1));
  EXPECT_EQ(LineDefinitions.size(), 3u);
  EXPECT_EQ(lineTypes(lines, 1), DynamicArray<int>({0, 1, 2}));
}

TEST_F(LineDefinitionEdits, SwappingExchangesDefinitionsAndTheTypesDrawnWithThem) {
  EXPECT_EQ(SwapLineDefinitions(2, 'U'), 1);
  EXPECT_EQ(names(), DynamicArray<QByteArray>({"Road", "Wall", "River"}));
  // Each entry still names its own definition: bits 4 (Wall) now type 1, bits 2 (River) type 2.
  EXPECT_EQ(lineTypes(lines, 1), DynamicArray<int>({0, 2, 1}));
  EXPECT_EQ(sideTypes(2), DynamicArray<int>({0, 2, 1}));
  EXPECT_EQ(lineTypes(otherLines, 0), DynamicArray<int>({1}));
  EXPECT_EQ(SwapLineDefinitions(0, 'D'), 1);
  EXPECT_EQ(names(), DynamicArray<QByteArray>({"Wall", "Road", "River"}));
  EXPECT_EQ(lineTypes(lines, 1), DynamicArray<int>({1, 2, 0}));
}

TEST_F(LineDefinitionEdits, MovingTheFirstUpOrTheLastDownDoesNothing) {
  EXPECT_EQ(SwapLineDefinitions(0, 'U'), -1);
  EXPECT_EQ(SwapLineDefinitions(2, 'D'), -1);
  EXPECT_EQ(names(), DynamicArray<QByteArray>({"Road", "River", "Wall"}));
  EXPECT_EQ(lineTypes(lines, 1), DynamicArray<int>({0, 1, 2}));
}

TEST_F(LineDefinitionEdits, NewDefinitionsAreNamedByCountAndSizedPerLevel) {
  LineDefinitions.clear();
  // Three levels, zoomed to level 1, drawn from level 3.
  EXPECT_EQ(AddLineDefinition(3, 1, 3), 0);
  const linedefs_struct& first = LineDefinitions[0];
  EXPECT_EQ(first.Name, QByteArray("Line 2"));
  EXPECT_EQ(first.Colour, 0);
  EXPECT_EQ(first.PenStyle, LinePenSolid);
  EXPECT_EQ(first.Widths, DynamicArray<int32_t>({1, 2, 3, 2}));
  AddLineDefinition(3, 1, 3);
  EXPECT_EQ(AddLineDefinition(3, 0, 3), 2);
  EXPECT_EQ(LineDefinitions[2].Name, QByteArray("Line 4"));
  EXPECT_EQ(LineDefinitions[2].Widths, DynamicArray<int32_t>({1, 2, 3, 1}));
}

TEST_F(LineDefinitionEdits, WidthStepsStopAt0And255) {
  LineDefinitions[0].Widths = {1, 254, 3};
  EXPECT_EQ(StepLineWidth(0, 0, -1), 0);
  EXPECT_EQ(StepLineWidth(0, 0, -1), 0);
  EXPECT_EQ(StepLineWidth(0, 1, 1), 255);
  EXPECT_EQ(StepLineWidth(0, 1, 1), 255);
  EXPECT_EQ(StepLineWidth(0, 4, 1), 1);  // a level beyond the list grows it
  EXPECT_EQ(LineDefinitions[0].Widths, DynamicArray<int32_t>({0, 255, 3, 0, 1}));
  EXPECT_EQ(StepLineWidth(5, 0, 1), -1);
}
