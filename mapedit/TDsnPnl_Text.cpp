/*
 * Ties the panel's controls to one text of a map hex and writes the user's changes straight into
 * the active text layer. LoadHexTexts picks the hex's last text or adds one, and ShowSelectedText
 * fills the controls while loading_ is set, so that filling them is not taken for editing. The
 * edit handlers then look the text up through Selected() and call Change before they write.
 * SetPanelHex has to come before LoadHexTexts, which reads panelHex_. A text holds a size and a
 * position per zoom level and one more for DrawLevel, so an edit to the level on screen is written
 * twice.
 */
#include "TDsnPnl_Text.h"

#include "DialogSeam.h"
#include "FileTextEntry.h"
#include "HelpViewer.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "ReadableFont.h"
#include "TerrainSetLink.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Text.h"

#include <QColor>
#include <algorithm>

namespace {
constexpr int SizeArrowRest = 500;  // the size arrows' resting position; only the step counts
constexpr int HexCentre = 8;
constexpr int NewTextMarker = 63000;

// The index is both the stored position value and the item number in OriCombo, so this list,
// PositionCodes and HexCentre must keep one order: 0 is "Lower Center" and "LC", 8 is "Hex Center"
// and "HC".
const char* const PositionNames[] = {"Lower Center", "Upper Center", "Lower Right",
                                     "Upper Right",  "Upper Left",   "Lower Left",
                                     "Center Left",  "Center Right", "Hex Center"};
const char* const PositionCodes[] = {"LC", "UC", "LR", "UR", "UL", "LL", "CL", "CR", "HC"};

// The entry of a per-level list, the list grown to hold it.
int32_t& LevelEntry(TextLevelValues& list, int level) {
  // New entries start at 0: asking a list of three for level 5 makes it six long. Growing may move
  // the storage, so a reference from an earlier call must not be used after the next call on the
  // same list. The level must not be negative.
  if (level >= int(list.size())) list.resize(size_t(level) + 1, 0);
  return list[size_t(level)];
}

// The text layer the mode edits, null when the active layer is none.
layer_struct* TextLayer() {
  layer_struct* layer = LayerAt(ActiveLayer);
  return layer && layer->Kind == LayerText ? layer : nullptr;
}
}  // namespace

TDsnPnl_Text::TDsnPnl_Text(TMainForm& main) : ui(std::make_unique<Ui::TDsnPnl_Text>()), main_(main) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->LocText);
  for (const char* name : PositionNames) ui->OriCombo->addItem(QString::fromLatin1(name));
  connect(ui->LocText, &QLineEdit::textChanged, this, [this](const QString& text) {
    // textChanged also fires for setText and clear, so loading_ keeps ShowSelectedText and
    // RemveBtnClick from writing back what they put in the box.
    if (loading_ || !Selected()) return;
    Change(QStringLiteral("Map Text Change"), QStringLiteral("text"));
    // The stored text is cut to 80 characters, though the box itself may show more.
    Selected()->Text = text.left(80).toLatin1();
    main_.RedrawMap();
  });
  connect(ui->FntCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int item) {
    // Refilling the combo gives item -1 for a moment, and the upper bound keeps the lookup inside
    // ScreenFontNames.
    if (loading_ || !Selected() || item < 0 || item >= int(ScreenFontNames.size())) return;
    Change(QStringLiteral("Map Text Change"), QStringLiteral("font"));
    Selected()->FontName = ScreenFontNames[item].toLatin1();
    main_.RedrawMap();
  });
  connect(ui->OriCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int item) { OriComboChange(item); });
  connect(ui->FntGrd, &QTableWidget::cellClicked, this, [this](int, int column) { ChooseLevel(column); });
  connect(ui->ZmSzeUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    // The spin box serves only as a pair of arrows. A click up gives 501; the box is put back to
    // 500 with its signals blocked, so this handler is not entered again, and StepSize gets +1. A
    // click down gives 499 and -1.
    if (value == SizeArrowRest) return;
    ui->ZmSzeUD->blockSignals(true);
    ui->ZmSzeUD->setValue(SizeArrowRest);
    ui->ZmSzeUD->blockSignals(false);
    StepSize(value > SizeArrowRest ? 1 : -1);
  });
  connect(ui->TxtBld, &QCheckBox::clicked, this, [this] { ToggleStyleBit(1); });
  connect(ui->TxtItl, &QCheckBox::clicked, this, [this] { ToggleStyleBit(2); });
  connect(ui->TxtUnd, &QCheckBox::clicked, this, [this] { ToggleStyleBit(3); });
  connect(ui->imgTClr, &QPushButton::clicked, this, [this] { imgTClrClick(); });
  connect(ui->RemveBtn, &QPushButton::clicked, this, [this] { RemveBtnClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
    if (!help_) help_ = new TGenericHelpForm(window(), QStringLiteral("Design Panel Place Text.rtf"));
    help_->show();
    help_->raise();
  });
  Enable(false);
}

