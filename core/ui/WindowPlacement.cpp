#include "WindowPlacement.h"

#include "Preferences.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
// The screen a placement belongs on: the one holding most of it, else the primary one.
QRect ScreenAreaFor(const QRect& wanted) {
  QRect best;
  qint64 bestArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect overlap = screen->availableGeometry().intersected(wanted);
    const qint64 area = static_cast<qint64>(overlap.width()) * overlap.height();
    if (area > bestArea) {
      bestArea = area;
      best = screen->availableGeometry();
    }
  }
  if (bestArea > 0) return best;
  QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
}

// One axis of the clamp: minimum size 100, pulled back inside the screen, cut to its size.
void ClampAxis(int& position, int& size, int screenStart, int screenSize) {
  if (position < screenStart) position = screenStart;
  if (size < 100) size = 100;
  if (position + size > screenStart + screenSize) position = screenStart + screenSize - size;
  if (position < screenStart) {
    position = screenStart;
    if (size > screenSize) size = screenSize;
  }
}
}  // namespace

RestoredPlacement ComputeRestoredPlacement(const form_size_struct* stored, const QRect& current,
                                           const QRect& screen) {
  int m = 0;
  int left = current.left();
  int top = current.top();
  int width = current.width();
  int height = current.height();
  if (stored) {
    m = stored->maximized;
    left = stored->left;
    top = stored->top;
    width = stored->width;
    height = stored->height;
  }
  ClampAxis(left, width, screen.left(), screen.width());
  ClampAxis(top, height, screen.top(), screen.height());
  RestoredPlacement result;
  if (m >= 63000) {
    result.mode = RestoredPlacement::Mode::Centred;
    result.geometry = QRect(screen.left() + (screen.width() - current.width()) / 2,
                            screen.top() + (screen.height() - current.height()) / 2,
                            current.width(), current.height());
  } else if (m == 1) {
    result.mode = RestoredPlacement::Mode::Maximized;
    result.geometry = current;
  } else {
    result.geometry = QRect(left, top, width, height);
  }
  return result;
}

void SaveRestoreFormPlacement(QWidget* form, bool save, int slot) {
  if (!form || slot < 0) return;
  auto& placements = Prefs.formPlacements;
  if (save) {
    if (placements.size() < static_cast<size_t>(slot) + 1) placements.resize(static_cast<size_t>(slot) + 1);
    form_size_struct& s = placements[static_cast<size_t>(slot)];
    s.maximized = form->isMaximized() ? 1 : 0;
    // A maximized window keeps the place it had before, so that it comes back there.
    const QRect normal = form->isMaximized() ? form->normalGeometry() : form->geometry();
    s.left = normal.left();
    s.top = normal.top();
    s.width = normal.width();
    s.height = normal.height();
    return;
  }
  const form_size_struct* stored =
      static_cast<size_t>(slot) < placements.size() ? &placements[static_cast<size_t>(slot)] : nullptr;
  // A window never placed has no place of its own yet (a new window sits at the screen's
  // corner, over the main window's menus): it opens over the window it belongs to.
  if (!stored && form->parentWidget()) {
    CentreOnParent(form);
    return;
  }
  const QRect current = form->geometry();
  const QRect wanted = stored ? QRect(stored->left, stored->top, std::max(stored->width, 1),
                                      std::max(stored->height, 1))
                              : current;
  const RestoredPlacement placement =
      ComputeRestoredPlacement(stored, current, ScreenAreaFor(wanted));
  switch (placement.mode) {
    case RestoredPlacement::Mode::Maximized: form->showMaximized(); break;
    case RestoredPlacement::Mode::Centred: form->move(placement.geometry.topLeft()); break;
    case RestoredPlacement::Mode::Geometry: form->setGeometry(placement.geometry); break;
  }
}

namespace {
// The available area of the screen showing most of `widget`'s window.
QRect ScreenAreaOf(const QWidget* widget) {
  return ScreenAreaFor(widget->window()->frameGeometry());
}
}  // namespace

QPoint ToolWindowPosition(const QRect& owner, int top, const QSize& tool, const QRect& screen) {
  constexpr int Gap = 4;
  const int y = std::max(top, screen.top());
  const int right = owner.right() + 1 + Gap;
  if (right + tool.width() <= screen.right() + 1) return QPoint(right, y);
  const int left = owner.left() - Gap - tool.width();
  if (left >= screen.left()) return QPoint(left, y);
  const int inside = std::min(owner.right(), screen.right()) + 1 - Gap - tool.width();
  return QPoint(std::max(inside, screen.left()), y);
}

void PlaceToolWindowBeside(QWidget* tool, const QWidget* owner, const QWidget* levelWith) {
  if (!tool || !owner) return;
  // A window never sized takes its own size as it is first shown: take it now, so that the
  // place found is for that size.
  if (!tool->testAttribute(Qt::WA_Resized)) tool->adjustSize();
  const int top = levelWith ? levelWith->mapToGlobal(QPoint(0, 0)).y() : owner->geometry().top();
  const QSize size = tool->frameGeometry().size().expandedTo(tool->minimumSizeHint());
  tool->move(ToolWindowPosition(owner->frameGeometry(), top, size, ScreenAreaOf(owner)));
}

QPoint CentredPosition(const QRect& over, const QRect& menus, const QSize& window, const QRect& screen) {
  int x = over.left() + (over.width() - window.width()) / 2;
  int y = over.top() + (over.height() - window.height()) / 2;
  x = std::max(screen.left(), std::min(x, screen.right() + 1 - window.width()));
  y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - window.height()));
  if (menus.isEmpty() || !QRect(QPoint(x, y), window).intersects(menus)) return QPoint(x, y);
  const int below = menus.bottom() + 1;
  const int above = menus.top() - window.height();
  if (below + window.height() <= screen.bottom() + 1) return QPoint(x, below);
  if (above >= screen.top()) return QPoint(x, above);
  return QPoint(x, std::max(below, screen.top()));
}

void CentreOnParent(QWidget* window) {
  const QWidget* parent = window ? window->parentWidget() : nullptr;
  if (!parent) return;
  // A window never sized takes its own size as it is first shown: take it now, so that the
  // place found is for that size.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  const QWidget* owner = parent->window();
  QRect menus;
  if (const auto* bar = owner->findChild<const QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
      bar && bar->isVisibleTo(owner))
    menus = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  window->move(CentredPosition(owner->frameGeometry(), menus, window->frameGeometry().size(),
                               ScreenAreaOf(parent)));
}
