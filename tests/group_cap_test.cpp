// The pile group under a rigid cap: a group of one against the single-pile run, a linear group
// against the closed-form matrix solution of a rigid cap on beam-on-elastic-foundation piles, a
// symmetric group under a vertical load, the cap's equilibrium in every case of the bundled
// example, and the errors of bad documents and of loads beyond the group's capacity.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "group/group_analysis.hpp"
#include "jsonmodel/document_access.hpp"
#include "run/run.hpp"

namespace korva::group {
namespace {

// A 60 ft steel pipe, 24 in by 0.5 in (A = 36.91 in2, I = 2549.4 in4, E = 29e6 psi), in one
// layer of the given soil from the head down to 80 ft.
Json pile_model(const Json& layerTop, const Json& layerBottom, const std::string& soilType) {
  const Json end = {
      {"diameter", 24.0}, {"wallThickness", 0.5}, {"area", 36.91}, {"inertia", 2549.4}};
  return Json{
      {"format", "korva-model"},
      {"formatVersion", 1},
      {"title", Json::array({"group pile"})},
      {"options",
       {{"units", "USCS"},
        {"useLrfd", false},
        {"computeStiffnessMatrix", false},
        {"useTipShear", false},
        {"useSoilMovement", false},
        {"usePyModifiers", false},
        {"computeEiOnly", false},
        {"cyclicLoading", false},
        {"numberOfCycles", 0.0},
        {"maxIterations", 100},
        {"maxAllowableDeflection", 100.0},
        {"convergenceTolerance", 1e-5},
        {"pileIncrements", 100},
        {"printSummaryOnly", false},
        {"printingIncrement", 1},
        {"printPyCurves", false},
        {"computeInteraction", false}}},
      {"sections",
       Json::array(
           {Json{{"type", "elastic"},
                 {"length", 60.0},
                 {"elastic",
                  {{"shape", "pipe"}, {"elasticModulus", 29e6}, {"top", end}, {"bottom", end}}}}})},
      {"soilLayers",
       Json::array({Json{{"soilType", soilType}, {"top", layerTop}, {"bottom", layerBottom}}})}};
}

// The same pile and soil in SI units (metres along the pile, millimetres across it, kN, kPa).
Json soft_clay_model_si() {
  const double psf = 0.04788026, pcf = 0.1570875;
  Json model = pile_model({{"depth", 0.0},
                           {"unitWeight", 50.0 * pcf},
                           {"undrainedShear", 500.0 * psf},
                           {"epsilon50", 0.01}},
                          {{"depth", 80.0 * 0.3048},
                           {"unitWeight", 55.0 * pcf},
                           {"undrainedShear", 900.0 * psf},
                           {"epsilon50", 0.01}},
                          "SoftClay");
  model["options"]["units"] = "SI";
  model["options"]["maxAllowableDeflection"] = 2.54;
  model["options"]["convergenceTolerance"] = 2.54e-7;
  Json& section = model["sections"][0];
  section["length"] = 60.0 * 0.3048;
  section["elastic"]["elasticModulus"] = 29e6 * 6.894757;
  for (const char* end : {"top", "bottom"}) {
    section["elastic"][end] = {{"diameter", 24.0 * 25.4},
                               {"wallThickness", 0.5 * 25.4},
                               {"area", 36.91 * 25.4 * 25.4},
                               {"inertia", 2549.4 * std::pow(25.4, 4)}};
  }
  return model;
}

Json soft_clay_model() {
  return pile_model(
      {{"depth", 0.0}, {"unitWeight", 50.0}, {"undrainedShear", 500.0}, {"epsilon50", 0.01}},
      {{"depth", 80.0}, {"unitWeight", 55.0}, {"undrainedShear", 900.0}, {"epsilon50", 0.01}},
      "SoftClay");
}

constexpr double kSubgradeModulus = 100.0;  // pci
Json elastic_subgrade_model() {
  const Json end = {{"unitWeight", 110.0}, {"subgradeModulus", kSubgradeModulus}};
  Json top = end, bottom = end;
  top["depth"] = 0.0;
  bottom["depth"] = 80.0;
  return pile_model(top, bottom, "Elast SG");
}

// A linear load-settlement table: the head stiffness `stiffness` (lb/in) up to 10 in.
Json linear_axial(double stiffness) {
  return {{"method", "table"},
          {"points", Json::array({Json{{"settlement", 0.0}, {"load", 0.0}},
                                  Json{{"settlement", 10.0}, {"load", 10.0 * stiffness}}})}};
}

struct PileSpec {
  double position;  // ft
  double batter;    // degrees
  const char* head;
};

Json group_document(const Json& model, const Json& axial, const std::vector<PileSpec>& piles,
                    const std::vector<CapLoad>& loads, const char* rule = "none") {
  Json document = {{"format", "korva-group"},
                   {"formatVersion", 1},
                   {"model", model},
                   {"pileTypes", Json::array({Json{{"name", "pipe"}, {"axial", axial}}})},
                   {"piles", Json::array()},
                   {"groupAction", {{"rule", rule}}},
                   {"loadCases", Json::array()}};
  for (const PileSpec& p : piles) {
    document["piles"].push_back(
        {{"type", "pipe"}, {"position", p.position}, {"batter", p.batter}, {"head", p.head}});
  }
  for (const CapLoad& l : loads) {
    document["loadCases"].push_back(
        {{"horizontal", l.horizontal}, {"vertical", l.vertical}, {"moment", l.moment}});
  }
  return document;
}

// The loads the piles' head forces put on the cap, from each pile's forces in its axes: lateral
// shear V along (cos b, -sin b), axial force P along (sin b, cos b) and the head moment.
std::array<double, 3> cap_forces(const GroupModel& group, const CapCaseResult& c) {
  std::array<double, 3> f{};
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const double b = group.piles[i].batter, x = group.piles[i].position;
    const PileHeadResult& p = c.piles[i];
    const double horizontal = p.shear * std::cos(b) + p.axialForce * std::sin(b);
    const double vertical = -p.shear * std::sin(b) + p.axialForce * std::cos(b);
    f[0] += horizontal;
    f[1] += vertical;
    f[2] += vertical * x + p.moment;
  }
  return f;
}

// A fixed-head single pile (shear and zero slope at the head, with the thrust) needs a head moment
// M0 to keep its head from turning; the cap of a group of one such pile under the same shear,
// the thrust as vertical load and M0 as moment moves as the single pile and hardly turns. The
// group's pile has its deflection and slope prescribed, and its head shear is then the engine's
// difference formula over the first nodes where the single pile has its shear applied: the two
// discretisations of the head differ by a few tenths of a per cent on this grid.
TEST(PileGroup, GroupOfOneFixedPileIsTheSinglePileWithAFixedHead) {
  const double shear = 10000.0, thrust = 50000.0;
  Json single = soft_clay_model();
  single["loading"] = {{"loadCases", Json::array({Json{{"loadType", "shearAndSlope"},
                                                       {"condition1", shear},
                                                       {"condition2", 0.0},
                                                       {"axialLoad", thrust},
                                                       {"deflectionVsLength", false}}})}};
  korva::Run run;
  const RunResults alone = jsonmodel::run_model_document(
      run, single, {"single.json", "single.out", "single.plt", "single.msg"});
  ASSERT_EQ(alone.status, 0) << alone.errorText;
  const LoadCaseSummary& s = alone.cases.at(0).summary;

  const CapLoad load{shear, thrust, s.headMoment};
  const GroupModel group = read_group_document(
      group_document(soft_clay_model(), linear_axial(2e5), {{0.0, 0.0, "fixed"}}, {load}));
  const CapCaseResult c = solve_cap_case(group, load, 1);
  EXPECT_NEAR(c.rotation * 720.0, 0.0, 0.05 * std::abs(s.headDeflection));
  EXPECT_NEAR(c.horizontal, s.headDeflection, 0.01 * std::abs(s.headDeflection));
  EXPECT_NEAR(c.vertical, thrust / 2e5, 1e-9);
  const PileHeadResult& pile = c.piles.at(0);
  EXPECT_NEAR(pile.shear, shear, 1e-6 * shear);
  EXPECT_NEAR(pile.moment, s.headMoment, 1e-6 * std::abs(s.headMoment));
  EXPECT_NEAR(pile.axialForce, thrust, 1e-6 * thrust);
  EXPECT_NEAR(pile.lateral.summary.maxMoment, s.maxMoment, 0.01 * std::abs(s.maxMoment));
  EXPECT_DOUBLE_EQ(pile.lateral.summary.maxMomentDepth, s.maxMomentDepth);
  ASSERT_EQ(pile.nodes.deflection.size(), alone.nodes(0).deflection.size());
  EXPECT_NEAR(pile.nodes.deflection[20], alone.nodes(0).deflection[20],
              0.01 * std::abs(s.headDeflection));
}

// Rigid cap on three piles in an elastic subgrade (k = 100 pci x 24 in): a fixed pile battered
// -10 degrees at x = -72 in, a pinned vertical one at 0 and a fixed one battered +10 degrees at
// +72 in, each with an axial spring of 4e5 lb/in. A long pile on an elastic foundation
// (lambda = (k / 4 E I)^0.25, lambda L = 6.8) has the head stiffnesses 4 E I lambda^3 (shear
// against deflection), 2 E I lambda^2 (coupling) and 2 E I lambda (moment against slope), and
// 2 E I lambda^3 with a pinned head. The cap's stiffness is the sum of T^T K T over the piles, T
// taking the cap's (u, v, theta) to the head's lateral deflection, axial displacement and slope.
TEST(PileGroup, LinearGroupMatchesTheRigidCapMatrixSolution) {
  const double ei = 29e6 * 2549.4, k = kSubgradeModulus * 24.0, axial = 4e5;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  const std::vector<PileSpec> piles = {
      {-6.0, -10.0, "fixed"}, {0.0, 0.0, "pinned"}, {6.0, 10.0, "fixed"}};
  const std::vector<CapLoad> loads = {{20000.0, 0.0, 0.0}, {5000.0, 60000.0, 1.5e6}};
  const GroupModel group = read_group_document(
      group_document(elastic_subgrade_model(), linear_axial(axial), piles, loads));

  using Matrix = std::array<std::array<double, 3>, 3>;
  Matrix cap{};
  for (const PileSpec& p : piles) {
    const double b = p.batter * std::numbers::pi / 180.0, x = 12.0 * p.position;
    const bool fixed = std::string(p.head) == "fixed";
    const Matrix t = {{{std::cos(b), -std::sin(b), -x * std::sin(b)},
                       {std::sin(b), std::cos(b), x * std::cos(b)},
                       {0.0, 0.0, -1.0}}};
    const Matrix kp =
        fixed ? Matrix{{{4 * ei * std::pow(lambda, 3), 0.0, 2 * ei * lambda * lambda},
                        {0.0, axial, 0.0},
                        {2 * ei * lambda * lambda, 0.0, 2 * ei * lambda}}}
              : Matrix{
                    {{2 * ei * std::pow(lambda, 3), 0.0, 0.0}, {0.0, axial, 0.0}, {0.0, 0.0, 0.0}}};
    for (size_t a = 0; a < 3; ++a) {
      for (size_t c = 0; c < 3; ++c) {
        for (size_t i = 0; i < 3; ++i) {
          for (size_t j = 0; j < 3; ++j) cap[a][c] += t[i][a] * kp[i][j] * t[j][c];
        }
      }
    }
  }
  for (const CapLoad& load : loads) {
    // Cramer's rule on the 3 x 3 cap stiffness.
    const auto det = [](const Matrix& m) {
      return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
             m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const std::array<double, 3> f = {load.horizontal, load.vertical, load.moment};
    std::array<double, 3> expected{};
    for (size_t col = 0; col < 3; ++col) {
      Matrix m = cap;
      for (size_t row = 0; row < 3; ++row) m[row][col] = f[row];
      expected[col] = det(m) / det(cap);
    }
    const CapCaseResult c = solve_cap_case(group, load, 1);
    const std::array<double, 3> found = {c.horizontal, c.vertical, c.rotation};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(found[i], expected[i],
                  0.005 * std::abs(expected[i]) + 1e-5 * std::abs(expected[0]))
          << i;
    }
  }
}

TEST(PileGroup, SymmetricGroupSharesAVerticalLoadWithoutTurning) {
  const Json curves = {{"method", "curves"}};
  const CapLoad load{0.0, 400000.0, 0.0};
  const GroupModel vertical = read_group_document(group_document(
      soft_clay_model(), curves,
      {{-6.0, 0.0, "fixed"}, {-2.0, 0.0, "pinned"}, {2.0, 0.0, "pinned"}, {6.0, 0.0, "fixed"}},
      {load}, "spacing"));
  const CapCaseResult v = solve_cap_case(vertical, load, 1);
  for (const PileHeadResult& p : v.piles) EXPECT_NEAR(p.axialForce, 100000.0, 0.1);
  EXPECT_NEAR(v.rotation, 0.0, 1e-15);
  EXPECT_NEAR(v.horizontal, 0.0, 1e-15);

  const GroupModel battered = read_group_document(group_document(
      soft_clay_model(), curves,
      {{-6.0, -10.0, "fixed"}, {-2.0, 0.0, "fixed"}, {2.0, 0.0, "fixed"}, {6.0, 10.0, "fixed"}},
      {load}));
  const CapCaseResult b = solve_cap_case(battered, load, 1);
  EXPECT_NEAR(b.rotation, 0.0, 1e-12);
  EXPECT_NEAR(b.horizontal, 0.0, 1e-9);
  EXPECT_NEAR(b.piles[0].axialForce, b.piles[3].axialForce, 1e-3);
  EXPECT_NEAR(b.piles[1].axialForce, b.piles[2].axialForce, 1e-3);
  EXPECT_NEAR(b.piles[0].shear, -b.piles[3].shear, 1e-3);
}

TEST(PileGroup, CapIsInEquilibriumInEveryCaseOfTheExample) {
  std::ifstream in(std::filesystem::path(KORVA_SOURCE_DIR) / "examples/pile_group_3x3.group.json");
  std::stringstream text;
  text << in.rdbuf();
  const GroupModel group = read_group_document_text(text.str());
  const GroupResults results = analyse_group(group);
  ASSERT_FALSE(results.failed()) << results.errorLines.front();
  ASSERT_EQ(results.cases.size(), group.loads.size());
  for (const CapCaseResult& c : results.cases) {
    const std::array<double, 3> f = cap_forces(group, c);
    const double scale = std::max({std::abs(c.load.horizontal), std::abs(c.load.vertical)});
    EXPECT_NEAR(f[0], c.load.horizontal, 1e-6 * scale);
    EXPECT_NEAR(f[1], c.load.vertical, 1e-6 * scale);
    EXPECT_NEAR(f[2], c.load.moment, 1e-6 * scale * 72.0);
  }
}

// The group of the example's kind in US customary and in SI units: the same cap displacements
// and head forces once converted (the axial curves from the layers in both unit systems).
TEST(PileGroup, SiAndUsCustomaryGroupsAgree) {
  const Json curves = {{"method", "curves"}};
  const std::vector<PileSpec> feet = {
      {-6.0, -5.0, "fixed"}, {0.0, 0.0, "pinned"}, {6.0, 5.0, "fixed"}};
  std::vector<PileSpec> metres = feet;
  for (PileSpec& p : metres) p.position *= 0.3048;
  const CapLoad us{30000.0, 300000.0, 1.0e6};
  const CapLoad si{us.horizontal * 0.004448222, us.vertical * 0.004448222,
                   us.moment * 0.004448222 * 0.0254};
  const CapCaseResult a = solve_cap_case(
      read_group_document(group_document(soft_clay_model(), curves, feet, {us}, "spacing")), us, 1);
  const CapCaseResult b = solve_cap_case(
      read_group_document(group_document(soft_clay_model_si(), curves, metres, {si}, "spacing")),
      si, 1);
  EXPECT_NEAR(b.horizontal / 0.0254, a.horizontal, 0.005 * std::abs(a.horizontal));
  EXPECT_NEAR(b.vertical / 0.0254, a.vertical, 0.005 * std::abs(a.vertical));
  EXPECT_NEAR(b.rotation, a.rotation, 0.005 * std::abs(a.rotation));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.piles[i].axialForce / 0.004448222, a.piles[i].axialForce,
                0.005 * std::abs(a.piles[i].axialForce))
        << i;
    EXPECT_NEAR(b.piles[i].pMultiplier, a.piles[i].pMultiplier, 1e-12) << i;
  }
}

