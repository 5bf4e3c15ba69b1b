/*
 * Edits the map's shared LineDefinitions through the panel's widgets and joins clicked hexes with
 * lines of the chosen definition. Three values have to agree: the list's current row, selected_
 * (the definition the widgets show and edit) and the global CurrentLineType that the status line
 * names. SelectDefinition brings them together; code that fills widgets raises loading_ so that
 * the change handlers do not take the filling for user edits. An edit checks that the definition
 * exists and the map is editable, calls undo_.Before, changes the definition and then refreshes
 * the widgets or the map as needed.
 */
#include "TDsnPnl_Lines.h"

#include "ActiveLayerLabel.h"
#include "Bitmaps.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "FileTextEntry.h"
#include "HelpViewer.h"
#include "HexEditActions.h"
#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "LineDefinitionEdits.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Lines.h"

#include <QColor>

namespace {
constexpr int WidthArrowRest = 500;  // the width arrows' resting position; only the step counts

bool ValidDefinition(int index) { return index >= 0 && index < int(LineDefinitions.size()); }
}  // namespace

void ShowHexLineStatus(TMainForm& form) {
  // With an empty table 0 is still not a valid index, so the name lookup below tests for empty
  // again and shows "?".
  if (!ValidDefinition(CurrentLineType)) CurrentLineType = 0;
  QString text = DesignMode == 8 ? QStringLiteral(" Hex Sides: Select Hex to Add/Modify HexSides ")
                 : LineClickStage == 1 ? QStringLiteral(" Hex Lines: Select Source Hex for ")
                                       : QStringLiteral(" Hex Lines: Select connecting Hex for ");
  text += LineDefinitions.empty() ? QStringLiteral("?")
                                  : QString::fromLatin1(LineDefinitions[size_t(CurrentLineType)].Name);
  form.SetStatusText(text);
}

bool ConnectHexLineTo(TMainForm& form, int hex) {
  HexLine_struct& staged = StagedHexLine.at(0);
  // The cast turns a negative type into a huge number, so one comparison rejects both ends of the
  // range.
  if (LineDefinitions.empty() || size_t(staged.Type) >= LineDefinitions.size()) return false;
  int position = -1;
  if (HexOnMap(hex) && FindNeighbourPosition(staged.Hex, hex, position)) {
    uint8_t b1 = 0, b2 = 0, n1 = 0, n2 = 0;
    GetHexLineBits(TerrainGridType(), TerrainHexFlag(), position, b1, b2, n1, n2);
    // No bits for this direction means nothing to draw: the source hex stays staged, and neither a
    // snapshot nor a layer is made.
    if (b1 + b2 + n1 + n2 == 0) return true;
    // The snapshot comes before the layer, which may be new.
    TakeMapSnapshot(QStringLiteral("Map lines change"));
    const int layer = GetOrCreateLayerOfKind(LayerHexLines);
    SetActiveLayer(form, layer);
    if (layer < 0) return true;
    // One line is stored as two halves: b1 and b2 go to the source hex, n1 and n2 to the
    // neighbour. Both pass through the same staged record, so the first half must be added before
    // the record is overwritten for the second.
    staged.Bits1 = b1;
    staged.Bits2 = b2;
    const int source = staged.Hex;
    AddStagedHexLine(layer);
    staged.Hex = hex;
    staged.Bits1 = n1;
    staged.Bits2 = n2;
    const bool added = AddStagedHexLine(layer);
    staged.Hex = source;
    if (added) MapChanged = 1;
  }
  // This also runs for a hex that is not a neighbour: no line is added, but the hex becomes the
  // new source, so a chain can be restarted elsewhere without leaving the mode.
  staged.Hex = hex;
  SetHighlightHex(hex, 0x00FF00, MapData.MarkedHexes, MapData.MarkedHexColours);
  form.RedrawMap();
  return true;
}

