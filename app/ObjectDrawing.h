#pragma once
// Drawing of object layers (lines, rectangles, ellipses, texts in map pixels) into the map
// buffer and, in pick colours, into ObjectPickMap; and the general line helpers.
#include "ColorHelpers.h"

#include <QPoint>
#include <QString>

class QPainter;
class QLabel;

// The colour an object is drawn in on the pick map; a pick pixel minus this names the object.
constexpr int ObjectPickBase = 1000;

void DrawObjectLayer(int slot);
void DrawObjectText(QPainter& buffer, QPainter& pick, int angle, int x, int y, const QString& text,
                    TColor colour, const QString& fontName, int height, int fontStyle, int layer,
                    int object);
void DrawObjectHandles(QPainter& painter, int object, int layer);
void GetObjectBounds(int layer, int object, int& x1, int& y1, int& x2, int& y2);

// The object of the layer whose pick colour lies at the pick map's pixel (buffer pixels), -1
// for none: black, shadows, a deleted object and indices beyond the layer name none.
int ObjectAtPickPixel(int x, int y, int layer);

// Line with drop shadow, outline, main stroke and arrowhead. flags: [0] scale, [2] no minimum head.
void DrawObjectLine(QPainter& painter, QPoint p1, QPoint p2, TColor penColour, int width,
                    int penStyle, TColor outlineColour, int outlineWidth, int headLength,
                    int headWidth, TColor shadowColour, int shadowDx, int shadowDy,
                    const uint8_t flags[3], int cellSize, double scale);
void DrawLineWithArrowhead(QPainter& painter, QPoint p1, QPoint p2, TColor colour, int width,
                           int penStyle, int headLength, int headWidth, int cellSize);
void DrawArrowhead(QPainter& painter, QPoint tip, int angle, int length, int width,
                   int outlineWidth, TColor outlineColour, TColor fillColour);
void DrawPatternLine(QPainter& painter, int x1, int y1, int x2, int y2, TColor colour,
                     int penStyle, int width);
int DefaultArrowheadLength(QPoint p1, QPoint p2, int cellSize);
int DefaultArrowheadWidth(int width, int headLength, QPoint p1, QPoint p2, int cellSize);
// Fills the whole picture of a label with one colour.
void FillImageWithColor(QLabel* image, TColor colour);

// Object pen style codes: 1 dash, 2 dot, 3 dash-dot, 4 clear, else solid.
Qt::PenStyle ObjectPenStyle(int code);
