#pragma once
// The main window: program start in its edition, the map view with zoom and scrolling, the map
// file commands, the map-creation menus and buttons and their enabling, and shut-down.
#include "DesignModeTable.h"
#include "ViewGeometry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Ui {
class TMainForm;
}
class QAction;
class QMenu;
class QTableWidget;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QPainter;
struct ViewGeometry;

struct MainFormOptions {
  QString programFolder;   // empty: the executable's folder
  QStringList arguments;   // command-line arguments after the program name
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(const MainFormOptions& options, QWidget* parent = nullptr);
  ~TMainForm() override;

  Ui::TMainForm* form() const { return ui.get(); }
  QMenu* mapPopupMenu() const { return mapMainPop; }

  // Commands. A command is a menu item (QAction) or a button of this window, found by its
  // object name. BindCommand connects `handler` to it (triggered / clicked) and records it as
  // built. The window's enabling rules (map open or closed, map or tile, edition, view mode)
  // go through EnableCommand, which enables a command only when it is built and its state
  // allows it; a command nobody bound stays disabled, so nothing the user can click does
  // nothing. Libraries above the window call BindCommand from their installers
  // (MainFormExtensions.h), which run before the window's start-up enabling; the window's own
  // commands that are still unbound after the installers are disabled then. Binding a name
  // that does not exist is a programming error (asserts in debug builds, ignored otherwise).
  void BindCommand(const char* objectName, std::function<void()> handler);
  // One handler for commands that do the same thing (a menu item and its buttons); the window
  // keeps them as one command, so that they can be made to look alike.
  void BindCommand(std::initializer_list<const char*> objectNames, std::function<void()> handler);
  const std::vector<QStringList>& CommandsBoundTogether() const { return boundTogether_; }
  bool IsCommandBuilt(const QObject* command) const;
  void EnableCommand(QAction* command, bool on);
  void EnableCommand(QWidget* command, bool on);

  // The symbol editor (a library above this window) takes the "Undo" button while its design
  // modes (1000 and up) run, answering whether more steps are left.
  std::function<bool()> symbolEditorUndo;
  // Whether the symbol editor has a step its "UnDo" would take back; the "Undo" button then
  // names that step instead of the map's (UpdateUndoButtonForView).
  std::function<bool()> symbolEditorCanUndo;
  static constexpr const char* SymbolEditorUndoCaption = "Symbol Editor: symbol change";
  // The geomorphic map builder (a library above this window) is shown through this: its tile
  // grid reset, the window shown without waiting. Unset while no builder is installed.
  std::function<void()> showMapBuilder;
  // The game half (a library above this window): opens the game file at a path (1 opened) for
  // the recent list and the command line, and saves the open game (1 saved) when the user
  // answers Yes to saving it. Unset while no game half is installed.
  std::function<int(const QString& path)> openGameFile;
  std::function<int()> saveGame;
  // The game half's pop-up menu, opened by a right click on the map in the game views while no
  // design mode runs (MapData.SelectedHex is the clicked hex by then). Unset: no menu opens.
  std::function<void(const MapPointer& pointer)> showGamePopup;

  // The floating group windows (a library above this window). They follow the game after every
  // redraw the game asks for, every rebuild of all stacks and every game undo, and go back to
  // full opacity after a drag. Unset while no windows are installed.
  std::function<void()> followGroupWindows;
  std::function<void()> clearGroupWindowHighlight;

  // Life cycle.
  void ApplyEditionSettings();
  void UpdateCaption();
  int ReadHandoffFile();
  void HideSidePanel();
  void ShowSidePanel();
  void ClearUndoFolder();
  void Exit1Click();

  // Map file commands.
  int OpenMap(const QString& path, bool keepGame);
  int AskToSaveChanges();
  void SaveMap();
  void SaveMapAs();
  void ReturnToMapMode();
  // The map commands and Map Creation view of a map just opened.
  void ShowMapCreationView();
  void AddRecentMap(const QString& path);
  // Takes `path` (in any letter case) off the recent list, its menu items and its file.
  void DropRecentMap(const QString& path);
  void RefreshRecentMapMenu();
  void OpenRecentFile(int index);
  void EnableLoadedCommands();
  // The status line's word on what is loaded: the map, or the game and its turn; with nothing
  // loaded, the text it has at start.
  void ShowLoadedStatus();
  void ShowNoMapState();
  void SetMapOpenState(bool open);
  void OpenMapFileClick();
  void OpenTileClick();
  void SB_SaveMapClick();
  void MM_SaveMapAsClick();
  void MM_CloseMapClick();
  void UnDoItClick();
  void UpdateUndoButton(const QString& caption);
  // The map view undoes map edits, the game views game actions: the button offers the newest
  // step of the list a click in the current view takes back.
  void UpdateUndoButtonForView();
  // While a modal window the Undo button cannot reach is up (the game dashboard), the button is
  // off, whatever steps that window's editors take; it comes back as due when the window closes.
  class UndoHold {
   public:
    explicit UndoHold(TMainForm& form);
    ~UndoHold();
    UndoHold(const UndoHold&) = delete;
    UndoHold& operator=(const UndoHold&) = delete;

