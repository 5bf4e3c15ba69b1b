/*
 * Edits two display settings of one player at a time: the stack symbol for each unit template, and
 * the order of templates in drawPriority. Symbols are kept in parallel lists, where one position
 * in stackTypes, stackSymbols and stackSymbolSets describes one template. Button handlers pass a
 * small edit function to ChangeShownPlayer, which runs it as a game action and keeps one log entry
 * current, and then they refresh the grid or list from the player's record. Switching player or
 * pressing OK closes that entry through RecordShownPlayer, whose count decides the dialog's
 * result.
 */
#include "TGMEStackSyms.h"

#include "Bitmaps.h"
#include "Folders.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "GridSymbols.h"
#include "MapUtilities.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "Pictures.h"
#include "PlayerEditRights.h"
#include "ReplayRecording.h"
#include "SelectSym.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TGMEStackSyms.h"

#include <QPainter>

namespace {
constexpr int RowHeight = 60;

// Gives the position shared by the player's parallel symbol lists, or -1 when the player has no
// entry for this template.
int StackEntryOf(const players_struct& player, int type) {
  for (int i = 0; i < int(player.stackTypes.size()); ++i)
    if (player.stackTypes[size_t(i)] == type) return i;
  return -1;
}

QTableWidgetItem* PictureCell(const QImage& picture) {
  auto* cell = new QTableWidgetItem;
  cell->setIcon(QIcon(QPixmap::fromImage(picture)));
  return cell;
}
}  // namespace

QImage TGMEStackSyms::UnselectedPicture() {
  QImage loaded;
  const QString found = FindPathNoCase(ProgramFolder + QStringLiteral("sys images/unselected.bmp"));
  if (!found.isEmpty()) LoadImageFile(loaded, found);
  if (loaded.isNull()) {
    // Without the shipped picture: a grey frame, never pure black, which reads as a symbol.
    loaded = QImage(120, 120, QImage::Format_RGB32);
    loaded.fill(QColor(160, 160, 160));
    QPainter painter(&loaded);
    painter.setPen(QPen(QColor(96, 96, 96), 6));
    painter.drawRect(QRect(3, 3, 113, 113));
  } else {
    // The picture is painted unscaled at the top left of a 120 by 120 black square: a larger one
    // is cropped, a smaller one keeps its proportion. One 60 pixels wide fills half the square and
    // comes out 25 wide after the scaling to 50.
    QImage square(120, 120, QImage::Format_RGB32);
    square.fill(Qt::black);
    QPainter painter(&square);
    painter.drawImage(0, 0, loaded);
    loaded = square;
  }
  QImage fitted;
  StretchBitmap(loaded, fitted, 50, 50, true);
  return fitted;
}

