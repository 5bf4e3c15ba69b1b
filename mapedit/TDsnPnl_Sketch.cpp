/*
 * Edits the drawn objects of a layer and keeps the settings that new ones take. The shared
 * ObjectEdit state names the selected object by layer and index, and its ListRows turns a list row
 * into an object index, so both must be renewed when objects are moved or deleted. Edits of the
 * style, text, angle and font boxes go through ChangeSelected, which takes the snapshot and marks
 * the map changed only if a value differs. SelectObject works the other way, from object to boxes,
 * and sets loading_ so that filling the boxes does not write back.
 */
#include "TDsnPnl_Sketch.h"

#include "DialogSeam.h"
#include "FileTextEntry.h"
#include "HelpViewer.h"
#include "HexEditActions.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "ObjectBrushes.h"
#include "ObjectDrawing.h"
#include "ObjectEditState.h"
#include "SketchObjects.h"
#include "TerrainLevels.h"
#include "ui_TDsnPnl_Sketch.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// The position in this list is the value stored in an object's PenStyle, so reordering the entries
// would change how existing objects are shown and edited.
const QStringList PenStyles = {QStringLiteral("Solid"), QStringLiteral("Dash"),
                               QStringLiteral("Dot"), QStringLiteral("Dash Dot"),
                               QStringLiteral("Clear")};
// Positions are stored in BrushStyle in the same way. The first eight must also match the order of
// the Qt styles in UpdateBrushPreview.
const QStringList BrushStyles = {QStringLiteral("Solid"),      QStringLiteral("Clear"),
                                 QStringLiteral("Diagonal A"), QStringLiteral("Diagonal B"),
                                 QStringLiteral("Cross"),      QStringLiteral("Diag Cross"),
                                 QStringLiteral("Horizontal"), QStringLiteral("Vertical"),
                                 QStringLiteral("Custom")};
// Position of "Custom" in BrushStyles. Lower values are plain Qt brushes; this one takes its
// picture from ObjectBrushImages through the BrushBar position.
constexpr int CustomBrush = 8;

QColor ColourOf(TColor colour) { return QColor::fromRgb(TColorToRgb(colour)); }

// The selected object, null when there is none or it lies outside its layer.
vectortype_struct* SelectedObject() {
  layer_struct* layer = LayerAt(ObjectEdit.Layer);
  if (!layer || ObjectEdit.Selected < 0 || ObjectEdit.Selected >= int(layer->Objects.size()))
    return nullptr;
  return &layer->Objects[size_t(ObjectEdit.Selected)];
}

// Text height for new text objects: a third of the row pitch, at least 8.
int DefaultTextHeight() { return std::max(HexPitchYAt(ZoomLevel) / 3, 8); }

// ChangeSelected relies on this to tell whether an edit did anything. A field left out here would
// have its edits dropped whenever it is the only one that differs.
bool SameObject(const vectortype_struct& a, const vectortype_struct& b) {
  return a.Kind == b.Kind && a.ArrowHead == b.ArrowHead && a.Level == b.Level && a.X1 == b.X1 &&
         a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.BrushColour == b.BrushColour &&
         a.BrushStyle == b.BrushStyle && a.BrushPattern == b.BrushPattern &&
         a.PenColour == b.PenColour && a.Spare == b.Spare && a.PenWidth == b.PenWidth &&
         a.PenStyle == b.PenStyle && a.FontSize == b.FontSize && a.Angle == b.Angle &&
         a.FontName == b.FontName && a.Text == b.Text && a.FontStyle == b.FontStyle;
}
}  // namespace

