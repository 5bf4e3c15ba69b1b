#include "ReadableFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

namespace {
// Installed families by their lower-case names; read once, as the font list is fixed for a run.
const QHash<QString, QString>& InstalledFamilies() {
  static const QHash<QString, QString> families = [] {
    QHash<QString, QString> byName;
    for (const QString& family : QFontDatabase::families()) byName.insert(family.toLower(), family);
    return byName;
  }();
  return families;
}

QString SansFamily() {
  static const QString sans = [] {
    // Faces made to stand in for the usual Windows sans faces come first.
    for (const char* name : {"Arial", "Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans",
                             "FreeSans", "Nimbus Sans", "Helvetica"}) {
      const auto it = InstalledFamilies().constFind(QString::fromLatin1(name).toLower());
      if (it != InstalledFamilies().constEnd()) return *it;
    }
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    return QFontInfo(font).family();
  }();
  return sans;
}
}  // namespace

QString ReadableFontFamily(const QString& wanted) {
  // Without a GUI application there is no font list to ask.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return wanted;
  const auto it = InstalledFamilies().constFind(wanted.toLower());
  return it != InstalledFamilies().constEnd() ? *it : SansFamily();
}

QFont ReadableFont(QFont font) {
  font.setFamily(ReadableFontFamily(font.family()));
  return font;
}
