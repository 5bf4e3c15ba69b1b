/*
 * Edits LineSymLinks, the shared table that gives each configuration of each line type a symbol or
 * NoLinkSymbol. The tab picks the line type, a row of ListBox1 the configuration and a row of
 * TerLst the symbol. Tab and configuration row index the table directly, while listedSymbols turns
 * a symbol row into a symbol number, so the lists must be filled in exactly that order. Changes go
 * into the table at once; WriteLineLinkFile puts them on disk, and linksChanged decides whether
 * closing asks about that.
 */
#include "TMAPLinkSidesAndSymbols.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "HexGeometry.h"
#include "LineSymLinks.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "PiecePictures.h"
#include "SymbolOrder.h"
#include "TerrainSetLink.h"
#include "ui_TMAPLinkSidesAndSymbols.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {
// An empty path counts as a file that does not exist, without a look at the disk.
bool Exists(const QString& path) { return !path.isEmpty() && FileExistsSafe(LocalPath(path)); }

void ErrorBox(const QString& text) {
  Dialogs().standardMessage(text, MessageKind::Error, {StandardButton::Ok});
}

// Stands in when there is no symbol to show; it has the size to which ShowSymbol scales real
// pictures.
QImage Grey() {
  QImage image(91, 91, QImage::Format_RGB32);
  image.fill(QColor(Qt::gray));
  return image;
}
}  // namespace

// Asks for a name only when the current link file does not exist; otherwise it writes over that
// file without asking. The result is true only when the table was written.
bool WriteLineLinkFile() {
  if (!Exists(LineSymLinkFile)) {
    // The suggestion is the map's own path with the extension changed: a map "Alps.map" gives
    // "Alps.QCX".
    LineSymLinkFile = ChangeFileExt(MapPath, QStringLiteral(".QCX"));
    FileDialogRequest request;
    request.title = QStringLiteral("Save Links As");
    request.filter = QStringLiteral("QOR Line/Sym Link Files (*.QCX)|*.QCX|All Files (*.*)|*.*");
    request.fileName = LineSymLinkFile;
    request.folder = MapsFolder;
    const std::optional<QString> chosen = Dialogs().saveFile(request);
    if (!chosen) return false;
    LineSymLinkFile = *chosen;
  }
  const SaveOutcome written = WriteLineSymLinkTable(LineSymLinkFile, LineSymLinks);
  // This outcome ends without a message; any other failure is reported below.
  if (written.kept()) return false;
  if (!written.written()) {
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not save the link file %1.\nThe file as it was is kept.")
                            .arg(LineSymLinkFile));
    return false;
  }
  ShowMessageDialog(QStringLiteral("Line Overlays"),
                    QStringLiteral("Line overlay definitions saved to file:\n\r") + LineSymLinkFile,
                    QStringLiteral("mtInformation"), QStringLiteral("OK"));
  return true;
}

