#include "engine/run.hpp"

#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace korva {

namespace {

size_t page_size() {
  static const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// The record's mapping, in whole pages.
size_t mapping_size() {
  const size_t page = page_size();
  return (sizeof(RunState) + page - 1) / page * page;
}

bool all_zero(const unsigned char* bytes, size_t count) {
  // Compared eight words at a time: a page that the run only read is still the system's zero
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

// Whether the system has swap space: only then can a page the run wrote be absent from memory.
bool swap_configured() {
  struct sysinfo info {};
  return sysinfo(&info) != 0 || info.totalswap != 0;
}

// Makes every byte of a used record zero again. A page the run touched is still resident: it is
// cleared in place, which costs far less than the fault of a fresh page. A page that is not
// resident was never touched, unless the system swapped it out; where swap is configured such
// pages are handed back to the system, which gives zero pages when they are touched again.
bool clear_for_reuse(unsigned char* pages) {
  const size_t page = page_size();
  const size_t count = mapping_size() / page;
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
    // Most of the record is never touched: runs of eight absent pages are passed over at once.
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

// One cleared record kept per thread for the thread's next run: a host that runs analyses one
// after another on a thread maps the record once.
struct SpareRecord {
  unsigned char* pages = nullptr;
  SpareRecord() = default;
  SpareRecord(const SpareRecord&) = delete;
  SpareRecord& operator=(const SpareRecord&) = delete;
  ~SpareRecord() {
    if (pages != nullptr) munmap(pages, mapping_size());
  }
};

thread_local SpareRecord spare;

}  // namespace

// The state comes from the system as zero-filled pages that are mapped only when first touched,
// and a finished record is cleared back to zero bytes before the thread's next run takes it:
// every record starts as all-zero bytes, the value-initialised state of the plain-data record,
// without a field-by-field reset that a new field could escape.
FreshRunState::FreshRunState() {
  if (spare.pages != nullptr) {
    state_.reset(reinterpret_cast<RunState*>(std::exchange(spare.pages, nullptr)));
    return;
  }
  void* pages =
      mmap(nullptr, mapping_size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  state_.reset(static_cast<RunState*>(pages));
}

void FreshRunState::Release::operator()(RunState* state) const {
  auto* pages = reinterpret_cast<unsigned char*>(state);
  if (spare.pages == nullptr && clear_for_reuse(pages)) {
    spare.pages = pages;
    return;
  }
  munmap(pages, mapping_size());
}

}  // namespace korva
