// The unit editor on a game of the sample map: pieces and templates made from scratch and as
// copies, tied to templates, every field edited as one undo step, numbers and texts refused at
// the field when the game file cannot hold them, filters, removal, template updates, the
// answer to the caller and the game file round trip.
#include "ClippedText.h"
#include "GameEditFixture.h"
#include "GameFile.h"
#include "GameFixture.h"
#include "GameStream.h"
#include "SelectSym.h"
#include "SymbolSetOpening.h"
#include "SymbolSetModel.h"
#include "TGMEFlipDefs.h"
#include "TGMEGetUnitFromTemplate.h"
#include "TGMEUnitStats.h"
#include "TGMEUnits.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TGMEGetUnitFromTemplate.h"
#include "ui_TGMEUnitStats.h"
#include "ui_TGMEUnits.h"

#include <QListWidget>
#include <QTest>

namespace {
class UnitEditor : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    CopySampleMapData(temp.path());
    gamePath = WriteGameFixture(temp.path(), QStringLiteral("Units.gme"), 0,
                                {{"GameMaster", "gm", true}, {"Anna", "anna"}, {"Bert", ""}});
    ASSERT_FALSE(gamePath.isEmpty());
    ASSERT_TRUE(LoadGameFile(gamePath, false, false, false));
    // The designer adds the shipped unit set to the game.
    QString unitSet = temp.path() + QStringLiteral("Symbol Sets/Default Units.ust");
    ASSERT_EQ(LoadSymbolSetFile(unitSet, 2), 1);
    ASSERT_FALSE(UnitSymbolSets.empty());
    ASSERT_GE(UnitSymbolSets[0].Symbols.size(), 6u);
    GameVals.loggedOnPlayer = 0;
    PendingUndo = undo_struct{};
    GameVals.undoList.clear();
  }


 public:
  // The symbol picker answers with symbol `symbol` of set 0 (or is cancelled for -1).
  void pickSymbol(int symbol) {
    modal = [symbol](QDialog& dialog) {
      auto* picker = dynamic_cast<TSelectSym*>(&dialog);
      if (!picker || symbol < 0) return 0;
      picker->SelectedSymbol = symbol;
      picker->SelectedSet = 0;
      return int(QDialog::Accepted);
    };
  }

 protected:
  std::unique_ptr<TGMEUnits> open(int unit = -1, int location = -1, int pool = -1) {
    auto editor = std::make_unique<TGMEUnits>(nullptr);
    editor->Prepare(unit, location, pool);
    return editor;
  }
  // A piece made in code, as a game brings it along.
  static int piece(int owner, const char* id, int symbol = 1) {
    const int unit = NewUnitRecord(1);
    Units[size_t(unit)].owner = owner;
    Units[size_t(unit)].id = QString::fromLatin1(id);
    Units[size_t(unit)].symbol = symbol;
    Units[size_t(unit)].symbolSet = 0;
    return unit;
  }
  static QStringList gridTexts(TGMEUnits& editor) {
    QStringList texts;
    for (int row = 0; row < editor.form()->tmplateGrd->rowCount(); ++row)
      texts << editor.form()->tmplateGrd->item(row, 1)->text();
    return texts;
  }
  // The answer Done gives the caller.
  static int done(TGMEUnits& editor) {
    editor.btnOkClick();
    return editor.result();
  }

  QString gamePath;
};

TEST_F(UnitEditor, ScratchMakesAPieceOfTheLoggedOnPlayerAndDoneTiesItToANewTemplate) {
  auto editor = open();
  pickSymbol(3);
  editor->btnNewUnitClick();
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].kind, 1);
  EXPECT_EQ(Units[0].symbol, 3);
  EXPECT_EQ(Units[0].owner, 0);
  EXPECT_EQ(editor->CurrentUnit, 0);
  EXPECT_EQ(gridTexts(*editor), QStringList({" Game Piece 1"}));
  EXPECT_EQ(editor->form()->untPlrCombo->currentText(), "GameMaster");
  EXPECT_EQ(undoSteps(), 1u);
  EXPECT_EQ(done(*editor), 1);
  // The template that describes the piece's type: same owner, symbol and description.
  ASSERT_EQ(Units.size(), 2u);
  EXPECT_EQ(Units[1].kind, 4);
  EXPECT_EQ(Units[1].symbol, 3);
  EXPECT_EQ(Units[1].owner, 0);
  EXPECT_EQ(Units[1].location, -1);
  EXPECT_EQ(Units[0].unitType, 1);
  EXPECT_EQ(undoSteps(), 2u);
  // The template is not listed among the pieces.
  editor = open();
  EXPECT_EQ(gridTexts(*editor), QStringList({" Game Piece 1"}));
}

