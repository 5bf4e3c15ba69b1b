#pragma once
// Runs a piece of a test in a forked child whose address space may grow only by a set budget,
// so a test can show that a reader stays within a bounded amount of memory: an allocation past
// the budget fails in the child (a null image, std::bad_alloc or a crash) instead of passing
// unseen.
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>

// An address-space limit cannot work under AddressSanitizer: its shadow memory is address
// space reserved far beyond any budget, so every allocation in the child would fail.
#if defined(__SANITIZE_ADDRESS__)
#define QOR3_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR3_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef QOR3_ADDRESS_SANITIZER
constexpr bool MemoryBudgetAvailable = false;
#else
constexpr bool MemoryBudgetAvailable = true;
#endif

// First statement of a test that runs anything within a memory budget.
#define SKIP_WITHOUT_MEMORY_BUDGET()                                                   \
  if (!MemoryBudgetAvailable)                                                          \
  GTEST_SKIP() << "a memory budget (address-space limit) cannot work under "           \
                  "AddressSanitizer, whose shadow memory is reserved address space"

enum class BudgetRun { Passed, CheckFailed, Crashed };

// `body` runs in the child after the limit is set; its result is the child's verdict. Nothing
// the child changes reaches this process. Without a budget to set (see above) nothing runs and
// the verdict is Crashed, so a test that forgot to skip fails instead of passing unmeasured.
BudgetRun RunWithinMemoryBudget(size_t budgetBytes, const std::function<bool()>& body);

constexpr size_t MiB = 1024 * 1024;
