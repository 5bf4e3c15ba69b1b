// The symbol editor from the main window: the "SE" button, a click on a map hex in design mode
// 1001, the main window's "Undo" while the editor works, and "Set Preferences".
#include "ColorHelpers.h"
#include "DsnPnlSymbols.h"
#include "DesignModeTable.h"
#include "Edition.h"
#include "Folders.h"
#include "MainForm.h"
#include "MainFormExtensions.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "PictureBox.h"
#include "Preferences.h"
#include "PreferencesForm.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorInstall.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TMainForm.h"
#include "ui_TQOR_PrefsForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QLabel>
#include <QScreen>
#include <QMouseEvent>

namespace {
class EditorInMainWindow : public SymbolEditorTest {
 protected:
  void SetUp() override {
    SymbolEditorTest::SetUp();
    AddMainFormInstaller(&InstallSymbolEditor);
    qputenv("QOR3_EDITION", "1");
    // The palette picture, which the main window loads as it starts.
    QDir().mkpath(temp.path() + QStringLiteral("system"));
    QFile::copy(QStringLiteral(QOR3_DATA "/system/xpal.bmp"), temp.path() + QStringLiteral("system/xpal.bmp"));
    MainFormOptions options;
    options.programFolder = temp.path();
    window = std::make_unique<TMainForm>(options);
    window->resize(800, 600);
    SymbolSetsFolder = temp.path() + QStringLiteral("Symbol Sets/");
  }
  void TearDown() override {
    window.reset();
    ClearMainFormInstallers();
    qunsetenv("QOR3_EDITION");
    SymbolEditorTest::TearDown();
  }
  TDsnPnl_Symbols* Editor() { return SymbolEditorWindow(*window); }
  // A left click on a map hex, as the map hands it to the design mode running.
  void ClickHex(int hex) {
    MapPointer pointer;
    pointer.hex = hex;
    pointer.button = Qt::LeftButton;
    const DesignModeHandler* handler = window->DesignModes().Find(DesignMode);
    if (handler && handler->press) handler->press(pointer);
  }
  std::unique_ptr<TMainForm> window;
};
}  // namespace

TEST_F(EditorInMainWindow, SymbolEditorButtonOpensTheEditorOnTheTerrainSet) {
  TerrainSet(3, {10, 20}, 3);
  ASSERT_TRUE(window->IsCommandBuilt(window->form()->SB_SymEdt));
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->isVisible());
  EXPECT_EQ(SymEdSetKind, 1);
  EXPECT_EQ(DesignMode, 1001);
  EXPECT_EQ(SymEdLevel, 1);
  EXPECT_EQ(SymEdSymbol, 0);
  // The label under the grid names the symbol opened, though no row of the list was clicked.
  EXPECT_EQ(Editor()->findChild<QLabel*>(QStringLiteral("SymNamPanCaption"))->text(),
            QStringLiteral("Terrain 0 [0]"));
}