TEST_F(UnitEditor, TheValuePickerOfTheFirstPieceIsReadableInTheWindowThatOpenedWithout) {
  // Opened on a game without pieces, the window is laid out for "Select Val to Add"; the first
  // piece then shows "Select Value to Add", which must show whole.
  auto editor = open();
  editor->show();
  QCoreApplication::processEvents();
  pickSymbol(3);
  editor->btnNewUnitClick();
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->form()->actCombo->placeholderText(), QStringLiteral("Select Value to Add"));
  const QStringList clipped = ClippedTexts(*editor);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QStringLiteral(", ")).toStdString();
}

TEST_F(UnitEditor, APieceLikeAnExistingTemplateIsTiedToItAndNoTemplateIsMade) {
  auto editor = open();
  pickSymbol(2);
  editor->btnNewUnitClick();
  editor->form()->edtTyp->setText("Rifles");
  emit editor->form()->edtTyp->textEdited("Rifles");
  EXPECT_EQ(done(*editor), 1);
  ASSERT_EQ(Units.size(), 2u);
  const int made = 1;
  editor = open();
  editor->btnNewUnitClick();
  editor->form()->edtTyp->setText("Rifles");
  emit editor->form()->edtTyp->textEdited("Rifles");
  done(*editor);
  ASSERT_EQ(Units.size(), 3u);
  EXPECT_EQ(Units[2].kind, 1);
  EXPECT_EQ(Units[2].unitType, made);
  // A cancelled picker makes nothing.
  editor = open();
  pickSymbol(-1);
  editor->btnNewUnitClick();
  EXPECT_EQ(Units.size(), 3u);
  EXPECT_EQ(done(*editor), -1);
}

// Every field of a record, edited through its control, is one undo step that undo takes back.
TEST_F(UnitEditor, EachFieldIsEditedAsOneUndoStep) {
  struct Case {
    const char* field;
    std::function<void(UnitEditor&, TGMEUnits&)> edit;
    std::function<int(const units_struct&)> value;
    int edited;
  };
  const Case cases[] = {
      {"owner", [](UnitEditor&, TGMEUnits& e) { e.form()->untPlrCombo->setCurrentIndex(2); },
       [](const units_struct& u) { return u.owner; }, 2},
      {"facing", [](UnitEditor&, TGMEUnits& e) { e.form()->facingUD->stepUp(); },
       [](const units_struct& u) { return u.facing; }, 30},
      {"search range", [](UnitEditor&, TGMEUnits& e) { e.form()->srchRngUD->setValue(7); },
       [](const units_struct& u) { return u.searchRange; }, 7},
      {"main symbol", [](UnitEditor& t, TGMEUnits& e) { t.pickSymbol(5); e.untImgClick(); },
       [](const units_struct& u) { return u.symbol; }, 5},
      {"hidden symbol", [](UnitEditor& t, TGMEUnits& e) { t.pickSymbol(4); e.Image2Click(); },
       [](const units_struct& u) { return u.hiddenSymbol; }, 4},
      {"identifier", [](UnitEditor&, TGMEUnits& e) { QTest::keyClicks(e.form()->edtID, "42"); },
       [](const units_struct& u) { return u.id.toInt(); }, 42},
      {"value", [](UnitEditor&, TGMEUnits& e) {
         e.form()->actCombo->setCurrentIndex(0);
         e.btnAddStatClick();
       },
       [](const units_struct& u) { return int(u.actionValues.size()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Units.clear();
    GameVals.undoList.clear();
    const int unit = piece(0, "");
    Units[size_t(unit)].searchRange = 0;
    const int before = c.value(Units[size_t(unit)]);
    auto editor = open(unit);
    ASSERT_EQ(editor->CurrentUnit, unit);
    c.edit(*this, *editor);
    EXPECT_EQ(c.value(Units[size_t(unit)]), c.edited);
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(done(*editor), 1);
    ApplyGameUndo(2);
    EXPECT_EQ(c.value(Units[size_t(unit)]), before);
  }
}

TEST_F(UnitEditor, FacingStepsByTheGridsDirections) {
  ASSERT_FALSE(TerrainSymbolSets.empty());
  piece(0, "");
  for (const auto& [grid, step] : {std::pair{1, 30}, std::pair{2, 30}, std::pair{3, 45}}) {
    SCOPED_TRACE(grid);
    TerrainSymbolSets[0].GridType = grid;
    Units[0].facing = 0;
    auto editor = open(0);
    editor->form()->facingUD->stepUp();
    EXPECT_EQ(Units[0].facing, step);
  }
}

TEST_F(UnitEditor, ARightClickOnTheHiddenSymbolClearsIt) {
  const int unit = piece(0, "");
  Units[size_t(unit)].hiddenSymbol = 3;
  Units[size_t(unit)].hiddenSymbolSet = 0;
  auto editor = open(unit);
  const QImage shown = editor->HiddenPicture;
  editor->Image2MouseDown();
  EXPECT_EQ(Units[0].hiddenSymbol, -1);
  EXPECT_EQ(Units[0].hiddenSymbolSet, 0);
  EXPECT_NE(editor->HiddenPicture, shown);
  EXPECT_EQ(undoSteps(), 1u);
  // Cleared already: no step.
  editor->Image2MouseDown();
  EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(UnitEditor, TypingInOneBoxIsOneStepAndTheNextBoxStartsAnother) {
  piece(0, "");
  auto editor = open(0);
  QTest::keyClicks(editor->form()->edtID, "Alpha");
  EXPECT_EQ(Units[0].id, "Alpha");
  EXPECT_EQ(undoSteps(), 1u);
  EXPECT_EQ(gridTexts(*editor), QStringList({"Alpha Game Piece 1"}));
  QTest::keyClicks(editor->form()->edtTyp, " Tank");
  EXPECT_EQ(Units[0].typeName, "Game Piece 1 Tank");
  EXPECT_EQ(undoSteps(), 2u);
  // Back in the first box after another edit: a new step.
  QTest::keyClicks(editor->form()->edtID, "!");
  EXPECT_EQ(undoSteps(), 3u);
  done(*editor);
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].id, "Alpha");
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].typeName, "Game Piece 1");
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].id, "");
}

