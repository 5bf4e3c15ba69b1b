// The unit editor's replay entries: in the Game Play view every edit leaves its entry - a record
// added, adjusted or deleted, pieces updated from their template - within the edit's undo step,
// so that undoing the step takes the entry back; in the Game Creation view nothing is recorded.
#include "GameAction.h"
#include "GameEditFixture.h"
#include "GameFile.h"
#include "GameFixture.h"
#include "ReplayRecording.h"
#include "SelectSym.h"
#include "SymbolSetOpening.h"
#include "TGMEGetUnitFromTemplate.h"
#include "TGMEUnits.h"
#include "UnitRecords.h"
#include "ui_TGMEGetUnitFromTemplate.h"
#include "ui_TGMEUnits.h"

#include <QTest>

namespace {
// One entry the log should hold afterwards.
struct ExpectedEntry {
  int type;
  int unit;
  int value;                // the record kind of an added or deleted record, else -1
  DynamicArray<int> items;  // the pieces an update reached
  const char* copiedId;     // the identifier in the entry's copy of the record; null: no copy
};

class UnitEditorReplay : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    CopySampleMapData(temp.path());
    const QString game = WriteGameFixture(temp.path(), QStringLiteral("Replay.gme"), 0,
                                          {{"GameMaster", "gm", true}, {"Anna", "anna"}});
    ASSERT_FALSE(game.isEmpty());
    ASSERT_TRUE(LoadGameFile(game, false, false, false));
    QString unitSet = temp.path() + QStringLiteral("Symbol Sets/Default Units.ust");
    ASSERT_EQ(LoadSymbolSetFile(unitSet, 2), 1);
    GameVals.loggedOnPlayer = 0;
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameEditTest::TearDown();
  }

  // A template (record 0) of Anna's with two pieces derived from it (records 1 and 2), no
  // entries and no undo steps yet.
  static void givenTemplateAndItsPieces() {
    Units.clear();
    ReplayLog.clear();
    PendingUndo = undo_struct{};
    GameVals.undoList.clear();
    for (const char* id : {"Tmpl", "P1", "P2"}) {
      const int unit = NewUnitRecord(1);
      units_struct& u = Units[size_t(unit)];
      u.id = QString::fromLatin1(id);
      u.owner = 1;
      u.symbol = 5;
      u.symbolSet = 0;
      u.unitType = unit == 0 ? -1 : 0;
    }
    Units[0].kind = 4;
  }

  // The symbol picker chooses symbol 3; the template picker makes two pieces of its first row.
  void answerPickers() {
    modal = [](QDialog& dialog) {
      if (auto* symbols = dynamic_cast<TSelectSym*>(&dialog)) {
        symbols->SelectedSymbol = 3;
        symbols->SelectedSet = 0;
        return int(QDialog::Accepted);
      }
      if (auto* templates = dynamic_cast<TGMEGetUnitFromTemplate*>(&dialog)) {
        templates->FormActivate();
        templates->form()->udCreate->setValue(2);
        templates->DrawGridClick(0);
        templates->mdeBtnClick();
        return templates->result();
      }
      return 0;
    };
  }

  struct Case {
    const char* name;
    std::function<void(TGMEUnits&, TestDialogs&)> act;
    int unit;  // the record the editor is opened on, -1 for none
    DynamicArray<ExpectedEntry> entries;
  };
  static DynamicArray<Case> cases() {
    auto templatesMode = [](TGMEUnits& editor) {
      editor.form()->rbTemplates->click();
      editor.tmplateGrdClick(0);
    };
    return {
        {"a piece from scratch", [](TGMEUnits& e, TestDialogs&) { e.btnNewUnitClick(); }, -1,
         {{ReplayAddUnit, 3, 1, {}, ""}}},
        {"a template from scratch",
         [](TGMEUnits& e, TestDialogs&) {
           e.form()->rbTemplates->click();
           e.btnNewUnitClick();
         },
         -1, {{ReplayAddUnit, 3, 2, {}, ""}}},
        {"a copy of the selected piece", [](TGMEUnits& e, TestDialogs&) { e.btnCpyUntClick(); }, 1,
         {{ReplayAddUnit, 3, 1, {}, "P1"}}},
        {"pieces from the template", [](TGMEUnits& e, TestDialogs&) { e.btnCreateFromTemplateClick(); }, -1,
         {{ReplayAddUnit, 3, 1, {}, "Tmpl"}, {ReplayAddUnit, 4, 1, {}, "Tmpl"}}},
        // Typing is one step: its one entry keeps the identifier as the typing left it.
        {"an identifier typed",
         [](TGMEUnits& e, TestDialogs&) {
           QTest::keyClicks(e.form()->edtID, "Qx");
         },
         1, {{ReplayEditUnit, 1, -1, {}, "P1Qx"}}},
        {"a facing set", [](TGMEUnits& e, TestDialogs&) { e.form()->facingUD->setValue(90); }, 2,
         {{ReplayEditUnit, 2, -1, {}, "P2"}}},
        {"records clicked through", [](TGMEUnits& e, TestDialogs&) {
           e.tmplateGrdClick(0);
           e.tmplateGrdClick(1);
         }, -1, {}},
        {"a piece removed", [](TGMEUnits& e, TestDialogs&) { e.btnUntRemClick(); }, 2,
         {{ReplayDeleteUnit, 2, 1, {}, nullptr}}},
        {"a template removed",
         [templatesMode](TGMEUnits& e, TestDialogs& dialogs) {
           templatesMode(e);
           dialogs.answerButton(1);
           e.btnUntRemClick();
         },
         -1, {{ReplayDeleteUnit, 0, 2, {}, nullptr}}},
        {"the template's pieces updated",
         [templatesMode](TGMEUnits& e, TestDialogs& dialogs) {
           templatesMode(e);
           dialogs.answerButton(1);
           e.btnUpdateUnitsClick();
         },
         -1, {{ReplayUpdateFromTemplate, 0, -1, {1, 2}, nullptr}}},
    };
  }
};

