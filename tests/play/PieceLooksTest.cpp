// Pieces are drawn again as soon as what they look like changes: the preferences of the game's
// unit display and the pop-up's display mode show on the map at once, with no zoom asked for.
#include "DisplayLevel.h"
#include "GameViewLink.h"
#include "GameWindowFixture.h"
#include "MapRenderer.h"
#include "Preferences.h"
#include "PreferencesForm.h"
#include "StackImages.h"
#include "ui_TQOR_PrefsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {
class PieceLooks : public GameWindowTest {
 protected:
  // Anna (player 1) has three pieces stacked on `stackHex` of the sample map (30 columns).
  void OpenStackGame() {
    BeginSampleGame({"GameMaster", "Anna"});
    for (int i = 0; i < 3; ++i) {
      units_struct unit;
      unit.symbol = 2 + i;
      unit.owner = 1;
      unit.location = stackHex;
      unit.visibleTo = {1, 1};
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      Units.push_back(unit);
    }
    PlaySampleGameAs(QStringLiteral("Looks.gme"), 1);
  }
  QImage Stack() const { return CurrentStackImage(stackHex).image.copy(); }
  // The map window as every stack composed now and a redraw would show it.
  QImage Recomposed() {
    ForgetAllStackImages();
    form->RedrawMap();
    return ViewImage.copy();
  }
  const int stackHex = 3 * 30 + 4;
};

TEST_F(PieceLooks, ThePreferencesOfTheUnitDisplayShowOnTheMapAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Ui::TQOR_PrefsForm&)> change;
  };
  const Case cases[] = {
      {"Stack Display Offset % 10 to 25", [](Ui::TQOR_PrefsForm& p) { p.udUntPxl->setValue(25); }},
      {"Stack Display Max 5 to 2", [](Ui::TQOR_PrefsForm& p) { p.udUntStkMax->setValue(2); }},
      {"Use Multi-Sym Display Mode", [](Ui::TQOR_PrefsForm& p) { p.cbMultiSym->click(); }},
      {"Unit Scale 60% to 120%",
       [](Ui::TQOR_PrefsForm& p) {
         if (!p.cbMultiSymScale->isChecked()) p.cbMultiSymScale->click();
         p.tbUntScale->setValue(120);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDefaultPreferences();
    Prefs.unitScaling = 0;
    OpenStackGame();
    if (HasFatalFailure()) return;
    const QImage stackBefore = Stack();
    const QImage before = Recomposed();
    ASSERT_FALSE(stackBefore.isNull());
    otherModal = [&c](QDialog& dialog) -> int {
      auto* prefs = qobject_cast<TQOR_PrefsForm*>(&dialog);
      if (!prefs) return 0;
      c.change(*prefs->form());
      prefs->OKBtnClick();
      return 1;
    };
    ui()->MM_SetPreferences->trigger();
    otherModal = {};
    EXPECT_NE(Stack(), stackBefore) << "the stack is composed with the new setting";
    const QImage shown = ViewImage.copy();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, Recomposed()) << "the map shows the stacks as they now look";
    ShowFreshMainWindow();
  }
  SetDefaultPreferences();
}

TEST_F(PieceLooks, TheDisplayModeLaysTheStackFlatAndStacksItAgainAtOnce) {
  OpenStackGame();
  if (HasFatalFailure()) return;
  auto* item = form->findChild<QAction*>(QStringLiteral("gmePopToggleDspMde"));
  ASSERT_NE(item, nullptr);
  const QImage stacked = Stack();
  const QImage shownStacked = Recomposed();
  item->trigger();
  ASSERT_EQ(UnitDisplayMode, 0);
  EXPECT_NE(Stack(), stacked) << "laid flat: no offset between the pieces";
  EXPECT_NE(ViewImage.copy(), shownStacked);
  EXPECT_EQ(ViewImage.copy(), Recomposed());
  item->trigger();
  ASSERT_EQ(UnitDisplayMode, 1);
  EXPECT_EQ(Stack(), stacked);
  EXPECT_EQ(ViewImage.copy(), shownStacked);
}
}  // namespace

namespace {
// The symbol editor's saves and zoom-level edits and a map undo build the display level anew;
// each such build composes the stacks from the level just built.
TEST_F(PieceLooks, EveryBuildOfTheDisplayLevelComposesTheStacksFromIt) {
  SetDefaultPreferences();
  OpenStackGame();
  if (HasFatalFailure()) return;
  const QSize before = Stack().size();
  Prefs.unitScaling = 1;
  Prefs.unitScalePct = 120;
  BuildScaledZoomLevel(ZoomPercent, -1);
  EXPECT_GT(Stack().width(), before.width()) << "the pieces are drawn at the new size";
  SetDefaultPreferences();
}
}  // namespace
