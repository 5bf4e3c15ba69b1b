// The geomorphic builder's shipped terrain set and tiles, read with the program's own readers:
// the names, layers, links and twins the builder relies on, and the installation layouts in
// which the program finds them.
#include "BaseTerrainChecks.h"
#include "Edition.h"
#include "ElevationShading.h"
#include "FileSearch.h"
#include "LineSymLinks.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapTileRead.h"
#include "Paths.h"
#include "SymbolOrder.h"
#include "SymbolSetOpening.h"
#include "SymbolTestSets.h"
#include "TileAssembly.h"

#include <QDir>
#include <QImage>
#include <set>

namespace {

const QString SetName = QStringLiteral("riduda horizontal hex.tst");

class GeomorphicShippedData : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    savedEdition_ = Edition;
    savedRoot_ = DataRootFolder;
    // Opening the default set deletes leftover files of its name, so the tests work on copies.
    CopyShippedData(temp.path(), {QStringLiteral("Tessaron/Symbol Set"), QStringLiteral("Tessaron/Tiles")});
    DataRootFolder = temp.path();
    setPath_ = temp.path() + QStringLiteral("Tessaron/Symbol Set/") + SetName;
  }
  void TearDown() override {
    GeoTiles.clear();
    Edition = savedEdition_;
    DataRootFolder = savedRoot_;
    SymbolTest::TearDown();
  }

  void OpenSet() { ASSERT_EQ(OpenMapSymbolSets(setPath_, false, false), 1); }

  QStringList Tiles() const {
    return QDir(temp.path() + QStringLiteral("Tessaron/Tiles/")).entryList({QStringLiteral("*.qm3")}, QDir::Files);
  }

  static int SymbolNamed(const QString& name) {
    const symbol_data& set = TerrainSymbolSets.at(0);
    for (size_t i = 0; i < set.Symbols.size(); ++i)
      if (set.Symbols[i].Name == name) return int(i);
    return -1;
  }
  static QString NameOf(int symbol) {
    const symbol_data& set = TerrainSymbolSets.at(0);
    return symbol >= 0 && symbol < int(set.Symbols.size()) ? set.Symbols[size_t(symbol)].Name : QString();
  }
  static int LayerNamed(const QString& name, uint8_t kind) {
    for (int slot : LayerDrawOrder)
      if (MapLayers[size_t(slot)].Name == name && MapLayers[size_t(slot)].Kind == kind) return slot;
    return -1;
  }

  QString setPath_;

 private:
  int savedEdition_ = 0;
  QString savedRoot_;
};

TEST_F(GeomorphicShippedData, SetIsTheDefaultHorizontalHexSetWithOpenAtTheFillerIndex) {
  EXPECT_TRUE(IsDefaultGeomorphicSet(setPath_));
  OpenSet();
  const symbol_data& set = TerrainSymbolSets.at(0);
  EXPECT_EQ(set.GridType, 2);
  ASSERT_GT(set.Symbols.size(), 96u);
  // The blank-fill command and the builder's mending use symbol 96 as plain ground.
  EXPECT_EQ(NameOf(96), QStringLiteral("Open"));
  EXPECT_EQ(BaseTerrainCodeOfSymbol(96), 1);
  EXPECT_EQ(FindDefaultTerrainSymbol(false), 96);
  // Ground the tiles use besides open ground is base terrain too.
  for (const char* name : {"Rough", "Rocky", "Marsh", "Shallow Draft Water", "Deep Draft Water"})
    EXPECT_GT(BaseTerrainCodeOfSymbol(SymbolNamed(QString::fromLatin1(name))), 0) << name;
  // Reserved slots are no user symbols, so no list offers them.
  for (size_t i = 1; i < set.Symbols.size(); ++i)
    if (set.Symbols[i].Name == QLatin1String("UnUsed")) {
      EXPECT_FALSE(IsUserSymbol(1, int(i))) << i;
    }
}

TEST_F(GeomorphicShippedData, LinksNameTheOverlaySymbolOfEachLineDirectionAndSide) {
  OpenSet();
  EXPECT_EQ(LineSymLinkFile, ChangeFileExt(setPath_, QStringLiteral(".qcx")));
  DynamicArray<QByteArray> names;
  for (const linedefs_struct& def : LineDefinitions) names.push_back(def.Name);
  ASSERT_EQ(names, (DynamicArray<QByteArray>{"Road", "River", "Trail", "Stream", "Wall", "Fence"}));
  ASSERT_EQ(LineSymLinks.size(), LineDefinitions.size());
  // Link codes on horizontal hexes: sides SW, W, NW, then lines NW, NE, E, SE, SW, W.
  const char* const codes[] = {"Side SW", "Side W", "Side NW", "NW", "NE", "E", "SE", "SW", "W"};
  struct Expected {
    int type;
    bool lines, sides;
  } const expected[] = {{0, true, false}, {1, true, true},  {2, true, false},
                        {3, true, true},  {4, false, true}, {5, false, true}};
  for (const Expected& e : expected) {
    const line_to_sym_link_struct& entry = LineSymLinks[size_t(e.type)];
    ASSERT_GE(entry.size(), 9u);
    for (int code = 0; code < 9; ++code) {
      const bool linked = code < 3 ? e.sides : e.lines;
      const QString want = QString::fromLatin1(names[size_t(e.type)]) + QLatin1Char(' ') + QLatin1String(codes[code]);
      if (linked) {
        EXPECT_EQ(NameOf(LinkedSymbol(e.type, code)), want) << e.type << " code " << code;
      } else {
        EXPECT_EQ(LinkedSymbol(e.type, code), -1) << e.type << " code " << code;
      }
    }
  }
}

