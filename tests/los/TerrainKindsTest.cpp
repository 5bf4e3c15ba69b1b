// The terrain kinds the checks keep by hex: each must give what reading the hex anew gives, to
// the bit, however many entries with blocking points the hex holds.
#include "LosTestSupport.h"
#include "TerrainKinds.h"

#include <bit>
#include <climits>

namespace {

class TerrainKindsTest : public LosTest {};

TEST_F(TerrainKindsTest, AKindsPointsAndCodesAreThoseOfItsHexReadAnew) {
  QStringList names;
  for (int i = 0; i < 9; ++i) names << QStringLiteral("T%1").arg(i);
  UseMap(1, 4, 4, names);
  // Heights 0 to 16 and points that do not divide by 100, one without points.
  TerrainEffects.clear();
  for (int i = 0; i < 9; ++i) TerrainEffects.push_back(Entry(i == 4 ? 0 : 7 * i + 3, 2 * i));
  layer_struct& symbols = AddLayer(LayerSymbols);
  // No symbol, one, a repeated one, four with points, then five, seven and all nine.
  const std::vector<std::vector<int32_t>> hexSymbols = {
      {}, {3}, {2, 2, 5}, {1, 3, 5, 7}, {8, 1, 6, 3, 2}, {0, 1, 2, 3, 5, 6, 7}, {8, 7, 6, 5, 4, 3, 2, 1, 0}};
  for (size_t h = 0; h < hexSymbols.size(); ++h) symbols.Symbols[h].assign(hexSymbols[h].begin(), hexSymbols[h].end());
  Build();
  terrain_kinds_struct& kinds = TerrainKinds();
  kinds.current();
  terrain_kind_struct spare;
  for (int hex = 0; hex < int(hexSymbols.size()) + 1; ++hex) {
    const terrain_kind_struct& kind = kinds.of(hex, spare);
    for (int clearance : {INT_MIN, -5, 0, 1, 6, 7, 11, 16, 17, INT_MAX})
      for (float length : {0.0f, 7.5f, 25.0f, 33.3f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "hex " << hex << ", clearance " << clearance << ", length " << length);
        int height = 0;
        SmallArray<int32_t, 4> codes;
        const float anew = TerrainPointsAtHex(hex, clearance, length, height, codes);
        EXPECT_EQ(std::bit_cast<uint32_t>(kind.sum(clearance, length)), std::bit_cast<uint32_t>(anew));
        EXPECT_EQ(kind.tallest, height);
        EXPECT_EQ(kind.codes, codes);
      }
  }
}

}  // namespace