   private:
    TMainForm& form_;
  };

  // Menus and command enabling.
  void SetMapOrTileCommands(int kind);
  void EnableMapEditCommands(bool on);
  void UpdateElevationMenuCaption();
  void MM_MapElvDispClick();
  // "Set Map Overlay Color": the grid layer's colour through the colour dialog, then the grid
  // stamp of the draw level and the map are redrawn.
  void MM_SetOverlaySymClick();
  // The about box, shown modally.
  void AboutMapBuilderClick();
  // The tile half of "Resize Map" (tiles keep their size). The command stays unbound until the
  // resize dialog exists; its handler calls this first.
  void MM_ResizeMapClick();
  void SetViewMode(int mode);

  // Design modes (DesignModeTable.h says how a library registers one).
  DesignModeTable& DesignModes() { return designModes_; }
  // Hides every design panel, runs the mode's start, docks and shows its panel in the side
  // panel, sets DesignMode and shows the side panel. `argument` is a hex for the modes that
  // take one, else -1.
  void StartDesignMode(int code, int argument = -1);
  // A design panel closed: no mode, no active layer, no hex mark, side panel hidden, empty
  // status line, zoom unlocked.
  void EndDesignMode();
  // "Clear Design Mode" and "Done": every panel hidden, no mode, no active layer, the status
  // line naming the view.
  void ResetDesignMode();
  void HideDesignPanels();
  // Takes the elevation, hex-line, text and place-symbol panels away. Their modes edit the map
  // on show, so the mode ends with its panel: a click after it must not still edit.
  void HideBasicDesignPanels();
  // The prompt of the status line.
  void SetStatusText(const QString& text);
  QString StatusText() const;

  // Map view.
  void RedrawMap();
  void ResetMapView();
  void CopyMapBufferToView();
  void DrawStartScreen();
  void ClearHexMarkAndRedraw();
  void SetZoom(int percent, int level, bool zoomIn);
  void ZoomInStep();
  void ZoomOutStep();
  void ZoomToSymbolLevel(int level);
  void UpdateZoomButtons();
  void ShowZoomInCombo();
  // Text typed into the zoom box: "55", "55%" or "55.4 %" zoom to that per cent (rounded to a
  // whole number) when it lies within the zoom range; anything else changes nothing. Either
  // way the box then shows the zoom in force.
  void ApplyTypedZoom(const QString& text);
  void UpdateScrollBars();
  void ScrollMapBy(const QString& direction, int count);
  void ScrollInDirection(int direction, int count);
  bool EdgeScrollDirection(int& direction) const;
  int HexAtPixel(int x, int y) const;
  // The hex whose pitch box holds the pixel (HexBoxAtViewPixel): what hex-side picking divides.
  int HexBoxAtPixel(int x, int y) const;

  // Side of the hex under the pointer in hex-side mode, kept in HoverSideHex/HoverSideBit and
  // shown inverted; the owner hex when the side changed, else -1.
  int PickHexSideAtPointer(int x, int y);
  void ToggleHoverSideHighlight();
  // The read-out of the hex under the pointer shows no hex.
  void ClearHexReadout();
  // The view goes back to the map's top-left corner at the present zoom, as a map opens.
  void ShowMapFromItsCorner();
  // Writes the read-out of the hex under the pointer below the map.
  void ShowHexReadout(int hex, int x, int y);
  // Draws beside (x, y) the list of the pieces under the point (kind 1) or of the hex's
  // terrain symbols (any other kind); with nothing to list, a list shown earlier is taken away.
  void ShowPiecesAtPointer(int x, int y, int hex, int kind);
  // Fills the unit statistics grid with the visible pieces at the hex and their values.
  void ShowUnitStats(int hex);
  // The grid again for the hex it shows, as the pieces there now are.
  void RefreshUnitStats();
  // The grid empty, showing no hex until the next one is pointed at.
  void ClearUnitStats();
  // The game went (closed, or cleared for another game or map): its labels, the statistics grid,
  // the Undo button and the caption show no game, and the windows of the game half close
  // (gameClosed). The map, the view and its panels stay for the caller to set.
  void ShowGameClosed();
  // The unit statistics grid of the game information panel ("untStatsGrid"), made the first
  // time it is needed: the panel is hidden at start and in the map view.
  QTableWidget* UnitStatsGrid();

