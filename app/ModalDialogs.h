#pragma once
// Shows the program's own modal forms. Tests replace the runner so that a form is driven
// through its handlers instead of waiting in a modal loop.
#include <QDialog>
#include <functional>

// Shows the form modally; its result (the value its buttons close it with).
int RunModal(QDialog& form);
// The runner in use; tests install one of their own (and put back the one they replaced).
std::function<int(QDialog&)> SetModalRunner(std::function<int(QDialog&)> runner);
