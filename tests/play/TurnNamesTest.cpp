// "Turn Names" from the main window: a fresh game's list starts with the set-up's name; Add
// names each new turn by its index, Remove never takes the set-up's entry, and a name typed for
// the selected turn stays in the game after Done.
#include "GameFileCommands.h"
#include "GameWindowFixture.h"
#include "TGMEEditGameTurns.h"
#include "ui_TGMEEditGameTurns.h"

#include <QListWidget>
#include <QTest>

namespace {

class TurnNamesTest : public GameWindowTest {};

QStringList Names() {
  QStringList names;
  for (const turn_names_struct& turn : GameVals.turnNames) names << turn.name;
  return names;
}

QStringList Listed(const QListWidget& list) {
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names << list.item(i)->text();
  return names;
}

TEST_F(TurnNamesTest, AddRemoveAndRenameEditTheGamesTurnNames) {
  LogOnAs(0, {QString()});
  ASSERT_EQ(OpenGameFile(*form, WriteGame(QStringLiteral("Names.gme"), 0, {{"Anna", ""}})), 1);
  GameVals.turnNames.clear();
  int shown = 0;
  otherModal = [&](QDialog& dialog) -> int {
    auto* turns = qobject_cast<TGMEEditGameTurns*>(&dialog);
    if (!turns) return 0;
    ++shown;
    Ui::TGMEEditGameTurns* d = turns->form();
    EXPECT_EQ(Listed(*d->lbTurns), QStringList{QStringLiteral("SetUp (Turn 0)")});
    EXPECT_EQ(d->trnEdt->text(), QStringLiteral("SetUp (Turn 0)"));
    EXPECT_FALSE(d->btnRemTrn->isEnabled());
    d->btnFPNew->click();
    d->btnFPNew->click();
    EXPECT_EQ(d->trnEdt->text(), QStringLiteral("Turn 2"));
    EXPECT_EQ(d->lbTurns->currentRow(), 2);
    EXPECT_TRUE(d->btnRemTrn->isEnabled());
    d->lbTurns->setCurrentRow(0);
    EXPECT_FALSE(d->btnRemTrn->isEnabled());
    turns->btnRemTrnClick();  // entry 0 is never removed, even when asked directly
    EXPECT_EQ(Names().size(), 3);
    d->lbTurns->setCurrentRow(1);
    EXPECT_EQ(d->trnEdt->text(), QStringLiteral("Turn 1"));
    d->btnRemTrn->click();
    EXPECT_EQ(Listed(*d->lbTurns), (QStringList{QStringLiteral("SetUp (Turn 0)"), QStringLiteral("Turn 2")}));
    EXPECT_EQ(d->lbTurns->currentRow(), 0);
    d->lbTurns->setCurrentRow(1);
    d->trnEdt->clear();
    QTest::keyClicks(d->trnEdt, QStringLiteral("Dusk"));
    EXPECT_EQ(d->lbTurns->item(1)->text(), QStringLiteral("Dusk"));
    d->btnDone->click();
    return dialog.result();
  };
  ui()->MM_TurnNames->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("SetUp (Turn 0)"), QStringLiteral("Dusk")}));
}

}  // namespace
