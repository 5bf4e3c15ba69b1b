/*
 * Packs lines into one zero-separated text and splits that text back into a list.
 */
#include "PageLines.h"

PageLines::PageLines(std::initializer_list<QString> lines) {
  for (const QString& line : lines) append(line);
}

PageLines::PageLines(const DynamicArray<QString>& lines) {
  for (const QString& line : lines) append(line);
}

void PageLines::append(QStringView line) {
  const qsizetype zero = line.indexOf(QChar(0));
  // A line that is empty or starts with a zero still adds its terminator and counts.
  text_ += zero < 0 ? line : line.left(zero);
  text_ += QChar(0);
  ++count_;
}

void PageLines::clear() {
  text_.clear();
  count_ = 0;
}

DynamicArray<QString> PageLines::toList() const {
  DynamicArray<QString> lines;
  lines.reserve(size_t(count_));
  qsizetype start = 0;
  for (qsizetype i = 0; i < text_.size(); ++i) {
    if (text_[i] != QChar(0)) continue;
    lines.push_back(text_.mid(start, i - start));
    // Skips the zero, so two zeros in a row give an empty line.
    start = i + 1;
  }
  return lines;
}
