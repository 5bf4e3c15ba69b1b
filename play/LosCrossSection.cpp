/*
 * Draws the side view of a line-of-sight check, its legend and the text for the point under the
 * pointer. BuildDisplayPath first merges samples until they fit the plot width, and
 * DrawCrossSection paints that path, collects the terrain codes it meets and returns the layout it
 * used. DrawLegend then paints the collected codes, while PointReadout turns an x position back
 * into a path point. PointReadout must get the same display path and layout that were drawn, or it
 * describes the wrong point. CheckedLineOf separately cuts a result down to the stretch between
 * spotter and target.
 */
#include "LosCrossSection.h"

#include "GameArrays.h"
#include "GameRecords.h"
#include "LosEngine.h"
#include "MapGlobals.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The code itself tells whether it indexes the line or the terrain table. An index outside that
// table gives null, which ChartHeight reads as height 0 and ChartColour as black.
const los_ter_struct* ChartEntry(int code, bool& isLine, bool& isSide) {
  isLine = DecodeTecIndex(code, isSide);
  const DynamicArray<los_ter_struct>& list = isLine ? LineEffects : TerrainEffects;
  if (code < 0 || code >= int(list.size())) return nullptr;
  return &list[size_t(code)];
}
int ChartHeight(int code) {
  bool isLine = false, isSide = false;
  const los_ter_struct* entry = ChartEntry(code, isLine, isSide);
  return entry ? entry->heightAGL : 0;
}
QColor ChartColour(int code) {
  bool isLine = false, isSide = false;
  const los_ter_struct* entry = ChartEntry(code, isLine, isSide);
  return entry ? QColor(entry->red, entry->green, entry->blue) : QColor(Qt::black);
}
// Tests the index range alone; ref.onMap is a separate flag, and the drawing and the read-out
// consult both.
bool OnMapIndex(const lospath_struct& point) {
  return point.ref.hexIndex >= 0 && point.ref.hexIndex < MapData.HexCount;
}
QFont SmallFont(bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(8);
  font.setBold(bold);
  return font;
}
// The terrain symbols of a hex, as the game arrays hold them.
void AddHexSymbols(DynamicArray<int>& codes, int hex) {
  if (hex < 0 || hex >= GameArrays.hexCount()) return;
  const game_hex_struct& h = GameArrays.HexTypes[size_t(hex)];
  auto add = [&codes](int symbol) {
    if (std::find(codes.begin(), codes.end(), symbol) == codes.end()) codes.push_back(symbol);
  };
  // The hex's own two symbols count only while their state is 0; added symbols are taken without
  // such a test. Duplicates are dropped by add.
  if (h.firstSymbolState == 0) add(h.firstSymbol);
  if (h.secondSymbolState == 0) add(h.secondSymbol);
  for (const hex_item_info_struct& item : GameArrays.addedSymbolsOf(hex)) add(item.item);
}
// Three significant digits, as the read-out writes its general values.
QString General(double value) { return QString::number(value, 'g', 3); }
}  // namespace

los_type_struct BuildDisplayPath(const los_type_struct& result, int plotWidth) {
  los_type_struct display = result;
  display.path.clear();
  const int n = result.pointCount;
  int m = 1;
  if (n > 0 && plotWidth > 0) {
    const double r = double(plotWidth) / n;
    // Each group takes as many samples as are needed to give it at least one pixel. 1000 samples
    // on 400 pixels give r = 0.4 and 1 / r = 2.5, so m = 3 and 334 display points.
    if (r < 1) m = int(std::ceil(1 / r));
  }
  for (int start = 0; start < n && start < int(result.path.size()); start += m) {
    // The copy supplies what is not combined below, such as the hex reference, so a group that
    // crosses a hex border belongs to the hex of its first sample.
    lospath_struct merged = result.path[size_t(start)];
    for (int k = start + 1; k < start + m && k < n && k < int(result.path.size()); ++k) {
      const lospath_struct& p = result.path[size_t(k)];
      merged.groundElev += p.groundElev;
      merged.sightElev += p.sightElev;
      // Block and adjustment points stay totals of the group, while elevations and positions are
      // divided by m after the loop.
      merged.blockPoints += p.blockPoints;
      merged.adjPoints += p.adjPoints;
      merged.x += p.x;
      merged.y += p.y;
      merged.intervalInHex += p.intervalInHex;
      merged.distance += p.distance;
      merged.runningPoints += p.runningPoints;
      // The tallest terrain and the union of the codes are kept, so merging does not hide a narrow
      // feature.
      merged.terrainHeight = std::max(merged.terrainHeight, p.terrainHeight);
      for (int32_t code : p.tecCodes)
        if (std::find(merged.tecCodes.begin(), merged.tecCodes.end(), code) == merged.tecCodes.end())
          merged.tecCodes.push_back(code);
    }
    // A group is divided by m even when the path ends inside it.
    merged.groundElev /= float(m);
    merged.sightElev /= float(m);
    merged.x /= float(m);
    merged.y /= float(m);
    merged.distance /= m;
    display.path.push_back(merged);
  }
  display.pointCount = int(display.path.size());
  // The ends move to the group that holds them: with m = 3, sample 7 falls in group 2, which
  // covers samples 6 to 8.
  display.spotterPoint = result.spotterPoint / m;
  display.targetPoint = result.targetPoint / m;
  return display;
}

