/*
 * Lists in a table what the selected hex holds and erases listed items from the map's layers. The
 * constructor fills the table through ListHexContents, which walks the layers in draw order and
 * hands each item to AddRow. AddRow writes the visible row and, at the same position, the item's
 * layer, list index, kind and holding hex. The clear buttons go back from the chosen row to the
 * map through these arrays, so each clear ends by listing again: stored indexes are good only
 * until a list changes.
 */
#include "TMAPHexInfo.h"

#include "HexEdits.h"
#include "HexLinesSides.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"
#include "ui_TMAPHexInfo.h"

#include <QHeaderView>

namespace {
// Entry b names bit b of the first mask, clockwise from N. The second table runs the other way
// round from NNW, so the two together name sixteen directions.
const char* const kLineFirst[8] = {"N ", "NNE ", "NE ", "ENE ", "E ", "ESE ", "SE ", "SSE "};
const char* const kLineSecond[8] = {"NNW ", "NW ", "WNW ", "W ", "WSW ", "SW ", "SSW ", "S "};
// Side names by bit, as seen from the owner and from the neighbour across the side.
const char* const kSideOwn[8] = {"SW ", "NW ", "N ", "SW ", "W ", "NW ", "W ", "N "};
// Must stay in step with kSideOwn: each entry is the opposite direction of the one at the same
// index, such as N and S at bit 2.
const char* const kSideNeighbour[8] = {"NE ", "SE ", "S ", "NE ", "E ", "SE ", "E ", "S "};

// A number past the end of the map counts as no selection too, so callers need to test only for
// -1.
int SelectedHexOnMap() {
  const int hex = MapData.SelectedHex;
  return hex >= 0 && hex < MapData.HexCount ? hex : -1;
}
}  // namespace

TMAPHexInfo::TMAPHexInfo(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TMAPHexInfo>()) {
  ui->setupUi(this);
  setWindowFlag(Qt::Tool, true);
  setWindowOpacity(220.0 / 255.0);
  ui->ObjGrd->setHorizontalHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Layer Name")});
  ui->ObjGrd->horizontalHeader()->setStretchLastSection(true);
  connect(ui->ObjGrd, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row); });
  connect(ui->ClrElmBtn, &QPushButton::clicked, this, [this] { ClrElmBtnClick(); });
  connect(ui->ClrSecBtn, &QPushButton::clicked, this, [this] { ClrSecBtnClick(); });
  connect(ui->ClrHexBtn, &QPushButton::clicked, this, [this] { ClrHexBtnClick(); });
  connect(ui->ExitBtn, &QPushButton::clicked, this, [this] { accept(); });

  // Clearing belongs to map making; the game views only look.
  const bool creating = ViewMode == 1;
  // The buttons are hidden, not removed, so EnableClears can run in the game views as well.
  for (QPushButton* b : {ui->ClrElmBtn, ui->ClrSecBtn, ui->ClrHexBtn}) b->setVisible(creating);
  const int hex = SelectedHexOnMap();
  setWindowTitle(hex < 0 ? QStringLiteral("Map Loc: Off Map")
                         : QStringLiteral("Map Loc: ") + QString::number(hex));
  ListHexContents();
  if (!rowKind.empty()) ui->ObjGrd->selectRow(0);
}

TMAPHexInfo::~TMAPHexInfo() = default;

// Example: bits1 = 5 (bits 0 and 2) gives " N NE ", and bits2 = 32 (bit 5) adds " to SW ",
// together " N NE  to SW ". With bits2 zero the " to " is left out.
QString TMAPHexInfo::LineDirectionText(int bits1, int bits2) {
  QString text = QStringLiteral(" ");
  for (int b = 0; b < 8; ++b)
    if (bits1 & (1 << b)) text += QLatin1String(kLineFirst[b]);
  if (bits2 != 0) text += QStringLiteral(" to ");
  for (int b = 0; b < 8; ++b)
    if (bits2 & (1 << b)) text += QLatin1String(kLineSecond[b]);
  return text;
}

// Example: bits = 4 gives " N " when the hex owns the side and " S " when the neighbour across it
// does.
QString TMAPHexInfo::SideDirectionText(int bits, bool ownSide) {
  QString text = QStringLiteral(" ");
  for (int b = 0; b < 8; ++b)
    if (bits & (1 << b)) text += QLatin1String(ownSide ? kSideOwn[b] : kSideNeighbour[b]);
  return text;
}

