#pragma once
// Printed hex labels: every hex inside a map sheet gets the sheet's name and its column and row
// numbers as printed on the board ("North 0412"). The main window asks for the label of the hex
// under the pointer on every move, so the walk allocates nothing but the result.
#include "MapTypes.h"

#include <QString>
#include <cstdint>

// Column and row within the sheet that IsHexInSheet last accepted; GetColumnLabel and
// GetRowLabel read them.
extern int32_t SheetHexColumn;
extern int32_t SheetHexRow;

// Whether map hex (column, row) lies in `sheet` on a grid of type `gridType` (1 vertical hexes,
// 2 horizontal hexes, 3 squares); on success `sheetColumn` and `sheetRow` are its place within
// the sheet (untouched otherwise).
bool HexInSheet(const map_sheet_type_struct& sheet, int gridType, int column, int row,
                int& sheetColumn, int& sheetRow);

// The column or row part of a label for a place within the sheet: the number counted from the
// sheet's start in its direction, as digits padded with 0 or as letters padded with blanks.
QString SheetColumnPart(const map_sheet_type_struct& sheet, int sheetColumn);
QString SheetRowPart(const map_sheet_type_struct& sheet, int sheetRow);

// The label of `hex` on a map of `columns` columns: the hex index when there are no sheets,
// "Off-Board" once the walk meets a sheet with no flags, "<name> <parts>" from the first sheet
// holding the hex, else empty.
QString HexLabelIn(const DynamicArray<map_sheet_type_struct>& sheets, int columns, int gridType,
                   int hex);

// The same on the open map (MapSheets, MapData.Columns, the terrain set's grid).
QString GetHexLabel(int hex);
// IsHexInSheet on MapSheets[sheet]; sets SheetHexColumn and SheetHexRow when it accepts.
bool IsHexInSheet(int sheet, int column, int row);
// The parts for the hex IsHexInSheet last accepted.
QString GetColumnLabel(int sheet);
QString GetRowLabel(int sheet);
