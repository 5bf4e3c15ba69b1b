#pragma once
// The symbol editor's settings and tool state. The first seven travel with the preferences
// record; the rest take their start values in SetStartupDefaults.
#include "ColorHelpers.h"

#include <QFont>
#include <QImage>

// Stored with the preferences.
extern int SymEdToolsLayout;    // 1 vertical, 2 horizontal
extern int SymEdGridOverlay;    // 0 or 1
extern TColor TransparentColor;
extern int SymEdAirbrushSize;
extern int SymEdAirbrushFlow;
extern int SymEdPenWidth;
extern int SymEdBrushStyle;     // index into the brush style list

// Not stored.
extern int NearBlack;           // the darkest colour that still draws (pure black is clear)
extern int SymEdSymbol;         // -1 none
extern TColor SymEdPrimaryColor;
extern TColor SymEdSecondaryColor;
extern int SymEdPenDown;
extern int SymEdTool;
extern int SymEdPenStyle;
extern QImage SymEdClipImage;   // null when the clipboard is empty
extern QFont SymEdFont;
extern TColor SymEdFontColor;
