// The symbol editor's steps headless: each "UnDo" takes back the one step last made, and the
// commands that leave the open symbol ask before its unsaved changes go.
#include "CreateNewSet.h"
#include "DesignModeTable.h"
#include "MainForm.h"
#include "MainFormExtensions.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "ModalDialogs.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorInstall.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TMainForm.h"

#include <QDir>
#include <QFile>

namespace {
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

QImage Working() { return DsnPnl_Symbols->WorkingImage(); }
}  // namespace

// A stroke, then one single-click tool: one "UnDo" takes back the tool only, leaving the stroke.
TEST_F(SymbolEditorTest, UndoAfterAOneClickToolTakesBackThatToolOnly) {
  const std::pair<const char*, void (TDsnPnl_Symbols::*)()> tools[] = {
      {"CLR", &TDsnPnl_Symbols::ClrImgClick},
      {"hex outline", &TDsnPnl_Symbols::DrwHexClick},
      {"flip", &TDsnPnl_Symbols::FlipSymClick},
      {"mirror", &TDsnPnl_Symbols::MirSymClick},
  };
  TerrainSet(3, {10}, 1);
  UnitSet({10}, 1);
  for (const auto& [name, tool] : tools) {
    Open(2);
    SymEdPrimaryColor = Red;
    SymEdSecondaryColor = Blue;
    editor->SetDrawMode(1);
    editor->DrwGrdMouseDown(3, 2, false);
    editor->DrwGrdMouseUp(3, 2);
    const QImage afterStroke = Working();
    (editor.get()->*tool)();
    ASSERT_NE(Working(), afterStroke) << name;
    editor->UnDoBtnClick();
    EXPECT_EQ(Working(), afterStroke) << name;
    EXPECT_TRUE(ui().UnDoBtn->isEnabled()) << name;
    editor->UnDoBtnClick();
    EXPECT_EQ(PixelAt(Working(), 3, 2), MakeColor(40, 100, 200)) << name;
    // A flipped or mirrored level image follows its undo: saving now keeps the image shown.
    editor->StoreWorkingImage();
    EXPECT_EQ(SymEdLevelImages[0], Working()) << name;
    editor.reset();
  }
}

// After a scaled copy the editor shows the lower level: "UnDo" brings back that level's image
// and then has nothing more, never an image of the level above.
TEST_F(SymbolEditorTest, UndoAfterAScaledCopyStaysOnTheLowerLevel) {
  UnitSet({10, 20}, 1);
  Open(2);
  editor->ZmLvPlsClick();
  editor->SetDrawMode(1);
  SymEdPrimaryColor = Red;
  // Two strokes on the upper level: the image before the second holds the first, which the
  // lower level never had.
  editor->DrwGrdMouseDown(2, 2, false);
  editor->DrwGrdMouseDown(15, 15, false);
  const QImage lowerBefore = SymEdLevelImages[0];
  editor->ScaleDnClick();
  ASSERT_EQ(SymEdLevel, 0);
  editor->UnDoBtnClick();
  EXPECT_EQ(Working(), lowerBefore);
  EXPECT_FALSE(ui().UnDoBtn->isEnabled());
  editor->UnDoBtnClick();
  EXPECT_EQ(Working(), lowerBefore);
}

// Commands that open another symbol or replace the sets, with the open symbol changed: each asks
// "Save work to active symbol?" first, and "Yes" saves it into the set.
TEST_F(SymbolEditorTest, CopyAndCreateSetAskBeforeDroppingAChangedSymbol) {
  const std::pair<const char*, void (TDsnPnl_Symbols::*)()> commands[] = {
      {"Copy", &TDsnPnl_Symbols::CopySymClick},
      {"Create Terrain Set", &TDsnPnl_Symbols::CreateTerrainSet1Click},
      {"Create Unit Set", &TDsnPnl_Symbols::CreateUnitSet1Click},
  };
  // The set dialogs are cancelled: the sets stay as they were.
  RunModalFormsWith([](QDialog&) { return -1; });
  for (const auto& [name, command] : commands) {
    UnitSymbolSets.clear();
    UnitSet({10}, 2);
    Open(2);
    SymEdPrimaryColor = Red;
    editor->SetDrawMode(1);
    editor->DrwGrdMouseDown(4, 4, false);
    dialogs->answerButton(1);  // "Yes"
    const size_t before = dialogs->asked().size();
    (editor.get()->*command)();
    ASSERT_EQ(dialogs->asked().size(), before + 1) << name;
    EXPECT_EQ(dialogs->asked().back().form.text, QStringLiteral("Save work to active symbol?")) << name;
    const symbol_data_struct& s = UnitSymbolSets[0].Symbols[0];
    EXPECT_EQ(PixelAt(UnitSymbolSets[0].LevelImages[0].Sheet, s.Left[0] + 4, s.Top[0] + 4), Red) << name;
    editor.reset();
  }
}

