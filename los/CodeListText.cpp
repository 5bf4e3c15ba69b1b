/*
 * Reads comma-separated numbers out of text and merges two such lists, parsing both and rewriting
 * the first.
 */
#include "CodeListText.h"

#include "GeneralUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>

std::vector<int> ParseIntListText(const QString& text) {
  std::vector<int> numbers;
  int64_t value = 0;
  bool digits = false;
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      // Clamping at each digit keeps the next multiplication by ten far inside 64 bits.
      value = std::min<int64_t>(value * 10 + (c.unicode() - '0'), INT_MAX);
      digits = true;
    } else if (c == QLatin1Char(',') && digits) {
      numbers.push_back(int(value));
      value = 0;
      digits = false;
    }
  }
  if (digits) numbers.push_back(int(value));
  return numbers;
}

void MergeIntListText(QString& list, const QString& more) {
  std::vector<int> numbers = ParseIntListText(list);
  // Repeats already in list stay: "1, 1" merged with "1, 2, 2" gives "1, 1, 2".
  for (int n : ParseIntListText(more))
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  list = IntsToText(numbers);
}