TEST(PileGroup, MultipliersByRowFollowTheSpacingAndTheDirectionOfLoading) {
  const Json curves = {{"method", "curves"}};
  // Rows at 4 widths (8 ft for 24 in): 0.9, 0.625, 0.5 from the leading row back.
  Json document = group_document(
      soft_clay_model(), curves,
      {{-8.0, 0.0, "fixed"}, {0.0, 0.0, "fixed"}, {8.0, 0.0, "fixed"}, {16.0, 0.0, "fixed"}}, {},
      "spacing");
  const GroupModel spaced = read_group_document(document);
  const std::vector<double> forward = pile_multipliers(spaced, 1.0);
  const std::vector<double> backward = pile_multipliers(spaced, -1.0);
  const std::vector<double> expectedForward = {0.5, 0.5, 0.625, 0.9};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(forward[i], expectedForward[i], 1e-12) << i;
    EXPECT_NEAR(backward[i], expectedForward[3 - i], 1e-12) << i;
  }
  document["groupAction"] = {{"rule", "given"}, {"pMultipliers", {0.9, 0.6}}};
  const std::vector<double> given = pile_multipliers(read_group_document(document), 1.0);
  EXPECT_EQ(given, (std::vector<double>{0.6, 0.6, 0.6, 0.9}));
}

