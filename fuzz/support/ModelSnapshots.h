#pragma once
// Snapshots of what the readers may change, for the targets' oracles. A reader that reports a
// failure promises to leave what is open exactly as it was: a target loads a known good model,
// takes a snapshot, runs the reader on the input and, when the reader says it failed, compares.
// A snapshot is every field of the model written out (pictures by their pixel identity), so two
// snapshots are equal exactly when nothing was changed.
#include "ArrayHelpers.h"
#include "MapTypes.h"
#include "SymbolSetModel.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdio>
#include <functional>
#include <iterator>
#include <type_traits>

// The open map: map values, every layer slot with its payload, draw order, sheets, line
// definitions, the tile list, the view, the link and twin tables and their files.
QByteArray MapModelSnapshot();
QByteArray LineDefinitionsSnapshot(const DynamicArray<linedefs_struct>& list);
// One set: every field, each sheet and mask by its pixel identity.
QByteArray SymbolSetSnapshot(const symbol_data& set);
// Every loaded set, the set files in use and what the terrain set brings along (zoom geometry,
// grid overlays, twins, links, line definitions and their files).
QByteArray SymbolSetsSnapshot();
// The preferences record, its unstored fields and the symbol-editor settings stored with it.
QByteArray PreferencesSnapshot();

// What `write` puts on a stream, kept in memory: the program's own writers as snapshots.
QByteArray WrittenBytes(const std::function<void(FILE*)>& write);

// Aborts, so that libFuzzer keeps the input, when `after` differs from `before`; `what` names
// the model and the reader in the report.
void RequireUnchanged(const QByteArray& before, const QByteArray& after, const char* what);

// Writers of snapshot fields, for targets that snapshot models of their own. Numbers are written
// at full width, texts with their length, lists with their count then each entry; a record type
// gets its own SnapshotPut next to its model.
template <class T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
void SnapshotPut(QByteArray& out, T value) {
  const qint64 wide = qint64(value);
  out.append(reinterpret_cast<const char*>(&wide), sizeof wide);
}
inline void SnapshotPut(QByteArray& out, const QString& text) {
  SnapshotPut(out, text.size());
  out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}
inline void SnapshotPut(QByteArray& out, const QByteArray& bytes) {
  SnapshotPut(out, bytes.size());
  out.append(bytes);
}
// A picture by identity: Qt gives an image a new key whenever its pixels change.
inline void SnapshotPut(QByteArray& out, const QImage& image) {
  SnapshotPut(out, image.cacheKey());
  SnapshotPut(out, image.width());
  SnapshotPut(out, image.height());
  SnapshotPut(out, int(image.format()));
}
template <class List>
  requires requires(const List& list) { std::begin(list); std::end(list); } &&
           (!std::is_convertible_v<List, QString> && !std::is_convertible_v<List, QByteArray>)
void SnapshotPut(QByteArray& out, const List& list) {
  SnapshotPut(out, qint64(std::distance(std::begin(list), std::end(list))));
  for (const auto& item : list) SnapshotPut(out, item);
}
template <class First, class Second, class... Rest>
void SnapshotPut(QByteArray& out, const First& first, const Second& second, const Rest&... rest) {
  SnapshotPut(out, first);
  SnapshotPut(out, second, rest...);
}
inline void SnapshotPut(QByteArray& out, const QPoint& point) {
  SnapshotPut(out, point.x(), point.y());
}

// The models' record types, field by field.
void SnapshotPut(QByteArray& out, const BitmapPtr& picture);
void SnapshotPut(QByteArray& out, const hxline_struct& line);
void SnapshotPut(QByteArray& out, const hxside_struct& side);
void SnapshotPut(QByteArray& out, const text_struct& text);
void SnapshotPut(QByteArray& out, const map_image_struct& image);
void SnapshotPut(QByteArray& out, const vectortype_struct& object);
void SnapshotPut(QByteArray& out, const layer_struct& layer);
void SnapshotPut(QByteArray& out, const linedefs_struct& definition);
void SnapshotPut(QByteArray& out, const map_sheet_type_struct& sheet);
void SnapshotPut(QByteArray& out, const undo_struct& undo);
void SnapshotPut(QByteArray& out, const geo_maps_struct& tile);
void SnapshotPut(QByteArray& out, const rotated_syms_struct& twins);
void SnapshotPut(QByteArray& out, const GameViewSyms_struct& view);
void SnapshotPut(QByteArray& out, const symbol_data_struct& symbol);
void SnapshotPut(QByteArray& out, const unit_symbol_struct& level);
void SnapshotPut(QByteArray& out, const symbol_data& set);