TEST_F(GeomorphicShippedData, TwinsTurnOverlaySymbolsWithFlippedAndMirroredTiles) {
  OpenSet();
  ASSERT_EQ(AltSymbols.size(), TerrainSymbolSets.at(0).Symbols.size());
  struct Case {
    const char* symbol;
    const char* flipped;
    const char* mirrored;
    const char* turned;
  } const cases[] = {
      {"Road NE", "Road SE", "Road NW", "Road SW"},
      {"River E", nullptr, "River W", "River W"},
      {"Wall Side SW", "Wall Side NW", "Wall Side SE", "Wall Side NE"},
      {"Stream Side W", nullptr, "Stream Side E", "Stream Side E"},
  };
  auto name = [](int32_t twin) { return twin < 0 ? QString() : NameOf(twin); };
  for (const Case& c : cases) {
    const int symbol = SymbolNamed(QString::fromLatin1(c.symbol));
    ASSERT_GE(symbol, 0) << c.symbol;
    const rotated_syms_struct& twins = AltSymbols[size_t(symbol)];
    EXPECT_EQ(name(twins.Flipped), c.flipped ? QString::fromLatin1(c.flipped) : QString()) << c.symbol;
    EXPECT_EQ(name(twins.Mirrored), QString::fromLatin1(c.mirrored)) << c.symbol;
    EXPECT_EQ(name(twins.FlippedMirrored), QString::fromLatin1(c.turned)) << c.symbol;
  }
  // Turning twice gives the symbol back.
  for (size_t i = 0; i < AltSymbols.size(); ++i) {
    const rotated_syms_struct& twins = AltSymbols[i];
    if (twins.Flipped >= 0) {
      EXPECT_EQ(AltSymbols[size_t(twins.Flipped)].Flipped, int32_t(i)) << i;
    }
    if (twins.Mirrored >= 0) {
      EXPECT_EQ(AltSymbols[size_t(twins.Mirrored)].Mirrored, int32_t(i)) << i;
    }
    if (twins.FlippedMirrored >= 0) {
      EXPECT_EQ(AltSymbols[size_t(twins.FlippedMirrored)].FlippedMirrored, int32_t(i)) << i;
    }
  }
}

TEST_F(GeomorphicShippedData, ShadingListGivesOneSymbolPerElevationStep) {
  OpenSet();
  DynamicArray<int> links;
  QString error;
  ASSERT_EQ(ReadSymElevLinkFile(ChangeFileExt(setPath_, QStringLiteral(".qex")), links, error), 1) << qPrintable(error);
  ASSERT_EQ(links.size(), 20u);
  for (size_t k = 0; k < links.size(); ++k)
    EXPECT_EQ(NameOf(links[k]), QStringLiteral("Elevation Shade %1").arg(int(k) + 1, 2, 10, QLatin1Char('0')));
}

