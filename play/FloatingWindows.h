#pragma once
// The floating group windows of the main window: the list of them (a window keeps its index
// for the run; closing one only hides it), the order they were last activated in (which decides
// the topmost of overlapping windows), opening them for pools and hexes, finding the one under
// a screen point, shading them while a drag passes over them, and routing drops between them
// and the map.
#include "ArrayHelpers.h"

#include <QPoint>

class QMimeData;
class TGmeGroupDisplay;
class TMainForm;

// Binds the windows' buttons and lets the main window and the map reach them.
void InstallFloatingWindows(TMainForm& form);

int GroupWindowCount();
// The window at the index; null outside the list or once its main window is gone.
TGmeGroupDisplay* GroupWindow(int index);

// For every unit pool the logged-on player may see (kind 'U') or every deck and hand ('C') that
// no window shows yet, makes one; then shows or hides every window of the kind. A window whose
// pool is gone or hidden from the player is never shown.
void ShowPoolWindows(char kind, bool show);
// Shows the hex in the location window (made once): every unit of the hex the logged-on player
// may see. `location` below 0 takes the hex of the first listed unit.
void ShowLocationWindow(int location, const DynamicArray<int>& items);
// 'X' hides every location window, 'O' shows them; other codes nothing.
void SetLocationWindowVisible(char code);
// Closes every location window: the hexes a player looked into go with that player.
void CloseLocationWindows();
bool HasVisibleGroupWindow(char kind);

// Which of "Open/Close Groups" and "Open/Close Card Hands" are down.
struct group_buttons_struct {
  bool pools = false;
  bool cards = false;
};
group_buttons_struct GroupButtonsDown();
// Each button down when a window of its kind is on screen, up otherwise.
void ShowGroupButtonsAsWindows();
// Another viewer sits at the machine: the windows of each kind whose button was down open for
// what this viewer may see, and each button then says whether a window of its kind is up.
void ShowGroupWindowsForViewer(const group_buttons_struct& down);
// Reloads the first visible window of the kind that shows the container.
void RefreshGroupWindow(char kind, int container);
// Every window follows the game: windows whose container is gone close, pools that moved down
// the list (an earlier one deleted) keep their window, and the others show what they hold now.
void FollowGroupWindows();

// The window of the kind (the map drag's kind while one runs) under a screen point, not one
// showing `excludedContainer`; the topmost when several overlap; -1 none.
int FindGroupWindowAt(char kind, int excludedContainer, const QPoint& global);
// The candidate activated last; the first on ties (never activated counts as bottom).
int TopmostGroupWindow(const DynamicArray<int>& candidates);
// During a drag with a window under the pointer: that window opaque (255), every other one 100.
// Otherwise every window back to 255. The number of windows.
int HighlightGroupWindows(char kind, int index);
// A window was activated (or shown): it is now on top of the others.
void NoteGroupWindowActivated(int index);
// Whether a drag out of a group window is in progress (the shading follows it then).
void SetWindowDragActive(bool active);

// The map drag released at a map-window point: a window of the drag's kind under it takes the
// units and the drag ends; mixed drags are never taken. The window's index, or -1 (the map then
// handles the release).
int DropOnGroupWindow(int x, int y);
// The map drag moved to a map-window point: the window under it is shaded.
void ShadeGroupWindowsAt(int x, int y);
// Hands items dragged out of a window to window `index` when it has that kind; clears the
// shading. Whether the window took them.
bool DropItemsOnGroupWindow(char kind, int index, const DynamicArray<int>& items);

// Where a drag out of a group window was dropped: another window of the drag's kind takes the
// pieces; else, when no group window covers the point, a hex of the map receives them; else
// nothing moves. The units are those of the drag that are still in their source and visible,
// and of the pieces among them only those the player may move.
constexpr int DroppedOnMap = -2;
// The taking window's index, DroppedOnMap, or -1 (nothing moved).
int RoutePieceDrop(const QMimeData* data, const QPoint& global);
