/*
 * Lists a folder's pictures with check boxes, previews the current one, and turns the checked ones
 * into symbols. ShowPicture is the shared step: a change of row, a newly filled list and the
 * import itself go through it, and it leaves the picture in LoadedPicture, where the scaled
 * preview and the import pick it up. LevelWidths and LevelHeights are read from the current set on
 * the first show and give the sizes for both.
 */
#include "SymLoadImages.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "Folders.h"
#include "PictureBox.h"
#include "PictureSymbols.h"
#include "SymbolEdits.h"
#include "SymbolSetModel.h"
#include "ui_TSymLoadImages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

TSymLoadImages::TSymLoadImages(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TSymLoadImages>()) {
  ui->setupUi(this);
  ui->Image->setStretch(false);
  ui->xImg->setStretch(false);
  connect(ui->btnSelectDir, &QPushButton::clicked, this, [this] { btnSelectDirClick(); });
  connect(ui->imgLstCB, &QListWidget::currentRowChanged, this, [this] { imgLstCBClick(); });
  connect(ui->btnSelAll, &QPushButton::clicked, this, [this] { btnSelAllClick(); });
  connect(ui->RadioButton1, &QRadioButton::clicked, this, [this] { ShowScaledPreview(); });
  connect(ui->RadioButton2, &QRadioButton::clicked, this, [this] { ShowScaledPreview(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TSymLoadImages::~TSymLoadImages() = default;

void TSymLoadImages::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

void TSymLoadImages::GreyPreviews() {
  ui->Image->fill(qRgb(128, 128, 128));
  ui->xImg->fill(qRgb(128, 128, 128));
}

void TSymLoadImages::FormActivate() {
  activated_ = true;
  FolderPath = ProgramFolder;
  GetUnitCellSizes(CurrentUnitSet, LevelWidths, LevelHeights);
  if (!LevelWidths.empty())
    ui->xImg->setFixedSize(std::max(1, LevelWidths.back()), std::max(1, LevelHeights.back()));
  SelectedImage = -1;
  ui->Panel1->setEnabled(false);
  GreyPreviews();
}

void TSymLoadImages::btnSelectDirClick() {
  const QString start = QDir(FolderPath).exists() ? FolderPath : ProgramFolder;
  if (const std::optional<QString> chosen = Dialogs().chooseFolder(QStringLiteral("Select Folder"), start)) {
    FolderPath = *chosen;
    // The slash is needed because ShowPicture joins folder and file name directly.
    if (!FolderPath.endsWith(QLatin1Char('/'))) FolderPath += QLatin1Char('/');
    ui->dirLbl->setText(FolderPath);
  }
  // Runs after a cancel too, and then lists the folder in use again. ListedFolder is set together
  // with the list, since ShowPicture reads the listed names from there.
  ImageFiles = ListPictureFiles(FolderPath);
  ListedFolder = FolderPath;
  FillImageList();
}

// Clearing and adding rows can change the current row, and each change would read and show a
// picture. With signals blocked, row 0 becomes current silently and is shown once, by the last
// line.
void TSymLoadImages::FillImageList() {
  ui->imgLstCB->blockSignals(true);
  ui->imgLstCB->clear();
  for (const QString& name : ImageFiles) {
    auto* item = new QListWidgetItem(name, ui->imgLstCB);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  ui->imgLstCB->blockSignals(false);
  if (ImageFiles.isEmpty()) {
    SelectedImage = -1;
    ui->Panel1->setEnabled(false);
    GreyPreviews();
    return;
  }
  SelectedImage = 0;
  ui->Panel1->setEnabled(true);
  ui->imgLstCB->blockSignals(true);
  ui->imgLstCB->setCurrentRow(0);
  ui->imgLstCB->blockSignals(false);
  ShowPicture(ImageFiles[0]);
}

void TSymLoadImages::imgLstCBClick() {
  const QListWidgetItem* item = ui->imgLstCB->currentItem();
  if (item) ShowPicture(item->text());
}

bool TSymLoadImages::ShowPicture(const QString& name) {
  QString error;
  // A failed read leaves LoadedPicture null, so a later ShowScaledPreview does nothing rather than
  // bring back the picture before.
  LoadedPicture = ReadPictureFile(ListedFolder + name, error);
  if (LoadedPicture.isNull()) {
    GreyPreviews();
    Dialogs().systemBox(QStringLiteral("Error"), error);
    return false;
  }
  ui->Image->setPicture(CreateFittedBitmap(LoadedPicture, 320, 320));
  ui->Panel1->setEnabled(true);
  ShowScaledPreview();
  return true;
}

void TSymLoadImages::ShowScaledPreview() {
  if (LoadedPicture.isNull() || LevelWidths.empty()) return;
  QImage scaled;
  // Shows the last level only. The import passes RadioButton2 where this passes RadioButton1, so a
  // change to that choice belongs in both places.
  StretchBitmap(LoadedPicture, scaled, LevelWidths.back(), LevelHeights.back(),
                ui->RadioButton1->isChecked());
  ui->xImg->setPicture(scaled);
}

// One checked file is enough to make the click clear them all: with 1 of 5 checked it leaves 0,
// and the next click checks 5.
void TSymLoadImages::btnSelAllClick() {
  bool any = false;
  for (int i = 0; i < ui->imgLstCB->count(); ++i) any |= ui->imgLstCB->item(i)->checkState() == Qt::Checked;
  for (int i = 0; i < ui->imgLstCB->count(); ++i)
    ui->imgLstCB->item(i)->setCheckState(any ? Qt::Unchecked : Qt::Checked);
}

int TSymLoadImages::ImportCheckedImages() {
  bool anyChecked = false;
  for (int i = 0; i < ui->imgLstCB->count(); ++i)
    anyChecked |= ui->imgLstCB->item(i)->checkState() == Qt::Checked;
  // Leaves before the sizes are looked at, so that closing with nothing checked brings no error
  // message.
  if (!anyChecked) return 0;
  if (!SymbolSetFor(2, -1) || LevelWidths.empty() ||
      std::any_of(LevelWidths.begin(), LevelWidths.end(), [](int w) { return w <= 0; })) {
    // New symbols take the cell sizes of the set's last symbol: without one there are none.
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: The unit set has no symbol to take the cell size from."));
    return 0;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int added = 0;
  for (int i = 0; i < ui->imgLstCB->count(); ++i) {
    if (ui->imgLstCB->item(i)->checkState() != Qt::Checked) continue;
    const QString name = ui->imgLstCB->item(i)->text();
    // Besides showing the file this fills LoadedPicture, which the next call uses. An unreadable
    // file has been reported by then, and the loop goes on with the rest.
    if (!ShowPicture(name)) continue;
    // completeBaseName drops only the last suffix: "tank.v2.png" becomes "tank.v2".
    const int index = AddPictureSymbol(QFileInfo(name).completeBaseName(), LoadedPicture,
                                       LevelWidths, LevelHeights, ui->RadioButton2->isChecked());
    if (index == NoRoomForSymbol) break;  // told once; no later picture fits either
    if (index >= 0) ++added;
  }
  QApplication::restoreOverrideCursor();
  return added;
}

void TSymLoadImages::Button1Click() {
  ImportCheckedImages();
  done(1);
}
