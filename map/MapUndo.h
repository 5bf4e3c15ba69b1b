#pragma once
// Map undo by whole-map snapshots: before an edit changes the layers, the map as it is is
// written to "undo/op_<n>.dat" below the program folder (n = the entry's index in the map undo
// list); undo reloads the newest snapshot and drops it.
#include <QString>
#include <functional>

// What the undo needs of the main window above the model, installed by it once.
struct map_undo_link_struct {
  // Sets the "Undo" button's hint; the button is enabled exactly when the caption is not empty.
  std::function<void(const QString& caption)> UpdateUndoButton;
  // After a restore: rebuild the display level at the current zoom, clear the object
  // selection and redraw.
  std::function<void()> AfterRestore;
};
void InstallMapUndoLink(const map_undo_link_struct& link);

// Begins an undoable operation: PendingUndo takes the caption and code, its lists are emptied.
// Map edits pass code -1.
void PrepareGameUndo(int code, const QString& caption);

// Mode 1 records a snapshot of the open map under PendingUndo's caption; mode 2 restores the
// newest one (the map stays as it is when its file is missing or damaged). Other modes do
// nothing.
void RecordOrRestoreMapUndo(int mode);

// Lets go of the newest entry and its snapshot without restoring it, for an edit that turned out
// to change nothing; the Undo button then names the entry before.
void DropNewestMapUndo();

// Before a change to the map: a whole-map undo snapshot under `caption`; the map is then
// marked changed.
void RecordMapEdit(const QString& caption);
// An edit that may find nothing to change: recorded as above before `edit` runs; when it
// answers that it changed nothing, the step is let go and the map is marked as it was. Answers
// what `edit` answered.
bool RecordMapEditIf(const QString& caption, const std::function<bool()>& edit);

// The snapshot file of map undo entry n.
QString MapUndoFile(int n);

// At start (every edition but 3): empties the map undo list and deletes every "*.dat" in the
// undo folder and below; creates the folder when it is missing ("Warning. Could not create
// Undo directory." when that fails).
void ClearUndoFolderAtStart();

// Empties the map undo list and deletes its snapshot files, so that snapshots of one map are
// never restored into another (for opening, creating and closing a map).
void DiscardMapUndo();
