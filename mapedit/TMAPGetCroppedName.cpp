/*
 * Offers CropSelection.Name for editing; Button2 writes the text back and accepts, while Button1
 * rejects and leaves the name as it was, so the dialog result tells the two apart.
 */
#include "TMAPGetCroppedName.h"

#include "CropMode.h"
#include "ui_TMAPGetCroppedName.h"

TMAPGetCroppedName::TMAPGetCroppedName(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPGetCroppedName>()) {
  ui->setupUi(this);
  ui->Edit1->setText(CropSelection.Name);
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { reject(); });
}

TMAPGetCroppedName::~TMAPGetCroppedName() = default;

void TMAPGetCroppedName::Button2Click() {
  CropSelection.Name = ui->Edit1->text();
  accept();
}
