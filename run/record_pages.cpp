#include "run/record_pages.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korva {

size_t page_size() {
  static const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

namespace {

// The page-table scan of /proc/self/pagemap, as the kernel defines it (the build's kernel headers
// may predate it): ranges of pages that share their categories.
struct PageRegion {
  uint64_t start;
  uint64_t end;
  uint64_t categories;
};
struct PageScanRequest {
  uint64_t size;
  uint64_t flags;
  uint64_t start;
  uint64_t end;
  uint64_t walkEnd;
  uint64_t regions;
  uint64_t regionCapacity;
  uint64_t maxPages;
  uint64_t categoryInverted;
  uint64_t categoryMask;
  uint64_t categoryAnyOfMask;
  uint64_t returnMask;
};
constexpr unsigned long kPageScanRequest = _IOWR('f', 16, PageScanRequest);
constexpr uint64_t kPageInMemory = uint64_t{1} << 3;
constexpr uint64_t kPageSwapped = uint64_t{1} << 4;
constexpr uint64_t kPageIsZeroPage = uint64_t{1} << 5;

// The process's page map, opened once. The descriptor belongs to the process that opened it, so a
// child made by fork drops it and opens its own.
constexpr int kNotOpened = -2;
constexpr int kUnavailable = -1;
std::atomic<int> pageMap{kNotOpened};

void forget_page_map_in_child() {
  const int fd = pageMap.exchange(kNotOpened);
  if (fd >= 0) ::close(fd);
}

// Whether the kernel knows the scan: an older one has no requests on the page map at all.
bool knows_page_table_scan(int fd) {
  PageScanRequest probe{};
  probe.size = sizeof probe;
  return ::ioctl(fd, kPageScanRequest, &probe) >= 0 || errno != ENOTTY;
}

int page_map() {
  const int known = pageMap.load(std::memory_order_acquire);
  if (known != kNotOpened) return known;
  static const bool childForgets = pthread_atfork(nullptr, nullptr, forget_page_map_in_child) == 0;
  int opened = childForgets ? ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC) : -1;
  if (opened >= 0 && !knows_page_table_scan(opened)) {
    ::close(opened);
    opened = -1;
  }
  int expected = kNotOpened;
  if (pageMap.compare_exchange_strong(expected, opened >= 0 ? opened : kUnavailable)) {
    return opened >= 0 ? opened : kUnavailable;
  }
  if (opened >= 0) ::close(opened);
  return expected;
}

bool clear_region(unsigned char* start, size_t length, uint64_t categories) {
  if ((categories & kPageSwapped) != 0) return madvise(start, length, MADV_DONTNEED) == 0;
  // A page that was only read may be the system's shared zero page: writing it would cost a
  // fault, and it holds zeros already.
  if ((categories & kPageIsZeroPage) == 0) std::memset(start, 0, length);
  return true;
}

bool all_zero(const unsigned char* bytes, size_t count) {
  // Compared eight words at a time: a page that the run only read may still be the system's zero
  // page, and writing zeros into it would cost the very fault the recycling saves.
  constexpr size_t kBlock = 8;
  const auto* words = reinterpret_cast<const uint64_t*>(bytes);
  const size_t n = count / sizeof(uint64_t);
  for (size_t i = 0; i + kBlock <= n; i += kBlock) {
    const uint64_t any = words[i] | words[i + 1] | words[i + 2] | words[i + 3] | words[i + 4] |
                         words[i + 5] | words[i + 6] | words[i + 7];
    if (any != 0) return false;
  }
  return true;
}

// Whether the system has swap space: only then can a page that was written be absent from memory.
bool swap_configured() {
  struct sysinfo info {};
  return sysinfo(&info) != 0 || info.totalswap != 0;
}

}  // namespace

bool clear_pages_by_page_table_scan(unsigned char* pages, size_t size) {
  const int fd = page_map();
  if (fd < 0) return false;
  constexpr size_t kRegions = 64;
  PageRegion regions[kRegions];
  PageScanRequest request{};
  request.size = sizeof request;
  request.start = reinterpret_cast<uintptr_t>(pages);
  request.end = request.start + size;
  request.regions = reinterpret_cast<uintptr_t>(regions);
  request.regionCapacity = kRegions;
  request.categoryAnyOfMask = kPageInMemory | kPageSwapped;
  request.returnMask = kPageInMemory | kPageSwapped | kPageIsZeroPage;
  for (;;) {
    const int found = ::ioctl(fd, kPageScanRequest, &request);
    if (found < 0) return false;
    for (int i = 0; i < found; ++i) {
      const PageRegion& region = regions[i];
      if (!clear_region(reinterpret_cast<unsigned char*>(region.start), region.end - region.start,
                        region.categories)) {
        return false;
      }
    }
    // A full list of regions ends the scan early; it goes on from where it stopped.
    if (request.walkEnd >= request.end) return true;
    if (request.walkEnd <= request.start) return false;
    request.start = request.walkEnd;
  }
}

bool clear_pages_by_residency(unsigned char* pages, size_t size) {
  const size_t page = page_size();
  const size_t count = size / page;
  thread_local std::vector<unsigned char> residence;
  residence.resize(count);
  const unsigned char* resident = residence.data();
  const bool discardAbsent = swap_configured();
  if (mincore(pages, count * page, residence.data()) != 0) return false;
  size_t absentFrom = count;  // first page of the current run of absent pages
  const auto discard = [&](size_t end) {
    if (absentFrom >= end) return true;
    const bool ok =
        madvise(pages + absentFrom * page, (end - absentFrom) * page, MADV_DONTNEED) == 0;
    absentFrom = count;
    return ok;
  };
  for (size_t i = 0; i < count; ++i) {
    // Most of a block is never touched: runs of eight absent pages are passed over at once.
    if (!discardAbsent && i % 8 == 0 && i + 8 <= count) {
      uint64_t flags = 0;
      std::memcpy(&flags, resident + i, sizeof flags);
      if ((flags & 0x0101010101010101ULL) == 0) {
        i += 7;
        continue;
      }
    }
    if ((resident[i] & 1) == 0) {
      if (discardAbsent) absentFrom = std::min(absentFrom, i);
      continue;
    }
    if (!discard(i)) return false;
    unsigned char* at = pages + i * page;
    if (!all_zero(at, page)) std::memset(at, 0, page);
  }
  return discard(count);
}

bool clear_pages(unsigned char* pages, size_t size) {
  return clear_pages_by_page_table_scan(pages, size) || clear_pages_by_residency(pages, size);
}

}  // namespace korva
