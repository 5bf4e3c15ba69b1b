#include "HexLists.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {
// From this size on a block is mapped from the system on its own: its pages stay unused until
// written, and it goes back whole when released. Smaller blocks come from the heap.
constexpr size_t kMappedBlock = size_t(1) << 20;
// The size of a large page. A system that backs memory with large pages unasked does so only
// for the large-page-aligned stretches of a mapping; the rest goes in small pages.
constexpr size_t kLargePage = size_t(2) << 20;

size_t MappedLength(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
}  // namespace

void* AllocateZeroedHexStorage(size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes >= kMappedBlock) {
    if (bytes > SIZE_MAX - 2 * kLargePage) throw std::bad_alloc();
    // Whole large pages, mapped one longer than wanted and then trimmed to a large-page
    // boundary at both ends, so that every page of the block can be a large one where the
    // system gives them.
    const size_t length = MappedLength(bytes);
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

void ReleaseZeroedHexStorage(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes >= kMappedBlock)
    munmap(block, MappedLength(bytes));
  else
    std::free(block);
}
