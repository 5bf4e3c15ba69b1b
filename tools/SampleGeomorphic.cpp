/*
 * Paints a terrain symbol set for horizontal hexes in code, writes its companion files beside it,
 * then makes five small maps on that set, each with a bitmap picture. One catalogue fixes the
 * symbol names and their order; links, twins and map layers find their symbols again by name. The
 * set, the line definitions, the links and the map being built live in globals shared with the map
 * code, so each tile replaces the one before it. MakeGeomorphicSet has to run before
 * MakeGeomorphicTiles, which looks its symbols up in the loaded set.
 */
#include "SampleGeomorphic.h"

#include "ElevationShading.h"
#include "HexLinesSides.h"
#include "LineSymLinks.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapViewState.h"
#include "NewSymbolSets.h"
#include "OverlaySymbols.h"
#include "Paths.h"
#include "SampleMap.h"
#include "SamplePainting.h"
#include "SetLineDefinitionFile.h"
#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kGrid = 2;  // horizontal hexes
// Cell edge in pixels for each zoom level, smallest first. TilePicture picks level 1, the 32 pixel
// cells.
constexpr int kSizes[] = {16, 32, 48};
constexpr int kLevels = int(std::size(kSizes));
// The blank-fill command and the builder's null-symbol mending treat terrain symbol 96 as the
// plain filler ground, so "Open" sits at that index; the slots before it that the set does not
// use are reserved.
constexpr int kOpenIndex = 96;

// Line definitions of the tiles, in index order.
enum LineType { Road = 0, River = 1, Trail = 2, Stream = 3, Wall = 4, Fence = 5 };
// Name, colour and penStyle go into the line definitions; paint, width and dashed shape the
// painted overlay symbols. The two colours have opposite byte order: the road's 0x002B5A8B is red
// 0x8B, green 0x5A, blue 0x2B, the same as QColor(139, 90, 43).
struct LineLook {
  const char* name;
  TColor colour;  // 0x00BBGGRR
  int penStyle;
  QColor paint;
  double width;  // share of the cell
  bool dashed;
};
// Indexed by LineType, and copied in this order into LineDefinitions, so a new line type needs its
// entry at the matching position.
const LineLook kLines[] = {
    {"Road", 0x002B5A8B, LinePenSolid, QColor(139, 90, 43), 0.12, false},
    {"River", 0x00DC7832, LinePenSolid, QColor(50, 120, 220), 0.16, false},
    {"Trail", 0x00405070, LinePenDashed, QColor(160, 120, 70), 0.07, true},
    {"Stream", 0x00E69650, LinePenSolid, QColor(80, 150, 230), 0.09, false},
    {"Wall", 0x00505050, LinePenSolid, QColor(110, 110, 110), 0.12, false},
    {"Fence", 0x00306090, LinePenDotted, QColor(150, 110, 60), 0.07, true},
};
// Lines drawn from the hex centre, and lines drawn along hex sides.
const LineType kCentreLines[] = {Road, River, Trail, Stream};
// River and Stream stand in both lists: they can run through hexes or along their sides, and get a
// separate set of six symbols for each use.
const LineType kSideLines[] = {River, Stream, Wall, Fence};

// Directions in the order of the link table's single lines on horizontal hexes.
enum Direction { NW = 0, NE, E, SE, SW, W };
const char* const kDirectionNames[] = {"NW", "NE", "E", "SE", "SW", "W"};
// The same line or side seen turned top to bottom, left to right, and both (-1 itself).
const int kFlipped[] = {SW, SE, -1, NE, NW, -1};
// Each table is indexed by the old direction and gives the new one: a line to NW points to NE when
// mirrored, to SW when flipped and to SE when both are done.
const int kMirrored[] = {NE, NW, W, SW, SE, E};
const int kTurned[] = {SE, SW, W, NW, NE, E};
// A horizontal hex stores its south-west, west and north-west sides (link codes 0, 1, 2).
const Direction kOwnedSides[] = {SW, W, NW};

// These names are keys as well as labels. PaintBase picks the artwork and BaseFor picks the ground
// by the exact same text, so a renamed entry has to be renamed there too.
const char* const kBaseTerrain[] = {
    "Rough", "Rocky", "Desert", "Shallow Draft Water", "Deep Draft Water", "Frozen Water", "Bog",
    "Swamp", "Marsh", "Sand", "Sand/Desert", "Sand Dunes/Loose", "Rocky Desert", "Glacier"};
const char* const kFeatures[] = {"Woods", "Light Woods", "Orchard", "Crops",
                                 "Village", "Town",  "Church",  "Farm"};
// Elevation clamps to (kShades - 1) * 10, so height / 10 is a valid shade number from 0 to 19.
constexpr int kShades = 20;  // one per 10 m from 0 to 190 m

