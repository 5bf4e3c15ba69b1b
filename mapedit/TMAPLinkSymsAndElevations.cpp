/*
 * Builds an ordered list of terrain symbols, held in elevationLinks, and shades the map by giving
 * each symbol one band of the surveyed elevations. The survey is taken once, in the constructor,
 * and the labels, the bands and the shading all read it. A list edit changes elevationLinks first,
 * then rebuilds the list box from it, then calls UpdateButtons, which reads both and so has to
 * come last. List box rows are used directly as indexes into elevationLinks. Saving and loading
 * share the path in SymElevLinkFile.
 */
#include "TMAPLinkSymsAndElevations.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "Paths.h"
#include "PiecePictures.h"
#include "SymbolOrder.h"
#include "TerrainSetLink.h"
#include "ui_TMAPLinkSymsAndElevations.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {
const QString LinkFileFilterSave = QStringLiteral("QOR Sym/Elev Link Files (*.QEX)|*.QEX|All Files (*.*)|*.*");
const QString LinkFileFilterOpen = QStringLiteral("QOR Sym/Elev Link Files (*.QEX)|*.qex|All Files (*.*)|*.*");

// The empty test comes first, so a path that was never set counts as missing without asking the
// file system.
bool Exists(const QString& path) { return !path.isEmpty() && FileExistsSafe(LocalPath(path)); }
}  // namespace

TMAPLinkSymsAndElevations::TMAPLinkSymsAndElevations(QWidget* owner, std::function<void()> redraw)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPLinkSymsAndElevations>()), redraw_(std::move(redraw)) {
  ui->setupUi(this);
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  OpenFile = file->addAction(QStringLiteral("Open Saved List"));
  OpenFile->setObjectName(QStringLiteral("OpenFile"));
  SaveFile = file->addAction(QStringLiteral("Save Current List"));
  SaveFile->setObjectName(QStringLiteral("SaveFile"));
  layout()->setMenuBar(bar);

  // Row n of SymBox stands for availableSymbols[n]. The row is checked against the array because
  // FillAvailableSymbols empties the array before the widget, and clearing the widget can raise
  // this signal in between.
  connect(ui->SymBox, &QListWidget::itemSelectionChanged, this, [this] {
    const int row = ui->SymBox->currentRow();
    if (!ui->SymBox->selectedItems().isEmpty() && row >= 0 && row < int(availableSymbols.size()))
      ShowSymbol(availableSymbols[size_t(row)], ui->Image1);
    UpdateButtons();
  });
  connect(ui->SymBox, &QListWidget::itemDoubleClicked, this, [this] { AddNowClick(); });
  connect(ui->ListBox, &QListWidget::itemSelectionChanged, this, [this] {
    const int row = ui->ListBox->currentRow();
    if (!ui->ListBox->selectedItems().isEmpty() && row >= 0 && row < int(elevationLinks.size()))
      ShowSymbol(elevationLinks[size_t(row)], ui->Image2);
    UpdateButtons();
  });
  connect(ui->AddNow, &QPushButton::clicked, this, [this] { AddNowClick(); });
  connect(ui->ClearThis, &QPushButton::clicked, this, [this] { ClearThisClick(); });
  connect(ui->Clear, &QPushButton::clicked, this, [this] { ClearAllClick(); });
  connect(ui->Up, &QPushButton::clicked, this, [this] { MoveUpClick(); });
  connect(ui->Down, &QPushButton::clicked, this, [this] { MoveDownClick(); });
  connect(ui->UpdateNow, &QPushButton::clicked, this, [this] { UpdateNowClick(); });
  connect(ui->Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
  connect(OpenFile, &QAction::triggered, this, [this] { LoadLinkFile(); });
  connect(SaveFile, &QAction::triggered, this, [this] { SaveLinkFile(); });

  // Without room for an elevation layer the box has said so, and the dialog has nothing to edit.
  elevationLayer = GetOrCreateLayerOfKind(LayerElevations);
  // With no layer the survey keeps its initial values, which the labels then show, and the
  // negative elevationLayer keeps UpdateNow disabled.
  if (elevationLayer >= 0) {
    survey = SurveyElevations(elevationLayer);
  }
  ui->Label4->setText(QStringLiteral("Min Map Elevation: %1").arg(survey.Min));
  ui->Label5->setText(QStringLiteral("Max Map Elevation: %1").arg(survey.Max));
  ui->Label9->setText(QStringLiteral("No. of Elevation Vals: %1").arg(survey.Values.size()));
  FillAvailableSymbols();
  FillLinkedList();
  UpdateButtons();
}

TMAPLinkSymsAndElevations::~TMAPLinkSymsAndElevations() = default;

// Walks the rows from the top, so the result is ascending whatever order the user clicked in. The
// callers rely on this: front() is the topmost selected row and back() the lowest.
DynamicArray<int> TMAPLinkSymsAndElevations::SelectedRows(QListWidget* list) const {
  DynamicArray<int> rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) rows.push_back(row);
  return rows;
}

