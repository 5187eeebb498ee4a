// Freed pictures leave the process: large blocks are mapped apart from the
// heap, and free pages of the heap go back on request.
#include "engine/base/Memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long residentKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// Written through, so that every page is resident (and the block is used).
void* touched(size_t bytes) {
  auto* p = static_cast<volatile unsigned char*>(std::malloc(bytes));
  for (size_t i = 0; p && i < bytes; i += 4096) p[i] = 1;
  return const_cast<unsigned char*>(p);
}

constexpr size_t kMb = 1024 * 1024;

bool glibcAllocator() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

}  // namespace

TEST(Memory, FreedLargeBlocksLeaveTheProcess) {
  if (!glibcAllocator()) GTEST_SKIP() << "only glibc's allocator keeps freed blocks this way";
  engine::mapLargeBlocksApart();
  // Freeing a mapped 8 MB block is what raises glibc's own threshold, after
  // which the 2 MB pictures below would come from the heap and stay.
  std::free(touched(8 * kMb));
  long before = residentKb();
  std::vector<void*> pictures, pins;
  for (int i = 0; i < 16; ++i) {
    pictures.push_back(touched(2 * kMb));
    pins.push_back(touched(3000));  // what a screen keeps, between them in the heap
  }
  ASSERT_GT(residentKb() - before, 30 * 1024);
  for (void* p : pictures) std::free(p);
  EXPECT_LT(residentKb() - before, 4 * 1024);
  for (void* p : pins) std::free(p);
}

TEST(Memory, FreePagesOfTheHeapGoBackOnRequest) {
  if (!glibcAllocator()) GTEST_SKIP() << "only glibc's allocator keeps freed blocks this way";
  std::vector<void*> small;
  for (int i = 0; i < 4000; ++i) small.push_back(touched(8 * 1024));
  void* pin = touched(64);
  long full = residentKb();
  for (void* p : small) std::free(p);
  engine::giveBackFreePages();
  EXPECT_LT(residentKb(), full - 24 * 1024);  // of 32 MB freed
  std::free(pin);
}