// Selects the branch in PaintCell. Reserved cells stay black, and so transparent.
enum class Look { Reserved, Base, Shade, Feature, CentreLine, SideLine };
// The meaning of kind depends on look: a shade number for Shade, a LineType for the two line
// looks, and an unused 0 for the others.
struct GeoSymbol {
  QString name;
  Look look = Look::Reserved;
  int kind = 0;       // line type, shade number
  int direction = 0;  // lines and sides
};

// Gives names such as "River NW" for a line from the centre and "River Side NW" for one along a
// side. The links and twins find symbols through this same function, so the wording can change
// here without breaking them.
QString DirectionalName(LineType type, bool side, int direction) {
  return QString::fromLatin1(kLines[type].name) + (side ? QStringLiteral(" Side ") : QStringLiteral(" ")) +
         QString::fromLatin1(kDirectionNames[direction]);
}

// Band 0 becomes "Elevation Shade 01" and band 19 "Elevation Shade 20"; the number is padded with
// a zero to two digits.
QString ShadeName(int band) { return QStringLiteral("Elevation Shade %1").arg(band + 1, 2, 10, QLatin1Char('0')); }

// Symbols 1.. of the set, in set order ("Grid" is symbol 0).
DynamicArray<GeoSymbol> Catalogue() {
  DynamicArray<GeoSymbol> list{{QStringLiteral("Grid"), Look::Reserved, 0, 0}};
  for (const char* name : kBaseTerrain) list.push_back({QString::fromLatin1(name), Look::Base, 0, 0});
  for (int band = 0; band < kShades; ++band) list.push_back({ShadeName(band), Look::Shade, band, 0});
  for (const char* name : kFeatures) list.push_back({QString::fromLatin1(name), Look::Feature, 0, 0});
  for (LineType type : kCentreLines)
    for (int d = 0; d < 6; ++d) list.push_back({DirectionalName(type, false, d), Look::CentreLine, type, d});
  for (LineType type : kSideLines)
    for (int d = 0; d < 6; ++d) list.push_back({DirectionalName(type, true, d), Look::SideLine, type, d});
  while (int(list.size()) < kOpenIndex) list.push_back({QStringLiteral("UnUsed"), Look::Reserved, 0, 0});
  list.push_back({QStringLiteral("Open"), Look::Base, 0, 0});
  return list;
}

// Searches the loaded set, not the catalogue, so it works only once the symbols have been added.
// The first exact match wins, and an unknown name gives -1.
int IndexOf(const QString& name) {
  const symbol_data& set = TerrainSymbolSets.at(0);
  for (size_t i = 0; i < set.Symbols.size(); ++i)
    if (set.Symbols[i].Name == name) return int(i);
  return -1;
}

// Corners of the cell's hex as the grid outline draws them, and the middle of each side.
struct HexShape {
  QPointF corner[6];  // top, upper right, lower right, bottom, lower left, upper left
  // Sides are numbered as in Direction and run clockwise: NW goes from the upper left corner (5)
  // to the top (0), NE from the top to the upper right (1), and so on round to W.
  QPointF sideStart(int d) const {
    static const int starts[] = {5, 0, 1, 2, 3, 4};
    return corner[starts[d]];
  }
  QPointF sideEnd(int d) const {
    static const int ends[] = {0, 1, 2, 3, 4, 5};
    return corner[ends[d]];
  }
  QPointF sideMiddle(int d) const { return (sideStart(d) + sideEnd(d)) / 2; }
};

// The divisions are whole-number ones, which keeps corners on pixels. For s = 32 the top is (16,
// 0), the right-hand corners are (31, 6) and (31, 25), the bottom is (16, 31), and the left-hand
// corners are (0, 25) and (0, 6).
HexShape ShapeOf(int s) {
  const double a = s - 1, d = s / 5, e = s - s / 5 - 1, f = s / 2;
  return {{QPointF(f, 0), QPointF(a, d), QPointF(a, e), QPointF(f, a), QPointF(0, e), QPointF(0, d)}};
}

// Scatters dots by a fixed formula instead of a random generator, so the same seed gives the same
// pattern on each run and at each cell size. Centres stay between 0.2 and 0.8 of the width and
// 0.22 and 0.78 of the height; the radius never drops below one pixel.
void Dots(QPainter& p, int s, const QColor& colour, double radius, int count, int seed) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (int k = 0; k < count; ++k) {
    const double x = 0.2 + 0.6 * std::fmod(0.618 * (k + seed) + 0.13 * k * k, 1.0);
    const double y = 0.22 + 0.56 * std::fmod(0.382 * (k + 2 * seed) + 0.29 * k, 1.0);
    p.drawEllipse(QPointF(x * s, y * s), std::max(1.0, radius * s), std::max(1.0, radius * s));
  }
}

void Strokes(QPainter& p, int s, const QColor& colour, double width, const QPointF& from, const QPointF& to,
             bool dashed) {
  // Width is a share of the cell with a floor of one pixel: 0.03 of a 16 pixel cell would be 0.48
  // and is drawn as 1.
  QPen pen(colour, std::max(1.0, width * s));
  pen.setCapStyle(Qt::RoundCap);
  if (dashed) pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  p.drawLine(from, to);
}

