/*
 * Runs the load cases of a lateral analysis. For each case analyse_load_case picks the head load
 * (plain or LRFD factored), set_up_case rebuilds the node grid and zeroes the equations, and
 * solve_case iterates: copy soil moduli, bending stiffness and loads from the grid into the
 * equations, solve, copy deflections back, test convergence and the deflection limit, then
 * regenerate secant soil moduli from the p-y curves and, for nonlinear bending, the section
 * stiffness. fill_results_table then derives node responses and stresses, and the case is checked
 * for finite values, summarised, recorded and written. All steps share run.pile.grid and
 * run.lateral, so set_up_case must come before solve_case and fill_results_table after it; errors
 * stop the run through Diagnostics.
 */
#include "lateral/load_case.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "lateral/deflection_vs_length.hpp"
#include "lateral/load_case_report.hpp"
#include "lateral/py_curves_at_depths.hpp"
#include "lateral/run_py_context.hpp"
#include "lrfd/factored_loads.hpp"
#include "output/plot_file.hpp"
#include "output/run_diagnostics.hpp"
#include "output/run_messages.hpp"
#include "pile/node_grid.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_generators.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Converts between internal pound units and the kip units of the bending stiffness tables in US
// customary runs.
constexpr double kPoundsPerKip = 1000.0;

bool us_customary(const AnalysisOptions& options) {
  return options.unitSystem == kUsCustomary;
}

bool lrfd_run(const AnalysisOptions& options) {
  return is_set(options.useLrfd);
}

// The load of a case: the pile-head load case, or with LRFD the factored shear and moment of the
// combination (load type 1) with its factored axial load.
CaseLoad case_load(const AnalysisModel& model, const LrfdState& lrfd, int caseNumber) {
  // Load arrays are indexed directly by the 1-based case number; LRFD cases are always load type 1
  // (shear and moment).
  const auto k = static_cast<size_t>(caseNumber);
  if (lrfd_run(model.options)) {
    const FactoredHeadLoads& loads = lrfd.factored[k];
    return {{kShearAndMoment, loads.shear, loads.moment}, loads.axial};
  }
  const PileHeadLoad& load = model.loads[k];
  return {{load.loadType, load.condition1, load.condition2}, load.axialThrust};
}

// With LRFD the distributed load of every node is the combination's factored sum of the groups'
// distributed loads.
void apply_factored_distributed_loads(Run& run, int caseNumber) {
  // Without LRFD the loads set_up_case copied from the grid stand. With LRFD this overwrites them,
  // so it must run after set_up_case.
  if (!lrfd_run(run.model.options)) return;
  sum_distributed_loads(run.model, run.pile.grid, run.lrfd);
  write_distributed_loads(
      {run.pile.grid, run.lrfd, run.model.options.unitSystem, run.labels, run.files.report});
  NodeGrid& grid = run.pile.grid;
  for (int i = 1; i <= grid.numNodes; ++i) {
    const double load = factored_node_load(run.model, run.lrfd, i, caseNumber);
    grid.distributedLoad[i] = load;
    run.lateral.appliedLoad[static_cast<size_t>(i)] = load;
  }
}

}  // namespace