// Configurations are numbered in three runs: single sides, then lines from the centre, then pairs
// of such lines. For hexes these are 0 to 2, 3 to 8 and 9 to 23; for squares 0 and 1, 2 to 9 and
// 10 to 37. A higher number draws just the outline, and an unknown grid type gives a plain olive
// image.
QImage DrawConfigurationPreview(int gridType, int configuration, int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(QColor(128, 128, 0));  // olive
  // With size 100 this gives b = 20, c = 79, d = 50 and e = 99: two corner positions equally far
  // from the borders, the middle and the last pixel.
  const int H = size, b = H / 5, c = H - b - 1, d = H / 2, e = H - 1;
  struct Edge {
    QPoint from, to;
  };
  // The order matters, because sides and lines are picked by edge number, clockwise from the top
  // or upper left. The square's edges must also run head to tail, since lineEnd takes a corner
  // from an edge's end.
  std::vector<Edge> edges;
  if (gridType == GridVerticalHex) {
    edges = {{{b, 0}, {c, 0}}, {{c, 0}, {e, d}}, {{c, e}, {e, d}},
             {{b, e}, {c, e}}, {{b, e}, {0, d}}, {{b, 0}, {0, d}}};
  } else if (gridType == GridHorizontalHex) {
    edges = {{{d, 0}, {0, b}}, {{d, 0}, {e, b}}, {{e, b}, {e, c}},
             {{d, e}, {e, c}}, {{d, e}, {0, c}}, {{0, b}, {0, c}}};
  } else if (gridType == GridSquare) {
    edges = {{{0, 0}, {e, 0}}, {{e, 0}, {e, e}}, {{e, e}, {0, e}}, {{0, e}, {0, 0}}};
  } else {
    return image;
  }
  auto middle = [](const Edge& edge) {
    return QPoint(edge.from.x() + (edge.to.x() - edge.from.x()) / 2,
                  edge.from.y() + (edge.to.y() - edge.from.y()) / 2);
  };
  // End point of line k (1-based) from the centre.
  auto lineEnd = [&](int k) {
    if (gridType != GridSquare) return middle(edges[size_t(k - 1)]);
    if (k % 2 == 1) return middle(edges[size_t((k - 1) / 2)]);
    return edges[size_t(k / 2 - 1)].to;
  };
  QPainter painter(&image);
  painter.setPen(QPen(QColor(128, 0, 0), 2));  // maroon
  for (const Edge& edge : edges) painter.drawLine(edge.from, edge.to);
  painter.setPen(QPen(Qt::yellow, 4));
  const int sides = gridType == GridSquare ? 2 : 3;
  const int lines = gridType == GridSquare ? 8 : 6;
  const QPoint centre(d, d);
  if (configuration < sides) {
    // Edge numbers count from 1. For a vertical hex 5, 6 and 1 are the lower left, upper left and
    // top edges; for a square 4 and 1 are the left and top.
    static const int hexSideEdge[] = {5, 6, 1};
    static const int squareSideEdge[] = {4, 1};
    const int edge = gridType == GridSquare ? squareSideEdge[configuration] : hexSideEdge[configuration];
    if (configuration >= 0) painter.drawLine(edges[size_t(edge - 1)].from, edges[size_t(edge - 1)].to);
  } else if (configuration < sides + lines) {
    painter.drawLine(centre, lineEnd(configuration - sides + 1));
  } else {
    // Pairs run 1-2, 1-3 and so on, then 2-3. Hex configuration 14 gives pair 5, which skips the
    // five pairs that begin with 1 and draws 2-3. The counter goes negative after the hit, so no
    // second pair is drawn.
    int pair = configuration - sides - lines;
    for (int first = 1; first <= lines; ++first)
      for (int second = first + 1; second <= lines; ++second)
        if (pair-- == 0) {
          painter.drawLine(centre, lineEnd(first));
          painter.drawLine(centre, lineEnd(second));
        }
  }
  return image;
}

