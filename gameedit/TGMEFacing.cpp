/*
 * Edits one player's facing display at a time: a widget handler works out new values and hands an
 * edit function to ChangeShownPlayer, which runs it on that player's record inside a game action.
 * FormActivate builds the list of editable players and shows the first; ShowEntry loads a record
 * into the widgets, and ShowColours and ShowSizes redraw their parts after an edit. FacingPlayer
 * and FacingLevel decide which record and which zoom level the handlers write to. The filling flag
 * is up while code sets the combo box or the spin box, so that their change signals are not taken
 * for user input.
 */
#include "TGMEFacing.h"

#include "ColorHelpers.h"
#include "DialogSeam.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "MapViewState.h"
#include "PlayerEditRights.h"
#include "Visibility.h"
#include "ZoomGeometry.h"
#include "ui_TGMEFacing.h"

#include <QPainter>

namespace {
constexpr int DefaultSizeClass = 3;
constexpr int ShownLevels = 3;

bool ValidSizeClass(int size) { return size >= 1 && size <= 5; }

QRgb Rgb(int colour) { return TColorToRgb(TColor(colour)); }
}  // namespace

// Turning returns before the marks are looked at. Otherwise one arrow value and one side value are
// combined, with overlay winning over offset and piece edge over hex edge: an offset arrow with a
// piece edge gives 4 | 8 = 12, and no box at all gives 0.
int FacingStyleOf(bool rotate, bool overlayArrow, bool offsetArrow, bool pieceEdge, bool hexEdge) {
  if (rotate) return 1;
  const int arrow = overlayArrow ? 2 : offsetArrow ? 4 : 0;
  const int side = pieceEdge ? 8 : hexEdge ? 16 : 0;
  return arrow | side;
}

TGMEFacing::TGMEFacing(QWidget* owner, TMainForm* mainForm)
    : QDialog(owner), ui(std::make_unique<Ui::TGMEFacing>()), mainForm(mainForm) {
  ui->setupUi(this);
  for (PictureBox* swatch : {ui->imgSelFil, ui->imgSelOutLn, ui->imgClrs}) swatch->setStretch(true);
  for (int column = 0; column < ShownLevels; ++column) ui->LinGrd->setColumnWidth(column, 40);
  // Adding the first item to an empty combo box also emits this signal, so without the flag
  // ShowEntry would run while the list is still being filled.
  connect(ui->cmboSets, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (!filling) ShowEntry(item);
  });
  // setChecked does not emit clicked, so StyleBoxClick can set the other boxes without calling
  // itself again.
  for (QCheckBox* box : {ui->cbUse, ui->rbRotateSym, ui->cbOverlayArw, ui->cbOffsetArw, ui->cbPieceEdge, ui->cbHexEdge})
    connect(box, &QCheckBox::clicked, this, [this, box] { StyleBoxClick(box); });
  ui->imgSelFil->onPress = [this](QMouseEvent*) { imgSelFilClick(); };
  ui->imgSelOutLn->onPress = [this](QMouseEvent*) { imgSelOutLnClick(); };
  connect(ui->LinGrd, &QTableWidget::cellClicked, this, [this](int, int column) { LinGrdClick(column); });
  // Unlike clicked, valueChanged also fires on setValue, so ShowSizes has to raise the flag before
  // it loads a size.
  connect(ui->LnSzeUD, &QSpinBox::valueChanged, this, [this] {
    if (!filling) LnSzeUDClick();
  });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

TGMEFacing::~TGMEFacing() = default;

void TGMEFacing::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Accept and reject, and with them Escape and the window's close button, all end in done, so the
// flag FormActivate raises is lowered here.
void TGMEFacing::done(int result) {
  // However the dialog is closed, the map zooms as before again.
  ZoomByLevels = false;
  QDialog::done(result);
}

