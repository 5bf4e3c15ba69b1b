/*
 * Steps through the zoom levels and returns the choice as the dialog's result code; chosen stays
 * between 0 and highest, and ShowLevel refreshes label and buttons after each step.
 */
#include "TMapGetPinToLvl.h"

#include "MapViewState.h"
#include "TerrainSetLink.h"
#include "ui_TMapGetPinToLvl.h"

#include <algorithm>

TMapGetPinToLvl::TMapGetPinToLvl(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMapGetPinToLvl>()) {
  ui->setupUi(this);
  // Levels count from 0 but are shown from 1: three levels give highest 2 and labels 1 to 3. A
  // count of 0 is held at highest 0, as the clamp below needs an upper bound not under its lower
  // one.
  highest = std::max(0, TerrainZoomLevelCount() - 1);
  chosen = std::clamp(ZoomLevel, 0, highest);
  connect(ui->QZmP, &QToolButton::clicked, this, [this] { QZmPClick(); });
  connect(ui->QZmM, &QToolButton::clicked, this, [this] { QZmMClick(); });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { done(chosen + 1); });
  connect(ui->btnCancel, &QPushButton::clicked, this, [this] { done(-1); });
  ShowLevel();
}

TMapGetPinToLvl::~TMapGetPinToLvl() = default;

void TMapGetPinToLvl::ShowLevel() {
  ui->QZmP->setEnabled(chosen < highest);
  ui->QZmM->setEnabled(chosen > 0);
  ui->lblZmScale->setText(QStringLiteral("Level: ") + QString::number(chosen + 1));
}

void TMapGetPinToLvl::QZmPClick() {
  chosen = std::min(chosen + 1, highest);
  ShowLevel();
}

void TMapGetPinToLvl::QZmMClick() {
  chosen = std::max(chosen - 1, 0);
  ShowLevel();
}
