#pragma once
// "Generate Line Symbols" and "Generate Side Symbols": the user picks a hex-line (hex-side)
// layer, ticks the line types to convert and picks a symbol layer; every hex then receives the
// symbols the line/symbol link table gives for its lines (sides), each run that adds any as one
// undo step named by the dialog's title. The chosen source layer is
// shown and the one chosen before hidden; every layer's visibility is put back when the
// dialog closes, however it closes.
#include "ArrayHelpers.h"

#include <QDialog>
#include <functional>
#include <memory>

class TGenericHelpForm;

namespace Ui {
class TQORLineSideSyms;
}

class TQORLineSideSyms : public QDialog {
  Q_OBJECT
 public:
  // `redraw` draws the map again after a change of what it shows.
  TQORLineSideSyms(QWidget* owner, std::function<void()> redraw);
  ~TQORLineSideSyms() override;
  Ui::TQORLineSideSyms* form() const { return ui.get(); }

  DynamicArray<int> sourceLayers;
  DynamicArray<int> destLayers;
  DynamicArray<int> itemTypes;
  DynamicArray<uint8_t> savedVisibility;
  int sourceLayer = -1;

  // 1 lines, any other value sides; call once, before showing.
  void SetMode(int mode);
  int ChosenKind() const;
  void FillLayerLists();
  void FillItemList(int layer);
  void SrcLyrsClick();
  // Returns how many symbols were added.
  int GenerateSymbols();
  void HelpClick();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RestoreVisibility();
  // Exchanges every layer's shown flag with the one it had when the dialog started.
  void SwapVisibility();

  std::unique_ptr<Ui::TQORLineSideSyms> ui;
  std::function<void()> redraw_;
  TGenericHelpForm* help_ = nullptr;
  bool restored_ = true;
};
