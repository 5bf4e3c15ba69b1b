#include "ViewGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Floor division for a positive divisor: pixels left of or above a cell belong to the one before.
int FloorDiv(int value, int divisor) {
  const int q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

// Whether a point (u, v) of a cell of size c lies inside the hex drawn there, judged only by the
// two slanted edges that meet at the cell's left corner (vertical hexes; horizontal hexes pass
// the coordinates swapped, the corner then at the top). The edges run from (c / 5, 0) to
// (0, c / 2) and on to (c / 5, c - 1), as the outline is drawn; a pixel the edge passes through
// counts as inside when the edge's nearest pixel is, as the drawn line rounds.
bool InsideNearCorner(int u, int v, int c) {
  const int d = c / 5;
  const int f = c / 2;
  const int a = c - 1;
  // The edge's distance from the cell's side at row v is d * rise / run.
  const int run = v <= f ? f : a - f;
  const int rise = v <= f ? f - v : v - f;
  if (run <= 0) return true;
  return 2 * u * run + run > 2 * d * rise;
}

struct StaggeredHit {
  int line;  // column of vertical hexes (every other one staggered)
  int cell;  // row within that column
};

// The hex of vertical hexes under (across, along): `across` runs over the staggered columns
// (x), `along` down them (y); pitches and the top-left column and row likewise.
StaggeredHit HitStaggeredCell(int across, int along, int pitchAcross, int pitchAlong, int cell,
                              int firstLine, int firstCell) {
  const int steps = across / pitchAcross;
  const int u = across - steps * pitchAcross;
  int v = 0;
  const auto cellIn = [&](int line) {
    const int shifted = along - (line % 2 != 0 ? pitchAlong / 2 : 0);
    const int down = FloorDiv(shifted, pitchAlong);
    v = shifted - down * pitchAlong;
    return firstCell + down;
  };
  StaggeredHit hit{firstLine + steps, 0};
  hit.cell = cellIn(hit.line);
  if (u < cell - pitchAcross && !InsideNearCorner(u, v, cell)) {
    --hit.line;
    hit.cell = cellIn(hit.line);
  }
  return hit;
}
}  // namespace

int HexAtViewPixel(const ViewGeometry& view, int x, int y) {
  if (view.hexCount() <= 0 || x < 0 || y < 0 || x > view.viewWidth || y > view.viewHeight)
    return -1;
  if (view.pitchX <= 0 || view.pitchY <= 0) return -1;
  const int col0 = view.column(view.topLeft);
  const int row0 = view.row(view.topLeft);
  const int pX = view.pitchX;
  const int pY = view.pitchY;
  const int c = view.cellSize > 0 ? view.cellSize : pX;
  int column = 0;
  int row = 0;
  // Hex cells overlap their neighbours before them by the width of a corner (cell size less
  // pitch): the pitch rectangle alone names the right hex everywhere but in that band, where
  // the slanted edges decide. So the exact test costs a few multiplications, and only there.
  // Horizontal hexes are vertical ones with x and y (and columns and rows) swapped.
  switch (view.gridType) {
    case 1: {
      const StaggeredHit hit = HitStaggeredCell(x, y, pX, pY, c, col0, row0);
      column = hit.line;
      row = hit.cell;
      break;
    }
    case 2: {
      const StaggeredHit hit = HitStaggeredCell(y, x, pY, pX, c, row0, col0);
      row = hit.line;
      column = hit.cell;
      break;
    }
    default:
      column = col0 + x / c;
      row = row0 + y / c;
      break;
  }
  if (column < 0 || column >= view.columns || row < 0 || row >= view.rows) return -1;
  return row * view.columns + column;
}

int HexBoxAtViewPixel(const ViewGeometry& view, int x, int y) {
  if (view.hexCount() <= 0 || x < 0 || y < 0 || x > view.viewWidth || y > view.viewHeight)
    return -1;
  if (view.pitchX <= 0 || view.pitchY <= 0) return -1;
  x += 3;
  const int col0 = view.column(view.topLeft);
  const int row0 = view.row(view.topLeft);
  const int pX = view.pitchX;
  const int pY = view.pitchY;
  int column = 0;
  int row = 0;
  switch (view.gridType) {
    case 1:
      column = col0 + x / pX;
      if (column % 2 != 0)
        row = y <= pY / 2 ? row0 - 1 : row0 + (y - pY / 2) / pY;
      else
        row = row0 + y / pY;
      break;
    case 2:
      row = row0 + y / pY;
      if (row % 2 != 0)
        column = x <= pX / 2 ? col0 - 1 : col0 + (x - pX / 2) / pX;
      else
        column = col0 + x / pX;
      break;
    default: {
      const int s = view.cellSize > 0 ? view.cellSize : pX;
      column = col0 + x / s;
      row = row0 + y / s;
      break;
    }
  }
  if (column < 0 || column >= view.columns || row < 0 || row >= view.rows) return -1;
  return row * view.columns + column;
}