TEST_F(EditorInMainWindow, TheEditorOpensCentredOverTheMainWindowBelowItsMenuBar) {
  TerrainSet(3, {10, 20}, 3);
  // A main window lower than the editor: centred, the editor would reach over its menus. Both
  // sized to fit the headless screen.
  const QRect screen = window->screen()->availableGeometry();
  window->setGeometry(screen.left() + 60, screen.top() + 40, 620, 420);
  window->show();
  TDsnPnl_Symbols* editor = Editor();
  ASSERT_NE(editor, nullptr);
  const QSize size = QSize(640, 500).expandedTo(editor->minimumSizeHint());
  editor->resize(size);
  ASSERT_LE(size.height() + 40, screen.height());
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  ASSERT_TRUE(editor->isVisible());
  const QRect menus(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
  ASSERT_FALSE(menus.isEmpty());
  const QRect placed = editor->frameGeometry();
  EXPECT_LE(std::abs(placed.center().x() - window->frameGeometry().center().x()), 1);
  EXPECT_EQ(placed.top(), menus.bottom() + 1);
  EXPECT_FALSE(placed.intersects(menus));
  EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
  editor->close();
}

TEST_F(EditorInMainWindow, ButtonChoosesTheUnitSetWithoutATerrainSet) {
  UnitSet({10}, 2);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  EXPECT_EQ(SymEdSetKind, 2);
  EXPECT_EQ(DesignMode, 1002);
}

TEST_F(EditorInMainWindow, HexClickInMode1001OpensTheNextSymbolOfThatHex) {
  TerrainSet(3, {10}, 8);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  // A loaded 2 x 1 map whose hex 0 holds symbols 3 and 7.
  LoadTwoHexMap({{3, 7}, {}});
  ClickHex(0);
  EXPECT_EQ(SymEdSymbol, 3);
  ClickHex(0);
  EXPECT_EQ(SymEdSymbol, 7);
  ClickHex(0);
  EXPECT_EQ(SymEdSymbol, 3);
  EXPECT_EQ(Editor()->form()->SymGrid->currentRow(), 3);
  // In mode 1002 the map click opens nothing.
  DesignMode = 1002;
  SymEdSetKind = 2;
  ClickHex(0);
  EXPECT_EQ(SymEdSymbol, 3);
}

// A hex click opens another symbol: a changed one is offered for saving first, and "Yes" keeps
// the change in the set.
TEST_F(EditorInMainWindow, HexClickAsksBeforeLeavingAChangedSymbol) {
  TerrainSet(3, {10}, 8);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  LoadTwoHexMap({{3}, {}});
  TDsnPnl_Symbols& editor = *Editor();
  ASSERT_EQ(SymEdSymbol, 0);
  editor.SetDrawMode(1);
  SymEdPrimaryColor = 0x0000FF;
  editor.DrwGrdMouseDown(2, 2, false);
  dialogs->answerButton(1);  // "Yes"
  ClickHex(0);
  EXPECT_EQ(SymEdSymbol, 3);
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].form.text, QStringLiteral("Save work to active symbol?"));
  const symbol_data_struct& s = TerrainSymbolSets[0].Symbols[0];
  EXPECT_EQ(RgbToTColor(TerrainSymbolSets[0].LevelImages[0].Sheet.pixel(s.Left[0] + 2, s.Top[0] + 2)),
            TColor(0x0000FF));
}

// Leaving the program with a changed symbol open in the editor offers it for saving first.
TEST_F(EditorInMainWindow, ExitAsksBeforeDroppingAChangedSymbol) {
  UnitSet({10}, 1);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  TDsnPnl_Symbols& editor = *Editor();
  editor.SetDrawMode(1);
  SymEdPrimaryColor = 0x0000FF;
  editor.DrwGrdMouseDown(2, 2, false);
  dialogs->answerButton(1);  // "Yes"
  window->close();
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].form.text, QStringLiteral("Save work to active symbol?"));
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Units.ust"), 2, read), 1);
  ASSERT_EQ(ReadSetSheetsInto(temp.file("Units.ust"), 2, read), 1);
  const symbol_data_struct& s = read.Symbols[0];
  EXPECT_EQ(RgbToTColor(read.LevelImages[0].Sheet.pixel(s.Left[0] + 2, s.Top[0] + 2)), TColor(0x0000FF));
}

TEST_F(EditorInMainWindow, MainUndoButtonUndoesTheEditorsStepsWhileItsModeRuns) {
  UnitSet({10}, 1);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  TDsnPnl_Symbols& editor = *Editor();
  const QImage opened = editor.WorkingImage();
  editor.SetDrawMode(1);
  SymEdPrimaryColor = 0x0000FF;
  editor.DrwGrdMouseDown(2, 2, false);
  window->UnDoItClick();
  EXPECT_EQ(editor.WorkingImage(), opened);
  EXPECT_EQ(SymEdTool, 1);
  window->UnDoItClick();  // the image as opened: the stack is now empty
  EXPECT_TRUE(SymEdUndoStack.empty());
  EXPECT_FALSE(window->form()->UnDoIt->isEnabled());
  // Closing the editor gives the map its clicks and "Undo" back.
  dialogs->answerButton(2);
  editor.close();
  EXPECT_EQ(DesignMode, 0);
}

