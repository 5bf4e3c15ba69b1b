/*
 * Holds the steps shared by edits that write a resized map under a chosen name. The edit is
 * refused while a game is open, the name is tested, and files about to be replaced are confirmed.
 * Cutting pictures may rebuild the zoom, so a KeptZoom has to be made before the edit for
 * SaveResizedMap to put back.
 */
#include "MapResizeSupport.h"

#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "MapViewState.h"
#include "Paths.h"
#include "TerrainLevels.h"
#include "ZoomGeometry.h"

#include <QFileInfo>

bool RefusedWhileGameOpen(const QString& caption, const QString& done) {
  if (!GameVals.gameLoaded) return false;
  ShowMessageDialog(caption,
                    QStringLiteral("The map of an open game cannot be %1: the game's pieces and records "
                                   "name its hexes by number, and would stand on other hexes "
                                   "afterwards.\n\nOpen the map on its own to make a %1 copy of it.")
                        .arg(done),
                    QStringLiteral("mtInformation"), QStringLiteral("OK"));
  return true;
}

bool IsUsableMapName(const QString& name) {
  // The name is joined straight onto the map folder, so separators and the dot names, which would
  // lead elsewhere, are refused. The dot test uses the trimmed text, so a padded " .. " fails as
  // well.
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("..")) return false;
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString ResultMapPath(const QString& name) { return GetMapFolder() + name + QStringLiteral(".qm3"); }

bool ConfirmResultFiles(const QString& name, bool withPictures, const QString& caption) {
  QStringList existing;
  // The open map's own file is replaced by the result as any other would be: asked first. Names
  // are matched without regard to case, as the writers find them.
  const QString map = FindPathNoCase(ResultMapPath(name));
  if (!map.isEmpty()) existing << QFileInfo(map).fileName();
  if (withPictures) {
    for (size_t slot = 0; slot < MapLayers.size(); ++slot) {
      if (MapLayers[slot].Kind != LayerImage) continue;
      for (size_t i = 0; i < MapLayers[slot].Images.size(); ++i) {
        const QString target = TrimmedPicturePath(int(slot), int(i), name, GetMapFolder());
        // An empty target means there is no file to look for, so that image adds nothing to the
        // list.
        const QString found = target.isEmpty() ? QString() : FindPathNoCase(target);
        if (!found.isEmpty()) existing << QFileInfo(found).fileName();
      }
    }
  }
  if (existing.isEmpty()) return true;
  // Several images can lead to the same file name, which is then listed once.
  existing.removeDuplicates();
  return ShowMessageDialog(caption,
                           QStringLiteral("These files already exist and would be replaced:\n") +
                               existing.join(QLatin1Char('\n')) + QStringLiteral("\n\nReplace them?"),
                           QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1;
}

picture_trim_struct PictureTrimFor(const QString& name) {
  picture_trim_struct trim;
  trim.newName = name;
  trim.folder = GetMapFolder();
  trim.hexPitchAt = [](int percent) {
    // Measuring at another percentage rebuilds the global zoom, and the pitch is then read at the
    // DrawLevel this leaves.
    if (percent != ZoomPercent) BuildScaledZoomLevel(percent, -1);
    return QPoint(HexPitchXAt(DrawLevel), HexPitchYAt(DrawLevel));
  };
  return trim;
}

// Takes the zoom as it stands at construction, so it must be made before anything rebuilds the
// zoom.
KeptZoom::KeptZoom() : percent(ZoomPercent), level(ZoomLevel), byLevels(ZoomByLevels) {}

void KeptZoom::Restore() const {
  // A zoom chosen by levels is rebuilt from its level at 100 percent, another from its percentage,
  // with 100 standing in for one that is zero or negative.
  ZoomByLevels = byLevels;
  if (byLevels) BuildScaledZoomLevel(100, level);
  else BuildScaledZoomLevel(percent > 0 ? percent : 100, -1);
}

bool SaveResizedMap(TMainForm& form, const QString& name, const KeptZoom& zoom,
                    const picture_trim_struct* cut) {
  // The zoom comes back first, so the redraws on both the failing and the saving path use the
  // user's own.
  zoom.Restore();
  if (cut && !cut->unwritten.isEmpty()) {
    // The map would name pictures that are not there: it goes back to how it was before the
    // edit (its snapshot) and nothing is saved.
    Dialogs().standardMessage(QStringLiteral("These cut pictures could not be written:\n") +
                                  cut->unwritten.join(QLatin1Char('\n')) +
                                  QStringLiteral("\n\nThe map was left as it was and not saved."),
                              MessageKind::Error, {StandardButton::Ok});
    RecordOrRestoreMapUndo(2);
    form.RedrawMap();
    form.UpdateScrollBars();
    return false;
  }
  MapPath = ResultMapPath(name);
  MapUntitled = 0;
  MapChanged = 1;
  form.SaveMap();
  // The old top-left hex number may not exist in the resized map, so the view starts again at the
  // first hex.
  ViewTopLeftHex = 0;
  form.RedrawMap();
  form.UpdateScrollBars();
  // The flag was set to 1 just before SaveMap, so finding 0 here means the save cleared it and
  // went through.
  return MapChanged == 0;
}
