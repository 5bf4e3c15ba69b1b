/*
 * Lets the user pick one tile from a list kept in globals outside the dialog. Showing the dialog
 * runs FormActivate, which fills the grid from TileFilePaths and selects the first row; SelectRow
 * then sets selectedTile and draws the preview. Row numbers are indexes into TileFilePaths, so the
 * grid has to be refilled after each scan. Closing through "Add Selected" or "Cancel" sets
 * ChosenTilePath before the dialog ends.
 */
#include "TGEOLoadTile.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"
#include "TileFolder.h"
#include "WindowPlacement.h"
#include "ui_TGEOLoadTile.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableWidgetItem>
#include <algorithm>

TGEOLoadTile::TGEOLoadTile(QWidget* owner, std::function<void()> generateTileImages)
    : QDialog(owner), ui(std::make_unique<Ui::TGEOLoadTile>()),
      generateTileImages_(std::move(generateTileImages)) {
  ui->setupUi(this);
  ui->GeoGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->GeoGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->GeoGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->GeoGrid->verticalHeader()->hide();
  connect(ui->GeoGrid, &QTableWidget::cellClicked, this, [this](int row, int) { GeoGridClick(row); });
  connect(ui->GeoGrid, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { GeoGridDblClick(row); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ui->Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  // The picture box reports its own resizes through eventFilter, which fits the preview again.
  ui->Image1->installEventFilter(this);
  SaveRestoreFormPlacement(this, false, 2);
  // The list survives from one pick to the next; a folder is read again only when asked.
  if (TileFilePaths.isEmpty()) ScanTileFolder();
}

TGEOLoadTile::~TGEOLoadTile() = default;

void TGEOLoadTile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TGEOLoadTile::FormActivate() {
  // Cleared first, so that an empty folder leaves -1 and Button2Click then adds nothing.
  selectedTile = -1;
  FillTileList();
  ui->Label1->setText(TileFolder);
  if (!TileFilePaths.isEmpty()) SelectRow(0);
}

bool TGEOLoadTile::eventFilter(QObject* watched, QEvent* event) {
  // The preview is fitted to the picture box, which the layout sizes after the dialog's resize.
  // Fitted once the layout is done: a new picture changes the box's size hint, and doing that
  // inside the layout's own pass left the box outside the dialog.
  if (watched == ui->Image1 && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(this, [this] { ShowTilePreview(); }, Qt::QueuedConnection);
  return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, so the window's place is stored whichever way the dialog
// closes.
void TGEOLoadTile::done(int result) {
  SaveRestoreFormPlacement(this, true, 2);
  QDialog::done(result);
}

void TGEOLoadTile::FillTileList() {
  QTableWidget* grid = ui->GeoGrid;
  const QSignalBlocker quiet(grid);
  // clear() removes the headings as well as the cells, which is why the labels are set again on
  // each fill.
  grid->clear();
  grid->setColumnCount(3);
  grid->setHorizontalHeaderLabels({QStringLiteral("Tile"), QStringLiteral("SIZE"), QStringLiteral("INFO")});
  grid->setColumnWidth(0, 100);
  grid->setColumnWidth(1, 50);
  grid->setColumnWidth(2, 200);
  const int count = int(TileFilePaths.size());
  grid->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    const QString name = ChangeFileExt(ExtractFileName(TileFilePaths[i]), QString()).toUpper();
    grid->setItem(i, 0, new QTableWidgetItem(name));
    // value(i) gives an empty text when there is no entry i, so a tile without a size or
    // description still gets its row.
    grid->setItem(i, 1, new QTableWidgetItem(TileSizeTexts.value(i)));
    grid->setItem(i, 2, new QTableWidgetItem(TileDescriptions.value(i).toUpper()));
  }
  // The size shows whole ("(20,15)"), however wide the font.
  grid->resizeColumnToContents(1);
  grid->setColumnWidth(1, std::max(grid->columnWidth(1), 50));
  grid->setEnabled(count > 0);
}

// The picture is the file beside the tile with the same name and the extension .BMP, found
// whatever the case of its letters. It is fitted to the box's present size, so this has to run
// again when the box changes.
void TGEOLoadTile::ShowTilePreview() {
  if (selectedTile < 0 || selectedTile >= int(TileFilePaths.size())) return;
  const QString picture = FindPathNoCase(ChangeFileExt(TileFilePaths[selectedTile], QStringLiteral(".BMP")));
  if (picture.isEmpty() || !QFileInfo(picture).isFile()) return;
  const QImage image(picture);
  if (image.isNull()) return;
  const QSize room = ui->Image1->size();
  ui->Image1->setPixmap(QPixmap::fromImage(CreateFittedBitmap(image, room.width(), room.height())));
}

void TGEOLoadTile::SelectRow(int row) {
  // Stored even when the row is not in the grid: SelectRow(-1) means no tile, and ShowTilePreview
  // checks the range itself.
  selectedTile = row;
  if (row >= 0 && row < ui->GeoGrid->rowCount()) {
    const QSignalBlocker quiet(ui->GeoGrid);
    ui->GeoGrid->selectRow(row);
  }
  ShowTilePreview();
}

void TGEOLoadTile::GeoGridClick(int row) { SelectRow(row); }

void TGEOLoadTile::GeoGridDblClick(int row) {
  GeoGridClick(row);
  Button2Click();
}

// With no valid selection this ends like "Cancel": the path is emptied, so a choice from an
// earlier use of the dialog is not taken again.
void TGEOLoadTile::Button2Click() {
  if (!TileFilePaths.isEmpty() && selectedTile >= 0 && selectedTile < int(TileFilePaths.size())) {
    ChosenTilePath = TileFilePaths[selectedTile];
    accept();
    return;
  }
  ChosenTilePath.clear();
  reject();
}

void TGEOLoadTile::Button3Click() {
  ChosenTilePath.clear();
  reject();
}

void TGEOLoadTile::Button1Click() {
  // The browse box starts in the program's folder when the current tile folder no longer exists.
  const QString start = FolderExistsSafe(TileFolder) ? TileFolder : ProgramFolder;
  const std::optional<QString> chosen = Dialogs().chooseFolder(QStringLiteral("Select Tile Folder"), start);
  if (chosen && !chosen->isEmpty()) {
    TileFolder = WithTrailingSlash(*chosen);
    ui->Label1->setText(TileFolder);
    // Runs after TileFolder is set and before the scan, so the list is read once the command has
    // finished.
    if (generateTileImages_) generateTileImages_();
  }
  // Done even when the folder choice was cancelled, which makes the button a way to reread the
  // current folder.
  ScanTileFolder();
  FillTileList();
  SelectRow(TileFilePaths.isEmpty() ? -1 : 0);
}
