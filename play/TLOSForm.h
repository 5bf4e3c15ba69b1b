#pragma once
// "Line Of Sight (LOS) Results": one check between two clicked hexes, both ways, for a chosen
// spotter and target at each end (the bare ground or a piece standing there that the logged-on
// player may see). The verdict goes into the caption, a coloured summary below; the side view
// of the sight line with its legend and the read-out of the point under the pointer are drawn
// by LosCrossSection. Made once for the run and shown modally; while open, the sight line is
// drawn on the map (LosSightLine.h).
#include "LosTypes.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>

namespace Ui {
class TLOSForm;
}
class TMainForm;

class TLOSForm : public QDialog {
  Q_OBJECT
 public:
  struct loc_unit_entry_struct {
    int unit = -1;   // index into Units; -1 for the bare ground
    int height = 1;  // metres above the ground
    QString label;
  };

  TLOSForm(TMainForm& mainForm, QWidget* parent);
  ~TLOSForm() override;
  Ui::TLOSForm* form() const { return ui.get(); }

  // Builds the engine settings (and the game arrays on first use), keeps both hexes and lists
  // what stands at each. The list positions are the caller's to choose.
  void SetSpotterAndTarget(int spotterHex, int targetHex);
  // The first check of an opening; the mode-41 click calls it just before the window shows.
  void FormShow();
  // Both checks for the chosen entries, then every text and picture of the window anew.
  void RunAndShowLos();
  void CycleSpotClick();
  void CycleTgtClick();
  void UpClick();
  void DownClick();
  void Image1MouseMove(int x, int y);
  void Button1Click();

  DynamicArray<loc_unit_entry_struct> SpotterList;
  DynamicArray<loc_unit_entry_struct> TargetList;
  int SpotterIndex = 0;
  int TargetIndex = 0;
  int SpotterHex = -1;
  int TargetHex = -1;
  // The last result's checked line, merged to about one point per drawn column.
  los_type_struct DisplayResult;
  int PlotLeft = 0;
  int PlotRight = 0;
  int PointWidth = 1;
  DynamicArray<int> LegendCodes;
  int LegendTopRow = 0;
  // The inbound run's value; -1 when none was made.
  int InboundPercent = -1;

  // Closing by any way (the button, the close box, Escape) ends the check.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormClose();
  void FillLocationList(DynamicArray<loc_unit_entry_struct>& list, int hex);
  int AddUnitEntry(int unit, DynamicArray<loc_unit_entry_struct>& list);
  void ShowSummary(bool ran);
  void DrawCrossSection();
  void DrawLegend();

  std::unique_ptr<Ui::TLOSForm> ui;
  TMainForm& main_;
  QImage crossSection_;
  QImage legend_;
  // Set while a check runs: a box shown meanwhile lets window messages run, and a click then
  // must not start another check over this one.
  bool running_ = false;
};

// Caption and summary texts of a result (outbound value and result flags; inbound -1 when no
// inbound run was made).
QString LosVerdictCaption(int outbound, uint8_t resultFlags);
struct LosSummaryLine {
  QString text;
  QColor colour;
};
LosSummaryLine LosOutboundLine(int outbound, uint8_t resultFlags);
LosSummaryLine LosInboundLine(int inbound);
