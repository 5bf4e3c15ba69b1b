// The sample game of the program folder, opened as a new user does: every player logs on
// without a password, sees the pieces of the side on the map (drawn and picked at their hexes)
// and not the other side's, and finds the side's pool and hand; the shipped card set is the
// one a designer adds to a new game as its cards.
#include "Cards.h"
#include "StackImages.h"
#include "ForcePools.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "Visibility.h"

#include <QFileInfo>

namespace {

class ShippedSampleGame : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  }
  QString gamePath() const { return folder.path() + QStringLiteral("Games/Sample Game.gme"); }
  static int poolNamed(const QString& name) {
    for (int i = 0; i < int(GameVals.forcePools.size()); ++i)
      if (GameVals.forcePools[size_t(i)].name == name) return i;
    return -1;
  }
  static QStringList names(const DynamicArray<int>& pools) {
    QStringList out;
    for (int pool : pools) out << GameVals.forcePools[size_t(pool)].name;
    return out;
  }
};

TEST_F(ShippedSampleGame, EveryPlayerLogsOnWithoutAPasswordAndSeesTheSidesPiecesDrawn) {
  ASSERT_TRUE(QFileInfo::exists(gamePath())) << "no sample game shipped";
  struct Viewer {
    int player;
    const char* name;
    int piecesSeen;  // on the map
    QStringList pools, cardContainers;
  } const viewers[] = {
      {0, "GameMaster", 10,
       {"Blue Reinforcements", "Red Reinforcements"}, {"Events", "Blue Hand", "Red Hand"}},
      {1, "Blue", 5, {"Blue Reinforcements"}, {"Events", "Blue Hand"}},
      {2, "Red", 5, {"Red Reinforcements"}, {"Events", "Red Hand"}},
  };
  for (const Viewer& v : viewers) {
    SCOPED_TRACE(v.name);
    const int before = logOns;
    LogOnAs(v.player, {QString()});
    ASSERT_EQ(form->openGameFile(gamePath()), 1);
    EXPECT_EQ(logOns, before + 1) << "one log-on, no password asked again";
    ASSERT_EQ(GameVals.loggedOnPlayer, v.player);
    ASSERT_EQ(Players.size(), 3u);
    EXPECT_EQ(Players[size_t(v.player)].name, QLatin1String(v.name));
    EXPECT_TRUE(Players[size_t(v.player)].password.isEmpty());
    EXPECT_EQ(GameVals.turn, 1) << "the game is ready to play";
    EXPECT_EQ(QFileInfo(MapPath).fileName(), QStringLiteral("Sample Map.qm3"));
    ASSERT_EQ(UnitSymbolSets.size(), 2u);
    EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 2);
    EXPECT_EQ(UnitSymbolSets[1].UnitSetKind, 3);
    form->SetViewMode(3);
    ASSERT_EQ(ViewMode, 3);
    // Zoomed out so the whole map is in the window, both sides' towns with it.
    form->SetZoom(40, -1, true);

    // Each piece on the map is drawn and picked at its hex exactly when the player may see it;
    // the other side's are neither.
    int seen = 0, hidden = 0;
    for (int unit = 0; unit < int(Units.size()); ++unit) {
      const units_struct& u = Units[size_t(unit)];
      if (u.kind != 1 || u.location < 0) continue;
      SCOPED_TRACE(u.id.toStdString());
      const bool visible = v.player == 0 || u.owner == v.player;
      EXPECT_EQ(IsUnitVisible(unit), visible);
      int x = 0, y = 0;
      HexToViewPixel(u.location, x, y, true);
      DynamicArray<int> picked;
      int pieces = 0, cards = 0;
      UnitsAtPixel(-1, x, y, picked, pieces, cards);
      const bool pickedHere = std::find(picked.begin(), picked.end(), unit) != picked.end();
      EXPECT_EQ(pickedHere, visible);
      EXPECT_EQ(!StoredStackImage(u.location).image.isNull(), visible);
      (visible ? seen : hidden)++;
    }
    EXPECT_EQ(seen, v.piecesSeen);
    EXPECT_EQ(seen + hidden, 10);

    // The side's reinforcements wait in its pool; its hand holds three cards face up.
    DynamicArray<int> pools, containers;
    ListVisibleUnitPools(v.player, pools);
    EXPECT_EQ(names(pools), v.pools);
    for (int pool : pools) {
      DynamicArray<int> waiting;
      ListPoolUnits(pool, waiting);
      EXPECT_EQ(waiting.size(), 2u) << GameVals.forcePools[size_t(pool)].name.toStdString();
    }
    ListVisibleCardContainers(v.player, containers);
    EXPECT_EQ(names(containers), v.cardContainers);
    DynamicArray<int> cards;
    const int deck = poolNamed(QStringLiteral("Events"));
    ASSERT_GE(deck, 0);
    EXPECT_EQ(CardsInContainer(deck, cards), 6);
    for (int card : cards) EXPECT_EQ(CardShownSymbol(card), 0) << "the deck lies face down";
    for (const char* side : {"Blue Hand", "Red Hand"}) {
      const int hand = poolNamed(QString::fromLatin1(side));
      ASSERT_GE(hand, 0);
      EXPECT_EQ(CardsInContainer(hand, cards), 3) << side;
      for (int card : cards) EXPECT_GT(CardShownSymbol(card), 0) << side;
    }
  }
}

TEST_F(ShippedSampleGame, TheShippedCardSetIsAddedToAGameAsItsCards) {
  const QString path = folder.path() + QStringLiteral("Symbol Sets/Default Cards.ust");
  ASSERT_TRUE(QFileInfo::exists(path)) << "no card set shipped";
  ASSERT_EQ(form->OpenMap(folder.path() + QStringLiteral("Maps/Sample Map.qm3"), false), 1);
  UnitSymbolSets.clear();
  dialogs->answerOpen(path);
  ASSERT_GT(ChooseAndAddUnitSet(3), 0);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  const symbol_data& set = UnitSymbolSets[0];
  EXPECT_EQ(set.UnitSetKind, 3);
  QStringList faces;
  for (size_t symbol = 1; symbol < set.Symbols.size(); ++symbol) faces << set.Symbols[symbol].Name;
  EXPECT_EQ(faces, QStringList({"Reinforcements", "Air Support", "Supply", "Forced March", "Ambush", "Rain"}));
  // Every face and the back have a picture at every zoom level.
  for (int level = 0; level < set.LevelCount; ++level)
    EXPECT_FALSE(set.LevelImages[size_t(level)].Sheet.isNull()) << level;
}

}  // namespace