TEST_F(UnitEditorReplay, InTheGamePlayViewEachEditLeavesItsEntriesAndItsUndoTakesThemBack) {
  answerPickers();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    givenTemplateAndItsPieces();
    SetGamePlayViewOn(true);
    TGMEUnits editor;
    editor.Prepare(c.unit, -1, -1);
    c.act(editor, dialogs);
    ASSERT_EQ(ReplayLog.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      SCOPED_TRACE(i);
      const replay_struct& entry = ReplayLog[i];
      const ExpectedEntry& expected = c.entries[i];
      EXPECT_EQ(entry.EntryType, expected.type);
      EXPECT_EQ(entry.Player, 0) << "the logged-on player";
      EXPECT_EQ(entry.Unit, expected.unit);
      EXPECT_EQ(entry.Value, expected.value);
      EXPECT_EQ(entry.Items, expected.items);
      if (expected.copiedId) {
        EXPECT_EQ(entry.UnitCopy.id, QString::fromLatin1(expected.copiedId));
        EXPECT_EQ(entry.UnitCopy.owner, Units[size_t(expected.unit)].owner);
        EXPECT_EQ(entry.UnitCopy.facing, Units[size_t(expected.unit)].facing);
      }
    }
    if (c.entries.empty()) {
      EXPECT_EQ(undoSteps(), 0u);
      continue;
    }
    // The edit and its entries are one step.
    ASSERT_EQ(undoSteps(), 1u);
    ApplyGameUndo(2);
    EXPECT_TRUE(ReplayLog.empty());
  }
}

TEST_F(UnitEditorReplay, InTheGameCreationViewEditsRecordNothing) {
  answerPickers();
  for (const Case& c : cases()) {
    if (c.entries.empty()) continue;
    SCOPED_TRACE(c.name);
    givenTemplateAndItsPieces();
    SetGamePlayViewOn(false);
    TGMEUnits editor;
    editor.Prepare(c.unit, -1, -1);
    c.act(editor, dialogs);
    EXPECT_EQ(undoSteps(), 1u) << "the edit itself was made";
    EXPECT_TRUE(ReplayLog.empty());
  }
}
}  // namespace
