// What the game half shows of the pieces under the pointer: the list beside the pointer on the
// map window and the unit statistics grid below the map.
#include "MainForm.h"

#include "ColorHelpers.h"
#include "DisplayLevel.h"
#include "Edition.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "LocationLists.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "PieceListPopup.h"
#include "PiecePictures.h"
#include "StackImages.h"
#include "TerrainLevels.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QPalette>
#include <QTableWidget>

void InstallUnitPicking() {
  game_view_link_struct link;
  // The unit selection map holds, under every drawn piece, its pick id as a colour value; it
  // lies in buffer coordinates, so the window point is moved by the view's offset.
  link.PickIdAtPixel = [](int x, int y) {
    const int bx = x + ViewBufferOffsetX;
    const int by = y + ViewBufferOffsetY;
    if (UnitSelectionMap.isNull() || !UnitSelectionMap.valid(bx, by)) return 0;
    return int(RgbToTColor(UnitSelectionMap.pixel(bx, by)));
  };
  // Game actions and game undo redraw the map and name their step on the Undo button.
  link.RedrawMap = [] {
    if (!MainForm) return;
    MainForm->RedrawMap();
    // Every game change ends in this redraw: the floating group windows and the statistics
    // grid follow it, so neither shows a piece that left, or that the player no longer sees.
    if (MainForm->followGroupWindows) MainForm->followGroupWindows();
    MainForm->RefreshUnitStats();
  };
  link.RefreshGroupWindows = [] {
    if (MainForm && MainForm->followGroupWindows) MainForm->followGroupWindows();
  };
  link.ClearGroupWindowHighlight = [] {
    if (MainForm && MainForm->clearGroupWindowHighlight) MainForm->clearGroupWindowHighlight();
  };
  link.UpdateUndoButton = [](const QString& caption) {
    if (MainForm) MainForm->UpdateUndoButton(caption);
  };
  // The stacks are the view's: a hex the game says changed drops its pictures at once, and
  // they are composed again when the hex is next drawn or asked for.
  link.RebuildStackImage = [](int hex) { ForgetStackImage(hex); };
  link.RebuildAllStackImages = [] {
    ForgetAllStackImages();
    // Every stack anew: what the player sees may have changed (another player logged on), and
    // every window that shows pieces shows what the map shows.
    if (!MainForm) return;
    if (MainForm->followGroupWindows) MainForm->followGroupWindows();
    emit MainForm->piecesShownChanged();
  };
  link.GameClosed = [] {
    if (MainForm) MainForm->ShowGameClosed();
  };
  InstallGameViewLink(link);
  // The pieces are drawn from the display level: each build of it (a zoom, a preference, a
  // symbol edit, a map undo) has every stack composed again from it.
  SetDisplayLevelBuiltHook([] {
    if (!Units.empty() && !MapUnitIndex.locations.empty()) ForgetAllStackImages();
  });
  SetFacingMarkerPainter([](QImage& canvas, int x, int y, int width, int height, int a, int b,
                            int facing) { DrawFacingMarker(canvas, x, y, width, height, a, b, facing); });
}

void TMainForm::ShowPiecesAtPointer(int x, int y, int hex, int kind) {
  const DynamicArray<PieceListEntry> entries =
      PieceListEntriesAt(x, y, hex, kind, QApplication::palette().color(QPalette::Highlight));
  if (entries.empty()) {
    // A list drawn by an earlier move would stay behind the pointer: take it away.
    if (PieceListShown) {
      CopyMapBufferToView();
      HoverSideHex = -1;
      HoverSideBit = 0;
    }
    PieceListShown = false;
    return;
  }
  // The copy wipes an earlier list, and with it any hex side shown inverted.
  CopyMapBufferToView();
  HoverSideHex = -1;
  HoverSideBit = 0;
  PieceListShown = true;
  const int gap = std::min(TerrainCellSizeAt(DrawLevel), 15);
  DrawPieceList(ViewImage, x, y, gap, entries);
  ui->MapWin->update();
}

