/*
 * Edits the pictures of one image layer: adding, replacing, removing, moving, reordering and
 * scaling them, with each change made in MapLayers at once. SetLayer chooses the layer before the
 * dialog is shown; showing it runs FormActivate and ShowLayer, which fill the grid and set the
 * zoom. While a layer holds pictures, the dialog's zoom controls are locked to the zoom the layer
 * is pinned to. Handlers record undo before they change an entry and then call RescaleAndRedraw or
 * redraw the map. The `updating` flag marks values set by the program, and row numbers in the
 * mouse code are one higher than entry indexes.
 */
#include "TMAPAdjustImageLayer.h"

#include "BinaryIO.h"
#include "Bitmaps.h"
#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "FileDialogs.h"
#include "FileText.h"
#include "MapViewState.h"
#include "GeneralUtils.h"
#include "HelpViewer.h"
#include "HexEdits.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "MapPictureBudget.h"
#include "NewMapPictures.h"
#include "Paths.h"
#include "Pictures.h"
#include "Preferences.h"
#include "QuickLayerBox.h"
#include "ZoomGeometry.h"
#include "ui_TMAPAdjustImageLayer.h"

#include <QApplication>
#include <QHeaderView>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The map file stores a picture's name in 8-bit characters (its folder it may leave out: the
// picture is then looked for beside the map). A name it cannot keep is refused when chosen,
// with a box that names the characters, so the map never holds a picture it cannot save.
bool MapKeepsPictureName(const QString& path) {
  // Just the file name is tested, so a folder with other characters in its path does not block the
  // picture.
  const QString name = ExtractFileName(LocalPath(path));
  if (IsFileText(name)) return true;
  ShowMessageDialog(QStringLiteral("Image Layers"),
                    QStringLiteral("The map file cannot keep the name \"") + name +
                        QStringLiteral("\": it stores names in 8-bit characters only, not ") +
                        UnkeptCharacters(name) +
                        QStringLiteral(". Rename the file and choose it again."),
                    QStringLiteral("mtWarning"), QStringLiteral("OK"));
  return false;
}

// One editor is kept and used again. The QPointer turns null when the dialog is destroyed along
// with its owner, so the next opening makes a new one instead of using a dead pointer.
QPointer<TMAPAdjustImageLayer>& Editor() {
  static QPointer<TMAPAdjustImageLayer> editor;
  return editor;
}

// True when a picture of `size` from `path` may take entry `entry`'s place in the layer (or
// join it, entry -1) and the map's pictures all still load; otherwise one box says why not.
bool PictureFitsMap(const QString& what, const QString& path, const QSize& size, int layer, int entry) {
  const QString problem = MapPictureBudgetProblem(what, path, size, layer, entry);
  if (problem.isEmpty()) return true;
  Dialogs().systemBox(QStringLiteral("Warning"), problem);
  return false;
}