TDsnPnl_Text::~TDsnPnl_Text() = default;

// selected_ is a bare index, so it is checked against the hex's list as it stands at each call.
// The pointer leads into that list, and adding or removing a text can invalidate it; that is why
// handlers fetch it when needed and no field keeps it.
text_struct* TDsnPnl_Text::Selected() {
  layer_struct* layer = TextLayer();
  if (!layer || selected_ < 0) return nullptr;
  map_text_type_struct* texts = HexEntry(layer->Texts, panelHex_);
  if (!texts || selected_ >= int(texts->size())) return nullptr;
  return &(*texts)[size_t(selected_)];
}

// Must run before the text is written, so that the state handed to undo is the old one. The second
// string is a key of property, layer, hex, text and level, such as "size 2 145 0 3"; two edits
// give the same key only when all five agree.
void TDsnPnl_Text::Change(const QString& caption, const QString& what) {
  undo_.Before(caption, QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(what)
                            .arg(ActiveLayer)
                            .arg(panelHex_)
                            .arg(selected_)
                            .arg(editedLevel_));
}

void TDsnPnl_Text::Enable(bool on) {
  ui->Txt_Pnl->setEnabled(on);
  ui->RemveBtn->setEnabled(on);
}

void TDsnPnl_Text::LoadHexTexts() {
  // The font list changes only when the screen fonts were collected again.
  if (ui->FntCombo->count() != int(ScreenFontNames.size())) {
    // Clearing and refilling changes the current item, which would otherwise store a new font in
    // the text still selected.
    loading_ = true;
    ui->FntCombo->clear();
    ui->FntCombo->addItems(ScreenFontNames);
    loading_ = false;
  }
  // Ends the run of edits made to the text shown before.
  undo_.Break();
  layer_struct* layer = TextLayer();
  if (panelHex_ < 0 || !layer || !HexOnMap(panelHex_)) {
    selected_ = -1;
    Enable(false);
  } else {
    Enable(true);
    // The list may be shorter than the map; growing it makes the index below valid.
    if (int(layer->Texts.size()) < MapData.HexCount) layer->Texts.resize(size_t(MapData.HexCount));
    const map_text_type_struct& texts = layer->Texts[size_t(panelHex_)];
    if (!texts.empty()) {
      // Later texts are appended, so the highest index is the one added last.
      selected_ = int(texts.size()) - 1;
    } else {
      // AddNewText records no undo itself, so the caller does it before the layer changes. The
      // Break after it keeps the first edit of the new text apart from its adding.
      undo_.Before(QStringLiteral("New Map Text"), QString());
      undo_.Break();
      selected_ = AddNewText();
    }
    ShowSelectedText();
  }
  main_.UpdateZoomButtons();
  main_.RedrawMap();
}

// Builds the text in three stages: defaults per zoom level, then the look of the text added last,
// then the extra entry for the drawing level. Returns -1 and adds nothing when there is no text
// layer or no hex.
int TDsnPnl_Text::AddNewText() {
  layer_struct* layer = TextLayer();
  if (!layer || panelHex_ < 0) return -1;
  if (panelHex_ >= int(layer->Texts.size())) layer->Texts.resize(size_t(MapData.HexCount));
  map_text_type_struct* texts = HexEntry(layer->Texts, panelHex_);
  if (!texts) return -1;
  const int levels = TerrainZoomLevelCount();
  text_struct text;
  text.Extra = NewTextMarker;
  text.Text = "New Text";
  // Dark, so that it reads on the light terrains maps start with (and never pure black, which
  // the map's pictures treat as transparent).
  text.Colour = NewMapTextColour;
  text.FontName = "Arial";
  text.Style = 0;
  for (int i = 0; i < levels; ++i) {
    // Sizes grow with the level: 8, 12, 16, 20 and so on.
    text.Sizes.push_back(8 + 4 * i);
    text.Positions.push_back(HexCentre);
  }
  // The look of the text added last, when it still exists.
  if (const layer_struct* from = LayerAt(previousLayer_); from && from->Kind == LayerText &&
                                                          previousHex_ >= 0 &&
                                                          previousHex_ < int(from->Texts.size())) {
    const map_text_type_struct& list = from->Texts[size_t(previousHex_)];
    if (previousIndex_ >= 0 && previousIndex_ < int(list.size())) {
      const text_struct& look = list[size_t(previousIndex_)];
      text.Colour = look.Colour;
      text.Style = look.Style;
      text.FontName = look.FontName;
      for (int i = 0; i < levels; ++i) {
        // The older text may hold fewer levels than there are now; levels it lacks keep the
        // defaults from above.
        if (i < int(look.Sizes.size())) text.Sizes[size_t(i)] = look.Sizes[size_t(i)];
        if (i < int(look.Positions.size())) text.Positions[size_t(i)] = look.Positions[size_t(i)];
      }
    }
  }
  // The drawing level shows the current zoom level's size and position.
  const bool level = ZoomLevel >= 0 && ZoomLevel < levels;
  const int32_t size = level ? text.Sizes[size_t(ZoomLevel)] : 8;
  const int32_t position = level ? text.Positions[size_t(ZoomLevel)] : HexCentre;
  text.Sizes.push_back(size);
  text.Positions.push_back(position);
  if (DrawLevel >= 0) {
    LevelEntry(text.Sizes, DrawLevel) = size;
    LevelEntry(text.Positions, DrawLevel) = position;
  }
  texts->push_back(std::move(text));
  const int r = int(texts->size()) - 1;
  // Remembered by number rather than by pointer, since the lists they lead into can be resized.
  previousLayer_ = ActiveLayer;
  previousHex_ = panelHex_;
  previousIndex_ = r;
  return r;
}

