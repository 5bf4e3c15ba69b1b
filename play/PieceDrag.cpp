/*
 * Turns a piece drag into bytes for a MIME object and back. Encoding and decoding share one
 * layout: magic, version, window, kind, container, location, count, then the units. Both sides
 * must change together, and Version with them, because the decoder refuses any other version.
 */
#include "PieceDrag.h"

#include "GameRecords.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace {
constexpr quint32 Magic = 0x51504452u;  // "QPDR"
constexpr qint32 Version = 1;
}  // namespace

QString PieceDragMimeType() { return QStringLiteral("application/x-qor3-pieces"); }

// Indices outside Units are skipped, so two pieces and one bad index still give 'U', while an
// empty list gives 'M'.
char PieceDragKind(const DynamicArray<int>& units) {
  int pieces = 0, cards = 0;
  for (int unit : units) {
    if (unit < 0 || unit >= int(Units.size())) continue;
    if (Units[size_t(unit)].kind == 2) ++cards;
    else ++pieces;
  }
  if (pieces > 0 && cards == 0) return 'U';
  if (cards > 0 && pieces == 0) return 'C';
  return 'M';
}

QByteArray EncodePieceDrag(const piece_drag_struct& drag) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The casts fix each field's width, so the header takes 25 bytes and three units bring the total
  // to 37.
  out << Magic << Version << qint32(drag.sourceWindow) << qint8(drag.sourceKind)
      << qint32(drag.container) << qint32(drag.location) << qint32(drag.units.size());
  for (int unit : drag.units) out << qint32(unit);
  return bytes;
}

bool DecodePieceDrag(const QByteArray& bytes, piece_drag_struct& drag) {
  QDataStream in(bytes);
  quint32 magic = 0;
  qint32 version = 0, window = 0, container = 0, location = 0, count = 0;
  qint8 kind = 0;
  in >> magic >> version >> window >> kind >> container >> location >> count;
  if (in.status() != QDataStream::Ok || magic != Magic || version != Version) return false;
  if (kind != 'L' && kind != 'U' && kind != 'C') return false;
  // Four bytes per unit must be left: a count is never trusted beyond the data.
  const qint64 left = bytes.size() - in.device()->pos();
  // Three units need exactly 12 bytes left; missing or extra bytes both fail. The product is taken
  // in 64 bits so a huge count cannot overflow, and the test precedes the reserve so that count
  // cannot demand memory.
  if (count < 0 || qint64(count) * 4 != left) return false;
  // Filled separately and moved out at the end, so a failed read leaves the caller's drag
  // untouched.
  piece_drag_struct decoded;
  decoded.sourceWindow = window;
  decoded.sourceKind = char(kind);
  decoded.container = container;
  decoded.location = location;
  decoded.units.reserve(size_t(count));
  for (qint32 i = 0; i < count; ++i) {
    qint32 unit = 0;
    in >> unit;
    decoded.units.push_back(unit);
  }
  if (in.status() != QDataStream::Ok) return false;
  drag = std::move(decoded);
  return true;
}

QMimeData* NewPieceDragMime(const piece_drag_struct& drag) {
  auto* data = new QMimeData;
  data->setData(PieceDragMimeType(), EncodePieceDrag(drag));
  return data;
}

bool PieceDragFromMime(const QMimeData* data, piece_drag_struct& drag) {
  if (!data || !data->hasFormat(PieceDragMimeType())) return false;
  return DecodePieceDrag(data->data(PieceDragMimeType()), drag);
}
