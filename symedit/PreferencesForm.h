#pragma once
// "QOR 3 Preferences": edits the preferences record and the symbol editor's settings. Ok stores,
// saves, applies and closes; Apply stores and applies; "Reset Preferences to Default" resets.
// Settings marked "at once" change in memory as soon as their control changes.
#include <QDialog>
#include <memory>

namespace Ui {
class TQOR_PrefsForm;
}

// Puts the preferences into effect in the main window: the scroll timer's interval and
// switch, the scaled display level or the stack pictures when their settings changed, and a
// redraw of the map.
void ApplyPreferences(bool scalingChanged, bool stacksChanged);
// True when every loaded unit set has as many levels as the map's terrain set (or none is
// loaded).
bool UnitSetsMatchTerrainLevels();

class TQOR_PrefsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TQOR_PrefsForm(QWidget* owner = nullptr);
  ~TQOR_PrefsForm() override;
  Ui::TQOR_PrefsForm* form() const { return ui.get(); }

  // Fills the controls and opens the "Symbol Editor" tab (1) or the "Display" tab (0).
  void ShowTab(int symbolEditor);
  void SelectPanel(int tab);
  void FillControls();
  void StoreControls();
  void OKBtnClick();
  void btnApplyClick();
  void DefaultBtnClick();
  void ShowTablePicture();
  QString ChooseTablePicture();
  void btnTblImgClick();
  void btnClrTblImgClick();
  void imgTblClrClick();
  void GroupBox1Click();
  void ShowThemeMessage();

  bool StacksChanged = false;
  bool ScalingChanged = false;

 private:
  void ConnectHandlers();
  void WriteLabels();
  std::unique_ptr<Ui::TQOR_PrefsForm> ui;
  bool filling_ = false;
  int currentTab_ = 0;
};
