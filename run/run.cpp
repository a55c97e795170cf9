#include "run/run.hpp"

#include <sys/mman.h>

#include <new>

namespace korva {

// The state comes straight from the system as zero-filled pages that are mapped only when first
// touched: making a fresh record clears nothing, and releasing it hands the pages back. (A heap
// allocator would reuse and clear the whole block on every run.) All-zero bytes are the
// value-initialised state of the plain-data record.
FreshRunState::FreshRunState() {
  void* pages =
      mmap(nullptr, sizeof(RunState), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  state_.reset(static_cast<RunState*>(pages));
}

void FreshRunState::Release::operator()(RunState* state) const {
  munmap(state, sizeof(RunState));
}

}  // namespace korva
