/*
 * Flattens the program's models into byte strings, so that two states can be compared byte for
 * byte. Each record overload passes its fields to the variadic SnapshotPut, which appends them one
 * by one in the given order and picks the overload for each, so nested records and lists come down
 * to numbers, texts and pictures. The snapshot functions start from an empty array and append
 * globals or the model they are given. Nothing reads the bytes back, so the order only has to
 * agree between two snapshots, but a field left out of these lists can change unnoticed: a new
 * model field needs adding here.
 */
#include "ModelSnapshots.h"

#include "MapGlobals.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SetLineDefinitionFile.h"
#include "SymbolEditorSettings.h"
#include "ZoomGeometry.h"

#include <cstdio>
#include <cstdlib>

// Record types of the models, field by field.
void SnapshotPut(QByteArray& out, const BitmapPtr& picture) {
  // The flag comes first, so a null pointer adds just a 0 and still differs from a picture that is
  // present, which adds a 1 and then its identity.
  SnapshotPut(out, picture != nullptr);
  if (picture) SnapshotPut(out, *picture);
}
void SnapshotPut(QByteArray& out, const hxline_struct& line) {
  SnapshotPut(out, line.Type, line.Bits1, line.Bits2);
}
void SnapshotPut(QByteArray& out, const hxside_struct& side) { SnapshotPut(out, side.Type, side.Bits); }
// Each text carries its length, so neighbours cannot blur together: font "ab" with text "c" has
// lengths 2 and 1, while "a" with "bc" has 1 and 2.
void SnapshotPut(QByteArray& out, const text_struct& text) {
  SnapshotPut(out, text.Extra, text.FontName, text.Text, text.Colour, text.Sizes, text.Positions,
              text.Style);
}
void SnapshotPut(QByteArray& out, const map_image_struct& image) {
  SnapshotPut(out, image.Extra, image.Transparent, image.FileName, image.Position, image.Pictures);
}
void SnapshotPut(QByteArray& out, const vectortype_struct& object) {
  SnapshotPut(out, object.Kind, object.ArrowHead, object.Level, object.X1, object.Y1, object.X2,
              object.Y2, object.BrushColour, object.BrushStyle, object.BrushPattern,
              object.PenColour, object.Spare, object.PenWidth, object.PenStyle, object.FontSize,
              object.Angle, object.FontName, object.Text, object.FontStyle, object.BrushBitmap);
}
// The payloads of all kinds are written whatever Kind says, so data put into a list that the
// layer's kind does not use shows up as well.
void SnapshotPut(QByteArray& out, const layer_struct& layer) {
  SnapshotPut(out, layer.Kind, layer.On, layer.LevelOn, layer.ConfigFlag, layer.State, layer.Name,
              layer.Description, layer.PinLevel, layer.ZoomFrom, layer.ZoomTo);
  SnapshotPut(out, layer.Symbols, layer.HexLines, layer.HexSides, layer.Texts, layer.Elevations,
              layer.GridColour, layer.Images, layer.Objects);
}
void SnapshotPut(QByteArray& out, const linedefs_struct& definition) {
  SnapshotPut(out, definition.Colour, definition.Widths, definition.Name, definition.PenStyle);
}
void SnapshotPut(QByteArray& out, const map_sheet_type_struct& sheet) {
  SnapshotPut(out, sheet.FirstColumn, sheet.FirstRow, sheet.LastColumn, sheet.LastRow, sheet.Name,
              sheet.Flags, sheet.Spare1, sheet.Spare2, sheet.ColumnStart, sheet.RowStart,
              sheet.ColumnChars, sheet.RowChars);
}
void SnapshotPut(QByteArray& out, const undo_struct& undo) {
  SnapshotPut(out, undo.Caption, undo.Code, undo.FirstList, undo.SecondList, undo.LayerList);
}
void SnapshotPut(QByteArray& out, const geo_maps_struct& tile) {
  SnapshotPut(out, tile.MapPath, tile.SymbolSetName, tile.FirstColumn, tile.FirstRow, tile.Columns,
              tile.Rows, tile.GridType, tile.Flip, tile.Mirror);
}
void SnapshotPut(QByteArray& out, const rotated_syms_struct& twins) {
  SnapshotPut(out, twins.Flipped, twins.Mirrored, twins.FlippedMirrored);
}
void SnapshotPut(QByteArray& out, const GameViewSyms_struct& view) {
  SnapshotPut(out, view.AltSymbol, view.CanRotate);
}
void SnapshotPut(QByteArray& out, const symbol_data_struct& symbol) {
  SnapshotPut(out, symbol.Name, symbol.Top, symbol.Bottom, symbol.Right, symbol.Left, symbol.Loaded,
              symbol.StoredInt, symbol.GameViews);
}
// Pictures compare by identity, not by content: a copy that shares the pixels of the original is
// equal, while loading the same picture again from disk counts as a change.
void SnapshotPut(QByteArray& out, const unit_symbol_struct& level) {
  SnapshotPut(out, level.Sheet, level.Mask, level.MaskKey);
}
void SnapshotPut(QByteArray& out, const symbol_data& set) {
  SnapshotPut(out, set.Path, set.Signature, set.SetType, set.UnitSetKind, set.HexFlag, set.GridType,
              set.LevelCount, set.SymbolCount, set.CellSizes, set.ViewNames);
  SnapshotPut(out, set.Symbols, set.LevelImages, set.DisplayOrder, set.SavedOrder);
}
// The points are written even when Valid is false, so coordinates changed behind a cleared flag
// are noticed.
void SnapshotPut(QByteArray& out, const hexline_endpoints& points) {
  SnapshotPut(out, points.Valid);
  for (const hexline_point& point : points.P) SnapshotPut(out, point.x, point.y);
}
void SnapshotPut(QByteArray& out, const form_size_struct& form) {
  SnapshotPut(out, form.maximized, form.height, form.width, form.left, form.top, form.reserved,
              form.reservedList1, form.reservedList2);
}