// Keeps the samples from one end to the other, both included, whichever of spotter and target
// comes first. Ends at samples 4 and 9 leave six samples, with the ends renumbered 0 and 5.
los_type_struct CheckedLineOf(const los_type_struct& result) {
  los_type_struct line;
  const int available = std::min(result.pointCount, int(result.path.size()));
  const int first = std::clamp(std::min(result.spotterPoint, result.targetPoint), 0, std::max(0, available - 1));
  const int last = std::clamp(std::max(result.spotterPoint, result.targetPoint), first, std::max(0, available - 1));
  // With no samples, first is 0 and the end is begin() + 0, so the assignment yields an empty path
  // instead of reading sample 0.
  line.path.assign(result.path.begin() + first, result.path.begin() + (available > 0 ? last + 1 : 0));
  // Every other field as the check left it.
  line.spotter = result.spotter;
  line.target = result.target;
  line.spotterHeight = result.spotterHeight;
  line.targetHeight = result.targetHeight;
  line.nearSpotterPercent = result.nearSpotterPercent;
  line.nearTargetPercent = result.nearTargetPercent;
  line.hexSize = result.hexSize;
  line.range = result.range;
  line.optionFlag = result.optionFlag;
  line.offMapFlags = result.offMapFlags;
  line.blockedPercent = result.blockedPercent;
  line.resultFlags = result.resultFlags;
  line.complete = result.complete;
  line.spacing = result.spacing;
  line.stepDx = result.stepDx;
  line.stepDy = result.stepDy;
  line.slope = result.slope;
  line.bearingRad = result.bearingRad;
  line.reverseBearingRad = result.reverseBearingRad;
  line.silhouetted = result.silhouetted;
  line.pointCount = int(line.path.size());
  line.spotterPoint = result.spotterPoint - first;
  line.targetPoint = result.targetPoint - first;
  return line;
}

// Adds the greatest chart height among the point's codes to its ground and drops the fraction:
// ground 12.7 with heights 5 and 15 gives 27. The first code replaces the initial 0, so a point
// with only negative heights lies below its ground; without codes the ground itself is the top.
int PointTopElevation(const lospath_struct& point) {
  int top = 0;
  bool any = false;
  for (int32_t code : point.tecCodes) {
    const int h = ChartHeight(code);
    top = any ? std::max(top, h) : h;
    any = true;
  }
  return int(float(top) + point.groundElev);
}

// Splits the codes by the side mark into two pairs of parallel lists, where height k belongs to
// code k. The caller's lists are cleared first, so they can be reused from point to point.
void PointFeatureLists(const lospath_struct& point, DynamicArray<int>& features, DynamicArray<int>& featureHeights,
                       DynamicArray<int>& sides, DynamicArray<int>& sideHeights) {
  features.clear();
  featureHeights.clear();
  sides.clear();
  sideHeights.clear();
  for (int32_t code : point.tecCodes) {
    if (code & TecSideMark) {
      sides.push_back(code);
      sideHeights.push_back(ChartHeight(code));
    } else {
      features.push_back(code);
      featureHeights.push_back(ChartHeight(code));
    }
  }
  // Tallest first, so that DrawCrossSection paints lower features over higher ones and both remain
  // visible. The codes must be reordered along with their heights.
  SortDescendingWithInts(featureHeights, features);
  SortDescendingWithInts(sideHeights, sides);
}