QColor ShadeColour(int band) {
  // Low ground green, middle ground straw, high ground grey-brown.
  const QColor low(118, 170, 84), middle(196, 192, 120), high(168, 150, 128);
  // Runs from 0 at the lowest band to 1 at the highest. The colour turns at 0.55: band 10 (0.526)
  // still mixes low with middle, while band 11 (0.579) has begun to move from middle to high.
  const double t = band / double(kShades - 1);
  auto mix = [](const QColor& x, const QColor& y, double u) {
    return QColor(int(x.red() + (y.red() - x.red()) * u), int(x.green() + (y.green() - x.green()) * u),
                  int(x.blue() + (y.blue() - x.blue()) * u));
  };
  return t < 0.55 ? mix(low, middle, t / 0.55) : mix(middle, high, (t - 0.55) / 0.45);
}

// Base terrain drawn over the elevation shading: ground textures leave it showing (black is
// transparent), water, sand and ice cover it.
bool PaintBase(QPainter& p, const QString& name, int s) {
  // Terrain listed here gets a solid ground and makes the function return true, which PaintCell
  // passes on as opaque. Open, Rough, Rocky, Swamp and Marsh are absent, so only their texture is
  // drawn and the shading layer shows through.
  struct Cover {
    const char* name;
    QColor fill;
  } const covers[] = {
      {"Desert", QColor(226, 204, 150)},      {"Shallow Draft Water", QColor(110, 170, 225)},
      {"Deep Draft Water", QColor(50, 100, 190)}, {"Frozen Water", QColor(215, 235, 245)},
      {"Bog", QColor(120, 110, 70)},          {"Sand", QColor(236, 220, 170)},
      {"Sand/Desert", QColor(230, 210, 160)}, {"Sand Dunes/Loose", QColor(236, 214, 160)},
      {"Rocky Desert", QColor(220, 196, 145)}, {"Glacier", QColor(240, 246, 250)},
  };
  bool covered = false;
  for (const Cover& cover : covers)
    if (name == QLatin1String(cover.name)) {
      // Fills the whole square; Stamp later cuts it to the hex. The textures below must come after
      // this fill or they would be painted over.
      p.fillRect(0, 0, s, s, cover.fill);
      covered = true;
    }
  if (name == QLatin1String("Open")) Dots(p, s, QColor(96, 140, 64), 0.025, 3, 1);
  if (name == QLatin1String("Rough")) Dots(p, s, QColor(120, 105, 90), 0.04, 7, 2);
  if (name == QLatin1String("Rocky") || name == QLatin1String("Rocky Desert")) Dots(p, s, QColor(110, 100, 95), 0.08, 4, 3);
  if (name == QLatin1String("Desert") || name == QLatin1String("Sand") || name == QLatin1String("Sand/Desert"))
    Dots(p, s, QColor(200, 170, 110), 0.025, 8, 4);
  if (name == QLatin1String("Sand Dunes/Loose")) Arcs(p, s, QColor(200, 175, 120), 0.2);
  if (name == QLatin1String("Shallow Draft Water")) Waves(p, s, QColor(170, 210, 245), 0.35, 0.75);
  if (name == QLatin1String("Deep Draft Water")) Waves(p, s, QColor(100, 150, 220), 0.35, 0.75);
  if (name == QLatin1String("Frozen Water") || name == QLatin1String("Glacier"))
    Strokes(p, s, QColor(150, 180, 200), 0.03, QPointF(0.25 * s, 0.4 * s), QPointF(0.75 * s, 0.6 * s), false);
  if (name == QLatin1String("Bog") || name == QLatin1String("Swamp") || name == QLatin1String("Marsh")) Tufts(p, s);
  if (name == QLatin1String("Swamp") || name == QLatin1String("Marsh"))
    Waves(p, s, QColor(90, 140, 200), name == QLatin1String("Swamp") ? 0.5 : 0.7, 0.75);
  return covered;
}