// An empty list still gives eight bytes, its zero count, so it is not the same as an empty byte
// array.
QByteArray LineDefinitionsSnapshot(const DynamicArray<linedefs_struct>& list) {
  QByteArray out;
  SnapshotPut(out, list);
  return out;
}

// Reads the globals of the open map, so a caller must finish its own changes to them before the
// first snapshot. The tile target, for instance, points MapPath at the tile first, as MapPath is
// part of the result.
QByteArray MapModelSnapshot() {
  QByteArray out;
  SnapshotPut(out, MapData.Loaded, MapData.SelectedHex, MapData.UndoList, MapData.HexCount,
              MapData.Columns, MapData.Rows, MapData.MarkedHexes, MapData.MarkedHexColours,
              MapData.HexScale, MapData.GameArraysBuilt);
  SnapshotPut(out, MapLayers, LayerDrawOrder, MapSheets, LineDefinitions, ActiveLayer, MapChanged,
              MapHasLayers, MapKind);
  SnapshotPut(out, MapPath, MapSymbolSetFile, MapEcxFile, MapDescription, MapFileVersion,
              MapFileFlag, StoreViewInMap, TerrainDrawSequence, MapOptionBytes);
  // The view is included too, so a refused file that only scrolled or zoomed the map is also
  // caught.
  SnapshotPut(out, LineSymLinks, LineSymLinkFile, AltSymbols, AltSymbolsFile, GeoTiles,
              GeoBuildTiles, ViewTopLeftHex, ScrollPosition, ZoomPercent, ZoomLevel);
  return out;
}

// Covers only the set passed in and none of the globals, which suits readers that fill a set of
// their own.
QByteArray SymbolSetSnapshot(const symbol_data& set) {
  QByteArray out;
  SnapshotPut(out, set);
  return out;
}

QByteArray SymbolSetsSnapshot() {
  QByteArray out;
  SnapshotPut(out, TerrainSymbolSets, UnitSymbolSets, CurrentUnitSet, UnitSymbolSetFile,
              MapSymbolSetFile);
  // These values belong to no single set but lie in globals, so they are added separately;
  // otherwise a refused set that had already altered the zoom geometry or grid overlays would pass
  // as unchanged.
  SnapshotPut(out, HexPitchX, HexPitchY, LineEndpoints, GridOverlayImages, GridOverlayImage,
              PitchTrim, NoGridOverlay, GridSidesFlag, DrawLevel);
  // Segments have no overload of their own, so their coordinates are written here one segment at a
  // time, followed by the count kept beside them.
  for (const outline_segment& segment : HexOutline.Segments)
    SnapshotPut(out, segment.x1, segment.y1, segment.x2, segment.y2);
  SnapshotPut(out, HexOutline.Count);
  SnapshotPut(out, AltSymbols, AltSymbolsFile, LineSymLinks, LineSymLinkFile, LineDefinitions,
              LineDefFile);
  return out;
}

QByteArray PreferencesSnapshot() {
  const game_prefs_struct& p = Prefs;
  QByteArray out;
  SnapshotPut(out, p.uiTheme, p.spareBytes, p.formPlacements, p.tableImage, p.tableImageFile,
              p.tableColor, p.selectedHexColor, p.spareColor, p.elevationTextColor, p.spareInt,
              p.messageSwitches, p.suppressMapBackup, p.autoScroll, p.scrollBandWidth,
              p.scrollDelayMs);
  SnapshotPut(out, p.unitStackMax, p.unitStackOffsetPct, p.showMoveCombatIndicator,
              p.multiSymDisplay, p.unitScaling, p.unitScalePct, p.cardScalePct, p.cardStackMax,
              p.cardStackOffsetPct);
  // The symbol editor settings are globals outside Prefs, so copying or comparing that record
  // alone would miss them.
  SnapshotPut(out, SymEdToolsLayout, SymEdGridOverlay, TransparentColor, SymEdAirbrushSize,
              SymEdAirbrushFlow, SymEdPenWidth, SymEdBrushStyle);
  return out;
}

// The callback must leave the stream open, since it is closed here.
QByteArray WrittenBytes(const std::function<void(FILE*)>& write) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* stream = open_memstream(&buffer, &length);
  if (!stream) std::abort();
  write(stream);
  // Closing comes before the copy because open_memstream guarantees the buffer and length only
  // after a flush or close. The array then holds its own copy, so the buffer can be freed.
  std::fclose(stream);
  QByteArray bytes(buffer, qsizetype(length));
  std::free(buffer);
  return bytes;
}

void RequireUnchanged(const QByteArray& before, const QByteArray& after, const char* what) {
  if (before == after) return;
  // Printed before the abort, as the abort itself would not tell which model changed; the text
  // names the model and reader, not the field that differs.
  std::fprintf(stderr, "ORACLE: %s\n", what);
  std::abort();
}
