/*
 * Splits a scaled map picture over printer sheets by arithmetic on the layout's fields, with
 * nothing cached. The sheet counts come from the scaled size, while the sheet list cuts the
 * unscaled picture into matching source parts. A change of scale therefore takes effect at the
 * next call.
 */
#include "PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounds up: 5101 over a sheet of 5100 gives 2. A length of 0 gives 0, which the callers raise to
// 1.
int SheetsFor(int length, int sheet) {
  if (sheet <= 0) return 1;
  return length / sheet + (length % sheet != 0 ? 1 : 0);
}
}  // namespace

QSize PrintLayout::scaled() const {
  return QSize(int(qint64(picture.width()) * scale / 100), int(qint64(picture.height()) * scale / 100));
}

int PrintLayout::across() const { return std::max(1, SheetsFor(scaled().width(), sheet.width())); }

int PrintLayout::down() const { return std::max(1, SheetsFor(scaled().height(), sheet.height())); }

int PrintLayout::pageCount() const {
  const int a = across(), b = down();
  if (b == 1) return a;
  if (a == 1) return b;
  return a * b;
}

int PrintLayout::scaleToOneSheet() const {
  // Stops at the first scale that needs a second sheet and goes back one step; if 20 already needs
  // two, the answer is 10 without a trial.
  PrintLayout trial = *this;
  // Scales of up to 1000 per cent are offered; a tiny picture fits them all.
  for (trial.scale = 20; trial.scale <= 1000; trial.scale += 10)
    if (trial.pageCount() >= 2) break;
  return std::max(10, trial.scale - 10);
}

std::vector<PrintSheet> PrintLayout::sheets() const {
  std::vector<PrintSheet> result;
  const QSize s = scaled();
  if (s.isEmpty() || picture.isEmpty()) return result;
  const int a = across(), b = down();
  if (a == 1 && b == 1) {
    result.push_back({0, 0, QRect(QPoint(0, 0), picture), QRect(0, 0, s.width(), s.height())});
    return result;
  }
  // The picture's span of one sheet, rounded up, as single-precision quotients.
  const int stepX = int(std::ceil(float(picture.width()) * float(sheet.width()) / float(s.width())));
  const int stepY = int(std::ceil(float(picture.height()) * float(sheet.height()) / float(s.height())));
  int remainingHeight = s.height();
  for (int i = 0; i < b; ++i) {
    int remainingWidth = s.width();
    for (int j = 0; j < a; ++j) {
      PrintSheet page;
      page.row = i;
      page.column = j;
      const int left = j * stepX;
      const int top = i * stepY;
      // The last column takes what is left. A picture 1000 wide at 1000 per cent on sheets of 5100
      // has a step of 510: the second sheet prints 510 to 999 on a target 4900 wide.
      const int right = a > 1 ? std::min((j + 1) * stepX, picture.width()) : picture.width();
      const int bottom = b > 1 ? std::min((i + 1) * stepY, picture.height()) : picture.height();
      page.source = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
      const int w = a > 1 ? std::min(sheet.width(), remainingWidth) : s.width();
      const int h = b > 1 ? std::min(sheet.height(), remainingHeight) : s.height();
      page.target = QRect(0, 0, w, h);
      result.push_back(page);
      remainingWidth -= sheet.width();
    }
    remainingHeight -= sheet.height();
  }
  return result;
}
