// Printed hex labels of map sheets: every worked numbering case on the three grids, the order of
// sheets, "Off-Board", padding, letters and the globals the label parts are read from.
#include "HexLabels.h"
#include "MapModelFixture.h"

namespace {
class HexLabelsTest : public MapModelTest {};

constexpr uint8_t kIncreasingNumeric = 0x01 | SheetColumnFirst | SheetNumericColumns |
                                       SheetNumericRows | SheetColumnsUp | SheetRowsUp;

// The sheet covers map columns 10 to 19 and rows 4 to 13, both ends included. Numbers rise from 1,
// so map column 13, row 5 is place 3, 1 in the sheet and prints 0402.
map_sheet_type_struct North() {
  map_sheet_type_struct sheet;
  sheet.FirstColumn = 10;
  sheet.FirstRow = 4;
  sheet.LastColumn = 19;
  sheet.LastRow = 13;
  sheet.Name = QStringLiteral("North");
  sheet.Flags = kIncreasingNumeric;
  sheet.ColumnStart = 1;
  sheet.RowStart = 1;
  sheet.ColumnChars = 2;
  sheet.RowChars = 2;
  return sheet;
}

// One row of the table: change edits a fresh North() before the label is asked for, column and row
// are map coordinates, and an empty label means that no sheet holds the hex.
struct LabelCase {
  const char* what;
  int gridType;
  void (*change)(map_sheet_type_struct&);
  int column;
  int row;
  const char* label;
};

void NoChange(map_sheet_type_struct&) {}
void RowFirst(map_sheet_type_struct& s) { s.Flags &= uint8_t(~SheetColumnFirst); }
// The sheet now starts on an odd column, and its even columns start one row lower: column 12 runs
// from row 5 to row 14, so row 4 is outside and row 14 prints 0210.
void FirstHexDownAt11(map_sheet_type_struct& s) {
  s.Flags |= SheetFirstHexDown;
  s.FirstColumn = 11;
  s.LastColumn = 20;
}
// Column 11 then runs from row 3 to row 12, so row 3 prints as 0201 although it lies above
// FirstRow, and row 13 falls out.
void FirstHexUp(map_sheet_type_struct& s) { s.Flags &= uint8_t(~SheetFirstHexDown); }
// Starting on row 5 makes the even rows the shifted ones: row 6 begins at map column 11 instead of
// 10, which is why column 11, row 6 prints 0102.
void FirstHexRightFrom5(map_sheet_type_struct& s) {
  s.Flags &= uint8_t(~SheetFirstHexDown);
  s.FirstRow = 5;
  s.LastRow = 14;
}
void FirstHexLeft(map_sheet_type_struct& s) { s.Flags |= SheetFirstHexDown; }
// Column 12 is place 2, which counts from 0 to the letter C, padded with two spaces to three
// characters. Row 7 is place 3, and 10 - 3 gives 07.
void LetterColumnsRowsDown(map_sheet_type_struct& s) {
  s.Flags &= uint8_t(~(SheetNumericColumns | SheetRowsUp));
  s.ColumnStart = 0;
  s.ColumnChars = 3;
  s.RowStart = 10;
}

const LabelCase kCases[] = {
    {"squares, first hex", 3, NoChange, 10, 4, "North 0101"},
    {"squares, inside", 3, NoChange, 13, 5, "North 0402"},
    {"squares, rows first", 3, RowFirst, 13, 5, "North 0204"},
    {"squares, outside", 3, NoChange, 20, 13, ""},
    {"vertical, first hex up, odd column one row up", 1, FirstHexUp, 11, 3, "North 0201"},
    {"vertical, first hex up, below the odd column", 1, FirstHexUp, 11, 13, ""},
    {"vertical, first hex down, even column starts lower", 1, FirstHexDownAt11, 12, 4, ""},
    {"vertical, first hex down, last hex of the even column", 1, FirstHexDownAt11, 12, 14,
     "North 0210"},
    {"horizontal, first hex right", 2, FirstHexRightFrom5, 11, 6, "North 0102"},
    {"horizontal, first hex left", 2, FirstHexLeft, 9, 5, "North 0102"},
    {"squares, letter columns and falling rows", 3, LetterColumnsRowsDown, 12, 7, "North   C07"},
};

TEST_F(HexLabelsTest, WorkedNumberingCases) {
  for (const LabelCase& c : kCases) {
    SCOPED_TRACE(c.what);
    SetMapSize(c.gridType, 40, 30);
    MapSheets.clear();
    map_sheet_type_struct sheet = North();
    c.change(sheet);
    MapSheets.push_back(sheet);
    EXPECT_EQ(GetHexLabel(c.row * 40 + c.column), QString::fromLatin1(c.label));
  }
}

TEST_F(HexLabelsTest, WithoutSheetsTheIndexIsTheLabel) {
  // Forty rows give 1600 hexes; with 30 rows, index 1234 would lie past the last hex, 1199.
  SetMapSize(3, 40, 40);
  EXPECT_EQ(GetHexLabel(1234), QStringLiteral("1234"));
}

TEST_F(HexLabelsTest, TheEarlierSheetWinsAndAnOffBoardSheetEndsTheWalk) {
  SetMapSize(3, 40, 30);
  map_sheet_type_struct south = North();
  south.Name = QStringLiteral("South");
  south.FirstColumn = 15;  // overlaps North from column 15
  south.LastColumn = 30;
  map_sheet_type_struct offBoard;
  // With Flags at 0 the sheet need not hold the hex: the walk stops on it and answers "Off-Board".
  offBoard.Flags = 0;
  offBoard.FirstColumn = 35;  // holds none of the hexes asked about
  offBoard.LastColumn = 36;
  MapSheets = {North(), south, offBoard};
  // Column 15 is place 5 in North and place 0 in South, so a walk that let the later sheet win
  // would print South 0101.
  EXPECT_EQ(GetHexLabel(4 * 40 + 15), QStringLiteral("North 0601"));
  EXPECT_EQ(GetHexLabel(4 * 40 + 20), QStringLiteral("South 0601"));
  EXPECT_EQ(GetHexLabel(0), QStringLiteral("Off-Board"));   // outside every sheet
  EXPECT_EQ(GetHexLabel(4 * 40 + 10), QStringLiteral("North 0101"));
  MapSheets.insert(MapSheets.begin(), offBoard);
  EXPECT_EQ(GetHexLabel(4 * 40 + 10), QStringLiteral("Off-Board"));
}

TEST_F(HexLabelsTest, PartsArePaddedButNeverCut) {
  map_sheet_type_struct sheet = North();
  EXPECT_EQ(SheetColumnPart(sheet, 122), QStringLiteral("123"));  // width 2 keeps all three
  sheet.ColumnChars = 3;
  sheet.ColumnStart = 7;
  EXPECT_EQ(SheetColumnPart(sheet, 0), QStringLiteral("007"));
  sheet.Flags &= uint8_t(~SheetNumericColumns);
  sheet.ColumnStart = 0;
  EXPECT_EQ(SheetColumnPart(sheet, 0), QStringLiteral("  A"));
  EXPECT_EQ(SheetColumnPart(sheet, 26), QStringLiteral(" AA"));
  // Counting down below A gives no letters, only the padding.
  sheet.Flags &= uint8_t(~SheetColumnsUp);
  EXPECT_EQ(SheetColumnPart(sheet, 2), QStringLiteral("   "));
  sheet.Flags |= SheetNumericRows;
  sheet.RowStart = 10;
  sheet.RowChars = 2;
  sheet.Flags &= uint8_t(~SheetRowsUp);
  EXPECT_EQ(SheetRowPart(sheet, 9), QStringLiteral("01"));
}

TEST_F(HexLabelsTest, AcceptedHexLeavesItsSheetPlaceForThePartReaders) {
  SetMapSize(3, 40, 30);
  MapSheets = {North()};
  // Values that no place in a sheet can have, so a write by the refused call would show.
  SheetHexColumn = -5;
  SheetHexRow = -5;
  EXPECT_FALSE(IsHexInSheet(0, 0, 0));
  EXPECT_EQ(SheetHexColumn, -5);  // untouched by a refusal
  ASSERT_TRUE(IsHexInSheet(0, 13, 5));
  EXPECT_EQ(SheetHexColumn, 3);
  EXPECT_EQ(SheetHexRow, 1);
  // The part readers take only a sheet index. The place comes from the two globals, so a label is
  // right only after IsHexInSheet has accepted that same hex.
  EXPECT_EQ(GetColumnLabel(0), QStringLiteral("04"));
  EXPECT_EQ(GetRowLabel(0), QStringLiteral("02"));
  EXPECT_FALSE(IsHexInSheet(1, 13, 5));  // no such sheet
}

// Every sheet column of a staggered grid holds exactly the sheet's height in hexes, numbered
// from 0 without gaps, whichever way the first hex lies.
TEST_F(HexLabelsTest, StaggeredSheetsHoldFullColumnsAndRows) {
  for (int grid : {1, 2}) {
    for (bool down : {false, true}) {
      // One even and one odd start, since the parity of the first column or row decides which
      // lines are shifted.
      for (int start : {4, 5}) {
        SCOPED_TRACE(testing::Message() << "grid " << grid << " down " << down << " start " << start);
        map_sheet_type_struct sheet = North();
        sheet.FirstColumn = start;
        sheet.FirstRow = start;
        sheet.LastColumn = start + 5;
        sheet.LastRow = start + 6;
        if (down) sheet.Flags |= SheetFirstHexDown;
        else sheet.Flags &= uint8_t(~SheetFirstHexDown);
        const int lines = grid == 1 ? 6 : 7;      // sheet columns (vertical) or rows (horizontal)
        const int perLine = grid == 1 ? 7 : 6;
        for (int line = 0; line < lines; ++line) {
          DynamicArray<int> seen;
          // The scan goes well beyond the sheet's own range, because a shifted line may begin one
          // hex before it or end one hex after it, and hexes accepted too far out must be counted
          // as well.
          for (int across = 0; across < 30; ++across) {
            const int c = grid == 1 ? start + line : across;
            const int r = grid == 1 ? across : start + line;
            int sc = -1, sr = -1;
            if (!HexInSheet(sheet, grid, c, r, sc, sr)) continue;
            EXPECT_EQ(grid == 1 ? sc : sr, line);
            seen.push_back(grid == 1 ? sr : sc);
          }
          ASSERT_EQ(int(seen.size()), perLine);
          for (int i = 0; i < perLine; ++i) EXPECT_EQ(seen[size_t(i)], i);
        }
      }
    }
  }
}
}  // namespace
