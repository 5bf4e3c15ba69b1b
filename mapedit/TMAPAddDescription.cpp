#include "TMAPAddDescription.h"

#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "ui_TMAPAddDescription.h"

TMAPAddDescription::TMAPAddDescription(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPAddDescription>()) {
  ui->setupUi(this);
  ui->Edit1->setText(MapDescription);
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { reject(); });
}

TMAPAddDescription::~TMAPAddDescription() = default;

void TMAPAddDescription::Button2Click() {
  if (ui->Edit1->text() != MapDescription) {
    RecordMapEdit(QStringLiteral("Map Description"));
    MapDescription = ui->Edit1->text();
  }
  accept();
}
