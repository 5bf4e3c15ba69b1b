/*
 * Turns a map hex into the label printed on its board sheet. HexLabelIn walks the sheets in order,
 * HexInSheet converts the map position into a place within a sheet, and LabelPart writes each half
 * of that place as digits or letters. IsHexInSheet instead keeps the place in two globals, so the
 * single-part getters need a successful call to it first.
 */
#include "HexLabels.h"

#include "HexGeometry.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

int32_t SheetHexColumn = 0;
int32_t SheetHexRow = 0;

namespace {
bool IsEven(int value) { return (value & 1) == 0; }

// One label part. Letters exist only for 0 and up: a count that runs below 0 prints nothing
// rather than a made-up letter.
QString LabelPart(int start, int offset, bool increasing, bool numeric, int width) {
  // The sum is formed in 64 bits so it cannot overflow: start 1 with offset 3 gives 4 counting up
  // and -2 counting down.
  const long long n = increasing ? static_cast<long long>(start) + offset
                                 : static_cast<long long>(start) - offset;
  QString text;
  if (numeric) {
    text = QString::number(n);
  } else if (n >= 0 && n <= INT32_MAX) {
    text = ColumnIndexToLetters(static_cast<int>(n));
  }
  // Padding lengthens but never cuts: 4 at width 2 becomes 04, while 123 at width 2 stays whole.
  if (text.size() < width) text.prepend(QString(width - text.size(), numeric ? QChar('0') : QChar(' ')));
  return text;
}
}  // namespace

bool HexInSheet(const map_sheet_type_struct& sheet, int gridType, int c, int r, int& sheetColumn,
                int& sheetRow) {
  const long long L = sheet.FirstColumn;
  const long long T = sheet.FirstRow;
  const long long R = sheet.LastColumn;
  const long long B = sheet.LastRow;
  // No column or row is shifted by more than one cell, so anything further outside is rejected
  // before the parity work.
  if (c < L - 1 || c > R + 1 || r < T - 1 || r > B + 1) return false;
  const bool firstDown = (sheet.Flags & SheetFirstHexDown) != 0;
  if (gridType == 1) {
    if (c < L || c > R) return false;
    long long shift = 0;  // rows this column is moved down against the sheet's top row
    // With the flag set, every other column starts half a hex below the first one; without it,
    // half a hex above. With first column 3, first row 0 and the flag set, column 4 covers rows 1
    // to LastRow + 1, so map row 1 there is sheet row 0.
    if (firstDown) {
      if (!IsEven(int(L)) && IsEven(c)) shift = 1;
    } else {
      if (IsEven(int(L)) && !IsEven(c)) shift = -1;
    }
    if (r < T + shift || r > B + shift) return false;
    sheetColumn = int(c - L);
    sheetRow = int(r - T - shift);
    return true;
  }
  if (gridType == 2) {
    if (r < T || r > B) return false;
    long long shift = 0;
    // The flag acts the other way round here: without it every other row starts half a hex right
    // of the first, with it half a hex left.
    if (!firstDown) {
      if (!IsEven(int(T)) && IsEven(r)) shift = 1;
    } else {
      if (IsEven(int(T)) && !IsEven(r)) shift = -1;
    }
    if (c < L + shift || c > R + shift) return false;
    sheetColumn = int(c - L - shift);
    sheetRow = int(r - T);
    return true;
  }
  if (c < L || c > R || r < T || r > B) return false;
  sheetColumn = int(c - L);
  sheetRow = int(r - T);
  return true;
}

QString SheetColumnPart(const map_sheet_type_struct& sheet, int sheetColumn) {
  return LabelPart(sheet.ColumnStart, sheetColumn, (sheet.Flags & SheetColumnsUp) != 0,
                   (sheet.Flags & SheetNumericColumns) != 0, sheet.ColumnChars);
}

QString SheetRowPart(const map_sheet_type_struct& sheet, int sheetRow) {
  return LabelPart(sheet.RowStart, sheetRow, (sheet.Flags & SheetRowsUp) != 0,
                   (sheet.Flags & SheetNumericRows) != 0, sheet.RowChars);
}

QString HexLabelIn(const DynamicArray<map_sheet_type_struct>& sheets, int columns, int gridType,
                   int hex) {
  if (sheets.empty()) return QString::number(hex);
  if (columns <= 0 || hex < 0) return QString();
  const int column = hex % columns;
  const int row = hex / columns;
  for (const map_sheet_type_struct& sheet : sheets) {
    // Tested before the position, so sheets listed after a flagless one are never reached.
    if (sheet.Flags == 0) return QStringLiteral("Off-Board");
    int sheetColumn = 0;
    int sheetRow = 0;
    if (!HexInSheet(sheet, gridType, column, row, sheetColumn, sheetRow)) continue;
    const QString columnPart = SheetColumnPart(sheet, sheetColumn);
    const QString rowPart = SheetRowPart(sheet, sheetRow);
    QString label;
    label.reserve(sheet.Name.size() + 1 + columnPart.size() + rowPart.size());
    label += sheet.Name;
    label += QLatin1Char(' ');
    if (sheet.Flags & SheetColumnFirst) {
      label += columnPart;
      label += rowPart;
    } else {
      label += rowPart;
      label += columnPart;
    }
    return label;
  }
  return QString();
}

QString GetHexLabel(int hex) { return HexLabelIn(MapSheets, MapData.Columns, TerrainGridType(), hex); }

bool IsHexInSheet(int sheet, int column, int row) {
  if (sheet < 0 || size_t(sheet) >= MapSheets.size()) return false;
  int sheetColumn = 0;
  int sheetRow = 0;
  if (!HexInSheet(MapSheets[size_t(sheet)], TerrainGridType(), column, row, sheetColumn, sheetRow))
    return false;
  SheetHexColumn = sheetColumn;
  SheetHexRow = sheetRow;
  return true;
}

// The place comes from the globals, so `sheet` must be the one IsHexInSheet last accepted; a
// rejected hex leaves the older place standing.
QString GetColumnLabel(int sheet) {
  if (sheet < 0 || size_t(sheet) >= MapSheets.size()) return QString();
  return SheetColumnPart(MapSheets[size_t(sheet)], SheetHexColumn);
}

QString GetRowLabel(int sheet) {
  if (sheet < 0 || size_t(sheet) >= MapSheets.size()) return QString();
  return SheetRowPart(MapSheets[size_t(sheet)], SheetHexRow);
}
