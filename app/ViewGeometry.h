#pragma once
// Arithmetic of the map view: which hex lies under a window pixel, where a hex lands in the
// buffer or the window, how the top-left hex moves when scrolling, centring and zooming.
// Pure functions of a ViewGeometry, so every rule is testable without a window or a map.
#include <QPoint>
#include <QRect>

struct ViewGeometry {
  int columns = 0;    // map size in hexes
  int rows = 0;
  int gridType = 1;   // 1 vertical hex (columns staggered), 2 horizontal hex, 3 squares
  int pitchX = 1;     // hex pitches and cell size of the draw level, pixels
  int pitchY = 1;
  int cellSize = 1;
  int viewWidth = 0;  // map window, pixels
  int viewHeight = 0;
  int topLeft = 0;    // hex at the view's top-left

  int hexCount() const { return columns * rows; }
  int column(int hex) const { return columns > 0 ? hex % columns : 0; }
  int row(int hex) const { return columns > 0 ? hex / columns : 0; }
  int visibleColumns() const { return pitchX > 0 ? viewWidth / pitchX : 0; }
  int visibleRows() const { return pitchY > 0 ? viewHeight / pitchY : 0; }
  bool hexGrid() const { return gridType == 1 || gridType == 2; }
};

// Hex under window pixel (x, y), -1 for none: the hex whose drawn shape holds the pixel, its
// slanted edges included. Pixel (0, 0) is the top-left corner of the top-left hex's cell.
int HexAtViewPixel(const ViewGeometry& view, int x, int y);
// The hex whose pitch box holds window pixel (x, y), -1 for none: boxes tile the window without
// overlapping (x counted three pixels on, the staggered half of an odd column (row) belonging
// to the one before it). Hex-side picking divides a box into the strips of its sides.
int HexBoxAtViewPixel(const ViewGeometry& view, int x, int y);

// Top-left of a hex's cell relative to the top-left hex, with the stagger unless told not to.
// Answers -1 when the result lies before the top-left hex, else 1.
int HexToBufferPixelIn(const ViewGeometry& view, int hex, bool noStagger, int& x, int& y);
// As above by column and row differences; with `centre` the cell's centre.
void HexToViewPixelIn(const ViewGeometry& view, int hex, int& x, int& y, bool centre);

// Buffer margins: bit 1 a row above the window is drawn, bit 2 a column left of it.
int BufferMarginsFor(const ViewGeometry& view, int& offsetX, int& offsetY);

// The top-left hex after a scroll by n hexes; nullopt-like -1 when the view cannot move.
int ScrolledRight(const ViewGeometry& view, int n);
int ScrolledLeft(const ViewGeometry& view, int n);
int ScrolledUp(const ViewGeometry& view, int n);
int ScrolledDown(const ViewGeometry& view, int n);

// Top-left hex that puts `hex` near the view's centre (up to two hexes past the right and
// bottom edges; column and row even). A hex outside the map counts as hex 0. The one rule for
// centring the view (CenterViewOnHex applies it).
int CentredTopLeft(const ViewGeometry& view, int hex);

// How ScrollHexIntoView reaches a hex: scroll steps (negative left/up), or centre instead.
struct HexIntoViewSteps {
  bool centre = false;
  int dx = 0;  // hexes to scroll: < 0 left, > 0 right
  int dy = 0;  // < 0 up, > 0 down
};
HexIntoViewSteps StepsToShowHex(const ViewGeometry& view, int hex);

// Whether the hex lies on the map within the view's visible columns and rows.
bool HexInView(const ViewGeometry& view, int hex);
// The hex a zoom keeps at the middle of the view, carried from one zoom to the next. Each zoom
// rounds the top-left column and row down to even ones (and a zoom out may push the view back
// inside the map); read back from that corner, the middle would creep west and north a column
// or two at every step. Carried, it stays put; and a run of zooms that comes back to the zoom
// it started from gives the very view it started from (which may have been scrolled past the
// map's edge, where the middle of the part of the map in sight is not the window's middle).
struct ZoomCentre {
  int column = 0;
  int row = 0;
  int selectedHex = -1;  // the selection the centre was taken with
  ViewGeometry start;    // the view the run of zooms started from
  ViewGeometry view;     // the view the last zoom made: the centre holds while it is unchanged
  bool kept = false;
};

// `topLeft` moved back to the map's first column (row) where the view holds every column (row)
// of the map: its scroll bar is then off, and whatever lay before the view could never be
// brought back. Elsewhere the view may reach past the map's edge, the scroll bar leading back.
int WithinReach(const ViewGeometry& view, int topLeft);

// Top-left hex after a zoom from `before` to the pitches of `after`: the centre of what the
// player was looking at stays the centre, or the selected hex becomes it when the player can
// see it (a selection scrolled out of sight, or hex 0 left selected since start, would
// otherwise throw the view there); a zoom out keeps the view inside the map. With `centre`,
// the centre the last zoom kept holds while the view is still the one that zoom made (not
// scrolled, resized or moved otherwise since) and no other hex has been selected since; the
// centre used is kept there for the next zoom. The answer is always within reach (WithinReach).
int ZoomedTopLeft(const ViewGeometry& before, const ViewGeometry& after, int selectedHex, bool zoomIn,
                  ZoomCentre* centre = nullptr);

// The edge band of the map window that a pointer (screen coordinates) rests in, as a keypad
// digit: 4 left, 6 right, 8 top, 2 bottom, checked in that order; -1 outside every band.
// `window` is the map window's screen rectangle (right = left + width), `band` the width.
int EdgeBandAt(int left, int top, int right, int bottom, int x, int y, int band);