void TDsnPnl_Text::ShowSelectedText() {
  // Each newly shown text starts at the level on screen, even if another column was chosen for the
  // text before.
  editedLevel_ = ZoomLevel;
  const text_struct* text = Selected();
  if (!text) return;
  loading_ = true;
  ui->TxtBld->setChecked(text->Style & TextStyleBold);
  ui->TxtItl->setChecked(text->Style & TextStyleItalic);
  ui->TxtUnd->setChecked(text->Style & TextStyleUnderline);
  // A font that is not in the list shows as a substitute here, but the text keeps its own font
  // name because loading_ is set.
  ui->FntCombo->setCurrentIndex(FontIndexOf(QString::fromLatin1(text->FontName)));
  const int position = editedLevel_ >= 0 && editedLevel_ < int(text->Positions.size())
                           ? text->Positions[size_t(editedLevel_)]
                           : HexCentre;
  ui->OriCombo->setCurrentIndex(position);
  ui->LocText->setText(QString::fromLatin1(text->Text));
  ShowColour(text->Colour);
  loading_ = false;
  ShowSizeGrid();
  // This moves the grid's cursor without a cellClicked signal, so ChooseLevel does not run and the
  // zoom stays.
  ui->FntGrd->setCurrentCell(1, editedLevel_);
}

// Row 0 names the levels and row 1 gives size and position code, so size 12 at position 8 reads
// "12 HC". A level missing from the text's lists shows size 0 and no code; with no text selected,
// row 1 is blank.
void TDsnPnl_Text::ShowSizeGrid() {
  const int levels = TerrainZoomLevelCount();
  ui->FntGrd->setColumnCount(std::max(levels, 1));
  text_struct* text = Selected();
  for (int i = 0; i < levels; ++i) {
    GridCell(ui->FntGrd, 0, i)->setText(QStringLiteral("Zm %1").arg(i + 1));
    QString cell;
    if (text) {
      const int size = i < int(text->Sizes.size()) ? text->Sizes[size_t(i)] : 0;
      const int position = i < int(text->Positions.size()) ? text->Positions[size_t(i)] : -1;
      cell = QString::number(size) + QLatin1Char(' ') +
             (position >= 0 && position <= 8 ? QString::fromLatin1(PositionCodes[position]) : QString());
    }
    GridCell(ui->FntGrd, 1, i)->setText(cell);
  }
}

// Tries the name itself, then Arial, then the readable family for that name, and at last item 0.
// The result is 0 even for an empty list, so it is not proof that such an item exists.
int TDsnPnl_Text::FontIndexOf(const QString& name) const {
  const int found = int(ScreenFontNames.indexOf(name));
  if (found >= 0) return found;
  const int arial = int(ScreenFontNames.indexOf(QStringLiteral("Arial")));
  if (arial >= 0) return arial;
  // The face the map's text is drawn in, rather than whatever family the list starts with.
  const int readable = int(ScreenFontNames.indexOf(ReadableFontFamily(name)));
  return readable >= 0 ? readable : 0;
}

