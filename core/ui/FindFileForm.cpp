/*
 * Shows a search's progress and records a request to stop it. The button only sets a flag that the
 * search must read through cancelled(). Nothing here resets that flag, so a new search needs a new
 * window from the installed factory.
 */
#include "FindFileForm.h"

#include "ColorHelpers.h"
#include "ui_TFindFileForm.h"

#include <QLabel>
#include <QPushButton>

TFindFileForm::TFindFileForm(const QString& soughtLabel, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TFindFileForm>()) {
  ui->setupUi(this);
  Label1 = ui->Label1;
  CurrentFile = ui->CurrentFile;
  BitBtn1 = ui->BitBtn1;
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor::fromRgb(TColorToRgb(4998719)));
  setPalette(dark);
  Label1->setText(soughtLabel);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TFindFileForm::~TFindFileForm() = default;

void TFindFileForm::setShown(bool shown) {
  // Repeated calls with an unchanged state do nothing.
  if (shown == isVisible()) return;
  setVisible(shown);
}

void TFindFileForm::setCurrentFolder(const QString& text) { CurrentFile->setText(text); }

void TFindFileForm::BitBtn1Click() { Cancelled = true; }

void InstallFindFileWindow() {
  InstallSearchProgressFactory([](const QString& soughtLabel) -> std::unique_ptr<SearchProgress> {
    return std::make_unique<TFindFileForm>(soughtLabel);
  });
}