// The pile length is a parameter so the grid can be built for a shorter pile than the model's.
void set_up_case(Run& run, const CaseSetUp& setUp) {
  LateralState& state = run.lateral;
  NodeGrid& grid = run.pile.grid;
  RunDiagnostics diagnostics(run);
  prepare_node_grid(grid, run.model, setUp.pileLength, diagnostics);
  if (setUp.startsLoadCase) {
    run.files.message.line(fmt::format("Computing lateral response of pile for load number {}",
                                       default_integer(setUp.caseNumber)));
    reset_warning_counters(run.messages.warnings);
  }
  reset_solution(state.solution);
  PileEquations& eq = state.equations;
  eq.numNodes = grid.numNodes;
  eq.increment = grid.increment;
  eq.axialLoad = setUp.load.axialLoad;
  eq.head = setUp.load.head;
  // The head node's soil movement is passed to the equations separately from the per-node values.
  eq.headSoilMovement = grid.soilMovement[1];
  // A tip shear curve without points is passed as null.
  eq.tipShear = run.model.tipShear.count > 0 ? &run.model.tipShear : nullptr;
  // Nodes -1, 0 and n + 1 are the imaginary nodes of the finite-difference grid and are cleared
  // with the real ones.
  for (int i = -1; i <= grid.numNodes + 1; ++i) {
    grid.deflection[i] = 0.0;
    grid.movementLoad[i] = 0.0;
    grid.soilReaction[i] = 0.0;
  }
  for (int i = 1; i <= grid.numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    // Nodes above the ground surface get no soil support; every other node starts from
    // kInitialSoilModulus until the first p-y update.
    const bool aboveGround = run.model.groundSurfaceDepth > grid.depth[i];
    grid.soilModulus[i] = aboveGround ? 0.0 : kInitialSoilModulus;
    // Each case starts from the section's own stiffness, so a softened stiffness from the previous
    // case does not carry over.
    grid.bendingStiffness[i] = grid.sectionStiffness[i];
    state.soilMovement[k] = grid.soilMovement[i];
    state.appliedLoad[k] = grid.distributedLoad[i];
    state.beyondTable[k] = false;
  }
}

