#pragma once
// Pictures of symbols, pieces, cards and force pools for the game windows. Each helper puts a
// new bitmap into a slot the caller owns (a QImage that may be null).
#include "ColorHelpers.h"

#include <QImage>
#include <functional>

// Draws a piece's facing marker into the rectangle (the main window supplies it; without one
// no marker is drawn).
using FacingMarkerPainter =
    std::function<void(QImage& canvas, int x, int y, int width, int height, int a, int b, int facing)>;
void SetFacingMarkerPainter(FacingMarkerPainter painter);

// One symbol of a set (kind 1 terrain, other kinds the unit or card set at `setSlot`, the
// current one when negative) at one level (the last one when out of range). A missing symbol
// gives a 60 x 60 black bitmap.
void CopySymbolBitmap(int setKind, int setSlot, int symbol, int level, QImage& target);
// The picture shown for a piece whose owner hides it: "sys images/hidden.bmp" below the program
// folder, or a plain grey box when that file is missing. Loaded once per program folder.
const QImage& HiddenUnitPicture();
void DrawForcePoolImage(int kind, int pool, int width, int height, int border, TColor colour,
                        QImage& slot);
void DrawCardImage(int card, int container, bool faceDown, int width, int height, QImage& slot);
void DrawUnitImage(int unit, bool applyFacing, QImage& slot);
void DrawUnitInBox(QImage& slot, int unit, int width, int height, int margin, TColor background,
                   int frameColour);
// The picture turned by `degrees` counter-clockwise onto a background, sized to its bounding
// box; pixels are moved, never blended.
void RotateBitmap(double degrees, const QImage& source, QImage& target, TColor background);