TEST(PileGroup, LoadsBeyondTheCapacityEndWithTheErrorOfTheirLoadCase) {
  const GroupModel group = read_group_document(group_document(
      soft_clay_model(), {{"method", "curves"}}, {{-3.0, 0.0, "fixed"}, {3.0, 0.0, "fixed"}},
      {{0.0, 100000.0, 0.0}, {0.0, 5.0e6, 0.0}}));
  const GroupResults results = analyse_group(group);
  EXPECT_EQ(results.status, kCapEquilibriumStatus);
  EXPECT_EQ(results.errorKey, "RUN00040");
  ASSERT_EQ(results.cases.size(), 1U);
  ASSERT_FALSE(results.errorLines.empty());
  EXPECT_TRUE(results.errorLines.front().starts_with(
      "Problem:  The cap of load case 2 cannot be brought to equilibrium"))
      << results.errorLines.front();

  // One pinned pile gives the cap nothing against rotation.
  const GroupResults pinned = analyse_group(read_group_document(group_document(
      soft_clay_model(), linear_axial(2e5), {{0.0, 0.0, "pinned"}}, {{1000.0, 1000.0, 0.0}})));
  ASSERT_EQ(pinned.errorLines.size(), 2U);
  EXPECT_EQ(pinned.errorLines.front(),
            "Problem:  The cap of load case 1 cannot be brought to equilibrium: the piles give the "
            "cap no stiffness against one of its movements.");
}

