#pragma once
// The hex line and hex side panel (design modes 7, draw hex lines from hex centre to hex
// centre, and 8, set hex sides): chooses the line definition that new lines and sides take and
// creates, names, colours, styles, sizes per zoom level, reorders and deletes the map's line
// definitions. Each change is one undo step and marks the map changed.
#include "PanelEditUndo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_Lines;
}
class TGenericHelpForm;
class TMainForm;

class TDsnPnl_Lines : public QWidget {
 public:
  explicit TDsnPnl_Lines(TMainForm& main);
  ~TDsnPnl_Lines() override;
  Ui::TDsnPnl_Lines* form() const { return ui.get(); }

  // Prepares the panel for hex lines (1) or hex sides (2): the first definition becomes the
  // current line type. DesignMode is already set.
  void SetupPanel(int mode);
  void FillDefinitionList();
  // Makes the list's row the selected definition and the current line type; with `storeName`
  // the name box is first stored into the definition selected before.
  void SelectDefinition(bool storeName);
  void StoreDefinitionName(int index);
  void ShowDefinition();
  void ShowWidthRow();
  void AddDefinition();
  // Asks first; removes the lines and sides drawn with the definition.
  void DeleteDefinition();
  // Exchanges the row's definition with the one above ('U') or below ('D').
  void SwapDefinitions(int index, char direction);
  // One click of the width arrows: -1 narrower, +1 wider, at the edited level.
  void StepWidth(int step);
  // The grid column clicked: that level is edited and the map zoomed to it.
  void ChooseLevel(int level);
  void MoveUpClick();
  void MoveDownClick();
  void DelLineClick();
  // After an undo restored the map: the list shows the restored definitions.
  void RefreshAfterUndo();

  bool EraseChecked() const;
  int SelectedDefinition() const { return selected_; }
  int EditedLevel() const { return editedLevel_; }

 private:
  void imgLnClrClick();
  void ShowColour(int colour);
  bool Editable() const;

  std::unique_ptr<Ui::TDsnPnl_Lines> ui;
  TMainForm& main_;
  int selected_ = -1;
  int editedLevel_ = 0;
  bool loading_ = false;
  PanelEditUndo undo_;
  TGenericHelpForm* help_ = nullptr;
};

// The status line of the line and side modes, naming the current line type ("?" when the map
// has none; a current type outside the definitions becomes 0 first).
void ShowHexLineStatus(TMainForm& form);

// A line from the staged source hex to `hex` when they are neighbours, drawn with the staged
// line's type into the hex-line layer (got or made, then active); `hex` becomes the next
// source and is marked. Takes the undo snapshot "Map lines change" and marks the map changed
// only when a line is added. False when the map has no such line type (nothing happens).
bool ConnectHexLineTo(TMainForm& form, int hex);
