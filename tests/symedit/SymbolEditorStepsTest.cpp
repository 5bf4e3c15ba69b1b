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
