/*
 * Paints an object layer twice: in its own colours into MapBuffer and, when ObjectPickMap exists,
 * in colours made of ObjectPickBase plus the object's index. ObjectAtPickPixel undoes that sum to
 * find the object at a pixel, so the pick colours must reach the map unblended. Objects are stored
 * in map pixels, and the view origin is taken off before drawing. Layers are painted in index
 * order, so later objects cover earlier ones in both pictures, and handles come last. Drawing a
 * text also writes its far corner back into the object.
 */
#include "ObjectDrawing.h"

#include "MainState.h"
#include "MapGlobals.h"
#include "ObjectBrushes.h"
#include "ObjectEditState.h"
#include "ReadableFont.h"
#include "MapRenderer.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "WideLine.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {
QColor ColourOf(TColor colour) { return QColor::fromRgb(TColorToRgb(colour)); }

// Angle in degrees counter-clockwise from east, from 0 up to 360. The y difference is negated
// because screen y grows downwards: from (0, 0) to (0, 10) atan2 gives -90, which becomes 270.
// Equal points have no direction and give 0.
double Bearing(QPoint p1, QPoint p2) {
  if (p1 == p2) return 0;
  double a = std::atan2(-double(p2.y() - p1.y()), double(p2.x() - p1.x())) * 180.0 / M_PI;
  if (a < 0) a += 360;
  return a;
}

// Turns by half a circle and stays within 0 to 360: 270 becomes 90, and 90 becomes 270.
double ReverseAngle(double angle) { return angle >= 180 ? angle - 180 : angle + 180; }
int ReverseAngleInt(int angle) { return angle < 180 ? angle + 180 : angle - 180; }

// Uses the same sense of angle as Bearing, hence the minus on y: angle 90 and distance 10 from (0,
// 0) lead to (0, -10), which is above.
void PointAt(double x, double y, double angle, double distance, double& ox, double& oy) {
  const double r = angle * M_PI / 180.0;
  ox = x + std::cos(r) * distance;
  oy = y - std::sin(r) * distance;
}

// Code 8 takes its colours from the object and ignores the colour argument, so the pick map must
// go through PickBrush instead. An unknown code fills solid, while a pattern without a picture
// fills nothing.
QBrush ObjectBrush(int code, QColor colour, const vectortype_struct& object) {
  switch (code) {
    case 0: return QBrush(colour, Qt::SolidPattern);
    case 1: return QBrush(Qt::NoBrush);
    case 2: return QBrush(colour, Qt::BDiagPattern);
    case 3: return QBrush(colour, Qt::FDiagPattern);
    case 4: return QBrush(colour, Qt::CrossPattern);
    case 5: return QBrush(colour, Qt::DiagCrossPattern);
    case 6: return QBrush(colour, Qt::HorPattern);
    case 7: return QBrush(colour, Qt::VerPattern);
    case 8: {
      // The pattern named by the object's index; a two-colour pattern takes its colours.
      const QImage picture = ObjectBrushPicture(object.BrushPattern, object.PenColour,
                                                object.BrushColour);
      if (picture.isNull()) return QBrush(Qt::NoBrush);
      return QBrush(picture);
    }
  }
  return QBrush(colour, Qt::SolidPattern);
}

// The pick map answers with object indices only: a custom pattern's own colours would name
// other objects there, so a fill with a valid pattern is picked over its whole area instead.
QBrush PickBrush(const vectortype_struct& object, QColor pickColour) {
  // The other codes use only the given colour, so the usual brush serves in the pick colour. The
  // gaps of a hatched fill stay unpainted, so a pixel between its strokes does not name the
  // object.
  if (object.BrushStyle != 8) return ObjectBrush(object.BrushStyle, pickColour, object);
  // With an index outside the pattern list only the object's outline can be picked.
  if (object.BrushPattern < 0 || object.BrushPattern >= int(ObjectBrushImages.size()))
    return QBrush(Qt::NoBrush);
  return QBrush(pickColour, Qt::SolidPattern);
}

// Takes the second entry of a value list, a lone first entry in its place, and 0 from an empty
// list: {5, 7} gives 7 and {5} gives 5.
int Entry1(const ObjectLevelValues& list) { return list.size() > 1 ? list[1] : (list.empty() ? 0 : list[0]); }
}  // namespace