bool SaveBmpFile(const QImage& image, const QString& path) {
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write leaves
  // an existing file of that name untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "BMP");
  if (!writer.write(image)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
}  // namespace

TMAPAdjustImageLayer* ImageLayerEditor() { return Editor(); }

TMAPAdjustImageLayer::TMAPAdjustImageLayer(TMainForm& owner)
    : QDialog(&owner), main_(owner), ui(std::make_unique<Ui::TMAPAdjustImageLayer>()) {
  ui->setupUi(this);
  ui->Grid->setHorizontalHeaderLabels({QStringLiteral("Images"), QStringLiteral("Width"), QStringLiteral("Height"),
                                       QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Right"),
                                       QStringLiteral("Bottom")});
  ui->Grid->verticalHeader()->hide();
  ui->Grid->setColumnWidth(0, 225);
  for (int c = 1; c < 7; ++c) ui->Grid->setColumnWidth(c, 45);
  // Mouse events of a table arrive at its viewport, so the filter sits there and not on the grid
  // itself.
  ui->Grid->viewport()->installEventFilter(this);
  ui->Grid->viewport()->setMouseTracking(true);
  for (int percent = 20; percent <= 200; percent += 20) ui->zmCombo->addItem(QStringLiteral("%1%").arg(percent));
  // textEdited fires for typing but not for setText, so filling these boxes from code does not
  // move a picture.
  connect(ui->meImgX, &QLineEdit::textEdited, this, [this](const QString& t) { PositionChange(true, t); });
  connect(ui->meImgY, &QLineEdit::textEdited, this, [this](const QString& t) { PositionChange(false, t); });
  // valueChanged fires for setValue too, so ShowEntry sets `updating` while it loads the spin
  // boxes.
  connect(ui->UDX, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
    if (updating) return;
    ui->meImgX->setText(QString::number(v));
    PositionChange(true, QString::number(v));
  });
  connect(ui->UDY, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
    if (updating) return;
    ui->meImgY->setText(QString::number(v));
    PositionChange(false, QString::number(v));
  });
  connect(ui->cbTrans, &QCheckBox::clicked, this, [this] { cbTransClick(); });
  connect(ui->ScaleMp, &QPushButton::clicked, this, [this] { ScaleEntryToMap(); });
  // -1 asks for a new entry; the change button passes the index of the entry to replace.
  connect(ui->btnAddImg, &QPushButton::clicked, this, [this] { LoadEntryPicture(-1); });
  connect(ui->btnChngImg, &QPushButton::clicked, this, [this] {
    if (selectedEntry >= 0) LoadEntryPicture(selectedEntry);
  });
  connect(ui->XBMPBtn, &QPushButton::clicked, this, [this] { XBMPBtnClick(); });
  connect(ui->QLyrBtn, &QPushButton::clicked, this, [] { ShowQuickLayers(1); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { NewLayerClick(); });
  connect(ui->QZmP, &QToolButton::clicked, this, [this] {
    main_.ZoomInStep();
    ui->zmCombo->setCurrentText(QStringLiteral("%1%").arg(ZoomPercent));
  });
  connect(ui->QZmM, &QToolButton::clicked, this, [this] {
    main_.ZoomOutStep();
    ui->zmCombo->setCurrentText(QStringLiteral("%1%").arg(ZoomPercent));
  });
  // activated fires on the user's choice alone, so the setCurrentText calls here do not set the
  // zoom a second time.
  connect(ui->zmCombo, qOverload<int>(&QComboBox::activated), this, [this](int i) { ZoomPicked(i); });
  connect(ui->ScrollUp, &QToolButton::clicked, this, [this] { main_.ScrollMapBy(QStringLiteral("up"), 1); });
  connect(ui->ScrollDown, &QToolButton::clicked, this, [this] { main_.ScrollMapBy(QStringLiteral("down"), 1); });
  connect(ui->ScrollLeft, &QToolButton::clicked, this, [this] { main_.ScrollMapBy(QStringLiteral("left"), 1); });
  connect(ui->ScrollRight, &QToolButton::clicked, this, [this] { main_.ScrollMapBy(QStringLiteral("right"), 1); });
  connect(ui->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TMAPAdjustImageLayer::~TMAPAdjustImageLayer() = default;

// editedLayer is an index into a list that can change while the dialog object lives on, so
// handlers ask this before they use it.
bool TMAPAdjustImageLayer::LayerValid() const {
  return editedLayer >= 0 && size_t(editedLayer) < MapLayers.size() && MapLayers[size_t(editedLayer)].Kind == LayerImage;
}

void TMAPAdjustImageLayer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Takes the given layer if it is an image layer, else the active layer, else what ListLayersOfKind
// returns, and creates one if that is negative. It only stores the index; the controls are filled
// when the dialog is shown.
void TMAPAdjustImageLayer::SetLayer(int layer) {
  updating = true;
  if (layer < 0 || size_t(layer) >= MapLayers.size() || MapLayers[size_t(layer)].Kind != LayerImage) {
    DynamicArray<int> found;
    layer = ListLayersOfKind(LayerImage, found);
    if (ActiveLayer >= 0 && size_t(ActiveLayer) < MapLayers.size() && MapLayers[size_t(ActiveLayer)].Kind == LayerImage)
      layer = ActiveLayer;
    if (layer < 0 && !HasRoomForLayers()) {
      // The layer stays negative here, so ShowLayer returns at once and LayerValid keeps the
      // handlers from doing anything.
      ReportLayerLimit();
    } else if (layer < 0) {
      RecordMapEdit(QStringLiteral("Add Image Layer"));
      layer = AllocImageLayer();
      // A new layer is pinned to the zoom on screen, or to 100 if there is none yet.
      MapLayers[size_t(layer)].PinLevel = ZoomPercent > 0 ? ZoomPercent : 100;
      // The layer is listed in the drawing order as well as in MapLayers; both entries belong to
      // the one undo step recorded above.
      LayerDrawOrder.push_back(layer);
    }
  }
  editedLayer = layer;
  updating = false;
}

void TMAPAdjustImageLayer::FormActivate() {
  updating = true;
  // Start from the zoom on screen; ShowLayer replaces it with the layer's pinned zoom if the layer
  // has pictures.
  layerZoom = ZoomPercent;
  ui->zmCombo->setCurrentText(QStringLiteral("%1%").arg(ZoomPercent));
  currentRow = previousRow = -1;
  dragging = dragMoved = false;
  ShowLayer(editedLayer);
  updating = false;
}

void TMAPAdjustImageLayer::ApplyZoom() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (QWidget* w : {static_cast<QWidget*>(ui->QZmP), static_cast<QWidget*>(ui->QZmM), static_cast<QWidget*>(ui->zmCombo)})
    w->setEnabled(zoomFree);
  // SetZoom is called only for a real change of zoom; the redraw below is done in either case.
  if (layerZoom != ZoomPercent) main_.SetZoom(layerZoom, -1, false);
  main_.RedrawMap();
  QApplication::restoreOverrideCursor();
  main_.UpdateZoomButtons();
}

// Also makes the layer the active one and switches it on, so what is edited here can be seen on
// the map.
void TMAPAdjustImageLayer::ShowLayer(int layer) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return;
  editedLayer = layer;
  ActiveLayer = layer;
  layer_struct& l = MapLayers[size_t(layer)];
  // The last picture, or -1 for an empty layer.
  selectedEntry = int(l.Images.size()) - 1;
  // A move made after this starts an undo step of its own, even if layer and entry are the same as
  // before.
  positionUndo_.Break();
  zoomFree = true;
  if (!l.Images.empty()) {
    // Pictures are placed in map pixels at the zoom they are stored for.
    layerZoom = l.PinLevel > 0 ? l.PinLevel : 100;
    zoomFree = false;
  }
  FillEntryGrid();
  ApplyZoom();
  ui->gbLayerBox->setTitle(QStringLiteral("Layer: ") + l.Name);
  l.On = 1;
}

