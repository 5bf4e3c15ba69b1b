/*
 * Finds the end of a zero-terminated text in the buffered bytes, and copies it out only when it
 * differs from what the caller holds.
 */
#include "RecordCursor.h"

const unsigned char* RecordCursor::ReadText(const unsigned char* p, const unsigned char* end,
                                            QString& text, int maxChars) {
  // After a stop both pointers are null, so this is 0 and the text stays untouched.
  const size_t scan = std::min<size_t>(size_t(end - p), size_t(std::max(maxChars, 0)));
  const void* zero = scan > 0 ? std::memchr(p, 0, scan) : nullptr;
  if (!zero) return nullptr;
  const auto n = static_cast<const unsigned char*>(zero) - p;
  if (n == 0) {
    if (!text.isNull()) text = QString();
  } else {
    const QLatin1StringView stored(reinterpret_cast<const char*>(p), n);
    if (text.size() != n || text != stored) text = stored;
  }
  return p + n + 1;
}