int HexToBufferPixelIn(const ViewGeometry& view, int hex, bool noStagger, int& x, int& y) {
  if (view.columns <= 0) {
    x = y = 0;
    return -1;
  }
  // Column and row differences: the hex is never left of the top-left hex's column here, so
  // this equals the index difference split by the column count.
  const int dc = view.column(hex) - view.column(view.topLeft);
  const int dr = view.row(hex) - view.row(view.topLeft);
  x = dc * view.pitchX;
  y = dr * view.pitchY;
  if (!noStagger) {
    if (view.gridType == 1 && view.column(hex) % 2 != 0) y += view.pitchY / 2;
    if (view.gridType == 2 && view.row(hex) % 2 != 0) x += view.pitchX / 2;
  }
  return (x < 0 || y < 0) ? -1 : 1;
}

void HexToViewPixelIn(const ViewGeometry& view, int hex, int& x, int& y, bool centre) {
  HexToBufferPixelIn(view, hex, false, x, y);
  if (centre) {
    x += view.cellSize / 2;
    y += view.cellSize / 2;
  }
}

int BufferMarginsFor(const ViewGeometry& view, int& offsetX, int& offsetY) {
  offsetX = 0;
  offsetY = 0;
  int flags = 0;
  if (view.columns <= 0) return 0;
  if (view.row(view.topLeft) != 0) {
    offsetY = view.pitchY;
    flags |= 1;
  }
  if (view.column(view.topLeft) != 0) {
    offsetX = view.pitchX;
    flags |= 2;
  }
  return flags;
}

namespace {
// On hex grids the top-left column and row stay even, so odd steps are raised by one.
int EvenStep(const ViewGeometry& view, int n) {
  if (view.hexGrid() && n % 2 != 0) return n + 1;
  return n;
}
}  // namespace

// Unclamped right and down moves would let the view wrap into the next row; the moves stop at
// the last column (row) that still starts inside the map.
int ScrolledRight(const ViewGeometry& view, int n) {
  n = EvenStep(view, n);
  const int c0 = view.column(view.topLeft);
  if (n <= 0 || view.visibleColumns() + c0 >= view.columns) return -1;
  const int lastStart = view.columns - 1;
  const int c = std::min(c0 + n, view.hexGrid() ? lastStart - lastStart % 2 : lastStart);
  if (c <= c0) return -1;
  return view.topLeft + (c - c0);
}

int ScrolledLeft(const ViewGeometry& view, int n) {
  n = EvenStep(view, n);
  const int c0 = view.column(view.topLeft);
  if (n <= 0 || c0 - n < 0) return -1;
  return view.topLeft - n;
}

int ScrolledUp(const ViewGeometry& view, int n) {
  n = EvenStep(view, n);
  const int r0 = view.row(view.topLeft);
  if (n <= 0 || r0 == 0) return -1;
  n = std::min(n, r0);
  return view.topLeft - n * view.columns;
}

int ScrolledDown(const ViewGeometry& view, int n) {
  n = EvenStep(view, n);
  const int r0 = view.row(view.topLeft);
  if (n <= 0 || view.visibleRows() + r0 >= view.rows) return -1;
  const int lastStart = view.rows - 1;
  const int r = std::min(r0 + n, view.hexGrid() ? lastStart - lastStart % 2 : lastStart);
  if (r <= r0) return -1;
  return view.topLeft + (r - r0) * view.columns;
}

int CentredTopLeft(const ViewGeometry& view, int hex) {
  if (view.columns <= 0) return 0;
  // A hex off the map (HexCount stands for "no hex") centres on the first hex.
  if (hex < 0 || hex >= view.columns * view.rows) hex = 0;
  const int vc = view.visibleColumns();
  const int vr = view.visibleRows();
  int c = view.column(hex) - vc / 2;
  int r = view.row(hex) - vr / 2;
  if (c + vc > view.columns + 2) c = view.columns - vc + 2;
  if (r + vr > view.rows + 2) r = view.rows - vr + 2;
  c = std::max(c, 0);
  r = std::max(r, 0);
  if (c % 2 != 0) ++c;
  if (r % 2 != 0) ++r;
  return c + r * view.columns;
}

