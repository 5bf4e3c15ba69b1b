/*
 * Runs two line-of-sight checks between a chosen entry at each of two hexes and shows the outcome
 * as caption, coloured summary, side view and legend. SetSpotterAndTarget has to fill the two
 * lists before FormShow, because an empty list means no check is made. RunAndShowLos is the
 * centre: it makes both runs, then feeds LosResult to the texts, the map's sight line and the
 * drawing, and the cycle buttons come back to it with another entry. DrawCrossSection keeps the
 * plot's layout so that a later pointer move can be turned back into a point. Closing empties the
 * lists and takes the line off the map.
 */
#include "TLOSForm.h"

#include "DialogSeam.h"
#include "GameRecords.h"
#include "HexRefs.h"
#include "LosCrossSection.h"
#include "LosEngine.h"
#include "LosService.h"
#include "LosSightLine.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TLOSForm.h"

#include <QMouseEvent>
#include <QPixmap>

namespace {
// A flag blocks by itself, whatever the percentage: value 40 with flags 2 is blocked, value 99
// with flags 0 is not.
bool Blocked(int value, uint8_t flags) { return value >= 100 || flags != 0; }
QColor Green() { return QColor(100, 255, 100); }
QColor Yellow() { return QColor(255, 255, 100); }
QColor Red() { return QColor(255, 100, 100); }
QString FlagText(uint8_t flags) {
  static const char* const texts[] = {" Past Max Range.",    " Hits Ground.",        " Over Horizon.",
                                      " Range Block >100%.", " Block Pts >100%.",    " Past Max Tunnel Range.",
                                      " Tunnels not connected/straight."};
  // The lowest set bit wins and later ones are not reported: flags 6 (bits 1 and 2) gives " Hits
  // Ground.". With only bit 7 set the result is an empty string.
  for (int bit = 0; bit < 7; ++bit)
    if (flags & (1u << bit)) return QString::fromLatin1(texts[bit]);
  return QString();
}
bool IsUnitIndex(int unit) { return unit >= 0 && unit < int(Units.size()); }
}  // namespace

// With no flags, 84 gives OK, 85 to 99 MARGINAL and 100 or more FAILED. Any flag gives FAILED, and
// its text then takes the place of the percentage.
QString LosVerdictCaption(int outbound, uint8_t resultFlags) {
  const QString verdict = Blocked(outbound, resultFlags) ? QStringLiteral("FAILED.  ")
                          : outbound < 85                ? QStringLiteral("OK.  ")
                                                         : QStringLiteral("MARGINAL.");
  const QString detail = resultFlags == 0 ? QString::number(outbound) + QStringLiteral("% Blocked ")
                                          : FlagText(resultFlags);
  return QStringLiteral(" LOS Results: ") + verdict + QStringLiteral("  ") + detail;
}

LosSummaryLine LosOutboundLine(int outbound, uint8_t resultFlags) {
  if (Blocked(outbound, resultFlags))
    return {QStringLiteral(" Outbound LOS 100% Blocked! ") + QString::number(outbound), Red()};
  return {QStringLiteral(" Outbound LOS OK: ") + QString::number(outbound) + QStringLiteral("% Blocked. "),
          outbound < 85 ? Green() : Yellow()};
}

// A negative value means no run was made and gives the grey line; otherwise 84 is green, 85 yellow
// and 100 red, the same limits as outbound.
LosSummaryLine LosInboundLine(int inbound) {
  if (inbound < 0) return {QStringLiteral(" Inbound LOS Not Checked."), QColor(192, 192, 192)};
  if (inbound < 100)
    return {QStringLiteral(" Inbound LOS OK: ") + QString::number(inbound) + QStringLiteral("% Blocked. "),
            inbound < 85 ? Green() : Yellow()};
  return {QStringLiteral(" Inbound LOS 100% Blocked! "), Red()};
}

