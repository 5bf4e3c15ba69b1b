#include "TPlrLogOn.h"

#include "Bitmaps.h"
#include "Folders.h"
#include "PasswordBox.h"
#include "GameRecords.h"
#include "Paths.h"
#include "PlayerLogOn.h"
#include "ui_TPlrLogOn.h"

#include <QFileInfo>
#include <QPixmap>

TPlrLogOn::TPlrLogOn(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TPlrLogOn>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::Tool);
  connect(ui->btnLogIn, &QPushButton::clicked, this, [this] { btnLogInClick(); });
  connect(ui->btnVisitor, &QPushButton::clicked, this, [this] { btnVisitorClick(); });
  connect(ui->btnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ui->cmboPlr, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    ShowPicture(item >= 0 && item < int(Players.size()) ? Players[size_t(item)].pictureFile
                                                         : QString());
  });
  // Made just before it is shown: opening the dialog logs the previous player off.
  GameVals.loggedOnPlayer = -1;
  FillPlayers();
}

TPlrLogOn::~TPlrLogOn() {
  // What was typed does not stay in the box after the check.
  EmptyPasswordBox(*ui->ebPsw);
}

void TPlrLogOn::FillPlayers() {
  ui->cmboPlr->clear();
  for (const players_struct& player : Players) ui->cmboPlr->addItem(player.name);
  ui->cmboPlr->setCurrentIndex(Players.empty() ? -1 : 0);
  SelectPlayer(ui->cmboPlr->currentIndex());
}

void TPlrLogOn::SelectPlayer(int item) {
  EmptyPasswordBox(*ui->ebPsw);
  const bool valid = item >= 0 && item < int(Players.size());
  ui->ebPsw->setEnabled(valid);
  // The password is what is typed next.
  if (valid) ui->ebPsw->setFocus();
  ShowPicture(valid ? Players[size_t(item)].pictureFile : QString());
  ui->lblInf->setText(QStringLiteral("Info:-"));
}

void TPlrLogOn::ShowPicture(const QString& path) {
  const QString found = path.isEmpty() ? QString() : FindPathNoCase(LocalPath(path));
  QImage picture;
  if (!found.isEmpty() && QFileInfo(found).isFile()) picture = QImage(found);
  if (!picture.isNull()) {
    picture = CreateFittedBitmap(picture, ui->imgPic->width(), ui->imgPic->height());
  } else {
    picture = QImage(ProgramFolder + QStringLiteral("sys images/blank user.bmp"));
  }
  ui->imgPic->setPixmap(QPixmap::fromImage(picture));
}

void TPlrLogOn::btnLogInClick() {
  const int item = ui->cmboPlr->currentIndex();
  if (item < 0 || item >= int(Players.size())) return;
  QString typed = ui->ebPsw->text();
  const bool accepted = PlayerPasswordMatches(item, typed);
  if (!accepted) {
    // Refused: the box keeps what was typed, to be corrected; this copy is only let go.
    WipeText(typed);
    ui->lblInf->setText(QStringLiteral("Password incorrect, try again."));
    return;
  }
  // The box lets go first, so the wipe overwrites the characters it held.
  EmptyPasswordBox(*ui->ebPsw);
  WipeText(typed);
  GameVals.loggedOnPlayer = item;
  accept();
}

void TPlrLogOn::btnVisitorClick() {
  EmptyPasswordBox(*ui->ebPsw);
  GameVals.loggedOnPlayer = -1;
  accept();
}

void TPlrLogOn::reject() {
  EmptyPasswordBox(*ui->ebPsw);
  GameVals.loggedOnPlayer = -1;
  QDialog::reject();
}