// Keeps the order in which codes were first met, which is the order DrawLegend lays them out in.
void AddLegendCode(DynamicArray<int>& codes, int code) {
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
}

// Appends to legendCodes without clearing it, so codes already there stay in the legend. With an
// empty path the image is just black and the layout carries little more than the heading.
cross_section_layout DrawCrossSection(QImage& image, const los_type_struct& display, DynamicArray<int>& legendCodes) {
  cross_section_layout layout;
  const int W = image.width(), H = image.height();
  // Bit 1 stands for the spotter's end lying off the map and bit 2 for the target's; 3 means both.
  const int offMap = display.offMapFlags & 3;
  layout.heading = QStringLiteral("LOS Cross Section") +
                   (offMap == 0   ? QStringLiteral("  (Low Fidelity)")
                    : offMap == 3 ? QStringLiteral("  (Complete Off-map sections of LOS not shown)")
                                  : QStringLiteral("  (Complete Off-map section of LOS not shown)"));
  image.fill(Qt::black);
  const int n = display.pointCount;
  if (n <= 0 || W <= 0 || H <= 0) return layout;
  const auto& path = display.path;
  const int first = std::max(0, display.spotterPoint), last = std::min(n - 1, display.targetPoint);

  // The vertical range: the ground and the features on it, and the sight line between the ends.
  float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
  for (int i = 0; i < n; ++i) {
    const lospath_struct& p = path[size_t(i)];
    // Points without a valid hex index do not stretch the vertical scale.
    if (!OnMapIndex(p)) continue;
    lowest = std::min(lowest, p.groundElev);
    highest = std::max(highest, float(PointTopElevation(p)));
    if (i >= first && i <= last) {
      lowest = std::min(lowest, p.sightElev);
      highest = std::max(highest, p.sightElev);
    }
  }
  if (lowest > highest) lowest = highest = 0;  // no point on the map
  // A flat section gets a range of 1, since the scale divides by highest - lowest.
  if (!(lowest < highest)) lowest = highest - 1;
  // The 55 pixels are held back from the height, and the cap keeps low relief from being blown up:
  // with H = 255 a range of 100 gives scale 2, while a range of 10 would give 20 and is held at 5.
  const float scale = std::min(5.0f, float(H - 55) / (highest - lowest));
  // Point i stands at the left edge of column i; the ground and the features of point i run to
  // point i + 1, so the last point, the far end of the line, ends the picture.
  const int spans = std::max(1, n - 1);
  // Columns are whole pixels wide, because PointReadout finds the point by integer division with
  // this width. 500 pixels over 120 spans give 4, not 4.17.
  const float w = std::max(1.0f, std::floor(float(CrossSectionPlotWidth(W)) / float(spans)));
  layout.pointWidth = int(w);
  const int y0 = H - 45;
  // Centres the plot, but never starts it left of the margin.
  layout.plotLeft = std::max(CrossSectionMargin, int(W / 2 - float(spans) * w * 0.5f));
  // Image rows grow downwards, so height is subtracted from the base row. With lowest 100 and
  // scale 2, elevation 110 lies 20 pixels above y0.
  auto yAt = [&](float elevation) { return y0 - int(std::floor((elevation - lowest) * scale + 0.5f)); };
  auto yOf = [&](int i) { return yAt(path[size_t(i)].groundElev); };
  auto xOf = [&](int i) { return float(layout.plotLeft) + float(i) * w; };

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The eyes on the sight line the check laid, at their points.
  auto eyeAt = [&](int i) {
    // An end outside the path is drawn at the nearest point instead of reading past the array.
    const int at = std::clamp(i, 0, n - 1);
    return QPoint(int(xOf(at)), yAt(path[size_t(at)].sightElev));
  };
  const QPoint spotterEye = eyeAt(display.spotterPoint), targetEye = eyeAt(display.targetPoint);
  DynamicArray<int> features, featureHeights, sides, sideHeights;
  for (int i = 0; i < n; ++i) {
    const lospath_struct& p = path[size_t(i)];
    const float x = xOf(i);
    // The last point has no column of its own, unless it is the sole point, which then gets one of
    // width w on level ground.
    const bool span = i + 1 < n || n == 1;
    const float x1 = n == 1 ? x + w : xOf(i + 1);
    const int yi = yOf(i), yn = yOf(i + 1 < n ? i + 1 : i);
    const QColor ground = p.ref.onMap ? QColor(128, 64, 0) : QColor(75, 55, 35);
    if (span) {
      painter.setPen(QPen(ground, 1));
      painter.setBrush(ground);
      // The column reaches 10 pixels below the base row, so the lowest ground still shows as a
      // strip.
      const QPointF column[] = {{x, double(y0 + 10)}, {x, double(yi)}, {x1, double(yn)}, {x1, double(y0 + 10)}};
      painter.drawPolygon(column, 4);
    }
    // Off-map points show their ground but no terrain, and add nothing to the legend.
    if (!p.ref.onMap || !IsValidHexRef(p.ref)) continue;
    PointFeatureLists(p, features, featureHeights, sides, sideHeights);
    for (size_t k = 0; k < features.size(); ++k) {
      // Entered before the height test, so flat terrain is named in the legend although no shape
      // is drawn for it.
      AddLegendCode(legendCodes, features[k]);
      if (featureHeights[k] <= 0 || !span) continue;
      const float hs = float(featureHeights[k]) * scale;
      const QColor colour = ChartColour(features[k]);
      painter.setPen(QPen(colour, 1));
      painter.setBrush(colour);
      // Top and bottom both follow the slope of the ground, the bottom one pixel above it. A
      // feature of height 10 at scale 2 stands 20 pixels high at both ends of the span.
      const QPointF shape[] = {{x, double(yi - 1)}, {x, yi - hs}, {x1, yn - hs}, {x1, double(yn - 1)}};
      painter.drawPolygon(shape, 4);
    }
    // Terrain the chart has no entry for is still named by its symbols.
    if (features.empty()) AddHexSymbols(legendCodes, p.ref.hexIndex);
    // Hex sides are drawn and listed only where the path enters another hex; the first point has
    // no predecessor to compare with.
    if (i > 0 && HexRefDiffers(p.ref, path[size_t(i - 1)].ref)) {
      // A quarter of the column, held between 1 and 4 pixels: width 10 gives 2, width 30 gives 4.
      const int width = std::clamp(int(w * 0.25f), 1, 4);
      for (size_t k = 0; k < sides.size(); ++k) {
        AddLegendCode(legendCodes, sides[k]);
        if (sideHeights[k] <= 0) continue;
        painter.setPen(QPen(ChartColour(sides[k]), width));
        painter.drawLine(QPointF(x, yi), QPointF(x, yi - float(sideHeights[k]) * scale));
      }
    }
  }
  // One column past the last point, so that PointReadout can reach it. Five points from 40 with
  // width 10 end at 90, and x from 80 to 89 picks point 4.
  const float x = xOf(n - 1) + w;
  layout.plotRight = int(x);

  // Elevation labels at the left.
  painter.setFont(SmallFont(false));
  painter.setPen(Qt::white);
  painter.setBrush(Qt::NoBrush);
  const QFontMetrics metrics(painter.font());
  const int half = metrics.height() / 2;
  int sp = int(float(int(highest - lowest)) * scale);
  // When the relief fills less than half the image, the upper label moves up to half height and
  // names the elevation there. With H = 300, lowest 100, highest 110 and scale 5, sp goes from 50
  // to 150 and the label reads 130. The plot does not shift, as yAt uses just lowest and scale.
  if (sp < H / 2) {
    sp = H / 2;
    highest = float(sp) / scale + lowest;
    sp = int(float(int(highest - lowest)) * scale);
  }
  // drawText expects the baseline; adding the ascent lets callers give the top of the text.
  auto textAt = [&](int tx, int ty, const QString& text) { painter.drawText(tx, ty + metrics.ascent(), text); };
  textAt(5, y0 - half, QString::number(int(std::floor(lowest))));
  textAt(5, y0 - sp - half, QString::number(int(std::floor(highest))));
  const int yb = y0 - half, yt = y0 - sp - half;
  textAt(5, yb - (yb - yt) / 2, QStringLiteral("Elev"));

  // The sight line, white under red.
  painter.setPen(QPen(Qt::white, 3));
  painter.drawLine(spotterEye, targetEye);
  painter.setPen(QPen(QColor(255, 0, 0), 1));
  painter.drawLine(spotterEye, targetEye);

  painter.setFont(SmallFont(true));
  const QFontMetrics bold(painter.font());
  // With both ends off the map neither eye is marked.
  if (offMap != 3) {
    auto mark = [&](const QPoint& eye, bool leftOfOther, const QString& letter) {
      // Each box goes on the outer side of its eye, 8 pixels clear of it, so it does not cover the
      // sight line. If both eyes share one x, both boxes go to the right.
      const int left = leftOfOther ? eye.x() - 20 : eye.x() + 8;
      const QRect box(left, eye.y() - 7, 12, 14);
      painter.setPen(QPen(QColor(255, 0, 0), 1));
      painter.setBrush(Qt::white);
      painter.drawRect(box);
      painter.setBrush(Qt::NoBrush);
      painter.drawText(left + 2, box.top() + 1 + bold.ascent(), letter);
    };
    mark(spotterEye, spotterEye.x() < targetEye.x(), QStringLiteral("S"));
    mark(targetEye, targetEye.x() < spotterEye.x(), QStringLiteral("T"));
  }
  painter.setPen(QColor(0, 255, 0));
  painter.setBrush(Qt::NoBrush);
  auto endText = [&](bool off, const hex_ref_struct& ref, int point, int height, const char* offText,
                     const char* onText) {
    // A point outside the path counts as ground 0. The sum is cut to whole metres: ground 102.6
    // and height 2 read 104.
    const float ground = point >= 0 && point < n ? path[size_t(point)].groundElev : 0;
    return (off ? QString::fromLatin1(offText)
                : QStringLiteral(" Loc: ") + QString::number(ref.hexIndex) + QString::fromLatin1(onText)) +
           QString::number(int(ground + float(height))) + QStringLiteral(" meters.  (") + QString::number(height) +
           QStringLiteral("m AGL)");
  };
  painter.drawText(10, y0 + 15 + bold.ascent(),
                   endText(display.offMapFlags & 1, display.spotter, display.spotterPoint, display.spotterHeight,
                           "LOS Elev at Left (as shown)=", " Spotter Elevation = "));
  painter.drawText(10, y0 + 30 + bold.ascent(),
                   endText(display.offMapFlags & 2, display.target, display.targetPoint, display.targetHeight,
                           "LOS Elev at Right (as shown)=", " Target Elevation = "));
  const int maxRange = MapData.HexScale * 10000;
  // A product below 1 is shown as no limit.
  const QString range = QStringLiteral("Act Range = ") + QString::number(display.range) + QStringLiteral(" m.") +
                        QStringLiteral("  (Max=") +
                        (maxRange < 1 ? QStringLiteral("Unlimited).") : QString::number(maxRange) + QStringLiteral(" m)."));
  // The text width is subtracted so that the line ends 10 pixels from the right edge.
  painter.drawText(W - 10 - bold.horizontalAdvance(range), y0 + 30 + bold.ascent(), range);
  const QString silhouette = QStringLiteral("Target Not Silhouetted");
  painter.drawText(W - 10 - bold.horizontalAdvance(silhouette), y0 + 15 + bold.ascent(), silhouette);
  return layout;
}