void TMAPAdjustImageLayer::FillEntryGrid() {
  // The old value is put back at the end instead of false: FormActivate calls this with the flag
  // already set and still needs it afterwards.
  const bool was = updating;
  updating = true;
  // All are enabled first; the branch for an empty layer disables them again, and ShowEntry later
  // decides about ScaleMp.
  for (QWidget* w : {static_cast<QWidget*>(ui->meImgX), static_cast<QWidget*>(ui->meImgY),
                     static_cast<QWidget*>(ui->UDX), static_cast<QWidget*>(ui->UDY),
                     static_cast<QWidget*>(ui->XBMPBtn), static_cast<QWidget*>(ui->ScaleMp),
                     static_cast<QWidget*>(ui->btnChngImg), static_cast<QWidget*>(ui->Grid),
                     static_cast<QWidget*>(ui->cbTrans)})
    w->setEnabled(true);
  const layer_struct* l = LayerValid() ? &MapLayers[size_t(editedLayer)] : nullptr;
  if (!l || l->Images.empty()) {
    ui->Grid->setRowCount(0);
    QImage grey(ui->Image->minimumSize(), QImage::Format_RGB32);
    grey.fill(Qt::gray);
    ui->Image->setPixmap(QPixmap::fromImage(grey));
    selectedEntry = -1;
    ui->meImgX->clear();
    ui->meImgY->clear();
    for (QWidget* w : {static_cast<QWidget*>(ui->meImgX), static_cast<QWidget*>(ui->meImgY),
                       static_cast<QWidget*>(ui->UDX), static_cast<QWidget*>(ui->UDY),
                       static_cast<QWidget*>(ui->XBMPBtn), static_cast<QWidget*>(ui->ScaleMp),
                       static_cast<QWidget*>(ui->btnChngImg), static_cast<QWidget*>(ui->Grid),
                       static_cast<QWidget*>(ui->cbTrans)})
      w->setEnabled(false);
    ui->cbTrans->setChecked(false);
    updating = was;
    return;
  }
  ui->Grid->setRowCount(int(l->Images.size()));
  for (size_t i = 0; i < l->Images.size(); ++i) {
    const map_image_struct& entry = l->Images[i];
    QStringList cells;
    if (entry.FileName.isEmpty()) {
      cells = {QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("-"), QString(), QString(), QString(), QString()};
    } else {
      // A picture that did not load counts as 0 by 0 and its name gets " (not found)". One of 300
      // by 200 at 40, 10 shows Right 340 and Bottom 210.
      const QImage* picture = !entry.Pictures.empty() && entry.Pictures[0] ? entry.Pictures[0].get() : nullptr;
      const int w = picture ? picture->width() : 0;
      const int h = picture ? picture->height() : 0;
      const QPoint at = entry.Position.empty() ? QPoint() : entry.Position[0];
      cells = {ExtractFileName(LocalPath(entry.FileName)) +
                   (picture && !picture->isNull() ? QString() : QStringLiteral(" (not found)")),
               QString::number(w), QString::number(h), QString::number(at.x()), QString::number(at.y()),
               QString::number(at.x() + w), QString::number(at.y() + h)};
    }
    for (int c = 0; c < 7; ++c) ui->Grid->setItem(int(i), c, new QTableWidgetItem(cells[c]));
  }
  updating = was;
  // The empty layer has returned above, so the upper limit is at least 0. A selectedEntry of -1
  // becomes entry 0, which is row 1.
  SelectRow(std::clamp(selectedEntry, 0, int(l->Images.size()) - 1) + 1);
}