TDsnPnl_Sketch::TDsnPnl_Sketch(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_Sketch>()),
      main_(main),
      penColour_(ObjectEdit.PenColour),
      brushColour_(ObjectEdit.BrushColour) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->Sktch_TxtBox);
  // Filling an empty combo box moves its index to 0. This happens before the signals are
  // connected, so it does not reach ApplyStyleToObject.
  ui->Sk_PnStyleCombo->addItems(PenStyles);
  ui->Sk_BrStyleCombo->addItems(BrushStyles);
  for (QWidget* w : {static_cast<QWidget*>(ui->imgPClr), static_cast<QWidget*>(ui->imgBClr),
                     static_cast<QWidget*>(ui->Sk_ColorGrid)})
    w->installEventFilter(this);
  SetPenColour(penColour_);
  SetBrushColour(brushColour_);

  const std::pair<QToolButton*, int> tools[] = {
      {ui->Sktch_Line, 200}, {ui->Sktch_Box, 201},    {ui->Sktch_Ellipse, 202},
      {ui->Sktch_Txt, 203},  {ui->Sktch_GrbClr, 204}, {ui->Sktch_Pick, 205}};
  for (const auto& [button, mode] : tools)
    connect(button, &QToolButton::clicked, this, [this, mode = mode] { ChooseTool(mode); });

  // Shared by the controls that change the style. It does nothing while loading_ is set, because
  // the boxes are then being filled from an object or with defaults.
  auto restyle = [this] {
    if (loading_) return;
    ApplyStyleToObject();
  };
  connect(ui->Sk_PnStyleCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, restyle);
  connect(ui->Sk_BrStyleCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, restyle);
  connect(ui->BrushBar, &QScrollBar::valueChanged, this, restyle);
  connect(ui->cbArwHd, &QCheckBox::clicked, this, restyle);
  // The arrows step the width box; the box's own change restyles.
  connect(ui->Sktch_PnWdUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    if (ui->Sktch_EB1->text() != QString::number(value))
      ui->Sktch_EB1->setText(QString::number(value));
  });
  connect(ui->Sktch_EB1, &QLineEdit::textChanged, this, [this, restyle](const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is no number from 1 to 255 is ignored, so an emptied box keeps the last good
    // width. Typing 12 applies 1 first and then 12.
    if (!ok || value < 1 || value > 255) return;
    ui->Sktch_PnWdUD->blockSignals(true);
    ui->Sktch_PnWdUD->setValue(value);
    ui->Sktch_PnWdUD->blockSignals(false);
    restyle();
  });
  connect(ui->Sktch_AngleUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    if (ui->Sktch_EdtBx->text() != QString::number(value))
      ui->Sktch_EdtBx->setText(QString::number(value));
  });
  // Same pairing as for the pen width, but for 0 to 360 degrees, and it ends in ApplyAngle, which
  // makes its own check of loading_.
  connect(ui->Sktch_EdtBx, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > 360) return;
    ui->Sktch_AngleUD->blockSignals(true);
    ui->Sktch_AngleUD->setValue(value);
    ui->Sktch_AngleUD->blockSignals(false);
    ApplyAngle();
  });
  connect(ui->Sktch_TxtBox, &QLineEdit::textChanged, this, [this] { ApplyText(); });
  connect(ui->btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
  connect(ui->Sktch_LstBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = ui->Sktch_LstBox->row(item);
    if (row < 0 || row >= int(ObjectEdit.ListRows.size())) return;
    SelectObject(ObjectEdit.ListRows[size_t(row)], false);
    // SelectObject leaves the handle at HandleJustSelected, so this has to come after it to take
    // effect.
    ObjectEdit.Handle = HandleNewObject;
  });
  connect(ui->SpeedButton3, &QToolButton::clicked, this, [this] { MoveSelectedUp(); });
  connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { MoveSelectedDown(); });
  connect(ui->Sktch_XVec, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
    if (!help_) help_ = new TGenericHelpForm(window(), QStringLiteral("Design Panel Place Objects.rtf"));
    help_->show();
    help_->raise();
  });
  ShowPalette();
}

TDsnPnl_Sketch::~TDsnPnl_Sketch() = default;

void TDsnPnl_Sketch::ShowPalette() {
  if (EnsurePaletteImage().isNull()) return;
  // At most 148 x 148 pixels of the palette, one pixel per cell; a press reads the same pixel.
  const QImage shown =
      PaletteImage.copy(0, 0, std::min(PaletteImage.width(), 148), std::min(PaletteImage.height(), 148));
  // The label gets exactly the picture's size, so a mouse position in it is also a pixel position
  // in the palette.
  ui->Sk_ColorGrid->setFixedSize(shown.size());
  ui->Sk_ColorGrid->setPixmap(QPixmap::fromImage(shown));
}