TDsnPnl_Lines::TDsnPnl_Lines(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_Lines>()), main_(main) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->LNam);
  ui->LinCombo->addItems({QStringLiteral("Solid"), QStringLiteral("Dotted"),
                          QStringLiteral("Dash Dot"), QStringLiteral("Dashed"),
                          QStringLiteral("Dash Dot Dot")});
  connect(ui->LinLst, &QListWidget::currentRowChanged, this, [this](int) {
    if (!loading_) SelectDefinition(true);
  });
  // textEdited fires for typing only, not for setText, so showing another definition does not
  // store its name back.
  connect(ui->LNam, &QLineEdit::textEdited, this, [this] { StoreDefinitionName(selected_); });
  connect(ui->LinCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int item) {
    if (loading_ || item < 0 || !ValidDefinition(selected_) || !Editable()) return;
    undo_.Before(QStringLiteral("Line Definition Change"), QStringLiteral("style %1").arg(selected_));
    // Styles are stored from 1 and the box counts from 0: "Dotted" is item 1 and is stored as 2.
    // ShowDefinition subtracts the 1 again.
    LineDefinitions[size_t(selected_)].PenStyle = item + 1;
    main_.RedrawMap();
  });
  connect(ui->imgLnClr, &QPushButton::clicked, this, [this] { imgLnClrClick(); });
  connect(ui->LinGrd, &QTableWidget::cellClicked, this,
          [this](int, int column) { ChooseLevel(column); });
  // The arrows step by one from a resting position, so only their direction counts.
  connect(ui->LnSzeUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    // A click up from 500 gives 501, which is put back to 500 and passed on as +1. Without the
    // return to rest the next click down would arrive as 500 and be ignored. A typed 700 also
    // counts as a single step up.
    if (value == WidthArrowRest) return;
    ui->LnSzeUD->blockSignals(true);
    ui->LnSzeUD->setValue(WidthArrowRest);
    ui->LnSzeUD->blockSignals(false);
    StepWidth(value > WidthArrowRest ? 1 : -1);
  });
  connect(ui->NewBtn, &QPushButton::clicked, this, [this] { AddDefinition(); });
  connect(ui->DelLine, &QPushButton::clicked, this, [this] { DelLineClick(); });
  connect(ui->MoveUp, &QToolButton::clicked, this, [this] { MoveUpClick(); });
  connect(ui->MoveDown, &QToolButton::clicked, this, [this] { MoveDownClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
    if (!help_) help_ = new TGenericHelpForm(window(), QStringLiteral("Design Panel Place Line Types.rtf"));
    help_->show();
    help_->raise();
  });
}

TDsnPnl_Lines::~TDsnPnl_Lines() = default;

bool TDsnPnl_Lines::EraseChecked() const { return ui->EraseCB->isChecked(); }

// On a tile the definitions can be chosen but not changed.
bool TDsnPnl_Lines::Editable() const { return MapKind != 3; }

void TDsnPnl_Lines::SetupPanel(int mode) {
  ui->DelLine->setVisible(Edition != 2);
  // Cleared first so that no index from an earlier use of the panel, perhaps of another table,
  // survives when the table is empty.
  selected_ = -1;
  editedLevel_ = ZoomLevel;
  undo_.Break();
  FillDefinitionList();
  if (!LineDefinitions.empty()) {
    selected_ = 0;
    loading_ = true;
    ui->LinLst->setCurrentRow(0);
    loading_ = false;
    ShowDefinition();
    SelectDefinition(false);
  } else {
    ShowDefinition();
  }
  // The grid gets its columns in ShowDefinition, so the cell can be made current only after it.
  // This does not emit cellClicked, so the map is not zoomed.
  ui->LinGrd->setCurrentCell(1, editedLevel_);
  ui->DsnLbl->setText(mode == 1 || DesignMode == 7 ? QStringLiteral("Design: Lines")
                                                   : QStringLiteral("Design: Sides"));
  SetHighlightHex(-1, 0, MapData.MarkedHexes, MapData.MarkedHexColours);
  main_.UpdateZoomButtons();
  main_.RedrawMap();
  const bool editable = Editable();
  for (QWidget* w : {static_cast<QWidget*>(ui->NewBtn), static_cast<QWidget*>(ui->DelLine),
                     static_cast<QWidget*>(ui->grpName), static_cast<QWidget*>(ui->grpColour),
                     static_cast<QWidget*>(ui->grpWidth)})
    w->setEnabled(editable);
}

// Leaves the list without a current row and selected_ untouched; the caller has to set both again.
// loading_ is a plain flag, not a counter: it is false on return even if the caller had raised it,
// as it is after ShowDefinition.
void TDsnPnl_Lines::FillDefinitionList() {
  loading_ = true;
  ui->LinLst->clear();
  for (const linedefs_struct& def : LineDefinitions) ui->LinLst->addItem(QString::fromLatin1(def.Name));
  loading_ = false;
}

void TDsnPnl_Lines::SelectDefinition(bool storeName) {
  if (LineDefinitions.empty()) return;
  // Must come before selected_ changes, since the name box still holds the name of the definition
  // being left.
  if (storeName) StoreDefinitionName(selected_);
  selected_ = ui->LinLst->currentRow();
  ShowDefinition();
  // If the list has no current row this is -1, which ShowHexLineStatus turns into 0 below.
  CurrentLineType = selected_;
  LineClickStage = 1;
  ShowHexLineStatus(main_);
}

