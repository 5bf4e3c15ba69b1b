#include "EmptyMenus.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace {

const char* HiddenAsEmpty = "qor3HiddenAsEmpty";

bool HasShownItem(const QMenu* menu) {
  for (const QAction* action : menu->actions())
    if (action->isVisible() && !action->isSeparator()) return true;
  return false;
}

// Hides the menu's entry when it has nothing to show; shows it again only when it was hidden
// here, so a menu the program hid keeps its state.
void Update(QMenu* menu) {
  QAction* entry = menu->menuAction();
  if (HasShownItem(menu)) {
    if (entry->property(HiddenAsEmpty).toBool()) {
      entry->setProperty(HiddenAsEmpty, false);
      entry->setVisible(true);
    }
  } else if (entry->isVisible()) {
    entry->setProperty(HiddenAsEmpty, true);
    entry->setVisible(false);
  }
}

class EmptyMenuWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::ActionChanged || type == QEvent::ActionAdded || type == QEvent::ActionRemoved)
      Update(static_cast<QMenu*>(watched));
    return false;
  }
};

}  // namespace

void HideEmptyMenus(QWidget* root) {
  const QString name = QStringLiteral("EmptyMenuWatcher");
  QObject* watcher = root->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  if (!watcher) {
    watcher = new EmptyMenuWatcher(root);
    watcher->setObjectName(name);
  }
  for (QMenu* menu : root->findChildren<QMenu*>()) {
    menu->removeEventFilter(watcher);
    menu->installEventFilter(watcher);
    Update(menu);
  }
}