// With a map step to undo, the main window's "Undo" names that step; while the editor's mode
// runs it takes back the editor's steps, and then names them, not the map's; once the editor
// closes it names the map's step again and takes that back.
TEST_F(EditorInMainWindow, MainUndoNamesTheStepItTakesBack) {
  UnitSet({10}, 1);
  undo_struct step;
  step.Caption = QStringLiteral("Map side lines change");
  MapData.Loaded = true;
  MapData.UndoList.push_back(step);
  ViewMode = 1;  // the map creation view
  window->UpdateUndoButtonForView();
  QPushButton* undo = window->form()->UnDoIt;
  ASSERT_EQ(undo->toolTip(), step.Caption);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  TDsnPnl_Symbols& editor = *Editor();
  // Nothing of the editor's to take back yet: the map's step is out of this button's reach.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_NE(undo->toolTip(), step.Caption);
  editor.SetDrawMode(1);
  SymEdPrimaryColor = 0x0000FF;
  editor.DrwGrdMouseDown(2, 2, false);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->toolTip(), QString::fromLatin1(TMainForm::SymbolEditorUndoCaption));
  undo->click();
  EXPECT_EQ(MapData.UndoList.size(), 1u);
  dialogs->answerButton(2);
  editor.close();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->toolTip(), step.Caption);
  ViewMode = 0;
}

TEST_F(EditorInMainWindow, SetPreferencesAppliesTheScrollDelayAndSwitch) {
  ASSERT_TRUE(window->IsCommandBuilt(window->form()->MM_SetPreferences));
  RunModalFormsWith([](QDialog& dialog) {
    auto& prefs = dynamic_cast<TQOR_PrefsForm&>(dialog);
    EXPECT_EQ(prefs.form()->TabControl->currentIndex(), 0);
    prefs.form()->udScrollTimer->setValue(700);
    prefs.form()->cbAutoScroll->setChecked(false);
    prefs.btnApplyClick();
    EXPECT_EQ(MainForm->ScrollTimer.interval(), 700);
    EXPECT_FALSE(MainForm->ScrollTimer.isActive());
    prefs.form()->cbAutoScroll->setChecked(true);
    prefs.OKBtnClick();
    return prefs.result();
  });
  window->form()->MM_SetPreferences->setEnabled(true);
  window->form()->MM_SetPreferences->trigger();
  EXPECT_EQ(Prefs.scrollDelayMs, 700);
  EXPECT_EQ(window->ScrollTimer.interval(), 700);
  EXPECT_TRUE(window->ScrollTimer.isActive());
}

TEST_F(EditorInMainWindow, ThePaletteIsShownAndAClickPicksItsColour) {
  TerrainSet(3, {10, 20}, 3);
  window->form()->SB_SymEdt->setEnabled(true);
  window->form()->SB_SymEdt->click();
  // The palette is read when the editor first shows it.
  ASSERT_FALSE(PaletteImage.isNull());
  PictureBox* grid = Editor()->form()->ColorGrid;
  const QImage& shown = grid->picture();
  ASSERT_EQ(shown.size(), QSize(165, 88));
  for (const QPoint at : {QPoint(0, 0), QPoint(80, 40), QPoint(164, 87)})
    EXPECT_EQ(shown.pixel(at) | 0xFF000000u, PaletteImage.pixel(at) | 0xFF000000u);
  // Two cells of different colours, neither black.
  QPoint first(-1, -1), second(-1, -1);
  for (int y = 0; y < 88 && second.x() < 0; ++y)
    for (int x = 0; x < 165 && second.x() < 0; ++x) {
      const QRgb colour = PaletteImage.pixel(x, y) & 0xFFFFFF;
      if (colour == 0) continue;
      if (first.x() < 0) first = QPoint(x, y);
      else if (colour != (PaletteImage.pixel(first) & 0xFFFFFF)) second = QPoint(x, y);
    }
  ASSERT_GE(second.x(), 0);
  const auto press = [grid](Qt::MouseButton button, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(grid->mapToGlobal(at)), button,
                      button, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &event);
  };
  press(Qt::LeftButton, first);
  EXPECT_EQ(SymEdPrimaryColor, RgbToTColor(PaletteImage.pixel(first)));
  press(Qt::RightButton, second);
  EXPECT_EQ(SymEdSecondaryColor, RgbToTColor(PaletteImage.pixel(second)));
  EXPECT_EQ(SymEdPrimaryColor, RgbToTColor(PaletteImage.pixel(first)));
}
