#include "MapUndo.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "FileSystem.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {
map_undo_link_struct& Link() {
  static map_undo_link_struct link;
  return link;
}

void UpdateUndoButton(const QString& caption) {
  if (Link().UpdateUndoButton) Link().UpdateUndoButton(caption);
}

// The names of the map's pictures, in the order the map file stores them.
QStringList PictureNames() {
  QStringList names;
  for (int slot : LayerDrawOrder) {
    if (slot < 0 || size_t(slot) >= MapLayers.size() || MapLayers[size_t(slot)].Kind != LayerImage) continue;
    for (const map_image_struct& image : MapLayers[size_t(slot)].Images) names << image.FileName;
  }
  return names;
}

// A snapshot keeps a picture from a folder the map file cannot name by its bare name only, as
// every map file does; its whole name is kept here, by step, and given back on undo, so the
// picture is found again where it was.
QHash<int, QStringList>& SnapshotPictureNames() {
  static QHash<int, QStringList> names;
  return names;
}

void RestorePictureNames(const QStringList& names) {
  if (names.isEmpty() || PictureNames().size() != names.size()) return;
  qsizetype next = 0;
  for (int slot : LayerDrawOrder) {
    if (slot < 0 || size_t(slot) >= MapLayers.size() || MapLayers[size_t(slot)].Kind != LayerImage) continue;
    for (map_image_struct& image : MapLayers[size_t(slot)].Images) image.FileName = names[next++];
  }
  LoadImageLayerFiles();
}
}  // namespace

void InstallMapUndoLink(const map_undo_link_struct& link) { Link() = link; }

void PrepareGameUndo(int code, const QString& caption) {
  PendingUndo.Caption = caption;
  PendingUndo.Code = code;
  PendingUndo.FirstList.clear();
  PendingUndo.SecondList.clear();
  PendingUndo.LayerList.clear();
  PendingUndo.PutBackFirst = nullptr;
}

QString MapUndoFile(int n) { return UndoFolder() + QStringLiteral("op_%1.dat").arg(n); }

void RecordOrRestoreMapUndo(int mode) {
  if (mode == 1) {
    const int n = static_cast<int>(MapData.UndoList.size());
    undo_struct entry;
    entry.Caption = PendingUndo.Caption;
    entry.FirstList = PendingUndo.FirstList;
    entry.SecondList = PendingUndo.SecondList;
    entry.LayerList = PendingUndo.LayerList;
    MapData.UndoList.push_back(std::move(entry));
    // A snapshot is a copy: the map's pictures stay where they are.
    WriteMapFileCopy(MapUndoFile(n));
    const QStringList names = PictureNames();
    if (std::all_of(names.begin(), names.end(), [](const QString& name) { return IsFileText(name); }))
      SnapshotPictureNames().remove(n);
    else
      SnapshotPictureNames().insert(n, names);
    UpdateUndoButton(PendingUndo.Caption);
    return;
  }
  if (mode != 2 || MapData.UndoList.empty()) return;
  const int n = static_cast<int>(MapData.UndoList.size()) - 1;
  const QString file = MapUndoFile(n);
  const bool restored = ReadMapFile(file, QString(), 'U') == 1;
  QFile::remove(file);
  const QStringList names = SnapshotPictureNames().take(n);
  if (restored) RestorePictureNames(names);
  // The listed layers are shown only in the restored map: an unreadable snapshot leaves the
  // open map exactly as it was.
  if (restored)
    for (int slot : MapData.UndoList.back().LayerList)
      if (slot >= 0 && size_t(slot) < MapLayers.size()) MapLayers[size_t(slot)].On = 1;
  MapData.UndoList.pop_back();
  UpdateUndoButton(MapData.UndoList.empty() ? QString() : MapData.UndoList.back().Caption);
  MapData.Loaded = true;
  if (Link().AfterRestore) Link().AfterRestore();
}

void RecordMapEdit(const QString& caption) {
  PrepareGameUndo(-1, caption);
  RecordOrRestoreMapUndo(1);
  MapChanged = 1;
}

bool RecordMapEditIf(const QString& caption, const std::function<bool()>& edit) {
  const int32_t changedBefore = MapChanged;
  RecordMapEdit(caption);
  if (edit()) return true;
  DropNewestMapUndo();
  MapChanged = changedBefore;
  return false;
}

void DropNewestMapUndo() {
  if (MapData.UndoList.empty()) return;
  const int n = static_cast<int>(MapData.UndoList.size()) - 1;
  QFile::remove(MapUndoFile(n));
  SnapshotPictureNames().remove(n);
  MapData.UndoList.pop_back();
  UpdateUndoButton(MapData.UndoList.empty() ? QString() : MapData.UndoList.back().Caption);
}

void ClearUndoFolderAtStart() {
  if (Edition == 3) return;
  MapData.UndoList.clear();
  SnapshotPictureNames().clear();
  const QString folder = UndoFolder();
  if (!FolderExistsSafe(folder)) {
    if (!QDir().mkpath(folder))
      Dialogs().showMessage(QStringLiteral("Warning. Could not create Undo directory."));
    return;
  }
  std::vector<QString> files;
  ListFilesRecursive(folder + QStringLiteral("*.dat"), files);
  for (const QString& file : files) QFile::remove(file);
}

void DiscardMapUndo() {
  for (size_t i = 0; i < MapData.UndoList.size(); ++i) QFile::remove(MapUndoFile(static_cast<int>(i)));
  MapData.UndoList.clear();
  SnapshotPictureNames().clear();
  UpdateUndoButton(QString());
}
