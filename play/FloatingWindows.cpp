#include "FloatingWindows.h"

#include "Cards.h"
#include "DragMove.h"
#include "ForcePools.h"
#include "GameRecords.h"
#include "GroupContainers.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MapDragInstall.h"
#include "MapUtilities.h"
#include "MapWindow.h"
#include "PieceDrag.h"
#include "TGmeGroupDisplay.h"
#include "ui_TMainForm.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>

namespace {
// The windows, by their index for the run; a window's slot empties with its main window.
DynamicArray<QPointer<TGmeGroupDisplay>> GroupWindows;
// Window indices, the one activated last at the end.
DynamicArray<int> ActivationOrder;
bool WindowDragActive = false;
QPointer<TMainForm> Owner;

// What each pool was when the windows last followed the list: a deletion shifts the later pools
// down one index, and their windows go with them.
struct known_pool_struct {
  QString name;
  int kind = 0;
  int owner = 0;
};
DynamicArray<known_pool_struct> KnownPools;

DynamicArray<known_pool_struct> CurrentPools() {
  DynamicArray<known_pool_struct> pools;
  for (const force_pool_struct& pool : GameVals.forcePools)
    pools.push_back({pool.name, pool.poolKind, pool.poolOwner});
  return pools;
}

bool SamePool(const known_pool_struct& a, const known_pool_struct& b) {
  return a.name == b.name && a.kind == b.kind && a.owner == b.owner;
}

// Old pool index to new (-1 gone). The same count keeps every index (a rename, an edit);
// otherwise the lists are matched in order, pools that no longer match counting as deleted
// while the old list is the longer and as added while the new one is.
DynamicArray<int> FollowPoolList(const DynamicArray<known_pool_struct>& before,
                                 const DynamicArray<known_pool_struct>& now) {
  DynamicArray<int> mapping(before.size(), -1);
  if (before.size() == now.size()) {
    for (size_t i = 0; i < before.size(); ++i) mapping[i] = int(i);
    return mapping;
  }
  size_t i = 0, j = 0;
  while (i < before.size() && j < now.size()) {
    if (SamePool(before[i], now[j])) {
      mapping[i++] = int(j++);
    } else if (before.size() - i > now.size() - j) {
      ++i;  // deleted
    } else {
      ++j;  // added
    }
  }
  return mapping;
}

void FollowPoolIndices() {
  DynamicArray<known_pool_struct> now = CurrentPools();
  const DynamicArray<int> mapping = FollowPoolList(KnownPools, now);
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows) {
    if (!window || window->WindowKind() == 'L') continue;
    const int old = window->Container();
    if (old < 0 || old >= int(mapping.size())) continue;
    if (mapping[size_t(old)] != old) {
      window->SetContainer(mapping[size_t(old)]);
      if (mapping[size_t(old)] < 0) window->close();
    }
  }
  KnownPools = std::move(now);
}

// A pool removed through the pool operations: its window closes, the later ones move down.
void FollowPoolDeleted(int pool) {
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows) {
    if (!window || window->WindowKind() == 'L') continue;
    const int shown = window->Container();
    if (shown == pool) {
      window->SetContainer(-1);
      window->close();
    } else if (shown > pool) {
      window->SetContainer(shown - 1);
    }
  }
  if (pool >= 0 && pool < int(KnownPools.size())) KnownPools.erase(KnownPools.begin() + pool);
}

TGmeGroupDisplay* NewGroupWindow() {
  if (!Owner) return nullptr;
  const int index = int(GroupWindows.size());
  auto* window = new TGmeGroupDisplay(Owner, index);
  GroupWindows.push_back(window);
  return window;
}

// Where the next new window goes: new windows line up side by side over the top of the map,
// below the tool bars, a new line below when the map's width is used up, back at the top when
// its height is.
QPoint NextWindowPlace;
int WindowLineHeight = 0;
constexpr int WindowGap = 8;
// The frame a window manager adds around a window not yet shown.
constexpr int FrameAllowance = 32;