namespace {

// Copies the grid's soil moduli, stiffnesses and loads into the equations of the next solution.
void load_equations(const NodeGrid& grid, PileEquations& eq) {
  for (int i = 1; i <= grid.numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    eq.soilModulus[k] = grid.soilModulus[i];
    eq.bendingStiffness[k] = grid.bendingStiffness[i];
    // The soil movement load is added to the distributed load node by node.
    eq.distributedLoad[k] = grid.distributedLoad[i] + grid.movementLoad[i];
  }
}

void copy_deflections(const Deflections& y, NodeGrid& grid) {
  // Imaginary nodes are copied too, so the curvature at nodes 1 and n can read their neighbours.
  for (int i = -1; i <= grid.numNodes + 1; ++i) grid.deflection[i] = y.at(i);
}

// Vuggy limestone starts from its own initial stiffness rather than the common starting modulus:
// its generator runs once, at zero deflection, before the first solution. The rock-above count
// is kept over all layers as in an iteration.
void start_vuggy_limestone(Run& run) {
  // The rock-above count is reset and then updated for every layer with nodes, vuggy or not, so
  // later layers see the same count an update_soil_moduli pass would give them.
  RunPyContext context(run);
  run.pile.layering.rockAboveCount = 0;
  for (int layer = 1; layer <= run.model.numLayers; ++layer) {
    // Layers whose first node is not positive have no nodes on the pile and are skipped.
    if (run.pile.grid.firstNode[static_cast<size_t>(layer)] <= 0) continue;
    const int type = run.model.layers[static_cast<size_t>(layer)].typeIndex;
    if (type == kVuggyLimestone) generate_py_curves(*context, layer);
    update_rock_above(run.pile.layering, layer, type);
  }
}

// Secant soil moduli of every layer from the p-y curve of its criterion, layers from the top.
void update_soil_moduli(Run& run) {
  // Layers are visited from the top and the rock-above count is rebuilt each pass, because a
  // layer's p-y curve may depend on the rock layers above it.
  RunPyContext context(run);
  run.pile.layering.rockAboveCount = 0;
  for (int layer = 1; layer <= run.model.numLayers; ++layer) {
    if (run.pile.grid.firstNode[static_cast<size_t>(layer)] <= 0) continue;
    generate_py_curves(*context, layer);
    update_rock_above(run.pile.layering, layer,
                      run.model.layers[static_cast<size_t>(layer)].typeIndex);
  }
}

double curvature_at(const NodeGrid& grid, int node) {
  // Central second difference: y(node-1) = 0.03, y(node) = 0.01, y(node+1) = 0 with h = 12 give (0
  // - 0.02 + 0.03) / 144, about 6.94e-5.
  const double h = grid.increment;
  return (grid.deflection[node + 1] - 2.0 * grid.deflection[node] + grid.deflection[node - 1]) /
         (h * h);
}

// Plastic moment at a node of an elastic-plastic section, linear with depth along the section.
double plastic_moment_at(const AnalysisModel& model, int section, double x) {
  // The profile stores each section's top and bottom depth at 2s - 1 and 2s. A node at x = 5 in a
  // section from 0 to 20 gets fraction 0.25, a quarter of the way from the top plastic moment to
  // the bottom one; a section of zero length uses the top value.
  const PileSection& s = model.sections[static_cast<size_t>(section)];
  const PileProfile& profile = model.pileProfile;
  const double top = profile.depth[static_cast<size_t>(2 * section - 1)];
  const double bottom = profile.depth[static_cast<size_t>(2 * section)];
  const double fraction = bottom > top ? std::clamp((x - top) / (bottom - top), 0.0, 1.0) : 0.0;
  return s.elastic.topPlasticMoment +
         fraction * (s.elastic.bottomPlasticMoment - s.elastic.topPlasticMoment);
}

double table_stiffness(const BendingStiffnessTable& table, const EiThrustList& thrusts,
                       bool usCustomary, LateralState& state, int node, int section, double moment,
                       double curvature) {
  // The moment is taken into table units, the secant stiffness is read from the curve at the
  // located thrust index, and the result is scaled back to internal units.
  const double toInternal = usCustomary ? kPoundsPerKip : 1.0;
  const int i = state.thrustIndex;
  bool beyond = false;
  // Table moments are in kip units in US customary runs.
  const double tableMoment = moment / toInternal;
  double stiffness = secant_stiffness(table.curve(section, i), tableMoment, curvature, beyond);
  const double q = state.equations.axialLoad / toInternal;
  // If the axial load exceeds this curve's thrust and a next curve exists, the stiffness is
  // interpolated linearly by thrust; thrusts 100 and 200 with a load of 150 give fraction 0.5,
  // halfway between the two curves' stiffnesses.
  if (i < thrusts.count && q > thrusts.thrust[static_cast<size_t>(i)]) {
    bool beyondNext = false;
    const double next =
        secant_stiffness(table.curve(section, i + 1), tableMoment, curvature, beyondNext);
    const double t0 = thrusts.thrust[static_cast<size_t>(i)];
    const double t1 = thrusts.thrust[static_cast<size_t>(i + 1)];
    const double fraction = t1 > t0 ? (q - t0) / (t1 - t0) : 0.0;
    stiffness += fraction * (next - stiffness);
    beyond = beyond || beyondNext;
  }
  // The node is flagged when either curve was read beyond its end.
  state.beyondTable[static_cast<size_t>(node)] = beyond;
  return stiffness * toInternal;
}

// Distance from the pile axis to the extreme fibre: half the width, or half the pole diameter of
// an embedded circular pole.
double fibre_distance_at(const AnalysisModel& model, const NodeGrid& grid, int node) {
  // Nodes without a section, and sections of other shapes, use half the grid width.
  const int section = grid.section[node];
  if (section >= 1) {
    const PileSection& s = model.sections[static_cast<size_t>(section)];
    const bool linear = s.sectionType == kElasticPile || s.sectionType == kElasticPlasticPile;
    if (linear && s.elastic.shape == kShapeEmbeddedPole) {
      return section_properties_at(model, grid.distance[node]).structuralWidth / 2.0;
    }
  }
  return grid.width[node] / 2.0;
}

void locate_axial_load(const AnalysisModel& model, LateralState& state) {
  const double toTable = us_customary(model.options) ? 1.0 / kPoundsPerKip : 1.0;
  // The thrust index is located with the axial load in table units and is used by table_stiffness.
  state.thrustIndex = locate_thrust(model.eiThrusts, state.equations.axialLoad * toTable);
}

}  // namespace

