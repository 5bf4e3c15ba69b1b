#include "HexLists.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sys/mman.h>

namespace {
// From this size on a block is mapped from the system on its own: its pages stay unused until
// written, and it goes back whole when released (or is kept, zeroed, for the next array of its
// length). Smaller blocks come from the heap.
constexpr size_t kMappedBlock = size_t(1) << 20;
// The size of a large page. A system that backs memory with large pages unasked does so only
// for the large-page-aligned stretches of a mapping; the rest goes in small pages.
constexpr size_t kLargePage = size_t(2) << 20;

size_t MappedLength(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

// Mapped blocks given back zeroed, kept for the next arrays of their length. Reading a map
// makes its layers while the open map's are still there, then lets those go: the next read of
// a map of that size takes their blocks, whose pages are in memory already, instead of fresh
// ones that take a first use (a page fault) every 4 KB, which cost more than the parsing.
// Kept up to a bound, the newest first; past it the oldest goes back to the system.
class KeptBlocks {
 public:
  // Enough for the list layers of two large maps (a million hexes): only the pages that a
  // layer wrote take memory while kept.
  static constexpr size_t kMostBlocks = 16;
  static constexpr size_t kMostBytes = size_t(256) << 20;

  void* take(size_t length) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = count_; i-- > 0;) {
      if (blocks_[i].length != length) continue;
      void* block = blocks_[i].block;
      bytes_ -= length;
      for (size_t j = i + 1; j < count_; ++j) blocks_[j - 1] = blocks_[j];
      --count_;
      return block;
    }
    return nullptr;
  }

  // False when the block is larger than all that may be kept; the caller then unmaps it.
  bool keep(void* block, size_t length) noexcept {
    if (length > kMostBytes) return false;
    Block dropped[kMostBlocks];
    size_t drops = 0;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      while (count_ == kMostBlocks || bytes_ + length > kMostBytes) {
        dropped[drops++] = blocks_[0];
        bytes_ -= blocks_[0].length;
        for (size_t j = 1; j < count_; ++j) blocks_[j - 1] = blocks_[j];
        --count_;
      }
      blocks_[count_++] = {block, length};
      bytes_ += length;
    }
    for (size_t i = 0; i < drops; ++i) munmap(dropped[i].block, dropped[i].length);
    return true;
  }

  void giveBack() noexcept {
    Block all[kMostBlocks];
    size_t count = 0;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      count = count_;
      for (size_t i = 0; i < count; ++i) all[i] = blocks_[i];
      count_ = 0;
      bytes_ = 0;
    }
    for (size_t i = 0; i < count; ++i) munmap(all[i].block, all[i].length);
  }

 private:
  struct Block {
    void* block = nullptr;
    size_t length = 0;
  };
  std::mutex mutex_;
  Block blocks_[kMostBlocks];
  size_t count_ = 0;
  size_t bytes_ = 0;  // the kept blocks' mapped length
};

KeptBlocks& Kept() {
  // Never destroyed: arrays held by other statics give their blocks back as the program ends.
  static KeptBlocks* const kept = new KeptBlocks;
  return *kept;
}
}  // namespace

void* AllocateZeroedHexStorage(size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes >= kMappedBlock) {
    if (bytes > SIZE_MAX - 2 * kLargePage) throw std::bad_alloc();
    const size_t length = MappedLength(bytes);
    if (void* kept = Kept().take(length)) return kept;
    // Whole large pages, mapped one longer than wanted and then trimmed to a large-page
    // boundary at both ends, so that every page of the block can be a large one where the
    // system gives them.
    void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > start) munmap(mapped, aligned - start);
    if (const size_t tail = start + kLargePage - aligned; tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Large pages are not asked for (madvise MADV_HUGEPAGE): measured on a map of a million
    // hexes, they halve the usual first open, but a first use of a large page can wait for the
    // system to find or make one, and every so often an open took five to eight times its usual
    // time. Small pages keep each open within a little of the others.
    return reinterpret_cast<void*>(aligned);
  }
  void* block = std::calloc(1, bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

bool KeepsZeroedHexStorage(size_t bytes) noexcept { return bytes >= kMappedBlock; }

void ReleaseZeroedHexStorage(void* block, size_t bytes, bool zeroed) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes < kMappedBlock) {
    std::free(block);
    return;
  }
  const size_t length = MappedLength(bytes);
  if (!zeroed || !Kept().keep(block, length)) munmap(block, length);
}

void GiveBackKeptHexStorage() noexcept { Kept().giveBack(); }