void TDsnPnl_Lines::StoreDefinitionName(int index) {
  if (loading_ || !ValidDefinition(index) || !Editable()) return;
  const QByteArray name = ui->LNam->text().toLatin1();
  // An unchanged name ends here, so merely moving through the list takes no undo step.
  if (LineDefinitions[size_t(index)].Name == name) return;
  undo_.Before(QStringLiteral("Line Definition Change"), QStringLiteral("name %1").arg(index));
  LineDefinitions[size_t(index)].Name = name;
  if (QListWidgetItem* item = ui->LinLst->item(index)) item->setText(QString::fromLatin1(name));
}

void TDsnPnl_Lines::ShowDefinition() {
  loading_ = true;
  const int levels = TerrainZoomLevelCount();
  // One column is kept even when there are no zoom levels.
  ui->LinGrd->setColumnCount(std::max(levels, 1));
  for (int level = 0; level < levels; ++level)
    GridCell(ui->LinGrd, 0, level)->setText(QStringLiteral("Zm %1").arg(level + 1));
  if (ValidDefinition(selected_)) {
    const linedefs_struct& def = LineDefinitions[size_t(selected_)];
    ui->LNam->setText(QString::fromLatin1(def.Name));
    ShowColour(def.Colour);
    ui->LinCombo->setCurrentIndex(def.PenStyle - 1);
  } else {
    ui->LNam->clear();
    ShowColour(-1);
  }
  loading_ = false;
  ShowWidthRow();
}

void TDsnPnl_Lines::ShowWidthRow() {
  const int levels = TerrainZoomLevelCount();
  for (int level = 0; level < levels; ++level) {
    QString text;
    if (ValidDefinition(selected_)) {
      const DynamicArray<int32_t>& widths = LineDefinitions[size_t(selected_)].Widths;
      // A definition may hold fewer widths than the map has levels; with two widths and three
      // levels the third cell shows 0.
      text = QString::number(level < int(widths.size()) ? widths[size_t(level)] : 0);
    }
    GridCell(ui->LinGrd, 1, level)->setText(text);
  }
}

void TDsnPnl_Lines::ShowColour(int colour) {
  const QString style = colour < 0 ? QStringLiteral("border: 1px solid gray;")
                                   : QStringLiteral("background-color: %1; border: 1px solid gray;")
                                         .arg(QColor(TColorToRgb(colour)).name());
  ui->imgLnClr->setStyleSheet(style);
}

void TDsnPnl_Lines::imgLnClrClick() {
  if (!ValidDefinition(selected_) || !Editable()) return;
  const std::optional<TColor> colour = Dialogs().chooseColor(LineDefinitions[size_t(selected_)].Colour);
  // A cancelled dialog leaves before the undo step is taken.
  if (!colour) return;
  undo_.Before(QStringLiteral("Line Definition Change"), QStringLiteral("colour %1").arg(selected_));
  LineDefinitions[size_t(selected_)].Colour = *colour;
  ShowColour(*colour);
  main_.RedrawMap();
}

void TDsnPnl_Lines::ChooseLevel(int level) {
  if (level < 0 || level >= TerrainZoomLevelCount()) return;
  editedLevel_ = level;
  main_.ZoomToSymbolLevel(level);
  ui->LinGrd->setCurrentCell(1, level);
}

void TDsnPnl_Lines::StepWidth(int step) {
  if (!ValidDefinition(selected_) || !Editable()) return;
  undo_.Before(QStringLiteral("Line Definition Change"),
               QStringLiteral("width %1 %2").arg(selected_).arg(editedLevel_));
  const int width = StepLineWidth(selected_, editedLevel_, step);
  ShowWidthRow();
  // When the edited level is the one on display, the new width is also copied to the DrawLevel
  // entry, or the redraw would still use the old one there. The array grows with zeros if needed:
  // with 4 widths and DrawLevel 5 it becomes 6 long, entry 4 is 0 and entry 5 takes the width. A
  // negative result from StepLineWidth copies nothing.
  if (editedLevel_ == ZoomLevel && width >= 0 && DrawLevel >= 0) {
    DynamicArray<int32_t>& widths = LineDefinitions[size_t(selected_)].Widths;
    if (DrawLevel >= int(widths.size())) widths.resize(size_t(DrawLevel) + 1, 0);
    widths[size_t(DrawLevel)] = width;
    main_.RedrawMap();
  }
}