TGMEStackSyms::TGMEStackSyms(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEStackSyms>()) {
  ui->setupUi(this);
  QTableWidget* grid = ui->DrawGrid;
  grid->setColumnWidth(0, RowHeight);
  grid->setColumnWidth(1, RowHeight);
  grid->verticalHeader()->setDefaultSectionSize(RowHeight);
  grid->setIconSize(QSize(RowHeight - 4, RowHeight - 4));
  // Row 0 holds the column headings, so a click there must not leave a template picked.
  connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row < 1) ui->DrawGrid->clearSelection();
  });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->btnClrStkSym, &QPushButton::clicked, this, [this] { btnClrStkSymClick(); });
  connect(ui->btnAddDrwOrd, &QPushButton::clicked, this, [this] { btnAddDrwOrdClick(); });
  connect(ui->btnOrdUp, &QPushButton::clicked, this, [this] { btnOrdUpClick(); });
  connect(ui->btnOrdDn, &QPushButton::clicked, this, [this] { btnOrdDnClick(); });
  connect(ui->btnRemDrwOrd, &QPushButton::clicked, this, [this] { btnRemDrwOrdClick(); });
  connect(ui->lbDrwOrd, &QListWidget::currentRowChanged, this, [this] {
    if (!filling) RefreshOrderButtons();
  });
  connect(ui->cmboPlr, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) cmboPlrChange();
  });
  connect(ui->btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

TGMEStackSyms::~TGMEStackSyms() = default;

void TGMEStackSyms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Asked again before each use and change, because StackPlayer is only an index: it may be -1, and
// both the player list and the right to edit are looked up afresh.
bool TGMEStackSyms::ShownPlayerValid() const {
  return StackPlayer >= 0 && StackPlayer < int(Players.size()) && MayEditPlayer(StackPlayer);
}

void TGMEStackSyms::FormShow() {
  DynamicArray<int> allied;
  ListAlliedPlayers(GameVals.loggedOnPlayer, allied);
  // A player's display is that player's own: only those this person may edit are offered.
  StackPlayers.clear();
  for (int player : allied)
    if (MayEditPlayer(player)) StackPlayers.push_back(player);
  // Filling the combo moves its current row; without the guard cmboPlrChange would run while
  // StackPlayer still has its old value.
  filling = true;
  ui->cmboPlr->clear();
  for (int player : StackPlayers) ui->cmboPlr->addItem(Players[size_t(player)].name);
  ui->cmboPlr->setCurrentIndex(StackPlayers.empty() ? -1 : 0);
  filling = false;
  StackPlayer = StackPlayers.empty() ? -1 : StackPlayers[0];
  // The first change of this showing then makes its own log entry and does not rewrite one from an
  // earlier showing.
  openEntry = -1;
  RefreshTypeGrid();
  RefreshPriorityList();
  SettingsChanged = false;
  RecordedCount = 0;
}

// Template rows start at 1, below the headings, so grid row r shows TemplateRows[r - 1]. The grid
// is rebuilt whole from the player's record; with no valid player each template shows the
// unselected picture.
void TGMEStackSyms::RefreshTypeGrid() {
  DynamicArray<int> flipTargets;
  ListTemplates(TemplateRows, flipTargets);
  QTableWidget* grid = ui->DrawGrid;
  grid->clearContents();
  grid->setRowCount(int(TemplateRows.size()) + 1);
  const QStringList header = {QStringLiteral("Unit Type"), QStringLiteral("Stack Sym")};
  for (int column = 0; column < 2; ++column) {
    auto* cell = new QTableWidgetItem(header[column]);
    // Enabled but not selectable or editable, so the headings cannot be picked.
    cell->setFlags(Qt::ItemIsEnabled);
    grid->setItem(0, column, cell);
  }
  const players_struct* shown = ShownPlayerValid() ? &Players[size_t(StackPlayer)] : nullptr;
  const QImage unselected = UnselectedPicture();
  for (int row = 1; row <= int(TemplateRows.size()); ++row) {
    const int type = TemplateRows[size_t(row - 1)];
    const units_struct& unit = Units[size_t(type)];
    grid->setItem(row, 0, SymbolGridCell(unit.symbol, unit.symbolSet));
    const int entry = shown ? StackEntryOf(*shown, type) : -1;
    const int symbol = entry >= 0 ? shown->stackSymbols[size_t(entry)] : -1;
    // The list of sets may be shorter than the list of types; a missing set reads as -1.
    const int set = entry >= 0 && entry < int(shown->stackSymbolSets.size()) ? shown->stackSymbolSets[size_t(entry)] : -1;
    QTableWidgetItem* cell = symbol >= 0 ? SymbolGridCell(symbol, set) : PictureCell(unselected);
    // The symbol the cell shows, -1 for the "unselected" picture.
    cell->setData(Qt::UserRole, symbol);
    grid->setItem(row, 1, cell);
  }
  // This clears the selection but not the current row, so callers that want the row back select it
  // again themselves.
  grid->clearSelection();
}

void TGMEStackSyms::RefreshPriorityList(int line) {
  filling = true;
  ui->lbDrwOrd->clear();
  const players_struct* shown = ShownPlayerValid() ? &Players[size_t(StackPlayer)] : nullptr;
  if (shown)
    for (int type : shown->drawPriority) ui->lbDrwOrd->addItem(DescribeUnit(type, false, false));
  const int count = ui->lbDrwOrd->count();
  if (count > 0) ui->lbDrwOrd->setCurrentRow(line >= 0 && line < count ? line : 0);
  ui->btnRemDrwOrd->setEnabled(count > 0);
  filling = false;
  RefreshOrderButtons();
}

void TGMEStackSyms::RefreshOrderButtons() {
  const int count = ui->lbDrwOrd->count();
  const int line = ui->lbDrwOrd->currentRow();
  const bool any = ShownPlayerValid() && count > 0 && line >= 0;
  ui->btnOrdUp->setEnabled(any && line > 0);
  ui->btnOrdDn->setEnabled(any && line < count - 1);
}

int TGMEStackSyms::PickedTemplate() const {
  QTableWidget* grid = ui->DrawGrid;
  const int row = grid->currentRow();
  // The current row outlives a cleared selection, so it counts only while it is really selected;
  // otherwise a button could act on a row the user no longer sees marked.
  if (row < 1 || row > int(TemplateRows.size()) || !grid->selectionModel()->isRowSelected(row, QModelIndex()))
    return -1;
  return TemplateRows[size_t(row - 1)];
}

// Common path for changes to the shown player. The edit function returns whether it altered
// anything, and that answer becomes the action's own, so edits must return false when the values
// stay the same. It is captured by reference, so the action has to run it before this method
// returns; the player index is copied.
bool TGMEStackSyms::ChangeShownPlayer(const std::function<bool(players_struct&)>& edit) {
  if (!ShownPlayerValid()) return false;
  const int player = StackPlayer;
  game_action_struct action;
  action.caption = QStringLiteral("Unit Stack Symbols and Draw Priority");
  action.undoCode = -1;
  action.change = [&edit, player](DynamicArray<int>&) { return edit(Players[size_t(player)]); };
  action.record = [this, player] {
    // openEntry is only a position in a log that may have become shorter or hold something else
    // there by now. The entry is updated only if its type and player still match; otherwise a new
    // one is made.
    const bool open = openEntry >= 0 && openEntry < int(ReplayLog.size()) &&
                      ReplayLog[size_t(openEntry)].EntryType == ReplayPlayerSettings &&
                      ReplayLog[size_t(openEntry)].Params[0] == player;
    if (!open) {
      openEntry = RecordPlayerSettings(player, {});
      return;
    }
    // The entry made with the first change keeps the settings as they stand now.
    const players_struct& p = Players[size_t(player)];
    replay_struct& entry = ReplayLog[size_t(openEntry)];
    // The list slots have fixed meanings, and slots 1 to 3 are parallel lists, so they are
    // replaced together.
    entry.ItemLists[0] = p.drawPriority;
    entry.ItemLists[1] = p.stackTypes;
    entry.ItemLists[2] = p.stackSymbols;
    entry.ItemLists[3] = p.stackSymbolSets;
  };
  if (!PerformGameAction(std::move(action))) return false;
  SettingsChanged = true;
  return true;
}

// Ends the run of changes to one player. RecordedCount goes up once per run, however many changes
// it held: three changes to one player, then a switch to another with none, give 1.
void TGMEStackSyms::RecordShownPlayer() {
  if (!SettingsChanged) return;
  // The log entry, when the view keeps one, was made and kept current with the changes.
  SettingsChanged = false;
  ++RecordedCount;
  openEntry = -1;
}

void TGMEStackSyms::Button1Click() {
  const int type = PickedTemplate();
  // Checked before the picker opens, so nobody chooses a symbol that has nowhere to go.
  if (!ShownPlayerValid() || type < 0) return;
  TSelectSym picker(this);
  picker.Prepare(1, 2, -1, 0);
  if (RunModal(picker) != QDialog::Accepted || picker.SelectedSymbol < 0) return;
  const int symbol = picker.SelectedSymbol, set = picker.SelectedSet;
  ChangeShownPlayer([type, symbol, set](players_struct& p) {
    const int entry = StackEntryOf(p, type);
    if (entry < 0) {
      p.stackTypes.push_back(type);
      p.stackSymbols.push_back(symbol);
      p.stackSymbolSets.push_back(set);
      return true;
    }
    // Short lists are filled up with -1 so that the entry can be written in range: five types with
    // three sets become five sets, the last two -1.
    if (p.stackSymbolSets.size() < p.stackTypes.size()) p.stackSymbolSets.resize(p.stackTypes.size(), -1);
    if (p.stackSymbols.size() < p.stackTypes.size()) p.stackSymbols.resize(p.stackTypes.size(), -1);
    if (p.stackSymbols[size_t(entry)] == symbol && p.stackSymbolSets[size_t(entry)] == set) return false;
    p.stackSymbols[size_t(entry)] = symbol;
    p.stackSymbolSets[size_t(entry)] = set;
    return true;
  });
  // The row is read before the refresh and selected again after it, so the same template stays
  // picked for the next button.
  const int row = ui->DrawGrid->currentRow();
  RefreshTypeGrid();
  ui->DrawGrid->selectRow(row);
}

void TGMEStackSyms::btnClrStkSymClick() {
  const int type = PickedTemplate();
  if (!ShownPlayerValid() || type < 0) return;
  ChangeShownPlayer([type](players_struct& p) {
    const int entry = StackEntryOf(p, type);
    if (entry < 0 || entry >= int(p.stackSymbols.size())) return false;
    // An entry already cleared reports no change. A set list too short to reach the entry counts
    // as cleared too.
    if (p.stackSymbols[size_t(entry)] == -1 &&
        (entry >= int(p.stackSymbolSets.size()) || p.stackSymbolSets[size_t(entry)] == -1))
      return false;
    // The entry keeps its type.
    p.stackSymbols[size_t(entry)] = -1;
    if (entry < int(p.stackSymbolSets.size())) p.stackSymbolSets[size_t(entry)] = -1;
    return true;
  });
  const int row = ui->DrawGrid->currentRow();
  RefreshTypeGrid();
  ui->DrawGrid->selectRow(row);
}

void TGMEStackSyms::btnAddDrwOrdClick() {
  const int type = PickedTemplate();
  if (!ShownPlayerValid() || type < 0) return;
  const bool added = ChangeShownPlayer([type](players_struct& p) {
    // A template stands in the draw order at most once; adding it again changes nothing and leaves
    // the list's selection alone.
    if (FindIntInArray(type, p.drawPriority) >= 0) return false;
    p.drawPriority.push_back(type);
    return true;
  });
  if (!added) return;
  RefreshPriorityList(int(Players[size_t(StackPlayer)].drawPriority.size()) - 1);
}

void TGMEStackSyms::MovePriorityLine(int by) {
  const int line = ui->lbDrwOrd->currentRow();
  if (!ShownPlayerValid() || line < 0) return;
  const int to = line + by;
  const bool moved = ChangeShownPlayer([line, to](players_struct& p) {
    if (line >= int(p.drawPriority.size()) || to < 0 || to >= int(p.drawPriority.size())) return false;
    std::swap(p.drawPriority[size_t(line)], p.drawPriority[size_t(to)]);
    return true;
  });
  if (moved) RefreshPriorityList(to);
}

void TGMEStackSyms::btnOrdUpClick() { MovePriorityLine(-1); }
void TGMEStackSyms::btnOrdDnClick() { MovePriorityLine(1); }

void TGMEStackSyms::btnRemDrwOrdClick() {
  const int line = ui->lbDrwOrd->currentRow();
  if (!ShownPlayerValid() || line < 0) return;
  const bool removed = ChangeShownPlayer([line](players_struct& p) {
    if (line >= int(p.drawPriority.size())) return false;
    p.drawPriority.erase(p.drawPriority.begin() + line);
    return true;
  });
  if (removed) RefreshPriorityList();
}

void TGMEStackSyms::cmboPlrChange() {
  // Closing the run first clears openEntry, so changes to the next player start their own log
  // entry.
  RecordShownPlayer();
  const int item = ui->cmboPlr->currentIndex();
  StackPlayer = item >= 0 && item < int(StackPlayers.size()) ? StackPlayers[size_t(item)] : -1;
  RefreshTypeGrid();
  RefreshPriorityList();
}

void TGMEStackSyms::btnApplyClick() {
  // The images are rebuilt before the map is redrawn, so that the redraw can use the new ones. The
  // dialog stays open and its log entry is not closed.
  RebuildAllStackImages();
  RedrawGameMap();
}

void TGMEStackSyms::btnOkClick() {
  RecordShownPlayer();
  // The run in hand has just been counted, so the result is 1 if a player's settings were changed
  // during this showing and -1 if not.
  done(RecordedCount > 0 ? 1 : -1);
}
