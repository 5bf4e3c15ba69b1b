#pragma once
// Runs a piece of a test in a forked child whose address space may grow only by a set budget,
// so a test can show that a reader stays within a bounded amount of memory: an allocation past
// the budget fails in the child (a null image, std::bad_alloc or a crash) instead of passing
// unseen.
#include <cstddef>
#include <functional>

enum class BudgetRun { Passed, CheckFailed, Crashed };

// `body` runs in the child after the limit is set; its result is the child's verdict. Nothing
// the child changes reaches this process.
BudgetRun RunWithinMemoryBudget(size_t budgetBytes, const std::function<bool()>& body);

constexpr size_t MiB = 1024 * 1024;