void TDsnPnl_Text::ToggleStyleBit(int kind) {
  text_struct* text = Selected();
  if (!text) return;
  Change(QStringLiteral("Map Text Change"), QStringLiteral("style"));
  // Flips one bit and leaves the others, so a bold italic text given kind 1 stays italic. The
  // check boxes are set from the same bits, which keeps box and text in step as long as this runs
  // once per click.
  text->Style ^= kind == 1 ? TextStyleBold : kind == 2 ? TextStyleItalic : TextStyleUnderline;
  main_.RedrawMap();
}

void TDsnPnl_Text::OriComboChange(int item) {
  text_struct* text = Selected();
  if (loading_ || !text || item < 0 || editedLevel_ < 0) return;
  Change(QStringLiteral("Map Text Change"), QStringLiteral("position"));
  LevelEntry(text->Positions, editedLevel_) = item;
  ShowSizeGrid();
  // The map is drawn from the DrawLevel entry, which stands for the current zoom level. An edit to
  // a level that is not on screen changes nothing visible and needs no redraw.
  if (editedLevel_ == ZoomLevel && DrawLevel >= 0) {
    LevelEntry(text->Positions, DrawLevel) = item;
    main_.RedrawMap();
  }
}

void TDsnPnl_Text::StepSize(int step) {
  text_struct* text = Selected();
  if (!text || editedLevel_ < 0) return;
  Change(QStringLiteral("Map Text Change"), QStringLiteral("size"));
  // The clamp holds the size within 0 to 256, so a step up from 256 leaves 256.
  int32_t& size = LevelEntry(text->Sizes, editedLevel_);
  size = std::clamp(size + (step < 0 ? -1 : 1), 0, 256);
  // Copied out because the LevelEntry call for DrawLevel may grow the list and leave the reference
  // `size` dangling.
  const int32_t now = size;
  ShowSizeGrid();
  if (editedLevel_ == ZoomLevel && DrawLevel >= 0) {
    LevelEntry(text->Sizes, DrawLevel) = now;
    main_.RedrawMap();
  }
}

void TDsnPnl_Text::ChooseLevel(int level) {
  if (level < 0 || level >= TerrainZoomLevelCount()) return;
  editedLevel_ = level;
  main_.ZoomToSymbolLevel(level);
  // The orientation box shows the chosen level's position.
  if (const text_struct* text = Selected(); text && level < int(text->Positions.size())) {
    // Without the guard, showing the level's position would run OriComboChange and record an edit
    // nobody made.
    loading_ = true;
    ui->OriCombo->setCurrentIndex(text->Positions[size_t(level)]);
    loading_ = false;
  }
  ui->FntGrd->setCurrentCell(1, level);
}

void TDsnPnl_Text::imgTClrClick() {
  text_struct* text = Selected();
  if (!text) return;
  const std::optional<TColor> colour = Dialogs().chooseColor(text->Colour);
  // A cancelled colour box returns here, before any undo step is recorded.
  if (!colour) return;
  Change(QStringLiteral("Map Text Change"), QStringLiteral("colour"));
  Selected()->Colour = *colour;
  ShowColour(*colour);
  main_.RedrawMap();
}

void TDsnPnl_Text::ShowColour(int colour) {
  ui->imgTClr->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                 .arg(QColor(TColorToRgb(colour)).name()));
}

// Takes off the hex's last text, which is the one LoadHexTexts and RefreshAfterUndo select. It
// leaves selected_ as it was, so the caller must reset it.
void TDsnPnl_Text::RemoveSelectedText() {
  layer_struct* layer = TextLayer();
  if (!layer || selected_ < 0) return;
  map_text_type_struct* texts = HexEntry(layer->Texts, panelHex_);
  if (!texts || texts->empty()) return;
  undo_.Before(QStringLiteral("Remove Map Text"), QString());
  undo_.Break();
  texts->pop_back();
}

void TDsnPnl_Text::RemveBtnClick() {
  RemoveSelectedText();
  selected_ = -1;
  loading_ = true;
  ui->LocText->clear();
  loading_ = false;
  Enable(false);
  // Back to the map text mode, where the next click on a hex chooses the panel's hex.
  DesignMode = 4;
  main_.SetStatusText(QStringLiteral("Select Location to Add/Modify Map Text."));
  main_.ClearHexMarkAndRedraw();
}

// Differs from LoadHexTexts in that a hex without texts just disables the panel: adding one here
// would change the map that undo has just restored.
void TDsnPnl_Text::RefreshAfterUndo() {
  undo_.Break();
  layer_struct* layer = TextLayer();
  const map_text_type_struct* texts = layer ? HexEntry(layer->Texts, panelHex_) : nullptr;
  if (!texts || texts->empty()) {
    selected_ = -1;
    Enable(false);
    return;
  }
  Enable(true);
  selected_ = int(texts->size()) - 1;
  ShowSelectedText();
}