// Rows count from 1 here, so row 1 is entry 0. The table and ShowEntry take the index from 0.
void TMAPAdjustImageLayer::SelectRow(int row) {
  ui->Grid->selectRow(row - 1);
  currentRow = row;
  ShowEntry(row - 1);
}

void TMAPAdjustImageLayer::ShowEntry(int entry) {
  const bool was = updating;
  updating = true;
  QImage preview(ui->Image->minimumSize(), QImage::Format_RGB32);
  preview.fill(QColor::fromRgb(TColorToRgb(Prefs.tableColor)));
  const layer_struct* l = LayerValid() ? &MapLayers[size_t(editedLayer)] : nullptr;
  // An index outside the list falls back to the first entry; in an empty layer `e` then stays null
  // and selectedEntry becomes -1.
  if (l && (entry < 0 || entry >= int(l->Images.size()))) entry = 0;
  const map_image_struct* e = l && entry < int(l->Images.size()) ? &l->Images[size_t(entry)] : nullptr;
  const QImage* picture = e && !e->Pictures.empty() && e->Pictures[0] ? e->Pictures[0].get() : nullptr;
  if (e && !e->FileName.isEmpty() && picture && !picture->isNull()) {
    selectedEntry = entry;
    ui->ScaleMp->setEnabled(true);
    const QPoint at = e->Position.empty() ? QPoint() : e->Position[0];
    ui->UDX->setValue(at.x());
    ui->UDY->setValue(at.y());
    ui->meImgX->setText(QString::number(at.x()));
    ui->meImgY->setText(QString::number(at.y()));
    ui->cbTrans->setChecked(e->Transparent == 1);
    const QSize fitted = FittedSize(picture->size(), preview.width(), preview.height());
    QPainter painter(&preview);
    // Centres the fitted picture: one of 200 by 100 in a 200 by 200 preview is drawn at 0, 50. The
    // painter ends with this block, before the preview is turned into a pixmap.
    painter.drawImage(QRect(QPoint((preview.width() - fitted.width()) / 2, (preview.height() - fitted.height()) / 2), fitted),
                      *picture);
  } else {
    // An entry whose picture is missing stays selected, so it can still be changed or removed, but
    // not scaled. The zeros go into the spin boxes alone, as `updating` keeps them out of the
    // entry.
    selectedEntry = e ? entry : -1;
    ui->ScaleMp->setEnabled(false);
    ui->UDX->setValue(0);
    ui->UDY->setValue(0);
    ui->cbTrans->setChecked(true);
  }
  ui->Image->setPixmap(QPixmap::fromImage(preview));
  updating = was;
}

void TMAPAdjustImageLayer::RescaleAndRedraw() {
  // The factor is a fraction, so 40 percent gives 0.4. Scaling comes before the redraw so that the
  // map is drawn from the refreshed layer. Called after an entry's picture, position or order has
  // changed.
  if (LayerValid()) ScaleImageLayersForZoom(ZoomPercent / 100.0, editedLayer);
  main_.RedrawMap();
}

