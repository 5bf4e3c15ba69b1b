#pragma once
// The symbol editor: a stay-on-top window in which the user paints the symbols of the map's
// terrain set or of the current unit or card set pixel by pixel, one own level at a time, and
// saves them into the set (the whole set file with every level sheet). Created once with the
// main window and kept for the whole run.
#include "ArrayHelpers.h"
#include "SymbolCanvas.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class TDsnPnl_Symbols;
}
class QMouseEvent;
class PictureBox;
struct symbol_data;

class TDsnPnl_Symbols : public QMainWindow {
  Q_OBJECT
 public:
  explicit TDsnPnl_Symbols(QWidget* owner = nullptr);
  ~TDsnPnl_Symbols() override;
  Ui::TDsnPnl_Symbols* form() const { return ui.get(); }

  // Redraws the map after a symbol was saved (the main window installs it).
  std::function<void()> redrawMap;
  // Told when "UnDo" was enabled or disabled, and when the window closed (the main window's
  // "Undo" follows it while the editor's mode runs).
  std::function<void()> undoStepsChanged;
  bool CanUndo() const;

  // --- the panel: opening, levels, saving, undo ---
  // Opened from the main window's "Symbol Editor" button: kind 1 terrain, 2 unit set.
  void OpenFromMainWindow(int kind);
  // The "X - COLOR" swatch shows the transparent colour.
  void ShowTransparentColor();
  int OpenSymbol(int kind, int symbol);
  void SelectSymbol(int symbol);
  void GoToSymbol(int symbol);
  void UpdateMenusAndPreview();
  void LayoutEditGrid();
  void BuildGridLines(int scale);
  void RedrawEditGrid();
  void StoreWorkingImage();
  void AskSaveActiveSymbol();
  // The warning before symbols are removed (unless switched off); true to go on.
  bool ConfirmSymbolRemoval();
  void SaveActiveSymbol();
  // The label under the drawing grid: the symbol's name and index.
  void ShowSymbolLabel(const symbol_data& set, int symbol);
  void CommitSymbolToSet();
  void PushUndo();
  void PushLevelUndo(int level);
  void UndoEdit();
  void ClearUndo();
  void RestoreFromUndoTop();
  void ArrangeToolPanels(int layout);
  void ClearPreview();
  void ZmLvPlsClick();
  void ZmLvMinClick();
  void SymNamChange();
  void SaveImgClick();
  void UnDoBtnClick();
  void FormActivate();
  // Shows the palette picture in the colour grid once it is loaded.
  void ShowPalette();
  // The main window's "Undo" while the editor's design mode runs: undoes one step; false when
  // nothing is left to undo.
  bool UndoFromMainWindow();
  QImage& WorkingImage();

  // --- drawing tools ---
  void SetDrawMode(int mode);
  void SetPenColors(int which);
  void ShowColors();
  void DrawShape(int x1, int y1, int x2, int y2);
  void SprayAirbrush(int x, int y);
  void PasteClipImage(int x, int y);
  void SwitchColor(TColor from, TColor to);
  void DrawSymbolText();
  // Mouse in the drawing grid, in symbol pixels; `right` for the right button.
  void DrwGrdMouseDown(int x, int y, bool right);
  void DrwGrdMouseMove(int x, int y);
  void DrwGrdMouseUp(int x, int y);
  void ClrImgClick();
  void DrwHexClick();
  void ScaleDnClick();
  void FlipSymClick();
  void MirSymClick();
  void SetTxtMdeClick();
  void TxtFntClick();
  void MoveText(int dx, int dy);
  void ColorGridMouseDown(int column, int row, bool right);
  void imgPClrClick();
  void imgSClrClick();
  void imgXClrClick();
  void SE_ImportCBClick();
  void SE_ImportImageClick();
  void SE_ExportImageClick();
  // The random numbers of the airbrush (tests replace them).
  std::function<int()> random;

