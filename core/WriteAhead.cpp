#include "WriteAhead.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // the system's number, for headers older than it
#endif

namespace {
// The helpers ready whole sections of the size the system maps with one page table, each
// helper its own section and none the reader's, so that no two of them wait on the same table.
constexpr uintptr_t kSection = uintptr_t(2) << 20;
// The reader's stretch without a gap from which the helpers are asked to ready ahead of it;
// they then keep four times that stretch ready (at least the next section, at most four).
constexpr uintptr_t kFirstAsk = uintptr_t(64) << 10;
constexpr uintptr_t kMostAhead = 4 * kSection;
constexpr unsigned kMostHelpers = 3;

uintptr_t SectionEnd(uintptr_t at) { return (at / kSection + 1) * kSection; }

uintptr_t PageSize() {
  static const uintptr_t size = [] {
    const long answer = sysconf(_SC_PAGESIZE);
    return answer > 0 ? uintptr_t(answer) : uintptr_t(4096);
  }();
  return size;
}
// Whether every page from `start` (a page's start) on for `bytes` is in memory already, as
// those of a block used before are: there is nothing to ready then.
bool AllInMemory(uintptr_t start, uintptr_t bytes, uintptr_t page) {
  std::vector<unsigned char> resident((bytes + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(start), bytes, resident.data()) != 0) return false;
  return std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; });
}
}  // namespace

WriteAhead::WriteAhead(void* block, size_t bytes) {
  if (!block || bytes < kSmallestBlock) return;
  const uintptr_t page = PageSize();
  const auto first = reinterpret_cast<uintptr_t>(block);
  start_ = (first + page - 1) / page * page;
  end_ = (first + bytes) / page * page;
  if (end_ <= start_) return;
  if (AllInMemory(start_, end_ - start_, page)) return;
  runStart_ = reached_ = asked_ = claimed_ = start_;
  trigger_ = start_;
}

WriteAhead::~WriteAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void WriteAhead::advance(uintptr_t first, uintptr_t last) {
  const uintptr_t page = PageSize();
  const uintptr_t here = std::max(first / page * page, start_);
  if (here >= end_) {
    trigger_ = UINTPTR_MAX;  // the rest is the block's last part of a page
    return;
  }
  // A page past everything written or asked for starts a new stretch.
  if (here > std::max(reached_, asked_)) runStart_ = here;
  reached_ = std::max(reached_, std::min(end_, last / page * page + page));
  const uintptr_t run = reached_ - runStart_;
  if (run < kFirstAsk) {
    trigger_ = reached_;
    return;
  }
  const uintptr_t lead = std::min(kMostAhead, std::max(kSection, 4 * run));
  const uintptr_t wanted = std::min(end_, SectionEnd(reached_ + lead - 1));
  if (wanted > asked_) ask(wanted);
  // Asked again as the reader enters its next section.
  trigger_ = std::min(end_, SectionEnd(here));
}

void WriteAhead::ask(uintptr_t end) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    asked_ = end;
    // What the reader has written past needs no helper, nor does the section it writes in.
    claimed_ = std::max(claimed_, std::min(end_, SectionEnd(reached_ - 1)));
    if (unable_) return;
  }
  if (helpers_.empty()) {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = cores > 1 ? std::min(cores - 1, kMostHelpers) : 0;
    try {
      for (unsigned i = 0; i < count; ++i) helpers_.emplace_back([this] { help(); });
    } catch (...) {
      // No more threads to be had: those started help, or the reader faults its own pages.
    }
    if (helpers_.empty()) {
      const std::lock_guard<std::mutex> lock(mutex_);
      unable_ = true;
      return;
    }
  }
  work_.notify_all();
}

void WriteAhead::help() {
  for (;;) {
    uintptr_t from = 0, to = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return stopping_ || unable_ || claimed_ < asked_; });
      if (stopping_ || unable_) return;
      from = claimed_;
      to = std::min(asked_, SectionEnd(from));
      claimed_ = to;
      ++busy_;
    }
    const bool readied = madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
      if (!readied) unable_ = true;  // an older system, or no memory: the reader faults its own
      if (busy_ == 0 && (unable_ || claimed_ >= asked_)) done_.notify_all();
    }
  }
}

void WriteAhead::waitUntilReady() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0 && (unable_ || helpers_.empty() || claimed_ >= asked_); });
}
