#include "StandardShortcuts.h"

#include "CommandNames.h"
#include "ToolWindowKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

struct ShortcutUse {
  const char* objects;  // separated by blanks; "Parent.Child" holds only inside that parent
  QKeySequence::StandardKey key;
};

// The desktop's keys for a standard command; where the platform names none (save as and quit
// have no keys on some), the keys the common Linux desktops use.
QList<QKeySequence> KeysFor(QKeySequence::StandardKey key) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (!keys.isEmpty()) return keys;
  switch (key) {
    case QKeySequence::SaveAs: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    case QKeySequence::Quit: return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    case QKeySequence::Close: return {QKeySequence(Qt::CTRL | Qt::Key_W)};
    case QKeySequence::HelpContents: return {QKeySequence(Qt::Key_F1)};
    default: return {};
  }
}

constexpr ShortcutUse kShortcutUses[] = {
    // The main window.
    {"OpenMapFile1", QKeySequence::Open},
    {"MM_SaveMap", QKeySequence::Save},
    {"MM_SaveMapAs", QKeySequence::SaveAs},
    {"MM_CloseMap", QKeySequence::Close},
    {"Exit1", QKeySequence::Quit},
    {"UnDoIt", QKeySequence::Undo},
    {"MM_PrintMap", QKeySequence::Print},
    {"QZmP", QKeySequence::ZoomIn},
    {"QZmM", QKeySequence::ZoomOut},
    // The design panels' help pages.
    {"btnHelp", QKeySequence::HelpContents},
    // The symbol editor.
    {"SE_SaveSet", QKeySequence::Save},
    {"SE_SaveSetAs", QKeySequence::SaveAs},
    {"SE_CloseSet", QKeySequence::Close},
    {"TDsnPnl_Symbols.UnDoBtn", QKeySequence::Undo},
    {"ZmLvPls", QKeySequence::ZoomIn},
    {"ZmLvMin", QKeySequence::ZoomOut},
    // The geomorphic map builder, a window of its own made after the main window.
    {"TRIDUdaBuilder.Button3", QKeySequence::Open},
    {"TRIDUdaBuilder.Button2", QKeySequence::Save},
    {"TRIDUdaBuilder.Help1", QKeySequence::HelpContents},
};

const CommandTable<QKeySequence::StandardKey>& KeysByName() {
  static const CommandTable<QKeySequence::StandardKey> table = [] {
    CommandTable<QKeySequence::StandardKey> byName;
    for (const ShortcutUse& use : kShortcutUses) byName.add(use.objects, use.key);
    return byName;
  }();
  return table;
}

// The keys act for the button while the user could click it (shown and enabled, in the
// active window), so the help buttons of panels that are not shown do not compete for them.
void GiveButtonKeys(QAbstractButton* button, QKeySequence::StandardKey key) {
  const QList<QKeySequence> keys = KeysFor(key);
  const QString shortcutName = button->objectName() + QStringLiteral("Keys");
  if (keys.isEmpty() || button->findChild<QShortcut*>(shortcutName, Qt::FindDirectChildrenOnly)) return;
  auto* shortcut = new QShortcut(button);
  shortcut->setObjectName(shortcutName);
  shortcut->setKeys(keys);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, button, [button] {
    if (button->isEnabled()) button->click();
  });
  const QString named = keys.first().toString(QKeySequence::NativeText);
  QString hint = button->toolTip();
  if (hint.isEmpty()) hint = button->text().remove(QLatin1Char('&')).trimmed();
  if (!hint.contains(named)) button->setToolTip(hint + QStringLiteral(" (") + named + QLatin1Char(')'));
}

}  // namespace

void ApplyStandardShortcuts(QWidget* root, bool claimInToolWindow) {
  const auto& table = KeysByName();
  for (QAction* action : root->findChildren<QAction*>())
    if (const auto* key = table.find(action)) action->setShortcuts(KeysFor(*key));
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
    if (const auto* key = table.find(button)) GiveButtonKeys(button, *key);
  if (claimInToolWindow && root->window()->windowType() == Qt::Tool)
    ClaimToolWindowKeys(root->window());
}
