#include "WindowPlacement.h"

#include "Preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