// "Sort" only reorders the list: the changed symbol stays open with its change, its row selected.
TEST_F(SymbolEditorTest, SortingKeepsTheChangedSymbolOpenAsItIs) {
  symbol_data& set = UnitSet({10}, 3);
  set.Symbols[0].Name = "c";
  set.Symbols[1].Name = "a";
  set.Symbols[2].Name = "b";
  Open(2);
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(4, 4, false);
  const QImage changed = Working();
  ui().SortCB->setChecked(true);
  editor->SortCBClick();
  EXPECT_EQ(SymEdSymbol, 0);
  EXPECT_EQ(Working(), changed);
  EXPECT_NE(SymEdTool, 0);
  EXPECT_EQ(editor->SelectedRow(), 2);  // "c" sorts last
  EXPECT_TRUE(dialogs->asked().empty());
}

// "UnDo" while the text tool runs takes back the text only: typing on draws over the image now
// shown, and the stroke made before the text stays.
TEST_F(SymbolEditorTest, TypingAfterUndoingTextKeepsTheStrokeBeforeIt) {
  UnitSet({40}, 1);
  Open(2);
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(1, 1, false);
  editor->DrwGrdMouseUp(1, 1);
  editor->SetTxtMdeClick();
  SymEdFontColor = Blue;
  ui().SymTxt->setText(QStringLiteral("A"));
  editor->UnDoBtnClick();
  EXPECT_EQ(PixelAt(Working(), 1, 1), Red);
  ui().SymTxt->setText(QStringLiteral("B"));
  EXPECT_EQ(PixelAt(Working(), 1, 1), Red);
  EXPECT_GT(CountPixels(Working(), Blue), 0);
  // Taken back again: the "B" goes, the stroke stays.
  editor->UnDoBtnClick();
  EXPECT_EQ(CountPixels(Working(), Blue), 0);
  EXPECT_EQ(PixelAt(Working(), 1, 1), Red);
}

// A symbol whose set file could not be written stays a change not saved: closing the editor
// asks again instead of dropping it.
TEST_F(SymbolEditorTest, ASymbolWhoseSetCouldNotBeWrittenIsOfferedAgainOnClosing) {
  UnitSet({10}, 1);
  Open(2);
  SymEdPrimaryColor = Red;
  editor->SetDrawMode(1);
  editor->DrwGrdMouseDown(4, 4, false);
  // A folder where the set file's new copy would have to go.
  QFile::remove(temp.file("Units.ust"));
  QDir().mkpath(temp.file("Units.ust"));
  dialogs->expectSystemBox();
  editor->SaveImgClick();
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].kind, ScriptedDialogs::Kind::SystemBox);
  EXPECT_NE(SymEdTool, 0);
  dialogs->answerButton(2);
  editor->close();
  ASSERT_EQ(dialogs->asked().size(), 2u);
  EXPECT_EQ(dialogs->asked()[1].form.text, QStringLiteral("Save work to active symbol?"));
}

// A pixel of the transparent colour on the sheet is a colour, not a hole. "UnDo" of a flip, a
// mirror or a scaled copy puts it back where it was, and it stays a colour when saved there.
TEST_F(SymbolEditorTest, UndoOfAFlipOrScaledCopyKeepsAGenuineTransparentColouredPixel) {
  constexpr TColor Green = 0x00FF00;
  for (const bool scaled : {false, true}) {
    UnitSymbolSets.clear();
    symbol_data& set = UnitSet({10, 20}, 1);
    const symbol_data_struct& s = set.Symbols[0];
    set.LevelImages[0].Sheet.setPixel(s.Left[0] + 2, s.Top[0] + 2, TColorToRgb(Green));
    ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
    Open(2);
    if (scaled) {
      editor->ZmLvPlsClick();
      editor->ScaleDnClick();
    } else {
      editor->FlipSymClick();
    }
    ASSERT_EQ(SymEdLevel, 0);
    editor->UnDoBtnClick();
    editor->SaveImgClick();
    const symbol_data& saved = UnitSymbolSets[0];
    EXPECT_EQ(PixelAt(saved.LevelImages[0].Sheet, s.Left[0] + 2, s.Top[0] + 2), Green) << scaled;
    EXPECT_EQ(PixelAt(saved.LevelImages[0].Sheet, s.Left[0] + 2, s.Top[0] + 7), MakeColor(40, 100, 200)) << scaled;
    EXPECT_EQ(PixelAt(saved.LevelImages[0].Sheet, s.Left[0], s.Top[0]), 0) << scaled;
    editor.reset();
  }
}