// Features have no ground of their own, so the cell stays black around the drawing and the terrain
// beneath remains visible.
void PaintFeature(QPainter& p, const QString& name, int s) {
  if (name == QLatin1String("Woods")) Trees(p, s, QColor(44, 112, 44));
  if (name == QLatin1String("Light Woods")) Trees(p, s, QColor(110, 170, 80));
  if (name == QLatin1String("Orchard")) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 140, 60));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        p.drawEllipse(QPointF((0.3 + 0.2 * i) * s, (0.3 + 0.2 * j) * s), s * 0.06, s * 0.06);
  }
  if (name == QLatin1String("Crops"))
    for (int k = 0; k < 4; ++k)
      Strokes(p, s, QColor(210, 190, 90), 0.04, QPointF(0.2 * s, (0.3 + 0.13 * k) * s),
              QPointF(0.8 * s, (0.3 + 0.13 * k) * s), false);
  if (name == QLatin1String("Village") || name == QLatin1String("Town")) {
    // A town is a village with two crossing streets. The streets go down first, so the houses are
    // drawn over them.
    if (name == QLatin1String("Town")) {
      p.fillRect(QRectF(0.15 * s, 0.47 * s, 0.7 * s, 0.06 * s), QColor(150, 150, 150));
      p.fillRect(QRectF(0.47 * s, 0.15 * s, 0.06 * s, 0.7 * s), QColor(150, 150, 150));
    }
    Houses(p, s);
  }
  if (name == QLatin1String("Church") || name == QLatin1String("Farm")) {
    p.setPen(QPen(QColor(90, 70, 60), 1));
    p.setBrush(QColor(215, 205, 185));
    p.drawRect(QRectF(0.3 * s, 0.45 * s, 0.4 * s, 0.25 * s));
    if (name == QLatin1String("Church")) {
      p.drawRect(QRectF(0.42 * s, 0.22 * s, 0.16 * s, 0.23 * s));
      Strokes(p, s, QColor(60, 60, 60), 0.03, QPointF(0.5 * s, 0.1 * s), QPointF(0.5 * s, 0.22 * s), false);
    } else {
      // The brush is cleared so that the yard's dashed outline does not fill over the farmhouse
      // already drawn.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(150, 110, 60), std::max(1.0, s / 32.0), Qt::DashLine));
      p.drawRect(QRectF(0.18 * s, 0.25 * s, 0.64 * s, 0.55 * s));
    }
  }
}

// One cell of the set: opaque symbols fill the hex, the others keep black (transparent) around
// what they draw. Painted without smoothing where black shows through, so no dark fringes.
QImage PaintCell(const GeoSymbol& symbol, int s, bool& opaque) {
  // The cell starts fully black, which means transparent, so a look that paints little or nothing
  // needs no further clearing.
  QImage cell(s, s, SheetFormat);
  cell.fill(Qt::black);
  QPainter p(&cell);
  opaque = false;
  const HexShape shape = ShapeOf(s);
  const QPointF centre(s / 2.0, s / 2.0);
  switch (symbol.look) {
    case Look::Reserved: break;
    case Look::Shade:
      cell.fill(ShadeColour(symbol.kind));
      opaque = true;
      break;
    case Look::Base: opaque = PaintBase(p, symbol.name, s); break;
    case Look::Feature: PaintFeature(p, symbol.name, s); break;
    case Look::CentreLine: {
      const LineLook& look = kLines[symbol.kind];
      // Drawn from the centre to the middle of one side, so two such symbols in one hex join into
      // a through line. In a 32 pixel cell the NW line runs from (16, 16) to (8, 3).
      Strokes(p, s, look.paint, look.width, centre, shape.sideMiddle(symbol.direction), look.dashed);
      break;
    }
    case Look::SideLine: {
      const LineLook& look = kLines[symbol.kind];
      Strokes(p, s, look.paint, look.width, shape.sideStart(symbol.direction), shape.sideEnd(symbol.direction),
              look.dashed);
      break;
    }
  }
  // Painting is ended before the image is returned, so no painter is still active on the pixels
  // handed to the caller.
  p.end();
  return cell;
}

// Copies `cell` onto the sheet inside the hex shape; outside stays black. An opaque cell turns
// black pixels inside to near black so they are drawn.
void Stamp(QImage& sheet, const QImage& cell, int left, int top, bool opaque) {
  const int s = cell.width();
  QImage shape = NewSheetImage(s, s);
  // The mask marks the hex with black pixels, which is why the test below takes black as inside.
  DrawHexMask(s, kGrid, shape);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const bool inside = (shape.pixel(x, y) & 0xFFFFFF) == 0;
      QRgb colour = inside ? cell.pixel(x, y) : qRgb(0, 0, 0);
      // Black means transparent on the sheet. In an opaque cell a truly black pixel would leave a
      // hole, so it becomes (5, 0, 0), which looks the same but is drawn.
      if (inside && opaque && (colour & 0xFFFFFF) == 0) colour = qRgb(5, 0, 0);
      sheet.setPixel(left + x, top + y, colour);
    }
}

void SetGeomorphicLineDefinitions() {
  // Clearing first matters because a definition's position is its line type; leftover entries
  // would shift Road away from index 0.
  LineDefinitions.clear();
  for (const LineLook& look : kLines) {
    linedefs_struct def;
    def.Name = look.name;
    def.Colour = look.colour;
    def.PenStyle = look.penStyle;
    def.Widths = {1, 2, 3, 3};  // the three levels, then the display level
    LineDefinitions.push_back(def);
  }
}

