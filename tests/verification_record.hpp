// Rows of the manual's verification tables. A test that compares a result of the engine with a
// closed form or an independent computation records the comparison here; when the environment
// variable KORVA_VERIFICATION_DIR names a folder, the row is appended to TABLE.tsv there, and
// scripts/docs_verification.py lays the rows out as the manual's tables. Without the variable
// nothing is written, and the test's own assertions are what counts.
#pragma once

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace korva::testing {

// One row: the case, the quantity, the engine's value, the reference value and its unit.
inline void record_verification(std::string_view table, std::string_view caseName,
                                std::string_view quantity, double computed, double reference,
                                std::string_view unit) {
  const char* dir = std::getenv("KORVA_VERIFICATION_DIR");
  if (dir == nullptr || *dir == '\0') return;
  std::ofstream out(std::filesystem::path(dir) / fmt::format("{}.tsv", table), std::ios::app);
  out << fmt::format("{}\t{}\t{:.10g}\t{:.10g}\t{}\n", caseName, quantity, computed, reference,
                     unit);
}

}  // namespace korva::testing