void update_bending_stiffness(const AnalysisModel& model, const BendingStiffnessTable& table,
                              NodeGrid& grid, LateralState& state) {
  const int n = grid.numNodes;
  // Nodes without a section and purely elastic sections keep the stiffness set_up_case gave them.
  for (int j = 1; j <= n; ++j) {
    const int section = grid.section[j];
    if (section < 1) continue;
    const int type = model.sections[static_cast<size_t>(section)].sectionType;
    if (type == kElasticPile) continue;
    const double curvature = curvature_at(grid, j);
    if (type == kElasticPlasticPile) {
      // Secant of the elastic-perfectly-plastic moment-curvature line: the plastic moment is
      // compared with the moment the curvature gives on the elastic branch (in internal units),
      // not with the moment of the latest stiffness, which would switch a hinge node back and
      // forth between the two branches from one iteration to the next.
      const double mp = plastic_moment_at(model, section, grid.distance[j]);
      const double elasticMoment = std::fabs(grid.sectionStiffness[j] * curvature);
      if (mp > elasticMoment) {
        // Still elastic: EI = 1e9 with curvature 1e-5 gives an elastic moment of 1e4, which stays
        // elastic if mp exceeds 1e4.
        grid.bendingStiffness[j] = grid.sectionStiffness[j];
      } else if (curvature != 0.0) {
        // On the plastic branch the secant is mp over the curvature; mp = 8000 at curvature 1e-5
        // gives 8e8. Zero curvature leaves the previous stiffness.
        grid.bendingStiffness[j] = std::fabs(mp / curvature);
      }
      continue;
    }
    // Table sections use the moment of the current solution at the node.
    const double moment = node_moment(state.equations, state.solution.y, j);
    grid.bendingStiffness[j] = table_stiffness(table, model.eiThrusts, us_customary(model.options),
                                               state, j, section, moment, curvature);
  }
  // On piles with at least three nodes, node 3 always takes node 2's stiffness, replacing whatever
  // the loop set for it.
  if (n >= 3) grid.bendingStiffness[3] = grid.bendingStiffness[2];
}

namespace {

void append_iteration_numbers(std::string& text, double ytop, double dymax) {
  text.append("Y(top) = ");
  // Both numbers use a 12-character exponent field with 4 digits.
  append_exponent_field(text, ytop, 12, 4);
  text.append(", dYmax = ");
  append_exponent_field(text, dymax, 12, 4);
}

std::string iteration_numbers(double ytop, double dymax) {
  std::string text;
  append_iteration_numbers(text, ytop, dymax);
  return text;
}

void write_iteration_lines(TextFile& message, TextFile& report, int maxIterations, int caseNumber,
                           int iteration, double ytop, double dymax) {
  // Formatted straight into the message file's text: a line for every iteration.
  message.put_with([&](std::string& text) {
    // Columns are padded relative to the start of this line, so text already in the buffer does
    // not shift them.
    const size_t start = text.size();
    text.append("Analysis Case ");
    append_integer_field(text, caseNumber, 0);
    text.push_back(',');
    pad_line_to_column(text, start, 20);
    text.append("Iteration ");
    append_integer_field(text, iteration, 0);
    text.push_back(',');
    pad_line_to_column(text, start, 36);
    append_iteration_numbers(text, ytop, dymax);
    text.push_back('\n');
  });
  // The report gets only the last five possible iterations; with maxIterations 100 that is
  // iterations 96 to 100.
  if (iteration > maxIterations - 5) {
    std::string line = fmt::format("Iteration {},", iteration);
    pad_to_column(line, 16);
    report.line(line + " " + iteration_numbers(ytop, dymax));
  }
}

void report_lines(Diagnostics& diagnostics, std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) diagnostics.report_line(line);
}