TMAPLinkSidesAndSymbols::TMAPLinkSidesAndSymbols(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPLinkSidesAndSymbols>()) {
  ui->setupUi(this);
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  OpenFile = file->addAction(QStringLiteral("Open a saved list"));
  OpenFile->setObjectName(QStringLiteral("OpenFile"));
  SaveFile = file->addAction(QStringLiteral("Save This List"));
  SaveFile->setObjectName(QStringLiteral("SaveFile"));
  layout()->setMenuBar(bar);
  connect(ui->Tab1, &QTabBar::currentChanged, this, [this] { TabChange(); });
  connect(ui->ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ConfigurationClick(); });
  connect(ui->TerLst, &QListWidget::itemSelectionChanged, this, [this] { SymbolClick(); });
  connect(ui->TerLst, &QListWidget::itemDoubleClicked, this, [this] { AssignClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { NoneClick(); });
  connect(ui->Button4, &QPushButton::clicked, this, [this] { ClearAllClick(); });
  connect(ui->FindEdit, &QLineEdit::textChanged, this, [this](const QString& text) { FindChange(text); });
  connect(ui->SortCB, &QCheckBox::clicked, this, [this] { SortClick(); });
  connect(ui->Button3, &QPushButton::clicked, this, [this] { DoneClick(); });
  connect(ui->Button5, &QPushButton::clicked, this, [] { WriteLineLinkFile(); });
  connect(OpenFile, &QAction::triggered, this, [this] { OpenFileClick(); });
  connect(SaveFile, &QAction::triggered, this, [] { WriteLineLinkFile(); });

  // The dialog needs a map, a line type and a symbol. Without one of them openFailed is set, the
  // lists stay unfilled and Activate leaves the controls alone.
  if (MapData.HexCount <= 0) {
    ErrorBox(QStringLiteral("A valid map must be loaded before this routine can be used"));
    openFailed = true;
  } else if (LineDefinitions.empty()) {
    ErrorBox(QStringLiteral("At least one valid line type must be defined before this routine can be used"));
    openFailed = true;
  } else if (TerrainSymbolCount() <= 0) {
    ErrorBox(QStringLiteral("At least one valid mapboard symbol must be defined before this routine can be used"));
    openFailed = true;
  }
  if (openFailed) return;
  // Only an empty table is set up, so links already in use are kept.
  if (LineSymLinks.empty()) InitLineSymLinks();
  {
    // Removing and adding tabs moves the current index. Blocking the signal keeps TabChange from
    // running on a half-filled tab bar; it is called once afterwards.
    const QSignalBlocker quiet(ui->Tab1);
    while (ui->Tab1->count() > 0) ui->Tab1->removeTab(0);
    for (const linedefs_struct& definition : LineDefinitions)
      ui->Tab1->addTab(QString::fromLatin1(definition.Name));
    ui->Tab1->setCurrentIndex(0);
  }
  TabChange();
}

TMAPLinkSidesAndSymbols::~TMAPLinkSidesAndSymbols() = default;

void TMAPLinkSidesAndSymbols::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

// Runs on every show: the question about saving covers only changes made since then. TabChange is
// called by hand because the signal is blocked, and would not come anyway if the first tab were
// already current.
void TMAPLinkSidesAndSymbols::Activate() {
  linksChanged = false;
  if (openFailed) return;
  const QSignalBlocker quiet(ui->Tab1);
  ui->Tab1->setCurrentIndex(0);
  TabChange();
}

void TMAPLinkSidesAndSymbols::TabChange() {
  const int tab = ui->Tab1->currentIndex();
  const QString name = tab >= 0 && tab < int(LineDefinitions.size())
                           ? QString::fromLatin1(LineDefinitions[size_t(tab)].Name)
                           : QString();
  ui->Label4->setText(QStringLiteral("(") + name + QStringLiteral(")"));
  FillConfigurationList();
  FillSymbolList();
}

void TMAPLinkSidesAndSymbols::FillConfigurationList() {
  const QSignalBlocker quiet(ui->ListBox1);
  ui->ListBox1->clear();
  const int tab = ui->Tab1->currentIndex();
  // A line type made after the table was built or read has no entry: it lists nothing.
  if (tab < 0 || tab >= int(LineSymLinks.size())) return;
  const line_to_sym_link_struct& entry = LineSymLinks[size_t(tab)];
  for (int i = 0; i < int(entry.size()); ++i) {
    const QString name = GetLineConfigurationName(i);
    // The list ends at the first unnamed configuration. Skipping it instead would shift later rows
    // away from their table index.
    if (name.isEmpty()) break;
    const int value = entry[size_t(i)];
    if (value == NoLinkSymbol) {
      ui->ListBox1->addItem(QStringLiteral("    ") + name);
    } else {
      // A link to a symbol that is not loaded shows its number: with 500 symbols, link 812 reads
      // "(Symbol = 812)".
      const QString symbol = value >= 0 && value < TerrainSymbolCount() ? TerrainSymbolName(value)
                                                                        : QString::number(value);
      ui->ListBox1->addItem(QStringLiteral("*** ") + name + QStringLiteral("  (Symbol = ") + symbol +
                            QStringLiteral(")  ***"));
    }
  }
}

