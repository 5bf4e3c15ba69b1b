// The Maps and Utilities commands that change the map through a box or a dialog of their own
// (the overlay colour, generated line symbols, elevation shading, line definitions taken from
// another map) are each one undo step of their own: the Undo button names it, takes back that
// command alone and then names the step before; the map counts as changed, so it is not let go
// without the save question. A command that changes nothing leaves no step.
#include "HexEditActions.h"
#include "HexEdits.h"
#include "LineSymLinks.h"
#include "MapEditFixture.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "TMAPLinkSymsAndElevations.h"
#include "TQORLineSideSyms.h"
#include "ui_TMAPLinkSymsAndElevations.h"
#include "ui_TMainForm.h"
#include "ui_TQORLineSideSyms.h"

#include <QAction>
#include <functional>

namespace {

constexpr int TrailHex = 5;
const QString EarlierStep = QStringLiteral("Terrain Change");

// Generates the trail's symbols into "Terrain Features" and closes with Done; `tick` false
// leaves the trail unticked, so nothing is generated.
int RunGenerateLines(QDialog& dialog, bool tick) {
  auto* generate = dynamic_cast<TQORLineSideSyms*>(&dialog);
  if (!generate) return int(QDialog::Rejected);
  generate->show();
  Ui::TQORLineSideSyms* ui = generate->form();
  ui->SrcLyrs->setCurrentRow(RowOf(ui->SrcLyrs, QStringLiteral("Roads and Rivers")));
  generate->SrcLyrsClick();
  ui->DstLyrs->setCurrentRow(RowOf(ui->DstLyrs, QStringLiteral("Terrain Features")));
  const int trail = RowOf(ui->ItmLst, QStringLiteral("Trail"));
  if (tick && trail >= 0) ui->ItmLst->item(trail)->setCheckState(Qt::Checked);
  ui->MveBtn->click();
  ui->DneBtn->click();
  return generate->result();
}

// Links the two lowest offered symbols to the heights and updates the map; the list is not
// saved.
int RunShading(QDialog& dialog) {
  auto* shading = dynamic_cast<TMAPLinkSymsAndElevations*>(&dialog);
  if (!shading) return int(QDialog::Rejected);
  Ui::TMAPLinkSymsAndElevations* ui = shading->form();
  ui->SymBox->item(0)->setSelected(true);
  ui->SymBox->item(1)->setSelected(true);
  ui->AddNow->click();
  ui->UpdateNow->click();
  return shading->result();
}

struct Command {
  const char* name;
  const char* caption;  // the step's name on the Undo button; empty: no step
  std::function<void(TestDialogs&, const QString& sample)> script;  // answers and dialog
  const char* item;                                                // the main window's item
};
void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

const Command Commands[] = {
    {"OverlayColour", "Map Overlay Color",
     [](TestDialogs& d, const QString&) { d.answerColor(0x2040C0); }, "MM_SetOverlaySym"},
    {"GenerateLineSymbols", "Generate Line Symbols",
     [](TestDialogs&, const QString&) {
       SetModalRunner([](QDialog& dialog) { return RunGenerateLines(dialog, true); });
     },
     "MM_GenLineSyms"},
    {"GenerateNothing", "",
     [](TestDialogs&, const QString&) {
       SetModalRunner([](QDialog& dialog) { return RunGenerateLines(dialog, false); });
     },
     "MM_GenLineSyms"},
    {"ElevationShading", "Elevation Shading",
     [](TestDialogs& d, const QString&) {
       d.answerStandard(StandardButton::No);  // do not save the list
       SetModalRunner(RunShading);
     },
     "MM_AutoSetElevationShading"},
    {"LoadLineDefinitions", "Load HexLine Definitions",
     [](TestDialogs& d, const QString& sample) {
       d.answerOpen(sample).answerStandard(StandardButton::Yes);
     },
     "MM_ImportLineDefsFromMap"},
    {"LoadLineDefinitionsAborted", "",
     [](TestDialogs& d, const QString& sample) {
       d.answerOpen(sample).answerStandard(StandardButton::Abort);
     },
     "MM_ImportLineDefsFromMap"},
};

class MapCommandUndo : public MapEditFixture, public ::testing::WithParamInterface<Command> {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    if (IsSkipped()) return;
    previousRunner = SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    form = make("1");
    ASSERT_EQ(form->OpenMap(sample, false), 1);
    form->SetViewMode(1);  // Map Creation, where Undo takes back map steps
    // A trail to generate symbols from, with its link, and two heights to shade.
    const int lines = LayerNamed("Roads and Rivers");
    const int elevation = LayerNamed("Elevation");
    ASSERT_GE(lines, 0);
    ASSERT_GE(elevation, 0);
    MapLayers[size_t(lines)].HexLines[TrailHex] = {hxline_struct{2, 0x04, 0x20}};
    MapLayers[size_t(lines)].On = 0;  // shown by the generating dialog only while it is open
    InitLineSymLinks();
    LineSymLinks[2][4] = 3;
    for (int& height : MapLayers[size_t(elevation)].Elevations) height = 0;
    MapLayers[size_t(elevation)].Elevations[0] = 100;
    MapLayers[size_t(elevation)].Elevations[1] = 40;
    original = Saved();
    // The step before the command: a symbol placed.
    TakeMapSnapshot(EarlierStep);
    AppendSymbolToHex(1, 7, LayerDrawOrder.front());
    MapChanged = 0;  // as after a save: only the command can mark the map changed
  }
  void TearDown() override {
    form.reset();
    if (previousRunner) SetModalRunner(previousRunner);
    LineSymLinks.clear();
    MapEditFixture::TearDown();
  }
  QByteArray Saved() {
    const QString copy = folder.file("now.qm3");
    EXPECT_EQ(WriteMapFileCopy(copy), 1);
    return ReadAllBytes(copy);
  }
  QString undoHint() const { return form->form()->UnDoIt->toolTip(); }

  std::unique_ptr<TMainForm> form;
  std::function<int(QDialog&)> previousRunner;
  QByteArray original;
};
}  // namespace

TEST_P(MapCommandUndo, TheCommandIsOneStepOfItsOwn) {
  const Command& command = GetParam();
  const QByteArray beforeCommand = Saved();
  const size_t steps = MapData.UndoList.size();
  QAction* item = form->findChild<QAction*>(QLatin1String(command.item));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  command.script(dialogs, sample);
  item->trigger();

  if (QString::fromLatin1(command.caption).isEmpty()) {
    EXPECT_TRUE(Saved() == beforeCommand);
    EXPECT_EQ(MapData.UndoList.size(), steps);
    EXPECT_EQ(undoHint(), EarlierStep);
    EXPECT_EQ(MapChanged, 0);
    return;
  }
  ASSERT_FALSE(Saved() == beforeCommand);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(MapData.UndoList.size(), steps + 1);
  EXPECT_EQ(undoHint(), QString::fromLatin1(command.caption));
  form->UnDoItClick();
  EXPECT_TRUE(Saved() == beforeCommand);  // the placed symbol stays, layers shown as they were
  EXPECT_EQ(undoHint(), EarlierStep);
  form->UnDoItClick();
  EXPECT_TRUE(Saved() == original);
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(MapsAndUtilities, MapCommandUndo, ::testing::ValuesIn(Commands),
                         [](const ::testing::TestParamInfo<Command>& info) {
                           return std::string(info.param.name);
                         });