void TMAPAdjustImageLayer::PositionChange(bool x, const QString& text) {
  if (updating || !LayerValid() || selectedEntry < 0) return;
  layer_struct& l = MapLayers[size_t(editedLayer)];
  if (selectedEntry >= int(l.Images.size())) return;
  const QString digits = KeepDigits(text);
  // Text without digits or with more than five is ignored, so a half-typed or emptied box leaves
  // the picture where it is; the largest value is 99999.
  if (digits.isEmpty() || digits.size() > 5) return;
  const int value = digits.toInt();
  map_image_struct& entry = l.Images[size_t(selectedEntry)];
  // The key is layer and entry, so moving one picture step by step gives the same key each time,
  // and another picture gives a new one.
  positionUndo_.Before(QStringLiteral("Move Image"), QStringLiteral("%1 %2").arg(editedLayer).arg(selectedEntry));
  // Both positions are written with the same value. Ones just added start at -1, -1, and the axis
  // not being edited keeps that.
  if (entry.Position.size() < 2) entry.Position.resize(2, QPoint(-1, -1));
  for (size_t i = 0; i < 2; ++i) {
    if (x) entry.Position[i].setX(value);
    else entry.Position[i].setY(value);
  }
  if (QTableWidgetItem* cell = ui->Grid->item(selectedEntry, x ? 3 : 4)) cell->setText(QString::number(value));
  RescaleAndRedraw();
}

void TMAPAdjustImageLayer::cbTransClick() {
  if (!LayerValid() || selectedEntry < 0 || selectedEntry >= int(MapLayers[size_t(editedLayer)].Images.size())) return;
  RecordMapEdit(QStringLiteral("Image Transparency"));
  MapLayers[size_t(editedLayer)].Images[size_t(selectedEntry)].Transparent = ui->cbTrans->isChecked() ? 1 : 0;
  main_.RedrawMap();
}

void TMAPAdjustImageLayer::LoadEntryPicture(int entry) {
  if (!LayerValid()) return;
  // Nothing changes until a picture that can be read was chosen.
  const QString path = ShowOpenDialog(10);
  if (path.isEmpty() || FindPathNoCase(path).isEmpty()) return;
  if (!MapKeepsPictureName(path)) return;
  // The size in the picture's header is checked before it is decoded, the decoded size after.
  const QString what = QStringLiteral("The picture ") + path;
  // A picture too large for the map is refused here from its header, without the cost of decoding
  // it.
  if (!PictureFitsMap(what, path, DeclaredPictureSize(path), editedLayer, entry)) return;
  auto bitmap = std::make_shared<QImage>();
  {
    // Lives for this block, so the allowance for large pictures covers just the loading.
    LargePictureAllowance allowance;
    if (!LoadImageFile(*bitmap, path)) {
      Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not read the picture ") + path);
      return;
    }
  }
  if (!PictureFitsMap(what, path, bitmap->size(), editedLayer, entry)) return;
  // Recorded after the last check that can refuse the picture, so a failed choice leaves no undo
  // step.
  RecordMapEdit(entry < 0 ? QStringLiteral("Add Image") : QStringLiteral("Change Image"));
  layer_struct& l = MapLayers[size_t(editedLayer)];
  if (entry < 0 || entry >= int(l.Images.size())) {
    map_image_struct added;
    // A new picture starts in the map's top left corner with two positions and two picture slots.
    added.Position.assign(2, QPoint(0, 0));
    added.Pictures.assign(2, nullptr);
    l.Images.push_back(added);
    entry = int(l.Images.size()) - 1;
    // Adding pins the layer to the zoom on screen, because positions are kept in map pixels at
    // that zoom. Replacing a picture keeps the pin.
    layerZoom = ZoomPercent;
    l.PinLevel = ZoomPercent;
  }
  zoomFree = false;
  for (QWidget* w : {static_cast<QWidget*>(ui->QZmP), static_cast<QWidget*>(ui->QZmM), static_cast<QWidget*>(ui->zmCombo)})
    w->setEnabled(false);
  map_image_struct& e = l.Images[size_t(entry)];
  if (e.Pictures.empty()) e.Pictures.resize(1);
  // The pointer is swapped and the old image is not painted over, so anything else that shares the
  // old picture keeps it unchanged.
  e.Pictures[0] = bitmap;
  e.FileName = path;
  l.On = 1;
  selectedEntry = entry;
  RescaleAndRedraw();
  FillEntryGrid();
  SelectRow(entry + 1);
}