// Fills listedSymbols and the visible list together, so that row n of one is row n of the other.
void TMAPLinkSidesAndSymbols::FillSymbolList() {
  const QSignalBlocker quiet(ui->TerLst);
  ui->TerLst->clear();
  ListSymbolsInDisplayOrder(1, -1, listedSymbols);
  for (int symbol : listedSymbols) ui->TerLst->addItem(TerrainSymbolName(symbol));
}

void TMAPLinkSidesAndSymbols::ShowSymbol(int symbol) {
  if (symbol < 0 || symbol >= TerrainSymbolCount()) {
    ui->Image2->setPixmap(QPixmap::fromImage(Grey()));
    return;
  }
  QImage picture;
  CopySymbolBitmap(1, -1, symbol, -1, picture);
  ui->Image2->setPixmap(
      QPixmap::fromImage(picture.scaled(91, 91, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

// Shows the configuration and the symbol linked to it. Without a usable link the picture turns
// grey, but the row in TerLst stays selected, so the same symbol can be assigned to several
// configurations in turn.
void TMAPLinkSidesAndSymbols::ConfigurationClick() {
  const int row = ui->ListBox1->currentRow();
  if (row < 0) return;
  configurationPreview_ = DrawConfigurationPreview(TerrainGridType(), row);
  ui->Image1->setPixmap(QPixmap::fromImage(configurationPreview_));
  ui->Button1->setEnabled(false);
  const int tab = ui->Tab1->currentIndex();
  const int value = tab >= 0 && tab < int(LineSymLinks.size()) &&
                            row < int(LineSymLinks[size_t(tab)].size())
                        ? LineSymLinks[size_t(tab)][size_t(row)]
                        : NoLinkSymbol;
  if (value >= 0 && value < TerrainSymbolCount()) {
    ui->Button1->setEnabled(true);
    // The link holds a symbol number, so its row has to be searched for in display order. If it is
    // not listed, the picture is still shown.
    const auto at = std::find(listedSymbols.begin(), listedSymbols.end(), value);
    if (at != listedSymbols.end()) {
      const QSignalBlocker quiet(ui->TerLst);
      ui->TerLst->setCurrentRow(int(at - listedSymbols.begin()));
    }
    ShowSymbol(value);
  } else {
    ShowSymbol(-1);
  }
}

void TMAPLinkSidesAndSymbols::SymbolClick() {
  const int row = ui->TerLst->currentRow();
  if (row >= 0 && row < int(listedSymbols.size())) ShowSymbol(listedSymbols[size_t(row)]);
}

void TMAPLinkSidesAndSymbols::AssignClick() {
  const int row = ui->TerLst->currentRow();
  // A current row can remain when nothing is selected, so both are tested.
  if (row < 0 || row >= int(listedSymbols.size()) || ui->TerLst->selectedItems().isEmpty()) {
    ErrorBox(QStringLiteral("No Symbol was selected."));
    return;
  }
  AssignSymbolToConfiguration(listedSymbols[size_t(row)]);
  ui->Button1->setEnabled(true);
  linksChanged = true;
}

void TMAPLinkSidesAndSymbols::NoneClick() {
  linksChanged = true;
  AssignSymbolToConfiguration(NoLinkSymbol);
}

// Shared by assigning and removing, where removing stores NoLinkSymbol. The table changes only
// after the row and tab pass all checks.
void TMAPLinkSidesAndSymbols::AssignSymbolToConfiguration(int value) {
  const int row = ui->ListBox1->currentRow();
  const int tab = ui->Tab1->currentIndex();
  if (row < 0 || ui->ListBox1->selectedItems().isEmpty()) {
    ErrorBox(QStringLiteral("No Line Configuration was selected."));
    return;
  }
  if (tab < 0 || tab >= int(LineSymLinks.size())) {
    ErrorBox(QStringLiteral("Tab value out of bounds."));
    return;
  }
  line_to_sym_link_struct& entry = LineSymLinks[size_t(tab)];
  if (row >= int(entry.size())) {
    ErrorBox(QStringLiteral("Line Configuration value out of bounds."));
    return;
  }
  entry[size_t(row)] = value;
  // Refilling the list loses the scroll position, so the first visible row is noted before and
  // brought back to the top after.
  const int top = ui->ListBox1->indexAt(QPoint(1, 1)).row();
  FillConfigurationList();
  {
    const QSignalBlocker quiet(ui->ListBox1);
    ui->ListBox1->setCurrentRow(row);
  }
  if (top >= 0 && top < ui->ListBox1->count())
    ui->ListBox1->scrollToItem(ui->ListBox1->item(top), QAbstractItemView::PositionAtTop);
  if (value == NoLinkSymbol) ui->Button1->setEnabled(false);
}

void TMAPLinkSidesAndSymbols::ClearAllClick() {
  if (Dialogs().standardMessage(QStringLiteral("Really want to clear all existing line to symbol links?"),
                                MessageKind::Confirmation,
                                {StandardButton::Ok, StandardButton::Cancel}) != StandardButton::Ok)
    return;
  InitLineSymLinks();
  linksChanged = true;
  // Must be read before the refill, which clears the list and with it the current row.
  const int row = ui->ListBox1->currentRow();
  FillConfigurationList();
  const QSignalBlocker quiet(ui->ListBox1);
  if (row >= 0 && row < ui->ListBox1->count()) ui->ListBox1->setCurrentRow(row);
}

// Finds the first name that begins with the text, ignoring case: "for" finds "Forest" but not
// "Light Forest". Empty text or no match leaves the selection as it is.
void TMAPLinkSidesAndSymbols::FindChange(const QString& text) {
  if (text.isEmpty()) return;
  for (int row = 0; row < ui->TerLst->count(); ++row) {
    const QString name = ui->TerLst->item(row)->text();
    if (name.size() < text.size()) continue;
    if (name.left(text.size()).compare(text, Qt::CaseInsensitive) == 0) {
      ui->TerLst->setCurrentRow(row);
      // If the row was already current no signal comes, so the picture is refreshed directly.
      SymbolClick();
      return;
    }
  }
}

void TMAPLinkSidesAndSymbols::OpenFileClick() {
  // A list not read (cancelled, or damaged) leaves the links in use, and so their file's name.
  const QString inUseFrom = LineSymLinkFile;
  LineSymLinkFile.clear();
  if (!ReadLineSymLinkFile(LineSymLinkFile, true)) LineSymLinkFile = inUseFrom;
  // The refill leaves no configuration selected; one must be picked again before a symbol can be
  // assigned.
  FillConfigurationList();
}

// Links hold symbol numbers, not rows, so only the symbol list is refilled. Its selection is lost,
// hence the grey picture.
void TMAPLinkSidesAndSymbols::SortClick() {
  SortSymbolOrder(ui->SortCB->isChecked() ? 1 : 0, 1);
  FillSymbolList();
  ui->Image2->setPixmap(QPixmap::fromImage(Grey()));
}

// Answering No skips only the file: the changed links stay in the table. The dialog closes with
// reject() either way, so its result does not tell whether anything was saved.
void TMAPLinkSidesAndSymbols::DoneClick() {
  if (linksChanged &&
      Dialogs().standardMessage(QStringLiteral("Save line-symbol link changes to file?"),
                                MessageKind::Confirmation,
                                {StandardButton::Ok, StandardButton::No}) == StandardButton::Ok)
    WriteLineLinkFile();
  reject();
}