// A number outside the loaded symbol set clears the picture instead of leaving the previous symbol
// on view. Other symbols are stretched to 91 by 91 without smoothing.
void TMAPLinkSymsAndElevations::ShowSymbol(int symbol, QLabel* image) {
  if (symbol < 0 || symbol >= TerrainSymbolCount()) {
    image->clear();
    return;
  }
  QImage picture;
  CopySymbolBitmap(1, -1, symbol, -1, picture);
  image->setPixmap(QPixmap::fromImage(
      picture.scaled(91, 91, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void TMAPLinkSymsAndElevations::FillAvailableSymbols() {
  // The first visible row is noted before the rebuild so that the list does not jump back to the
  // top. It is -1 for an empty list, and the test on top below skips both that and row 0.
  const int top = ui->SymBox->indexAt(QPoint(1, 1)).row();
  DynamicArray<int> order;
  // The user's own symbols, in the set's display order.
  ListSymbolsInDisplayOrder(1, 1, order);
  availableSymbols.clear();
  ui->SymBox->clear();
  for (int symbol : order) {
    // Symbols already linked are left out, so adding from this list cannot link the same symbol
    // twice.
    if (std::find(elevationLinks.begin(), elevationLinks.end(), symbol) != elevationLinks.end()) continue;
    availableSymbols.push_back(symbol);
    ui->SymBox->addItem(TerrainSymbolName(symbol));
  }
  if (top > 0 && top < ui->SymBox->count())
    ui->SymBox->scrollToItem(ui->SymBox->item(top), QAbstractItemView::PositionAtTop);
}

void TMAPLinkSymsAndElevations::FillLinkedList() {
  ui->ListBox->clear();
  // A symbol outside the set is shown as its bare number rather than skipped, because a missing
  // row would shift all later rows against elevationLinks.
  for (int symbol : elevationLinks)
    ui->ListBox->addItem(symbol >= 0 && symbol < TerrainSymbolCount() ? TerrainSymbolName(symbol)
                                                                      : QStringLiteral("%1").arg(symbol));
}

// Switches everything off and then enables only what the present state allows. Clear needs just a
// non-empty list, while UpdateNow also needs an elevation layer.
void TMAPLinkSymsAndElevations::UpdateButtons() {
  for (QPushButton* b : {ui->AddNow, ui->ClearThis, ui->Clear, ui->Up, ui->Down, ui->UpdateNow})
    b->setEnabled(false);
  ui->UpdateNow->setDefault(false);
  ui->ElevOfSelectedText->hide();
  if (!ui->SymBox->selectedItems().isEmpty()) ui->AddNow->setEnabled(true);
  if (ui->ListBox->count() > 0 && elevationLayer >= 0) {
    ui->Clear->setEnabled(true);
    ui->UpdateNow->setEnabled(true);
    ui->UpdateNow->setDefault(true);
  } else if (ui->ListBox->count() > 0) {
    ui->Clear->setEnabled(true);
  }
  const DynamicArray<int> selected = SelectedRows(ui->ListBox);
  if (!selected.empty()) {
    ui->ClearThis->setEnabled(true);
    // The selection moves as a block, so its outermost rows decide. With 5 rows and rows 1 and 3
    // selected, both buttons are on; with rows 0 and 3 selected, Up is off although row 3 has room
    // above it.
    ui->Up->setEnabled(selected.front() != 0);
    ui->Down->setEnabled(selected.back() != ui->ListBox->count() - 1);
    ShowSelectedBand(ui->ListBox->currentRow());
  }
  // This also runs while the list is empty, so RangePerSymbol has to accept a count of 0.
  ui->Label7->setText(QStringLiteral("Elevation Range Per Symbol: %1")
                          .arg(RangePerSymbol(survey, int(elevationLinks.size()))));
}

// The band depends on the number of links as well as on the row, so the text goes stale when the
// list grows or shrinks. A current row of -1 shows nothing.
void TMAPLinkSymsAndElevations::ShowSelectedBand(int row) {
  if (row < 0 || row >= int(elevationLinks.size())) return;
  int low = 0, high = 0;
  ElevationBand(survey, int(elevationLinks.size()), row, low, high);
  ui->ElevOfSelectedText->setText(QStringLiteral("Elev of Selected Symbol: %1 - %2").arg(low).arg(high));
  ui->ElevOfSelectedText->show();
}

// Appends the picked symbols at the high end of the list. The links must be extended before
// FillAvailableSymbols runs, since that drops linked symbols and renumbers the rows being read
// here.
void TMAPLinkSymsAndElevations::AddNowClick() {
  for (int row : SelectedRows(ui->SymBox))
    if (row < int(availableSymbols.size())) elevationLinks.push_back(availableSymbols[size_t(row)]);
  FillAvailableSymbols();
  FillLinkedList();
  if (ui->ListBox->count() > 0)
    ui->ListBox->scrollToItem(ui->ListBox->item(ui->ListBox->count() - 1));
  UpdateButtons();
  ui->Image2->clear();
}

void TMAPLinkSymsAndElevations::ClearThisClick() {
  const DynamicArray<int> selected = SelectedRows(ui->ListBox);
  // Erases from the bottom so that the remaining row numbers stay valid. For rows 1 and 3 of A B C
  // D E, D goes first and then B, leaving A C E; going downwards, row 3 would be E by the time it
  // was reached.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (*it < int(elevationLinks.size())) elevationLinks.erase(elevationLinks.begin() + *it);
  FillLinkedList();
  UpdateButtons();
}

void TMAPLinkSymsAndElevations::ClearAllClick() {
  if (Dialogs().standardMessage(QStringLiteral("Really want to clear all existing symbol to elevation links?"),
                                MessageKind::Confirmation,
                                {StandardButton::Ok, StandardButton::Cancel}) != StandardButton::Ok)
    return;
  elevationLinks.clear();
  FillLinkedList();
  UpdateButtons();
}

void TMAPLinkSymsAndElevations::MoveUpClick() {
  const DynamicArray<int> selected = SelectedRows(ui->ListBox);
  if (selected.empty() || selected.front() == 0) return;
  // Swapping from the top keeps the selected symbols in their own order. Rows 1 and 2 of A B C
  // give B A C, then B C A. The test above for row 0 keeps row - 1 from going negative.
  for (int row : selected) std::swap(elevationLinks[size_t(row)], elevationLinks[size_t(row - 1)]);
  FillLinkedList();
  // Rebuilding the list dropped the selection; setting it on the new rows lets the user press the
  // button again to move the same symbols further.
  for (int row : selected) ui->ListBox->item(row - 1)->setSelected(true);
  ui->ListBox->scrollToItem(ui->ListBox->item(selected.front() - 1));
  UpdateButtons();
}

void TMAPLinkSymsAndElevations::MoveDownClick() {
  const DynamicArray<int> selected = SelectedRows(ui->ListBox);
  if (selected.empty() || selected.back() >= int(elevationLinks.size()) - 1) return;
  // The mirror of MoveUpClick, so it has to start at the bottom: rows 0 and 1 of A B C give A C B,
  // then C A B.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    std::swap(elevationLinks[size_t(*it)], elevationLinks[size_t(*it + 1)]);
  FillLinkedList();
  for (int row : selected) ui->ListBox->item(row + 1)->setSelected(true);
  ui->ListBox->scrollToItem(ui->ListBox->item(selected.back() + 1));
  UpdateButtons();
}

void TMAPLinkSymsAndElevations::ApplyElevationShading() {
  if (elevationLayer < 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShadingResult result = ShadingResult::NoLayer;
  // The lambda reports whether shading was applied, so that RecordMapEditIf can tell a real edit
  // from a failed one. The leading :: picks the free function; without it the name would refer to
  // this method.
  RecordMapEditIf(QStringLiteral("Elevation Shading"), [&] {
    result = ::ApplyElevationShading(elevationLayer, survey, elevationLinks);
    return result == ShadingResult::Applied;
  });
  // The wait cursor is taken off before the error box can open, since the box waits for the user.
  QApplication::restoreOverrideCursor();
  if (result == ShadingResult::NoLayer) {
    Dialogs().showMessage(QStringLiteral("Elevation Shading Layer Allocation Error."));
    return;
  }
  if (redraw_) redraw_();
}

// The map is shaded before the question is asked, so Cancel only keeps the dialog open and does
// not take the shading back.
void TMAPLinkSymsAndElevations::UpdateNowClick() {
  ApplyElevationShading();
  const StandardButton answer = Dialogs().standardMessage(
      QStringLiteral("Would you like to save this list to a file?"), MessageKind::Confirmation,
      {StandardButton::Yes, StandardButton::No, StandardButton::Cancel});
  if (answer == StandardButton::Yes) {
    // A failed save keeps the dialog open, so the list is not lost with it.
    if (SaveLinkFile()) accept();
  } else if (answer == StandardButton::No) {
    accept();
  }
}

void TMAPLinkSymsAndElevations::CancelClick() {
  if (Dialogs().standardMessage(QStringLiteral("Really want to Exit?"), MessageKind::Confirmation,
                                {StandardButton::Ok, StandardButton::Cancel}) == StandardButton::Ok)
    reject();
}

// Replaces the remembered path only when no file exists there, so a link file used earlier stays
// the suggestion.
void TMAPLinkSymsAndElevations::UseDefaultLinkFileName() {
  if (!Exists(SymElevLinkFile)) SymElevLinkFile = DefaultSymElevLinkFile();
}

bool TMAPLinkSymsAndElevations::SaveLinkFile() {
  UseDefaultLinkFileName();
  FileDialogRequest request;
  request.title = QStringLiteral("Save Links As");
  request.filter = LinkFileFilterSave;
  request.fileName = SymElevLinkFile;
  request.folder = MapsFolder;
  const std::optional<QString> chosen = Dialogs().saveFile(request);
  if (!chosen) return false;
  // The path is remembered before the write is tried. After a failure it lasts only if a file
  // exists there; otherwise UseDefaultLinkFileName replaces it on the next save or load.
  SymElevLinkFile = *chosen;
  if (!WriteSymElevLinkFile(SymElevLinkFile, elevationLinks)) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not save the link file %1.\nThe file as it was is kept.")
                            .arg(SymElevLinkFile));
    return false;
  }
  return true;
}

void TMAPLinkSymsAndElevations::LoadLinkFile() {
  UseDefaultLinkFileName();
  // The user either picks an existing file or cancels; every round is one answer.
  while (true) {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Link File");
    request.filter = LinkFileFilterOpen;
    // After a failed round this is the folder of the path just tried, so a retry starts from
    // there.
    request.folder = ExtractFilePath(SymElevLinkFile);
    const std::optional<QString> chosen = Dialogs().openFile(request);
    if (!chosen) return;
    SymElevLinkFile = *chosen;
    if (Exists(SymElevLinkFile)) break;
    if (ShowMessageDialog(QStringLiteral("Error"), QStringLiteral("File not found."),
                          QStringLiteral("mtError"), QStringLiteral("Retry|Cancel")) != 1)
      return;
  }
  QString error;
  // A negative result means failure. The message promises that the list is kept, which depends on
  // ReadSymElevLinkFile leaving elevationLinks alone when it fails.
  if (ReadSymElevLinkFile(SymElevLinkFile, elevationLinks, error) < 0) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not read the link file %1:\n%2\nThe list is kept.")
                            .arg(SymElevLinkFile, error));
    return;
  }
  // A file made with a larger symbol set can hold numbers this set lacks. They are removed before
  // the list is shown, so the band count covers only symbols that exist.
  const int removed = RemoveUnknownSymbols(elevationLinks, TerrainSymbolCount());
  if (removed > 0)
    Dialogs().standardMessage(
        QString::number(removed) +
            QStringLiteral(" symbols used as elevation links in the file were found to be  \n\r") +
            QStringLiteral("'Out of Bounds', in that they do not exist in the currently loaded  \n\r") +
            QStringLiteral("symbol set.  They entries have been deleted fromt he list."),
        MessageKind::Warning, {StandardButton::Ok});
  if (!elevationLinks.empty()) FillLinkedList();
  UpdateButtons();
}