TEST_F(UnitEditor, ANumericValueTakesOnlyWholeNumbersInRange) {
  piece(0, "");
  auto editor = open(0);
  Ui::TGMEUnits* ui = editor->form();
  ui->actCombo->setCurrentIndex(0);  // Attack, numeric
  EXPECT_TRUE(ui->btnAddStat->isEnabled());
  editor->btnAddStatClick();
  ASSERT_EQ(Units[0].actionValues.size(), 1u);
  EXPECT_EQ(ui->lblValTyp->text(), "NUMERIC");
  ui->edtActVal->clear();
  QTest::keyClicks(ui->edtActVal, "12x");
  EXPECT_EQ(ui->edtActVal->text(), "12");
  EXPECT_EQ(Units[0].actionValues[0].number, 12);
  ui->edtActVal->clear();
  QTest::keyClicks(ui->edtActVal, "abc");
  EXPECT_EQ(Units[0].actionValues[0].number, 12);
  ui->edtActVal->clear();
  // Beyond the integers a value holds: the last whole number typed stays.
  QTest::keyClicks(ui->edtActVal, "99999999999");
  EXPECT_EQ(Units[0].actionValues[0].number, 999999999);
  QTest::keyClicks(ui->edtActVal, "-");
  EXPECT_EQ(Units[0].actionValues[0].number, 999999999);
  // The same definition cannot be added twice.
  ui->actCombo->setCurrentIndex(0);
  EXPECT_FALSE(ui->btnAddStat->isEnabled());
  // The spin boxes stop at their ends.
  ui->facingUD->clear();
  QTest::keyClicks(ui->facingUD, "999");
  EXPECT_LE(Units[0].facing, 360);
  ui->srchRngUD->clear();
  QTest::keyClicks(ui->srchRngUD, "-5");
  EXPECT_GE(Units[0].searchRange, 0);
}

TEST_F(UnitEditor, ATextValueRowIsNamedByItsOwnDefinition) {
  piece(0, "");
  auto editor = open(0);  // a game without definitions gets the defaults
  ASSERT_EQ(ActionValues.size(), 12u);
  ActionValues[3].valueType = 2;  // Strength as text
  Ui::TGMEUnits* ui = editor->form();
  for (int def : {3, 0}) {
    ui->actCombo->setCurrentIndex(def);
    editor->btnAddStatClick();
  }
  ASSERT_EQ(Units[0].actionValues.size(), 2u);
  EXPECT_EQ(Units[0].actionValues[0].text, "New");
  editor->lbActionsClick(0);
  EXPECT_EQ(ui->lblValTyp->text(), "ALPHA");
  ui->edtActVal->clear();
  QTest::keyClicks(ui->edtActVal, "Elite");
  EXPECT_EQ(Units[0].actionValues[0].text, "Elite");
  EXPECT_EQ(ui->lbActions->item(0)->text(), "Strength Elite");
  EXPECT_EQ(ui->lbActions->item(1)->text(), "Attack 0");
  // Remove takes the selected value; the later one moves up.
  const size_t steps = undoSteps();
  editor->btnAVRemClick();
  ASSERT_EQ(Units[0].actionValues.size(), 1u);
  EXPECT_EQ(Units[0].actionValues[0].id, 0);
  EXPECT_EQ(undoSteps(), steps + 1);
}