// Which overlay symbol shows each line and side: single lines by direction (link codes 3..8),
// sides by the side a hex stores (codes 0..2).
void SetGeomorphicLinks() {
  // The table is reset first, since the loops fill only part of it: Road and Trail get no side
  // codes, Wall and Fence no centre codes. River gets both, with "River Side SW" at code 0 and
  // "River NW" at code 3.
  InitLineSymLinks();
  for (LineType type : kCentreLines)
    for (int d = 0; d < 6; ++d) LineSymLinks[size_t(type)][size_t(3 + d)] = IndexOf(DirectionalName(type, false, d));
  for (LineType type : kSideLines)
    for (int code = 0; code < 3; ++code)
      LineSymLinks[size_t(type)][size_t(code)] = IndexOf(DirectionalName(type, true, kOwnedSides[code]));
}

// Lines and sides turned with a flipped or mirrored tile show their turned twins.
void SetGeomorphicTwins(const DynamicArray<GeoSymbol>& catalogue) {
  // One entry for each symbol in set order. Ground, shades and features keep the default entry, as
  // only lines and sides change with direction.
  AltSymbols.assign(catalogue.size(), {});
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const GeoSymbol& symbol = catalogue[i];
    if (symbol.look != Look::CentreLine && symbol.look != Look::SideLine) continue;
    const bool side = symbol.look == Look::SideLine;
    auto twin = [&](int direction) {
      // A -1 from the tables is passed on as it is, for E and W lines that look the same after a
      // top to bottom flip.
      return direction < 0 ? -1 : IndexOf(DirectionalName(LineType(symbol.kind), side, direction));
    };
    AltSymbols[i].Flipped = twin(kFlipped[symbol.direction]);
    AltSymbols[i].Mirrored = twin(kMirrored[symbol.direction]);
    AltSymbols[i].FlippedMirrored = twin(kTurned[symbol.direction]);
  }
}

// ---- Tiles ----

constexpr int kColumns = 20;
constexpr int kRows = 15;  // odd, so a tile turned top to bottom keeps its rows' stagger

// A bell-shaped bump added to the 50 m plain. A negative height digs a hollow, as for the lake;
// spread divides the squared distance in hexes, so a larger value gives a wider slope.
struct Hill {
  double column, row, height, spread;
};
// Waypoints need not be neighbours, because SampleLineAlong fills in the hexes between them.
struct Line {
  LineType type;
  DynamicArray<QPoint> points;  // (column, row) waypoints
};
// One hex side, given by the hex that stores it and the bit for that side. As a hex stores only
// its SW, W and NW sides, a wall on an eastern side belongs to the neighbour.
struct Side {
  LineType type;
  int column, row;
  uint8_t bit;
};
// The feature text must match a name in kFeatures, since it is looked up in the set.
struct Place {
  int column, row;
  const char* feature;
  const char* label;  // nullptr for none
};
struct TileSpec {
  const char* name;
  const char* description;
  DynamicArray<Hill> hills;
  int woodsSeed;
  double woodsThreshold;  // higher: fewer woods
  DynamicArray<Line> lines;
  DynamicArray<Side> sides;
  DynamicArray<Place> places;
};

// Roads cross the west and east edges at row 7 and the north and south edges at column 6;
// rivers cross west and east at row 3 and north and south at column 14.
const TileSpec& Tile(int index) {
  // Built on the first call and kept, so the returned reference stays valid. The index is not
  // checked and must lie from 0 to kTileCount - 1.
  static const TileSpec tiles[] = {
      {"Crossroads",
       "Farmland where two roads cross at a village; a river runs north to south.",
       {{4, 3, 40, 10}, {16, 11, 30, 8}},
       11,
       1.35,
       {{Road, {{0, 7}, {6, 7}, {19, 7}}},
        {Road, {{6, 0}, {6, 7}, {6, 14}}},
        {River, {{14, 0}, {15, 5}, {13, 10}, {14, 14}}},
        {Trail, {{6, 7}, {10, 11}, {11, 14}}}},
       {{Fence, 3, 9, SideHorzW}, {Fence, 3, 10, SideHorzW}, {Fence, 3, 11, SideHorzNW}},
       {{6, 7, "Village", "Kettleby"}, {9, 4, "Farm", nullptr}, {8, 4, "Crops", nullptr},
        {9, 3, "Crops", nullptr}, {3, 11, "Orchard", nullptr}}},
      {"River Bend",
       "A river bends south through meadows below a wooded hill; the road crosses it by a ford.",
       {{15, 4, 70, 9}, {5, 11, -20, 6}},
       23,
       1.15,
       {{River, {{0, 3}, {7, 6}, {12, 10}, {14, 14}}},
        {Road, {{0, 7}, {9, 8}, {19, 7}}},
        {Stream, {{19, 3}, {16, 5}, {10, 8}}}},
       {},
       {{3, 9, "Farm", nullptr}, {4, 9, "Crops", nullptr}, {17, 9, "Church", "St. Aldric"}}},
      {"Wooded Ridge",
       "A wooded ridge with an old wall along its crest; the road winds over the saddle.",
       {{8, 5, 120, 14}, {14, 9, 80, 10}},
       37,
       0.75,
       {{Road, {{0, 7}, {10, 9}, {19, 7}}},
        {Stream, {{14, 0}, {12, 6}, {14, 14}}},
        {Trail, {{6, 0}, {7, 4}, {10, 9}}}},
       {{Wall, 4, 4, SideHorzNW}, {Wall, 5, 4, SideHorzNW}, {Wall, 6, 4, SideHorzNW}, {Wall, 7, 4, SideHorzNW}},
       {{10, 9, "Farm", nullptr}}},
      {"Lake Shore",
       "A lake fed from the north and drained to the east, with marsh on its shore and a town "
       "on the road.",
       {{8, 10, -70, 9}, {16, 12, 30, 6}},
       41,
       1.4,
       {{River, {{14, 0}, {12, 5}, {10, 8}}},
        {River, {{11, 10}, {16, 5}, {19, 3}}},
        {Road, {{0, 7}, {5, 5}, {13, 4}, {19, 7}}}},
       {},
       {{5, 5, "Town", "Mereside"}, {4, 4, "Orchard", nullptr}}},
      {"Rocky Pass",
       "Rocky heights on either side of a pass where the roads meet; a stream runs along the "
       "valley.",
       {{4, 3, 150, 8}, {15, 11, 150, 8}, {16, 2, 90, 6}, {3, 12, 90, 6}},
       53,
       1.1,
       {{Road, {{0, 7}, {10, 7}, {19, 7}}},
        {Road, {{6, 0}, {10, 7}, {6, 14}}},
        {Stream, {{0, 3}, {9, 6}, {19, 3}}}},
       {},
       {{10, 7, "Village", "Highgate"}}},
  };
  return tiles[index];
}
// Has to equal the number of entries in the table inside Tile, as the loop that writes the tiles
// runs on it.
constexpr int kTileCount = 5;