TLOSForm::TLOSForm(TMainForm& mainForm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TLOSForm>()), main_(mainForm) {
  ui->setupUi(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedSize(675, 406);
  ui->PassThroughLabel->hide();
  ui->Up->hide();
  ui->Down->hide();
  // Without tracking, Qt sends move events only while a mouse button is held, and the read-out
  // would not follow a plain hover.
  ui->Image1->setMouseTracking(true);
  ui->Image1->installEventFilter(this);
  // Sized from the widget, so this has to come after setupUi has laid it out.
  crossSection_ = QImage(ui->Image1->size(), QImage::Format_RGB32);
  crossSection_.fill(Qt::black);
  legend_ = QImage(ui->Image2->size(), QImage::Format_RGB32);
  legend_.fill(QColor(192, 192, 192));
  connect(ui->CycleSpot, &QPushButton::clicked, this, [this] { CycleSpotClick(); });
  connect(ui->CycleTgt, &QPushButton::clicked, this, [this] { CycleTgtClick(); });
  connect(ui->Up, &QToolButton::clicked, this, [this] { UpClick(); });
  connect(ui->Down, &QToolButton::clicked, this, [this] { DownClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Defined here, where Ui::TLOSForm is a complete type; the unique_ptr in the header could not
// delete a type that is only declared.
TLOSForm::~TLOSForm() = default;

void TLOSForm::SetSpotterAndTarget(int spotterHex, int targetHex) {
  InitLosSettings();
  SpotterHex = spotterHex;
  TargetHex = targetHex;
  FillLocationList(SpotterList, spotterHex);
  FillLocationList(TargetList, targetHex);
}

void TLOSForm::FillLocationList(DynamicArray<loc_unit_entry_struct>& list, int hex) {
  list.clear();
  // The ground entry is added before any check, so position 0 exists even for a hex off the map.
  list.push_back({-1, 1, QStringLiteral("Surface Level")});
  const hex_ref_struct ref = HexRefFromIndex(hex);
  if (!ref.onMap || !IsValidHexRef(ref) || size_t(hex) >= MapUnitIndex.locations.size()) return;
  // Only what the logged-on player may see: a hidden piece must not show by its name here.
  for (int unit : MapUnitIndex.locations[size_t(hex)])
    if (IsUnitIndex(unit) && Units[size_t(unit)].kind == 1 && IsUnitVisible(unit)) AddUnitEntry(unit, list);
}

// Returns the new entry's position in the list, or -1 with the list unchanged when the unit index
// is out of range.
int TLOSForm::AddUnitEntry(int unit, DynamicArray<loc_unit_entry_struct>& list) {
  if (!IsUnitIndex(unit)) return -1;
  list.push_back({unit, Units[size_t(unit)].height, DescribeUnit(unit, false, false)});
  return int(list.size()) - 1;
}

void TLOSForm::FormShow() { RunAndShowLos(); }

void TLOSForm::RunAndShowLos() {
  if (running_) return;
  running_ = true;
  const bool ran = !SpotterList.empty() && !TargetList.empty() && SpotterIndex >= 0 && TargetIndex >= 0 &&
                   SpotterIndex < int(SpotterList.size()) && TargetIndex < int(TargetList.size());
  // Reset first, so that an earlier run's value cannot be shown when no check is made this time.
  InboundPercent = -1;
  if (ran) {
    // Location and height of a piece are read from Units at the time of the check, not from the
    // list entry; the ground has no unit, so it takes the clicked hex and height 0.
    auto end = [](const loc_unit_entry_struct& entry, int hex, int& location, int& height) {
      if (IsUnitIndex(entry.unit)) {
        location = Units[size_t(entry.unit)].location;
        height = Units[size_t(entry.unit)].height;
      } else {
        location = hex;
        height = 0;
      }
    };
    const loc_unit_entry_struct& spotter = SpotterList[size_t(SpotterIndex)];
    const loc_unit_entry_struct& target = TargetList[size_t(TargetIndex)];
    int sLoc = 0, sHeight = 0, tLoc = 0, tHeight = 0;
    end(spotter, SpotterHex, sLoc, sHeight);
    end(target, TargetHex, tLoc, tHeight);
    Dialogs().showMessage(QStringLiteral("Spt ") + QString::number(sLoc) + QStringLiteral(" Tgt ") +
                          QString::number(tLoc));
    InboundPercent = RunLos(tLoc, tHeight, sLoc, sHeight, false);
    RunLos(sLoc, sHeight, tLoc, tHeight, false);  // the last run: LosResult is spotter to target
    ui->Label4->setText(QStringLiteral("Spotter: ") + spotter.label);
    ui->Label5->setText(QStringLiteral("Target: ") + target.label);
    ui->CycleSpot->setEnabled(SpotterList.size() >= 2);
    ui->CycleTgt->setEnabled(TargetList.size() >= 2);
  } else {
    ui->Label4->clear();
    ui->Label5->clear();
    ui->CycleSpot->setEnabled(false);
    ui->CycleTgt->setEnabled(false);
  }
  // The line's ends and its shown flag are set before RedrawMap, so that this redraw already has
  // the new line.
  LosLineMode = 1;
  LosLineFrom = LosResult.spotter.hexIndex;
  LosLineTo = LosResult.target.hexIndex;
  LosLineShown = true;
  main_.RedrawMap();
  LegendCodes.clear();
  setWindowTitle(LosVerdictCaption(LosResult.blockedPercent, LosResult.resultFlags));
  ShowSummary(ran);
  DrawCrossSection();
  running_ = false;
}

void TLOSForm::ShowSummary(bool ran) {
  ui->RichEdit1->clear();
  const LosSummaryLine lines[] = {LosOutboundLine(LosResult.blockedPercent, LosResult.resultFlags),
                                  LosInboundLine(ran ? InboundPercent : -1)};
  for (const LosSummaryLine& line : lines) {
    // The colour applies to text added afterwards, so it must be set before append.
    ui->RichEdit1->setTextColor(line.colour);
    ui->RichEdit1->append(line.text);
  }
}

void TLOSForm::DrawCrossSection() {
  // Only the line the verdict was made from: the points past either end take no part in it.
  DisplayResult = BuildDisplayPath(CheckedLineOf(LosResult), CrossSectionPlotWidth(crossSection_.width()));
  const cross_section_layout layout = ::DrawCrossSection(crossSection_, DisplayResult, LegendCodes);
  ui->StaticText1->setText(layout.heading);
  // Kept for Image1MouseMove, which needs the layout of the picture now on screen to find the
  // point under x.
  PlotLeft = layout.plotLeft;
  PlotRight = layout.plotRight;
  PointWidth = layout.pointWidth;
  ui->Image1->setPixmap(QPixmap::fromImage(crossSection_));
  LegendTopRow = 0;
  DrawLegend();
}

void TLOSForm::DrawLegend() {
  ui->StaticText2->setText(QStringLiteral("Legend"));
  ui->PassThroughLabel->hide();
  // Three codes share a row, rounded up: 7 codes make (7 + 2) / 3 = 3 rows, 13 make 5.
  const int rows = (int(LegendCodes.size()) + 2) / 3;
  const bool scrolls = rows > 4;
  ui->Up->setVisible(scrolls);
  ui->Down->setVisible(scrolls);
  ui->Up->setEnabled(scrolls && LegendTopRow > 0);
  // With 5 rows, top row 0 allows one step down (0 + 4 < 5) and top row 1 none. UpClick and
  // DownClick do not test the range themselves; they rely on these enabled states.
  ui->Down->setEnabled(scrolls && LegendTopRow + 4 < rows);
  ::DrawLegend(legend_, LegendCodes, LegendTopRow);
  ui->Image2->setPixmap(QPixmap::fromImage(legend_));
}

void TLOSForm::CycleSpotClick() {
  if (running_ || SpotterList.empty()) return;
  // Wraps past the last entry: with three entries the position goes 0, 1, 2, 0.
  SpotterIndex = SpotterIndex + 1 >= int(SpotterList.size()) ? 0 : SpotterIndex + 1;
  RunAndShowLos();
}

void TLOSForm::CycleTgtClick() {
  if (running_ || TargetList.empty()) return;
  TargetIndex = TargetIndex + 1 >= int(TargetList.size()) ? 0 : TargetIndex + 1;
  RunAndShowLos();
}

void TLOSForm::UpClick() {
  --LegendTopRow;
  DrawLegend();
}

void TLOSForm::DownClick() {
  ++LegendTopRow;
  DrawLegend();
}

void TLOSForm::Image1MouseMove(int x, int y) {
  (void)y;
  cross_section_layout layout;
  layout.plotLeft = PlotLeft;
  layout.plotRight = PlotRight;
  layout.pointWidth = PointWidth;
  point_readout readout;
  // Where there is no point to read, the labels keep their previous texts.
  if (!PointReadout(DisplayResult, layout, x, readout)) return;
  ui->Label1->setText(readout.line1);
  ui->Label2->setText(readout.line2);
  ui->Label3->setText(readout.line3);
  ui->Label6->setText(readout.line4);
}

bool TLOSForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->Image1 && event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    Image1MouseMove(at.x(), at.y());
  }
  // The event is passed on after the read-out, so the label still handles it as usual.
  return QDialog::eventFilter(watched, event);
}

void TLOSForm::Button1Click() { reject(); }

// The clean-up sits here because QDialog's accept and reject both end in done; it runs before the
// base class hides the window and ends the modal loop.
void TLOSForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TLOSForm::FormClose() {
  SpotterList.clear();
  TargetList.clear();
  // Cleared before RedrawMap below, otherwise the map would be redrawn with the sight line still
  // marked as shown.
  LosLineShown = false;
  LosLineFrom = -1;
  LosLineTo = -1;
  main_.ResetDesignMode();
  main_.RedrawMap();
}