void TMAPAdjustImageLayer::XBMPBtnClick() {
  if (!LayerValid() || selectedEntry < 0) return;
  layer_struct& l = MapLayers[size_t(editedLayer)];
  if (selectedEntry >= int(l.Images.size())) return;
  RecordMapEdit(QStringLiteral("Remove Image"));
  l.Images.erase(l.Images.begin() + selectedEntry);
  if (l.Images.empty()) {
    // Without pictures there is no position that depends on the zoom, so the zoom controls are
    // freed.
    zoomFree = true;
    for (QWidget* w : {static_cast<QWidget*>(ui->QZmP), static_cast<QWidget*>(ui->QZmM), static_cast<QWidget*>(ui->zmCombo)})
      w->setEnabled(true);
    selectedEntry = -1;
    FillEntryGrid();
  } else {
    // The old index may now be past the end, so the first entry is selected.
    selectedEntry = 0;
    FillEntryGrid();
    SelectRow(1);
  }
  RescaleAndRedraw();
}

void TMAPAdjustImageLayer::MoveEntry(int from, int to) {
  if (!LayerValid() || from == to) return;
  layer_struct& l = MapLayers[size_t(editedLayer)];
  const int n = int(l.Images.size());
  if (from < 0 || to < 0 || from >= n || to >= n) return;
  RecordMapEdit(QStringLiteral("Image Order"));
  // Each picture moves with its entry: later entries are drawn over earlier ones.
  if (from < to) std::rotate(l.Images.begin() + from, l.Images.begin() + from + 1, l.Images.begin() + to + 1);
  else std::rotate(l.Images.begin() + to, l.Images.begin() + from, l.Images.begin() + from + 1);
  selectedEntry = to;
  RescaleAndRedraw();
  FillEntryGrid();
}

void TMAPAdjustImageLayer::GridPress(int row) {
  previousRow = currentRow;
  currentRow = row;
  dragging = true;
  dragMoved = false;
  // A press below the last row arrives as row 0 and gives -1, which the buttons' handlers ignore
  // until a row is selected again.
  selectedEntry = row - 1;
}

// Worked out anew at each move, so coming back to the pressed row before letting go cancels the
// drag.
void TMAPAdjustImageLayer::GridMove(int row) { dragMoved = dragging && row != currentRow; }

void TMAPAdjustImageLayer::GridRelease(int row) {
  const int count = LayerValid() ? int(MapLayers[size_t(editedLayer)].Images.size()) : 0;
  if (dragMoved && row != previousRow && previousRow >= 1) MoveEntry(previousRow - 1, row - 1);
  dragging = dragMoved = false;
  // A release inside the list selects that row; one outside it goes back to the earlier row, or to
  // the first when there is none. With an empty or invalid layer nothing is selected.
  if (row >= 1 && row <= count) {
    previousRow = currentRow;
    SelectRow(row);
  } else if (previousRow >= 1 && previousRow <= count) {
    SelectRow(previousRow);
  } else if (count > 0) {
    SelectRow(1);
  }
}

bool TMAPAdjustImageLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->Grid->viewport()) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // rowAt gives -1 where there is no row, so adding 1 turns that into 0 and the first picture
      // into row 1.
      const int row = ui->Grid->rowAt(int(mouse->position().y())) + 1;
      if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) GridPress(row);
      else if (type == QEvent::MouseMove) GridMove(row);
      else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) GridRelease(row);
      // The table does not see these events, so its own selecting and dragging stay out of the way
      // and rows are selected through SelectRow.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Stretches the selected picture to cover the whole map, saves it as a new file and makes the
