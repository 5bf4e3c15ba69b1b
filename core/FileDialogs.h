#pragma once
// Open and save dialogs set up by file kind: title, starting folder, default extension and
// filter come from the kind alone, so callers never set them themselves.
//  1 map, 2 tile, 3 older symbol set, 4 image (bmp), 5 map-builder source, 6 terrain set,
//  7 unit set, 8 game; open only: 9 unit or older set, 10 picture (bmp, png, jpg).
#include "DialogSeam.h"

#include <QString>

// The request for an open (or save) dialog of a kind; a kind not listed gets an empty request.
FileDialogRequest OpenDialogRequest(int kind);
FileDialogRequest SaveDialogRequest(int kind);

// The chosen path, "" when cancelled.
QString ShowOpenDialog(int kind);
// `folder` not empty replaces the kind's starting folder; `proposedName` fills the name field.
QString ShowSaveDialog(int kind, const QString& proposedName, const QString& folder);
// ShowSaveDialog for a save under a new name: when a file of exactly the chosen name exists,
// the message dialog (`caption`, "Selected File already exists. Overwrite?", Yes|No) asks
// first, and No shows the save dialog again. A file whose name differs only in letter case is
// another file, and asks nothing. "" when cancelled.
QString ShowSaveDialogAskingOverwrite(int kind, const QString& proposedName, const QString& folder,
                                      const QString& caption);