void TDsnPnl_Sketch::SetupPanel() {
  // The values set below are defaults for new objects. Without this flag they would be written
  // into an object that is still selected.
  loading_ = true;
  ui->Sk_PnStyleCombo->setCurrentIndex(0);
  ui->BrushBar->setValue(0);
  // Twelve brush pictures give the positions 0 to 11; with no pictures the bar stays at 0.
  ui->BrushBar->setMaximum(std::max(int(ObjectBrushImages.size()) - 1, 0));
  ui->Sk_BrStyleCombo->setCurrentIndex(0);
  ObjectEdit.PenWidths = {2, 2};
  const int height = DefaultTextHeight();
  ObjectEdit.FontSizes = {height, height};
  ui->Sktch_PnWdUD->setValue(2);
  loading_ = false;
  ShowPalette();
  FillObjectList(ActiveLayer);
  UpdateBrushPreview();
}

void TDsnPnl_Sketch::FillObjectList(int layer) {
  QStringList texts;
  // Texts and ListRows are filled by the same call, so list row r stands for object ListRows[r].
  // Clearing the list loses its current row, and callers that need one must set it again.
  ListObjectRows(layer, texts, ObjectEdit.ListRows);
  ui->Sktch_LstBox->clear();
  ui->Sktch_LstBox->addItems(texts);
  ui->Sktch_XVec->setEnabled(ui->Sktch_LstBox->count() > 0);
}

void TDsnPnl_Sketch::SelectObject(int index, bool selectRow) {
  layer_struct* layer = LayerAt(ActiveLayer);
  // Only an object of the active layer can be selected, and that layer must hold objects.
  // Otherwise the method returns before touching the selection or the boxes.
  if (!layer || layer->Kind != LayerObjects || index < 0 || index >= int(layer->Objects.size()))
    return;
  ObjectEdit.Handle = HandleJustSelected;
  ObjectEdit.Selected = index;
  ObjectEdit.Layer = ActiveLayer;
  const vectortype_struct& o = layer->Objects[size_t(index)];
  ObjectEdit.AnchorX = o.X1.empty() ? 0 : o.X1[0];
  ObjectEdit.AnchorY = o.Y1.empty() ? 0 : o.Y1[0];
  // This unticks the arrow head box, so it must run before the object's own arrow head is shown
  // below.
  EnableGroupsForKind(o.Kind);
  // Showing the object's settings must leave the object as it is.
  loading_ = true;
  SetPenColour(o.PenColour);
  // An object without a stored width shows 1, and a width of 300 shows as 255. The clamping
  // affects the boxes only, as loading_ keeps the object unchanged.
  ui->Sktch_PnWdUD->setValue(o.PenWidth.empty() ? 1 : std::clamp(int(o.PenWidth[0]), 1, 255));
  ui->Sk_PnStyleCombo->setCurrentIndex(std::clamp(int(o.PenStyle), 0, int(PenStyles.size()) - 1));
  ui->Sk_BrStyleCombo->setCurrentIndex(std::clamp(int(o.BrushStyle), 0, CustomBrush));
  SetBrushColour(o.BrushColour);
  // Other styles carry no usable pattern number (ApplyStyleToObject stores -1 for them), so the
  // bar then keeps its position.
  if (o.BrushStyle == CustomBrush) ui->BrushBar->setValue(o.BrushPattern);
  if (o.Kind == ObjectLine) {
    ui->cbArwHd->setEnabled(true);
    ui->cbArwHd->setChecked(o.ArrowHead != 0);
  }
  if (o.Kind == ObjectText) {
    ui->Sktch_AngleUD->setValue(std::clamp(int(o.Angle), 0, 360));
    ui->Sktch_EdtBx->setText(QString::number(ui->Sktch_AngleUD->value()));
    const int height = o.FontSize.empty() ? DefaultTextHeight() : o.FontSize[0];
    // The text object's font also becomes the one for new texts, and later style edits write these
    // values back to it.
    ObjectEdit.FontSizes = {height, height};
    ObjectEdit.FontName = o.FontName;
    ObjectEdit.FontStyle = o.FontStyle;
    ui->Sktch_TxtBox->setText(o.Text);
  }
  loading_ = false;
  // Kinds 0 to 3 become modes 200 to 203, so Kind 2 gives 202. It is set before ShowToolStatus,
  // which reads DesignMode to choose the button and status text.
  DesignMode = 200 + std::clamp(int(o.Kind), 0, 3);
  if (selectRow) SelectListRowOf(index);
  ShowToolStatus();
  UpdateBrushPreview();
  main_.RedrawMap();
}