// The row number comes from rowKind, not from the table, because an empty table still has one
// blank row, which the first item fills. All four arrays grow together here, and that keeps them
// aligned with the rows.
void TMAPHexInfo::AddRow(const QString& name, const QString& type, const QString& layerName, int slot,
                         int index, int kind, int hex) {
  const int row = int(rowKind.size());
  if (row >= ui->ObjGrd->rowCount()) ui->ObjGrd->setRowCount(row + 1);
  ui->ObjGrd->setItem(row, 0, new QTableWidgetItem(name));
  ui->ObjGrd->setItem(row, 1, new QTableWidgetItem(type));
  ui->ObjGrd->setItem(row, 2, new QTableWidgetItem(layerName));
  rowLayer.push_back(slot);
  rowIndex.push_back(index);
  rowKind.push_back(kind);
  rowHex.push_back(hex);
}

// A side is stored once, in the list of its owner, which may be the neighbour. Each of the six
// positions is therefore looked up in its owner's list; slot 0 of owners is not used.
void TMAPHexInfo::ListHexSides(int slot, int hex) {
  side_owner_struct owners[7];
  GetHexSideOwners(hex, owners);
  const layer_struct& layer = MapLayers[size_t(slot)];
  for (int position = 1; position <= 6; ++position) {
    const int owner = owners[position].Owner;
    const int bit = owners[position].Bit;
    if (owner < 0 || owner >= MapData.HexCount || bit == 0 || size_t(owner) >= layer.HexSides.size())
      continue;
    const map_hexside_type_struct& list = layer.HexSides[size_t(owner)];
    for (size_t i = 0; i < list.size(); ++i) {
      // One entry can carry several side bits, so an entry covering two sides of this hex gives
      // two rows with the same index.
      if (!(list[i].Bits & bit)) continue;
      const QString name = list[i].Type < LineDefinitions.size()
                               ? QString::fromLatin1(LineDefinitions[list[i].Type].Name)
                               : QString();
      // The owner is stored as the row's hex, so that Clear Element erases from the right list
      // even for a neighbour's side.
      AddRow(name, QStringLiteral("Hex Side") + SideDirectionText(bit, owner == hex), layer.Name, slot,
             int(i), 3, owner);
    }
  }
}

void TMAPHexInfo::ListHexContents() {
  ui->ObjGrd->clearContents();
  ui->ObjGrd->setRowCount(1);
  rowLayer.clear();
  rowIndex.clear();
  rowKind.clear();
  rowHex.clear();
  const int hex = SelectedHexOnMap();
  if (hex >= 0) {
    for (const int32_t slot : LayerDrawOrder) {
      if (slot < 0 || size_t(slot) >= MapLayers.size()) continue;
      const layer_struct& layer = MapLayers[size_t(slot)];
      switch (layer.Kind) {
        case LayerSymbols:
          // A layer's list may be shorter than the map; the hex then simply holds nothing in that
          // layer.
          if (size_t(hex) >= layer.Symbols.size()) break;
          for (size_t i = 0; i < layer.Symbols[size_t(hex)].size(); ++i) {
            const int symbol = layer.Symbols[size_t(hex)][i];
            // A symbol number without a loaded symbol is still listed, as "Unknown", so that it
            // can be seen and cleared.
            const QString name = symbol < 0 || symbol > 62999 || symbol >= TerrainSymbolCount()
                                     ? QStringLiteral("Unknown")
                                     : TerrainSymbolName(symbol);
            AddRow(name, QStringLiteral("Symbol"), layer.Name, slot, int(i), 1, hex);
          }
          break;
        case LayerHexLines:
          if (size_t(hex) >= layer.HexLines.size()) break;
          for (size_t i = 0; i < layer.HexLines[size_t(hex)].size(); ++i) {
            const hxline_struct& line = layer.HexLines[size_t(hex)][i];
            const QString name = line.Type < LineDefinitions.size()
                                     ? QString::fromLatin1(LineDefinitions[line.Type].Name)
                                     : QString();
            AddRow(name, QStringLiteral("Hex Line") + LineDirectionText(line.Bits1, line.Bits2),
                   layer.Name, slot, int(i), 2, hex);
          }
          break;
        case LayerHexSides: ListHexSides(slot, hex); break;
        case LayerText:
          if (size_t(hex) >= layer.Texts.size()) break;
          for (size_t i = 0; i < layer.Texts[size_t(hex)].size(); ++i)
            AddRow(QString::fromLatin1(layer.Texts[size_t(hex)][i].Text), QStringLiteral("Text"),
                   layer.Name, slot, int(i), 5, hex);
          break;
        default: break;
      }
    }
  }
  const bool any = !rowKind.empty();
  ui->ObjGrd->setEnabled(any);
  EnableClears(any);
}

