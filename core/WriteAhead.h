#pragma once
// Readies the pages of a large block that a reader fills from its start towards its end, a
// little ahead of the reader and on helper threads. The first write to a page of fresh memory
// costs the system a page fault (finding, zeroing and mapping the page); on a large map's
// layers the faults cost more than parsing the file, and other cores can take them while the
// reader parses.
//
// Pages are readied only ahead of a reader that writes page after page (64 KB without a gap),
// and not further ahead than four times what it has written so, rounded up to a 2 MB section
// of the block, nor past the next four sections: a layer written here and there costs the
// memory it would have cost anyway, and a dense stretch that stops wastes little. Readying
// changes no byte of the block. Small blocks, and systems that cannot ready pages, are left to
// fault as they are written.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class WriteAhead {
 public:
  // `block` is memory of this process, `bytes` long, that nothing else writes while this lives.
  WriteAhead(void* block, size_t bytes);
  // Waits for the pages being readied at that moment; those only asked for are let go.
  ~WriteAhead();
  WriteAhead(const WriteAhead&) = delete;
  WriteAhead& operator=(const WriteAhead&) = delete;

  // The reader is about to write at `at`, inside the block and at or after its last write.
  void writing(const void* at) {
    const auto byte = reinterpret_cast<uintptr_t>(at);
    if (byte >= trigger_) advance(byte, byte);
  }
  // The same for the `bytes` bytes from `at` on, written in one go.
  void writing(const void* at, size_t bytes) {
    const auto byte = reinterpret_cast<uintptr_t>(at);
    if (bytes > 0 && byte + bytes > trigger_) advance(byte, byte + bytes - 1);
  }

  // Waits until every page asked for so far is ready: for tests that look at what was readied.
  void waitUntilReady();

  // From this size on a block is readied ahead of its reader.
  static constexpr size_t kSmallestBlock = size_t(1) << 20;

 private:
  void advance(uintptr_t first, uintptr_t last);
  void ask(uintptr_t end);
  void help();

  uintptr_t start_ = 0;  // the first whole page of the block
  uintptr_t end_ = 0;    // the end of its last whole page
  uintptr_t trigger_ = UINTPTR_MAX;  // the reader's next write from which `advance` must look
  uintptr_t runStart_ = 0;  // where the reader's present stretch without a gap began
  uintptr_t reached_ = 0;   // the end of the page the reader last wrote to
  uintptr_t asked_ = 0;     // the end of what the helpers were asked to ready

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  uintptr_t claimed_ = 0;  // the end of what the helpers have taken on (up to `asked_`)
  int busy_ = 0;           // helpers readying a piece just now
  bool stopping_ = false;
  bool unable_ = false;    // the system cannot ready pages
  std::vector<std::thread> helpers_;
};
