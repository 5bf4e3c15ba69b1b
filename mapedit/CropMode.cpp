/*
 * Cropping runs in two clicks, with CropSelection.Corners as the state: an empty list waits for
 * the upper left corner, one entry waits for the lower right. The second click hatches the
 * rectangle and asks for a name, and CropToCorners then makes its checks before it touches the
 * map, so a refusal leaves the map alone and the mode goes on with a new pair. The list is emptied
 * when the mode starts, when it ends and after each attempt.
 */
#include "CropMode.h"

#include "DesignModeTable.h"
#include "DialogSeam.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "MapResizeSupport.h"
#include "ModalDialogs.h"
#include "TMAPGetCroppedName.h"
#include "TerrainLevels.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QPainter>

crop_map_info_struct CropSelection;

namespace {
QPoint HexCentre(int hex) {
  int x = 0;
  int y = 0;
  // A hex without a buffer position yields (-1, -1); otherwise half the pitch of the current draw
  // level moves the point from the hex's corner to its middle.
  if (HexToBufferPixel(hex, false, x, y) < 0) return QPoint(-1, -1);
  return QPoint(x + HexPitchXAt(DrawLevel) / 2, y + HexPitchYAt(DrawLevel) / 2);
}

// The picked rectangle on the map window, hatched, until the next redraw wipes it.
void ShowCropRectangle(TMainForm& form, int first, int second) {
  if (ViewImage.isNull()) return;
  const QPoint a = HexCentre(first);
  const QPoint b = HexCentre(second);
  QPainter painter(&ViewImage);
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
  painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
  // Normalized because the user may pick the second corner above or to the left of the first.
  painter.drawRect(QRect(a, b).normalized());
  painter.end();
  form.form()->MapWin->update();
}

// The user chose to crop, under the name in CropSelection: the map is cut, saved under the new
// name (the old file stays) and the mode ends; false leaves the map as it was.
bool CropToCorners(TMainForm& form, const DynamicArray<int>& corners) {
  const QString name = CropSelection.Name;
  if (RefusedWhileGameOpen(QStringLiteral("Crop Map"), QStringLiteral("cropped"))) return false;
  if (!IsUsableMapName(name)) {
    Dialogs().standardMessage(QStringLiteral("The map name may not be empty or name a folder."),
                              MessageKind::Error, {StandardButton::Ok});
    return false;
  }
  crop_rect_struct rect;
  if (!CropRectangle(corners, rect)) {
    Dialogs().standardMessage(
        QStringLiteral("The corners must lie in different rows and columns: pick two new corners."),
        MessageKind::Error, {StandardButton::Ok});
    return false;
  }
  // Asked last, once the name and the corners are known to be usable, so the user does not confirm
  // a crop that is then refused.
  if (!ConfirmResultFiles(name, true, QStringLiteral("Confirm Map Crop"))) return false;
  // The zoom object and the undo record must both be made before the cut, while the map still has
  // its old size.
  const KeptZoom zoom;
  RecordMapEdit(QStringLiteral("Crop Map"));
  const picture_trim_struct trim = PictureTrimFor(name);
  CropMapToHexes(corners, &trim);
  SaveResizedMap(form, name, zoom, &trim);
  return true;
}
}  // namespace

void PickCropCorner(TMainForm& form, int hex) {
  if (hex < 0 || hex >= MapData.HexCount) return;
  CropSelection.Corners.push_back(hex);
  if (CropSelection.Corners.size() < 2) {
    form.RedrawMap();
    const int columns = std::max(1, MapData.Columns);
    // The prompt names the parity of the first corner's zero-based row and column: with 10
    // columns, hex 37 is row 3, column 7 and reads "OR - OC".
    form.SetStatusText(QStringLiteral("Select lower right corner of map to crop ") +
                       ((hex / columns) % 2 ? QStringLiteral("OR -") : QStringLiteral("ER -")) +
                       ((hex % columns) % 2 ? QStringLiteral(" OC") : QStringLiteral(" EC")));
    return;
  }
  // The aligned corner is stored back, so the hatched rectangle and the crop start from the same
  // hex.
  CropSelection.Corners[0] = AlignHexToEvenRow(CropSelection.Corners[0]);
  ShowCropRectangle(form, CropSelection.Corners[0], CropSelection.Corners[1]);
  TMAPGetCroppedName dialog(&form);
  // A copy, so the crop does not depend on what happens to the shared list while the dialog is
  // open.
  const DynamicArray<int> corners = CropSelection.Corners;
  const bool cropped = RunModal(dialog) == QDialog::Accepted && CropToCorners(form, corners);
  // Cleared on success and failure alike; a leftover corner would make the next click count as the
  // second.
  CropSelection.Corners.clear();
  if (cropped) {
    form.ResetDesignMode();
  } else {
    form.SetStatusText(QStringLiteral("Select upper left corner of map to crop"));
  }
  form.RedrawMap();
}

void InstallCropMode(TMainForm& form) {
  DesignModeHandler crop;
  crop.docksInSidePanel = false;
  crop.start = [&form](int, int) {
    CropSelection.Corners.clear();
    DesignMode = CropDesignMode;
    form.SetStatusText(QStringLiteral("Select upper left corner of map to crop"));
  };
  crop.end = [](int) { CropSelection.Corners.clear(); };
  crop.press = [&form](const MapPointer& p) { PickCropCorner(form, p.hex); };
  form.DesignModes().Register(CropDesignMode, crop);
  BindMapEditCommand(form, "MM_CropMap", [&form] {
    if (MapKind == 3) {
      ShowMessageDialog(QStringLiteral("Crop Map"), QStringLiteral("Tiles are of a fixed size and may not be cropped."),
                        QStringLiteral("mtInformation"), QStringLiteral("OK"));
      return;
    }
    // CropToCorners asks this again, because a game may have been opened between starting the mode
    // and the second click.
    if (RefusedWhileGameOpen(QStringLiteral("Crop Map"), QStringLiteral("cropped"))) return;
    form.StartDesignMode(CropDesignMode);
  });
}
