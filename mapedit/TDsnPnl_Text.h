#pragma once
// The map text panel (design mode 4): a click on a hex makes it the panel's hex; the panel
// shows the hex's last text, or adds "New Text" there when the hex has none, and every control
// edits that text at once: its words, font, colour, style and, per zoom level, its size and
// its position around the hex. Each change is one undo step and marks the map changed.
#include "PanelEditUndo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_Text;
}
class TGenericHelpForm;
class TMainForm;
struct text_struct;

// The colour of text added where no earlier text gives one: a dark grey.
constexpr int NewMapTextColour = 0x202020;

class TDsnPnl_Text : public QWidget {
 public:
  explicit TDsnPnl_Text(TMainForm& main);
  ~TDsnPnl_Text() override;
  Ui::TDsnPnl_Text* form() const { return ui.get(); }

  // The hex the panel edits (-1 none); LoadHexTexts then shows it.
  void SetPanelHex(int hex) { panelHex_ = hex; }
  int PanelHex() const { return panelHex_; }
  void LoadHexTexts();
  // Appends a text to the panel hex of the active layer, in the look of the text this panel
  // added last when that still exists; its index.
  int AddNewText();
  void ShowSelectedText();
  void ShowSizeGrid();
  int FontIndexOf(const QString& name) const;
  // 1 bold, 2 italic, any other value underline.
  void ToggleStyleBit(int kind);
  void RemoveSelectedText();
  void RemveBtnClick();
  // One click of the size arrows at the edited level: -1 smaller, +1 larger.
  void StepSize(int step);
  // The grid column clicked: that level is edited and the map zoomed to it.
  void ChooseLevel(int level);
  // After an undo restored the map: shows what the panel hex holds now, adding nothing.
  void RefreshAfterUndo();

  int SelectedText() const { return selected_; }
  int EditedLevel() const { return editedLevel_; }

 private:
  text_struct* Selected();
  void Change(const QString& caption, const QString& what);
  void ShowColour(int colour);
  void Enable(bool on);
  void imgTClrClick();
  void OriComboChange(int item);

  std::unique_ptr<Ui::TDsnPnl_Text> ui;
  TMainForm& main_;
  int panelHex_ = -1;
  int selected_ = -1;
  int editedLevel_ = 0;
  int previousLayer_ = -1;
  int previousHex_ = -1;
  int previousIndex_ = -1;
  bool loading_ = false;
  PanelEditUndo undo_;
  TGenericHelpForm* help_ = nullptr;
};
