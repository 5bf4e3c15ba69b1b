/*
 * Rolls dice, shows the sum and the single values, and passes the same roll to the replay
 * recorder. DiceWindow hands out one kept window, so the spin boxes, results and message last from
 * one showing to the next until EndForHandOver clears the results and the message.
 */
#include "TGMEDice.h"

#include "DesktopLook.h"
#include "DiceRoll.h"
#include "Folders.h"
#include "MapUtilities.h"
#include "ReplayRecording.h"
#include "ui_TGMEDice.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

// A QPointer turns null by itself when the window is destroyed, for instance together with its
// owner, so no dangling window is handed out.
QPointer<TGMEDice> GMEDice;

TGMEDice* DiceWindow(QWidget* owner) {
  return KeptPart(GMEDice, owner, [owner] { return new TGMEDice(owner); });
}

namespace {
// The window's fixed picture: one die showing five.
QPixmap DiePicture() {
  QPixmap picture(64, 64);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The spots lie 14 units either side of the middle at 32, which gives 18 and 46.
  for (const QPointF centre : {QPointF(18, 18), QPointF(46, 18), QPointF(32, 32), QPointF(18, 46),
                               QPointF(46, 46)})
    painter.drawEllipse(centre, 5, 5);
  return picture;
}
}  // namespace

TGMEDice::TGMEDice(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEDice>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::Tool);
  ui->Image1->setPixmap(DiePicture());
  // The up-downs' edit boxes carry the names the rest of the program knows them by.
  ui->udNum->findChild<QLineEdit*>()->setObjectName(QStringLiteral("Edit2"));
  ui->udSides->findChild<QLineEdit*>()->setObjectName(QStringLiteral("Edit1"));
  ui->Memo1->setPlainText(QStringLiteral("Results\n"));
  connect(ui->btnRoll, &QPushButton::clicked, this, [this] { btnRollClick(); });
  connect(ui->edtMsg, &QLineEdit::textChanged, this, [this] { edtMsgChange(); });
  connect(ui->btnAddMsg, &QPushButton::clicked, this, [this] { btnAddMsgClick(); });
  connect(ui->btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
}

TGMEDice::~TGMEDice() = default;

void TGMEDice::ShowModeless() {
  // Subtracting the window's own centre turns the owner's centre into a top left corner: for an
  // owner centred on (500, 400) and a window of 200 by 100, it is (500 - 99, 400 - 49) = (401,
  // 351).
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void TGMEDice::btnRollClick() {
  const int count = ui->udNum->value();
  const int sides = ui->udSides->value();
  // The dice are rolled once; the sum, the text and the record all use this array, so the log
  // matches what was shown.
  const DynamicArray<int> results = RollDice(count, sides);
  int sum = 0;
  QString values;
  for (int value : results) {
    sum += value;
    values += QString::number(value) + QLatin1Char(' ');
  }
  // Without the sound file, or without an audio device, the roll is silent.
  PlaySoundFile(ProgramFolder + QStringLiteral("Sounds/dice.wav"), 1);
  // Only the latest roll stays in the memo. Values 3 and 5 show as "Results: 8" with "3 5" on the
  // line below.
  ui->Memo1->clear();
  ui->Memo1->appendPlainText(QStringLiteral("Results: ") + QString::number(sum));
  ui->Memo1->appendPlainText(values);
  // Kept only in the Game Play view (the recorder decides).
  RecordDiceRoll(count, sides, results);
}

void TGMEDice::edtMsgChange() { ui->btnAddMsg->setEnabled(!ui->edtMsg->text().isEmpty()); }

void TGMEDice::btnAddMsgClick() { RecordDiceMessage(ui->edtMsg->text()); }

void TGMEDice::btnDoneClick() { accept(); }

void TGMEDice::EndForHandOver() {
  if (isVisible()) hide();
  ui->Memo1->setPlainText(QStringLiteral("Results\n"));
  // Clearing typed text sends textChanged, so edtMsgChange also disables the Add button.
  ui->edtMsg->clear();
}
