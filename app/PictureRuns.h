#pragma once
// A small picture kept as the runs of its pixels with alpha of half or more, for copying it
// into the map buffer many times a frame (elevation numbers and map texts, drawn without
// antialiasing, so their pixels are opaque or clear): one copy per run instead of a test per
// pixel. What is copied is what LayerPainter::BlitOpaquePixels writes: each such pixel with
// full alpha.
#include <QImage>
#include <cstdint>
#include <vector>

class PictureRuns {
 public:
  PictureRuns() = default;
  explicit PictureRuns(const QImage& picture);

  const QImage& picture() const { return picture_; }
  int width() const { return picture_.width(); }
  int height() const { return picture_.height(); }
  // Copies the runs with the picture's top-left at (x, y) into 32-bit pixels of the given
  // size, leaving out what falls outside.
  void Put(uchar* bits, qsizetype stride, int targetWidth, int targetHeight, int x, int y) const;

 private:
  struct Run {
    int32_t x = 0;
    int32_t length = 0;
  };
  QImage picture_;
  // The picture's pixels with full alpha, row after row.
  std::vector<QRgb> opaque_;
  // Runs of row r: [rowStart_[r], rowStart_[r + 1]).
  std::vector<uint32_t> rowStart_;
  std::vector<Run> runs_;
};
