#include "HexLists.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {
// From this size on a block is mapped from the system on its own: its pages stay unused until
// written, and it goes back whole when released. Smaller blocks come from the heap.
constexpr size_t kMappedBlock = size_t(1) << 20;
}  // namespace

void* AllocateZeroedHexStorage(size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes >= kMappedBlock) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    // A layer being read writes its lists front to back: in large pages that is a few hundred
    // first uses of memory instead of thousands. Pages never written still take no memory.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
  }
  void* block = std::calloc(1, bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

void ReleaseZeroedHexStorage(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes >= kMappedBlock)
    munmap(block, bytes);
  else
    std::free(block);
}