// Checked before each use of the record, because FacingPlayer is -1 while nobody is selected and
// an index kept from earlier must still fit Players.
bool TGMEFacing::ShownPlayerValid() const {
  return FacingPlayer >= 0 && FacingPlayer < int(Players.size()) && MayEditPlayer(FacingPlayer);
}

// Returns false when no editable player is shown. The edit function reports whether it altered
// anything, so it must compare before it writes and return false for values already stored.
bool TGMEFacing::ChangeShownPlayer(const std::function<bool(players_struct&)>& edit) {
  if (!ShownPlayerValid()) return false;
  const int player = FacingPlayer;
  game_action_struct action;
  action.caption = QStringLiteral("Facing Definitions");
  action.undoCode = -1;
  // The edit function is held by reference and lives only for this call, so the change cannot be
  // kept to run later.
  action.change = [&edit, player](DynamicArray<int>&) { return edit(Players[size_t(player)]); };
  return PerformGameAction(std::move(action));
}

void TGMEFacing::FormActivate() {
  FacingPlayer = -1;
  // A negative zoom level becomes 0, since FacingLevel is used as an index into markerSizes.
  // Labels count from 1, so level 2 reads "Zoom 3".
  FacingLevel = std::max(int(ZoomLevel), 0);
  ZoomByLevels = true;
  ui->ZPanel->setText(QStringLiteral("Zoom ") + QString::number(FacingLevel + 1));
  DynamicArray<int> allied;
  ListAlliedPlayers(GameVals.loggedOnPlayer, allied);
  // A player's display is that player's own: only those this person may edit are offered.
  FacingPlayers.clear();
  for (int player : allied)
    if (MayEditPlayer(player)) FacingPlayers.push_back(player);
  filling = true;
  ui->cmboSets->clear();
  for (int player : FacingPlayers) ui->cmboSets->addItem(Players[size_t(player)].name);
  filling = false;
  // With no editable players, entry 0 is outside the list, and ShowEntry then shows the disabled
  // state.
  ShowEntry(0);
}

void TGMEFacing::ShowEntry(int item) {
  filling = true;
  ui->cmboSets->setCurrentIndex(item >= 0 && item < int(FacingPlayers.size()) ? item : -1);
  filling = false;
  // An item outside the list selects nobody: FacingPlayer becomes -1, the groups are disabled, and
  // the colours and sizes show their empty state.
  FacingPlayer = item >= 0 && item < int(FacingPlayers.size()) ? FacingPlayers[size_t(item)] : -1;
  const bool shown = ShownPlayerValid();
  for (QWidget* control : {static_cast<QWidget*>(ui->gbDisplay), static_cast<QWidget*>(ui->gbArrows),
                           static_cast<QWidget*>(ui->gbSides), static_cast<QWidget*>(ui->gbColor),
                           static_cast<QWidget*>(ui->gbSize)})
    control->setEnabled(shown);

  // The boxes show the record; their click actions do not run.
  for (QCheckBox* box : {ui->cbUse, ui->rbRotateSym, ui->cbOverlayArw, ui->cbOffsetArw, ui->cbPieceEdge, ui->cbHexEdge})
    box->setChecked(false);
  if (shown) {
    const players_struct& p = Players[size_t(FacingPlayer)];
    // A showFacing of 0 takes precedence over the stored style bits: only this box is ticked,
    // while the label below still gives the style number.
    if (p.showFacing == 0) {
      ui->cbUse->setChecked(true);
    } else if (p.facingStyle & 1) {
      ui->rbRotateSym->setChecked(true);
    } else {
      // The reverse of FacingStyleOf: 18 is 16 + 2, so it ticks the overlay arrow and the hex
      // edge. If both bits of a pair were stored, the lower one would be shown.
      if (p.facingStyle & 2) ui->cbOverlayArw->setChecked(true);
      else if (p.facingStyle & 4) ui->cbOffsetArw->setChecked(true);
      if (p.facingStyle & 8) ui->cbPieceEdge->setChecked(true);
      else if (p.facingStyle & 16) ui->cbHexEdge->setChecked(true);
    }
    ui->lblXBug->setText(QStringLiteral("Type: ") + QString::number(p.facingStyle));
    // The map draws classes 1 to 5 only; anything else would draw no mark at all.
    const int levels = GetZoomLevelCount(1, 0);
    // With 3 levels, sizes 0 and 7 become 3 and 3, and a third 3 is added. A list longer than the
    // level count keeps its extra entries.
    ChangeShownPlayer([levels](players_struct& player) {
      bool changed = false;
      for (int& size : player.markerSizes)
        if (!ValidSizeClass(size)) {
          size = DefaultSizeClass;
          changed = true;
        }
      if (int(player.markerSizes.size()) < levels) {
        player.markerSizes.resize(size_t(levels), DefaultSizeClass);
        changed = true;
      }
      return changed;
    });
  }
  // These come after the repair above, so the grid and the spin box show the corrected sizes.
  ShowColours();
  ShowSizes();
}

