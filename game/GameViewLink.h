#pragma once
// What the game model asks of the windows above it (the main window's map view, its Undo
// button, the game panels) and of line of sight. The windows install their answers once; until
// then each request does nothing (line of sight answers "not blocked"), so the model runs
// without windows in tests and tools.
#include <QString>
#include <functional>

struct game_view_link_struct {
  // Rebuild one hex's cached stack pictures, or every hex's.
  std::function<void(int hex)> RebuildStackImage;
  std::function<void()> RebuildAllStackImages;
  std::function<void()> RedrawMap;
  // The Undo button's caption; empty disables it.
  std::function<void(const QString& caption)> UpdateUndoButton;
  // Ends the design mode that is active (DesignMode 0 and the panel closed).
  std::function<void()> EndDesignMode;
  std::function<void()> RefreshGroupWindows;
  // The piece and card group windows back to full opacity after a drag (none highlighted).
  std::function<void()> ClearGroupWindowHighlight;
  // When the objects window is visible it restores itself from PendingUndo and answers true.
  std::function<bool()> RestoreObjectsWindowAfterUndo;
  // The pick id painted at a map-window point of the unit selection map (0 for none).
  std::function<int(int x, int y)> PickIdAtPixel;
  // The game went (closed, or cleared for another): nothing of it may stay on screen.
  std::function<void()> GameClosed;
};
void InstallGameViewLink(const game_view_link_struct& link);
// The Place Units panel refills its unit grid from its selected pool (after a game undo). Kept
// apart from the view link: the panel's library installs it, the main window the link.
void InstallPlacePanelRefill(std::function<void()> refill);
// The objects window restores itself after an undo of its own steps (answers whether it was
// visible and did). Installed by the window's library, apart from the view link too.
void InstallObjectsWindowRestore(std::function<bool()> restore);

// Line of sight between two units: the blocked percentage, 100 or more fully blocked.
using UnitLosService = std::function<int(int spotter, int target)>;
void InstallUnitLosService(UnitLosService service);

void RebuildStackImage(int hex);
// Every stack anew; the windows that show pieces follow (what the player sees may have changed).
void RebuildAllStackImages();
void RedrawGameMap();
// What decides which pieces the logged-on player sees, or how pieces look, has changed (another
// player logged on, a new turn, a display setting): every stack is composed anew and the map and
// every window that shows pieces show them again at once.
void ShowPiecesAnew();

// Replay viewer: while redraws are deferred, RedrawGameMap only notes that the map is due for
// one; the holder of the deferral draws it when it chooses (at most 20 times a second).
void DeferMapRedraws(bool defer);
bool MapRedrawsDeferred();
// Whether a redraw was asked for since the last call; clears the note.
bool TakeDeferredMapRedraw();
// end replay viewer
void UpdateGameUndoButton(const QString& caption);
void EndGameDesignMode();
void RefreshGroupWindows();
void ClearGroupWindowHighlight();
void ShowPlacePanelPoolUnits();
bool RestoreObjectsWindowAfterUndo();
int PickIdAtPixel(int x, int y);
void ShowGameClosed();
int UnitLosBlockedPercent(int spotter, int target);
