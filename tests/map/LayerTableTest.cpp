/*
 * Exercises the layer table: MapLayers holds the layers by slot, while LayerDrawOrder separately
 * lists the slots that are drawn, from bottom to top. Allocators fill a free slot or grow the
 * table and leave the order alone, so a test adds the slot to the order itself where that matters.
 * The hex arrays of a new layer are sized by the map, which is why the fixture sets a 4 x 3 map,
 * 12 hexes, before any layer is made. The tests follow a layer from allocation through lookup,
 * copying and description to release. Globals such as ActiveLayer, ZoomLevel, DesignMode and
 * MapPath are set directly to steer the calls.
 */
#include "Folders.h"
#include "MapLayers.h"
#include "MapModelFixture.h"

#include <QImage>
#include <vector>

namespace {
using Ints = DynamicArray<int>;

class LayerTableTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    SetMapSize(1, 4, 3);
  }
  // Puts an allocated slot on top of the draw order and hands it back, so that allocation and
  // ordering fit in one expression.
  int Add(int slot) {
    LayerDrawOrder.push_back(slot);
    return slot;
  }
  layer_struct& L(int slot) { return MapLayers[size_t(slot)]; }
};
}  // namespace

TEST_F(LayerTableTest, AllocatorsSetKindNameAndPayload) {
  // One row per allocator, with the expected length of each hex array. Kinds 1 to 5 fill a single
  // array with 12 entries; grid and picture layers have none.
  struct Case {
    int (*alloc)();
    int kind;
    const char* name;
    size_t symbols, lines, sides, elevations, texts;
  };
  const std::vector<Case> cases = {
      {AllocSymbolLayer, 1, "Symbols", 12, 0, 0, 0, 0},
      {AllocHexLineLayer, 2, "Hex Lines", 0, 12, 0, 0, 0},
      {AllocHexSideLayer, 3, "Hex Sides", 0, 0, 12, 0, 0},
      {AllocElevationLayer, 4, "Elevations", 0, 0, 0, 12, 0},
      {AllocTextLayer, 5, "Text", 0, 0, 0, 0, 12},
      {AllocGridLayer, 6, "Grid", 0, 0, 0, 0, 0},
      {AllocImageLayer, 7, "Image Layer", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const int slot = c.alloc();
    const layer_struct& layer = L(slot);
    EXPECT_EQ(layer.Kind, c.kind);
    EXPECT_EQ(layer.Name, QString::fromLatin1(c.name));
    EXPECT_EQ(layer.On, 1);
    EXPECT_EQ(layer.ConfigFlag, 0);
    EXPECT_EQ(layer.ZoomFrom, 0);
    EXPECT_EQ(layer.ZoomTo, 200);
    EXPECT_EQ(layer.GridColour, -1);
    EXPECT_EQ(layer.Symbols.size(), c.symbols) << c.name;
    EXPECT_EQ(layer.HexLines.size(), c.lines) << c.name;
    EXPECT_EQ(layer.HexSides.size(), c.sides) << c.name;
    EXPECT_EQ(layer.Elevations.size(), c.elevations) << c.name;
    EXPECT_EQ(layer.Texts.size(), c.texts) << c.name;
  }
  // The table was empty and the cases ran in order, so the fourth allocator, elevations, received
  // slot 3.
  EXPECT_EQ(L(3).Elevations, Ints(12, 0));
  EXPECT_TRUE(LayerDrawOrder.empty());  // allocators never touch the draw order
  // The argument becomes the pin level. Object layers also start at zoom 1, where the kinds above
  // start at 0.
  const int objects = AllocObjectLayer(2);
  EXPECT_EQ(L(objects).Name, QStringLiteral("Objects 1"));
  EXPECT_EQ(L(objects).ZoomFrom, 1);
  EXPECT_EQ(L(objects).PinLevel, 2);
}

TEST_F(LayerTableTest, ReleasedSlotIsReusedFreshAndOrderKept) {
  const int a = Add(AllocSymbolLayer());
  const int b = Add(AllocHexLineLayer());
  const int c = Add(AllocTextLayer());
  LayerDrawOrder = {c, a, b};  // the user moved the text layer to the bottom
  // These fields lie outside the line data. They are filled so that anything left over would show
  // when the slot is used again.
  L(b).Description = QStringLiteral("roads");
  L(b).PinLevel = 7;
  L(b).LevelOn = {1, 0, 1};
  L(b).State = 1;

  // Returns the number of layers left in the order. Despite the rebuild the user's arrangement
  // survives: {c, a, b} becomes {c, a}, not {a, c}.
  EXPECT_EQ(FreeLayerAndRebuildDrawOrder(b), 2);
  EXPECT_EQ(LayerDrawOrder, (Ints{c, a}));
  EXPECT_EQ(L(b).Kind, LayerFree);
  EXPECT_EQ(L(b).Name, QStringLiteral("NULL"));
  EXPECT_EQ(L(b).State, 0);
  EXPECT_TRUE(L(b).HexLines.empty());

  const int reused = AllocHexSideLayer();
  // The freed slot stayed in the table as LayerFree, so it is taken before the table grows and the
  // slot numbers of other layers do not change.
  EXPECT_EQ(reused, b);
  EXPECT_EQ(MapLayers.size(), 3u);
  EXPECT_TRUE(L(reused).Description.isEmpty());
  EXPECT_EQ(L(reused).PinLevel, 0);
  EXPECT_TRUE(L(reused).LevelOn.empty());
  EXPECT_EQ(L(reused).State, 0);
  EXPECT_EQ(AllocGridLayer(), 3);  // no free slot left: the table grows
}

TEST_F(LayerTableTest, RebuildDrawOrderTakesSlotOrderAndSkipsScratch) {
  Add(AllocSymbolLayer());
  const int scratch = AllocSymbolLayer();
  L(scratch).Kind = LayerScratch;
  Add(AllocHexSideLayer());
  const int freed = Add(AllocGridLayer());
  FreeLayerContents(freed);
  // Deliberately against slot order: a full rebuild discards the arrangement and gives {0, 2}.
  // Slot 1 is left out as scratch and slot 3 as free.
  LayerDrawOrder = {2, 0};
  EXPECT_EQ(RebuildDrawOrder(), 2);
  EXPECT_EQ(LayerDrawOrder, (Ints{0, 2}));
}

TEST_F(LayerTableTest, ObjectLayersAreNumberedByTheDrawOrder) {
  Add(AllocObjectLayer(0));
  const int notInOrder = AllocObjectLayer(0);
  // The number is one more than the object layers already in the draw order: one gives "Objects
  // 2", and after the next Add two give "Objects 3".
  EXPECT_EQ(L(notInOrder).Name, QStringLiteral("Objects 2"));
  Add(notInOrder);
  EXPECT_EQ(L(AllocObjectLayer(0)).Name, QStringLiteral("Objects 3"));
}

TEST_F(LayerTableTest, GetOrCreateLayerOfKind) {
  // Read again at the end of the test, where the object layer made on demand is pinned to this
  // level.
  ZoomLevel = 3;
  const int text = GetOrCreateLayerOfKind(LayerText);
  EXPECT_EQ(L(text).Name, QStringLiteral("Text"));
  EXPECT_EQ(LayerDrawOrder, (Ints{text}));
  // The second call finds the layer made by the first, so neither the table nor the order gains an
  // entry.
  EXPECT_EQ(GetOrCreateLayerOfKind(LayerText), text);
  EXPECT_EQ(LayerDrawOrder.size(), 1u);
  // Picture layers are not made on demand; the caller gets -1, as for a number that is no usable
  // kind.
  EXPECT_EQ(GetOrCreateLayerOfKind(LayerImage), -1);
  EXPECT_EQ(GetOrCreateLayerOfKind(8), -1);
  EXPECT_EQ(GetOrCreateLayerOfKind(42), -1);

  const int lower = Add(AllocSymbolLayer());
  const int upper = Add(AllocSymbolLayer());
  // With several layers of the kind and none of them active, the topmost in the draw order is
  // chosen.
  EXPECT_EQ(GetOrCreateLayerOfKind(LayerSymbols), upper);
  ActiveLayer = lower;
  // An active layer of the right kind goes before the topmost one. If its kind differs it is
  // passed over, and ActiveLayer is left as it was.
  EXPECT_EQ(GetOrCreateLayerOfKind(LayerSymbols), lower);
  EXPECT_EQ(GetOrCreateLayerOfKind(LayerText), text);  // the active layer has another kind
  EXPECT_EQ(ActiveLayer, lower);

  const int objects = GetOrCreateObjectLayer();
  EXPECT_EQ(L(objects).Kind, LayerObjects);
  EXPECT_EQ(L(objects).PinLevel, 3);
  EXPECT_EQ(LayerDrawOrder.back(), objects);
}

TEST_F(LayerTableTest, ListLayers) {
  const int s1 = Add(AllocSymbolLayer());
  Add(AllocTextLayer());
  const int s2 = Add(AllocSymbolLayer());
  const int image = AllocImageLayer();  // pictures are listed by slot, in the order or not
  const int alt = AllocLayerSlot();
  L(alt).Kind = LayerImageAlt;
  // Starts with a stale entry to show that the list is replaced. It is emptied as well when no
  // layer of the kind exists.
  Ints list{99};
  // Returns the topmost slot and lists from top to bottom, the reverse of LayerDrawOrder.
  // ListImageLayers below returns a count instead, so the two results must not be mixed up.
  EXPECT_EQ(ListLayersOfKind(LayerSymbols, list), s2);
  EXPECT_EQ(list, (Ints{s2, s1}));
  EXPECT_EQ(ListLayersOfKind(LayerHexSides, list), -1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ListImageLayers(list), 2);
  EXPECT_EQ(list, (Ints{image, alt}));
}

TEST_F(LayerTableTest, FreeAndResetRelease) {
  const int image = Add(AllocImageLayer());
  map_image_struct picture;
  picture.FileName = "a.bmp";
  picture.Position = {QPoint(1, 2)};
  auto bitmap = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
  picture.Pictures = {bitmap};
  L(image).Images = {picture};
  // The local struct shares the bitmap too. Without this its reference would keep use_count at 2
  // after the layer had released its own.
  picture.Pictures.clear();
  FreeLayerContents(image);
  EXPECT_TRUE(L(image).Images.empty());
  EXPECT_EQ(bitmap.use_count(), 1);  // the layer let go of its picture

  const int first = AllocTextLayer();
  EXPECT_EQ(first, image);
  const int last = AllocSymbolLayer();
  L(last).Kind = LayerScratch;
  ResetLayerSlot(first);
  // Slot 0 is cleared but keeps its place, since removing it would renumber slot 1.
  EXPECT_EQ(MapLayers.size(), 2u);  // only the last slot leaves the table
  EXPECT_TRUE(L(first).Texts.empty());
  EXPECT_EQ(L(first).Kind, LayerFree);
  ResetLayerSlot(last);
  // A reset drops one slot at most: slot 0 is free as well, yet it stays and the size is 1, not 0.
  EXPECT_EQ(MapLayers.size(), 1u);
}

TEST_F(LayerTableTest, ResetSlotLetsGoOfPicturesAndObjectsToo) {
  Add(AllocSymbolLayer());
  const int scratch = AllocSymbolLayer();
  Add(AllocGridLayer());  // keeps the scratch slot inside the table
  L(scratch).Kind = LayerScratch;
  // A scratch layer may hold data of several kinds at once, so a reset has to release every array
  // and not just those that suit its kind.
  L(scratch).Images.resize(2);
  vectortype_struct object;
  object.X1 = {1, 1};
  L(scratch).Objects = {object, object};
  ResetLayerSlot(scratch);
  EXPECT_EQ(L(scratch).Kind, LayerFree);
  EXPECT_TRUE(L(scratch).Images.empty());
  EXPECT_TRUE(L(scratch).Objects.empty());
}

TEST_F(LayerTableTest, ClearMapLayersEmptiesTheMap) {
  Add(AllocSymbolLayer());
  Add(AllocGridLayer());
  MapSheets.resize(2);
  ClearMapLayers();
  EXPECT_TRUE(MapLayers.empty());
  EXPECT_TRUE(LayerDrawOrder.empty());
  EXPECT_TRUE(MapSheets.empty());
  EXPECT_EQ(MapData.HexCount, 0);
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_EQ(MapData.Columns, 4);  // size and line definitions are not the layers'
}

TEST_F(LayerTableTest, ClearAndEmpty) {
  const int lines = AllocHexLineLayer();
  L(lines).HexLines[3] = {{1, 1, 0}};
  // Clearing removes the lines but keeps the 12 hex entries, so the layer can still be indexed by
  // hex. Emptying drops the entries themselves.
  ClearHexLineLayerHexes(lines);
  EXPECT_EQ(L(lines).HexLines.size(), 12u);
  EXPECT_TRUE(L(lines).HexLines[3].empty());
  EmptyHexLineLayer(lines);
  EXPECT_TRUE(L(lines).HexLines.empty());

  const int text = AllocTextLayer();
  L(text).Texts[0] = {text_struct{}};
  ClearTextLayerHexes(text);
  EXPECT_EQ(L(text).Texts.size(), 12u);
  EXPECT_TRUE(L(text).Texts[0].empty());
  EmptyTextLayer(text);
  EXPECT_TRUE(L(text).Texts.empty());
}

TEST_F(LayerTableTest, CopiesShareNothing) {
  const int a = AllocSymbolLayer();
  const int b = AllocSymbolLayer();
  L(a).Symbols[1] = {4, 5};
  CopySymbolLayerData(a, b);
  // The source is changed after the copy; a target that shared the inner array would now show the
  // 6 as well.
  L(a).Symbols[1].push_back(6);
  EXPECT_EQ(L(b).Symbols[1], (Ints{4, 5}));

  const int la = AllocHexLineLayer();
  const int lb = AllocHexLineLayer();
  L(la).HexLines[2] = {{1, 2, 3}};
  // The target has no hex entries at all, so the copy must size it to 12 and cannot rely on
  // matching lengths.
  L(lb).HexLines.clear();
  CopyHexLineLayerData(la, lb);
  EXPECT_EQ(L(lb).HexLines.size(), 12u);
  EXPECT_EQ(L(lb).HexLines[2], (map_hexline_type_struct{{1, 2, 3}}));
  // The last two arguments are source hex and target hex: the line of hex 2 is repeated in hex 5.
  CopyHexLines(la, lb, 2, 5);
  EXPECT_EQ(L(lb).HexLines[5], (map_hexline_type_struct{{1, 2, 3}}));

  const int sa = AllocHexSideLayer();
  const int sb = AllocHexSideLayer();
  L(sa).HexSides[0] = {{1, 4}};
  CopyHexSideLayerData(sa, sb);
  CopyHexSides(sa, sb, 0, 11);
  EXPECT_EQ(L(sb).HexSides[11], (map_hexside_type_struct{{1, 4}}));

  const int ea = AllocElevationLayer();
  const int eb = AllocElevationLayer();
  L(ea).Elevations[7] = 120;
  CopyElevationLayerData(ea, eb);
  EXPECT_EQ(L(eb).Elevations[7], 120);

  const int ta = AllocTextLayer();
  const int tb = AllocTextLayer();
  text_struct item;
  item.Text = "Hill";
  item.Sizes = {8, 10};
  L(ta).Texts[3] = {item};
  L(tb).Texts[4] = {item, item};
  CopyTextLayerData(ta, tb);
  L(ta).Texts[3][0].Sizes[0] = 99;
  EXPECT_EQ(L(tb).Texts[3][0].Sizes, (Ints{8, 10}));
  EXPECT_TRUE(L(tb).Texts[4].empty());  // an empty source hex empties the target
  CopyHexTexts(ta, tb, 3, 12);           // past the target's hexes: ignored
  // Valid hexes run from 0 to 11. A source hex outside that range leaves the target alone and is
  // not treated as an empty hex, so hex 3 keeps its text.
  CopyHexTexts(ta, tb, 12, 3);
  EXPECT_EQ(L(tb).Texts[3].size(), 1u);
}

TEST_F(LayerTableTest, CopyNamedHexTextMovesEveryMatchInOrder) {
  const int from = AllocTextLayer();
  const int to = AllocTextLayer();
  auto item = [](const char* text, int size) {
    text_struct t;
    t.Text = text;
    t.Sizes = {size};
    // More than a signed 16-bit number can hold, so a copy through a narrower type would change
    // it.
    t.Extra = 63000;
    return t;
  };
  L(from).Texts[0] = {item("A", 1), item("A", 2), item("B", 3), item("A", 4)};
  L(to).Texts[1] = {item("C", 0)};
  // The last argument turns the copy into a move. Hex 1 becomes C, A, A, A with sizes 0, 1, 2 and
  // 4, appended behind what was there, and "B" stays in the source.
  CopyNamedHexText("A", from, to, 0, 1, 1);
  ASSERT_EQ(L(to).Texts[1].size(), 4u);
  EXPECT_EQ(L(to).Texts[1][1].Sizes, (Ints{1}));
  EXPECT_EQ(L(to).Texts[1][2].Sizes, (Ints{2}));
  EXPECT_EQ(L(to).Texts[1][3].Sizes, (Ints{4}));
  EXPECT_EQ(L(to).Texts[1][3].Extra, 63000);
  ASSERT_EQ(L(from).Texts[0].size(), 1u);
  EXPECT_EQ(L(from).Texts[0][0].Text, QByteArray("B"));

  // Source and target are the same array here. The matches must be fixed before appending, or each
  // new copy would match again; one "B" becomes two.
  CopyNamedHexText("B", from, from, 0, 0, 0);  // a copy into its own hex is made once
  EXPECT_EQ(L(from).Texts[0].size(), 2u);
  CopyNamedHexText("B", from, from, 0, 0, 1);  // and a move into it keeps both
  EXPECT_EQ(L(from).Texts[0].size(), 2u);
}

TEST_F(LayerTableTest, DescribeHexForTheStatusLine) {
  for (int i = 0; i < 50; ++i) TheFakeTerrainSet().names << QStringLiteral("Sym%1").arg(i);
  const int s1 = Add(AllocSymbolLayer());
  const int s2 = Add(AllocSymbolLayer());
  // The set has names 0 to 49. Index 999 and the -1 in the other layer have none, so they appear
  // with a question mark and are left out of ids and names.
  L(s1).Symbols[2] = {3, 999};
  L(s2).Symbols[2] = {-1, 7};
  Ints ids;
  DynamicArray<QString> names;
  EXPECT_EQ(DescribeHexSymbols(s1, 2, ids, names), QStringLiteral("Sym3 ? Sym:999 "));
  EXPECT_EQ(ids, (Ints{3}));
  EXPECT_EQ(names, (DynamicArray<QString>{QStringLiteral("Sym3")}));
  // Layer -1 asks for all symbol layers, described in draw order from the bottom.
  EXPECT_EQ(DescribeHexSymbols(-1, 2, ids, names), QStringLiteral("Sym3 ? Sym:999 ? Sym:-1 Sym7 "));
  EXPECT_EQ(ids, (Ints{3, 7}));
  EXPECT_EQ(DescribeHexSymbols(-1, -1, ids, names), QString());
  EXPECT_TRUE(ids.empty());

  LineDefinitions.resize(2);
  LineDefinitions[0].Name = "Road";
  LineDefinitions[1].Name = "River";
  const int lines = Add(AllocHexLineLayer());
  const int sides = Add(AllocHexSideLayer());
  L(lines).HexLines[5] = {{1, 1, 0}, {0, 2, 0}, {1, 4, 0}};
  L(sides).HexSides[5] = {{9, 1}, {0, 2}};
  // Each definition is named once across lines and sides: the second River and the Road of the
  // side are dropped. Side definition 9 does not exist and gives the error text.
  EXPECT_EQ(DescribeHexLinesAndSides(-1, -1, 5), QStringLiteral("River Road  Ln Err "));
  EXPECT_EQ(DescribeHexLinesAndSides(lines, -1, -1), QString());

  const int text = Add(AllocTextLayer());
  text_struct t;
  t.Text = "Ford";
  L(text).Texts[5] = {t, t};
  // Repeated texts are listed as often as they occur, unlike the line names above.
  EXPECT_EQ(DescribeHexTexts(-1, 5), QStringLiteral("Ford Ford "));
  EXPECT_EQ(DescribeHexTexts(text, 99), QString());
}

TEST_F(LayerTableTest, ElevationComesFromTheLowestElevationLayer) {
  EXPECT_EQ(GetHexElevation(0), -1);
  const int top = AllocElevationLayer();
  const int bottom = AllocElevationLayer();
  // The bottom layer has the higher slot number, so the 20 below can only come from following the
  // draw order, not the slots.
  LayerDrawOrder = {bottom, top};
  L(top).Elevations[0] = 10;
  L(bottom).Elevations[0] = 20;
  EXPECT_EQ(GetHexElevation(0), 20);
  // HexCount is one past the last hex. It gives -1, the same result as a map without an elevation
  // layer.
  EXPECT_EQ(GetHexElevation(MapData.HexCount), -1);
  EXPECT_EQ(GetHexElevation(-1), -1);
}

TEST_F(LayerTableTest, LayerFitsDesignMode) {
  const int symbols = AllocSymbolLayer();
  const int text = AllocTextLayer();
  const int elevation = AllocElevationLayer();
  struct Case {
    int mode, slot;
    bool fits;
  };
  // The table has slots 0 to 2, so -1 and 3 lie just outside on either side and must be refused
  // without being read.
  for (const Case& c : {Case{0, symbols, true}, Case{0, -1, false}, Case{0, 3, false},
                        Case{3, symbols, true}, Case{1, text, false}, Case{4, text, true},
                        Case{11, elevation, true}, Case{10, symbols, false}, Case{20, symbols, false},
                        Case{-5, text, true}}) {
    // The mode is a global that the check reads, so it has to be set before each call.
    DesignMode = c.mode;
    EXPECT_EQ(LayerFitsDesignMode(c.slot), c.fits) << c.mode << "/" << c.slot;
  }
}

TEST_F(LayerTableTest, PicturesAreFoundBesideTheMap) {
  TempFolder dir;
  MapPath = dir.file("maps/my.qm3");
  QDir().mkpath(dir.file("maps"));
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  ASSERT_TRUE(picture.save(dir.file("maps/moved.png")));
  ASSERT_TRUE(picture.save(dir.file("here.bmp")));
  // Just the six signature bytes, with no picture behind them.
  WriteAllBytes(dir.file("maps/odd.gif"), "GIF89a");

  const int layer = Add(AllocImageLayer());
  auto image = [](const QString& file) {
    map_image_struct m;
    m.FileName = file;
    return m;
  };
  // A full Windows path that does not exist here. Its last part must be split off at the backslash
  // on every platform, and moved.png is then found in the map's folder.
  const QString elsewhere = QStringLiteral("C:\\Old Place\\moved.png");
  L(layer).Images = {image(elsewhere), image(dir.file("here.bmp")), image(dir.file("maps/odd.gif"))};
  // Returns the number of files that could not be found. The GIF counts as found although no
  // picture comes of it.
  EXPECT_EQ(LoadImageLayerFiles(), 0);
  const auto& images = L(layer).Images;
  ASSERT_TRUE(images[0].Pictures[0]);
  EXPECT_EQ(images[0].Pictures[0]->size(), QSize(3, 2));
  EXPECT_EQ(images[0].FileName, elsewhere);  // the stored name is kept
  ASSERT_TRUE(images[1].Pictures[0]);
  EXPECT_EQ(images[1].Pictures[0]->pixel(0, 0), qRgb(10, 20, 30));
  // A found file of an unknown kind gets a QImage object that is null, while a missing file leaves
  // the pointer itself empty. Code that uses Pictures has to check for both.
  ASSERT_TRUE(images[2].Pictures[0]);
  EXPECT_TRUE(images[2].Pictures[0]->isNull());  // an unknown kind stays empty

  L(layer).Images.push_back(image(dir.file("gone.jpg")));
  EXPECT_EQ(LoadImageLayerFiles(), 1);
  EXPECT_FALSE(L(layer).Images[3].Pictures[0]);

  // The folder comes back with its closing slash, so a file name can be appended directly. Without
  // a map path the program folder is used.
  EXPECT_EQ(GetMapFolder(), dir.file("maps/"));
  MapPath.clear();
  EXPECT_EQ(GetMapFolder(), ProgramFolder);
}
