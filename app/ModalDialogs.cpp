/*
 * Runs modal forms through one replaceable function, built on first use with exec() as its
 * default; installing another hands back the one before.
 */
#include "ModalDialogs.h"

namespace {
std::function<int(QDialog&)>& Runner() {
  static std::function<int(QDialog&)> runner = [](QDialog& form) { return form.exec(); };
  return runner;
}
}  // namespace

int RunModal(QDialog& form) { return Runner()(form); }

std::function<int(QDialog&)> SetModalRunner(std::function<int(QDialog&)> runner) {
  std::function<int(QDialog&)> previous = Runner();
  Runner() = std::move(runner);
  return previous;
}
