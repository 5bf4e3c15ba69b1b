/*
 * Passes requests from the game model on to callbacks the windows have installed, and falls back
 * to doing nothing or to a neutral answer where none is set. One struct holds the main set and is
 * replaced as a whole by each install; three more callbacks are kept apart, each with its own
 * install. Map redraws pass one extra gate: while deferral is on, a request only sets a flag,
 * which stays set until it is collected.
 */
#include "GameViewLink.h"

namespace {
// Built on first use, so an install made while another file's statics are still being set up finds
// it ready.
game_view_link_struct& Link() {
  static game_view_link_struct link;
  return link;
}
std::function<void()>& PlacePanelRefill() {
  static std::function<void()> refill;
  return refill;
}
std::function<bool()>& ObjectsWindowRestore() {
  static std::function<bool()> restore;
  return restore;
}
UnitLosService& Los() {
  static UnitLosService service;
  return service;
}
}  // namespace

void InstallGameViewLink(const game_view_link_struct& link) { Link() = link; }
void InstallPlacePanelRefill(std::function<void()> refill) { PlacePanelRefill() = std::move(refill); }
void InstallObjectsWindowRestore(std::function<bool()> restore) {
  ObjectsWindowRestore() = std::move(restore);
}
void InstallUnitLosService(UnitLosService service) { Los() = std::move(service); }

void RebuildStackImage(int hex) {
  if (Link().RebuildStackImage) Link().RebuildStackImage(hex);
}
void RebuildAllStackImages() {
  if (Link().RebuildAllStackImages) Link().RebuildAllStackImages();
}
// Replay viewer: redraws held back during a run.
namespace {
bool redrawsDeferred = false;
bool redrawDue = false;
}  // namespace
// Ending the deferral draws nothing by itself: a redraw noted meanwhile stays due until
// TakeDeferredMapRedraw collects it.
void DeferMapRedraws(bool defer) { redrawsDeferred = defer; }
bool MapRedrawsDeferred() { return redrawsDeferred; }
bool TakeDeferredMapRedraw() {
  const bool due = redrawDue;
  redrawDue = false;
  return due;
}
// end replay viewer

void ShowPiecesAnew() {
  RebuildAllStackImages();
  RedrawGameMap();
}
void RedrawGameMap() {
  if (redrawsDeferred) {
    redrawDue = true;
    return;
  }
  if (Link().RedrawMap) Link().RedrawMap();
}
void UpdateGameUndoButton(const QString& caption) {
  if (Link().UpdateUndoButton) Link().UpdateUndoButton(caption);
}
void EndGameDesignMode() {
  if (Link().EndDesignMode) Link().EndDesignMode();
}
void RefreshGroupWindows() {
  if (Link().RefreshGroupWindows) Link().RefreshGroupWindows();
}
void ClearGroupWindowHighlight() {
  if (Link().ClearGroupWindowHighlight) Link().ClearGroupWindowHighlight();
}
void ShowPlacePanelPoolUnits() {
  if (PlacePanelRefill()) PlacePanelRefill()();
}
bool RestoreObjectsWindowAfterUndo() {
  // The separately installed restore is asked first; the link's own is tried only when that one is
  // absent or answers false.
  if (ObjectsWindowRestore() && ObjectsWindowRestore()()) return true;
  return Link().RestoreObjectsWindowAfterUndo && Link().RestoreObjectsWindowAfterUndo();
}
void ShowGameClosed() {
  if (Link().GameClosed) Link().GameClosed();
}
int PickIdAtPixel(int x, int y) { return Link().PickIdAtPixel ? Link().PickIdAtPixel(x, y) : 0; }
int UnitLosBlockedPercent(int spotter, int target) {
  return Los() ? Los()(spotter, target) : 0;
}