// The value box belongs to the value row the list shows chosen, however it was chosen: a value
// typed after the arrow keys moved on lands on the row now chosen. Enter in the box applies it
// and leaves the editor open.
TEST_F(UnitEditor, TheValueTypedLandsOnTheChosenRowAndEnterKeepsTheEditorOpen) {
  piece(0, "");
  auto editor = open(0);
  Ui::TGMEUnits* ui = editor->form();
  for (int def : {0, 1}) {  // Attack, Defend
    ui->actCombo->setCurrentIndex(def);
    editor->btnAddStatClick();
  }
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  QListWidget* list = ui->lbActions;
  const auto clickRow = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  const auto typeValue = [ui](const char* text) {
    ui->edtActVal->setFocus();
    ui->edtActVal->selectAll();
    QTest::keyClicks(ui->edtActVal, text);
  };
  clickRow(0);
  typeValue("5");
  QTest::keyClick(ui->edtActVal, Qt::Key_Return);
  EXPECT_TRUE(editor->isVisible()) << "Enter in the value box closed the editor";
  EXPECT_EQ(editor->result(), 0);
  clickRow(0);
  QTest::keyClick(list, Qt::Key_Down);  // Defend, by the keyboard
  EXPECT_EQ(ui->edtActVal->text(), QStringLiteral("0")) << "the box shows Defend's value";
  typeValue("3");
  QTest::keyClick(ui->edtActVal, Qt::Key_Enter);
  EXPECT_TRUE(editor->isVisible());
  ASSERT_EQ(Units[0].actionValues.size(), 2u);
  EXPECT_EQ(Units[0].actionValues[0].number, 5) << "Attack";
  EXPECT_EQ(Units[0].actionValues[1].number, 3) << "Defend";
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Attack 5"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("Defend 3"));
  // Enter elsewhere is still Done.
  ui->edtID->setFocus();
  QTest::keyClick(ui->edtID, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
}

TEST_F(UnitEditor, TextsAreKeptToWhatTheGameFileHoldsAndTheUserIsTold) {
  piece(0, "");
  auto editor = open(0);
  Ui::TGMEUnits* ui = editor->form();
  const QString tooLong(GameTextLimit + 5, QLatin1Char('n'));
  dialogs.answerButton(1);
  ui->edtID->setText(tooLong);
  emit ui->edtID->textEdited(tooLong);
  EXPECT_EQ(Units[0].id.size(), GameTextLimit);
  EXPECT_EQ(ui->edtID->text().size(), GameTextLimit);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, "Units");
  // Characters the file cannot store are refused at the box.
  ui->edtTyp->clear();
  for (const QString& typed : {QStringLiteral("A"), QString(QChar(0x20AC)), QStringLiteral("B")})
    ui->edtTyp->insert(typed);
  EXPECT_EQ(ui->edtTyp->text(), "AB");
  EXPECT_EQ(Units[0].typeName, "AB");
}