// The curves of the soft clay model (unit weight 50 to 55 pcf and strength 500 to 900 psf over
// 0 to 80 ft) at 30 ft, node 50 of the 60 ft pile: gamma' = 51.875 pcf, sigma'v = (50 + 51.875) / 2
// x 30 = 1528.125 psf, c = 650 psf, alpha = 0.5 / sqrt(650 / 1528.125), over the perimeter
// pi x 24 in; at the tip (60 ft, c = 800 psf) 9 c over pi x 24^2 / 4.
TEST(PileGroupDocument, AxialCurvesComeFromTheLayersInTheRunsUnits) {
  const GroupModel group = read_group_document(group_document(
      soft_clay_model(), {{"method", "curves"}}, {{0.0, 0.0, "fixed"}}, {{1.0, 1.0, 0.0}}));
  const AxialPile& pile = group.piles[0].axial.pile;
  ASSERT_EQ(pile.shaft.size(), 101U);
  const double alpha = 0.5 / std::sqrt(650.0 / 1528.125);
  const double peak = alpha * 650.0 / 144.0 * std::numbers::pi * 24.0;
  EXPECT_NEAR(pile.shaft[50].at(0.24), peak, 1e-9 * peak);        // z/D = 0.01
  EXPECT_NEAR(pile.shaft[50].at(0.48), 0.9 * peak, 1e-9 * peak);  // residual
  const double tip = 9.0 * 800.0 / 144.0 * std::numbers::pi * 24.0 * 24.0 / 4.0;
  EXPECT_NEAR(pile.tip.at(2.4), tip, 1e-9 * tip);  // z/D = 0.1
  EXPECT_NEAR(pile.axialStiffness, 29e6 * 36.91, 1e-6 * 29e6 * 36.91);
  EXPECT_DOUBLE_EQ(pile.length, 720.0);
}

