/*
 * Shows the program's preferences in a tabbed dialog and puts changes into effect. ShowTab loads
 * the settings into the controls through FillControls; OK and Apply read them back through
 * StoreControls and pass them to ApplyPreferences. Scroll values, theme, table picture and the
 * table and hex colours skip that round trip and go into Prefs as soon as they are changed.
 * StacksChanged and ScalingChanged gather what the user touched, so that piece pictures are
 * rebuilt only when needed. While filling_ is set, control signals caused by the code itself are
 * ignored.
 */
#include "PreferencesForm.h"

#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "Edition.h"
#include "FileCopy.h"
#include "Folders.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "Paths.h"
#include "PictureBox.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "SymbolEditorSettings.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ui_TQOR_PrefsForm.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

namespace {
// The seven transparent-colour swatches, as TColor.
constexpr TColor kTransparentChoices[7] = {0x0000FF, 0x008080, 0xFF0000, 0xC0C0C0,
                                           0x000080, 0x00FF00, 0x00FFFF};

// Paints a swatch in one opaque colour. A TColor keeps red in its low byte and has no alpha, so
// 0x0000FF becomes opaque red, 0xFFFF0000 as a QRgb. The size is kept to at least 1 by 1 so that
// the image is not null.
void Fill(PictureBox* box, TColor colour) {
  QImage swatch(std::max(1, box->width()), std::max(1, box->height()), SheetFormat);
  swatch.fill(TColorToRgb(colour) | 0xFF000000u);
  box->setPicture(swatch);
}

// A swatch is one flat colour, so its corner pixel is enough. This is how StoreControls gets the
// chosen transparent colour back; a box without a picture gives 0, black.
TColor SwatchColour(const PictureBox* box) {
  return box->picture().isNull() ? 0 : RgbToTColor(box->picture().pixel(0, 0));
}
}  // namespace

// True when each loaded unit set has as many zoom levels as the terrain set in slot 0, and also
// when there are no unit sets. With 3 terrain levels, unit sets of 3 and 4 levels give false.
// ShowTab enables the unit scaling box only when this holds.
bool UnitSetsMatchTerrainLevels() {
  const int terrain = GetZoomLevelCount(1, 0);
  for (int slot = 0; slot < int(UnitSymbolSets.size()); ++slot)
    if (GetZoomLevelCount(2, slot) != terrain) return false;
  return true;
}

// Brings the running map in line with Prefs. If both flags are set, just the level is built, since
// that composes the stacks too; with no units neither is done. Without a main form the timer and
// redraw steps are skipped, but the pictures are still rebuilt.
void ApplyPreferences(bool scalingChanged, bool stacksChanged) {
  TMainForm* main = MainForm;
  if (main) main->ScrollTimer.setInterval(Prefs.scrollDelayMs);
  // The pieces are cached per hex: a new display level composes them anew (the level's build
  // does), a stack setting alone needs them composed again here.
  if (scalingChanged && !Units.empty()) BuildScaledZoomLevel(ZoomPercent, -1);
  else if (stacksChanged && !Units.empty()) RebuildAllStackImages();
  if (main) {
    if (Prefs.autoScroll != 0) main->ScrollTimer.start();
    else main->ScrollTimer.stop();
    main->RedrawMap();
  }
}

TQOR_PrefsForm::TQOR_PrefsForm(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TQOR_PrefsForm>()) {
  ui->setupUi(this);
  // With the default hints turned off and just the title asked for, the window gets no close
  // button.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(460, 500);
  ConnectHandlers();
}

TQOR_PrefsForm::~TQOR_PrefsForm() = default;