  // --- the symbol list ---
  void FillSymbolList();
  void UpdateCaption(int kind);
  int SymbolCount(int kind) const;
  void UpdateSymbolRow(int symbol);
  void SelectRow(int row);
  int SelectedRow() const;
  void MoveSymbolInOrder(int from, int to);
  void ApplySort(int mode);
  void FillSetCombo(int kind);
  void RefreshAfterSetChange();
  void SymGridClick(int row);
  void FindEditChange();
  void SortCBClick();
  void SymUpClick();
  void SymDnClick();
  void SymMvClick();
  void ResetSymbolOrder1Click();
  void NewSymClick();
  void CopySymClick();
  void XSymClick();
  void cmboSetChange(int index);
  void btnTypTglClick();
  int MoveFromRow = -1;
  QStringList SetPaths;

  // --- set commands ---
  // While a map is open the editor works on the map's own sets: they may not be swapped for
  // other sets (opened, created, converted), renamed or closed. The commands' enabling and
  // their handlers both ask these, so an enabled set command always acts.
  bool SetsCanBeSwapped() const;
  // "Close" closes the terrain set while it is the edited set.
  bool TerrainSetCanBeClosed() const;
  // Enables the set commands by the rules above; run whenever a map opens or closes.
  void UpdateSetCommands();
  // The tooltip of the set commands while an open map keeps them off.
  static constexpr const char* SetCommandsLockedByMap =
      "Off while a map or game is open: the editor then edits the sets it uses. "
      "Close it first (File > Close in the main window).";
  void EnableEditing(bool on);
  void ReopenOnSet();
  int SaveSet(int kind);
  void CreateTerrainSet1Click();
  void CreateUnitSet1Click();
  void TerrainSet1Click();
  void SE_UnitSetClick();
  void SE_LoadQOR2SetClick();
  void SE_SaveSetClick();
  void SE_SaveSetAsClick();
  void SE_CloseSetClick();
  void SE_EditMapSymsClick();
  void SE_EditUnitSymsClick();
  void SE_SettingsClick();

  // --- set utilities ---
  void SE_XSymsClick();
  void SE_DefragSetClick();
  void SE_MergeSymsClick();
  void SE_ReSizeClick();
  void SE_ImportImagesClick();
  void SE_EditGameViewsClick();
  void ImportGameUnitSheet1Click();
  // After an import added symbols to the unit set: save it and open its first symbol.
  void AfterPictureImport();
  // After a utility changed the set: the editor comes back onto its first symbol.
  void AfterSetUtility();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectHandlers();
  void FormCreate();
  void FormClose();
  // Symbol pixel under a drawing-grid position; false outside or while nothing is open.
  bool GridPixel(QMouseEvent* event, int& x, int& y) const;
  bool Editing() const;
  void SetLevelButtonsAfterChange();
  void EnableUndo(bool on);
  // "+", "-", "\/" and "Scale Symbol Down" as the level shown allows: each is enabled exactly
  // when it would change the level (or scale onto a lower one).
  void UpdateLevelButtons();
  void ApplyPenPreferences();
  void ShowModeLabel(int mode);
  void FillSwatch(PictureBox* box, TColor colour);
  int LevelCount() const;
  // The set whose symbol is at a display position, -1 when none.
  int SymbolAtRow(int row) const;

  // Pixels that already had the transparent colour on the sheet (a genuine colour, not a
  // transparent pixel) when the symbol was opened, one 8-bit mask per level: they keep their
  // colour when the symbol is saved instead of turning transparent.
  void RecordGenuinePixels();
  // A symbol just added has none: the transparent colour its cells came filled with is blank.
  void ForgetGenuinePixels();
  bool IsGenuine(int level, int x, int y) const;
  // Every pixel of the transparent colour that is not genuine becomes pure black, on every level.
  void TransparentToBlack();
  // The transparent colour changed: its pixels (not the genuine ones) take the new colour.
  void RepaintTransparent(TColor from, TColor to);
  DynamicArray<QImage> genuine_;
  // The genuine-pixel mask of the level each undo image belongs to, as it was when the image
  // was pushed: "UnDo" of a flip, mirror or scaled copy puts it back with the image.
  DynamicArray<QImage> genuineUndo_;
  void PushUndoImage(const QImage& image, int level);

  std::unique_ptr<Ui::TDsnPnl_Symbols> ui;
  canvas_pen pen_;
  canvas_brush brush_;
  QImage displayImage_;  // SymEdDisplayImage
  bool filling_ = false;
  bool editingOn_ = false;  // the last EnableEditing value
};

extern TDsnPnl_Symbols* DsnPnl_Symbols;
