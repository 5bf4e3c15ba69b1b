#pragma once
// Maps of the previous version (".MAP"): per-hex arrays and flat lists instead of layers, small
// numbers in base 250. Reading fills the legacy working arrays below and the map globals;
// converting turns the arrays into layers of the current model, which the main window then
// saves as a ".qm3" map. A file that is cut short or holds counts beyond its size is refused
// before anything is changed.
#include "MapTypes.h"

#include <QString>
#include <cstdio>

struct HexType_struct {
  int32_t PrimarySymbol = 0;
  int32_t SecondarySymbol = 0;
  int32_t Elevation = 0;
  uint8_t HexFlags = 0;
};
struct mapText_struct {
  int32_t Hex = 0;
  int32_t Extra = 0;
  QByteArray Text;
  uint8_t Colour = 0;
  uint8_t Sizes[3] = {};
  uint8_t Positions[3] = {};
  uint8_t Style = 0;
};
struct lineDef_struct {
  uint8_t ColourCode = 0;  // palette index: column = code % 16, row = code / 16
  uint8_t Widths[3] = {};
  QByteArray Name;
  uint8_t PenStyle = 0;  // 0: the definition is not used
};
struct hexAtr_struct {
  int32_t Hex = 0;
  int32_t Symbol = 0;
};
struct base_maps_struct {
  QString BaseName;
  QString Suffix;  // "-L" from the picture list, "-Z" for the terrain set's own pictures
  DynamicArray<float> X, Y;
};

extern DynamicArray<HexType_struct> HexTypes;
extern DynamicArray<mapText_struct> MapTextList;
extern DynamicArray<HexSide_struct> HexSideList;
extern DynamicArray<lineDef_struct> LineDefList;
extern DynamicArray<hexAtr_struct> HexAttrList;
extern DynamicArray<HexLine_struct> HexLineList;
extern DynamicArray<base_maps_struct> BaseMapList;
extern int32_t LegacyOverlaySymbol;  // a terrain symbol laid over every hex, -1 for none
extern uint8_t LegacyElevationFlag;
// The pitch trim the map asks for; the symbol sets take it over before they build the levels.
extern uint8_t LegacyPitchTrim;

// Which messages a reader gives: the map import's or the line-definition import's.
enum class LegacyReadPurpose { Map, LineDefinitions };

// Everything a legacy map file holds, read apart from the globals.
struct legacy_map_struct {
  int32_t Version = 0;
  QString SymbolSetFile;
  uint8_t Kind = 1;
  int32_t Columns = 0;
  int32_t Rows = 0;
  DynamicArray<HexType_struct> Hexes;
  DynamicArray<mapText_struct> Texts;
  DynamicArray<HexSide_struct> Sides;
  DynamicArray<lineDef_struct> LineDefs;
  DynamicArray<hexAtr_struct> Attributes;
  DynamicArray<map_sheet_type_struct> Sheets;
  DynamicArray<HexLine_struct> Lines;
  uint8_t FileFlag = 0;
  uint8_t StoreView = 0;
  int32_t TopLeftHex = 0;
  uint8_t ElevationFlag = 1;
  int32_t OverlaySymbol = -1;
  uint8_t PitchTrim = 1;
  DynamicArray<int32_t> DrawSequence;
  DynamicArray<uint8_t> Options;
};

struct legacy_message_struct {
  QString caption;
  QString text;
};

// Reads a whole legacy map from the stream (for LineDefinitions: up to and including the line
// definitions). 1 read; 0 refused, with the reason in `refusal`. Damaged end marks of the later
// sections are reported in `warnings` and reading goes on after the next end mark.
int ParseLegacyMapStream(FILE* stream, LegacyReadPurpose purpose, legacy_map_struct& map,
                         legacy_message_struct& refusal, DynamicArray<legacy_message_struct>& warnings);
// Opens `path` and parses it as above, showing the parser's warnings and refusal (or "Could not
// open selected file.") in boxes. 1 read, 0 not.
int ReadLegacyMapShowingErrors(const QString& path, LegacyReadPurpose purpose, legacy_map_struct& map);
// The picture list (".SML"): 1 read, 0 damaged (the list is then empty).
int ParseLegacyPictureList(FILE* stream, DynamicArray<base_maps_struct>& list);

// Opens a legacy map: with a folder, a converted ".qm3" of the same name there is opened instead.
int OpenLegacyMap(const QString& path, const QString& folder);
// Reads the legacy map named by MapPath into the legacy arrays and the map globals. 1 or 0.
int ReadLegacyMapFile(const QString& folder);
void AddSetBaseImages(const QString& terrainSetFile);
// Builds layers from the legacy arrays; false when the map has layers already or no hexes.
bool ConvertLegacyMapToLayers();
void ConvertLegacyArraysToLayers();
QByteArray LegacyTextFontName(int style);
// Resets a draw sequence that is not a permutation of 0..7, saying so.
void CheckTerrainDrawSequence();
// Empties every legacy array.
void ClearLegacyMapArrays();
// Moves the legacy file into the auto-preserve folder beside it, once it has been converted.
bool PreserveLegacyMapFile(const QString& legacyPath);
