/*
 * Defines the symbol editor's globals with the same values SetStartupDefaults assigns, except
 * SymEdFont, which starts as Qt's default font.
 */
#include "SymbolEditorSettings.h"

int SymEdToolsLayout = 1;
int SymEdGridOverlay = 0;
TColor TransparentColor = 0x00FF00;
int SymEdAirbrushSize = 5;
int SymEdAirbrushFlow = 5;
int SymEdPenWidth = 1;
int SymEdBrushStyle = 0;

int NearBlack = 5;
int SymEdSymbol = -1;
TColor SymEdPrimaryColor = 5;
TColor SymEdSecondaryColor = 0x00FF00;
int SymEdPenDown = 0;
int SymEdTool = 0;
int SymEdPenStyle = 0;
QImage SymEdClipImage;
QFont SymEdFont;
TColor SymEdFontColor = 0xFFFFFF;
