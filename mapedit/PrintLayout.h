#pragma once
// How a map picture is laid out on printer sheets: the scaled size, the grid of sheets, the
// scale that fits one sheet, and which part of the picture each sheet prints where. Sizes are
// in pixels: the picture in map pixels, the sheet in printer pixels.
#include <QRect>
#include <QSize>
#include <vector>

struct PrintSheet {
  int row = 0;
  int column = 0;
  QRect source;  // part of the map picture
  QRect target;  // where it lands on the sheet, from (0, 0)
};

struct PrintLayout {
  QSize picture;             // the whole map's picture
  QSize sheet{5100, 6600};   // one printer sheet
  int scale = 100;           // percent

  QSize scaled() const;
  // Sheets across and down at the scale.
  int across() const;
  int down() const;
  // Across when there is one row, down when one column, else across times down.
  int pageCount() const;
  // The largest scale of 10, 20, 30, ... (at least 10) whose picture fits one sheet.
  int scaleToOneSheet() const;
  // Every sheet in printing order: row by row, each row left to right.
  std::vector<PrintSheet> sheets() const;
};
