/*
 * Copies the collected MemoLines into a text box once, at construction, so lines added later do
 * not appear.
 */
#include "TQOR_MemoForm.h"

#include "ui_TQOR_MemoForm.h"

TQOR_MemoForm::TQOR_MemoForm(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TQOR_MemoForm>()) {
  ui->setupUi(this);
  ui->Memo1->clear();
  for (const QString& line : MemoLines) ui->Memo1->appendPlainText(line);
  connect(ui->OkBtn, &QPushButton::clicked, this, [this] { accept(); });
}

TQOR_MemoForm::~TQOR_MemoForm() = default;