void PlaceNewWindow(TGmeGroupDisplay* window) {
  if (!Owner || !window) return;
  QWidget* map = Owner->form()->MapWin;
  const QRect area(map->mapToGlobal(QPoint(0, 0)), map->size());
  const QPoint start = area.topLeft() + QPoint(WindowGap, WindowGap);
  const int width = window->width() + FrameAllowance / 2;
  const int height = window->height() + FrameAllowance;
  if (NextWindowPlace.isNull() || !area.contains(NextWindowPlace)) {
    NextWindowPlace = start;
    WindowLineHeight = 0;
  }
  if (NextWindowPlace.x() != start.x() && NextWindowPlace.x() + width > area.right()) {
    NextWindowPlace = QPoint(start.x(), NextWindowPlace.y() + WindowLineHeight + WindowGap);
    WindowLineHeight = 0;
  }
  if (NextWindowPlace.y() != start.y() && NextWindowPlace.y() + height > area.bottom()) {
    NextWindowPlace = start;
    WindowLineHeight = 0;
  }
  window->move(NextWindowPlace);
  NextWindowPlace.rx() += width + WindowGap;
  WindowLineHeight = std::max(WindowLineHeight, height);
}

QPoint MapWindowToGlobal(int x, int y) {
  if (!Owner) return QPoint(x, y);
  return Owner->form()->MapWin->mapToGlobal(QPoint(x, y));
}

bool InsideAnyVisibleWindow(const QPoint& global) {
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
    if (window && window->isVisible() && window->frameGeometry().adjusted(0, 0, 1, 1).contains(global))
      return true;
  return false;
}

// Drags of pieces out of a group window may end on the map.
class MapDropFilter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* map = qobject_cast<QWidget*>(watched);
    if (!map) return false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      piece_drag_struct carried;
      if (!PieceDragFromMime(drag->mimeData(), carried)) return false;
      HighlightGroupWindows(0, -1);
      drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      piece_drag_struct carried;
      if (!PieceDragFromMime(drop->mimeData(), carried)) return false;
      drop->acceptProposedAction();
      RoutePieceDrop(drop->mimeData(), map->mapToGlobal(drop->position().toPoint()));
      return true;
    }
    return false;
  }
};
}  // namespace

void InstallFloatingWindows(TMainForm& form) {
  // The windows of an earlier main window went with it.
  GroupWindows.clear();
  ActivationOrder.clear();
  KnownPools.clear();
  WindowDragActive = false;
  NextWindowPlace = QPoint();
  WindowLineHeight = 0;
  Owner = &form;
  // "Open/Close Groups" on the play panel and "Edit Forcepools" on the creation panel: both
  // stay pressed while the pool windows are asked to show (there may be no pool to show).
  Ui::TMainForm* ui = form.form();
  for (QToolButton* button : {ui->SB_ToggleForcePools, ui->SB_EditForcePools}) button->setCheckable(true);
  form.BindCommand({"SB_ToggleForcePools", "SB_EditForcePools"}, [ui] {
    const bool show = !HasVisibleGroupWindow('U');
    ShowPoolWindows('U', show);
    for (QToolButton* button : {ui->SB_ToggleForcePools, ui->SB_EditForcePools}) button->setChecked(show);
  });
  form.BindCommand("SB_ToggleCardHands", [ui] {
    const bool show = !HasVisibleGroupWindow('C');
    ShowPoolWindows('C', show);
    ui->SB_ToggleCardHands->setChecked(show);
  });
  ui->SB_ToggleCardHands->setCheckable(true);
  static bool listening = false;
  if (!listening) AddPoolDeletedListener([](int pool) { FollowPoolDeleted(pool); });
  listening = true;
  form.followGroupWindows = [] { FollowGroupWindows(); };
  // The windows show the game's pools and hexes: they close with it, and the next game's pools
  // are not taken for moved ones.
  QObject::connect(&form, &TMainForm::gameClosed, &form, [] {
    for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
      if (window) window->close();
    KnownPools.clear();
    ShowGroupButtonsAsWindows();
  });
  form.clearGroupWindowHighlight = [] { HighlightGroupWindows(0, -1); };
  QWidget* map = form.form()->MapWin;
  map->setAcceptDrops(true);
  map->installEventFilter(new MapDropFilter(&form));
  // A map drag released over a window goes into it, a drag passing shades the window under
  // it, and a click on a stack of two or more shows the stack's window.
  if (MapDragHandling* drag = MapDrag(form)) {
    drag->dropOnGroupWindow = [](const MapPointer& p) { return DropOnGroupWindow(p.x, p.y) >= 0; };
    drag->dragPassing = [](const MapPointer& p) { ShadeGroupWindowsAt(p.x, p.y); };
    drag->showLocationWindow = [](int location, const DynamicArray<int>& units) {
      ShowLocationWindow(location, units);
    };
  }
}