TEST_F(UnitEditor, ClickingThroughRecordsChangesNothingAndDoneAnswersMinusOne) {
  piece(0, "A");
  piece(1, "B");
  auto editor = open();
  EXPECT_EQ(gridTexts(*editor), QStringList({"A Game Piece 1", "B Game Piece 2"}));
  editor->tmplateGrdClick(1);
  EXPECT_EQ(editor->form()->edtID->text(), "B");
  EXPECT_EQ(editor->form()->untPlrCombo->currentText(), "Anna");
  editor->tmplateGrdClick(0);
  editor->tmplateGrdClick(7);  // outside the rows
  EXPECT_EQ(editor->CurrentUnit, 0);
  // The arrow keys pick records too.
  QTest::keyClick(editor->form()->tmplateGrd, Qt::Key_Down);
  EXPECT_EQ(editor->CurrentUnit, 1);
  EXPECT_EQ(editor->form()->edtID->text(), "B");
  QTest::keyClick(editor->form()->tmplateGrd, Qt::Key_Up);
  EXPECT_EQ(editor->CurrentUnit, 0);
  EXPECT_EQ(done(*editor), -1);
  EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(UnitEditor, SearchRangesBelongToEachRecord) {
  piece(0, "A");
  piece(0, "B");
  Units[1].searchRange = 4;
  auto editor = open(0);
  editor->form()->srchRngUD->setValue(9);
  editor->tmplateGrdClick(1);
  EXPECT_EQ(editor->form()->srchRngUD->value(), 4);
  EXPECT_EQ(Units[1].searchRange, 4);
  EXPECT_EQ(Units[0].searchRange, 9);
}

TEST_F(UnitEditor, OpenedForAnAlliesUnitTheFilterShowsThatPlayersRecords) {
  piece(0, "Mine");
  const int annas = piece(1, "Annas");
  piece(2, "Berts");
  auto editor = open(annas);
  EXPECT_EQ(editor->form()->gmePlrCombo->currentText(), "Anna");
  EXPECT_EQ(gridTexts(*editor), QStringList({"Annas Game Piece 2"}));
  EXPECT_EQ(editor->CurrentUnit, annas);
  editor->form()->gmePlrCombo->setCurrentIndex(0);  // Any
  EXPECT_EQ(gridTexts(*editor).size(), 3);
  // "All Players" is offered after the allies.
  EXPECT_EQ(editor->form()->untPlrCombo->itemText(editor->form()->untPlrCombo->count() - 1), "All Players");
}

TEST_F(UnitEditor, SelectedCopiesTheRecordForTheChosenOwnerOffTheMap) {
  const int source = piece(0, "Src", 4);
  Units[size_t(source)].facing = 60;
  Units[size_t(source)].location = 3;
  auto editor = open(source);
  editor->form()->untPlrCombo->setCurrentIndex(1);  // Anna: an edit of the source
  editor->btnCpyUntClick();
  ASSERT_EQ(Units.size(), 2u);
  const units_struct& copy = Units[1];
  EXPECT_EQ(copy.kind, 1);
  EXPECT_EQ(copy.location, -1);
  EXPECT_EQ(copy.owner, 1);
  EXPECT_EQ(copy.facing, 60);
  EXPECT_EQ(copy.symbol, 4);
  EXPECT_EQ(editor->CurrentUnit, 1);
}

// A piece just made from scratch is in the flip definitions' lists and in the template list as
// soon as either is opened: its template is made then, not only at the next creation or "Done".
TEST_F(UnitEditor, APieceJustMadeIsInTheFlipAndTemplateListsAtOnce) {
  for (const bool flips : {true, false}) {
    SCOPED_TRACE(flips ? "Edit Flip Definitions" : "Template");
    Units.clear();
    auto editor = open();
    pickSymbol(3);
    editor->btnNewUnitClick();
    ASSERT_EQ(Units.size(), 1u);
    editor->form()->edtTyp->setText(QStringLiteral("Tank"));
    emit editor->form()->edtTyp->textEdited(QStringLiteral("Tank"));
    DynamicArray<int> listed;
    modal = [&listed](QDialog& dialog) {
      if (auto* flipDefs = dynamic_cast<TGMEFlipDefs*>(&dialog)) {
        flipDefs->FormActivate();
        listed = flipDefs->TemplateRows;
      } else if (auto* picker = dynamic_cast<TGMEGetUnitFromTemplate*>(&dialog)) {
        picker->FormActivate();
        listed = picker->TemplateRows;
      }
      return 0;
    };
    if (flips) editor->form()->btnFlipDefs->click();
    else editor->form()->btnCreateFromTemplate->click();
    ASSERT_EQ(listed.size(), 1u);
    const units_struct& made = Units[size_t(listed[0])];
    EXPECT_EQ(made.kind, 4);
    EXPECT_EQ(made.typeName, QStringLiteral("Tank"));
    EXPECT_EQ(Units[0].unitType, listed[0]) << "the piece is tied to it";
    // "Done" makes no second one.
    modal = {};
    done(*editor);
    EXPECT_EQ(CountUnitsOfKind(4), 1);
  }
}

TEST_F(UnitEditor, TemplatesModeMakesTemplatesAndUpdateHandsThemToTheirPieces) {
  auto editor = open();
  editor->form()->rbTemplates->click();
  EXPECT_EQ(editor->form()->lblContent->text(), "Select Template");
  EXPECT_TRUE(editor->form()->btnUpdateUnits->isEnabled());
  EXPECT_TRUE(editor->form()->btnCreateFromTemplate->isHidden());
  pickSymbol(2);
  editor->btnNewUnitClick();
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].kind, 4);
  // Two pieces derived from it, one on the map, one in a pool.
  GameVals.forcePools.resize(1);
  for (int hex : {5, -1}) {
    const int unit = piece(1, "P");
    Units[size_t(unit)].unitType = 0;
    Units[size_t(unit)].location = hex;
    if (hex < 0) Units[size_t(unit)].pool = 0;
  }
  editor->form()->rbUnits->click();
  EXPECT_FALSE(editor->form()->btnCreateFromTemplate->isHidden());
  EXPECT_FALSE(editor->form()->btnUpdateUnits->isEnabled());
  EXPECT_EQ(gridTexts(*editor).size(), 2);  // the two pieces
  editor->form()->rbTemplates->click();
  EXPECT_EQ(gridTexts(*editor).size(), 1);
  editor->form()->facingUD->setValue(90);
  editor->form()->srchRngUD->setValue(3);
  dialogs.answerButton(2);  // Cancel
  editor->btnUpdateUnitsClick();
  EXPECT_EQ(Units[1].facing, 0);
  dialogs.answerButton(1);
  editor->btnUpdateUnitsClick();
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].caption, "Update Units");
  for (int unit : {1, 2}) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(Units[size_t(unit)].facing, 90);
    EXPECT_EQ(Units[size_t(unit)].symbol, 2);
    EXPECT_EQ(Units[size_t(unit)].id, "P");
    EXPECT_EQ(Units[size_t(unit)].owner, 1);
    EXPECT_EQ(Units[size_t(unit)].kind, 1);
    EXPECT_EQ(Units[size_t(unit)].unitType, 0);
  }
  EXPECT_EQ(Units[1].location, 5);
  EXPECT_EQ(Units[2].pool, 0);
  EXPECT_EQ(done(*editor), 1);
}