// Leaves the current row alone when the object is not listed. Setting the row from code sends no
// itemClicked, so SelectObject is not called again.
void TDsnPnl_Sketch::SelectListRowOf(int object) {
  for (int row = 0; row < int(ObjectEdit.ListRows.size()); ++row)
    if (ObjectEdit.ListRows[size_t(row)] == object) {
      ui->Sktch_LstBox->setCurrentRow(row);
      return;
    }
}

// Tries the change on a copy and compares it with the object. Setting an angle of 90 on an object
// that already has 90 returns false, with no undo step and no change mark. False is also the
// answer when nothing is selected, so callers can use the result to decide whether to redraw.
bool TDsnPnl_Sketch::ChangeSelected(const QString& caption, bool snapshot,
                                    const std::function<void(vectortype_struct&)>& change) {
  vectortype_struct* object = SelectedObject();
  if (!object) return false;
  vectortype_struct changed = *object;
  change(changed);
  if (SameObject(changed, *object)) return false;
  if (snapshot) {
    // Taken before the copy is written back, so undo finds the old values.
    TakeMapSnapshot(caption);
    object = SelectedObject();  // the snapshot leaves the layers as they are; look again
    if (!object) return false;
  }
  *object = std::move(changed);
  MapChanged = 1;
  return true;
}

int TDsnPnl_Sketch::ApplyStyleToObject(bool snapshot) {
  // With nothing selected the settings are only kept for the next object, and the preview is all
  // there is to renew.
  if (ObjectEdit.Selected < 0) return UpdateBrushPreview();
  if (!SelectedObject()) return -1;
  const int brushStyle = ui->Sk_BrStyleCombo->currentIndex();
  ChangeSelected(QStringLiteral("Object Style"), snapshot, [&](vectortype_struct& o) {
    // The point lists are brought to two entries, with 0 for missing ones: {5} becomes {5, 0}.
    // Width and font size are then given two equal entries.
    if (o.X1.size() != 2) {
      for (ObjectLevelValues* list : {&o.X1, &o.Y1, &o.X2, &o.Y2}) list->resize(2, 0);
      o.PenWidth = {2, 2};
      o.FontSize = {ObjectEdit.FontSizes[0], ObjectEdit.FontSizes[0]};
    }
    o.PenColour = penColour_;
    o.PenStyle = ui->Sk_PnStyleCombo->currentIndex();
    const int width = ui->Sktch_PnWdUD->value();
    o.PenWidth = {width, width};
    o.BrushStyle = brushStyle;
    o.BrushColour = brushColour_;
    o.BrushPattern = brushStyle == CustomBrush ? ui->BrushBar->value() : -1;
    // The mode decides which special fields are written, so restyling in rectangle mode leaves
    // arrow head, text and font as they are.
    if (DesignMode == 200) o.ArrowHead = ui->cbArwHd->isChecked() ? 1 : 0;
    if (DesignMode == 203) {
      o.Angle = ui->Sktch_AngleUD->value();
      o.Text = ui->Sktch_TxtBox->text();
      o.FontName = ObjectEdit.FontName;
      o.FontStyle = ObjectEdit.FontStyle;
      o.FontSize = {ObjectEdit.FontSizes[0], ObjectEdit.FontSizes[0]};
    }
  });
  main_.RedrawMap();
  // Runs after the change because it reads the object's new BrushStyle to decide whether to hand
  // over the custom picture.
  return UpdateBrushPreview();
}

// Runs at each edit of the text box, so each differing text is its own undo step. Outside text
// mode the box does not touch the selected object.
void TDsnPnl_Sketch::ApplyText() {
  if (loading_ || DesignMode != 203) return;
  const QString text = ui->Sktch_TxtBox->text();
  if (ChangeSelected(QStringLiteral("Object Text"), true,
                     [&](vectortype_struct& o) { o.Text = text; })) {
    // The list is rebuilt after the text has changed, which drops the current row; the next call
    // puts it back on the same object.
    FillObjectList(ObjectEdit.Layer);
    SelectListRowOf(ObjectEdit.Selected);
    main_.RedrawMap();
  }
}

