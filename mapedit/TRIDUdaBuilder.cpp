/*
 * Arranges map tiles side by side and builds one map from them, shown in the main window. The
 * tiles live in the global GeoTiles; most commands change that list and then call RebuildMap,
 * which builds the map anew and redraws the layout preview. SelectedTile indexes GeoTiles and ties
 * together the grid row, the position boxes and the filled rectangle in the preview, while NoValue
 * in a position marks a tile not yet placed. Typed positions reach a tile only through
 * CommitRowColEdits. SetChanged records whether Done must offer to save, and edition 3 answers a
 * calling program through an exit file.
 */
#include "TRIDUdaBuilder.h"

#include "BuilderGeometry.h"
#include "DesktopLook.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "EditionTexts.h"
#include "HelpViewer.h"
#include "HexGeometry.h"
#include "LineSymLinks.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MapSetFile.h"
#include "ModalDialogs.h"
#include "TGEOLoadTile.h"
#include "TileFolder.h"
#include "TileImages.h"
#include "FileSystem.h"
#include "Folders.h"
#include "MapTileRead.h"
#include "MapUndo.h"
#include "Paths.h"
#include "SetCompanionFiles.h"
#include "TerrainSetLink.h"
#include "TileAssembly.h"
#include "WindowPlacement.h"
#include "ui_TMainForm.h"
#include "ui_TRIDUdaBuilder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

// Points at the window without owning it: MapBuilderWindow sets it and the destructor clears it.
TRIDUdaBuilder* RIDUdaBuilder = nullptr;

namespace {
// The tile the user picks in the tile picker; empty when none was chosen.
QString PickTile(TRIDUdaBuilder& owner) {
  // The picker gets a callback into the builder, so the tile images can be generated while it is
  // open.
  TGEOLoadTile picker(&owner, [&owner] { owner.GenerateTileImagesClick(); });
  if (RunModal(picker) != QDialog::Accepted) return QString();
  return ChosenTilePath;
}

// A tile counts as placed only when both its column and its row are set.
bool AnyPlacedTile() {
  for (const geo_maps_struct& tile : GeoTiles)
    if (tile.FirstColumn != NoValue && tile.FirstRow != NoValue) return true;
  return false;
}
}  // namespace

TRIDUdaBuilder::TRIDUdaBuilder(TMainForm& mainForm)
    : QMainWindow(&mainForm), ui(std::make_unique<Ui::TRIDUdaBuilder>()), main_(mainForm) {
  ui->setupUi(this);
  // A tool window that stays above the main window and is left through "Done".
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  ui->GeoGrid->setColumnCount(2);
  ui->GeoGrid->setHorizontalHeaderLabels({QStringLiteral("Map"), QStringLiteral("Row,Col")});
  ui->GeoGrid->setColumnWidth(0, 225);
  ui->GeoGrid->setColumnWidth(1, 70);
  // The position column shows its text whole, flip and mirror marks included; the file name
  // takes the rest of the list's width.
  ui->GeoGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  ui->GeoGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  ui->GeoGrid->verticalHeader()->hide();
  ConnectHandlers();
  FormCreate();
  // Made after the main window took its look: its keys, fitted buttons and menus are its own.
  ApplyDesktopLook(this);
}

TRIDUdaBuilder::~TRIDUdaBuilder() {
  // A newer window may already have taken over the pointer; only the window it names may clear it.
  if (RIDUdaBuilder == this) RIDUdaBuilder = nullptr;
}