// entry use that file. The entry is changed only after the save has succeeded.
void TMAPAdjustImageLayer::ScaleEntryToMap() {
  if (!LayerValid() || selectedEntry < 0) return;
  layer_struct& l = MapLayers[size_t(editedLayer)];
  if (selectedEntry >= int(l.Images.size())) return;
  map_image_struct& entry = l.Images[size_t(selectedEntry)];
  if (entry.Pictures.empty() || !entry.Pictures[0] || entry.Pictures[0]->isNull()) return;
  const size_t level = size_t(std::max(0, DrawLevel));
  if (level >= HexPitchX.size() || level >= HexPitchY.size()) return;
  // The map's size in pixels at the drawing level: a pitch of 40 and 50 columns give a width of
  // 2000. A negative DrawLevel counts as level 0.
  const int w = HexPitchX[level] * MapData.Columns;
  const int h = HexPitchY[level] * MapData.Rows;
  // A picture that already has the map's size is left alone, and no file is asked for.
  if (entry.Pictures[0]->size() == QSize(w, h)) return;
  if (w <= 0 || h <= 0) return;
  // The scaled picture replaces the entry's own: the map's pictures must still all load.
  if (!PictureFitsMap(QStringLiteral("The picture scaled to the map"), QString(), QSize(w, h), editedLayer,
                      selectedEntry))
    return;
  // The name comes first: a cancelled save leaves the picture as it was.
  FileDialogRequest request;
  request.title = QStringLiteral("Save Scaled Image ");
  request.filter = QStringLiteral("Windows Bitmap Files (*.BMP)|*.bmp|All Files|*.*");
  request.folder = GetMapFolder();
  request.defaultExtension = QStringLiteral(".bmp");
  const std::optional<QString> chosen = Dialogs().saveFile(request);
  if (!chosen || chosen->isEmpty()) return;
  if (!MapKeepsPictureName(*chosen)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QImage stretched;
  StretchBitmap(*entry.Pictures[0], stretched, w, h, false);
  const bool saved = SaveBmpFile(stretched, *chosen);
  QApplication::restoreOverrideCursor();
  if (!saved) {
    Dialogs().systemBox(QStringLiteral("File Error"), QStringLiteral("Could not save the picture ") + *chosen);
    return;
  }
  // Recorded this late so that a cancelled or failed save adds no undo step.
  RecordMapEdit(QStringLiteral("Scale Image To Map"));
  entry.FileName = *chosen;
  if (entry.Position.size() < 2) entry.Position.resize(2);
  // A picture as large as the map has to start at its corner to cover it.
  entry.Position[0] = QPoint(0, 0);
  auto reloaded = std::make_shared<QImage>();
  {
    LargePictureAllowance allowance;
    // Read back from the file, so the map shows what was really saved. If that fails, the
    // stretched picture in memory is used; it is moved from and not needed again.
    if (!LoadImageFile(*reloaded, *chosen)) *reloaded = std::move(stretched);
  }
  entry.Pictures[0] = reloaded;
  FillEntryGrid();
  RescaleAndRedraw();
}

void TMAPAdjustImageLayer::NewLayerClick() {
  if (!HasRoomForLayers()) return ReportLayerLimit();
  RecordMapEdit(QStringLiteral("Add Image Layer"));
  const int slot = AllocImageLayer();
  MapLayers[size_t(slot)].PinLevel = ZoomPercent > 0 ? ZoomPercent : 100;
  LayerDrawOrder.push_back(slot);
  // Counted after the layer was made, so if two image layers are counted the name is "Image Layer
  // 2".
  MapLayers[size_t(slot)].Name = QStringLiteral("Image Layer %1").arg(CountLayersOfKind(LayerImage));
  ShowLayer(slot);
}

void TMAPAdjustImageLayer::ZoomPicked(int index) {
  if (!zoomFree || index < 0) return;
  // Turns the item number back into the percentage the constructor listed: item 0 is 20, item 4 is
  // 100 and item 9 is 200.
  main_.SetZoom(20 * (index + 1), -1, true);
}

// The edits are already in the map, so accepting stores nothing more and just closes the dialog.
void TMAPAdjustImageLayer::OKBtnClick() {
  main_.RedrawMap();
  accept();
}

void TMAPAdjustImageLayer::btnHelpClick() {
  if (!help_) help_ = new TGenericHelpForm(this, QStringLiteral("Map Image Layers.rtf"));
  help_->show();
  help_->raise();
}

void MM_EditImageLayerClick(TMainForm& form) {
  if (!Editor()) Editor() = new TMAPAdjustImageLayer(form);
  // Must come before exec, since showing the dialog fills it from the stored layer. -1 lets
  // SetLayer choose, with the active image layer preferred.
  Editor()->SetLayer(-1);
  Editor()->exec();
  // exec returns once the dialog is closed, by whatever button, and the map is then drawn afresh.
  form.RedrawMap();
}
