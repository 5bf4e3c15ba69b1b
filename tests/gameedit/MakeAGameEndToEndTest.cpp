// A game made from start to end in the main window, as its designer makes it: the dashboard on
// the sample map with a unit set and a card set, two players with passwords, five pieces each,
// a force pool of each, a deck, a text page; written; the set-up ended, saved and closed; then
// opened again through File > Open as each player, the game master and a visitor, each seeing
// what the rules let them see. The editors are driven through their own controls.
#include "../play/GameWindowFixture.h"
#include "StackImages.h"
#include "Cards.h"
#include "ForcePools.h"
#include "GameFileCommands.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "MapGlobals.h"
#include "SelectSym.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_PlaceUnits.h"
#include "TForcePools.h"
#include "TGMEAddCards.h"
#include "TGMEAdvTrn.h"
#include "TGMECardClasses.h"
#include "TGMECreateNew.h"
#include "TGMEPages.h"
#include "TGMEUnits.h"
#include "TGme_EditPlayerForm.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TDsnPnl_PlaceUnits.h"
#include "ui_TForcePools.h"
#include "ui_TGMEAddCards.h"
#include "ui_TGMEAdvTrn.h"
#include "ui_TGMECardClasses.h"
#include "ui_TGMECreateNew.h"
#include "ui_TGMEPages.h"
#include "ui_TGMEUnits.h"
#include "ui_TGme_EditPlayerForm.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

namespace {

// Indexes into Players, where the game master is 0. They hold because the player script adds Anna
// first and Bert second, and the same numbers are compared with a piece's owner, a pool's
// poolOwner and loggedOnPlayer.
constexpr int Anna = 1;
constexpr int Bert = 2;

// Runs modal windows by script. A test files one script per window class with on(), then triggers
// a menu command. Each window that opens is looked up by its class name, counted and handed to its
// script, which may click a button that opens the next window, so the handler can be entered again
// while an outer script is still running.
class MakeAGame : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be asked for
    // here before anything is prepared.
    if (IsSkipped()) return;
    // A card set: the shipped unit set under another name, sheets and all.
    CopyUnitSetAsCards();
    otherModal = [this](QDialog& dialog) -> int {
      const std::string name = dialog.metaObject()->className();
      auto script = scripts.find(name);
      // The symbol picker is answered before scripts are consulted: it needs no script and is not
      // counted in opened.
      if (auto* picker = dynamic_cast<TSelectSym*>(&dialog)) {
        // Cycles through 1 to 6: nextSymbol 0 gives 1, 5 gives 6, and 6 gives 1 again. Symbol 0 is
        // never picked.
        picker->SelectedSymbol = nextSymbol++ % 6 + 1;
        picker->SelectedSet = 0;
        return int(QDialog::Accepted);
      }
      // A window nobody scripted fails the test by name and is answered with 0, so it cannot hold
      // up the run waiting for a user.
      if (script == scripts.end()) {
        ADD_FAILURE() << "unexpected window " << name;
        return 0;
      }
      ++opened[name];
      script->second(dialog);
      // The code handed back is the one the script's own button clicks left in the dialog. A
      // script that returns before closing its window leaves the initial 0, which reads as a
      // cancel.
      return dialog.result();
    };
  }

  // Files the script under the class name that the handler reads from the opened dialog, which is
  // what makes the static_cast sound. Form therefore needs its own Q_OBJECT. A second call for the
  // same Form replaces the first script, as the viewer loop does for the unit and pool editors.
  template <class Form>
  void on(std::function<void(Form&)> script) {
    scripts[Form::staticMetaObject.className()] = [script](QDialog& dialog) {
      script(static_cast<Form&>(dialog));
    };
  }

  // No separator is put in between, so folder.path() has to end with a slash.
  QString path(const char* relative) const { return folder.path() + QString::fromLatin1(relative); }

  // Sends real key events, which raise textEdited where setText would not. The old text is
  // selected first so that typing replaces it; an empty text needs the Delete key, because
  // keyClicks with an empty string sends nothing.
  static void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else QTest::keyClicks(box, text);
  }
  // A mouse click on a disabled button is silently ignored, so that case is reported here with the
  // button's name. The assertion leaves only this helper; the calling script goes on.
  static void click(QAbstractButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static void clickRow(QListWidget* list, int row) {
    ASSERT_LT(row, list->count());
    list->setCurrentRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  static int rowOf(QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->text().contains(text)) return row;
    return -1;
  }
  void clickHex(int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    QTest::mouseMove(ui()->MapWin, QPoint(x, y));
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, QPoint(x, y));
  }
  // Kind 1 is a piece, while cards are kind 2 in the same list. The indexes come out in ascending
  // order, and the test relies on that when it compares them whole with a pool's members and with
  // the panel's selection.
  static DynamicArray<int> piecesOf(int owner) {
    DynamicArray<int> pieces;
    for (int i = 0; i < int(Units.size()); ++i)
      if (Units[size_t(i)].kind == 1 && Units[size_t(i)].owner == owner) pieces.push_back(i);
    return pieces;
  }
  // Decks live in the same list as force pools, so this finds "Events" as well. Gives -1 when no
  // pool has the name.
  static int poolNamed(const char* name) {
    for (int i = 0; i < int(GameVals.forcePools.size()); ++i)
      if (GameVals.forcePools[size_t(i)].name == QLatin1String(name)) return i;
    return -1;
  }

  // An entry stays after it has run. Scripts that capture a loop's locals by reference must be
  // replaced before their window opens in the next round.
  std::map<std::string, std::function<void(QDialog&)>> scripts;
  std::map<std::string, int> opened;
  int nextSymbol = 0;
  const int hex = 3 * 30 + 4;
};