void TRIDUdaBuilder::ConnectHandlers() {
  connect(ui->Button1, &QPushButton::clicked, this, [this] { AddTileClick(); });
  connect(ui->XMap, &QPushButton::clicked, this, [this] { RemoveTileClick(); });
  connect(ui->MoveUp, &QPushButton::clicked, this, [this] { MoveTileClick(-1); });
  connect(ui->MoveDown, &QPushButton::clicked, this, [this] { MoveTileClick(1); });
  connect(ui->FlipBtn, &QPushButton::clicked, this, [this] { FlipClick(); });
  connect(ui->MirrorBtn, &QPushButton::clicked, this, [this] { MirrorClick(); });
  connect(ui->MergeBtn, &QPushButton::clicked, this, [this] { MergeBtnClick(); });
  connect(ui->Button4, &QPushButton::clicked, this, [this] { LocateTileClick(); });
  connect(ui->OK, &QPushButton::clicked, this, [this] { DoneClick(); });
  connect(ui->Button3, &QPushButton::clicked, this, [this] { LoadMapSetClick(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { SaveMapSet(0); });
  connect(ui->GeoGrid, &QTableWidget::cellClicked, this, [this](int row, int) { GeoGridClick(row); });
  for (QCheckBox* option : {ui->NullSymsCB, ui->ConnectLinesCB, ui->AddSymsCB}) {
    connect(option, &QCheckBox::clicked, this, [this] {
      // With no tiles there is nothing to build; the box just keeps its new state for the next
      // build.
      if (GeoTiles.empty()) return;
      RebuildMap();
      main_.ResetMapView();
    });
  }
  for (StepSpinBox* box : {ui->UpDown1, ui->UpDown2}) {
    // A typed change or an arrow step asks for a rebuild; a step also renames the button.
    connect(box->editor(), &QLineEdit::textEdited, this, [this] { ui->MergeBtn->setEnabled(true); });
    box->onStep = [this] {
      ui->MergeBtn->setEnabled(true);
      ui->MergeBtn->setText(QStringLiteral(">>> Build Map <<<"));
    };
  }
  connect(ui->ClearGeomorphicMap1, &QAction::triggered, this, [this] { ClearGeomorphicMapClick(); });
  connect(ui->GenerateSectionImages1, &QAction::triggered, this, [this] { GenerateTileImagesClick(); });
  connect(ui->AboutTessaron1, &QAction::triggered, this, [this] { AboutClick(); });
  connect(ui->Help1, &QAction::triggered, this, [this] { HelpClick(); });
  // The preview widget hands its mouse events over as whole pixels in its own coordinates, the
  // same ones the tile rectangles are drawn in.
  ui->JMap->onPress = [this](QMouseEvent* event) {
    PreviewMouseDown(int(event->position().x()), int(event->position().y()));
  };
  ui->JMap->onMove = [this](QMouseEvent* event) {
    PreviewMouseMove(int(event->position().x()), int(event->position().y()));
  };
  ui->JMap->onRelease = [this](QMouseEvent*) { PreviewMouseUp(); };
  ui->JMap->onResize = [this] {
    // The batch build of edition 3 shows no layout.
    if (Edition == 3 && HandoffCommand == HandoffBuild) return;
    DrawTileLayout(true);
  };
}

void TRIDUdaBuilder::FormCreate() {
  // -1 stands for no tile selected, no drag under way and no start position.
  SelectedTile = -1;
  DraggedTile = -1;
  DragStartColumn = -1;
  DragStartRow = -1;
  PreviewScale = 1.0f;
  SnapStep = 10;
  FirstPaint = true;
  SetChanged = false;
  if (Edition != 4) {
    // Positions are typed and the build options chosen only in edition 4; elsewhere every build
    // uses all three options.
    ui->UpDown1->setEnabled(false);
    ui->UpDown2->setEnabled(false);
    ui->Panel2->hide();
    ui->NullSymsCB->hide();
    ui->ConnectLinesCB->hide();
    ui->AddSymsCB->hide();
    ui->Utilities1->menuAction()->setVisible(false);
  }
  const QString tiles = DataRootFolder + QStringLiteral("Tessaron/Tiles/");
  // Without the tiles folder under the data root, the program's own folder is used.
  TileFolder = FolderExistsSafe(tiles) ? tiles : ProgramFolder;
  UpdateBuilderButtons();
}

int TRIDUdaBuilder::GridTypeOfMap() const { return TerrainGridType(); }

// Guards each use of SelectedTile as an index: it is -1 with no selection and can point past the
// end after a removal until FillTileGrid corrects it.
bool TRIDUdaBuilder::ValidSelection() const {
  return SelectedTile >= 0 && SelectedTile < int(GeoTiles.size());
}

// ---------------------------------------------------------------------------------------------
// State shown by the window

void TRIDUdaBuilder::ResetTileGrid() {
  SelectedTile = -1;
  // Tiles get their positions first, so that GeoBuildTiles, the grid and the preview all take up
  // placed tiles.
  PlaceNewTiles();
  GeoBuildTiles = GeoTiles;
  FillTileGrid();
  SelectLastTile();
  // The main window's map commands stay off while the builder works on the list; closeEvent turns
  // them on again, except in edition 3.
  EnableMainMapCommands(false);
  UpdateBuilderButtons();
  DrawTileLayout(true);
}

bool TRIDUdaBuilder::RebuildMap() {
  // The builder never builds over a list without a placed tile.
  if (!AnyPlacedTile()) return true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The line/symbol links are read on the first build that finds the table empty, from the .QCX
  // file that goes with the symbol set, and then kept for later builds.
  if (LineSymLinks.empty()) {
    LineSymLinkFile = SetCompanionPath(MapSymbolSetFile, QStringLiteral(".QCX"));
    ReadLineSymLinkFile(LineSymLinkFile, false);
  }
  // The build leaves the last tile's file as the map's name; the built map is never that file,
  // so a save or backup must not go there.
  const QString mapName = MapPath;
  // Each check box goes in as 1 or 0. In editions other than 4 the boxes are hidden, so their
  // state comes from the form.
  const int built = BuildMapFromTiles(ui->NullSymsCB->isChecked() ? 1 : 0,
                                      ui->ConnectLinesCB->isChecked() ? 1 : 0,
                                      ui->AddSymsCB->isChecked() ? 1 : 0);
  MapPath = mapName;
  // The built map is a map of its own: the steps of the map open before must never be
  // restored over it.
  if (built == 1) DiscardMapUndo();
  DrawTileLayout(true);
  // A built map without a path has no file to be saved to, so the plain save command is turned
  // off.
  if (MapPath.isEmpty()) main_.EnableCommand(main_.form()->MM_SaveMap, false);
  MapData.Loaded = true;
  QApplication::restoreOverrideCursor();
  // True also comes back from the early return above, where nothing was built; false means a build
  // was tried and did not return 1.
  return built == 1;
}

void TRIDUdaBuilder::EnableMainMapCommands(bool on) {
  Ui::TMainForm* m = main_.form();
  m->pnlMapEdtSpdBtns->setEnabled(on);
  for (QMenu* menu : {m->MM_File, m->MM_Maps, m->MM_Tools}) menu->menuAction()->setEnabled(on);
  // The symbol editor stays off in edition 3 even when the rest is turned on.
  main_.EnableCommand(m->SB_SymEdt, on && Edition != 3);
}

void TRIDUdaBuilder::UpdateBuilderButtons() {
  const bool tiles = !GeoTiles.empty();
  // The casts give the list one element type, which the differing widget classes could not. The
  // buttons for adding a tile and loading a map set are left out because they must work on an
  // empty list.
  for (QWidget* control : {static_cast<QWidget*>(ui->XMap), static_cast<QWidget*>(ui->Button2),
                           static_cast<QWidget*>(ui->MoveUp),
                           static_cast<QWidget*>(ui->MoveDown), static_cast<QWidget*>(ui->FlipBtn),
                           static_cast<QWidget*>(ui->MirrorBtn), static_cast<QWidget*>(ui->MergeBtn),
                           static_cast<QWidget*>(ui->GeoGrid), static_cast<QWidget*>(ui->Button4)})
    control->setEnabled(tiles);
  ui->ClearGeomorphicMap1->setEnabled(tiles);
}

// On a vertical hex grid the columns are staggered, and on a horizontal one the rows are, so an
// arrow moves two at a time there to keep the stagger: column 4 goes to 6, never to 5. The other
// direction moves by one.
void TRIDUdaBuilder::SetRowColIncrements() {
  const int grid = GridTypeOfMap();
  ui->UpDown1->setSingleStep(grid == GridVerticalHex ? 2 : 1);
  ui->UpDown2->setSingleStep(grid == GridHorizontalHex ? 2 : 1);
}

void TRIDUdaBuilder::ShowTilePosition(int tile) {
  const bool placed = tile >= 0 && tile < int(GeoTiles.size()) &&
                      GeoTiles[size_t(tile)].FirstColumn != NoValue &&
                      GeoTiles[size_t(tile)].FirstRow != NoValue;
  const QSignalBlocker blockColumn(ui->UpDown1);
  const QSignalBlocker blockRow(ui->UpDown2);
  // A tile without a place shows 0, which is only a display value; CommitRowColEdits must not take
  // it for a position.
  ui->UpDown1->setValue(placed ? GeoTiles[size_t(tile)].FirstColumn : 0);
  ui->UpDown2->setValue(placed ? GeoTiles[size_t(tile)].FirstRow : 0);
  // Typing positions belongs to edition 4; elsewhere the boxes stay disabled and hidden.
  const bool editable = placed && Edition == 4;
  ui->UpDown1->setEnabled(editable);
  ui->UpDown2->setEnabled(editable);
}

// Writes to the tile SelectedTile names at that moment, so it must run before the selection or the
// list order changes. GeoGridClick, for one, commits to the old tile first and selects the clicked
// one afterwards.
void TRIDUdaBuilder::CommitRowColEdits() {
  // Only boxes the user can type in carry a position; a disabled box shows 0 for a tile that
  // is not placed, and copying that back would place it.
  if (!ValidSelection() || !ui->UpDown1->isEnabled() || !ui->UpDown2->isEnabled()) return;
  geo_maps_struct& tile = GeoTiles[size_t(SelectedTile)];
  tile.FirstColumn = ui->UpDown1->value();
  tile.FirstRow = ui->UpDown2->value();
}

void TRIDUdaBuilder::FillTileGrid() {
  const int count = int(GeoTiles.size());
  const QSignalBlocker block(ui->GeoGrid);
  // The row count comes first, since RefreshGridTexts fills only rows that exist.
  ui->GeoGrid->setRowCount(count);
  RefreshGridTexts();
  ui->GeoGrid->setEnabled(count > 0);
  if (count == 0) SelectedTile = -1;
  else if (SelectedTile >= count) SelectedTile = count - 1;
  if (ValidSelection()) ui->GeoGrid->selectRow(SelectedTile);
  else ui->GeoGrid->clearSelection();
}

void TRIDUdaBuilder::RefreshGridTexts() {
  for (int i = 0; i < int(GeoTiles.size()) && i < ui->GeoGrid->rowCount(); ++i) {
    const geo_maps_struct& tile = GeoTiles[size_t(i)];
    const QString name = ExtractFileName(LocalPath(tile.MapPath));
    for (int column = 0; column < 2; ++column) {
      QTableWidgetItem* cell = ui->GeoGrid->item(i, column);
      // Cells are made when first needed and then reused; the table owns them once they are set.
      if (!cell) {
        cell = new QTableWidgetItem;
        ui->GeoGrid->setItem(i, column, cell);
      }
      cell->setText(column == 0 ? name : TileGridPositionText(tile));
    }
  }
}

void TRIDUdaBuilder::DrawTileLayout(bool refit) {
  const QSize size = ui->JMap->size();
  QImage& picture = ui->JMap->picture();
  // At least 1 x 1, because a widget without any size would give a null image, which cannot be
  // painted on.
  if (picture.size() != size) picture = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture.fill(Qt::black);
  // The scale stays fixed during a drag even when a refit is asked for; a new scale would turn the
  // same mouse position into another column and row.
  if (DraggedTile < 0 && refit)
    PreviewScale = FitPreviewScale(picture.width(), picture.height(), MapData.Columns, MapData.Rows);
  QPainter painter(&picture);
  const QColor colour(0, 128, 255);
  painter.setPen(QPen(colour, 1, Qt::SolidLine));
  const int grid = GridTypeOfMap();
  for (int i = 0; i < int(GeoTiles.size()); ++i) {
    const geo_maps_struct& tile = GeoTiles[size_t(i)];
    if (tile.FirstColumn == NoValue || tile.FirstRow == NoValue) continue;
    const QRect rect = TilePreviewRect(tile, PreviewScale, grid, true);
    if (i == SelectedTile) painter.fillRect(rect, colour);
    // A one-pixel pen draws the outline one pixel beyond the given width and height: 20 wide would
    // cover 21 pixels. Taking one off keeps it within the tile.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.end();
  ui->JMap->update();
}

// Brings the grid row, the position boxes and the preview into line with the new index. Any index
// outside the list, such as -1, clears the selection. Typed positions are not committed here.
void TRIDUdaBuilder::SelectTile(int tile) {
  SelectedTile = tile;
  {
    const QSignalBlocker block(ui->GeoGrid);
    if (ValidSelection()) ui->GeoGrid->selectRow(tile);
    else ui->GeoGrid->clearSelection();
  }
  ShowTilePosition(tile);
  DrawTileLayout(false);
}

// An empty list gives -1, which SelectTile takes as no selection.
void TRIDUdaBuilder::SelectLastTile() { SelectTile(int(GeoTiles.size()) - 1); }

void TRIDUdaBuilder::PlaceNewTiles() {
  bool placed = false;
  const int grid = GridTypeOfMap();
  for (geo_maps_struct& tile : GeoTiles) {
    if (tile.FirstColumn != NoValue) continue;
    // A new tile is set against the right edge of the map as it now stands, in the top row.
    tile.FirstColumn = RightEdgeColumn(MapData.Columns, grid);
    tile.FirstRow = 0;
    placed = true;
  }
  if (!placed) return;
  // One build serves all the tiles placed above; when every tile already had a column, the method
  // has returned without building.
  RebuildMap();
  MapData.Loaded = true;
  main_.ResetMapView();
}

void TRIDUdaBuilder::RebuildAfterChange() {
  SetChanged = true;
  // The position column also carries the flip and mirror marks, so the texts are renewed even when
  // no position has changed.
  RefreshGridTexts();
  RebuildMap();
  MapData.Loaded = true;
  main_.ResetMapView();
}

// ---------------------------------------------------------------------------------------------
// Commands

void TRIDUdaBuilder::AddTileClick() {
  // The tile list is saved as a map set, which holds at most so many tiles.
  if (GeoTiles.size() >= size_t(MaxMapSetTiles)) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("A map set holds at most %1 tiles; this one has them all.")
                            .arg(MaxMapSetTiles));
    return;
  }
  const QString chosen = PickTile(*this);
  if (!chosen.isEmpty()) {
    SetChanged = true;
    // Kept so that a tile the list does not accept leaves the map's path as it was.
    const QString previousPath = MapPath;
    MapPath = chosen;
    if (!GeoTiles.empty()) {
      // The selection moves to the new tile at the end, so positions typed for the present one are
      // stored now.
      CommitRowColEdits();
      if (AddCurrentMapToTileList() == 1) {
        PlaceNewTiles();
        FillTileGrid();
        // The map built from several tiles belongs to none of their files, so it carries no path.
        MapPath.clear();
      } else {
        MapPath = previousPath;
      }
    } else if (main_.OpenMap(chosen, false) != 1) {
      GeoTiles.clear();
      ClearMapLayers();
    } else {
      SelectTile(0);
      DrawTileLayout(true);
      FillTileGrid();
      NameBuiltMapUntitled();
    }
  }
  // These steps also run after a cancelled pick. The arrow increments depend on the map's grid
  // type, so they are set once the tile has been opened.
  SetRowColIncrements();
  SelectLastTile();
  UpdateBuilderButtons();
}

void TRIDUdaBuilder::RemoveTileClick() {
  if (!ValidSelection()) return;
  GeoTiles.erase(GeoTiles.begin() + SelectedTile);
  if (!GeoTiles.empty()) {
    SetChanged = true;
    // A single tile left over becomes the whole map and starts at the origin: one that stood at
    // column 22 moves to 0.
    if (GeoTiles.size() == 1) {
      GeoTiles[0].FirstColumn = 0;
      GeoTiles[0].FirstRow = 0;
    }
    FillTileGrid();
    // FillTileGrid may have moved the selection, so the boxes are filled for the tile selected
    // now.
    ShowTilePosition(SelectedTile);
    RebuildMap();
    main_.ResetMapView();
  } else {
    // An empty list has nothing to save, so Done does not ask.
    SetChanged = false;
    ShowNoBuiltMap();
  }
  UpdateBuilderButtons();
}

void TRIDUdaBuilder::MoveTileClick(int direction) {
  if (!ValidSelection()) return;
  // Typed positions are stored before the swap so that they travel with their tile.
  CommitRowColEdits();
  const int other = SelectedTile + direction;
  if (other < 0 || other >= int(GeoTiles.size())) return;
  // Whole records change places, positions included, so the tiles stay where they are on the map
  // and only their order in the list changes. The selection then follows the moved tile.
  std::swap(GeoTiles[size_t(SelectedTile)], GeoTiles[size_t(other)]);
  SelectedTile = other;
  SetChanged = true;
  RefreshGridTexts();
  {
    const QSignalBlocker block(ui->GeoGrid);
    ui->GeoGrid->selectRow(SelectedTile);
  }
  RebuildMap();
  main_.ResetMapView();
}

void TRIDUdaBuilder::FlipClick() {
  if (!ValidSelection()) return;
  geo_maps_struct& tile = GeoTiles[size_t(SelectedTile)];
  // Any value other than 0 counts as flipped and goes back to 0.
  tile.Flip = tile.Flip ? 0 : 1;
  RebuildAfterChange();
}

void TRIDUdaBuilder::MirrorClick() {
  if (!ValidSelection()) return;
  geo_maps_struct& tile = GeoTiles[size_t(SelectedTile)];
  tile.Mirror = tile.Mirror ? 0 : 1;
  AdjustMirroredColumn(tile, GridTypeOfMap());
  // The boxes follow the moved column, so a later commit keeps it.
  ShowTilePosition(SelectedTile);
  RebuildAfterChange();
}

void TRIDUdaBuilder::GeoGridClick(int row) {
  CommitRowColEdits();
  if (row < 0 || row >= int(GeoTiles.size())) return;
  SelectTile(row);
}

void TRIDUdaBuilder::MergeBtnClick() {
  if (GeoTiles.empty()) return;
  // Stays off until a position box is edited or stepped again, or UpdateBuilderButtons runs while
  // there are tiles.
  ui->MergeBtn->setEnabled(false);
  SetChanged = true;
  CommitRowColEdits();
  // Rounding works on the committed positions and may change them, so the boxes and the grid are
  // filled again before the build.
  RoundTilePositionsUp(GeoTiles, GridTypeOfMap());
  ShowTilePosition(SelectedTile);
  RefreshGridTexts();
  RebuildMap();
  main_.ResetMapView();
}

void TRIDUdaBuilder::LocateTileClick() {
  if (!ValidSelection() || !MapData.Loaded) return;
  const geo_maps_struct& tile = GeoTiles[size_t(SelectedTile)];
  // An unplaced tile has no centre to show.
  if (tile.FirstColumn == NoValue || tile.FirstRow == NoValue) return;
  CenterViewOnHex(TileCentreHex(tile, MapData.Columns));
  main_.ResetMapView();
}

void TRIDUdaBuilder::DoneClick() {
  if (Edition == 3) {
    // The calling program learns from the exit file which map was built.
    if (!GeoTiles.empty()) {
      // A create request is saved without asking; other requests ask only when something has
      // changed.
      if (HandoffCommand == HandoffCreate) SaveMapSet(3);
      else if (SetChanged) AskSaveMapSet();
    }
    // Written before close(), because closing the builder in edition 3 closes the main window as
    // well.
    WriteBuilderExitFile(HandoffCommand);
    close();
    return;
  }
  if (SetChanged) AskSaveMapSet();
  if (!GeoTiles.empty()) {
    // The built map is a map, with the map commands, whatever its first tile was.
    MapKind = 1;
    main_.SetMapOrTileCommands(1);
  }
  close();
}

void TRIDUdaBuilder::ClearGeomorphicMapClick() {
  if (GeoTiles.empty()) return;
  // The offer to save must come while the tiles are still in the list.
  if (SetChanged) AskSaveMapSet();
  GeoTiles.clear();
  SetChanged = false;
  ShowNoBuiltMap();
  UpdateBuilderButtons();
}

void TRIDUdaBuilder::AboutClick() {
  QString title;
  switch (Edition) {
    case 1: title = QStringLiteral("QOR 3 Tessaron Version "); break;
    case 2: title = QStringLiteral("Vantrel Version "); break;
    case 3: title = QStringLiteral("Geomorphic Map Builder Version "); break;
    default: title = QStringLiteral("QOR3 Pro Tessaron Version "); break;
  }
  Dialogs().systemBox(ApplicationTitle(), title + QStringLiteral("1.22"));
}

void TRIDUdaBuilder::HelpClick() {
  // Made on the first request and reused afterwards; as a child of this window it is deleted with
  // it.
  if (!help_) help_ = new TGenericHelpForm(this, QStringLiteral("tessaron help.rtf"));
  help_->show();
  help_->raise();
}

void TRIDUdaBuilder::AskStartQuestion() {
  // Asked once per window, and FirstPaint is cleared even when the test below skips the question.
  if (!FirstPaint) return;
  FirstPaint = false;
  if (Edition == 3 && HandoffCommand >= HandoffBuild) return;
  const int answer = ShowMessageDialog(
      QStringLiteral("GeoMorphic Map Builder"), QStringLiteral("How would you like to begin?"),
      QStringLiteral("mtConfirmation"), QStringLiteral("Load Map|Create Map"));
  // Paints the window at once, before the tile images are generated and keep the event loop
  // waiting.
  repaint();
  GenerateTileImages(TileFolder);
  ClearBuilder();
  // Only the answer 1 loads a map set; any other answer leads to picking a first tile.
  if (answer == 1) LoadMapSetClick();
  else AddTileClick();
}

// ---------------------------------------------------------------------------------------------
// Dragging tiles in the preview

void TRIDUdaBuilder::PreviewMouseDown(int x, int y) {
  const int hit = TileAtPreviewPoint(GeoTiles, PreviewScale, x, y);
  // A press beside the tiles starts no drag and leaves the selection alone.
  if (hit < 0) return;
  DraggedTile = hit;
  SelectTile(hit);
  // The start position lets the release tell a plain click from a drag and put the tile back if it
  // finds no neighbour.
  DragStartColumn = GeoTiles[size_t(hit)].FirstColumn;
  DragStartRow = GeoTiles[size_t(hit)].FirstRow;
}

void TRIDUdaBuilder::PreviewMouseMove(int x, int y) {
  // A lone tile cannot be dragged, having no other tile to be set against.
  if (DraggedTile < 0 || DraggedTile >= int(GeoTiles.size()) || GeoTiles.size() < 2) return;
  geo_maps_struct& tile = GeoTiles[size_t(DraggedTile)];
  // The drag writes straight into the tile list, yet only the preview is redrawn; the map itself
  // is rebuilt on release.
  tile.FirstColumn = DragPosition(x, PreviewScale, SnapStep);
  tile.FirstRow = DragPosition(y, PreviewScale, SnapStep);
  DrawTileLayout(false);
}

void TRIDUdaBuilder::PreviewMouseUp() {
  if (DraggedTile < 0 || DraggedTile >= int(GeoTiles.size())) {
    DraggedTile = -1;
    return;
  }
  geo_maps_struct& tile = GeoTiles[size_t(DraggedTile)];
  // A click that moved nothing only selects the tile, without the cost of a build.
  if (tile.FirstColumn == DragStartColumn && tile.FirstRow == DragStartRow) {
    DraggedTile = -1;
    return;
  }
  if (GeoTiles.size() > 1) {
    int column = DragStartColumn;
    int row = DragStartRow;
    // A negative result means there was no tile to snap to, and the tile returns to where the drag
    // began. Otherwise the snapped position is aligned to the grid before it is shown.
    if (SnapToNearestTile(GeoTiles, DraggedTile, tile.FirstColumn, tile.FirstRow, column, row) < 0) {
      tile.FirstColumn = DragStartColumn;
      tile.FirstRow = DragStartRow;
    } else {
      tile.FirstColumn = column;
      tile.FirstRow = row;
      AlignTilePosition(tile, GridTypeOfMap());
      ShowTilePosition(DraggedTile);
      SetChanged = true;
    }
  }
  // Cleared before the build: RebuildMap redraws the preview with a refit, which DrawTileLayout
  // refuses while a tile is being dragged.
  DraggedTile = -1;
  RebuildMap();
  MapData.Loaded = true;
  main_.ResetMapView();
  RefreshGridTexts();
  DragStartColumn = -1;
  DragStartRow = -1;
}

// ---------------------------------------------------------------------------------------------
// Window events

void TRIDUdaBuilder::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!placementRestored_) {
    // The preferences hold the placement; they are loaded once the main window is built.
    placementRestored_ = true;
    SaveRestoreFormPlacement(this, false, 1);
  }
  MapBuilderShown = true;
  UpdateBuilderButtons();
  if (FirstPaint && !startQuestionPending_) {
    // Asked once the window is on screen, never from inside its paint.
    startQuestionPending_ = true;
    // The pending flag keeps a second show from queueing the question twice. Passing this window
    // as context drops the call if the window is destroyed first, and a window hidden meanwhile is
    // not asked.
    QTimer::singleShot(0, this, [this] {
      startQuestionPending_ = false;
      if (isVisible()) AskStartQuestion();
    });
  }
}

void TRIDUdaBuilder::closeEvent(QCloseEvent* event) {
  SaveRestoreFormPlacement(this, true, 1);
  MapBuilderShown = false;
  event->accept();
  if (Edition == 3) {
    // In edition 3 the program ends with the builder. The main window is closed from the event
    // loop, once this close event has been handled.
    QTimer::singleShot(0, &main_, [form = &main_] { form->close(); });
    return;
  }
  // Named before the main window's commands come back, so they find the built map already under
  // its untitled name.
  if (!GeoTiles.empty()) NameBuiltMapUntitled();
  EnableMainMapCommands(true);
}

// Gives the one builder window of this main window, making it on first use or when the existing
// one has another parent. The main window owns it as its Qt parent, so callers must not delete it.
TRIDUdaBuilder& MapBuilderWindow(TMainForm& mainForm) {
  if (!RIDUdaBuilder || RIDUdaBuilder->parent() != &mainForm) {
    auto* window = new TRIDUdaBuilder(mainForm);
    RIDUdaBuilder = window;
  }
  return *RIDUdaBuilder;
}