Qt::PenStyle ObjectPenStyle(int code) {
  switch (code) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

int DefaultArrowheadLength(QPoint p1, QPoint p2, int cellSize) {
  const double length = std::hypot(double(p2.x() - p1.x()), double(p2.y() - p1.y()));
  return std::min(int(length) / 2, std::max(cellSize / 2, 10));
}

// Half the head's length, capped at four line widths but at least two pixels wider than the line.
// For length 20, width 2 gives max(min(10, 8), 4) = 8 and width 10 gives max(min(10, 40), 12) =
// 12. A negative length asks for the default one.
int DefaultArrowheadWidth(int width, int headLength, QPoint p1, QPoint p2, int cellSize) {
  if (headLength < 0) headLength = DefaultArrowheadLength(p1, p2, cellSize);
  return std::max(std::min(headLength / 2, 4 * width), width + 2);
}

void DrawPatternLine(QPainter& painter, int x1, int y1, int x2, int y2, TColor colour,
                     int penStyle, int width) {
  const Qt::PenStyle style = ObjectPenStyle(penStyle);
  // Only the stroke is left out here; an arrowhead is drawn separately by DrawLineWithArrowhead
  // and does not depend on the pen style.
  if (width == 0 || style == Qt::NoPen) return;
  QPen pen(ColourOf(colour));
  pen.setStyle(style);
  DrawWideLine(painter, x1, y1, x2, y2, pen, width, style != Qt::SolidLine);
}

void DrawArrowhead(QPainter& painter, QPoint tip, int angle, int length, int width,
                   int outlineWidth, TColor outlineColour, TColor fillColour) {
  // The reversed angle runs from the tip back along the line. The base's centre lies one head
  // length that way, and its corners half the width to either side. Tip (100, 50), angle 0, length
  // 20 and width 8 give base centre (80, 50) and corners (80, 54) and (80, 46).
  const int b = ReverseAngleInt(angle);
  double bx, by, c1x, c1y, c2x, c2y;
  PointAt(tip.x(), tip.y(), b, length, bx, by);
  PointAt(bx, by, b + 90, width / 2.0, c1x, c1y);
  PointAt(bx, by, b - 90, width / 2.0, c2x, c2y);
  // Without an outline the edge is one pixel in the fill colour. A pen left over from earlier
  // drawing would otherwise frame the head, and on the pick map its colour could name another
  // object.
  QPen pen(ColourOf(outlineWidth > 0 ? outlineColour : fillColour));
  pen.setWidth(outlineWidth > 0 ? outlineWidth : 1);
  painter.setPen(pen);
  painter.setBrush(QBrush(ColourOf(fillColour)));
  const QPoint points[3] = {tip, QPoint(int(c1x), int(c1y)), QPoint(int(c2x), int(c2y))};
  painter.drawPolygon(points, 3);
}

void DrawLineWithArrowhead(QPainter& painter, QPoint p1, QPoint p2, TColor colour, int width,
                           int penStyle, int headLength, int headWidth, int cellSize) {
  // A head size of 0 in either direction means a plain line; a negative one means the default
  // size.
  if (headLength != 0 && headWidth != 0) {
    if (headLength < 0) headLength = DefaultArrowheadLength(p1, p2, cellSize);
    if (headWidth < 0) headWidth = DefaultArrowheadWidth(width, headLength, p1, p2, cellSize);
    const double a = Bearing(p1, p2);
    DrawArrowhead(painter, p2, int(a), headLength, headWidth, 0, colour, colour);
    double x, y;
    PointAt(p2.x(), p2.y(), ReverseAngle(a), headLength, x, y);
    // The stroke stops at the head's base, since a wide one would show beside the tip. A line from
    // (0, 0) to (100, 0) with a head of 20 ends at (80, 0).
    p2 = QPoint(int(x), int(y));
  }
  DrawPatternLine(painter, p1.x(), p1.y(), p2.x(), p2.y(), colour, penStyle, width);
}

// Draws from back to front: shadow, outline, main stroke, each partly covering the one before, so
// the order must stay.
void DrawObjectLine(QPainter& painter, QPoint p1, QPoint p2, TColor penColour, int width,
                    int penStyle, TColor outlineColour, int outlineWidth, int headLength,
                    int headWidth, TColor shadowColour, int shadowDx, int shadowDy,
                    const uint8_t flags[3], int cellSize, double scale) {
  // Only positive sizes are scaled, because a head size of 0 or below has a meaning of its own.
  // The width rounds up and the outline and shadow keep at least one pixel, so none vanishes at
  // small scales: width 3 at scale 0.5 gives 2.
  if (flags[0] && scale != 1.0) {
    width = std::max(int(std::ceil(width * scale)), 1);
    if (headLength > 0) headLength = int(headLength * scale);
    if (headWidth > 0) headWidth = int(headWidth * scale);
    if (outlineWidth > 0) outlineWidth = std::max(int(outlineWidth * scale), 1);
    if (shadowDx > 0) shadowDx = std::max(int(shadowDx * scale), 1);
    if (shadowDy > 0) shadowDy = std::max(int(shadowDy * scale), 1);
  }
  if (headLength < 0) headLength = DefaultArrowheadLength(p1, p2, cellSize);
  if (headWidth < 0) headWidth = DefaultArrowheadWidth(width, headLength, p1, p2, cellSize);
  // This comes after the defaults are worked out, so it also raises a head length of 0 to 2 unless
  // flags[2] is set.
  if (!flags[2]) {
    headLength = std::max(headLength, 2);
    headWidth = std::max(headWidth, width + 2);
  }
  const int W = width + 2 * outlineWidth;
  const int L = headLength + 2 * outlineWidth;
  const int H = headWidth + 2 * outlineWidth;
  // A shadow needs both offsets to differ from 0, and it is solid whatever the line's pen style.
  if (shadowDx != 0 && shadowDy != 0) {
    const QPoint d(shadowDx, shadowDy);
    DrawLineWithArrowhead(painter, p1 + d, p2 + d, shadowColour, W, 0, L, H, cellSize);
  }
  if (outlineWidth > 0) {
    DrawLineWithArrowhead(painter, p1, p2, outlineColour, W, penStyle, L, H, cellSize);
    // Both ends of the main stroke are pulled in by the outline's width so that the outline shows
    // beyond them too: with outline 1, (0, 0) to (100, 0) becomes (1, 0) to (99, 0).
    const double a = Bearing(p1, p2);
    double x, y;
    PointAt(p1.x(), p1.y(), a, outlineWidth, x, y);
    const QPoint n1{int(x), int(y)};
    PointAt(p2.x(), p2.y(), ReverseAngle(a), outlineWidth, x, y);
    p2 = QPoint(int(x), int(y));
    p1 = n1;
  }
  DrawLineWithArrowhead(painter, p1, p2, penColour, width, penStyle, headLength, headWidth,
                        cellSize);
}

// Writes the text to the buffer and, if that painter is active, to the pick map. Layer and object
// are used as indices unchecked, so the caller must pass valid ones.
void DrawObjectText(QPainter& buffer, QPainter& pick, int angle, int x, int y, const QString& text,
                    TColor colour, const QString& fontName, int height, int fontStyle, int layer,
                    int object) {
  QFont font(ReadableFontFamily(fontName));
  font.setPixelSize(std::max(height, 1));
  font.setBold(fontStyle & FontStyleBold);
  font.setItalic(fontStyle & FontStyleItalic);
  font.setUnderline(fontStyle & FontStyleUnderline);
  font.setStrikeOut(fontStyle & FontStyleStrikeOut);
  // Smoothed edges would blend colours, and on the pick map a blended pixel could name a different
  // object.
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(font);
  auto write = [&](QPainter& painter, QColor c) {
    painter.save();
    painter.setFont(font);
    painter.setPen(c);
    painter.setBrush(Qt::NoBrush);
    painter.translate(x, y);
    // QPainter turns clockwise for positive angles while object angles run counter-clockwise,
    // hence the minus. The text turns about its top-left corner (x, y).
    painter.rotate(-angle);
    // drawText places the baseline, so the ascent moves the text down until its top lies at the
    // origin.
    painter.drawText(0, metrics.ascent(), text);
    painter.restore();
  };
  write(buffer, ColourOf(colour));
  // Stores a square's far corner, with the smaller of text width and height as its side, in map
  // pixels again by adding the origin back. A text 80 by 16 at x 30 with origin 500 gets X2[1] =
  // 30 + 16 + 500 = 546.
  const int m = std::min(metrics.horizontalAdvance(text), metrics.height());
  vectortype_struct& o = MapLayers[layer].Objects[object];
  // Entry 1 is written below, so shorter lists are first lengthened with zeros.
  if (o.X2.size() < 2) o.X2.resize(2, 0);
  if (o.Y2.size() < 2) o.Y2.resize(2, 0);
  int ox = 0;
  int oy = 0;
  GetViewOriginPixel(ox, oy);
  o.X2[1] = x + m + ox;
  o.Y2[1] = y + m + oy;
  if (pick.isActive()) write(pick, ColourOf(ObjectPickBase + object));
}

void DrawObjectHandles(QPainter& painter, int object, int layer) {
  if (layer < 0 || layer >= int(MapLayers.size())) return;
  const layer_struct& l = MapLayers[layer];
  if (object < 0 || object >= int(l.Objects.size())) return;
  const vectortype_struct& o = l.Objects[object];
  int X1, Y1, X2, Y2;
  GetObjectBounds(layer, object, X1, Y1, X2, Y2);
  const int c = ObjectEdit.HandleSize;
  // These may be negative, since a line's second end can lie left of or above its first. The
  // middle still comes out right: X1 100 and X2 40 give -30 and a middle at 70.
  const int hw = (X2 - X1) / 2;
  const int hh = (Y2 - Y1) / 2;
  painter.setPen(QPen(Qt::black, 1));
  auto handle = [&](int px, int py) { painter.drawRect(QRect(QPoint(px - c, py - c), QPoint(px + c, py + c))); };
  auto middle = [&] { painter.drawEllipse(QRect(QPoint(X1 + hw - c, Y1 + hh - c), QPoint(X1 + hw + c, Y1 + hh + c))); };
  // The painter may arrive with the last object's settings, so mode and brush are set anew.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
  // A line has handles at its ends and middle, a box or ellipse eight around it and one in the
  // middle, a text just a circle at its top-left corner.
  switch (o.Kind) {
    case 0:
      handle(X1, Y1);
      handle(X2, Y2);
      middle();
      break;
    case 1:
    case 2: {
      // The white fill is put aside while the dotted frame is drawn, as the frame would otherwise
      // paint over the object.
      const QBrush solid = painter.brush();
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRect(QPoint(X1 - 1, Y1 - 1), QPoint(X2 + 1, Y2 + 1)));
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(solid);
      handle(X1, Y1);
      handle(X1 + hw, Y1);
      handle(X1, Y1 + hh);
      handle(X2, Y1);
      handle(X1, Y2);
      handle(X1 + hw, Y2);
      handle(X2, Y1 + hh);
      handle(X2, Y2);
      middle();
      break;
    }
    case 3:
      painter.drawEllipse(QRect(QPoint(X1 - c, Y1 - c), QPoint(X1 + c, Y1 + c)));
      break;
  }
}