void TDsnPnl_Sketch::ApplyAngle() {
  if (loading_ || DesignMode != 203) return;
  const int angle = ui->Sktch_AngleUD->value();
  if (ChangeSelected(QStringLiteral("Object Style"), true,
                     [&](vectortype_struct& o) { o.Angle = angle; }))
    main_.RedrawMap();
}

void TDsnPnl_Sketch::btnFontClick() {
  QFont initial(ObjectEdit.FontName.isEmpty() ? QStringLiteral("Arial") : ObjectEdit.FontName);
  initial.setPixelSize(std::max(ObjectEdit.FontSizes.empty() ? 8 : ObjectEdit.FontSizes[0], 1));
  initial.setBold(ObjectEdit.FontStyle & FontStyleBold);
  initial.setItalic(ObjectEdit.FontStyle & FontStyleItalic);
  initial.setUnderline(ObjectEdit.FontStyle & FontStyleUnderline);
  initial.setStrikeOut(ObjectEdit.FontStyle & FontStyleStrikeOut);
  const std::optional<QFont> chosen = Dialogs().chooseFont(initial);
  if (!chosen) return;
  // Qt gives -1 as pixel size for a font set in points. A 12 point font then yields the height 12,
  // and the result is never below 1.
  int height = chosen->pixelSize();
  if (height <= 0) height = chosen->pointSize();
  height = std::max(height, 1);
  uint8_t style = 0;
  if (chosen->bold()) style |= FontStyleBold;
  if (chosen->italic()) style |= FontStyleItalic;
  if (chosen->underline()) style |= FontStyleUnderline;
  if (chosen->strikeOut()) style |= FontStyleStrikeOut;
  // Stored even when no object is selected, so that the next new text takes this font. A cancelled
  // dialog has returned before this point.
  ObjectEdit.FontName = chosen->family();
  ObjectEdit.FontSizes = {height, height};
  ObjectEdit.FontStyle = style;
  ChangeSelected(QStringLiteral("Object Font"), true, [&](vectortype_struct& o) {
    o.FontName = ObjectEdit.FontName;
    o.FontSize = {height, height};
    o.FontStyle = style;
  });
  main_.RedrawMap();
}

// Swaps the object with the one listed above it; the top row has none and is left alone. If
// ListRows is {2, 1, 0} and row 1 is current, objects 1 and 2 trade places. With the same rows
// after the refill, the moved object is now number 2, in row 0, which is why row - 1 is selected.
void TDsnPnl_Sketch::MoveSelectedUp() {
  const int row = ui->Sktch_LstBox->currentRow();
  const int layer = ObjectEdit.Layer;
  const layer_struct* l = LayerAt(layer);
  if (!l || l->Objects.empty() || row <= 0 || row >= int(ObjectEdit.ListRows.size())) return;
  TakeMapSnapshot(QStringLiteral("Object Order"));
  SwapObjects(ObjectEdit.ListRows[size_t(row)], ObjectEdit.ListRows[size_t(row - 1)], layer);
  MapChanged = 1;
  FillObjectList(layer);
  ui->Sktch_LstBox->setCurrentRow(row - 1);
  SelectObject(ObjectEdit.ListRows[size_t(row - 1)], false);
  main_.RedrawMap();
}

void TDsnPnl_Sketch::MoveSelectedDown() {
  const int row = ui->Sktch_LstBox->currentRow();
  const int layer = ObjectEdit.Layer;
  // Three rows give 2, so the bottom row cannot move further. An empty list gives -1, and the test
  // below then turns any row away.
  const int last = int(ObjectEdit.ListRows.size()) - 1;
  if (!LayerAt(layer) || row < 0 || row >= last) return;
  TakeMapSnapshot(QStringLiteral("Object Order"));
  SwapObjects(ObjectEdit.ListRows[size_t(row)], ObjectEdit.ListRows[size_t(row + 1)], layer);
  MapChanged = 1;
  FillObjectList(layer);
  ui->Sktch_LstBox->setCurrentRow(row + 1);
  SelectObject(ObjectEdit.ListRows[size_t(row + 1)], false);
  main_.RedrawMap();
}