TEST(PileGroupDocument, BadDocumentsAreRefusedNamingTheMember) {
  const Json good = group_document(soft_clay_model(), {{"method", "curves"}}, {{0.0, 0.0, "fixed"}},
                                   {{1.0, 1.0, 0.0}});
  struct Case {
    const char* pointer;
    Json value;
    int error;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"/format", "korva-model", 33, "Problem:  The document is not a Korva pile group document."},
      {"/piles/0/head", "hinged", 37, "/piles/0/head"},
      {"/piles/0/type", "concrete", 37, "/piles/0/type"},
      {"/piles/0/batter", 60.0, 37, "/piles/0/batter"},
      {"/piles/0/spin", 1.0, 36, "/piles/0/spin"},
      {"/pileTypes/0/axial/method", "guess", 37, "/pileTypes/0/axial/method"},
      {"/model/loading", Json::object(), 38, "/model/loading"},
      {"/groupAction", {{"rule", "given"}}, 35, "pMultipliers"},
      {"/loadCases/0/moment", "large", 34, "/loadCases/0/moment"},
  };
  for (const Case& c : cases) {
    Json bad = good;
    bad[nlohmann::json_pointer<std::string>(c.pointer)] = c.value;
    try {
      read_group_document(bad);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const jsonmodel::ModelError& e) {
      EXPECT_EQ(e.number(), c.error) << c.pointer;
      EXPECT_NE(e.lines().front().find(c.named), std::string::npos)
          << c.pointer << ": " << e.lines().front();
    }
  }
}

}  // namespace
}  // namespace korva::group
