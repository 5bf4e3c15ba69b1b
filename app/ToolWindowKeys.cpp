#include "ToolWindowKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {

const char* ClaimsKeys = "qor3ClaimsKeys";

// The command of the window the key would act on (enabled, and for a button shown), else null.
QObject* CommandFor(QWidget* window, const QKeySequence& pressed) {
  for (QAction* action : window->findChildren<QAction*>())
    if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
  for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
    auto* button = qobject_cast<QAbstractButton*>(shortcut->parent());
    if (button && button->isEnabled() && button->isVisible() && shortcut->keys().contains(pressed))
      return button;
  }
  return nullptr;
}

// Claims the key as the shortcut override (so no shortcut of the owner gets it) and acts on the
// key press that follows.
class ToolWindowKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* window = widget->window();
    if (!window->property(ClaimsKeys).toBool() || QApplication::activeWindow() != window) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QObject* command = CommandFor(window, QKeySequence(key->keyCombination()));
    if (!command) return false;
    event->accept();
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
      if (auto* action = qobject_cast<QAction*>(command)) action->trigger();
      else static_cast<QAbstractButton*>(command)->click();
    }
    return true;
  }
};

}  // namespace

void ClaimToolWindowKeys(QWidget* window) {
  static QPointer<ToolWindowKeyFilter> filter;
  if (!window || !qApp) return;
  window->setProperty(ClaimsKeys, true);
  if (filter) return;
  filter = new ToolWindowKeyFilter(qApp);
  qApp->installEventFilter(filter);
}
