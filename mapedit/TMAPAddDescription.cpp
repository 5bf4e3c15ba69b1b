/*
 * Edits a copy of MapDescription in a text box and writes it back on "Ok" if it differs.
 */
#include "TMAPAddDescription.h"

#include "FileTextEntry.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "ui_TMAPAddDescription.h"

TMAPAddDescription::TMAPAddDescription(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPAddDescription>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->Edit1);
  ui->Edit1->setText(MapDescription);
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { reject(); });
}

TMAPAddDescription::~TMAPAddDescription() = default;

void TMAPAddDescription::Button2Click() {
  if (ui->Edit1->text() != MapDescription) {
    // Recorded before the assignment, so undo still gets the old text. An unchanged text skips
    // both and leaves no empty step.
    RecordMapEdit(QStringLiteral("Map Description"));
    MapDescription = ui->Edit1->text();
  }
  accept();
}
