/*
 * Forks a child, caps its address space, runs the body there and turns the child's exit status
 * into the parent's verdict.
 */
#include "MemoryBudget.h"

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <exception>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The process's current address-space size in bytes (first field of /proc/self/statm).
size_t AddressSpaceInUse() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QByteArray pages = statm.readAll().split(' ').value(0);
  return size_t(pages.toULongLong()) * size_t(sysconf(_SC_PAGESIZE));
}
}  // namespace

BudgetRun RunWithinMemoryBudget(size_t budgetBytes, const std::function<bool()>& body) {
  if (!MemoryBudgetAvailable) {
    std::fprintf(stderr, "RunWithinMemoryBudget: no budget can be set in this build\n");
    return BudgetRun::Crashed;
  }
  // Text still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return BudgetRun::Crashed;
  if (child == 0) {
    // The cap counts memory inherited from the parent: with 300 MiB in use, a 64 MiB budget gives
    // 364 MiB.
    const rlim_t limit = AddressSpaceInUse() + budgetBytes;
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_AS, &cap);
    int verdict = 2;
    try {
      verdict = body() ? 0 : 1;
    } catch (const std::exception&) {
      verdict = 2;
    }
    // Skips the exit handlers and static destructors inherited from the parent.
    _exit(verdict);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return BudgetRun::Crashed;
  switch (WEXITSTATUS(status)) {
    case 0: return BudgetRun::Passed;
    case 1: return BudgetRun::CheckFailed;
    default: return BudgetRun::Crashed;
  }
}