HexIntoViewSteps StepsToShowHex(const ViewGeometry& view, int hex) {
  const int vc = view.visibleColumns();
  const int vr = view.visibleRows();
  const int c0 = view.column(view.topLeft);
  const int r0 = view.row(view.topLeft);
  const int hc = view.column(hex);
  const int hr = view.row(hex);
  const int dx = hc < c0 ? hc - c0 : (hc < c0 + vc ? 0 : hc + 1 - (c0 + vc));
  const int dy = hr < r0 ? hr - r0 : (hr < r0 + vr ? 0 : hr + 1 - (r0 + vr));
  HexIntoViewSteps steps;
  if (std::abs(dx) < vc && std::abs(dy) < vr) {
    steps.dx = dx < 0 ? dx - 1 : (dx > 0 ? dx + 1 : 0);
    steps.dy = dy < 0 ? dy - 1 : (dy > 0 ? dy + 1 : 0);
  } else {
    steps.centre = true;
  }
  return steps;
}

bool HexInView(const ViewGeometry& view, int hex) {
  if (hex < 0 || hex >= view.hexCount()) return false;
  const int column = view.column(hex) - view.column(view.topLeft);
  const int row = view.row(hex) - view.row(view.topLeft);
  return column >= 0 && column < view.visibleColumns() && row >= 0 && row < view.visibleRows();
}

namespace {
// The same map, grid, zoom and window, whatever the top-left.
bool SameZoom(const ViewGeometry& a, const ViewGeometry& b) {
  return a.columns == b.columns && a.rows == b.rows && a.gridType == b.gridType && a.pitchX == b.pitchX &&
         a.pitchY == b.pitchY && a.viewWidth == b.viewWidth && a.viewHeight == b.viewHeight;
}
}  // namespace

int WithinReach(const ViewGeometry& view, int topLeft) {
  if (view.columns <= 0) return topLeft;
  int column = view.column(topLeft);
  int row = view.row(topLeft);
  if (view.visibleColumns() >= view.columns) column = 0;
  if (view.visibleRows() >= view.rows) row = 0;
  return row * view.columns + column;
}

int ZoomedTopLeft(const ViewGeometry& before, const ViewGeometry& after, int selectedHex, bool zoomIn,
                  ZoomCentre* centre) {
  const int col0 = before.column(before.topLeft);
  const int row0 = before.row(before.topLeft);
  const bool carried =
      centre && centre->kept && SameZoom(centre->view, before) && centre->view.topLeft == before.topLeft;
  int centreColumn = 0;
  int centreRow = 0;
  if (carried) {
    centreColumn = centre->column;
    centreRow = centre->row;
  } else {
    // The middle of the part of the map in the window: a view wider than what is left of the
    // map has its centre over the map's middle, not out in the black beyond its edge.
    centreColumn = col0 + std::min(before.visibleColumns(), before.columns - col0) / 2;
    centreRow = row0 + std::min(before.visibleRows(), before.rows - row0) / 2;
  }
  // A selection that the carried centre was taken with has had its say: a hex that came into
  // sight only as the view widened does not pull the view to it on the way back.
  const bool selectionTakesIt =
      (!carried || selectedHex != centre->selectedHex) && HexInView(before, selectedHex);
  if (selectionTakesIt) {
    centreColumn = before.column(selectedHex);
    centreRow = before.row(selectedHex);
  }
  const int cols = after.visibleColumns();
  const int rows = after.visibleRows();
  int column = centreColumn - cols / 2;
  int row = centreRow - rows / 2;
  if (!zoomIn) {
    if (column + cols > after.columns) column = after.columns - cols;
    if (row + rows > after.rows) row = after.rows - rows;
  }
  column = std::max(column, 0);
  row = std::max(row, 0);
  if (column % 2 != 0) --column;
  if (row % 2 != 0) --row;
  int topLeft = row * after.columns + column;
  if (!centre) return WithinReach(after, topLeft);
  if (!carried || selectionTakesIt) centre->start = before;
  // Back at the zoom the run started from: the view it started from.
  else if (SameZoom(centre->start, after)) topLeft = centre->start.topLeft;
  topLeft = WithinReach(after, topLeft);
  centre->column = centreColumn;
  centre->row = centreRow;
  centre->selectedHex = selectedHex;
  centre->view = after;
  centre->view.topLeft = topLeft;
  centre->kept = true;
  return topLeft;
}

// A pointer left of or above the window is outside every band as well.
int EdgeBandAt(int left, int top, int right, int bottom, int x, int y, int band) {
  if (x > right || y > bottom || x < left || y < top) return -1;
  if (x <= left + band) return 4;
  if (x >= right - band) return 6;
  if (y <= top + band) return 8;
  if (y >= bottom - band) return 2;
  return -1;
}
