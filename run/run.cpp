#include "run/run.hpp"

#include <sys/mman.h>

#include <new>
#include <utility>

#include "run/record_pages.hpp"

namespace korva {

namespace {

// The record's mapping, in whole pages.
size_t mapping_size() {
  const size_t page = page_size();
  return (sizeof(RunState) + page - 1) / page * page;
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
  if (spare.pages == nullptr && clear_pages(pages, mapping_size())) {
    spare.pages = pages;
    return;
  }
  munmap(pages, mapping_size());
}

}  // namespace korva
