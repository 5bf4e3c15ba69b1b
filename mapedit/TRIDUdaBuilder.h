#pragma once
// The geomorphic map builder: the tile list (GeoTiles) in a grid and a scaled layout preview,
// where tiles are added, removed, reordered, dragged, flipped and mirrored; every change
// rebuilds the map in the main window from the tiles. Created with the main window and kept
// for the run; modeless and on top of the main window. In edition 3 it is the program's
// working window and closing it ends the program.
#include <QMainWindow>
#include <memory>

namespace Ui {
class TRIDUdaBuilder;
}
class QMouseEvent;
class TGenericHelpForm;
class TMainForm;

class TRIDUdaBuilder : public QMainWindow {
  Q_OBJECT
 public:
  explicit TRIDUdaBuilder(TMainForm& mainForm);
  ~TRIDUdaBuilder() override;

  Ui::TRIDUdaBuilder* form() const { return ui.get(); }

  // Called by the main window before it shows the builder.
  void ResetTileGrid();
  // The common rebuild step: the map rebuilt from the tiles with the checked options and the
  // preview refitted. Callers reset the main window's view afterwards. False when the build
  // failed (it has said why); true when built, or when no tile is placed and nothing is built.
  bool RebuildMap();
  void EnableMainMapCommands(bool on);
  void UpdateBuilderButtons();
  void SetRowColIncrements();
  void ShowTilePosition(int tile);
  void CommitRowColEdits();
  void FillTileGrid();
  void RefreshGridTexts();
  void DrawTileLayout(bool refit);
  void SelectTile(int tile);
  void SelectLastTile();
  void PlaceNewTiles();

  // Commands of the window.
  void AddTileClick();
  void RemoveTileClick();
  void MoveTileClick(int direction);  // -1 up, +1 down
  void FlipClick();
  void MirrorClick();
  void GeoGridClick(int row);
  void MergeBtnClick();
  void LocateTileClick();
  void DoneClick();
  void ClearGeomorphicMapClick();
  // "Generate Tile Images": pictures for the tiles of the tile folder that have none; the tile
  // list and the built map are brought back afterwards.
  void GenerateTileImagesClick();
  void AboutClick();
  void HelpClick();
  // The question asked once per run when the window is first shown.
  void AskStartQuestion();

  // Map sets: the tile list as a file, with the built map saved beside it.
  void LoadMapSetClick();
  // 1 saved, 0 cancelled or not written (nothing is written when the tiles do not build: the
  // build has said why). Mode 3 saves without asking for a name.
  int SaveMapSet(int mode);
  // Writes the tile list to MapSetPath and the built map beside it (the set's name with
  // ".QM3", which MapPath then names): both replace their previous files only once both were
  // written whole; on a failure both previous files stay, MapPath and MapUntitled are as they
  // were and a box names the file that could not be written. True when both were written.
  bool WriteSetWithBuiltMap();
  void AskSaveMapSet();
  // Reads the current set again without asking (after the tile pictures were made).
  void ReloadMapSet();
  // Empties the builder's state (set, map name, loaded flag); the tile list stays.
  void ClearBuilder();

  // Preview mouse input, in preview pixels.
  void PreviewMouseDown(int x, int y);
  void PreviewMouseMove(int x, int y);
  void PreviewMouseUp();

  int SelectedTile = -1;
  int DraggedTile = -1;
  int DragStartColumn = -1;
  int DragStartRow = -1;
  float PreviewScale = 1.0f;
  int SnapStep = 10;
  bool FirstPaint = true;
  bool SetChanged = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void ConnectHandlers();
  int GridTypeOfMap() const;
  bool ValidSelection() const;
  // After a change of the tile list: flagged, texts refreshed, map rebuilt, view reset.
  void RebuildAfterChange();
  // Opens the first tile of GeoBuildTiles as the map and adds the others after it, each taking
  // its saved record. `tolerant`: a tile that cannot be added is left out; otherwise the load
  // fails. False when the first tile cannot be opened or (not tolerant) another not added.
  bool OpenSavedTiles(bool tolerant);
  // After a set was loaded: grid, rebuilt map, view and captions.
  void ShowLoadedSet();
  // The built map is an untitled map named "new_map.qm3"; the main window's caption says so.
  void NameBuiltMapUntitled();
  // No map is loaded: the main window's start screen, an empty grid and preview.
  void ShowNoBuiltMap();

  std::unique_ptr<Ui::TRIDUdaBuilder> ui;
  TMainForm& main_;
  TGenericHelpForm* help_ = nullptr;
  bool startQuestionPending_ = false;
  bool placementRestored_ = false;
};

// The builder of the main window, made on first use and kept for the run; null before.
extern TRIDUdaBuilder* RIDUdaBuilder;
TRIDUdaBuilder& MapBuilderWindow(TMainForm& mainForm);