void message_lines(Diagnostics& diagnostics, std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) diagnostics.message_line(line);
}

[[noreturn]] void fail_not_a_number(Diagnostics& diagnostics, int iteration) {
  diagnostics.report_line("**** COMPUTATION ERROR 28 ****");
  diagnostics.report_line(
      fmt::format("Either top deflection or DYMAX is not a number after iteration {}",
                  default_integer(iteration)));
  diagnostics.stop(228);
}

[[noreturn]] void fail_excess_deflection(Diagnostics& diagnostics, std::string_view unit,
                                         double limitDeflection, double ytop) {
  // The unit label is trimmed of trailing spaces before it is placed after the numbers.
  const std::string label(trim_right(unit));
  const std::string computed = fmt::format("The computed deflection of the pile head is {} {}",
                                           exponent_field(ytop, 12, 4), label);
  const std::string limit = fmt::format("The specified excess deflection limit is    {} {}",
                                        exponent_field(limitDeflection, 12, 4), label);
  const std::string_view intro = "An error in the analysis was detected by the program.  ";
  const std::string_view problem =
      "Problem:  The computed deflection is larger than the specified excess deflection limit.";
  const std::string_view cause = "This error may be due to overloading the pile or bad input data.";
  const std::string_view advice1 =
      "Please check input values for pile loading and soil properties for accuracy and/or ";
  const std::string_view advice2 = "increase the size of the pile if necessary.";
  // The report and message versions differ only in the blank lines between the texts.
  report_lines(diagnostics,
               {"", "", "**** Runtime Error No. 9 ****", "", intro, "", problem, "", computed, "",
                limit, "", cause, "", "", "Solution:", "", advice1, advice2});
  message_lines(diagnostics, {"", "", "**** Runtime Error No. 9 ****", "", intro, "", problem, "",
                              computed, limit, "", cause, "", "Solution:", advice1, advice2});
  diagnostics.fail_runtime(9);
}

// Runtime error 10 texts; the run stops unless the load type is 4, whose results are still
// written before the run ends.
void report_non_convergence(Diagnostics& diagnostics, std::string_view unit,
                            const AnalysisOptions& options, int32_t loadType, double dymax) {
  // For load types other than kDeflectionAndMoment fail_runtime ends the run; for that type the
  // case is only marked failed and solve_case returns its unconverged result.
  const std::string label(trim_right(unit));
  report_lines(
      diagnostics,
      {"", "", "**** Runtime Error No. 10 ****", "",
       fmt::format("The analysis failed to converge within the limit of {} iterations.",
                   default_integer(options.maxIterations)),
       "",
       fmt::format("Maximum change in deflection    = {} {}", exponent_field(dymax, 10, 3), label),
       "",
       fmt::format("Specified convergence tolerance = {} {}",
                   exponent_field(options.convergenceTolerance, 10, 3), label),
       ""});
  if (loadType != kDeflectionAndMoment) diagnostics.fail_runtime(10);
  diagnostics.mark_failed(runtime_error_key(10), 210);
}

// Runtime error 32 is this engine's own: the run has used up its iteration work.
void count_iteration_work(Diagnostics& diagnostics, int64_t& nodeIterations, int numNodes,
                          int caseNumber) {
  // Each iteration adds the node count, so 100 nodes over 50 iterations add 5000; a total equal to
  // the limit is still allowed.
  nodeIterations += numNodes;
  if (nodeIterations <= kMaxNodeIterationsPerRun) return;
  const std::string upTo =
      fmt::format("Problem:  The iterations of the load cases up to case {} have", caseNumber);
  const std::string exceeded = fmt::format(
      "          together exceeded {} node iterations (iterations times", kMaxNodeIterationsPerRun);
  const std::initializer_list<std::string_view> lines = {
      "",
      "",
      "**** Runtime Error No. 32 ****",
      "",
      upTo,
      exceeded,
      "          the number of nodes), the most one run may perform.",
      "",
      "Solution: Use a larger convergence tolerance, fewer pile increments or fewer",
      "          load cases, or split the load cases over several runs.",
      ""};
  report_lines(diagnostics, lines);
  message_lines(diagnostics, lines);
  diagnostics.fail_runtime(32);
}

}  // namespace