// Hexes are numbered row by row from 0, so column 6, row 7 is 7 * 20 + 6 = 146.
int Hex(int column, int row) { return row * kColumns + column; }

// Height in metres, pulled toward 50 m near the edges so neighbouring tiles meet at one level.
int Elevation(const TileSpec& tile, int c, int r) {
  double raw = 50;
  for (const Hill& hill : tile.hills)
    raw += hill.height * std::exp(-((c - hill.column) * (c - hill.column) + (r - hill.row) * (r - hill.row)) / hill.spread);
  // Hexes to the nearest edge, 0 on the border. The pull is then 0, 1/3, 2/3 and from the third
  // hex inward 1, so a border hex is exactly 50 m whatever the hills say.
  const int edge = std::min({c, kColumns - 1 - c, r, kRows - 1 - r});
  const double pull = std::min(1.0, edge / 3.0);
  const double value = 50 + (raw - 50) * pull;
  // Rounds to whole tens, then clamps to the range of the shades. The lake's centre at (8, 10)
  // works out near -20 and becomes 0; the pass's peak at (4, 3) reaches 200 and becomes 190.
  return std::clamp(int(std::lround(value / 10.0)) * 10, 0, (kShades - 1) * 10);
}

// The tests depend on their order, lowest water first. Heights from 30 to 110 fall through to
// Open, which includes the border hexes at 50 m.
const char* BaseFor(int height) {
  if (height <= 0) return "Deep Draft Water";
  if (height <= 10) return "Shallow Draft Water";
  if (height <= 20) return "Marsh";
  if (height >= 160) return "Rocky";
  if (height >= 120) return "Rough";
  return "Open";
}

// The sum of two waves lies between -2 and 2, and a hex is wooded where it exceeds the threshold.
// The seed shifts the waves, so tiles get different woods that are the same on each run.
bool Wooded(const TileSpec& tile, int c, int r) {
  const double s = tile.woodsSeed;
  return std::sin(c * 0.7 + s) * std::cos(r * 0.8 + s * 0.5) + std::sin((c + 2 * r) * 0.33 + s) > tile.woodsThreshold;
}

// Appends the layer to the draw order, so the order of the calls in MakeTile is the order from
// bottom to top. The returned slot is the index into MapLayers.
int AddLayer(uint8_t kind, const char* name, bool visible) {
  const int slot = AllocLayerOfKind(kind);
  if (kind == LayerGrid) MapLayers[size_t(slot)].GridColour = DefaultGridColour;
  MapLayers[size_t(slot)].Name = QString::fromLatin1(name);
  MapLayers[size_t(slot)].On = visible ? 1 : 0;
  LayerDrawOrder.push_back(slot);
  return slot;
}

