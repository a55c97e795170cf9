// The exported entry point of the engine library.
#include <cstdint>
#include <new>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"

extern "C" __attribute__((visibility("default"))) int32_t KGO(int32_t code) {
  if (code != korva::kInterfaceCode) return 99;
  try {
    // Every call gets a fresh record, so no call can see what an earlier one left behind.
    korva::Run run;
    return korva::run_analysis(run);
  } catch (const std::bad_alloc&) {
    // No memory for the run's state: runtime error 1, before any file is opened.
    return 201;
  }
}
