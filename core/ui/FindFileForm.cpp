#include "FindFileForm.h"

#include "ColorHelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFindFileForm::TFindFileForm(const QString& soughtLabel, QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Find File Or Folder"));
  resize(764, 119);
  setAutoFillBackground(true);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor::fromRgb(TColorToRgb(4998719)));
  setPalette(dark);
  Label1 = new QLabel(soughtLabel, this);
  CurrentFile = new QLabel(QStringLiteral("-"), this);
  BitBtn1 = new QPushButton(QStringLiteral("Cancel Search Now"), this);
  Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  CurrentFile->setStyleSheet(QStringLiteral("color: lime; background: transparent;"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(Label1);
  column->addWidget(CurrentFile);
  column->addWidget(BitBtn1, 0, Qt::AlignHCenter);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFindFileForm::setShown(bool shown) {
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