// The tile as the map view draws it at the middle level: symbol layers in draw order (black
// transparent), then the grid outline.
QImage TilePicture() {
  const int level = 1;
  const int pitchX = HexPitchX[level], pitchY = HexPitchY[level], cell = kSizes[level];
  // Half a pitch is added to the width for the shifted odd rows. Rows overlap, so the height is 14
  // row steps plus one full cell.
  QImage picture(kColumns * pitchX + pitchX / 2, (kRows - 1) * pitchY + cell, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const symbol_data& set = TerrainSymbolSets.at(0);
  const QImage& sheet = set.LevelImages[size_t(level)].Sheet;
  auto origin = [&](int hex) {
    const int c = hex % kColumns, r = hex / kColumns;
    return QPoint(c * pitchX + (r % 2) * pitchX / 2, r * pitchY);
  };
  for (int slot : LayerDrawOrder) {
    const layer_struct& layer = MapLayers[size_t(slot)];
    // Hidden layers and those that hold no symbols are skipped, so the picture carries no label
    // text.
    if (layer.Kind != LayerSymbols || !layer.On) continue;
    for (int hex = 0; hex < kColumns * kRows; ++hex)
      for (int32_t symbol : layer.Symbols[size_t(hex)]) {
        int left, right, top, bottom;
        GetSymbolCellRect(1, level, symbol, left, right, top, bottom);
        if (left < 0) continue;
        const QPoint at = origin(hex);
        for (int y = top; y <= bottom; ++y)
          for (int x = left; x <= right; ++x) {
            const QRgb colour = sheet.pixel(x, y);
            const int px = at.x() + x - left, py = at.y() + y - top;
            // Black is skipped to let lower layers show, and the bounds test guards setPixel
            // against cells that reach past the picture.
            if ((colour & 0xFFFFFF) != 0 && picture.rect().contains(px, py)) picture.setPixel(px, py, colour);
          }
      }
  }
  QPainter p(&picture);
  p.setPen(QColor(70, 70, 70));
  const HexShape shape = ShapeOf(cell);
  for (int hex = 0; hex < kColumns * kRows; ++hex) {
    const QPoint at = origin(hex);
    // Three left-hand sides are enough for each hex, since its neighbours to the right draw the
    // ones they share.
    for (int d : {NW, W, SW}) p.drawLine(shape.sideStart(d) + at, shape.sideEnd(d) + at);
  }
  return picture;
}

bool MakeTile(const TileSpec& tile, const QString& path) {
  // Drops the previous tile's layers and draw order, so slots and drawing start afresh for this
  // one.
  ClearMapLayers();
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapData.Columns = kColumns;
  MapData.Rows = kRows;
  // The size is set before the first AddLayer call because the layers' per-hex arrays are indexed
  // further down without being sized here.
  MapData.HexCount = kColumns * kRows;
  // Layer names the builder looks for: "Elevation Shading" and "Elevation" to mend hexes left
  // without ground, "RivEri Overlay" for the symbols that draw roads and rivers; the blank-fill
  // command puts its ground into "Surface Terrain". The lines and sides themselves stay hidden:
  // the overlay symbols show them.
  const int shading = AddLayer(LayerSymbols, "Elevation Shading", true);
  const int base = AddLayer(LayerSymbols, "Surface Terrain", true);
  const int features = AddLayer(LayerSymbols, "Terrain Features", true);
  const int sides = AddLayer(LayerHexSides, "Hex Sides", false);
  const int lines = AddLayer(LayerHexLines, "Roads and Rivers", false);
  AddLayer(LayerSymbols, "RivEri Overlay", true);
  const int elevation = AddLayer(LayerElevations, "Elevation", false);
  const int labels = AddLayer(LayerText, "Labels", true);
  AddLayer(LayerGrid, "Grid", true);
  MapHasLayers = 1;
  StoreViewInMap = 0;
  ViewTopLeftHex = 0;
  MapPath = path;
  MapSymbolSetFile = GeomorphicSetFileName;
  MapEcxFile.clear();
  MapKind = 3;
  MapFileFlag = 1;
  MapDescription = QString::fromLatin1(tile.description);

  // Lines are laid before the ground and woods, because the loop below keeps woods off hexes that
  // already hold a line.
  for (const Line& line : tile.lines) {
    DynamicArray<int> waypoints;
    for (const QPoint& point : line.points) waypoints.push_back(Hex(point.x(), point.y()));
    SampleLineAlong(waypoints, line.type, lines);
  }
  for (const Side& side : tile.sides) ToggleHexSide(sides, Hex(side.column, side.row), side.bit, side.type);

  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int hex = Hex(c, r);
      const int height = Elevation(tile, c, r);
      MapLayers[size_t(elevation)].Elevations[size_t(hex)] = height;
      MapLayers[size_t(shading)].Symbols[size_t(hex)] = {IndexOf(ShadeName(height / 10))};
      const char* ground = BaseFor(height);
      MapLayers[size_t(base)].Symbols[size_t(hex)] = {IndexOf(QString::fromLatin1(ground))};
      // Leaves out water and marsh, which BaseFor gives at 20 m and below.
      const bool dry = height > 20;
      if (dry && MapLayers[size_t(lines)].HexLines[size_t(hex)].empty() && Wooded(tile, c, r))
        MapLayers[size_t(features)].Symbols[size_t(hex)] = {IndexOf(QString::fromLatin1(height >= 120 ? "Light Woods" : "Woods"))};
    }
  for (const Place& place : tile.places) {
    const int hex = Hex(place.column, place.row);
    // Replaces the hex's feature list, so a place also removes woods set by the loop above; it has
    // to come after that loop.
    MapLayers[size_t(features)].Symbols[size_t(hex)] = {IndexOf(QString::fromLatin1(place.feature))};
    if (place.label) AddSampleLabel(labels, hex, place.label, 0, false, kLevels);
  }

  // The symbols that draw the lines and sides, placed as the builder places them at seams.
  DynamicArray<int> lineHexes, sideHexes;
  // Collected once lines and sides are complete, so that the overlay step gets the finished set of
  // hexes.
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    if (!MapLayers[size_t(lines)].HexLines[size_t(hex)].empty()) lineHexes.push_back(hex);
    if (!MapLayers[size_t(sides)].HexSides[size_t(hex)].empty()) sideHexes.push_back(hex);
  }
  GenerateOverlaySymbols(lineHexes, sideHexes);

  SetSampleSheet(kColumns, kRows);
  MapData.Loaded = true;
  // The map is written first; the picture is then drawn from the layers still in memory, before
  // the next tile clears them.
  if (WriteMapFile(path) != 1) return false;
  // The picture holds few colours; a palette keeps the file a quarter of the size.
  const QImage picture = TilePicture().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  return picture.save(ChangeFileExt(path, QStringLiteral(".bmp")), "BMP");
}

}  // namespace