void TGMEFacing::ShowColours() {
  const bool shown = ShownPlayerValid();
  const int fill = shown ? Players[size_t(FacingPlayer)].facingFillColor : 0;
  const int outline = shown ? Players[size_t(FacingPlayer)].facingOutlineColor : 0;
  ui->imgSelFil->fill(Rgb(fill));
  ui->imgSelOutLn->fill(Rgb(outline));
  QImage preview(ui->imgClrs->minimumSize(), QImage::Format_RGB32);
  preview.fill(Rgb(outline));
  // The image is already all outline colour; painting the fill 2 pixels in from each side leaves a
  // frame. The temporary painter ends with this statement, so painting is finished before the
  // image is handed over.
  QPainter(&preview).fillRect(preview.rect().adjusted(2, 2, -2, -2), QColor::fromRgb(Rgb(fill)));
  ui->imgClrs->setPicture(preview);
  for (PictureBox* box : {ui->imgSelFil, ui->imgSelOutLn, ui->imgClrs}) box->update();
}

void TGMEFacing::ShowSizes() {
  const bool shown = ShownPlayerValid();
  for (int column = 0; column < ShownLevels; ++column) {
    // The heading cells are made once, while the cells of row 1 are replaced on each call; the
    // table owns its items and deletes the one replaced.
    if (!ui->LinGrd->item(0, column))
      ui->LinGrd->setItem(0, column, new QTableWidgetItem(QString::number(column + 1)));
    QString text = QStringLiteral("-");
    if (shown) {
      const DynamicArray<int>& sizes = Players[size_t(FacingPlayer)].markerSizes;
      // A blank marks a level the player's list does not reach, as opposed to the dash for no
      // player.
      text = column < int(sizes.size()) ? QString::number(sizes[size_t(column)]) : QString();
    }
    ui->LinGrd->setItem(1, column, new QTableWidgetItem(text));
  }
  filling = true;
  if (shown) {
    const DynamicArray<int>& sizes = Players[size_t(FacingPlayer)].markerSizes;
    // When the level has no valid size, the spin box keeps its previous value.
    if (FacingLevel < int(sizes.size()) && ValidSizeClass(sizes[size_t(FacingLevel)]))
      ui->LnSzeUD->setValue(sizes[size_t(FacingLevel)]);
  }
  filling = false;
}