void TMainForm::RefreshUnitStats() {
  if (unitStatsHex_ >= 0 && unitStatsGrid_ && !unitStatsGrid_->isHidden())
    ShowUnitStats(unitStatsHex_);
}

namespace {
// The header before any piece is listed: the names column, and the value columns unnamed until
// a piece's values name them (never the numbers a bare grid shows, nor an earlier player's).
void ShowUnitStatsHeader(QTableWidget& grid) {
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QString text = column == 0 ? QStringLiteral("Name") : QString();
    // A header already showing the text is left alone: each change lays the header out anew.
    if (QTableWidgetItem* item = grid.horizontalHeaderItem(column)) {
      if (item->text() != text) item->setText(text);
    } else {
      grid.setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    }
  }
}
}  // namespace

QTableWidget* TMainForm::UnitStatsGrid() {
  if (!unitStatsGrid_) {
    unitStatsGrid_ = new QTableWidget(ui->pnlGmeInfo);
    unitStatsGrid_->setObjectName(QStringLiteral("untStatsGrid"));
    unitStatsGrid_->setColumnCount(4);
    ShowUnitStatsHeader(*unitStatsGrid_);
    ui->pnlGmeInfo_layout->addWidget(unitStatsGrid_, 2, 0, 1, 2);
  }
  return unitStatsGrid_;
}

void TMainForm::ShowUnitStats(int hex) {
  unitStatsHex_ = hex;
  QTableWidget* grid = UnitStatsGrid();
  DynamicArray<int> units;
  DynamicArray<QString> texts;
  ListVisibleUnitsAtWithText(hex, units, texts, false);
  if (units.empty() && DesignMode == 0 && !MapData.MarkedHexes.empty()) {
    ListVisibleUnitsAtWithText(MapData.MarkedHexes[0], units, texts, false);
    if (units.empty()) {
      grid->hide();
      return;
    }
  }
  grid->show();
  // The grid keeps the columns of its form: the name and the first values fit. Cells of an
  // earlier hex are cleared, so no stale value stands beside another unit's name.
  grid->clearContents();
  const int columns = grid->columnCount();
  ShowUnitStatsHeader(*grid);
  grid->setRowCount(int(units.size()));
  for (int row = 0; row < int(units.size()); ++row) {
    grid->setItem(row, 0, new QTableWidgetItem(texts[size_t(row)]));
    const DynamicArray<unit_action_vals_struct>& values = Units[size_t(units[size_t(row)])].actionValues;
    for (int i = 0; i < int(values.size()) && i + 1 < columns; ++i) {
      const unit_action_vals_struct& value = values[size_t(i)];
      const bool defined = value.id >= 0 && value.id < int(ActionValues.size());
      if (defined)
        grid->horizontalHeaderItem(i + 1)->setText(ActionValues[size_t(value.id)].name);
      const bool numeric = defined && ActionValues[size_t(value.id)].valueType == 1;
      grid->setItem(row, i + 1,
                    new QTableWidgetItem(numeric ? QString::number(value.number) : value.text));
    }
  }
}

void TMainForm::ClearUnitStats() {
  unitStatsHex_ = -1;
  if (!unitStatsGrid_) return;
  if (unitStatsGrid_->rowCount() > 0) {
    unitStatsGrid_->clearContents();
    unitStatsGrid_->setRowCount(0);
  }
  ShowUnitStatsHeader(*unitStatsGrid_);
}

void TMainForm::ShowGameClosed() {
  if (MainWindowClosing) return;
  emit gameClosed();
  ui->lblGmePlr->setText(QStringLiteral("Player:-"));
  ui->lblTurn->setText(QStringLiteral("Turn: 000"));
  ClearUnitStats();
  // The game's steps went with it; the map's own steps (the map view's Undo) stay.
  if (DesignMode < 1000)
    EnableUndoButton((ViewMode == 1 || Edition == 2) && MapData.Loaded && !MapData.UndoList.empty());
  UpdateCaption();
}