CaseSolution solve_case(Run& run, int caseNumber, SolutionMode mode) {
  const AnalysisOptions& options = run.model.options;
  LateralState& state = run.lateral;
  // Nonlinear bending stiffness is updated only in analyses that compute bending stiffness first.
  const bool nonlinearBending = options.analysisKind == kBendingStiffnessThenLateral;
  const bool loadCase = mode == SolutionMode::kLoadCase;
  // Vuggy limestone gets its own starting stiffness before the first solution; other layers start
  // from kInitialSoilModulus.
  start_vuggy_limestone(run);
  if (nonlinearBending) {
    locate_axial_load(run.model, state);
    // The first stiffness update sees the zeroed deflections of set_up_case.
    update_bending_stiffness(run.model, run.bendingStiffness, run.pile.grid, state);
  }
  RunDiagnostics diagnostics(run);
  const std::string_view unit = run.labels.deflection;
  CaseSolution result;
  for (int iteration = 1; iteration <= options.maxIterations; ++iteration) {
    state.iteration = iteration;
    // Work is counted before each solution, so the run stops before it goes past the limit.
    count_iteration_work(diagnostics, state.nodeIterations, run.pile.grid.numNodes, caseNumber);
    result.iterations = iteration;
    load_equations(run.pile.grid, state.equations);
    solve_pile_equations(diagnostics, state.equations, state.solution, state.workspace);
    copy_deflections(state.solution.y, run.pile.grid);
    const double ytop = state.solution.y.at(1);
    const double dymax = state.solution.dYmax;
    result.headDeflection = ytop;
    result.dYmax = dymax;
    // A NaN head deflection or change stops the run before anything is written for the iteration.
    if (std::isnan(ytop) || std::isnan(dymax)) fail_not_a_number(diagnostics, iteration);
    write_iteration_lines(run.files.message, run.files.report, options.maxIterations, caseNumber,
                          iteration, ytop, dymax);
    const bool withinTolerance = dymax <= options.convergenceTolerance;
    const bool excessive = std::fabs(ytop) >= options.maxAllowableDeflection;
    // Convergence is accepted only from iteration 6 on; a dymax within tolerance at iteration 3 is
    // not accepted, and the loop runs on.
    if (withinTolerance && iteration >= 6) {
      // A converged head deflection beyond the limit is as much a failed solution as one that
      // is still growing: it is not reported as a normal end.
      if (excessive && loadCase)
        fail_excess_deflection(diagnostics, unit, options.maxAllowableDeflection, ytop);
      result.converged = true;
      return result;
    }
    // From iteration 11 on, an excessive deflection that is still changing ends the case; outside
    // load-case mode the unconverged result is returned without a message.
    if (!withinTolerance && iteration >= 11 && excessive) {
      if (loadCase) fail_excess_deflection(diagnostics, unit, options.maxAllowableDeflection, ytop);
      return result;
    }
    // Moduli are regenerated only after the tests, so the accepted solution is the one solved with
    // the previous iteration's moduli.
    update_soil_moduli(run);
    // The thin-layer check runs once per case, after the first moduli update.
    if (iteration == 1) {
      RunDiagnostics diagnostics(run);
      check_thin_layers(run.pile.grid, run.pile.layering, run.model, run.labels.incrementLength,
                        diagnostics);
    }
    if (nonlinearBending) {
      locate_axial_load(run.model, state);
      update_bending_stiffness(run.model, run.bendingStiffness, run.pile.grid, state);
    }
  }
  // Only load-case solutions report running out of iterations; other modes get converged = false.
  if (loadCase) {
    report_non_convergence(diagnostics, unit, options, state.equations.head.loadType, result.dYmax);
  }
  return result;
}