void TMAPHexInfo::EnableClears(bool on) {
  for (QPushButton* b : {ui->ClrElmBtn, ui->ClrSecBtn, ui->ClrHexBtn}) b->setEnabled(on);
}

void TMAPHexInfo::ChooseRow(int row) {
  ui->ObjGrd->selectRow(row);
  ui->ClrElmBtn->setEnabled(true);
  ui->ClrSecBtn->setEnabled(true);
}

// The blank row of an empty table can be current, but rowKind has no entry for it, so the result
// is -1.
int TMAPHexInfo::ChosenRow() const {
  const int row = ui->ObjGrd->currentRow();
  return row >= 0 && size_t(row) < rowKind.size() ? row : -1;
}

void TMAPHexInfo::Redraw() {
  if (MainForm) MainForm->RedrawMap();
}

void TMAPHexInfo::ClrElmBtnClick() {
  const int row = ChosenRow();
  if (row < 0) return;
  const int slot = rowLayer[size_t(row)];
  const size_t index = size_t(rowIndex[size_t(row)]);
  const size_t hex = size_t(rowHex[size_t(row)]);
  if (slot < 0 || size_t(slot) >= MapLayers.size()) return;
  // Recorded before the erase, while the map still holds the item, as in the other two clears.
  RecordMapEdit(QStringLiteral("Clear Element"));
  layer_struct& layer = MapLayers[size_t(slot)];
  switch (rowKind[size_t(row)]) {
    case 1:
      if (hex < layer.Symbols.size() && index < layer.Symbols[hex].size())
        layer.Symbols[hex].erase(layer.Symbols[hex].begin() + index);
      break;
    case 2:
      if (hex < layer.HexLines.size() && index < layer.HexLines[hex].size())
        layer.HexLines[hex].erase(layer.HexLines[hex].begin() + index);
      break;
    case 3:
      if (hex < layer.HexSides.size() && index < layer.HexSides[hex].size())
        layer.HexSides[hex].erase(layer.HexSides[hex].begin() + index);
      break;
    case 5:
      if (hex < layer.Texts.size() && index < layer.Texts[hex].size())
        layer.Texts[hex].erase(layer.Texts[hex].begin() + index);
      break;
    default: break;
  }
  Redraw();
  ListHexContents();
  // The same row stays chosen, or the new last one. Removing row 3 of rows 0 to 3 leaves three
  // items, so row 2 is selected; with nothing left it is row 0.
  const int keep = std::min(row, std::max(0, int(rowKind.size()) - 1));
  ui->ObjGrd->selectRow(keep);
}

// The row only tells which kind to clear. The erase works on the selected hex, not on the hex
// stored with the row.
void TMAPHexInfo::ClrSecBtnClick() {
  const int row = ChosenRow();
  const int hex = SelectedHexOnMap();
  if (row < 0 || hex < 0) return;
  RecordMapEdit(QStringLiteral("Clear Type"));
  switch (rowKind[size_t(row)]) {
    case 1: EraseHexSymbols(hex, -1); break;
    case 2: EraseHexLines(hex, -1); break;
    case 3: EraseHexSides(hex, -1); break;
    case 5: EraseHexTexts(hex, -1); break;
    default: break;
  }
  Redraw();
  ListHexContents();
  ui->ObjGrd->selectRow(0);
}

// Needs no chosen row, only a selected hex on the map.
void TMAPHexInfo::ClrHexBtnClick() {
  const int hex = SelectedHexOnMap();
  if (hex < 0) return;
  RecordMapEdit(QStringLiteral("Clear All"));
  EraseHex(hex, -1);
  Redraw();
  ListHexContents();
  EnableClears(false);
}