  void MapPnlResize();
  void ZoomInClick();

  // Timers (exposed so tests can tick them).
  QTimer XGB;
  QTimer ShowMapBuilderTimer;
  QTimer AutoSaveTimer;
  QTimer ScrollTimer;
  void AutoSaveTimerTimer();
  void ScrollTimerTimer();

  bool MainWindowClosing = false;
  // Mouse-press state of the map window.
  bool MouseButtonDown = false;
  int MouseDownX = 0;
  int MouseDownY = 0;
  int MouseDownHex = -1;

 signals:
  // A map was opened or created, or the map was closed (MapData.Loaded says which). Windows
  // above this one whose commands depend on an open map refresh them here.
  void mapOpenStateChanged();
  void designModeStarted(int code);
  // Every stack was composed anew: who sees which piece may have changed. Windows that list
  // pieces list them again, asking the game what the player may see.
  void piecesShownChanged();
  // The game went: windows above this one that show anything of it close.
  void gameClosed();
  void designModeEnded();
  void designModeReset();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The view's geometry with the map window's size.
  ViewGeometry MapWindowGeometry() const;
  void FormCreate(const MainFormOptions& options);
  void FormShow();
  void FormPaint();
  bool FormCloseQuery();
  void FormClose();
  void ConnectHandlers();
  void BuildMapPopup();
  void DrawDragOverlays(QPainter& painter);
  void MapWinMouseDown(QMouseEvent* event);
  void MapWinMouseMove(QMouseEvent* event);
  void MapWinMouseUp(QMouseEvent* event);
  void MapWinDoubleClick(QMouseEvent* event);
  void MapWinWheel(QWheelEvent* event);
  void ShowMapPopup(const MapPointer& pointer);
  void RegisterMainWindowModes();
  MapPointer PointerFrom(QMouseEvent* event, int hex) const;
  void ScrollBarMoved(bool horizontal, int position);
  std::vector<QObject*> OwnCommands() const;
  void DisableUnbuiltCommands(const std::vector<QObject*>& commands);

  std::unique_ptr<Ui::TMainForm> ui;
  std::unordered_set<const QObject*> builtCommands_;
  // The window's menu items and buttons by object name, taken once for the many bindings made
  // while the window is built (a search of the whole widget tree for each was costly).
  QObject* FindCommand(const QString& name);
  QHash<QString, QPointer<QObject>> commandsByName_;
  std::vector<QStringList> boundTogether_;
  DesignModeTable designModes_;
  QWidget* dockedPanel_ = nullptr;
  QTableWidget* unitStatsGrid_ = nullptr;
  QMenu* mapMainPop = nullptr;
  QMenu* additionalSymMenu = nullptr;
  bool shown_ = false;
  bool closed_ = false;
  bool settingScrollBars_ = false;
  // Edge scrolling waits for a move of the pointer over the map window away from where it
  // rested when the window last changed size.
  bool edgeScrollArmed_ = false;
  QPoint edgeRestPoint_;
  // The middle of the view as the zooms carry it (see ZoomedTopLeft).
  ZoomCentre zoomCentre_;
  // The hex whose pieces the statistics grid lists (the last one pointed at).
  int unitStatsHex_ = -1;
  int undoHolds_ = 0;  // UndoHold guards alive
  // Undo on only while no UndoHold is alive.
  void EnableUndoButton(bool on);
};

extern TMainForm* MainForm;

// Lets the game model find the pieces under a map-window point through the unit selection map.
void InstallUnitPicking();

// Whether the main window's edition-3 hand-off asks for a batch build (the window then stays
// hidden and closes itself).
constexpr int HandoffEdit = 1;
constexpr int HandoffCreate = 2;
constexpr int HandoffBuild = 3;
