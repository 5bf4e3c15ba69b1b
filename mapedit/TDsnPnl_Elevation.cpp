#include "TDsnPnl_Elevation.h"

#include "DialogSeam.h"
#include "HelpViewer.h"
#include "HexEditActions.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "Preferences.h"
#include "ui_TDsnPnl_Elevation.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

int AdjustedElevation(int value, int percentage) {
  // The factor is the percentage over 100 rounded to single precision, so 110 % and 120 % lie
  // slightly above 1.1 and 1.2; the product is taken wider than that, so the excess survives
  // and rounds up (10 at 110 % gives 12, 5 at 120 % gives 7).
  const float factor = float(double(percentage) * 0.01);
  const double product = double(float(value)) * double(factor);
  const double up = std::ceil(product);
  if (up > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (up < double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(up);
}

TDsnPnl_Elevation::TDsnPnl_Elevation(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_Elevation>()), main_(main) {
  ui->setupUi(this);
  // The arrows step between 0 and the top of the box's range: a step below ground level (or
  // past the top) stays where it is. A typed elevation is taken as typed.
  ui->Elv_UD->setRange(0, 32000);
  connect(ui->Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  // The arrows step the box; the box's own change sets the current elevation.
  connect(ui->Elv_UD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    if (ui->Edit1->text() != QString::number(value)) ui->Edit1->setText(QString::number(value));
  });
  connect(ui->UpDown1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { ui->Edit2->setText(QString::number(value)); });
  connect(ui->FillMode, &QCheckBox::clicked, this,
          [this](bool on) { SetFillMode(on ? 1 : 0); });
  connect(ui->btnAdjElev, &QPushButton::clicked, this, [this] { btnAdjElevClick(); });
  connect(ui->imgFntClr, &QPushButton::clicked, this, [this] { imgFntClrClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
    if (!help_) help_ = new TGenericHelpForm(window(), QStringLiteral("Design Panel Place Elevation.rtf"));
    help_->show();
    help_->raise();
  });
}

TDsnPnl_Elevation::~TDsnPnl_Elevation() = default;

void TDsnPnl_Elevation::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the panel starts with the set tool; the box then says so too.
  ui->FillMode->setChecked(false);
  SetFillMode(0);
  ShowFontColour();
}

void TDsnPnl_Elevation::SetFillMode(int mode) {
  ui->Memo1->clear();
  if (mode == 1) {
    DesignMode = 11;
    main_.SetStatusText(QStringLiteral("Fill Map Elevations"));
    ui->Memo1->setPlainText(QStringLiteral(
        "Make sure you have the fill area completely enclosed with the current elevation (map "
        "edges are closed sides), then click on any loc inside the area."));
  } else {
    DesignMode = 10;
    main_.SetStatusText(QStringLiteral("Set Hex Elevation"));
    ui->Memo1->setPlainText(QStringLiteral(
        "Click on a hex to set its elevation individually or hold down the mouse button and "
        "drag to 'paint' elevations. "));
  }
}

void TDsnPnl_Elevation::Edit1Change() {
  bool ok = false;
  const QString text = ui->Edit1->text();
  // Digits with one optional leading '-'; a number beyond 32 bits is ignored too.
  static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
  if (!integer.match(text).hasMatch()) return;
  const int value = text.toInt(&ok);
  if (!ok) return;
  CurrentElevation = value;
  ui->Elv_UD->blockSignals(true);
  ui->Elv_UD->setValue(value);
  ui->Elv_UD->blockSignals(false);
}

void TDsnPnl_Elevation::StepElevation(int step) {
  if (step < 0) ui->Elv_UD->stepDown();
  else ui->Elv_UD->stepUp();
}

void TDsnPnl_Elevation::btnAdjElevClick() {
  bool ok = false;
  const QString text = ui->Edit2->text().trimmed();
  static const QRegularExpression integer(QStringLiteral("^[-+]?[0-9]+$"));
  if (!integer.match(text).hasMatch()) return;
  const int percentage = text.toInt(&ok);
  if (!ok) return;
  layer_struct* layer = LayerAt(ActiveLayer);
  if (layer && layer->Kind == LayerElevations) {
    // Scaling every hex at once is worth a way back.
    TakeMapSnapshot(QStringLiteral("Adjust Map Elevation"));
    for (int32_t& e : layer->Elevations) e = AdjustedElevation(e, percentage);
    // Scaled elevations are a change that must be saved.
    MapChanged = 1;
  }
  main_.RedrawMap();
}

void TDsnPnl_Elevation::imgFntClrClick() {
  const std::optional<TColor> colour = Dialogs().chooseColor(Prefs.elevationTextColor);
  if (!colour) return;
  Prefs.elevationTextColor = *colour;
  ShowFontColour();
  main_.RedrawMap();
  SavePreferences();
}

void TDsnPnl_Elevation::ShowFontColour() {
  const QRgb rgb = TColorToRgb(Prefs.elevationTextColor);
  ui->imgFntClr->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                   .arg(QColor(rgb).name()));
}
