/*
 * Keeps the running edition and derives the titles from it; ConfiguredEdition only answers and
 * leaves Edition as it is, so storing the result is up to the caller.
 */
#include "Edition.h"

#include <QByteArray>
#include <QtGlobal>

int Edition = QOR3_DEFAULT_EDITION;

int ConfiguredEdition() {
  bool ok = false;
  const int fromEnvironment = qEnvironmentVariableIntValue("QOR3_EDITION", &ok);
  // An unset or non-numeric variable clears ok; 0 or 5 is out of range and also gives the build's
  // edition.
  if (ok && fromEnvironment >= 1 && fromEnvironment <= 4) return fromEnvironment;
  return QOR3_DEFAULT_EDITION;
}

QString ApplicationTitle() {
  switch (Edition) {
    case 1: return QStringLiteral("QOR3");
    case 2: return QStringLiteral("Vantrel");
    case 3: return QStringLiteral("Tessaron");
    case 4: return QStringLiteral("QOR3 Pro");
  }
  return QStringLiteral("QOR3");
}

QString NothingOpenStatus() { return Edition == 3 ? QString() : ApplicationTitle(); }
