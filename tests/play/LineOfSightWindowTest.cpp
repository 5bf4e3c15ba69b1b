// The line-of-sight check as a player makes it in the main window: "Select LOS Point" on the
// game pop-up over one hex, a click on another, and the results window with the engine's
// verdict, the pieces at both ends that the player may see, the side view and the sight line.
#include "GameFile.h"
#include "GameWindowFixture.h"
#include "LosEngine.h"
#include "LosPointCommand.h"
#include "LosSightLine.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "SymbolSetModel.h"
#include "TerrainSetLink.h"
#include "TLOSForm.h"
#include "UnitRecords.h"
#include "ui_TLOSForm.h"

#include <QAction>
#include <cmath>
#include <QMenu>
#include <QTest>
#include <set>
#include <utility>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {
class LineOfSightWindow : public GameWindowTest {
 protected:
  // Anna (player 1) has a piece on the spotter hex; Bert has two on the target hex, one of
  // them hidden from Anna. The sample map has 30 columns of vertical hexes.
  QString WriteLosGame() {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    Players[2].fogOfWar = 1;
    struct Piece {
      int owner, location;
      const char* id;
      bool seenByAnna;
    };
    for (const Piece& piece : {Piece{1, spotterHex, "Scout", true}, Piece{2, targetHex, "Hidden", false},
                               Piece{2, targetHex, "Sentry", true}}) {
      units_struct unit;
      unit.symbol = int(Units.size());
      unit.owner = piece.owner;
      unit.location = piece.location;
      unit.id = QString::fromLatin1(piece.id);
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = {1, piece.seenByAnna ? 1 : 0, 1};
      Units.push_back(unit);
    }
    return SaveSampleGame(QStringLiteral("Sight.gme"));
  }

  void OpenAs(int player) {
    const QString path = WriteLosGame();
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(MapData.Columns, 30);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
  }

  // Level ground everywhere but `hillHex`, which stands `hill` metres high.
  void ShapeGround(int hillHex, int hill) {
    layer_struct* ground = nullptr;
    for (int slot : LayerDrawOrder)
      if (slot >= 0 && slot < int(MapLayers.size()) && MapLayers[size_t(slot)].Kind == LayerElevations) {
        ground = &MapLayers[size_t(slot)];
        break;
      }
    ASSERT_NE(ground, nullptr) << "the sample map has an elevation layer";
    ground->Elevations.assign(size_t(MapData.HexCount), 0);
    ground->Elevations[size_t(hillHex)] = hill;
    // Line of sight reads the arrays built on its first use after the game opened (fog of war
    // may have built them already): reshaped ground is read by the next check only once they
    // are built again, as after opening.
    MapData.GameArraysBuilt = false;
  }

  // The ground at `level` everywhere but the hexes given.
  void ShapeGround(int level, std::initializer_list<std::pair<int, int>> hexes) {
    ShapeGround(0, 0);
    for (int slot : LayerDrawOrder)
      if (slot >= 0 && slot < int(MapLayers.size()) && MapLayers[size_t(slot)].Kind == LayerElevations) {
        MapLayers[size_t(slot)].Elevations.assign(size_t(MapData.HexCount), level);
        for (const auto& [hex, height] : hexes) MapLayers[size_t(slot)].Elevations[size_t(hex)] = height;
        return;
      }
  }

  QPoint viewCentreOf(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return QPoint(x, y);
  }

  // What a user does: right-click the spotter hex, choose "Select LOS Point" on the game
  // pop-up, click the target hex. `inWindow` sees the results window while it is open.
  void CheckBetween(int from, int to, std::function<void(TLOSForm&)> inWindow) {
    bool opened = false;
    otherModal = [&](QDialog& dialog) -> int {
      auto* los = qobject_cast<TLOSForm*>(&dialog);
      if (!los) return 0;
      opened = true;
      inWindow(*los);
      los->form()->Button1->click();
      return 0;
    };
    QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, viewCentreOf(from));
    auto* popup = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    auto* item = form->findChild<QAction*>(QStringLiteral("gmePopSelectLOSPoint"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(DesignMode, LosTargetMode);
    EXPECT_EQ(LosSpotterHex, from);
    EXPECT_EQ(form->StatusText(), QStringLiteral("Point to Point LOS: Select second Los Point on map."));
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, viewCentreOf(to));
    EXPECT_TRUE(opened);
    EXPECT_EQ(LosTargetHex, to);
    // Closed: the check is over and the line is off the map.
    EXPECT_EQ(DesignMode, 0);
    EXPECT_FALSE(LosLineShown);
  }

