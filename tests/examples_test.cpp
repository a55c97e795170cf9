// Every bundled example through the whole engine: how it ends, and that every load case of a
// lateral analysis passes its own equilibrium check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// A drilled shaft analysed with nonlinear bending stiffness: where the moment is large the node
// table shows the cracked stiffness, well below the uncracked one at the head, and the report
// says that the stiffness comes from moment-curvature relationships.
TEST(Examples, DrilledShaftUsesCrackedStiffnessWhereTheMomentIsLarge) {
  testing::EngineRun engine;
  const auto out =
      engine.analyse_file(std::string(KORVA_SOURCE_DIR) + "/examples/drilled_shaft_layered.inp");
  ASSERT_EQ(out.status, 0);
  const auto lines = out.reportLines();
  int table = 0;
  double headStiffness = 0.0, smallest = 1e300;
  bool inCase3 = false;
  for (const auto& line : lines) {
    if (line.find("for Lateral Loading for Load Case Number") != std::string::npos) {
      inCase3 = ++table == 3;
    }
    if (!inCase3 || line.size() < 77 || line.find("E+") == std::string::npos) continue;
    const double depth = std::atof(line.substr(0, 10).c_str());
    const double stiffness = std::atof(line.substr(66, 11).c_str());
    if (stiffness <= 0.0) continue;
    if (depth == 0.0) headStiffness = stiffness;
    smallest = std::min(smallest, stiffness);
  }
  ASSERT_GT(headStiffness, 0.0);
  EXPECT_LT(smallest, 0.5 * headStiffness);
  const std::string note =
      "* This analysis makes computations of pile response using nonlinear moment-curvature "
      "relationships. ";
  EXPECT_NE(out.report.find(note), std::string::npos);
  EXPECT_NE(out.report.find("   Summary of Results for Nominal (Unfactored) Moment Capacity for "
                            "Section 1"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Bundled, Examples,
    ::testing::Values(
        ExampleCase{"minimal_pile.inp", 0, 0}, ExampleCase{"soft_clay_elastic_pile.inp", 0, 5},
        ExampleCase{"soft_clay_derived_analyses.inp", 0, 5},
        ExampleCase{"soft_clay_elastic_pile_v5.inp", 0, 5},
        ExampleCase{"soft_clay_elastic_pile_headerless.inp", 0, 5},
        ExampleCase{"si_soft_clay_pipe.inp", 0, 3}, ExampleCase{"pipe_pile_api_sand.inp", 0, 4},
        ExampleCase{"shaft_stiff_clay_cyclic.inp", 0, 3}, ExampleCase{"layered_profile.inp", 0, 2},
        ExampleCase{"drilled_shaft_layered.inp", 0, 3}, ExampleCase{"si_units.inp", 0, 2},
        ExampleCase{"steel_pipe_sand.inp", 0, 3}, ExampleCase{"shaft_bending_stiffness.inp", 0, 0},
        ExampleCase{"cased_shaft_filled_core.inp", 0, 0},
        ExampleCase{"steel_pipe_bending_stiffness.inp", 0, 0},
        ExampleCase{"rectangular_pile.inp", 0, 0}, ExampleCase{"user_ei_shaft.inp", 0, 2},
        ExampleCase{"rock_socketed_shaft.inp", 0, 2}, ExampleCase{"pipe_pile_in_rock.inp", 0, 2},
        ExampleCase{"liquefied_sand_over_dense_sand.inp", 0, 2},
        ExampleCase{"user_py_curves.inp", 0, 2}, ExampleCase{"cemented_silt.inp", 0, 2},
        ExampleCase{"loess_over_piedmont.inp", 0, 2},

        ExampleCase{"prestressed_square_pile_sand.inp", 0, 3},
        ExampleCase{"hollow_octagonal_pile_bending_stiffness.inp", 0, 0},
        // Six factored combinations; the extreme event combination overloads the shaft.
        ExampleCase{"lrfd_drilled_shaft.inp", -400, 6}),
    [](const auto& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace korva