// Shows up to four rows of three entries, starting at topRow; a negative topRow counts as 0 and
// one past the end leaves the panel blank.
void DrawLegend(QImage& image, const DynamicArray<int>& codes, int topRow) {
  image.fill(QColor(192, 192, 192));
  QPainter painter(&image);
  painter.setFont(SmallFont(false));
  const QFontMetrics metrics(painter.font());
  // Each of the three columns has 30 pixels for its sample and shares the rest for the name: a
  // width of 390 leaves 100 per name.
  const int cw = (image.width() - 90) / 3;
  // Rounds up, so 7 codes take 3 rows.
  const int rows = (int(codes.size()) + 2) / 3;
  for (int row = std::max(0, topRow), shown = 0; row < rows && shown < 4; ++row, ++shown) {
    for (int c = 0; c < 3; ++c) {
      const size_t entry = size_t(row * 3 + c);
      if (entry >= codes.size()) break;
      const int x = c * (30 + cw), y = shown * 20;
      int index = codes[entry];
      bool isSide = false;
      const bool isLine = DecodeTecIndex(index, isSide);
      // Takes the code as collected, since ChartEntry decodes it again; the name lookup below uses
      // index instead.
      const QColor colour = ChartColour(codes[entry]);
      if (isLine) {
        painter.setPen(QPen(colour, 3));
        painter.drawLine(x + 14, y + 4, x + 14, y + 13);
      } else {
        painter.fillRect(QRect(QPoint(x + 5, y + 2), QPoint(x + 25, y + 15)), colour);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(x + 5, y + 2), QPoint(x + 24, y + 14)));
      }
      painter.save();
      // Cuts long names before the next column. The save and restore around it keep the clip from
      // hiding the entries that follow.
      painter.setClipRect(QRect(QPoint(x + 30, y), QPoint(x + 30 + cw - 5, y + 20)));
      painter.setPen(Qt::black);
      painter.drawText(x + 31, y + 2 + metrics.ascent(), TecEntryName(index, isLine ? 1 : 0));
      painter.restore();
    }
  }
}