int GroupWindowCount() { return int(GroupWindows.size()); }

TGmeGroupDisplay* GroupWindow(int index) {
  if (index < 0 || index >= int(GroupWindows.size())) return nullptr;
  return GroupWindows[size_t(index)];
}

void ShowPoolWindows(char kind, bool show) {
  if (kind != 'U' && kind != 'C') return;
  FollowPoolIndices();
  DynamicArray<int> pools;
  if (kind == 'U') ListVisibleUnitPools(GameVals.loggedOnPlayer, pools);
  else ListVisibleCardContainers(GameVals.loggedOnPlayer, pools);
  for (int pool : pools) {
    bool shown = false;
    for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
      if (window && window->WindowKind() == kind && window->Container() == pool) shown = true;
    if (shown) continue;
    if (TGmeGroupDisplay* window = NewGroupWindow()) {
      window->SetUp(pool, -1);
      window->FitToCards();
      PlaceNewWindow(window);
    }
  }
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows) {
    if (!window || window->WindowKind() != kind) continue;
    if (show && window->Shown()->Exists()) {
      window->show();
      window->ReloadItems();
    } else {
      window->close();
    }
  }
}

void ShowLocationWindow(int location, const DynamicArray<int>& items) {
  if (location < 0 && !items.empty()) location = LocationOf(items.front());
  if (!HexOnMap(location)) return;
  TGmeGroupDisplay* window = nullptr;
  for (const QPointer<TGmeGroupDisplay>& candidate : GroupWindows)
    if (candidate && candidate->WindowKind() == 'L') window = candidate;
  const bool made = !window;
  if (made) window = NewGroupWindow();
  if (!window) return;
  if (made) PlaceNewWindow(window);
  window->SetUp(-1, location);
  window->show();
  window->raise();
}

void SetLocationWindowVisible(char code) {
  if (code != 'X' && code != 'O') return;
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows) {
    if (!window || window->WindowKind() != 'L') continue;
    if (code == 'X') window->hide();
    else window->show();
  }
}

void CloseLocationWindows() {
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
    if (window && window->WindowKind() == 'L') window->close();
}

group_buttons_struct GroupButtonsDown() {
  group_buttons_struct down;
  if (!Owner) return down;
  const Ui::TMainForm* ui = Owner->form();
  down.pools = ui->SB_ToggleForcePools->isChecked();
  down.cards = ui->SB_ToggleCardHands->isChecked();
  return down;
}

void ShowGroupButtonsAsWindows() {
  if (!Owner) return;
  Ui::TMainForm* ui = Owner->form();
  const bool pools = HasVisibleGroupWindow('U');
  for (QToolButton* button : {ui->SB_ToggleForcePools, ui->SB_EditForcePools}) button->setChecked(pools);
  ui->SB_ToggleCardHands->setChecked(HasVisibleGroupWindow('C'));
}

void ShowGroupWindowsForViewer(const group_buttons_struct& down) {
  if (down.pools) ShowPoolWindows('U', true);
  if (down.cards) ShowPoolWindows('C', true);
  ShowGroupButtonsAsWindows();
}

bool HasVisibleGroupWindow(char kind) {
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
    if (window && window->WindowKind() == kind && window->isVisible()) return true;
  return false;
}

void RefreshGroupWindow(char kind, int container) {
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
    if (window && window->isVisible() && window->WindowKind() == kind && window->Container() == container) {
      window->ReloadItems();
      return;
    }
}

void FollowGroupWindows() {
  FollowPoolIndices();
  for (const QPointer<TGmeGroupDisplay>& window : GroupWindows)
    if (window && window->isVisible()) window->FollowGame();
}

int FindGroupWindowAt(char kind, int excludedContainer, const QPoint& global) {
  if (DragDrop.dragging) kind = char(DragDrop.kind);
  DynamicArray<int> candidates;
  for (int i = 0; i < int(GroupWindows.size()); ++i) {
    TGmeGroupDisplay* window = GroupWindows[size_t(i)];
    if (!window || !window->isVisible() || window->WindowKind() != kind) continue;
    if (window->Container() == excludedContainer) continue;
    if (window->frameGeometry().adjusted(0, 0, 1, 1).contains(global)) candidates.push_back(i);
  }
  if (candidates.empty()) return -1;
  if (candidates.size() == 1) return candidates.front();
  return TopmostGroupWindow(candidates);
}

