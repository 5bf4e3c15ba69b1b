// Editors that make pieces or cards ask for a set of the right kind when none is loaded.
#include "GameTestSupport.h"
#include "SymbolSetChecks.h"

namespace {

class SymbolSetChecksTest : public GameTest {
 protected:
  void AddSet(int kind) {
    symbol_data set;
    set.SetType = 2;
    set.UnitSetKind = kind;
    UnitSymbolSets.push_back(set);
  }
};

TEST_F(SymbolSetChecksTest, ALoadedSetOfTheKindIsEnoughWithoutAsking) {
  AddSet(2);
  EXPECT_TRUE(EnsureUnitSymbolSet());
  AddSet(3);
  EXPECT_TRUE(EnsureCardSymbolSet());
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SymbolSetChecksTest, WithoutOneTheUserIsAskedAndMayChooseOne) {
  AddSet(3);  // cards only: no unit set
  dialogs.answerButton(2);  // No
  EXPECT_FALSE(EnsureUnitSymbolSet());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Unit Symbol Sets"));
  EXPECT_EQ(dialogs.asked()[0].text,
            QStringLiteral("Unit symbol sets have not been loaded.\n\rWould you like to load one now?"));
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No"));

  // Yes, then the chooser is cancelled: still none.
  UnitSymbolSets.clear();
  AddSet(2);
  dialogs.answerButton(1).answerOpen(std::nullopt);
  EXPECT_FALSE(EnsureCardSymbolSet());
  EXPECT_EQ(dialogs.asked()[1].caption, QStringLiteral("Card Symbol Sets"));
  EXPECT_EQ(dialogs.asked()[2].kind, ScriptedDialogs::Kind::Open);
}

}  // namespace
