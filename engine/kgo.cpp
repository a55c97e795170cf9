// The exported entry point of the engine library.
#include <cstdint>
#include <memory>

#include "engine/run.hpp"
#include "engine/run_sequence.hpp"

namespace {

// The one run record of the library, made on the first call and kept for the life of the
// library, so that a run allocates nothing of its own.
korva::Run& library_run() {
  static const std::unique_ptr<korva::Run> run = std::make_unique<korva::Run>();
  return *run;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t KGO(int32_t code) {
  if (code != korva::kInterfaceCode) return 99;
  return korva::run_analysis(library_run());
}
