/*
 * Independent helpers for number texts, a blocking wait and swapping, none of which keeps state.
 */
#include "GeneralUtils.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdint>
#include <limits>

// Checks form, not range: "99999999999" passes though it does not fit an int. A null pointer gives
// false.
bool IsIntegerCString(const char* text) {
  if (!text || !text[0]) return false;
  int i = 0;
  if (text[0] == '-') {
    if (!text[1]) return false;
    i = 1;
  }
  for (; text[i]; ++i) {
    const signed char c = static_cast<signed char>(text[i]);
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int WaitMilliseconds(int ms) {
  if (ms <= 0) return 1;
  QElapsedTimer timer;
  timer.start();
  // Keeps the processor busy and blocks the calling thread throughout.
  while (timer.elapsed() < ms) {
  }
  return 1;
}

void SwapInts(int& a, int& b) {
  const int t = a;
  a = b;
  b = t;
}

QString IntsToText(const std::vector<int>& values) {
  QStringList parts;
  for (int v : values) parts << QString::number(v);
  return parts.join(QStringLiteral(", "));
}

// Signs and points are dropped too: "-1.5" gives "15".
QString KeepDigits(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  return digits;
}