// The folder must end in a separator, as file names are appended to it directly. The steps depend
// on each other: symbols are added before they are painted, masks are built from finished sheets,
// and links and the shading list need the names in the set.
bool MakeGeomorphicSet(const QString& folder) {
  if (!QDir().mkpath(folder)) return false;
  const QString path = folder + GeomorphicSetFileName;
  DynamicArray<int> sizes(std::begin(kSizes), std::end(kSizes));
  CreateTerrainSet(path, kGrid, sizes);
  MapSymbolSetFile = path;
  const DynamicArray<GeoSymbol> catalogue = Catalogue();
  // Starts at 1 because the new set already holds the grid as symbol 0. The size check after the
  // loop makes sure that set and catalogue line up, since painting uses one index for both.
  for (size_t i = 1; i < catalogue.size(); ++i)
    if (AddSymbol(1, catalogue[i].name, {}, {}, false) < 0) return false;
  symbol_data& set = TerrainSymbolSets[0];
  if (set.Symbols.size() != catalogue.size()) return false;
  for (int level = 0; level < set.LevelCount; ++level)
    for (size_t symbol = 1; symbol < set.Symbols.size(); ++symbol) {
      int left, right, top, bottom;
      GetSymbolCellRect(1, level, int(symbol), left, right, top, bottom);
      bool opaque = false;
      // The rectangle includes its right and bottom pixels, hence the + 1 for the cell size.
      const QImage cell = PaintCell(catalogue[symbol], right - left + 1, opaque);
      Stamp(set.LevelImages[size_t(level)].Sheet, cell, left, top, opaque);
    }
  BuildSymbolMasks(1, 0);
  SetUpZoomGeometry(set.LevelCount);
  SetGeomorphicTwins(catalogue);  // written with the set
  if (WriteSymbolSetFile(path, 1, 0, true) != 1) return false;
  SetGeomorphicLineDefinitions();
  if (ExportLineDefinitionsToSet() != 1) return false;
  SetGeomorphicLinks();
  if (!WriteLineSymLinkTable(ChangeFileExt(path, QStringLiteral(".qcx")), LineSymLinks).written()) return false;
  // Position in the list is the height band: entry 0 is symbol 15, for 0 m, and entry 19 is symbol
  // 34, for 190 m.
  DynamicArray<int> shades;
  for (int band = 0; band < kShades; ++band) shades.push_back(IndexOf(ShadeName(band)));
  if (!WriteSymElevLinkFile(ChangeFileExt(path, QStringLiteral(".qex")), shades)) return false;
  // Removes any .bak file in the folder, not just those named after the set.
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*.bak")}, QDir::Files)) QFile::remove(folder + name);
  return true;
}

// Needs the set made by MakeGeomorphicSet still loaded. The first tile that fails ends the run
// with an empty list, though tiles already written stay on disk.
QStringList MakeGeomorphicTiles(const QString& folder) {
  if (!QDir().mkpath(folder)) return {};
  QStringList written;
  for (int i = 0; i < kTileCount; ++i) {
    const QString name = QString::fromLatin1(Tile(i).name) + QStringLiteral(".qm3");
    if (!MakeTile(Tile(i), folder + name)) return {};
    written << name;
  }
  // Empties the layers so that the last tile does not stay behind as the current map.
  ClearMapLayers();
  return written;
}
