#pragma once
// A table from the object names of commands (buttons, menu items) to what they get. A name may
// be qualified by the object name of one of the command's parents ("TRIDUdaBuilder.Button3"),
// for names that several forms use for different things; the qualified entry wins. Only parents
// within the command's window count.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QWidget>

template <class Value>
class CommandTable {
 public:
  // Adds `value` under each of `names` (separated by blanks).
  void add(const char* names, const Value& value) {
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      byName_.insert(name, value);
      const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
      if (dot >= 0) qualified_.insert(name.mid(dot + 1));
    }
  }

  // The entry for the command, or null.
  const Value* find(const QObject* command) const {
    const QString name = command->objectName();
    if (name.isEmpty()) return nullptr;
    // Most commands are asked for by every window that shows them: only a name some entry
    // qualifies needs its parents' names.
    if (!qualified_.contains(name)) {
      const auto it = byName_.constFind(name);
      return it != byName_.constEnd() ? &it.value() : nullptr;
    }
    // Parents within the command's own window: a dialog's buttons are not its owner's.
    for (const QObject* parent = command->parent(); parent; parent = parent->parent()) {
      if (!parent->objectName().isEmpty()) {
        const auto it = byName_.constFind(parent->objectName() + QLatin1Char('.') + name);
        if (it != byName_.constEnd()) return &it.value();
      }
      if (parent->isWidgetType() && static_cast<const QWidget*>(parent)->isWindow()) break;
    }
    const auto it = byName_.constFind(name);
    return it != byName_.constEnd() ? &it.value() : nullptr;
  }

 private:
  QHash<QString, Value> byName_;
  QSet<QString> qualified_;  // the bare names of the qualified entries
};