void TDsnPnl_Sketch::DeleteSelected() {
  const int row = ui->Sktch_LstBox->currentRow();
  const int layer = ObjectEdit.Layer;
  if (!LayerAt(layer) || row < 0 || row >= int(ObjectEdit.ListRows.size())) return;
  TakeMapSnapshot(QStringLiteral("Delete Object"));
  DeleteObject(ObjectEdit.ListRows[size_t(row)], layer);
  MapChanged = 1;
  // Deleting can shift the indices of other objects, so ListRows is rebuilt before it is used
  // again.
  FillObjectList(layer);
  ObjectEdit.Handle = HandleNewObject;
  // Cleared first because the old index may now mean another object or none. If no row is left, or
  // SelectObject refuses the first one, nothing stays selected.
  ObjectEdit.Selected = -1;
  if (!ObjectEdit.ListRows.empty()) {
    ui->Sktch_LstBox->setCurrentRow(0);
    SelectObject(ObjectEdit.ListRows[0], true);
  }
  main_.RedrawMap();
}

void TDsnPnl_Sketch::ChooseTool(int mode) {
  DesignMode = mode;
  ObjectEdit.Handle = HandleNewObject;
  // Dropping the selection before the groups are set keeps the brush preview from handing its
  // picture to the object selected before.
  ObjectEdit.Selected = -1;
  switch (mode) {
    case 200: EnableGroupsForKind(ObjectLine); break;
    case 201: EnableGroupsForKind(ObjectRectangle); break;
    case 202: EnableGroupsForKind(ObjectEllipse); break;
    case 203:
      EnableGroupsForKind(ObjectText);
      ui->Sktch_TxtBox->setEnabled(true);
      if (ObjectEdit.FontName.isEmpty()) ObjectEdit.FontName = QStringLiteral("Arial");
      ObjectEdit.FontSizes = {DefaultTextHeight(), DefaultTextHeight()};
      // Keeps ApplyText from treating this starting text as an edit.
      loading_ = true;
      ui->Sktch_TxtBox->setText(QStringLiteral("New Text"));
      loading_ = false;
      break;
    case 205:
      // Picking starts on the layer that is active now, not on the one of the last selection.
      ObjectEdit.Layer = ActiveLayer;
      ui->cbArwHd->setEnabled(false);
      ui->cbArwHd->setChecked(false);
      break;
    default: break;
  }
  if (mode != 200) {
    ui->cbArwHd->setEnabled(false);
    ui->cbArwHd->setChecked(false);
  }
  ShowToolStatus();
  main_.RedrawMap();
}

// Starts with everything off and enables what the kind uses, so an unknown kind leaves all of it
// disabled. Unticking the arrow head box here sends no clicked signal and thus restyles nothing.
void TDsnPnl_Sketch::EnableGroupsForKind(int kind) {
  ui->Sktch_TxtGB->setEnabled(false);
  ui->Sktch_PnGB->setEnabled(false);
  ui->Sktch_BrGB->setEnabled(false);
  ui->cbArwHd->setEnabled(false);
  ui->cbArwHd->setChecked(false);
  switch (kind) {
    case ObjectLine:
      ui->Sktch_PnGB->setEnabled(true);
      ui->cbArwHd->setEnabled(true);
      break;
    case ObjectRectangle:
    case ObjectEllipse:
      ui->Sktch_PnGB->setEnabled(true);
      ui->Sktch_BrGB->setEnabled(true);
      UpdateBrushPreview();
      break;
    case ObjectText: ui->Sktch_TxtGB->setEnabled(true); break;
    default: break;
  }
}

