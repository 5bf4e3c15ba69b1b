#pragma once
// Small drawings the shipped symbol sets share, each into a square cell of `s` pixels.
#include <QColor>
#include <QPainter>

// Five trees with trunks and crowns.
void Trees(QPainter& p, int s, const QColor& crown);
// Three low arcs (hills), `height` a share of the cell.
void Arcs(QPainter& p, int s, const QColor& colour, double height);
// Three snow-capped peaks.
void Peaks(QPainter& p, int s);
// Wavy lines from `from` to `to` (shares of the cell height).
void Waves(QPainter& p, int s, const QColor& colour, double from, double to);
// Four tufts of grass.
void Tufts(QPainter& p, int s);
// Four houses with red roofs.
void Houses(QPainter& p, int s);