// Returns false and leaves out unchanged when x hits no point. The width test also guards the
// division below.
bool PointReadout(const los_type_struct& display, const cross_section_layout& layout, int x, point_readout& out) {
  if (x < layout.plotLeft || x >= layout.plotRight || layout.pointWidth < 1) return false;
  // With the plot starting at 40 and columns 4 wide, x = 53 gives 13 / 4, point 3.
  const int a = (x - layout.plotLeft) / layout.pointWidth;
  if (a < 0 || a >= display.pointCount || a >= int(display.path.size())) return false;
  const lospath_struct& p = display.path[size_t(a)];
  // Both ends count as in range; outside them the terrain figures read n/a, while the elevations
  // are still given.
  const bool inRange = a >= display.spotterPoint && a <= display.targetPoint;
  const QString na = QStringLiteral("n/a");
  QString elevation;
  if (!OnMapIndex(p)) {
    elevation = QStringLiteral(" Out of Range");
  } else {
    // On the map the hex's game elevation is shown beside the ground at the point itself;
    // elsewhere the point's ground, cut to a whole number, stands in for it.
    const int hexElevation = p.ref.onMap && p.ref.hexIndex < GameArrays.hexCount()
                                 ? GameArrays.HexTypes[size_t(p.ref.hexIndex)].gameElevation
                                 : int(p.groundElev);
    elevation = QString::number(hexElevation) + QStringLiteral(" (Act G/L=") +
                QString::number(double(p.groundElev), 'f', 1) + QStringLiteral("m)");
  }
  // The number in brackets indexes the display path, so after merging it names a group and not a
  // sample of the check.
  out.line1 = QStringLiteral("[") + QString::number(a) + QStringLiteral("] ") + QStringLiteral("LOC: ") +
              (p.ref.onMap ? QString::number(p.ref.hexIndex) : QStringLiteral("Offmap")) + QStringLiteral("   Elev=") +
              elevation + QStringLiteral("   Intrvl in hex: ") + QString::number(int(std::floor(p.intervalInHex))) +
              QStringLiteral("m");
  // Objects, haze and hex sides are never counted apart from the terrain: they read 0.
  const QString zero = QStringLiteral("0%");
  out.line2 = QStringLiteral("LOS Elev=") + QString::number(double(p.sightElev), 'f', 1) + QStringLiteral("m") +
              QStringLiteral("  TerEl= ") + (inRange ? QString::number(p.terrainHeight) + QStringLiteral("m") : na) +
              QStringLiteral("   Ter:") +
              (inRange ? General(p.blockPoints) + QStringLiteral("%") : na) + QStringLiteral("   Obj:") +
              (inRange ? zero : na) + QStringLiteral("  Hxsde: ") + (inRange ? zero : na) +
              QStringLiteral("  Haze: ") + (inRange ? zero : na);
  out.line3 = QStringLiteral("Adj Total Terrain Pts Added: ") +
              (inRange ? General(p.adjPoints) + QStringLiteral("%") : na);
  QStringList codes;
  // Codes are written as stored, with the side mark still in those of hex sides.
  for (int32_t code : p.tecCodes) codes << QString::number(code);
  out.line4 = QStringLiteral("TEC Indexes: ") + codes.join(QStringLiteral(", ")) + QStringLiteral(".");
  return true;
}
