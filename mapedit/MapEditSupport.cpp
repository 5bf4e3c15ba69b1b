#include "MapEditSupport.h"

#include "MainForm.h"
#include "MapGlobals.h"
#include "MapUndo.h"

#include <QAction>
#include <QAbstractButton>

void BindMapEditCommand(TMainForm& form, const char* objectName, std::function<void()> handler) {
  const QString name = QString::fromLatin1(objectName);
  if (auto* action = form.findChild<QAction*>(name))
    QObject::connect(action, &QAction::triggered, &form, [handler] { handler(); });
  else if (auto* button = form.findChild<QAbstractButton*>(name))
    QObject::connect(button, &QAbstractButton::clicked, &form, [handler] { handler(); });
}

void RecordMapEdit(const QString& caption) {
  PrepareGameUndo(-1, caption);
  RecordOrRestoreMapUndo(1);
  MapChanged = 1;
}

void MakeLayerActive(int slot) {
  if (slot < 0 || size_t(slot) >= MapLayers.size()) {
    ActiveLayer = -1;
    return;
  }
  ActiveLayer = slot;
  MapLayers[size_t(slot)].On = 1;
}
