/*
 * Both checks share one helper, which passes at once when a set of the kind is loaded and
 * otherwise offers to load one.
 */
#include "SymbolSetChecks.h"

#include "DialogSeam.h"
#include "PlayersAndValues.h"
#include "SymbolSetOpening.h"

namespace {
bool EnsureSetOfKind(int kind, const QString& caption, const QString& what) {
  if (HasUnitSymbolSetOfKind(kind)) return true;
  // A line feed then a carriage return, as the message has always been written.
  const int answer = ShowMessageDialog(
      caption, what + QStringLiteral(" symbol sets have not been loaded.\n\rWould you like to load one now?"),
      QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No"));
  // Answer 2 is No, the second button. Any other answer goes on to the chooser, whose result
  // decides.
  if (answer == 2) return false;
  return ChooseAndAddUnitSet(kind) == 1;
}
}  // namespace

bool EnsureUnitSymbolSet() {
  return EnsureSetOfKind(2, QStringLiteral("Unit Symbol Sets"), QStringLiteral("Unit"));
}

bool EnsureCardSymbolSet() {
  return EnsureSetOfKind(3, QStringLiteral("Card Symbol Sets"), QStringLiteral("Card"));
}
