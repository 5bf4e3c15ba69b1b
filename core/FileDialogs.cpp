/*
 * Builds the requests for the open and save dialogs and asks for a path through Dialogs(). A kind
 * number picks title, starting folder, default extension and filter; Request packs them, and the
 * Show functions pass the result on. An empty string as the answer means cancelled. The folders
 * and Edition are read at each call, so they have to be set before the first dialog.
 */
#include "FileDialogs.h"

#include "DialogSeam.h"
#include "Edition.h"
#include "Folders.h"

#include <QFileInfo>

namespace {
const char* const kMapsAll = "QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*";
const char* const kMapsWithOld =
    "QOR 3 Map Files (*.qm3)|*.qm3|QOR Map Files (*.map)|*.map|All Files|*.*";

QString TilesFolder() { return DataRootFolder + QStringLiteral("Tessaron/Tiles/"); }

FileDialogRequest Request(const char* title, const QString& folder, const char* extension,
                          const char* filter) {
  // fileName stays empty and filterIndex stays 1, so the first pair of the filter is the one
  // proposed.
  FileDialogRequest r;
  r.title = QString::fromLatin1(title);
  r.folder = folder;
  r.defaultExtension = QString::fromLatin1(extension);
  r.filter = QString::fromLatin1(filter);
  return r;
}
}  // namespace

FileDialogRequest OpenDialogRequest(int kind) {
  switch (kind) {
    case 1:
      // Edition 2 is not offered the older *.map files here, while the save dialog lists them in
      // every edition.
      return Request("Open Map", MapsFolder, ".qm3", Edition == 2 ? kMapsAll : kMapsWithOld);
    case 2: return Request("Open Tile", TilesFolder(), ".qm3", kMapsAll);
    case 3:
      return Request("Open Symbol Set", SymbolSetsFolder, ".set",
                     "QOR 2 Symbol Set Files (*.set)|*.set|All Files|*.*");
    case 4: return Request("Open Image", DataRootFolder, ".bmp", "BMP Files (*.bmp)|*.bmp|All Files|*.*");
    case 5:
      return Request("Open RidUda Source File", MapsFolder, ".qg3",
                     "RidUda Source Files (*.qg3)|*.qg3|All Files|*.*");
    case 6:
      return Request("Open Terrain Symbol Set", SymbolSetsFolder, ".TSet",
                     "QOR 3 Terrain Symbol Sets (*.tst)|*.tst|All Files|*.*");
    case 7:
      return Request("Open Unit Symbol Set", SymbolSetsFolder, ".ust",
                     "QOR 3 Unit Symbol Sets (*.ust)|*.ust|All Files|*.*");
    case 8:
      return Request("Open QOR3 Game", GamesFolder, ".gme",
                     "QOR 3 Games (*.gme)|*.gme|QOR 2 Games|*.ops|All Files|*.*");
    case 9:
      // Unlike kind 7, this one also lists the older *.set files and has no entry for all files.
      return Request("Open Unit Symbol Set", SymbolSetsFolder, ".ust",
                     "QOR 3 Unit Symbol Sets (*.ust)|*.ust|QOR2 Symbol Sets (*.set)|*.set");
    case 10:
      return Request("Open Image", SymbolSetsFolder, ".bmp",
                     "Images (*.bmp)|*.bmp|PNG File (*.png)|*.png|JPG File (*.jpg)|*.jpg");
  }
  // Any other number gives a request with nothing filled in, not an error.
  return {};
}

FileDialogRequest SaveDialogRequest(int kind) {
  switch (kind) {
    case 1: return Request("Save Map", MapsFolder, ".qm3", kMapsWithOld);
    case 2: return Request("Save Tile", TilesFolder(), ".qm3", kMapsAll);
    case 3:
      return Request("Save Symbol Set", SymbolSetsFolder, ".set",
                     "QOR 3 Symbol Set Files (*.set)|*.set|All Files|*.*");
    case 4: return Request("Export Image", DataRootFolder, ".bmp", "BMP Files (*.bmp)|*.bmp|All Files|*.*");
    case 5:
      return Request("Save RidUda Source File", MapsFolder, ".qg3",
                     "RidUda Map Source Files (*.qg3)|*.qg3|All Files|*.*");
    case 6:
      return Request("Save Terrain Symbol Set", SymbolSetsFolder, ".tst",
                     "QOR 3 Terrain Symbol Set Files (*.tst)|*.tst|All Files|*.*");
    case 7:
      return Request("Save Unit Symbol Set", SymbolSetsFolder, ".ust",
                     "QOR 3 Symbol Set Files (*.ust)|*.ust|All Files|*.*");
    case 8:
      return Request("Save QOR 3 Game", GamesFolder, ".gme",
                     "QOR 3 Game Files (*.gme)|*.gme|All Files|*.*");
  }
  // Kinds 9 and 10 exist for opening only and end here with an empty request.
  return {};
}

QString ShowOpenDialog(int kind) {
  return Dialogs().openFile(OpenDialogRequest(kind)).value_or(QString());
}

QString ShowSaveDialog(int kind, const QString& proposedName, const QString& folder) {
  FileDialogRequest request = SaveDialogRequest(kind);
  // An empty folder keeps the one that belongs to the kind.
  if (!folder.isEmpty()) request.folder = folder;
  request.fileName = proposedName;
  return Dialogs().saveFile(request).value_or(QString());
}

QString ShowSaveDialogAskingOverwrite(int kind, const QString& proposedName, const QString& folder,
                                      const QString& caption) {
  // Runs until the user cancels, picks a free name or agrees to overwrite. Each round starts again
  // from the proposed name and folder, not from the last choice.
  for (;;) {
    const QString chosen = ShowSaveDialog(kind, proposedName, folder);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return chosen;
    // Yes is button 1. No and the close box both answer 2, so either leads back to the save
    // dialog.
    if (ShowMessageDialog(caption, QStringLiteral("Selected File already exists. Overwrite?"),
                          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1)
      return chosen;
  }
}
