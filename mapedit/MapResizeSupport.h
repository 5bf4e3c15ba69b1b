#pragma once
// What resize and crop share: the name of the result, the question before a file is replaced,
// the picture pitch at a layer's pin value and saving the result under its new name.
#include "MapResize.h"

#include <QString>

class TMainForm;

// A game's pieces and records (the replay, the turn start, the undo steps) name the hexes of its
// map by number, and a resize or crop numbers the hexes anew, so every piece would stand on
// another hex: while a game is open its map keeps its size. `done` is "resized" or "cropped";
// true, after a box that says so, when a game is open.
bool RefusedWhileGameOpen(const QString& caption, const QString& done);
// A name for the new map: not empty, no folder separators, not "." or "..".
bool IsUsableMapName(const QString& name);
// The new map's file: the open map's folder, the name and ".qm3".
QString ResultMapPath(const QString& name);
// Asks before the new map (or, with pictures, a picture written under its name) would replace
// an existing file, the open map's own included; true when nothing would be replaced or the
// user agreed.
bool ConfirmResultFiles(const QString& name, bool withPictures, const QString& caption);
// Picture cutting for the new name, measured at each picture layer's pin value.
picture_trim_struct PictureTrimFor(const QString& name);
// The zoom in force before pictures were measured at their pin values, to come back to.
struct KeptZoom {
  KeptZoom();
  void Restore() const;
  int percent = 100;
  int level = 0;
  bool byLevels = false;
};
// After resizing or cropping: the display level at the kept zoom, the map saved under its
// new name, the view at the top-left hex, redrawn with its scroll bars. True when saved. When
// a cut picture of `cut` could not be written, the user is told, the map goes back to how it
// was before the edit (the edit's undo snapshot) and nothing is saved.
bool SaveResizedMap(TMainForm& form, const QString& name, const KeptZoom& zoom,
                    const picture_trim_struct* cut);
