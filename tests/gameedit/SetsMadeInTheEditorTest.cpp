// Sets made in the symbol editor and added to a new game in the same run: a unit set and a card
// set, each made from "Create Unit Set" and saved under its own name; the game gets each as the
// file chosen, and the unit editor's picker lists the unit set's pieces.
#include "../play/GameWindowFixture.h"
#include "DsnPnlSymbols.h"
#include "Folders.h"
#include "SelectSym.h"
#include "SymbolEditorInstall.h"
#include "SymbolEditorState.h"
#include "SymbolSetModel.h"
#include "TGMECreateNew.h"
#include "TMAPCreateNew.h"
#include "TGMEUnits.h"
#include "UnitSymSize.h"
#include "ui_TDsnPnl_Symbols.h"
#include "ui_TGMECreateNew.h"
#include "ui_TSelectSym.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>

namespace {

class SetsMadeInTheEditor : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    otherModal = [this](QDialog& dialog) -> int {
      if (auto* sizes = qobject_cast<TUnitSymSize*>(&dialog)) {
        sizes->FormActivate();  // the sizes offered: those of the set, or 80 x 80
        sizes->OKBtnClick();
        return sizes->result();
      }
      if (auto* dashboard = qobject_cast<TGMECreateNew*>(&dialog)) {
        dashboard->FormActivate();
        if (dashboardScript) dashboardScript(*dashboard);
        return dashboard->result();
      }
      if (auto* units = qobject_cast<TGMEUnits*>(&dialog)) {
        units->btnNewUnitClick();
        units->btnOkClick();
        return units->result();
      }
      if (auto* picker = qobject_cast<TSelectSym*>(&dialog)) {
        picker->FormShow();
        Ui::TSelectSym* p = picker->form();
        pickerCaption = picker->windowTitle();
        pickerSet = p->cmboSet->currentText();
        pickerSymbols.clear();
        for (int row = 0; row < p->SymLst->count(); ++row) pickerSymbols << p->SymLst->item(row)->text();
        return int(QDialog::Rejected);
      }
      ADD_FAILURE() << "unexpected window " << dialog.metaObject()->className();
      return 0;
    };
  }

  // Names the open symbol, paints one pixel of it and saves it into the set.
  void PaintAndSave(TDsnPnl_Symbols& editor, const QString& name) {
    editor.form()->SymNam->setText(name);
    SymEdPrimaryColor = 0x0000FF;
    editor.SetDrawMode(1);
    editor.DrwGrdMouseDown(4, 4, false);
    editor.DrwGrdMouseUp(4, 4);
    editor.SaveImgClick();
  }
  // "Create Unit Set", the first symbol and three more painted and named, "Save Symbol Set As".
  void MakeSet(TDsnPnl_Symbols& editor, const QStringList& names, const QString& path) {
    editor.CreateUnitSet1Click();
    PaintAndSave(editor, names[0]);
    for (int i = 1; i < names.size(); ++i) {
      editor.NewSymClick();
      PaintAndSave(editor, names[i]);
    }
    dialogs->answerSave(path);
    editor.SE_SaveSetAsClick();
  }

  std::function<void(TGMECreateNew&)> dashboardScript;
  QString pickerCaption, pickerSet;
  QStringList pickerSymbols;
};

TEST_F(SetsMadeInTheEditor, TheGameGetsEachSetAsTheFileChosenAndThePickerListsTheUnitsPieces) {
  const QString units = SymbolSetsFolder + QStringLiteral("My Units.ust");
  const QString cards = SymbolSetsFolder + QStringLiteral("My Cards.ust");
  const QStringList pieces{"Infantry", "Cavalry", "Artillery", "Supply Train"};
  const QStringList deck{"Card Back", "Ambush", "Supply", "Rally"};

  ui()->SB_SymEdt->setEnabled(true);
  ui()->SB_SymEdt->click();
  TDsnPnl_Symbols* editor = SymbolEditorWindow(*form);
  ASSERT_NE(editor, nullptr);
  MakeSet(*editor, pieces, units);
  dialogs->answerButton(1);  // Yes, replace NewSet.ust
  MakeSet(*editor, deck, cards);
  editor->close();

  // File > Create New Map on the shipped terrain set.
  dialogs->answerSave(folder.path() + QStringLiteral("Maps/Field.qm3"));
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<TMAPCreateNew*>(QApplication::activeModalWidget())) dialog->OKBtnClick();
  });
  ui()->CreateNewMap1->trigger();
  ASSERT_TRUE(MapData.Loaded);
  dashboardScript = [&](TGMECreateNew& dashboard) {
    Ui::TGMECreateNew* d = dashboard.form();
    dialogs->answerOpen(units);
    d->btnAddUntSet->click();
    dialogs->answerOpen(cards);
    d->btnAddCrdSet->click();
    d->btnAddUnits->click();
    d->btnDone->click();
  };
  dialogs->answerButton(2);  // No, keep the map and the sets
  ui()->MM_CreateGame->trigger();

  EXPECT_EQ(pickerCaption, QStringLiteral("Select Symbol"));
  EXPECT_EQ(pickerSet, QStringLiteral("My Units.ust"));
  EXPECT_EQ(pickerSymbols, pieces);
}

}  // namespace