void TQOR_PrefsForm::ConnectHandlers() {
  connect(ui->TabControl, &QTabWidget::currentChanged, this, [this](int tab) {
    if (!filling_) SelectPanel(tab);
  });
  connect(ui->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui->btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
  connect(ui->DefaultBtn, &QPushButton::clicked, this, [this] { DefaultBtnClick(); });
  // The two scroll sliders write straight to Prefs, and WriteLabels reads the values from there,
  // so the setting must be stored before the labels are written. StoreControls has no need to read
  // these sliders.
  connect(ui->udScrollBand, &QSlider::valueChanged, this, [this](int value) {
    if (filling_) return;
    Prefs.scrollBandWidth = value;
    WriteLabels();
  });
  connect(ui->udScrollTimer, &QSlider::valueChanged, this, [this](int value) {
    if (filling_) return;
    Prefs.scrollDelayMs = value;
    WriteLabels();
  });
  connect(ui->rbLtUI, &QRadioButton::clicked, this, [this] {
    if (filling_) return;
    Prefs.uiTheme = 1;
    ShowThemeMessage();
  });
  connect(ui->rbDkUI, &QRadioButton::clicked, this, [this] {
    if (filling_) return;
    Prefs.uiTheme = 0;
    ShowThemeMessage();
  });
  // Picture boxes are not buttons; their onPress hook is set in place of a signal connection.
  ui->imgTblClr->onPress = [this](QMouseEvent*) { imgTblClrClick(); };
  ui->imgHotLocClr->onPress = [this](QMouseEvent*) { GroupBox1Click(); };
  connect(ui->btnTblImg, &QPushButton::clicked, this, [this] { btnTblImgClick(); });
  connect(ui->btnClrTblImg, &QPushButton::clicked, this, [this] { btnClrTblImgClick(); });
  PictureBox* swatches[7] = {ui->imgXClr1, ui->imgXClr2, ui->imgXClr3, ui->imgXClr4,
                             ui->imgXClr5, ui->imgXClr6, ui->imgXClr7};
  for (int i = 0; i < 7; ++i) {
    Fill(swatches[i], kTransparentChoices[i]);
    // A press changes just the preview swatch; TransparentColor keeps its value until
    // StoreControls reads that swatch. The index is captured by value because the loop variable is
    // gone when the press comes.
    swatches[i]->onPress = [this, i](QMouseEvent*) { Fill(ui->imgSetXClr, kTransparentChoices[i]); };
  }
  // These two handlers only note what kind of rebuild is due. The work waits for OK or Apply, so
  // dragging a slider does not rebuild the pieces at each step.
  const auto stacks = [this] {
    if (!filling_) StacksChanged = true;
  };
  const auto scaling = [this] {
    if (!filling_) ScalingChanged = true;
  };
  connect(ui->cbMultiSym, &QCheckBox::clicked, this, stacks);
  connect(ui->cbMveCmbtInd, &QCheckBox::clicked, this, stacks);
  connect(ui->udUntStkMax, qOverload<int>(&QSpinBox::valueChanged), this, stacks);
  connect(ui->udUntPxl, qOverload<int>(&QSpinBox::valueChanged), this, stacks);
  connect(ui->udCrdPxl, qOverload<int>(&QSpinBox::valueChanged), this, stacks);
  connect(ui->cbMultiSymScale, &QCheckBox::clicked, this, scaling);
  connect(ui->tbUntScale, &QSlider::valueChanged, this, [this, scaling] {
    scaling();
    WriteLabels();
  });
  connect(ui->tbCrdScale, &QSlider::valueChanged, this, [this, scaling] {
    scaling();
    WriteLabels();
  });
}

// Prepares the dialog for showing; a non-zero argument opens it on tab 1, the symbol editor's
// settings, and 0 on the first tab. The change flags start clear, so OK without any edits rebuilds
// no pieces.
void TQOR_PrefsForm::ShowTab(int symbolEditor) {
  FillControls();
  StacksChanged = ScalingChanged = false;
  if (UnitSetsMatchTerrainLevels()) {
    ui->cbMultiSymScale->setEnabled(true);
  } else {
    ui->cbMultiSymScale->setEnabled(false);
    Prefs.unitScaling = 1;
  }
  if (Edition == 2 || Edition == 3) ui->TabControl->setTabText(2, QString());
  SelectPanel(symbolEditor ? 1 : 0);
}

// Makes a tab current and remembers it in currentTab_, which is where a refused switch to tab 2
// returns to. setCurrentIndex emits currentChanged, which would call this method again, so
// filling_ is set around it. The former value is put back instead of false, so a call made during
// a fill does not end the fill's own guard.
void TQOR_PrefsForm::SelectPanel(int tab) {
  if ((Edition == 2 || Edition == 3) && tab == 2) {
    // The game tab stays out of reach: the panel in view stays.
    const bool was = filling_;
    filling_ = true;
    ui->TabControl->setCurrentIndex(currentTab_);
    filling_ = was;
    return;
  }
  currentTab_ = tab;
  const bool was = filling_;
  filling_ = true;
  ui->TabControl->setCurrentIndex(tab);
  filling_ = was;
}

void TQOR_PrefsForm::WriteLabels() {
  ui->lblScrollBand->setText(QStringLiteral("Mouse Scroll Band Width (pixels): ") +
                             QString::number(Prefs.scrollBandWidth));
  ui->lblScrollTimer->setText(QStringLiteral("Mouse Scroll Tracking Delay (ms): ") +
                              QString::number(Prefs.scrollDelayMs));
  ui->StaticText5->setText(QStringLiteral("Unit Scale (") + QString::number(ui->tbUntScale->value()) +
                           QStringLiteral("% of Hex)"));
  ui->StaticText6->setText(QStringLiteral("Card Scale (") + QString::number(ui->tbCrdScale->value()) +
                           QStringLiteral("% of Hex)"));
}

// Copies the settings into the controls. Setting a slider or spin box emits valueChanged, which
// without filling_ would mark stacks and scaling as changed and write the scroll values back to
// Prefs.
void TQOR_PrefsForm::FillControls() {
  filling_ = true;
  // Element 0 is read below and so must exist; an empty list gets one switch, turned on.
  if (Prefs.messageSwitches.empty()) Prefs.messageSwitches.push_back(1);
  ui->cbAutoScroll->setChecked(Prefs.autoScroll != 0);
  ui->udScrollBand->setValue(Prefs.scrollBandWidth);
  ui->udScrollTimer->setValue(Prefs.scrollDelayMs);
  ui->rbLtUI->setChecked(Prefs.uiTheme == 1);
  ui->rbDkUI->setChecked(Prefs.uiTheme != 1);
  ShowTablePicture();
  Fill(ui->imgHotLocClr, Prefs.selectedHexColor);
  ui->Msg00CB->setChecked(Prefs.messageSwitches[0] != 0);
  ui->SaveMapPosCB->setChecked(StoreViewInMap != 0);
  // Stored styles are held to the range given here: 9 selects entry 4 and -1 selects entry 0.
  ui->Sym_PnStyleCombo->setCurrentIndex(std::clamp(SymEdPenStyle, 0, 4));
  ui->Sym_PnWdUD->setValue(SymEdPenWidth);
  ui->Sym_BrStyleCombo->setCurrentIndex(std::clamp(SymEdBrushStyle, 0, 7));
  ui->udABSze->setValue(SymEdAirbrushSize);
  ui->udABFlw->setValue(SymEdAirbrushFlow);
  Fill(ui->imgSetXClr, TransparentColor);
  ui->RadioButton1->setChecked(SymEdToolsLayout == 1);
  ui->RadioButton2->setChecked(SymEdToolsLayout != 1);
  ui->CheckBox1->setChecked(SymEdGridOverlay == 1);
  ui->udUntStkMax->setValue(Prefs.unitStackMax);
  ui->udUntPxl->setValue(Prefs.unitStackOffsetPct);
  ui->cbMultiSym->setChecked(Prefs.multiSymDisplay != 0);
  ui->cbMultiSymScale->setChecked(Prefs.unitScaling != 0);
  ui->tbUntScale->setValue(Prefs.unitScalePct);
  ui->cbMveCmbtInd->setChecked(Prefs.showMoveCombatIndicator != 0);
  ui->udCrdStkMax->setValue(Prefs.cardStackMax);
  ui->udCrdPxl->setValue(Prefs.cardStackOffsetPct);
  ui->tbCrdScale->setValue(Prefs.cardScalePct);
  // Comes after the sliders are set, because the two scale labels take their numbers from the
  // sliders.
  WriteLabels();
  filling_ = false;
}

// The reverse of FillControls, for the settings that wait for OK or Apply. It changes the globals
// in memory but saves nothing; OKBtnClick calls SavePreferences for that.
void TQOR_PrefsForm::StoreControls() {
  if (Prefs.messageSwitches.empty()) Prefs.messageSwitches.push_back(1);
  Prefs.autoScroll = ui->cbAutoScroll->isChecked() ? 1 : 0;
  Prefs.messageSwitches[0] = ui->Msg00CB->isChecked() ? 1 : 0;
  StoreViewInMap = ui->SaveMapPosCB->isChecked() ? 1 : 0;
  SymEdPenStyle = ui->Sym_PnStyleCombo->currentIndex();
  SymEdPenWidth = ui->Sym_PnWdUD->value();
  SymEdBrushStyle = ui->Sym_BrStyleCombo->currentIndex();
  SymEdAirbrushSize = ui->udABSze->value();
  SymEdAirbrushFlow = ui->udABFlw->value();
  TransparentColor = SwatchColour(ui->imgSetXClr);
  // The layout is stored as 1 or 2, so any other value read earlier becomes 2 here.
  SymEdToolsLayout = ui->RadioButton1->isChecked() ? 1 : 2;
  SymEdGridOverlay = ui->CheckBox1->isChecked() ? 1 : 0;
  Prefs.unitStackMax = ui->udUntStkMax->value();
  Prefs.unitStackOffsetPct = ui->udUntPxl->value();
  Prefs.multiSymDisplay = ui->cbMultiSym->isChecked() ? 1 : 0;
  Prefs.unitScaling = ui->cbMultiSymScale->isChecked() ? 1 : 0;
  Prefs.unitScalePct = ui->tbUntScale->value();
  Prefs.showMoveCombatIndicator = ui->cbMveCmbtInd->isChecked() ? 1 : 0;
  Prefs.cardStackMax = ui->udCrdStkMax->value();
  Prefs.cardStackOffsetPct = ui->udCrdPxl->value();
  Prefs.cardScalePct = ui->tbCrdScale->value();
  ShowTablePicture();
  Fill(ui->imgHotLocClr, Prefs.selectedHexColor);
}

// The controls must be stored first, because both saving and applying work from the globals.
void TQOR_PrefsForm::OKBtnClick() {
  StoreControls();
  SavePreferences();
  ApplyPreferences(ScalingChanged, StacksChanged);
  ScalingChanged = StacksChanged = false;
  done(1);
}

// The same steps as OK, without saving or closing. Clearing the flags keeps a second Apply from
// rebuilding the pieces again when nothing has changed since.
void TQOR_PrefsForm::btnApplyClick() {
  StoreControls();
  ApplyPreferences(ScalingChanged, StacksChanged);
  ScalingChanged = StacksChanged = false;
}

// The controls must be refilled after the reset, or the next StoreControls would write their old
// values over the defaults.
void TQOR_PrefsForm::DefaultBtnClick() {
  SetDefaultPreferences();
  FillControls();
}

void TQOR_PrefsForm::ShowThemeMessage() {
  ShowMessageDialog(QStringLiteral("Color Scheme"),
                    QStringLiteral("The new UI color scheme will be applied the next time QOR3 is loaded."),
                    QStringLiteral("mtInformation"), QStringLiteral("OK"));
}

// A cancelled colour dialog returns no value and leaves the setting alone. The box is redrawn
// through ShowTablePicture because a table picture, when there is one, is shown instead of the
// colour.
void TQOR_PrefsForm::imgTblClrClick() {
  if (const auto colour = Dialogs().chooseColor(Prefs.tableColor)) {
    Prefs.tableColor = *colour;
    ShowTablePicture();
  }
}

void TQOR_PrefsForm::GroupBox1Click() {
  if (const auto colour = Dialogs().chooseColor(Prefs.selectedHexColor)) {
    Prefs.selectedHexColor = *colour;
    Fill(ui->imgHotLocClr, Prefs.selectedHexColor);
  }
}

// Returns an empty string both when the user cancels and when the chosen path is not an existing
// file, so the caller has one case to test.
QString TQOR_PrefsForm::ChooseTablePicture() {
  FileDialogRequest request;
  request.title = QStringLiteral("Select Image for Table");
  request.filter = QStringLiteral("Windows Bitmap Files (*.BMP)|*.bmp|All Files|*.*");
  request.folder = ProgramFolder;
  const QString path = Dialogs().openFile(request).value_or(QString());
  return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void TQOR_PrefsForm::btnTblImgClick() {
  const QString path = ChooseTablePicture();
  if (path.isEmpty()) return;
  // The preferences keep the picture's name; a copy in "sys images" finds it again at the
  // next start wherever it came from.
  const QString folder = ProgramFolder + QStringLiteral("sys images/");
  const QString copy = folder + ExtractFileName(path);
  // A picture picked from "sys images" itself is already in place, and copying it would mean
  // reading and writing the same file.
  if (QFileInfo(path).absoluteFilePath() != QFileInfo(copy).absoluteFilePath()) {
    QDir().mkpath(folder);
    CopyFileBytes(path, copy);
  }
  Prefs.tableImageFile = path;
  ShowTablePicture();
}

void TQOR_PrefsForm::btnClrTblImgClick() {
  // Both are cleared: with just the image gone, ShowTablePicture would load it again from the file
  // name.
  Prefs.tableImage = QImage();
  Prefs.tableImageFile.clear();
  ShowTablePicture();
}

// Loads the table picture as well as showing it, so each call refreshes Prefs.tableImage from
// disk. The stored path is tried first, then a file of the same name in "sys images": for a
// missing "pics/oak.bmp" it looks for "sys images/oak.bmp" in the program folder. If nothing is
// found or the file cannot be read, the box shows the table colour.
void TQOR_PrefsForm::ShowTablePicture() {
  QString path = Prefs.tableImageFile;
  if (!path.isEmpty() && FindPathNoCase(path).isEmpty())
    path = ProgramFolder + QStringLiteral("sys images/") + ExtractFileName(Prefs.tableImageFile);
  const QString found = path.isEmpty() ? QString() : FindPathNoCase(path);
  QImage picture;
  if (!found.isEmpty()) {
    QImageReader reader(found);
    // The format is judged from the file's content, so a picture with the wrong extension can
    // still be read.
    reader.setDecideFormatFromContent(true);
    picture = reader.read();
  }
  if (!picture.isNull()) {
    Prefs.tableImage = picture.convertToFormat(SheetFormat);
    ui->imgTblClr->setStretch(true);
    ui->imgTblClr->setPicture(Prefs.tableImage);
  } else {
    ui->imgTblClr->setStretch(false);
    Fill(ui->imgTblClr, Prefs.tableColor);
  }
}