void fill_results_table(Run& run) {
  LateralState& state = run.lateral;
  const NodeGrid& grid = run.pile.grid;
  // Responses come from the last solution's equations and deflections; depth, section and stress
  // are added per node.
  fill_node_responses(state.equations, state.solution, &state.soilMovement, &state.appliedLoad,
                      state.table);
  for (int i = 1; i <= grid.numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    state.table.depth[k] = grid.distance[i];
    state.table.section[k] = grid.section[i];
    // The extreme fibre stress combines the axial load with the node's bending moment over the
    // node's area and inertia.
    state.table.stress[k] =
        extreme_fibre_stress(state.equations.axialLoad, state.table.moment[k], grid.area[i],
                             grid.inertia[i], fibre_distance_at(run.model, grid, i));
  }
}

namespace {

// Runtime error 31 is this engine's own: a solution whose deflections, moments, shears, slopes
// or soil reactions overflow (input values of extreme magnitude, or a pile of almost no stiffness)
// is not a result, so the run stops with a text rather than printing it.
void check_finite_response(const NodeTable& table, int numNodes, int caseNumber,
                           Diagnostics& diagnostics) {
  // The first node with any non-finite value stops the run; later nodes are not examined.
  for (int i = 1; i <= numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    const double values[] = {table.deflection[k], table.moment[k],       table.shear[k],
                             table.slope[k],      table.soilReaction[k], table.stress[k]};
    if (std::all_of(std::begin(values), std::end(values),
                    [](double v) { return std::isfinite(v); })) {
      continue;
    }
    const std::string problem = fmt::format(
        "Problem:  The computed response of load case {} is not finite at node {} (depth {}).",
        caseNumber, i, exponent_field(table.depth[k], 12, 4));
    const std::initializer_list<std::string_view> lines = {
        "",
        "",
        "**** Runtime Error No. 31 ****",
        "",
        problem,
        "          Deflection, bending moment, shear force, slope or soil reaction",
        "          exceeds the range of numbers of the computation.",
        "",
        "Solution: Check the pile-head loads, the section properties and the soil",
        "          properties for values of extreme magnitude.",
        ""};
    report_lines(diagnostics, lines);
    message_lines(diagnostics, lines);
    diagnostics.fail_runtime(31);
  }
}

// Line 6, and the curves at the requested depths when they were asked for (first load case only).
void report_requested_py_curves(Run& run) {
  LateralState& state = run.lateral;
  const bool requested = state.pyCurvesAtDepthsRequested;
  // The flag is cleared before use, so the curves at depths are written at most once.
  state.pyCurvesAtDepthsRequested = false;
  const int32_t count = requested ? run.model.pyOutputDepths.count : 0;
  write_plot_record(run.files.plot, plot_int(count), "Line 6 : number of output p-y curves");
  if (!requested) return;
  run.files.message.line("Computing p-y curves for output at user-specified depths.");
  report_py_curves_at_depths(run);
}

// Line 11 and, when the case asks for it, the head deflection of shorter piles.
void report_deflection_vs_length(Run& run, int caseNumber) {
  if (is_set(run.model.options.useLrfd)) {
    write_plot_record(run.files.plot, plot_int(0),
                      "Line 11: Num. points on Ytop vs. Length curve for LRFD load case " +
                          default_integer(caseNumber));
    return;
  }
  if (is_set(run.model.loads[static_cast<size_t>(caseNumber)].computeDeflectionVsLength)) {
    run.files.message.line(
        fmt::format("Computing top deflection vs. pile embedment length for load case {}.",
                    default_integer(caseNumber)));
    analyse_deflection_vs_length(run, caseNumber);
    return;
  }
  write_plot_record(
      run.files.plot, plot_int(0),
      "Line 11: Num. points on Ytop vs. Length curve for load case " + default_integer(caseNumber));
}

// The node columns of load case `caseNumber`, added to the run's tables from the lateral work
// state of its solution.
const results::NodeColumns& record_load_case(results::ResultTables& tables, int caseNumber,
                                             const LateralState& state) {
  // Each recorded case appends a new entry; the node count of the tables is taken from the first
  // one.
  results::LoadCaseTables& recorded = tables.loadCases.emplace_back();
  recorded.number = caseNumber;
  record_node_columns(state.table, state.equations.soilModulus, recorded.nodes);
  if (tables.loadCases.size() == 1) tables.numNodes = static_cast<int>(recorded.nodes.size());
  return recorded.nodes;
}

}  // namespace

