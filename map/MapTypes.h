#pragma once
// The records of the in-memory map: layers and their per-hex payloads, line definitions, map
// sheets, the map state record and undo entries. Every subsystem reads and changes these
// directly and refers to layers by their slot in MapLayers.
//
// Text fields the map file stores as 8-bit characters are QByteArray; other texts are QString
// (they too are written with the 8-bit primitives).
#include "ArrayHelpers.h"
#include "ColorHelpers.h"
#include "HexLists.h"
#include "SlimVector.h"
#include "SmallArray.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <cstdint>
#include <memory>

// Marks an unset symbol, hex or position.
constexpr int NoValue = 63000;
// A link-table value meaning "no symbol".
constexpr int NoLinkSymbol = 32000;
// The byte that closes every section of the map file.
constexpr int SectionEnd = 0xFE;

// Kind byte of a layer.
enum LayerKind : uint8_t {
  LayerFree = 0,
  LayerSymbols = 1,
  LayerHexLines = 2,
  LayerHexSides = 3,
  LayerElevations = 4,
  LayerText = 5,
  LayerGrid = 6,
  LayerImage = 7,
  LayerImageAlt = 8,  // listed with pictures; nothing creates it and it has no payload
  LayerObjects = 9,
  LayerScratch = 255,  // a resize's working layer; never in the draw order
};

// A bitmap owned by the record that holds it. Shared ownership keeps copies of records safe;
// "destroying" a bitmap is resetting its pointer.
using BitmapPtr = std::shared_ptr<QImage>;

// The per-hex lists below keep their usual few entries inside themselves, so a layer is one
// allocation, not one per hex (SmallArray offers std::vector's operations); a layer holds them
// in HexLists, where an empty hex costs no memory until written.

// The terrain symbols of one hex, bottom first (indices into the terrain symbol set).
using map_ter_sym_struct = SmallArray<int32_t, 2>;

// One hex line in one hex: Type indexes LineDefinitions, the bits name the directions in which
// the line leaves the hex.
struct hxline_struct {
  uint8_t Type = 0;
  uint8_t Bits1 = 0;
  uint8_t Bits2 = 0;
  bool operator==(const hxline_struct&) const = default;
};
using map_hexline_type_struct = SmallArray<hxline_struct, 2>;

// Hex sides of one line definition held by their owner hex.
struct hxside_struct {
  uint8_t Type = 0;
  uint8_t Bits = 0;
  bool operator==(const hxside_struct&) const = default;
};
using map_hexside_type_struct = SmallArray<hxside_struct, 4>;

// A hex line or side together with its hex (lists of the previous version's maps, staging).
struct HexLine_struct {
  int32_t Hex = 0;
  uint8_t Type = 0;
  uint8_t Bits1 = 0;
  uint8_t Bits2 = 0;
};
struct HexSide_struct {
  int32_t Hex = 0;
  uint8_t Type = 0;
  uint8_t Bits = 0;
};

// Text style bits.
constexpr uint8_t TextStyleBold = 0x10;
constexpr uint8_t TextStyleItalic = 0x20;
constexpr uint8_t TextStyleUnderline = 0x40;

// A text's values per zoom level: the set's levels, then the display level. Texts have a few
// levels nearly always, so they are kept inside the text, not in heap blocks of their own.
using TextLevelValues = SmallArray<int32_t, 6>;

// One text item of a text layer.
struct text_struct {
  int32_t Extra = 0;  // 63000 from the text panel; not stored in the map file
  QByteArray FontName;
  QByteArray Text;
  TColor Colour = 0;
  TextLevelValues Sizes;      // font size per zoom level
  TextLevelValues Positions;  // anchor code 0..8 per zoom level
  uint8_t Style = 0;
};
// A hex's texts. Most hexes of a text layer have none, and an empty list is a null pointer.
using map_text_type_struct = SlimVector<text_struct>;

// One picture of a picture layer.
struct map_image_struct {
  int32_t Extra = 0;  // 0 added in the editor, 100 converted; stored, otherwise unused
  int32_t Transparent = 0;
  // The picture file as chosen, whole: the map file stores it by the path rule of BinaryIO.h.
  QString FileName;
  DynamicArray<QPoint> Position;  // [0] at the layer's PinLevel (stored), [1] for the display
  DynamicArray<BitmapPtr> Pictures;  // [0] as loaded, [1] scaled for the display
};

// Object kinds of an object layer; a negative kind marks a deleted object.
enum ObjectKind : int32_t { ObjectLine = 0, ObjectRectangle = 1, ObjectEllipse = 2, ObjectText = 3 };
// FontStyle bits of a text object.
constexpr uint8_t FontStyleBold = 0x01;
constexpr uint8_t FontStyleItalic = 0x02;
constexpr uint8_t FontStyleUnderline = 0x04;
constexpr uint8_t FontStyleStrikeOut = 0x08;

// An object's value at its level (stored) and scaled for the current display, kept inside the
// object: a map's thousands of objects then read and go without a heap block per value.
using ObjectLevelValues = SmallArray<int32_t, 2>;