// Every tile: a tile on the default set with the layers the builder uses, ground in every hex,
// a road and a river or stream reaching the edges at the agreed places, overlays that draw
// them, a description and a picture.
TEST_F(GeomorphicShippedData, EachTileIsATileOnTheSetWithWhatTheBuilderUses) {
  OpenSet();
  const QStringList tiles = Tiles();
  ASSERT_GE(tiles.size(), 4);
  for (const QString& file : tiles) {
    SCOPED_TRACE(qPrintable(file));
    const QString path = temp.path() + QStringLiteral("Tessaron/Tiles/") + file;
    // The header as the tile picker and the builder's tile list read it.
    GeoTiles.clear();
    MapPath = path;
    ASSERT_EQ(AddCurrentMapToTileList(), 1);
    ASSERT_EQ(GeoTiles.size(), 1u);
    EXPECT_EQ(GeoTiles[0].SymbolSetName, SetName);
    EXPECT_EQ(GeoTiles[0].GridType, 2);
    EXPECT_EQ(GeoTiles[0].Columns, 20);
    EXPECT_EQ(GeoTiles[0].Rows, 15);

    ASSERT_EQ(ReadMapFile(path, QString(), 'S'), 1);
    EXPECT_EQ(MapKind, 3);
    EXPECT_EQ(MapSymbolSetFile, SetName);
    EXPECT_FALSE(MapDescription.isEmpty());
    const int shading = LayerNamed(QStringLiteral("Elevation Shading"), LayerSymbols);
    const int surface = LayerNamed(QStringLiteral("Surface Terrain"), LayerSymbols);
    const int elevation = LayerNamed(QStringLiteral("Elevation"), LayerElevations);
    const int overlay = LayerNamed(QStringLiteral("RivEri Overlay"), LayerSymbols);
    const int lines = LayerNamed(QStringLiteral("Roads and Rivers"), LayerHexLines);
    ASSERT_TRUE(shading >= 0 && surface >= 0 && elevation >= 0 && overlay >= 0 && lines >= 0);

    std::set<int> heights;
    for (int hex = 0; hex < MapData.HexCount; ++hex) {
      DynamicArray<int> layers, symbols, symbolLayers;
      EXPECT_EQ(ListBaseTerrainInHex(hex, layers, symbols, symbolLayers), 1) << "hex " << hex;
      ASSERT_EQ(MapLayers[size_t(shading)].Symbols[size_t(hex)].size(), 1u) << "hex " << hex;
      const int height = MapLayers[size_t(elevation)].Elevations[size_t(hex)];
      heights.insert(height);
      EXPECT_EQ(NameOf(MapLayers[size_t(shading)].Symbols[size_t(hex)][0]),
                QStringLiteral("Elevation Shade %1").arg(height / 10 + 1, 2, 10, QLatin1Char('0')));
    }
    EXPECT_GE(heights.size(), 3u);

    // Roads cross west and east at row 7, or north and south at column 6; rivers and streams
    // cross west and east at row 3, or north and south at column 14.
    auto typesAt = [&](int column, int row) {
      std::set<int> types;
      for (const hxline_struct& line : MapLayers[size_t(lines)].HexLines[size_t(row * 20 + column)])
        types.insert(line.Type);
      return types;
    };
    auto crosses = [&](std::initializer_list<int> family, int column, int row) {
      const std::set<int> types = typesAt(column, row);
      for (int type : family)
        if (types.count(type)) return true;
      return false;
    };
    const bool roadAcross = crosses({0}, 0, 7) && crosses({0}, 19, 7);
    const bool roadDown = crosses({0}, 6, 0) && crosses({0}, 6, 14);
    EXPECT_TRUE(roadAcross || roadDown);
    int riverEdges = 0;
    for (const auto& [c, r] : {std::pair{0, 3}, std::pair{19, 3}, std::pair{14, 0}, std::pair{14, 14}})
      riverEdges += crosses({1, 3}, c, r) ? 1 : 0;
    EXPECT_GE(riverEdges, 2);

    // Every hex with a road or river shows it by the linked overlay symbols.
    for (int hex = 0; hex < MapData.HexCount; ++hex) {
      for (const hxline_struct& line : MapLayers[size_t(lines)].HexLines[size_t(hex)]) {
        const map_ter_sym_struct& shown = MapLayers[size_t(overlay)].Symbols[size_t(hex)];
        for (int code : {LineConfigurationOfFirstBits(2, line.Bits1), LineConfigurationOfSecondBits(2, line.Bits2)})
          if (code != 0 && LinkedSymbol(line.Type, code) >= 0) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), LinkedSymbol(line.Type, code)), shown.end())
                << "hex " << hex << " type " << line.Type << " code " << code;
          }
      }
    }

    const QImage picture(ChangeFileExt(path, QStringLiteral(".bmp")));
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), picture.height());
  }
}

