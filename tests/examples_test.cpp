// Every bundled example through the whole engine: how it ends, and that every load case of a
// lateral analysis passes its own equilibrium check.
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.hpp"

namespace korva {
namespace {

struct ExampleCase {
  const char* file;
  int32_t status;
  size_t loadCases;  // load cases whose equilibrium must be verified
};

class Examples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, EndAsExpectedWithVerifiedEquilibrium) {
  const auto& c = GetParam();
  testing::EngineRun engine;
  const auto out = engine.analyse_file(std::string(KORVA_SOURCE_DIR) + "/examples/" + c.file);
  EXPECT_EQ(out.status, c.status) << out.message;
  size_t verified = 0;
  for (const auto& line : out.reportLines()) {
    if (line ==
        "Output Verification: Computed forces and moments are within specified "
        "convergence limits.") {
      ++verified;
    }
  }
  EXPECT_EQ(verified, c.loadCases);
}

INSTANTIATE_TEST_SUITE_P(
    Bundled, Examples,
    ::testing::Values(
        ExampleCase{"options_only.inp", 0, 0}, ExampleCase{"soft_clay_elastic_pile.inp", 0, 5},
        ExampleCase{"soft_clay_elastic_pile_v5.inp", 0, 5},
        ExampleCase{"soft_clay_elastic_pile_headerless.inp", 0, 5},
        ExampleCase{"si_soft_clay_pipe.inp", 0, 3}, ExampleCase{"pipe_pile_api_sand.inp", 0, 4},
        ExampleCase{"shaft_stiff_clay_cyclic.inp", 0, 3}, ExampleCase{"layered_profile.inp", 0, 2},
        // Structural sections need their moment-curvature analysis, which this
        // version does not perform: the run says so with runtime error 19.
        ExampleCase{"drilled_shaft_layered.inp", 219, 0},
        ExampleCase{"steel_pipe_sand.inp", 219, 0}, ExampleCase{"si_units.inp", 219, 0}),
    [](const auto& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace korva
