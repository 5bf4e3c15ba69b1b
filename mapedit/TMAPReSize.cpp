#include "TMAPReSize.h"

#include "DialogSeam.h"
#include "FileLimits.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "MapResizeSupport.h"
#include "TerrainSetLink.h"
#include "ui_TMAPReSize.h"

#include <QApplication>
#include <QCursor>

namespace {
void SizeError(const char* what) {
  Dialogs().standardMessage(QStringLiteral("Size Error! \n\rThe new map size would ") +
                                QLatin1String(what) +
                                QStringLiteral("  Please  \n\radjust the sizes and try again, or Cancel."),
                            MessageKind::Error, {StandardButton::Ok});
}
}  // namespace

TMAPReSize::TMAPReSize(TMainForm& form, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPReSize>()), mainForm(form) {
  ui->setupUi(this);
  ui->Label9->setText(QStringLiteral("Current Playing Area Measurements (W x H): ") +
                      QString::number(MapData.Columns) + QStringLiteral("  x  ") +
                      QString::number(MapData.Rows));
  // The edge before the staggered columns (rows) moves by pairs, so the stagger stays as it was;
  // every other edge moves by the count in its box.
  for (QSpinBox* s : {ui->UpDownTop, ui->UpDownBottom, ui->UpDownLeft, ui->UpDownRight})
    s->setSingleStep(MovesByPairs(s) ? 2 : 1);
  for (QRadioButton* b : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4,
                          ui->RadioButton5, ui->RadioButton6, ui->RadioButton7, ui->RadioButton8})
    connect(b, &QRadioButton::clicked, this, [this] { UpdatePictureOption(); });
  connect(ui->OK, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(ui->CancelButton, &QPushButton::clicked, this, [this] { reject(); });
  UpdatePictureOption();
}

TMAPReSize::~TMAPReSize() = default;

bool TMAPReSize::MovesByPairs(const QSpinBox* box) const {
  // Vertical hexes stagger their odd columns: a column more or less at the left swaps which
  // columns are odd. Horizontal hexes do the same with their rows at the top.
  const int grid = TerrainGridType();
  return (grid == 1 && box == ui->UpDownLeft) || (grid == 2 && box == ui->UpDownTop);
}

void TMAPReSize::UpdatePictureOption() {
  // Pictures can only be cut when every edge shrinks.
  const bool anyAdd = ui->RadioButton1->isChecked() || ui->RadioButton3->isChecked() ||
                      ui->RadioButton5->isChecked() || ui->RadioButton7->isChecked();
  ui->XBaseBmps->setEnabled(!anyAdd);
  if (anyAdd) ui->XBaseBmps->setChecked(false);
}

void TMAPReSize::OKClick() {
  const QString name = ui->Edit1->text();
  if (name.isEmpty()) return;
  if (!IsUsableMapName(name)) {
    Dialogs().standardMessage(QStringLiteral("The map name may not name a folder."), MessageKind::Error,
                              {StandardButton::Ok});
    return;
  }
  // The count in each box is the count applied: an odd count at an edge that moves by pairs is
  // refused rather than quietly lowered.
  for (QSpinBox* s : {ui->UpDownTop, ui->UpDownLeft}) {
    if (!MovesByPairs(s) || s->value() % 2 == 0) continue;
    const bool columns = s == ui->UpDownLeft;
    Dialogs().standardMessage(
        QStringLiteral("Size Error! \n\rOn this map the %1 edge moves by an even number of %2, "
                       "so that every hex keeps its neighbours.  Please  \n\radjust the sizes "
                       "and try again, or Cancel.")
            .arg(columns ? QStringLiteral("left") : QStringLiteral("top"),
                 columns ? QStringLiteral("columns") : QStringLiteral("rows")),
        MessageKind::Error, {StandardButton::Ok});
    return;
  }
  const auto count = [](QSpinBox* s, QRadioButton* trim) {
    const int n = s->value();
    return trim->isChecked() ? -n : n;
  };
  const int top = count(ui->UpDownTop, ui->RadioButton6);
  const int bottom = count(ui->UpDownBottom, ui->RadioButton4);
  const int left = count(ui->UpDownLeft, ui->RadioButton2);
  const int right = count(ui->UpDownRight, ui->RadioButton8);
  const long long width = static_cast<long long>(MapData.Columns) + left + right;
  const long long height = static_cast<long long>(MapData.Rows) + top + bottom;
  if (width * height > MaxResizedMapHexes) {
    SizeError("exceed the 63,000 hex limit.");
    return;
  }
  if (width < 5) {
    SizeError("be less than 5 hexes wide.");
    return;
  }
  if (height < 5) {
    SizeError("be less than 5 hexes high.");
    return;
  }
  const bool pictures = ui->XBaseBmps->isChecked();
  if (!ConfirmResultFiles(name, pictures, windowTitle())) return;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  const KeptZoom zoom;
  RecordMapEdit(QStringLiteral("Resize Map"));
  const picture_trim_struct trim = PictureTrimFor(name);
  const picture_trim_struct* cut = pictures ? &trim : nullptr;
  if (top < 0) TrimRowsTop(top, cut);
  if (bottom < 0) TrimRowsBottom(bottom, cut);
  if (left < 0) TrimColumnsLeft(left, cut);
  if (right < 0) TrimColumnsRight(right, cut);
  if (top > 0) AddRowsTop(top);
  if (bottom > 0) AddRowsBottom(bottom);
  if (left > 0) AddColumnsLeft(left);
  if (right > 0) AddColumnsRight(right);
  SaveResizedMap(mainForm, name, zoom, cut);
  QApplication::restoreOverrideCursor();
  accept();
}