// Returns 0 unless the selected object has the custom brush; then the picture is handed to that
// object and the result of SetObjectBrushBitmap is returned. So this is more than a display step
// and depends on the current selection.
int TDsnPnl_Sketch::UpdateBrushPreview() {
  const int item = ui->Sk_BrStyleCombo->currentIndex();
  QImage preview(50, 50, QImage::Format_RGB32);
  if (item < CustomBrush) {
    preview.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&preview);
    painter.setPen(QPen(ColourOf(penColour_), 1));
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern,  Qt::NoBrush,
                                            Qt::BDiagPattern,  Qt::FDiagPattern,
                                            Qt::CrossPattern,  Qt::DiagCrossPattern,
                                            Qt::HorPattern,    Qt::VerPattern};
    // A combo box with no current entry gives -1, which is drawn as solid.
    painter.setBrush(QBrush(ColourOf(brushColour_), styles[std::max(item, 0)]));
    // With a pen one pixel wide, a 49 by 49 rectangle covers pixels 0 to 49 and so frames the
    // whole picture.
    painter.drawRect(0, 0, 49, 49);
    painter.end();
    ui->BrushImg->setPixmap(QPixmap::fromImage(preview));
    ui->BrushBar->setEnabled(false);
    return 0;
  }
  const QImage pattern = ObjectBrushPicture(ui->BrushBar->value(), penColour_, brushColour_);
  ui->BrushBar->setEnabled(true);
  if (pattern.isNull()) {
    preview.fill(QColor(0xC0, 0xC0, 0xC0));
    ui->BrushImg->setPixmap(QPixmap::fromImage(preview));
    return 0;
  }
  ObjectEdit.PatternImage = pattern.convertToFormat(QImage::Format_RGB888);
  // Only the preview is scaled to 50 by 50; PatternImage keeps the pattern's own size.
  ui->BrushImg->setPixmap(QPixmap::fromImage(pattern.scaled(50, 50)));
  if (SelectedObject() && SelectedObject()->BrushStyle == CustomBrush)
    return SetObjectBrushBitmap(ObjectEdit.PatternImage, ObjectEdit.Selected, ObjectEdit.Layer);
  return 0;
}

void TDsnPnl_Sketch::ShowToolStatus() {
  // The tool buttons show the tool in force, also after a pick switched it.
  QToolButton* buttons[] = {ui->Sktch_Line, ui->Sktch_Box,    ui->Sktch_Ellipse,
                            ui->Sktch_Txt,  ui->Sktch_GrbClr, ui->Sktch_Pick};
  // Mode 204 gives buttons[4], the colour grabber. The range test keeps other modes from indexing
  // past the array. setChecked sends no clicked signal, so ChooseTool does not run again.
  if (DesignMode >= 200 && DesignMode <= 205) buttons[DesignMode - 200]->setChecked(true);
  switch (DesignMode) {
    case 200: main_.SetStatusText(QStringLiteral("Draw Lines")); break;
    case 201: main_.SetStatusText(QStringLiteral("Draw Rectangle")); break;
    case 202: main_.SetStatusText(QStringLiteral("Draw Ellipse")); break;
    case 203: main_.SetStatusText(QStringLiteral("Add Text")); break;
    case 204: main_.SetStatusText(QStringLiteral("Pick Color")); break;
    case 205: main_.SetStatusText(QStringLiteral("Select Vector")); break;
    default: break;
  }
}

// Changes the setting and its swatch only. The selected object takes the colour when
// ApplyStyleToObject runs next.
void TDsnPnl_Sketch::SetPenColour(TColor colour) {
  penColour_ = colour;
  FillImageWithColor(ui->imgPClr, colour);
}

void TDsnPnl_Sketch::SetBrushColour(TColor colour) {
  brushColour_ = colour;
  FillImageWithColor(ui->imgBClr, colour);
}

// Handles presses on the two swatches and the palette, and returns true for them so that they go
// no further. Other events and widgets are passed to the base class.
bool TDsnPnl_Sketch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (watched == ui->imgPClr || watched == ui->imgBClr) {
    const bool pen = watched == ui->imgPClr;
    const std::optional<TColor> colour = Dialogs().chooseColor(pen ? penColour_ : brushColour_);
    // A cancelled dialog gives no colour, and both setting and object stay as they were.
    if (colour) {
      if (pen) SetPenColour(*colour);
      else SetBrushColour(*colour);
      ApplyStyleToObject();
    }
    return true;
  }
  if (watched == ui->Sk_ColorGrid) {
    const QPoint at = mouse->position().toPoint();
    const QImage& palette = EnsurePaletteImage();
    // A press outside the palette picture is swallowed without choosing a colour.
    if (palette.isNull() || !palette.valid(at)) return true;
    const TColor colour = RgbToTColor(palette.pixel(at));
    // The left button sets the pen colour, and any other button the brush colour.
    if (mouse->button() == Qt::LeftButton) SetPenColour(colour);
    else SetBrushColour(colour);
    ApplyStyleToObject();
    main_.RedrawMap();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