int TopmostGroupWindow(const DynamicArray<int>& candidates) {
  int best = -1, bestPlace = -2;
  for (int candidate : candidates) {
    // Its place in the activation order; -1 never activated.
    const int place = FindIntInArray(candidate, ActivationOrder);
    if (place > bestPlace) {
      best = candidate;
      bestPlace = place;
    }
  }
  return best;
}

int HighlightGroupWindows(char, int index) {
  const bool dragging = DragDrop.dragging || WindowDragActive;
  for (int i = 0; i < int(GroupWindows.size()); ++i) {
    TGmeGroupDisplay* window = GroupWindows[size_t(i)];
    if (!window) continue;
    if (index >= 0 && dragging) window->SetAlphaValue(i == index ? 255 : 100);
    else if (window->AlphaValue() != 255) window->SetAlphaValue(255);
    else continue;
    window->update();
  }
  return int(GroupWindows.size());
}

void NoteGroupWindowActivated(int index) {
  if (const int at = FindIntInArray(index, ActivationOrder); at >= 0)
    ActivationOrder.erase(ActivationOrder.begin() + at);
  ActivationOrder.push_back(index);
}

void SetWindowDragActive(bool active) { WindowDragActive = active; }

int DropOnGroupWindow(int x, int y) {
  int index = -1;
  if (DragDrop.dragging && DragDrop.kind != 'M') {
    index = FindGroupWindowAt(char(DragDrop.kind), -1, MapWindowToGlobal(x, y));
    if (TGmeGroupDisplay* window = GroupWindow(index)) {
      const DynamicArray<int> units = DragDrop.units;
      if (window->AcceptMapDrag(units)) EndDragMove();
      else DropDragMove(-1);  // refused: the units go back where they were
    }
  }
  HighlightGroupWindows(0, -1);
  return index;
}

void ShadeGroupWindowsAt(int x, int y) {
  if (GroupWindows.empty() || !DragDrop.dragging) return;
  const QPoint global = MapWindowToGlobal(x, y);
  HighlightGroupWindows('U', FindGroupWindowAt('U', -1, global));
}

bool DropItemsOnGroupWindow(char kind, int index, const DynamicArray<int>& items) {
  bool taken = false;
  if (TGmeGroupDisplay* window = GroupWindow(index); window && window->WindowKind() == kind)
    taken = window->AcceptDroppedItems(items);
  HighlightGroupWindows(kind, -1);
  return taken;
}

int RoutePieceDrop(const QMimeData* data, const QPoint& global) {
  piece_drag_struct drag;
  if (!PieceDragFromMime(data, drag)) return -1;
  const std::unique_ptr<GroupContainer> source =
      MakeGroupContainer(drag.sourceKind, drag.container, drag.location);
  if (!source) return -1;
  // Only what is still there and may be seen moves: the data may be stale or not our own.
  const DynamicArray<int> units = ItemsPlayerMayMove(source->HeldOf(drag.units));
  int result = -1;
  if (!units.empty()) {
    const char kind = PieceDragKind(units);
    const int excluded = drag.sourceKind == 'L' ? -2 : drag.container;
    const int target = kind == 'M' ? -1 : FindGroupWindowAt(kind, excluded, global);
    if (target >= 0) {
      if (DropItemsOnGroupWindow(GroupWindow(target)->WindowKind(), target, units)) result = target;
    } else if (!InsideAnyVisibleWindow(global) && Owner) {
      QWidget* map = Owner->form()->MapWin;
      const QPoint at = map->mapFromGlobal(global);
      const int hex = map->rect().contains(at) ? Owner->HexAtPixel(at.x(), at.y()) : -1;
      if (HexOnMap(hex) && source->PutOnMap(units, hex)) result = DroppedOnMap;
    }
  }
  HighlightGroupWindows(0, -1);
  if (result != -1)
    if (TGmeGroupDisplay* from = GroupWindow(drag.sourceWindow)) {
      from->selection.clear();
      from->ReloadItems();
    }
  return result;
}
