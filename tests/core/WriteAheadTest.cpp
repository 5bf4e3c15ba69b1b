// Readying a block's pages ahead of its reader: what is readied (counted with mincore, which
// tells the pages of a mapping that are in memory), and that no byte changes.
#include "WriteAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

const size_t kPage = size_t(sysconf(_SC_PAGESIZE));

// A fresh mapping in small pages only, so that the pages in memory are those written or readied.
class Block {
 public:
  explicit Block(size_t bytes) : bytes_(bytes) {
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped != MAP_FAILED) {
      data_ = static_cast<unsigned char*>(mapped);
      madvise(data_, bytes_, MADV_NOHUGEPAGE);
    }
  }
  ~Block() {
    if (data_) munmap(data_, bytes_);
  }
  unsigned char* data() const { return data_; }
  size_t pagesInMemory() const {
    std::vector<unsigned char> in((bytes_ + kPage - 1) / kPage);
    if (mincore(data_, bytes_, in.data()) != 0) return SIZE_MAX;
    size_t count = 0;
    for (const unsigned char page : in) count += page & 1;
    return count;
  }

 private:
  unsigned char* data_ = nullptr;
  size_t bytes_;
};

// Whether this system readies pages when asked; older ones refuse, and their readers fault
// their own pages.
bool SystemReadiesPages() {
  Block probe(kPage);
  return probe.data() && madvise(probe.data(), kPage, MADV_POPULATE_WRITE) == 0;
}

constexpr size_t kMB = size_t(1) << 20;

// The reader writes its first megabyte, page after page: pages past it are made ready, within
// four times what it wrote or the next 2 MB section (rounded out to the sections the helpers
// take), and reading them finds zeros; what the reader wrote is all there.
TEST(WriteAhead, ReadiesPagesAheadOfAReaderThatKeepsWritingWithinABound) {
  if (!SystemReadiesPages()) GTEST_SKIP() << "this system cannot ready pages (MADV_POPULATE_WRITE)";
  const size_t bytes = 32 * kMB;
  Block block(bytes);
  ASSERT_TRUE(block.data());
  WriteAhead ahead(block.data(), bytes);
  const size_t written = kMB;
  for (size_t i = 0; i < written; i += 64) {
    ahead.writing(block.data() + i);
    std::memset(block.data() + i, int(i / 64 % 251) + 1, 64);
  }
  ahead.waitUntilReady();
  const size_t pages = block.pagesInMemory();
  EXPECT_GE(pages * kPage, written + kMB) << "nothing was readied ahead of the reader";
  EXPECT_LE(pages * kPage, written + std::max(4 * written, 2 * kMB) + 2 * kMB) << "readied too far ahead";
  for (size_t i = 0; i < written; i += 64) ASSERT_EQ(block.data()[i + 63], i / 64 % 251 + 1) << i;
  for (size_t i = written; i < bytes; i += kPage) ASSERT_EQ(block.data()[i], 0) << i;
}

// A reader that writes here and there, never two pages in a row, or in short runs with wide
// gaps, gets no page it did not write to.
TEST(WriteAhead, AReaderWritingHereAndThereGetsNoPageItDidNotWrite) {
  if (!SystemReadiesPages()) GTEST_SKIP() << "this system cannot ready pages (MADV_POPULATE_WRITE)";
  struct Pattern {
    const char* name;
    size_t run;  // pages written in a row
    size_t gap;  // pages passed over after them
  };
  for (const Pattern pattern : {Pattern{"every third page", 1, 2}, Pattern{"short runs", 8, 24}}) {
    SCOPED_TRACE(pattern.name);
    const size_t bytes = 16 * kMB;
    Block block(bytes);
    ASSERT_TRUE(block.data());
    size_t writtenPages = 0;
    {
      WriteAhead ahead(block.data(), bytes);
      for (size_t page = 0; page < bytes / kPage; page += pattern.run + pattern.gap)
        for (size_t k = 0; k < pattern.run && page + k < bytes / kPage; ++k) {
          unsigned char* at = block.data() + (page + k) * kPage + 100;
          ahead.writing(at, 16);
          std::memset(at, 7, 16);
          ++writtenPages;
        }
      ahead.waitUntilReady();
    }
    EXPECT_EQ(block.pagesInMemory(), writtenPages);
  }
}

// A reader that writes a large block through to its end: the block holds just what it wrote,
// whether it wrote in runs of values or one at a time, and the helpers still at work when it
// is done are waited for before the block is let go.
TEST(WriteAhead, ABlockWrittenThroughHoldsWhatTheReaderWrote) {
  const size_t count = 6 * kMB / sizeof(int32_t) + 3;
  for (const size_t run : {size_t(1), size_t(16384)}) {
    SCOPED_TRACE(run);
    std::vector<int32_t> values;
    values.reserve(count);
    {
      WriteAhead ahead(values.data(), count * sizeof(int32_t));
      for (size_t i = 0; i < count; i += run) {
        const size_t take = std::min(run, count - i);
        ahead.writing(values.data() + i, take * sizeof(int32_t));
        for (size_t k = 0; k < take; ++k) values.push_back(int32_t((i + k) * 2654435761u));
      }
    }
    ASSERT_EQ(values.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(values[i], int32_t(i * 2654435761u)) << i;
  }
}

size_t ThreadsOfThisProcess() {
  size_t count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
  }
  return count;
}

// A block whose pages are all in memory already (one an array used before gives back) has
// nothing to ready: no helper is started however far the reader writes, and the block holds
// what it wrote. One page short of that, the helpers ready the rest as before.
TEST(WriteAhead, ABlockInMemoryAlreadyStartsNoHelper) {
  if (!SystemReadiesPages()) GTEST_SKIP() << "this system cannot ready pages (MADV_POPULATE_WRITE)";
  const size_t bytes = 8 * kMB;
  Block block(bytes);
  ASSERT_TRUE(block.data());
  std::memset(block.data(), 1, bytes);
  const size_t threads = ThreadsOfThisProcess();
  ASSERT_GT(threads, 0u);
  {
    WriteAhead ahead(block.data(), bytes);
    for (size_t i = 0; i < bytes; i += 64) {
      ahead.writing(block.data() + i);
      block.data()[i] = uint8_t(i / 64 % 249);
    }
    // Helpers, once started, stay until the WriteAhead goes.
    EXPECT_EQ(ThreadsOfThisProcess(), threads) << "a helper was started";
  }
  for (size_t i = 0; i < bytes; i += 64) ASSERT_EQ(block.data()[i], uint8_t(i / 64 % 249)) << i;

  if (std::thread::hardware_concurrency() < 2) return;  // no helpers on one processor
  Block partly(bytes);
  ASSERT_TRUE(partly.data());
  std::memset(partly.data(), 1, bytes - kPage);  // the last page not yet used
  {
    WriteAhead ahead(partly.data(), bytes);
    for (size_t i = 0; i < 4 * kMB; i += 64) ahead.writing(partly.data() + i);
    ahead.waitUntilReady();
    EXPECT_GT(ThreadsOfThisProcess(), threads) << "a block not all in memory was left to fault";
  }
  EXPECT_EQ(partly.pagesInMemory() * kPage, bytes);
}

}  // namespace