  QStringList Labels(const DynamicArray<TLOSForm::loc_unit_entry_struct>& list) const {
    QStringList labels;
    for (const auto& entry : list) labels << entry.label;
    return labels;
  }

  // One column: the line between them runs straight down the map window.
  const int spotterHex = 2 * 30 + 3;
  const int betweenHex = 4 * 30 + 3;
  const int targetHex = 6 * 30 + 3;
};

TEST_F(LineOfSightWindow, TheCaptionAndSummaryGiveTheEnginesVerdictForTheClickedPair) {
  struct Case {
    const char* name;
    int hill;
    QString caption;
    QString outbound;
    QColor colour;
  };
  const Case cases[] = {
      {"open ground", 0, QStringLiteral(" LOS Results: OK.    0% Blocked "),
       QStringLiteral(" Outbound LOS OK: 0% Blocked. "), QColor(100, 255, 100)},
      {"a hill between", 500, QStringLiteral(" LOS Results: FAILED.     Hits Ground."),
       QStringLiteral(" Outbound LOS 100% Blocked! 100"), QColor(255, 100, 100)},
  };
  OpenAs(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeGround(betweenHex, c.hill);
    if (!MapData.GameArraysBuilt) dialogs->expectNote();  // "Init Game Arrays Res: 1"
    dialogs->expectNote();                                // "Spt ... Tgt ..."
    const size_t asked = dialogs->asked().size();
    CheckBetween(spotterHex, targetHex, [&](TLOSForm& los) {
      const int shown = LosResult.blockedPercent;
      const uint8_t flags = LosResult.resultFlags;
      EXPECT_EQ(los.windowTitle(), c.caption);
      const QStringList summary = los.form()->RichEdit1->toPlainText().split(QLatin1Char('\n'));
      ASSERT_EQ(summary.size(), 2);
      EXPECT_EQ(summary[0], c.outbound);
      EXPECT_EQ(summary[1].startsWith(QStringLiteral(" Inbound LOS ")), true);
      QTextCursor first(los.form()->RichEdit1->document()->firstBlock());
      first.movePosition(QTextCursor::NextCharacter);
      EXPECT_EQ(first.charFormat().foreground().color(), c.colour);
      // The engine's own answer for the spotter piece's hex and height to the target piece's.
      EXPECT_EQ(RunLos(spotterHex, 0, targetHex, 0, false), shown);
      EXPECT_EQ(LosResult.resultFlags, flags);
    });
    ASSERT_GE(dialogs->asked().size(), asked);
    EXPECT_EQ(dialogs->asked().back().text,
              QStringLiteral("Spt %1 Tgt %2").arg(spotterHex).arg(targetHex));
  }
}

TEST_F(LineOfSightWindow, ListsOnlyThePiecesThePlayerMaySeeAndCyclesThroughThem) {
  struct Case {
    int player;
    std::vector<int> targets;  // the pieces listed after "Surface Level"
  };
  // Bert's first piece is hidden from Anna; the game master sees every piece.
  for (const Case& c : {Case{1, {2}}, Case{0, {1, 2}}}) {
    SCOPED_TRACE(c.player);
    OpenAs(c.player);
    ShapeGround(betweenHex, 0);
    QStringList expected{QStringLiteral("Surface Level")};
    for (int unit : c.targets) expected << DescribeUnit(unit, false, false);
    dialogs->expectNote().expectNote();
    CheckBetween(spotterHex, targetHex, [&](TLOSForm& los) {
      EXPECT_EQ(Labels(los.SpotterList), QStringList({QStringLiteral("Surface Level"), DescribeUnit(0, false, false)}));
      EXPECT_EQ(Labels(los.TargetList), expected);
      // It opens on the first piece at each end.
      EXPECT_EQ(los.form()->Label4->text(), QStringLiteral("Spotter: ") + DescribeUnit(0, false, false));
      EXPECT_EQ(los.form()->Label5->text(), QStringLiteral("Target: ") + expected[1]);
      ASSERT_TRUE(los.form()->CycleTgt->isEnabled());
      // Each press runs the check again with the next target, back to the ground after the last.
      QStringList seen;
      for (int press = 0; press < expected.size(); ++press) {
        dialogs->expectNote();
        los.form()->CycleTgt->click();
        seen << los.form()->Label5->text();
      }
      QStringList wanted;
      for (int k = 0; k < expected.size(); ++k)
        wanted << QStringLiteral("Target: ") + expected[(k + 2) % expected.size()];
      EXPECT_EQ(seen, wanted);
    });
    ShowFreshMainWindow();
  }
}

