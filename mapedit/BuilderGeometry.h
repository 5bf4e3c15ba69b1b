#pragma once
// The geomorphic builder's tile arithmetic, kept apart from its window: where a dropped tile
// snaps to, how positions are kept on whole hex pairs, where a tile lies in the layout preview
// and how its grid row reads. Every function works on a tile list given to it.
#include "MapTypes.h"

#include <QRect>
#include <QString>

// "(row,column)-(row + rows,column + columns)", "(?,?)-(?,?)" for a tile not placed yet, then
// " (F)" when flipped and " (M)" when mirrored.
QString TileGridPositionText(const geo_maps_struct& tile);

// Where a tile dropped at column a, row b comes to rest: against the nearest edge of the tile
// whose top-left corner lies nearest the drop (or at 0 where the drop is nearer the map's edge
// than that tile's edge). Answers that tile's index and the position, or -1 when there is no
// other placed tile or another tile already starts exactly there.
int SnapToNearestTile(const DynamicArray<geo_maps_struct>& tiles, int dragged, int a, int b,
                      int& column, int& row);

// After a drop: an odd first row (horizontal-hex maps) or odd first column (vertical-hex maps)
// is lowered by one, so the tile's hexes keep the map's stagger.
void AlignTilePosition(geo_maps_struct& tile, int gridType);

// Before "ReBuild Map": the same rule, raising odd positions instead, for every tile.
void RoundTilePositionsUp(DynamicArray<geo_maps_struct>& tiles, int gridType);

// After the mirror flag of a tile changed on a horizontal-hex map: a newly mirrored tile moves
// one column left (not below 0), an unmirrored one a column right (1 becomes 0).
void AdjustMirroredColumn(geo_maps_struct& tile, int gridType);

// The first column of a tile added at the right edge of a built map of `columns` columns.
int RightEdgeColumn(int columns, int gridType);

// The preview's scale (map hexes per preview pixel) at which a map just fits into a preview;
// below 1 for a map of fewer hexes than the preview has pixels.
float FitPreviewScale(int previewWidth, int previewHeight, int columns, int rows);

// A placed tile's rectangle in the preview, edges included. `widen`: a tile with exactly one of
// flip and mirror is drawn a row taller (vertical hex) or a column wider (horizontal hex).
QRect TilePreviewRect(const geo_maps_struct& tile, float scale, int gridType, bool widen);

// The last tile in list order whose preview rectangle (not widened) holds the point; -1 none.
int TileAtPreviewPoint(const DynamicArray<geo_maps_struct>& tiles, float scale, int x, int y);

// A dragged tile's new first column (or row) for a pointer coordinate in the preview: the map
// hex under it, cut down to a multiple of the snap step and not below 0.
int DragPosition(int pixel, float scale, int snapStep);

// The hex at the middle of a placed tile on a map of `columns` columns.
int TileCentreHex(const geo_maps_struct& tile, int columns);