TEST_F(UnitEditor, OpenedForAPoolAScratchPieceJoinsIt) {
  GameVals.forcePools.resize(2);
  GameVals.forcePools[1].name = "Reserve";
  auto editor = open(-1, -1, 1);
  EXPECT_EQ(editor->windowTitle(), "Create/Edit Units For Group: Reserve");
  pickSymbol(1);
  editor->btnNewUnitClick();
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0].pool, 1);
  EXPECT_EQ(Units[0].kind, 1);
  EXPECT_EQ(GameVals.forcePools[1].members, DynamicArray<int>{0});
  EXPECT_EQ(gridTexts(*editor).size(), 1);
}

TEST_F(UnitEditor, RemoveDeletesAsOneStepAndAStartedGameKeepsItsRecords) {
  piece(0, "A");
  piece(0, "B");
  auto editor = open(1);
  editor->btnUntRemClick();
  EXPECT_EQ(Units[1].kind, -1);
  EXPECT_EQ(undoSteps(), 1u);
  EXPECT_EQ(gridTexts(*editor), QStringList({"A Game Piece 1"}));
  EXPECT_EQ(done(*editor), 1);
  ApplyGameUndo(2);
  EXPECT_EQ(Units[1].kind, 1);
  // A template is removed only after the question.
  Units[1].kind = 4;
  editor = open();
  editor->form()->rbTemplates->click();
  dialogs.answerButton(2);
  editor->btnUntRemClick();
  EXPECT_EQ(Units[1].kind, 4);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, "Delete Template");
  GameVals.turn = 1;
  editor = open();
  for (int row : {0, 0}) {
    editor->tmplateGrdClick(row);
    EXPECT_FALSE(editor->form()->btnUntRem->isEnabled());
  }
}

// The template picker's answer: clicks on row `row` (none for -1), sets the count, presses OK.
std::function<int(QDialog&)> PickTemplate(int row, int count) {
  return [row, count](QDialog& dialog) {
    auto* picker = dynamic_cast<TGMEGetUnitFromTemplate*>(&dialog);
    if (!picker) return 0;
    picker->FormActivate();
    picker->form()->udCreate->setValue(count);
    if (row >= 0) picker->DrawGridClick(row);
    picker->mdeBtnClick();
    return picker->result();
  };
}