// Shipped tiles built with every option: two side by side and a third below them turned both
// ways. One layer per name, the road and the river family joined across the side-by-side seam,
// every line direction drawn by its overlay (the twins turned the third tile's overlays with its
// lines), ground in every hex, also where no tile lies.
TEST_F(GeomorphicShippedData, TilesBuildIntoOneMapWithSeamsJoinedAndTurnedOverlays) {
  OpenSet();
  const QString tiles = temp.path() + QStringLiteral("Tessaron/Tiles/");
  // The builder opens the first tile as an ordinary map before the first build.
  ASSERT_EQ(ReadMapFile(tiles + QStringLiteral("Rocky Pass.qm3"), QString(), 'S'), 1);
  GeoTiles.clear();
  for (const char* name : {"Rocky Pass.qm3", "River Bend.qm3", "Crossroads.qm3"}) {
    MapPath = tiles + QString::fromLatin1(name);
    ASSERT_EQ(AddCurrentMapToTileList(), 1) << name;
  }
  GeoTiles[0].FirstColumn = 0;
  GeoTiles[0].FirstRow = 0;
  GeoTiles[1].FirstColumn = 20;
  GeoTiles[1].FirstRow = 0;
  GeoTiles[2].FirstColumn = 0;
  GeoTiles[2].FirstRow = 15;
  GeoTiles[2].Flip = 1;
  GeoTiles[2].Mirror = 1;

  ASSERT_EQ(BuildMapFromTiles(1, 1, 1), 1);
  EXPECT_EQ(MapData.Columns, 40);
  EXPECT_EQ(MapData.Rows, 30);
  std::set<QString> names;
  for (int slot : LayerDrawOrder) EXPECT_TRUE(names.insert(MapLayers[size_t(slot)].Name).second) << qPrintable(MapLayers[size_t(slot)].Name);
  const int elevation = LayerNamed(QStringLiteral("Elevation"), LayerElevations);
  const int overlay = LayerNamed(QStringLiteral("RivEri Overlay"), LayerSymbols);
  const int lines = LayerNamed(QStringLiteral("Roads and Rivers"), LayerHexLines);
  ASSERT_TRUE(elevation >= 0 && overlay >= 0 && lines >= 0);
  EXPECT_EQ(MapLayers[size_t(elevation)].On, 0);

  const int columns = MapData.Columns;
  auto linked = [&](int hex, std::initializer_list<int> family, uint8_t firstBits, uint8_t secondBits) {
    for (const hxline_struct& line : MapLayers[size_t(lines)].HexLines[size_t(hex)])
      if (std::find(family.begin(), family.end(), line.Type) != family.end() &&
          ((line.Bits1 & firstBits) || (line.Bits2 & secondBits)))
        return true;
    return false;
  };
  // Across the seam between columns 19 and 20: east from the left tile or west from the right.
  auto joined = [&](int row, std::initializer_list<int> family) {
    return linked(row * columns + 19, family, 0x10, 0) || linked(row * columns + 20, family, 0, 0x08);
  };
  EXPECT_TRUE(joined(7, {0})) << "road";
  EXPECT_TRUE(joined(3, {1, 3})) << "the left tile's stream meets the right tile's river";

  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    DynamicArray<int> layers, symbols, symbolLayers;
    EXPECT_GE(ListBaseTerrainInHex(hex, layers, symbols, symbolLayers), 1) << "hex " << hex;
    const map_ter_sym_struct& shown = MapLayers[size_t(overlay)].Symbols[size_t(hex)];
    for (const hxline_struct& line : MapLayers[size_t(lines)].HexLines[size_t(hex)])
      for (int code : {LineConfigurationOfFirstBits(2, line.Bits1), LineConfigurationOfSecondBits(2, line.Bits2)}) {
        const int symbol = code != 0 ? LinkedSymbol(line.Type, code) : -1;
        if (symbol >= 0) {
          EXPECT_NE(std::find(shown.begin(), shown.end(), symbol), shown.end())
              << "hex " << hex << " wants " << qPrintable(NameOf(symbol));
        }
      }
  }
}

// Editions 1, 2 and 4 with the program folder as data root find the set as the builder's default.
TEST_F(GeomorphicShippedData, ProgramFolderLayoutGivesTheDefaultGeomorphicSet) {
  Edition = 2;
  ASSERT_EQ(SetUpFolders(temp.path()), 1);
  if (DataRootFolder != temp.path()) GTEST_SKIP() << "this machine has a shared data folder";
  EXPECT_EQ(DefaultGeoTerrainSet, setPath_);
  EXPECT_EQ(LocateFile(SetName, MapsFolder), setPath_);
}

// The map-builder edition: the shipped "Tessaron" folder, laid into a "MARN Shared" folder with
// the system files beside it, passes the start-up checks and its tiles find their set.
TEST_F(GeomorphicShippedData, TessaronFolderInMarnSharedPassesTheBuilderEditionChecks) {
  const QString shared = temp.path() + QStringLiteral("x/MARN Shared/");
  CopyShippedData(shared, {QStringLiteral("Tessaron/Symbol Set"), QStringLiteral("Tessaron/Tiles")});
  const QString program = shared + QStringLiteral("Tessaron/");
  CopyShippedData(program, {QStringLiteral("system")});
  Edition = 3;
  ASSERT_EQ(SetUpFolders(program), 1);
  EXPECT_EQ(DataRootFolder, shared);
  EXPECT_EQ(SymbolSetsFolder, program + QStringLiteral("Symbol Set/"));
  EXPECT_EQ(LocateFile(SetName, MapsFolder), program + QStringLiteral("Symbol Set/") + SetName);
  EXPECT_FALSE(QDir(program + QStringLiteral("Tiles/")).entryList({QStringLiteral("*.qm3")}, QDir::Files).isEmpty());
}

}  // namespace