// Gives the corners in buffer pixels, unsorted, or -1 in all four when the layer or object does
// not exist. Real corners left of or above the view can be negative as well, so -1 alone does not
// prove failure.
void GetObjectBounds(int layer, int object, int& x1, int& y1, int& x2, int& y2) {
  x1 = y1 = x2 = y2 = -1;
  if (layer < 0 || layer >= int(MapLayers.size())) return;
  const layer_struct& l = MapLayers[layer];
  if (object < 0 || object >= int(l.Objects.size())) return;
  const vectortype_struct& o = l.Objects[object];
  int ox = 0;
  int oy = 0;
  GetViewOriginPixel(ox, oy);
  x1 = Entry1(o.X1) - ox;
  y1 = Entry1(o.Y1) - oy;
  x2 = Entry1(o.X2) - ox;
  y2 = Entry1(o.Y2) - oy;
  // A text's bounds are a square with the font size as side, at least 10, and not its stored
  // second corner: size 8 gives 10.
  if (o.Kind == 3) {
    const int m = std::max(Entry1(o.FontSize), 10);
    x2 = x1 + m;
    y2 = y1 + m;
  }
}

void DrawObjectLayer(int slot) {
  if (slot < 0 || slot >= int(MapLayers.size())) return;
  layer_struct& layer = MapLayers[slot];
  if (layer.Objects.empty() || MapBuffer.isNull()) return;
  int ox = 0;
  int oy = 0;
  GetViewOriginPixel(ox, oy);
  QPainter buffer(&MapBuffer);
  QPainter pick;
  // Left inactive when there is no pick map; the isActive() tests below then skip the second
  // painting.
  if (!ObjectPickMap.isNull()) pick.begin(&ObjectPickMap);
  // Half a cell, used as the arrowhead's width. Passing headCell * 2 as the cell size loses one
  // pixel for odd sizes: 41 gives 20, then 40.
  const int headCell = TerrainCellSizeAt(TerrainZoomLevelCount()) / 2;
  const uint8_t flags[3] = {0, 0, 0};
  for (int i = 0; i < int(layer.Objects.size()); ++i) {
    const vectortype_struct& o = layer.Objects[i];
    // A deleted object keeps its place in the list, so the indices in the pick colours still match
    // the objects after it.
    if (o.Kind < 0) continue;
    const int X1 = Entry1(o.X1) - ox;
    const int Y1 = Entry1(o.Y1) - oy;
    const int X2 = Entry1(o.X2) - ox;
    const int Y2 = Entry1(o.Y2) - oy;
    const QColor pickColour = ColourOf(ObjectPickBase + i);
    const int width = Entry1(o.PenWidth);
    QPen pen(ColourOf(o.PenColour), width, ObjectPenStyle(o.PenStyle));
    QPen pickPen(pickColour, width, ObjectPenStyle(o.PenStyle));
    switch (o.Kind) {
      case 1:
      case 2: {
        buffer.setPen(pen);
        buffer.setBrush(ObjectBrush(o.BrushStyle, ColourOf(o.BrushColour), o));
        // A QRect built from two points includes both, and drawRect with a one-pixel pen reaches
        // one pixel further right and down. Taking 1 off puts the edge on X2 itself: 10 to 20 is
        // drawn over pixels 10 to 20.
        const QRect box(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
        if (o.Kind == 1) buffer.drawRect(box);
        else buffer.drawEllipse(box);
        if (pick.isActive()) {
          pick.setPen(pickPen);
          pick.setBrush(PickBrush(o, pickColour));
          if (o.Kind == 1) pick.drawRect(box);
          else pick.drawEllipse(box);
        }
        break;
      }
      case 0: {
        // A length of -1 lets DrawObjectLine choose the default from the line's length.
        const int head = o.ArrowHead ? -1 : 0;
        const int headWidth = o.ArrowHead ? headCell : 0;
        DrawObjectLine(buffer, QPoint(X1, Y1), QPoint(X2, Y2), o.PenColour, width, o.PenStyle,
                       o.BrushColour, 1, head, headWidth, 0x808080, 1, 1, flags, headCell * 2, 1.0);
        // Stroke and outline both take the pick colour, so the whole line names the object. The
        // shadow keeps its grey, whose value less ObjectPickBase is 8420504, far beyond the list's
        // end.
        if (pick.isActive())
          DrawObjectLine(pick, QPoint(X1, Y1), QPoint(X2, Y2), ObjectPickBase + i, width,
                         o.PenStyle, ObjectPickBase + i, 1, head, headWidth, 0x808080, 1, 1, flags,
                         headCell * 2, 1.0);
        break;
      }
      case 3:
        DrawObjectText(buffer, pick, o.Angle, X1, Y1, o.Text, o.PenColour, o.FontName,
                       Entry1(o.FontSize), o.FontStyle, slot, i);
        break;
    }
  }
  // The object being edited shows its handles while an object tool is chosen.
  const int edited = ObjectEdit.Selected;
  // Handles go into the buffer only, so the pick map still shows the objects beneath them.
  if (DesignMode >= 200 && DesignMode <= 203 && ObjectEdit.Layer == slot && edited >= 0 &&
      edited < int(layer.Objects.size()) && layer.Objects[size_t(edited)].Kind >= 0)
    DrawObjectHandles(buffer, edited, slot);
}

int ObjectAtPickPixel(int x, int y, int layer) {
  if (ObjectPickMap.isNull() || !ObjectPickMap.valid(x, y)) return -1;
  // Only pick colours name objects: black, the grey of line shadows and anything else outside
  // the layer's objects name none.
  const int value = RgbToTColor(ObjectPickMap.pixel(x, y)) - ObjectPickBase;
  // Object 5 was painted as 1005 and comes back as 5; black gives -1000 and names nothing.
  if (value < 0) return -1;
  const layer_struct* l =
      layer >= 0 && layer < int(MapLayers.size()) ? &MapLayers[size_t(layer)] : nullptr;
  // The pick map shows the last painting, so its index is checked against the list as it is now.
  if (!l || l->Kind != LayerObjects || value >= int(l->Objects.size())) return -1;
  if (l->Objects[size_t(value)].Kind < 0) return -1;
  return value;
}

void FillImageWithColor(QLabel* image, TColor colour) {
  if (!image) return;
  // The picture takes the label's present size, so a label resized later needs another call.
  QPixmap pixmap(image->size());
  pixmap.fill(ColourOf(colour));
  image->setPixmap(pixmap);
}