void TDsnPnl_Lines::AddDefinition() {
  if (!Editable()) return;
  undo_.Before(QStringLiteral("New Line Definition"), QString());
  undo_.Break();
  const int n = AddLineDefinition(TerrainZoomLevelCount(), ZoomLevel, DrawLevel);
  FillDefinitionList();
  selected_ = n;
  // Selecting the row with the handler active would store the name box into the new definition,
  // since the box shows the previous one until ShowDefinition runs.
  loading_ = true;
  ui->LinLst->setCurrentRow(n);
  loading_ = false;
  ShowDefinition();
  CurrentLineType = n;
  LineClickStage = 1;
  ShowHexLineStatus(main_);
}

// Works on the list's current row and leaves the refilled list without one, with selected_ still
// at the old index. DelLineClick sets the selection afterwards.
void TDsnPnl_Lines::DeleteDefinition() {
  const int index = ui->LinLst->currentRow();
  if (!ValidDefinition(index) || !Editable()) return;
  selected_ = index;
  const QString question = QStringLiteral("Are you sure you want to delete: ") +
                           QString::fromLatin1(LineDefinitions[size_t(index)].Name) +
                           QStringLiteral("?  \n\r(All lines of this type will be removed from the map).  ");
  if (ShowMessageDialog(QStringLiteral("Delete Line Definition"), question,
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|Cancel")) != 1)
    return;
  undo_.Before(QStringLiteral("Delete Line Definition"), QString());
  undo_.Break();
  DeleteLineDefinition(index);
  FillDefinitionList();
  main_.RedrawMap();
}

void TDsnPnl_Lines::DelLineClick() {
  const int before = int(LineDefinitions.size());
  DeleteDefinition();
  // An unchanged count means the question was cancelled or nothing could be deleted, so the
  // selection stays as it is.
  if (int(LineDefinitions.size()) == before) return;
  selected_ = -1;
  loading_ = true;
  ui->LinLst->setCurrentRow(LineDefinitions.empty() ? -1 : 0);
  loading_ = false;
  // SelectDefinition does nothing on an empty table, so the widgets and status are reset here.
  // Otherwise the first definition is selected without storing the name box, which still holds the
  // deleted one's name.
  if (LineDefinitions.empty()) {
    ShowDefinition();
    CurrentLineType = 0;
    ShowHexLineStatus(main_);
  } else {
    SelectDefinition(false);
  }
}

// Changes only the table; the callers refill the list and move the selection. Any direction but
// 'U' means down, and a neighbour outside the table, such as -1 for row 0 going up, changes
// nothing.
void TDsnPnl_Lines::SwapDefinitions(int index, char direction) {
  if (!Editable()) return;
  const int other = direction == 'U' ? index - 1 : index + 1;
  if (!ValidDefinition(index) || !ValidDefinition(other)) return;
  undo_.Before(QStringLiteral("Move Line Definition"), QString());
  undo_.Break();
  SwapLineDefinitions(index, direction);
  main_.RedrawMap();
}

void TDsnPnl_Lines::MoveUpClick() {
  const int row = ui->LinLst->currentRow();
  if (row <= 0) return;
  // Stored while the row still belongs to this definition, so the name travels with it in the
  // swap.
  StoreDefinitionName(row);
  SwapDefinitions(row, 'U');
  FillDefinitionList();
  // Selecting the row makes the moved definition the current line type; the name box already
  // holds its name, which must not go to the definition that now has the old row.
  selected_ = -1;
  ui->LinLst->setCurrentRow(row - 1);
}

void TDsnPnl_Lines::MoveDownClick() {
  const int row = ui->LinLst->currentRow();
  if (row < 0 || row + 1 >= int(LineDefinitions.size())) return;
  StoreDefinitionName(row);
  SwapDefinitions(row, 'D');
  FillDefinitionList();
  // Cleared for the same reason as in MoveUpClick. The refilled list has no current row, so
  // setting one fires the handler, which selects the moved definition.
  selected_ = -1;
  ui->LinLst->setCurrentRow(row + 1);
}

void TDsnPnl_Lines::RefreshAfterUndo() {
  undo_.Break();
  const int keep = selected_;
  FillDefinitionList();
  // The restored table can be shorter: index 4 with three definitions left falls back to 0, and an
  // empty table gives -1. The name box is not stored, as it may hold the text just undone.
  selected_ = ValidDefinition(keep) ? keep : (LineDefinitions.empty() ? -1 : 0);
  loading_ = true;
  ui->LinLst->setCurrentRow(selected_);
  loading_ = false;
  ShowDefinition();
  if (selected_ >= 0) CurrentLineType = selected_;
  // An undo can come while another tool is active, whose status text must not be replaced.
  if (DesignMode == 7 || DesignMode == 8) ShowHexLineStatus(main_);
}