void TGMEFacing::StyleBoxClick(QCheckBox* box) {
  if (!ShownPlayerValid()) return;
  // The box has already toggled when clicked arrives, so this is the new state. Unticking a box
  // matches none of the branches below and leaves the others alone.
  const bool checked = box->isChecked();
  QCheckBox* styles[] = {ui->rbRotateSym, ui->cbOverlayArw, ui->cbOffsetArw, ui->cbPieceEdge, ui->cbHexEdge};
  if (box == ui->cbUse && checked) {
    for (QCheckBox* style : styles) style->setChecked(false);
  } else if (box == ui->rbRotateSym && checked) {
    for (QCheckBox* style : styles)
      if (style != box) style->setChecked(false);
  } else if (checked) {
    // A mark and a turned symbol do not go together.
    ui->rbRotateSym->setChecked(false);
    if (box == ui->cbOverlayArw) ui->cbOffsetArw->setChecked(false);
    if (box == ui->cbOffsetArw) ui->cbOverlayArw->setChecked(false);
    if (box == ui->cbPieceEdge) ui->cbHexEdge->setChecked(false);
    if (box == ui->cbHexEdge) ui->cbPieceEdge->setChecked(false);
  }
  const int style = FacingStyleOf(ui->rbRotateSym->isChecked(), ui->cbOverlayArw->isChecked(),
                                  ui->cbOffsetArw->isChecked(), ui->cbPieceEdge->isChecked(),
                                  ui->cbHexEdge->isChecked());
  // The stored value is the starting point, so unticking the last style box gives style 0 without
  // altering showFacing. Only cbUse itself or a nonzero style changes it.
  int show = Players[size_t(FacingPlayer)].showFacing;
  if (box == ui->cbUse) show = checked ? 0 : 1;
  if (style != 0) {
    ui->cbUse->setChecked(false);
    show = 1;
  }
  ChangeShownPlayer([style, show](players_struct& p) {
    if (p.facingStyle == style && p.showFacing == show) return false;
    p.facingStyle = style;
    p.showFacing = show;
    return true;
  });
  ui->lblXBug->setText(QStringLiteral("Type: ") + QString::number(style));
}

void TGMEFacing::PickColour(bool fill) {
  if (!ShownPlayerValid()) return;
  const players_struct& shown = Players[size_t(FacingPlayer)];
  const std::optional<TColor> chosen = Dialogs().chooseColor(TColor(fill ? shown.facingFillColor : shown.facingOutlineColor));
  // An empty result means no colour was chosen, and the record stays as it is.
  if (!chosen) return;
  const int colour = int(*chosen);
  ChangeShownPlayer([fill, colour](players_struct& p) {
    // One reference picks the field for both the comparison and the write, so fill and outline
    // share this code.
    int& stored = fill ? p.facingFillColor : p.facingOutlineColor;
    if (stored == colour) return false;
    stored = colour;
    return true;
  });
  ShowColours();
}

void TGMEFacing::imgSelFilClick() { PickColour(true); }
void TGMEFacing::imgSelOutLnClick() { PickColour(false); }

void TGMEFacing::LinGrdClick(int column) {
  if (!ShownPlayerValid() || column < 0 || column >= ShownLevels) return;
  // Set before ShowSizes, which loads the spin box from this level.
  FacingLevel = column;
  ui->ZPanel->setText(QStringLiteral("Zoom ") + QString::number(FacingLevel + 1));
  ShowSizes();
  // A column beyond the terrain set's levels can still be sized, but the map does not zoom to it.
  if (mainForm && column < GetZoomLevelCount(1, 0)) mainForm->SetZoom(-1, column, column > ZoomLevel);
}

void TGMEFacing::LnSzeUDClick() {
  const int size = ui->LnSzeUD->value();
  const int level = FacingLevel;
  if (!ValidSizeClass(size)) return;
  ChangeShownPlayer([size, level](players_struct& p) {
    if (level < 0) return false;
    // With a list holding only 2, setting level 2 to size 5 first gives 2, 3, 3 and then 2, 3, 5.
    if (level >= int(p.markerSizes.size())) p.markerSizes.resize(size_t(level) + 1, DefaultSizeClass);
    if (p.markerSizes[size_t(level)] == size) return false;
    p.markerSizes[size_t(level)] = size;
    return true;
  });
  ShowSizes();
}

// Nothing is left to store, because each handler has already applied its change.
void TGMEFacing::btnOkClick() { done(1); }