void analyse_load_case(Run& run, int caseNumber, int numCases) {
  CaseSetUp setUp;
  setUp.caseNumber = caseNumber;
  // The load decides the head conditions and the axial load of the equations for the whole case.
  setUp.load = case_load(run.model, run.lrfd, caseNumber);
  setUp.pileLength = run.model.pileLength;
  set_up_case(run, setUp);
  apply_factored_distributed_loads(run, caseNumber);
  const CaseSolution solution = solve_case(run, caseNumber, SolutionMode::kLoadCase);
  run.files.message.line("Convergence Criteria Met");
  // The p-y curves at depths are produced only after the first case's solution.
  if (caseNumber == 1) report_requested_py_curves(run);
  fill_results_table(run);
  RunDiagnostics diagnostics(run);
  check_finite_response(run.lateral.table, run.pile.grid.numNodes, caseNumber, diagnostics);
  LoadCaseDescription description;
  description.caseNumber = caseNumber;
  description.numCases = numCases;
  description.head = run.lateral.equations.head;
  description.axialLoad = run.lateral.equations.axialLoad;
  description.iterations = solution.iterations;
  description.lrfd = lrfd_run(run.model.options);
  if (description.lrfd) {
    description.combinationName =
        run.model.lrfdCombinations[static_cast<size_t>(caseNumber)].name.view();
  }
  // The summary is built whether or not results are written, because the stiffness computation
  // reads the first case's summary from cases[1].
  const LoadCaseSummary summary = summarize_load_case(description, run.lateral.table);
  run.lateralResults.equilibrium = check_equilibrium(run.lateral.table);
  // In quiet mode the case is neither recorded in the tables nor written.
  if (!run.lateralResults.quietMode) {
    const results::NodeColumns& nodes = record_load_case(run.tables, caseNumber, run.lateral);
    const LoadCaseFiles files{run.model.options, run.model.options.unitSystem,
                              run.labels,        run.files.report,
                              run.files.plot,    run.files.message};
    write_load_case_results(files, description, nodes, summary, run.lateralResults.equilibrium);
  }
  // Summaries are kept only for case numbers 1 to kMaxLoadCaseResults.
  if (caseNumber >= 1 && caseNumber <= kMaxLoadCaseResults) {
    run.lateralResults.cases[static_cast<size_t>(caseNumber)] = summary;
  }
  report_deflection_vs_length(run, caseNumber);
  run.files.message.line(fmt::format("Completed Analysis {}", default_integer(caseNumber)));
  run.files.message.line();
  // A load type 4 case that did not converge has had its results written; the run ends here.
  if (run.messages.errorNumber > 0) throw RunStopped{run.messages.errorNumber};
}

void analyse_all_load_cases(Run& run) {
  // Factored loads are computed once per run.
  if (lrfd_run(run.model.options) && !run.lrfd.factoredLoadsComputed) {
    compute_factored_loads(run.model, run.lrfd);
  }
  const int numCases = load_case_count(run.model);
  // Cases run in order 1 to numCases, each reusing the same grid and lateral state.
  for (int c = 1; c <= numCases; ++c) analyse_load_case(run, c, numCases);
}

}  // namespace korva