TEST_F(LineOfSightWindow, DrawsTheSideViewWithItsReadoutAndTheSightLineOnTheMap) {
  OpenAs(1);
  ShapeGround(betweenHex, 0);
  // Every terrain symbol stands 10 m high in blue, blocking nothing.
  los_ter_struct blue;
  blue.heightAGL = 10;
  blue.blockingPoints = 0;
  blue.blue = 255;
  TerrainEffects.assign(size_t(std::max(1, TerrainSymbolCount())), blue);
  dialogs->expectNote().expectNote();
  const QPoint from = viewCentreOf(spotterHex), to = viewCentreOf(targetHex);
  ASSERT_EQ(from.x(), to.x());
  const QPoint middle(from.x(), (from.y() + to.y()) / 2);
  CheckBetween(spotterHex, targetHex, [&](TLOSForm& los) {
    Ui::TLOSForm* w = los.form();
    EXPECT_EQ(w->StaticText1->text(), QStringLiteral("LOS Cross Section  (Low Fidelity)"));
    // The side view: ground drawn in brown, and the red sight line above it.
    const QImage side = w->Image1->pixmap().toImage();
    ASSERT_FALSE(side.isNull());
    bool brown = false, red = false;
    for (int y = 0; y < side.height(); ++y)
      for (int x = 0; x < side.width(); ++x) {
        const QRgb pixel = side.pixel(x, y);
        brown = brown || pixel == qRgb(128, 64, 0);
        red = red || pixel == qRgb(255, 0, 0);
      }
    EXPECT_TRUE(brown);
    EXPECT_TRUE(red);
    // The terrain drawn stands in the legend, each entry once, with its swatch.
    ASSERT_FALSE(los.LegendCodes.empty());
    EXPECT_EQ(std::set<int>(los.LegendCodes.begin(), los.LegendCodes.end()).size(), los.LegendCodes.size());
    auto hasBlue = [](const QImage& picture) {
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
          if (picture.pixel(x, y) == qRgb(0, 0, 255)) return true;
      return false;
    };
    EXPECT_TRUE(hasBlue(side));
    EXPECT_TRUE(hasBlue(w->Image2->pixmap().toImage()));
    // The read-out names the column under the pointer; the margin leaves it as it was.
    QTest::mouseMove(w->Image1, QPoint(los.PlotLeft + los.PointWidth / 2, 80));
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("[0] LOC: "))) << w->Label1->text().toStdString();
    EXPECT_TRUE(w->Label6->text().startsWith(QStringLiteral("TEC Indexes: ")));
    const QString before = w->Label1->text();
    QTest::mouseMove(w->Image1, QPoint(los.PlotRight + 1, 80));
    EXPECT_EQ(w->Label1->text(), before);
    // The map shows the line from the spotter's hex to the target's while the window is open.
    EXPECT_TRUE(LosLineShown);
    EXPECT_EQ(LosLineFrom, spotterHex);
    EXPECT_EQ(LosLineTo, targetHex);
    EXPECT_EQ(ui()->MapWin->grab().toImage().pixel(middle), qRgb(255, 0, 0));
  });
  EXPECT_NE(ui()->MapWin->grab().toImage().pixel(middle), qRgb(255, 0, 0));
}
// The spotter (5 m tall) at the foot of a 10 m rise, the target on it 400 m away: the ground
// between stands above the line from eye to eye, and a 300 m hill lies beyond the target.
TEST_F(LineOfSightWindow, TheSideViewDrawsTheGroundAndTheSightLineTheVerdictWasMadeFrom) {
  OpenAs(1);
  Units[0].height = 5;
  ShapeGround(60, {{spotterHex, 50}, {10 * 30 + 3, 300}});
  dialogs->expectNote().expectNote();
  CheckBetween(spotterHex, targetHex, [&](TLOSForm& los) {
    EXPECT_EQ(los.windowTitle(), QStringLiteral(" LOS Results: FAILED.     Hits Ground."));
    // Only the checked line is drawn: from the spotter's point to the target's.
    const los_type_struct& shown = los.DisplayResult;
    ASSERT_EQ(shown.pointCount, LosResult.targetPoint - LosResult.spotterPoint + 1);
    EXPECT_EQ(shown.spotterPoint, 0);
    EXPECT_EQ(shown.targetPoint, shown.pointCount - 1);
    EXPECT_EQ(shown.path.front().ref.hexIndex, spotterHex);
    EXPECT_EQ(shown.path.back().ref.hexIndex, targetHex);
    // At each point the red line is drawn above the ground's top exactly where the check had
    // the sight line above the ground, and inside the ground where it had it below.
    const QImage side = los.form()->Image1->pixmap().toImage();
    int above = 0, below = 0;
    for (int i = 0; i < shown.pointCount; ++i) {
      const lospath_struct& p = shown.path[size_t(i)];
      if (std::fabs(p.sightElev - p.groundElev) < 2) continue;
      const int x = los.PlotLeft + i * los.PointWidth;
      int red = -1, groundTop = -1;
      for (int y = 0; y < side.height(); ++y) {
        if (red < 0 && side.pixel(x, y) == qRgb(255, 0, 0)) red = y;
        if (groundTop < 0 && side.pixel(x, y) == qRgb(128, 64, 0)) groundTop = y;
      }
      SCOPED_TRACE(i);
      ASSERT_GE(red, 0);
      ASSERT_GE(groundTop, 0);
      const bool clear = p.sightElev > p.groundElev;
      EXPECT_EQ(red < groundTop, clear) << "sight " << p.sightElev << " ground " << p.groundElev;
      ++(clear ? above : below);
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    // The legend names the terrain under the line, though this game's chart holds no entry.
    ASSERT_FALSE(los.LegendCodes.empty());
    const QImage legend = los.form()->Image2->pixmap().toImage();
    bool text = false;
    for (int y = 0; y < legend.height() && !text; ++y)
      for (int x = 30; x < legend.width() && !text; ++x) text = legend.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_TRUE(text);
  });
}

TEST_F(LineOfSightWindow, TheMapMarksBothEndsWithLabelledCircles) {
  OpenAs(1);
  ShapeGround(betweenHex, 0);
  dialogs->expectNote().expectNote();
  const int e = CurrentViewGeometry().cellSize / 2;
  ASSERT_GT(e, 8);
  // The circle's red outline left of the centre, and red letter pixels (smoothed at their
  // edges) near the centre off the line, which runs straight down through both centres, red on
  // white, three pixels wide.
  auto marked = [&](const QImage& map, int hex) {
    const QPoint c = viewCentreOf(hex);
    bool ring = false;
    for (int x = c.x() - e - 1; x <= c.x() - e + 1; ++x) ring = ring || map.pixel(x, c.y()) == qRgb(255, 0, 0);
    int letter = 0;
    for (int y = c.y() - e / 2; y <= c.y() + e / 2; ++y)
      for (int x = c.x() - e / 2; x <= c.x() + e / 2; ++x) {
        const QColor p = map.pixelColor(x, y);
        if (std::abs(x - c.x()) > 1 && p.red() > 180 && p.green() < 120 && p.blue() < 120) ++letter;
      }
    return ring && letter > 0;
  };
  CheckBetween(spotterHex, targetHex, [&](TLOSForm&) {
    const QImage map = ui()->MapWin->grab().toImage();
    EXPECT_TRUE(marked(map, spotterHex));
    EXPECT_TRUE(marked(map, targetHex));
    EXPECT_FALSE(marked(map, betweenHex));
  });
  const QImage closed = ui()->MapWin->grab().toImage();
  EXPECT_FALSE(marked(closed, spotterHex));
  EXPECT_FALSE(marked(closed, targetHex));
}

TEST_F(LineOfSightWindow, AnEmptyTargetHexOffersOnlyTheGround) {
  OpenAs(1);
  ShapeGround(targetHex, 0);
  dialogs->expectNote().expectNote();
  CheckBetween(spotterHex, betweenHex, [&](TLOSForm& los) {
    EXPECT_EQ(Labels(los.TargetList), QStringList{QStringLiteral("Surface Level")});
    EXPECT_EQ(los.TargetIndex, 0);
    EXPECT_EQ(los.form()->Label5->text(), QStringLiteral("Target: Surface Level"));
    EXPECT_FALSE(los.form()->CycleTgt->isEnabled());
    EXPECT_TRUE(los.form()->CycleSpot->isEnabled());
    // The ground's eye stands 1 m high, as the engine raises it.
    EXPECT_EQ(LosResult.targetHeight, 1);
    EXPECT_EQ(LosResult.target.hexIndex, betweenHex);
  });
}

// A plain box lets window messages run while it shows: a click on a cycle button then must
// not start a second check inside the first, nor move the chosen entries behind its back.
class BoxThatClicks : public TestDialogs {
 public:
  std::function<void()> whileShown;
  void showMessage(const QString& text) override {
    if (auto once = std::exchange(whileShown, nullptr)) once();
    TestDialogs::showMessage(text);
  }
};

TEST_F(LineOfSightWindow, AClickWhileACheckRunsStartsNoSecondCheck) {
  OpenAs(0);  // the game master: two pieces to cycle through at the target
  ShapeGround(betweenHex, 0);
  dialogs.reset();
  auto boxes = std::make_unique<BoxThatClicks>();
  BoxThatClicks* box = boxes.get();
  dialogs = std::move(boxes);
  dialogs->expectNote().expectNote();
  CheckBetween(spotterHex, targetHex, [&](TLOSForm& los) {
    ASSERT_EQ(los.TargetIndex, 1);
    const size_t before = dialogs->asked().size();
    box->whileShown = [&los] {
      los.form()->CycleTgt->click();
      los.form()->CycleSpot->click();
    };
    dialogs->expectNote();
    los.form()->CycleTgt->click();
    EXPECT_EQ(dialogs->asked().size(), before + 1);  // one check, one box
    EXPECT_EQ(los.TargetIndex, 2);
    EXPECT_EQ(los.SpotterIndex, 1);
    EXPECT_EQ(los.form()->Label5->text(), QStringLiteral("Target: ") + DescribeUnit(2, false, false));
  });
}

TEST_F(LineOfSightWindow, TheLegendScrollsOnlyWhenItHoldsMoreThanFourRows) {
  OpenAs(1);
  TLOSForm* los = LosResultsForm(*form);
  ASSERT_NE(los, nullptr);
  Ui::TLOSForm* w = los->form();
  struct Case {
    int codes;
    int topRow;  // before the press
    bool up;     // Up pressed, else Down
    bool shown, upEnabled, downEnabled;
  };
  const Case cases[] = {
      {12, 1, true, false, false, false},  // four rows fit
      {13, 1, true, true, false, true},    // five rows, back at the first
      {13, 0, false, true, true, false},   // the last row shown
      {19, 0, false, true, true, true},    // seven rows, one down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes * 10 + c.topRow);
    los->LegendCodes.clear();
    for (int code = 0; code < c.codes; ++code) los->LegendCodes.push_back(code);
    los->LegendTopRow = c.topRow;
    if (c.up) los->UpClick();
    else los->DownClick();
    EXPECT_EQ(w->Up->isVisibleTo(los), c.shown);
    EXPECT_EQ(w->Down->isVisibleTo(los), c.shown);
    EXPECT_EQ(w->Up->isEnabled(), c.upEnabled);
    EXPECT_EQ(w->Down->isEnabled(), c.downEnabled);
    EXPECT_FALSE(w->Image2->pixmap().isNull());
  }
}
}  // namespace