TEST_F(UnitEditor, TemplateMakesTheChosenNumberOfPiecesLikeTheTemplate) {
  piece(0, "Other");
  const int tmpl = piece(1, "Tmpl", 5);
  Units[size_t(tmpl)].kind = 4;
  Units[size_t(tmpl)].facing = 45;
  Units[size_t(tmpl)].actionValues = {unit_action_vals_struct{2, 6, {}}};
  GameVals.forcePools.resize(1);
  auto editor = open(-1, -1, 0);
  modal = PickTemplate(0, 3);
  editor->btnCreateFromTemplateClick();
  ASSERT_EQ(Units.size(), 5u);
  for (int unit : {2, 3, 4}) {
    SCOPED_TRACE(unit);
    const units_struct& u = Units[size_t(unit)];
    EXPECT_EQ(u.kind, 1);
    EXPECT_EQ(u.owner, 1);
    EXPECT_EQ(u.symbol, 5);
    EXPECT_EQ(u.facing, 45);
    EXPECT_EQ(u.location, -1);
    EXPECT_EQ(u.pool, 0);
    EXPECT_EQ(u.unitType, -1);  // the template's own type: they are not tied to it
    ASSERT_EQ(u.actionValues.size(), 1u);
    EXPECT_EQ(u.actionValues[0].number, 6);
  }
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{2, 3, 4}));
  EXPECT_EQ(editor->CurrentUnit, 4);
  EXPECT_EQ(undoSteps(), 1u);
  // Done makes no template for them.
  EXPECT_EQ(done(*editor), 1);
  EXPECT_EQ(Units.size(), 5u);
  ApplyGameUndo(2);
  EXPECT_EQ(Units.size(), 2u);
}

// Opened for a map location (the click of "Create/Edit Units"), the editor puts what it makes
// there, on top, as the logged-on player's newest group: a scratch piece, a copy, and pieces from
// a template all together.
TEST_F(UnitEditor, OpenedForALocationNewPiecesGoOntoThatHex) {
  const int tmpl = piece(1, "Tmpl", 5);
  Units[size_t(tmpl)].kind = 4;
  const int a = piece(0, "A");
  auto editor = open(a);
  EXPECT_TRUE(editor->form()->btnFlipDefs->isEnabled());
  const int hex = 12;
  editor = open(-1, hex);
  for (QPushButton* button : {editor->form()->btnNewUnit, editor->form()->btnCreateFromTemplate}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_TRUE(button->isEnabled());
  }
  pickSymbol(1);
  editor->btnNewUnitClick();
  ASSERT_EQ(Units.size(), 3u);
  EXPECT_EQ(Units[2].location, hex);
  EXPECT_EQ(Units[2].pool, -1);
  EXPECT_EQ(MapUnitIndex.locations[size_t(hex)], DynamicArray<int>{2});
  EXPECT_EQ(gridTexts(*editor).size(), 1u) << "the hex's list shows the new piece";
  ASSERT_FALSE(Players[0].lastPlaced.empty());
  EXPECT_EQ(Players[0].lastPlaced[0].units, DynamicArray<int>{2});
  EXPECT_EQ(undoSteps(), 1u);
  // A copy of it goes there too (after the template Scratch's piece is tied to).
  editor->btnCpyUntClick();
  const int copy = int(Units.size()) - 1;
  EXPECT_EQ(Units[size_t(copy)].location, hex);
  EXPECT_EQ(Players[0].lastPlaced[0].units, DynamicArray<int>{copy});
  // Three from the template, together.
  modal = PickTemplate(0, 3);
  editor->btnCreateFromTemplateClick();
  const DynamicArray<int> three = {copy + 1, copy + 2, copy + 3};
  ASSERT_EQ(int(Units.size()), copy + 4);
  for (int unit : three) EXPECT_EQ(Units[size_t(unit)].location, hex) << unit;
  EXPECT_EQ(Players[0].lastPlaced[0].units, three);
  EXPECT_EQ(MapUnitIndex.locations[size_t(hex)].size(), 5u);
  done(*editor);
}

TEST_F(UnitEditor, TemplateWithoutAClickedRowMakesNothing) {
  const int tmpl = piece(0, "Tmpl");
  Units[size_t(tmpl)].kind = 4;
  auto editor = open();
  for (const auto& answer : {PickTemplate(-1, 2), std::function<int(QDialog&)>([](QDialog&) { return -1; })}) {
    modal = answer;
    editor->btnCreateFromTemplateClick();
    EXPECT_EQ(Units.size(), 1u);
  }
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_EQ(done(*editor), -1);
}

TEST_F(UnitEditor, RenamedDefinitionsReachTheValuePicker) {
  piece(0, "A");
  auto editor = open(0);
  modal = [](QDialog& dialog) {
    auto* values = dynamic_cast<TGMEUnitStats*>(&dialog);
    if (!values) return 0;
    values->FormActivate();
    values->form()->edtNam->setText("Morale");
    values->btnOkClick();
    return 1;
  };
  editor->btnEdtGmeStatsClick();
  EXPECT_EQ(ActionValues[0].name, "Morale");
  EXPECT_EQ(editor->form()->actCombo->itemText(0), "Morale");
}