// One object of an object layer. Two-entry arrays: [0] at the object's level (stored), [1]
// scaled for the current display.
struct vectortype_struct {
  int32_t Kind = 0;
  int32_t ArrowHead = 0;  // stored as the low bit of Spare in the map file
  int32_t Level = 0;
  ObjectLevelValues X1, Y1, X2, Y2;
  TColor BrushColour = 0;
  int32_t BrushStyle = 0;     // 8 = custom pattern
  int32_t BrushPattern = -1;  // index into the brush pictures when BrushStyle is 8
  TColor PenColour = 0;
  int32_t Spare = 0;          // the map file keeps ArrowHead in its low bit
  ObjectLevelValues PenWidth;
  int32_t PenStyle = 0;
  ObjectLevelValues FontSize;
  int32_t Angle = 0;
  QString FontName;
  QString Text;
  uint8_t FontStyle = 0;
  BitmapPtr BrushBitmap;  // the object's own copy of its pattern; not stored
};

// One map layer. Only the payload of its own kind is populated.
struct layer_struct {
  uint8_t Kind = LayerFree;
  uint8_t On = 0;
  DynamicArray<uint8_t> LevelOn;  // one byte per zoom level of the terrain set
  uint8_t ConfigFlag = 0;         // 1 when made from the default layer configuration
  int32_t State = 0;  // 0 made in this run, 1 read from a map file, -1 a tile's merge source
  QString Name;
  QString Description;
  int32_t PinLevel = 0;
  int32_t ZoomFrom = 0;
  int32_t ZoomTo = 200;
  HexLists<map_ter_sym_struct> Symbols;
  HexLists<map_hexline_type_struct> HexLines;
  HexLists<map_hexside_type_struct> HexSides;
  HexLists<map_text_type_struct> Texts;
  DynamicArray<int32_t> Elevations;
  TColor GridColour = -1;
  DynamicArray<map_image_struct> Images;
  DynamicArray<vectortype_struct> Objects;
};

// Pen styles of a line definition (0 draws nothing).
enum LinePenStyle : int32_t {
  LinePenNone = 0,
  LinePenSolid = 1,
  LinePenDotted = 2,
  LinePenDashDot = 3,
  LinePenDashed = 4,
  LinePenDashDotDot = 5,
};

// One line definition (line type) that hex lines and sides refer to by index.
struct linedefs_struct {
  TColor Colour = 0;
  DynamicArray<int32_t> Widths;  // per zoom level, then one for the display level
  QByteArray Name;
  int32_t PenStyle = LinePenSolid;
};

// Map sheet numbering flags.
constexpr uint8_t SheetColumnFirst = 0x02;
constexpr uint8_t SheetNumericColumns = 0x04;
constexpr uint8_t SheetNumericRows = 0x08;
constexpr uint8_t SheetColumnsUp = 0x10;
constexpr uint8_t SheetRowsUp = 0x20;
constexpr uint8_t SheetFirstHexDown = 0x40;

// One numbered map sheet: a hex rectangle and how its hexes are labelled.
struct map_sheet_type_struct {
  int32_t FirstColumn = 0;
  int32_t FirstRow = 0;
  int32_t LastColumn = 0;
  int32_t LastRow = 0;
  QString Name;
  uint8_t Flags = 0;  // 0 marks an off-board sheet
  uint8_t Spare1 = 0;
  uint8_t Spare2 = 0;
  int32_t ColumnStart = 0;
  int32_t RowStart = 0;
  uint8_t ColumnChars = 0;
  uint8_t RowChars = 0;
};

// One undo entry of the map or the game.
struct undo_struct {
  QString Caption;
  int32_t Code = 0;  // used by the game undo only
  DynamicArray<int32_t> FirstList;
  DynamicArray<int32_t> SecondList;
  DynamicArray<int32_t> LayerList;  // slots switched visible after a restore
  // Game undo only: puts back, before the snapshot is read, what the step's action took out of
  // what the snapshot does not hold (a symbol set).
  std::function<void()> PutBackFirst;
  // Game undo only: puts back, after the snapshot is read, what the step changed that the
  // snapshot does not hold (the combat under way); set on the step by the action that took it.
  std::function<void()> PutBackAfter;
};

// The loaded map's size, selection, undo list and marked hexes.
struct map_data_struct {
  bool Loaded = false;
  int32_t SelectedHex = 0;
  DynamicArray<undo_struct> UndoList;
  int32_t HexCount = 0;
  int32_t Columns = 0;
  int32_t Rows = 0;
  DynamicArray<int32_t> MarkedHexes;
  DynamicArray<TColor> MarkedHexColours;
  int32_t HexScale = 100;
  bool GameArraysBuilt = false;
};

// The rotation twins of one terrain symbol, -1 where none exists.
struct rotated_syms_struct {
  int32_t Flipped = -1;
  int32_t Mirrored = -1;
  int32_t FlippedMirrored = -1;
};

// The terrain symbol for each link code of one line definition (>= symbol count: no link).
using line_to_sym_link_struct = DynamicArray<int32_t>;

// One tile placement of the geomorphic builder.
struct geo_maps_struct {
  QString MapPath;
  QString SymbolSetName;
  int32_t FirstColumn = NoValue;  // 63000 = not placed
  int32_t FirstRow = NoValue;
  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t GridType = 0;
  int32_t Flip = 0;
  int32_t Mirror = 0;
};