// The scripts are all filed before Create Game is triggered, and that one trigger then runs the
// whole design, window inside window. The piece, pool and deck indexes noted afterwards are
// compared again after every reopening, so saving and loading must keep the order of units and
// pools.
TEST_F(MakeAGame, DesignedInTheEditorsSavedReopenedAndSeenByEachPlayerAsTheRulesAllow) {
  const QString gameFile = path("Games/Campaign.gme");
  ASSERT_EQ(form->OpenMap(path("Maps/Sample Map.qm3"), false), 1);
  form->ReturnToMapMode();

  // Players: the designer's game master gets a password, Anna and Bert are added with theirs,
  // both playing with fog of war.
  on<TGme_EditPlayerForm>([](TGme_EditPlayerForm& editor) {
    editor.FormActivate();
    Ui::TGme_EditPlayerForm* p = editor.form();
    typeInto(p->edtPsw, QStringLiteral("gm"));
    // The password typed above belongs to player 0, the one shown at first. Adding a player stores
    // what was typed for the one before and shows the new one; Done stores the last. The passwords
    // are the names in lower case, "anna" and "bert".
    for (const char* name : {"Anna", "Bert"}) {
      click(p->btnAddPlr);
      typeInto(p->edtPlrNam, QString::fromLatin1(name));
      typeInto(p->edtPsw, QString::fromLatin1(name).toLower());
      // A click toggles the box, so one that is already ticked must be left alone or fog of war
      // would go off.
      if (!p->cbUseHidden->isChecked()) click(p->cbUseHidden);
    }
    click(p->btnDne);
  });
  // Units: five pieces for each player, made from scratch and given to their owner.
  on<TGMEUnits>([](TGMEUnits& editor) {
    Ui::TGMEUnits* u = editor.form();
    EXPECT_TRUE(u->rbUnits->isChecked());
    for (int owner : {Anna, Bert}) {
      for (int n = 1; n <= 5; ++n) {
        // Opens the symbol picker, which the fixture's handler answers before the click returns.
        click(u->btnNewUnit);
        const int row = u->untPlrCombo->findText(Players[size_t(owner)].name);
        ASSERT_GE(row, 0);
        u->untPlrCombo->setCurrentIndex(row);
        // Gives "Anna 1" to "Anna 5" and "Bert 1" to "Bert 5". Later searches look for the name
        // with its trailing space.
        typeInto(u->edtID, QStringLiteral("%1 %2").arg(Players[size_t(owner)].name).arg(n));
        typeInto(u->edtTyp, QStringLiteral("Infantry"));
      }
    }
    click(u->btnOk);
  });
  // Pools: one for each player, holding that player's pieces.
  on<TForcePools>([](TForcePools& editor) {
    editor.FormActivate();
    Ui::TForcePools* f = editor.form();
    for (int owner : {Anna, Bert}) {
      click(f->btnFPNew);
      typeInto(f->edtPoolNam, Players[size_t(owner)].name + QStringLiteral(" Reserves"));
      f->cbPoolPlr->setCurrentIndex(f->cbPoolPlr->findText(Players[size_t(owner)].name));
      // setCurrentIndex does not raise activated, which Qt keeps for a user's choice, so the
      // signal is sent by hand.
      emit f->cbPoolPlr->activated(f->cbPoolPlr->currentIndex());
      int checked = 0;
      for (int row = 0; row < f->lbAllUnits->count(); ++row)
        if (f->lbAllUnits->item(row)->text().contains(Players[size_t(owner)].name + QLatin1Char(' '))) {
          f->lbAllUnits->item(row)->setCheckState(Qt::Checked);
          ++checked;
        }
      EXPECT_EQ(checked, 5) << "the pieces listed for " << owner;
      click(f->btnAddToPool);
      // Still 5 for the second pool, not 10: the list shows the pieces of the pool being edited.
      EXPECT_EQ(f->lbPoolUnits->count(), 5);
    }
    click(f->btnDone);
  });
  // Cards: one deck holding two of every card of the card set.
  on<TGMEAddCards>([](TGMEAddCards& composition) {
    Ui::TGMEAddCards* c = composition.form();
    EXPECT_GT(c->DrawGrid->rowCount(), 1) << "the card set's cards are listed";
    c->udGlb->setValue(2);
    click(c->btnAddCrds);
    click(c->btnUpdateDeck);
  });
  on<TGMECardClasses>([](TGMECardClasses& groups) {
    groups.FormShow();
    groups.FormActivate();
    Ui::TGMECardClasses* g = groups.form();
    EXPECT_TRUE(g->rbDecks->isChecked());
    click(g->btnAddCls);
    typeInto(g->edtClsNam, QStringLiteral("Events"));
    click(g->btnAddCards);
    click(g->btnDone);
  });
  // One text page.
  on<TGMEPages>([](TGMEPages& pages) {
    pages.FormActivate();
    Ui::TGMEPages* p = pages.form();
    click(p->btnAddText);
    typeInto(p->edtTitle, QStringLiteral("Orders"));
    p->Memo1->setPlainText(QStringLiteral("Hold the bridge.\nAttack at dawn."));
    click(p->btnOK);
  });
  // Each file answer is queued before the click that asks for it. The sets come first because the
  // unit and card editors choose from them, and the players come before the units and pools that
  // name them as owners.
  on<TGMECreateNew>([this, gameFile](TGMECreateNew& dashboard) {
    dashboard.FormActivate();
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(path("Symbol Sets/Default Units.ust"));
    click(d->btnAddUntSet);
    dialogs->answerOpen(path("Symbol Sets/Cards.ust"));
    click(d->btnAddCrdSet);
    click(d->btnPlayers);
    EXPECT_EQ(d->lblPlayers->text(), QStringLiteral("Players: 3"));
    click(d->btnAddUnits);
    EXPECT_EQ(d->lblUnits->text(), QStringLiteral("Units: 10"));
    click(d->btnAddPools);
    // The pool script adds only two of these four, so the pools are looked up by name afterwards
    // and not by a fixed index.
    EXPECT_EQ(d->lblPools->text(), QStringLiteral("Force Pools/Groups: 4"));
    click(d->btnAddCards);
    click(d->btnAddPages);
    dialogs->answerSave(gameFile);
    click(d->btnCreateGame);
    EXPECT_EQ(dashboard.result(), 1);
  });
  LogOnAs(0, {QStringLiteral("gm")});
  dialogs->answerButton(2);  // keep the open map
  ui()->MM_CreateGame->trigger();
  ASSERT_EQ(opened["TGMECreateNew"], 1);
  for (const char* editor : {"TGme_EditPlayerForm", "TGMEUnits", "TForcePools", "TGMECardClasses", "TGMEAddCards",
                             "TGMEPages"})
    EXPECT_EQ(opened[editor], 1) << editor;
  ASSERT_TRUE(GameVals.gameLoaded);
  ASSERT_EQ(GameVals.gameFile, gameFile);
  ASSERT_EQ(GameVals.loggedOnPlayer, 0);

  // What the editors made, where they meet.
  ASSERT_EQ(Players.size(), 3u);
  const DynamicArray<int> annas = piecesOf(Anna), berts = piecesOf(Bert);
  ASSERT_EQ(annas.size(), 5u);
  ASSERT_EQ(berts.size(), 5u);
  const int annaPool = poolNamed("Anna Reserves"), bertPool = poolNamed("Bert Reserves");
  ASSERT_GE(annaPool, 0);
  ASSERT_GE(bertPool, 0);
  EXPECT_EQ(GameVals.forcePools[size_t(annaPool)].poolOwner, Anna);
  EXPECT_EQ(GameVals.forcePools[size_t(bertPool)].poolOwner, Bert);
  EXPECT_EQ(GameVals.forcePools[size_t(annaPool)].members, annas);
  EXPECT_EQ(GameVals.forcePools[size_t(bertPool)].members, berts);
  // Membership is held on both sides, in the pool's member list and in the piece's pool index, and
  // the two must agree.
  for (int unit : annas) EXPECT_EQ(Units[size_t(unit)].pool, annaPool);
  const int deck = poolNamed("Events");
  ASSERT_GE(deck, 0);
  const int cardsMade = CountUnitsOfKind(2);
  EXPECT_GT(cardsMade, 0);
  ASSERT_EQ(GameVals.infoPages.size(), 1u);
  EXPECT_EQ(GameVals.infoPages[0].title, QStringLiteral("Orders"));

  // In Game Play the game master puts Bert's pieces on the map from his pool.
  form->SetViewMode(3);
  ASSERT_TRUE(ui()->MM_PlaceUnits->isEnabled());
  ui()->MM_PlaceUnits->trigger();
  ASSERT_NE(DsnPnl_PlaceUnits, nullptr);
  const DynamicArray<int>& shownPools = DsnPnl_PlaceUnits->VisiblePools();
  const auto at = std::find(shownPools.begin(), shownPools.end(), bertPool);
  ASSERT_NE(at, shownPools.end());
  QTableWidget* pools = DsnPnl_PlaceUnits->form()->DrawGrid;
  // The grid has a row for each visible pool in list order, so the pool's position is its row:
  // third in the list means row 2.
  const QRect cell = pools->visualRect(pools->model()->index(int(at - shownPools.begin()), 1));
  QTest::mouseClick(pools->viewport(), Qt::LeftButton, {}, cell.center());
  // Clicking the pool selects all its pieces, and the click on the hex then puts down that
  // selection.
  EXPECT_EQ(GameVals.panelSelection, berts);
  clickHex(hex);
  for (int unit : berts) EXPECT_EQ(Units[size_t(unit)].location, hex) << unit;

  // The set-up ends: the turn advances, the game is saved and closed.
  on<TGMEAdvTrn>([](TGMEAdvTrn& advance) {
    advance.FormActivate();
    EXPECT_TRUE(advance.form()->cbSaveGme->isChecked());
    EXPECT_TRUE(advance.form()->cbExit->isChecked());
    advance.btnAdvTrnClick();
  });
  dialogs->answerSave(gameFile).answerButton(1);  // Yes: the game goes over its own file
  ui()->MM_AdvanceTurn->trigger();
  ASSERT_FALSE(GameVals.gameLoaded) << "closed after the save";

  // One round of the loop below: who logs on, the passwords tried in order with only the last one
  // right, and what that viewer may see. Player -1 is the visitor, who types none.
  struct Viewer {
    const char* what;
    int player;
    QStringList passwords;
    bool seesAnnas, seesBerts, seesAnnaPool, seesBertPool;
  } viewers[] = {
      {"Anna, after a wrong password", Anna, {QStringLiteral("bert"), QStringLiteral("anna")}, true, false, true, false},
      {"Bert, after none", Bert, {QString(), QStringLiteral("bert")}, false, true, false, true},
      {"the game master, after Anna's", 0, {QStringLiteral("anna"), QStringLiteral("gm")}, true, true, true, true},
      {"a visitor", -1, {}, false, false, false, false},
  };
  for (const Viewer& v : viewers) {
    SCOPED_TRACE(v.what);
    int refused = 0;
    if (v.player >= 0) {
      // For Anna, "bert" is refused and counted, then "anna" is accepted and the script returns 1.
      // If every password fails, the dialog is rejected so that the run ends. The captured
      // references last for this round only, and the next viewer sets a new script.
      logOnScript = [&v, &refused](TPlrLogOn& dialog) -> int {
        dialog.form()->cmboPlr->setCurrentIndex(v.player);
        for (const QString& typed : v.passwords) {
          dialog.form()->ebPsw->setText(typed);
          QTest::mouseClick(dialog.form()->btnLogIn, Qt::LeftButton);
          if (dialog.result() == QDialog::Accepted) return 1;
          ++refused;
          EXPECT_EQ(dialog.form()->lblInf->text(), QStringLiteral("Password incorrect, try again."));
        }
        dialog.reject();
        return 0;
      };
    } else logOnScript = [](TPlrLogOn& dialog) { return dialog.btnVisitorClick(), 1; };
    // The game open before, unchanged since it opened, is not offered for saving.
    dialogs->answerOpen(gameFile);
    ui()->MM_OpenGame->trigger();
    ASSERT_TRUE(GameVals.gameLoaded);
    ASSERT_EQ(GameVals.loggedOnPlayer, v.player);
    // Two passwords mean one refusal. The visitor's empty list would give -1, which max raises to
    // 0.
    EXPECT_EQ(refused, std::max(0, int(v.passwords.size()) - 1)) << "each password but the last refused";
    EXPECT_EQ(GameVals.turn, 1);
    EXPECT_EQ(ui()->StatusBar->text().toStdString(), "Game Active Turn 1") << "the set-up is over";
    ASSERT_EQ(Players.size(), 3u);
    EXPECT_EQ(Players[0].gameMaster, 1);
    ASSERT_EQ(piecesOf(Anna), annas);
    ASSERT_EQ(piecesOf(Bert), berts);
    ASSERT_EQ(CountUnitsOfKind(2), cardsMade);
    ASSERT_EQ(GameVals.infoPages.size(), 1u);
    EXPECT_EQ(GameVals.infoPages[0].title, QStringLiteral("Orders"));
    EXPECT_EQ(GameVals.infoPages[0].lines.toList(),
              DynamicArray<QString>({QStringLiteral("Hold the bridge."), QStringLiteral("Attack at dawn.")}));

    for (int unit : annas) EXPECT_EQ(IsUnitVisible(unit), v.seesAnnas) << unit;
    for (int unit : berts) EXPECT_EQ(IsUnitVisible(unit), v.seesBerts) << unit;
    // For example "Player: Anna (1)". The visitor's text is written out because -1 cannot index
    // Players.
    EXPECT_EQ(ui()->lblGmePlr->text().toStdString(),
              v.player < 0 ? std::string("Player: Visitor (-1)")
                           : QStringLiteral("Player: %1 (%2)").arg(Players[size_t(v.player)].name).arg(v.player).toStdString());
    // The pointer over Bert's hex lists his pieces only to those who may see them.
    {
      int x = 0, y = 0;
      HexToViewPixel(hex, x, y, true);
      // The pointer may still stand on this spot from the viewer before, and a move to the same
      // place may bring no event, so it goes one pixel off first.
      QTest::mouseMove(ui()->MapWin, QPoint(x + 1, y + 1));
      QTest::mouseMove(ui()->MapWin, QPoint(x, y));
      QTableWidget* stats = form->UnitStatsGrid();
      // A hidden grid counts as empty, whatever rows it may still hold.
      const int rows = stats->isHidden() ? 0 : stats->rowCount();
      EXPECT_EQ(rows, v.seesBerts ? 5 : 0);
      for (int row = 0; row < rows; ++row)
        EXPECT_TRUE(stats->item(row, 0) && stats->item(row, 0)->text().startsWith(QStringLiteral("Bert "))) << row;
    }
    // The map draws Bert's stack only for those who may see it.
    const bool drawn = !StoredStackImage(hex).image.isNull();
    EXPECT_EQ(drawn, v.seesBerts);
    // The visitor has no player index to ask about; the pool lists below cover that case.
    if (v.player >= 0) {
      EXPECT_EQ(IsPoolVisibleToPlayer(v.player, annaPool), v.seesAnnaPool);
      EXPECT_EQ(IsPoolVisibleToPlayer(v.player, bertPool), v.seesBertPool);
    }
    // Once play has begun only the game master makes or changes pieces.
    bool mayMake = false, listed = false;
    on<TGMEUnits>([&](TGMEUnits& editor) {
      mayMake = editor.form()->btnNewUnit->isEnabled();
      listed = editor.form()->tmplateGrd->rowCount() > 0;
      editor.form()->btnOk->click();
    });
    // The count runs on through the whole test and is already 1 from the design, so the first
    // viewer takes it to 2.
    const int unitEditorsBefore = opened["TGMEUnits"];
    ASSERT_TRUE(ui()->MM_Units->isEnabled());
    ui()->MM_Units->trigger();
    EXPECT_EQ(opened["TGMEUnits"], unitEditorsBefore + 1);
    EXPECT_EQ(mayMake, v.player == 0);
    // Only the game master is required to find rows here; for the others nothing is claimed either
    // way.
    EXPECT_TRUE(listed || v.player != 0);
    // The pool editor lists the pools and pieces the viewer may see.
    QStringList poolRows, pieceRows;
    on<TForcePools>([&](TForcePools& editor) {
      editor.FormActivate();
      for (int row = 0; row < editor.form()->lbPools->count(); ++row)
        poolRows << editor.form()->lbPools->item(row)->text();
      for (int row = 0; row < editor.form()->lbAllUnits->count(); ++row)
        pieceRows << editor.form()->lbAllUnits->item(row)->text();
      editor.form()->btnDone->click();
    });
    // Where the command is disabled both lists stay empty, which passes only for a viewer who
    // should see no pools or pieces.
    if (ui()->MM_ForcePools->isEnabled()) ui()->MM_ForcePools->trigger();
    EXPECT_EQ(poolRows.contains(QStringLiteral("Anna Reserves")), v.seesAnnaPool) << poolRows.join('|').toStdString();
    EXPECT_EQ(poolRows.contains(QStringLiteral("Bert Reserves")), v.seesBertPool) << poolRows.join('|').toStdString();
    EXPECT_EQ(int(pieceRows.filter(QStringLiteral("Anna ")).size()), v.seesAnnas ? 5 : 0);
    EXPECT_EQ(int(pieceRows.filter(QStringLiteral("Bert ")).size()), v.seesBerts ? 5 : 0);
    // The pools Place Units offers in Game Play.
    form->SetViewMode(3);
    if (ui()->MM_PlaceUnits->isEnabled()) {
      ui()->MM_PlaceUnits->trigger();
      ASSERT_NE(DsnPnl_PlaceUnits, nullptr);
      const DynamicArray<int>& offered = DsnPnl_PlaceUnits->VisiblePools();
      auto offers = [&offered](int pool) { return std::find(offered.begin(), offered.end(), pool) != offered.end(); };
      EXPECT_EQ(offers(annaPool), v.seesAnnaPool);
      EXPECT_EQ(offers(bertPool), v.seesBertPool);
      EXPECT_FALSE(offers(deck)) << "a deck is no pool of pieces";
    }
    // Every card of the deck lies face down: its back is shown to everyone.
    int inDeck = 0;
    for (int card = 0; card < int(Units.size()); ++card) {
      if (Units[size_t(card)].kind != 2) continue;
      if (Units[size_t(card)].pool == deck) ++inDeck;
      EXPECT_FALSE(IsCardFaceShown(card)) << card;
      EXPECT_EQ(CardShownSymbol(card), 0) << card;
    }
    // Together with the count checked after loading, this shows that no card was lost and none
    // lies outside the deck.
    EXPECT_EQ(inDeck, cardsMade);
  }
}

}  // namespace