TEST_F(UnitEditor, AfterTheStartOnlyAGameMasterEditsUnits) {
  piece(1, "A");
  GameVals.turn = 2;
  GameVals.loggedOnPlayer = 1;
  auto editor = open(0);
  EXPECT_FALSE(editor->form()->pnlUnits->isEnabled());
  EXPECT_FALSE(editor->form()->btnNewUnit->isEnabled());
  pickSymbol(1);
  editor->btnNewUnitClick();
  EXPECT_EQ(Units.size(), 1u);
  GameVals.loggedOnPlayer = 0;
  editor = open(0);
  EXPECT_TRUE(editor->form()->pnlUnits->isEnabled());
}

TEST_F(UnitEditor, WhatWasEditedSurvivesSavingAndReopeningTheGame) {
  auto editor = open();
  pickSymbol(3);
  editor->btnNewUnitClick();
  Ui::TGMEUnits* ui = editor->form();
  QTest::keyClicks(ui->edtID, "1st");
  ui->edtTyp->setText("Guards");
  emit ui->edtTyp->textEdited("Guards");
  ui->untPlrCombo->setCurrentIndex(1);
  ui->facingUD->setValue(120);
  ui->srchRngUD->setValue(6);
  pickSymbol(5);
  editor->Image2Click();
  ui->actCombo->setCurrentIndex(1);
  editor->btnAddStatClick();
  ui->edtActVal->clear();
  QTest::keyClicks(ui->edtActVal, "-7");
  EXPECT_EQ(done(*editor), 1);
  ASSERT_TRUE(SaveGameFile(gamePath, 0));
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(gamePath, false, false, false));
  ASSERT_EQ(Units.size(), 2u);
  const units_struct& u = Units[0];
  EXPECT_EQ(u.id, "1st");
  EXPECT_EQ(u.typeName, "Guards");
  EXPECT_EQ(u.owner, 1);
  EXPECT_EQ(u.facing, 120);
  EXPECT_EQ(u.searchRange, 6);
  EXPECT_EQ(u.symbol, 3);
  EXPECT_EQ(u.hiddenSymbol, 5);
  ASSERT_EQ(u.actionValues.size(), 1u);
  EXPECT_EQ(u.actionValues[0].id, 1);
  EXPECT_EQ(u.actionValues[0].number, -7);
  EXPECT_EQ(u.unitType, 1);
  EXPECT_EQ(Units[1].kind, 4);
  EXPECT_EQ(Units[1].id, "1st");
  EXPECT_EQ(Units[1].typeName, "Guards");
}

// A piece handed to another owner is seen as that owner's: by the owner and the game masters,
// not by a player under fog of war whom the earlier owner's pieces were shown to. The game
// master, allied to Anna, gives her a piece in a started game.
TEST_F(UnitEditor, APieceGivenToAnotherOwnerIsSeenAsTheirs) {
  Players[1].fogOfWar = 1;
  Players[2].fogOfWar = 1;
  GameVals.alliances.assign(3, alliance_struct{});
  GameVals.alliances[0].allies = {1};
  GameVals.turn = 1;
  auto editor = open();
  pickSymbol(3);
  editor->btnNewUnitClick();
  ASSERT_EQ(Units.size(), 1u);
  ASSERT_EQ(Units[0].owner, 0);
  EXPECT_EQ(Units[0].visibleTo, (DynamicArray<int>{1, 1, 1})) << "the game master plays without fog";
  const int range = Units[0].searchRange;
  Ui::TGMEUnits* u = editor->form();
  ASSERT_GE(u->untPlrCombo->findText("Anna"), 0);
  u->untPlrCombo->setCurrentIndex(u->untPlrCombo->findText("Anna"));
  ASSERT_EQ(Units[0].owner, 1);
  EXPECT_EQ(Units[0].visibleTo, (DynamicArray<int>{1, 1, 0}));
  EXPECT_EQ(Units[0].searchRange, range) << "the piece keeps its own range";
  GameVals.loggedOnPlayer = 2;
  EXPECT_FALSE(IsUnitVisible(0));
  // Given back to a player without fog, everyone sees it again.
  GameVals.loggedOnPlayer = 0;
  u->untPlrCombo->setCurrentIndex(u->untPlrCombo->findText("GameMaster"));
  EXPECT_EQ(Units[0].visibleTo, (DynamicArray<int>{1, 1, 1}));
}
}  // namespace
