// Generator of sand layers after Reese, Cox and Koop ("Sand"): evaluates the sand's properties at
// every node, checks the friction angle and the ground slope, hands the secant modulus of the
// four-branch curve to the solver and keeps the layer's resistance sum for the layering
// correction; in print mode it reports the curve with its parameters.
#include <cmath>
#include <numbers>
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/sand_reese.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTinyDeflection = 1e-14;
// Beyond this slope the wedge uses the active coefficient of sloping ground.
constexpr double kSlopingGround = 1e-10;

struct SandNode {
  ReeseSandParameters parameters;
  ReeseSandCurve curve;
  double frictionDegrees = 0.0;
  bool defaultK = false;
};

void check_friction_angle(Run& run, double frictionAngle, double degrees) {
  if (reese_sand_friction_error(frictionAngle)) {
    write_lines(run.files.message, kReeseSandFrictionErrorLines);
    fail_input(run, kReeseSandFrictionError);
  }
  if (reese_sand_friction_warning(degrees) != 0) {
    write_lines(run.files.message, kReeseSandFrictionWarningLines);
    record_warning(run.messages.warnings, -kReeseSandFrictionWarning);
  }
}

void check_slope(Run& run, double frictionAngle, double slope, int layer) {
  if (!reese_sand_slope_error(frictionAngle, slope, layer)) return;
  fail_criterion_input(run, reese_sand_slope_error_text(layer), kReeseSandSlopeError);
}

// The wedge quantities the layering correction reads; on sloping ground the wedge's active
// coefficient is that of the slope until the flow-around resistance resets it.
void fill_soil_state(Run& run, const ReeseSandParameters& in, const SandWedge& wedge) {
  store_sand_soil_state(run, in.width, in.unitWeight, in.trueDepth, wedge);
  NodeSoilState& soil = run.pile.soil;
  const double s = std::abs(in.slope);
  if (s > kSlopingGround) {
    soil.ka = sloping_ground_active_coefficient(s, sand_slope_margin(wedge.frictionAngle, s));
  }
}

// Properties, checks and curve of one node (printed depth). `slopeFactor` (F of the wedge on
// sloping ground) and `wedge` (formed again only when the friction angle changes) are carried
// from node to node.
SandNode evaluate_node(Run& run, const PyPoint& point, double& slopeFactor, SandWedge& wedge) {
  SandNode node;
  ReeseSandParameters& in = node.parameters;
  in.width = point.width;
  in.unitWeight = average_unit_weight(run, point.depth);
  node.frictionDegrees = friction_angle_at(run, point.depth);
  in.frictionAngle = node.frictionDegrees * kRadiansPerDegree;

  const SandLayerK k = sand_layer_k(run, point.layer, point.depth);
  node.defaultK = k.useDefault;
  in.k = k.useDefault ? default_sand_k_or_stop(run, in.frictionAngle, in.unitWeight) : k.value;

  check_friction_angle(run, in.frictionAngle, node.frictionDegrees);
  in.slope = run.model.slopeMinusBatter;
  check_slope(run, in.frictionAngle, in.slope, point.layer);

  wedge = sand_wedge(in.frictionAngle, wedge);
  in.trueDepth = point.trueDepth;
  fill_soil_state(run, in, wedge);
  in.equivalentDepth = layering_depth(run, point);
  run.pile.soil.ka = wedge.ka;

  slopeFactor = reese_sand_slope_factor(slopeFactor, point.deflection, in.slope, wedge.tanBeta);
  in.slopeFactor = slopeFactor;
  in.cyclic = is_cyclic_loading(run);
  node.curve = reese_sand_curve(in, wedge);
  return node;
}

// Secant modulus with the criterion's own guards: a modulus that is not a number ends the run
// with 99 and names the node; the initial slope used at zero deflection ends it with 229.
void store_response(Run& run, const PyPoint& point, const ReeseSandCurve& curve) {
  const double u = relative_deflection(point);
  const double modulus = reese_sand_modulus(curve, u, point.pMultiplier, point.yMultiplier);
  if (std::isnan(modulus)) {
    if (u < kTinyDeflection) {
      run.files.report.line(kModulusNotANumber);
      stop_run(run, 229);
    }
    run.files.report.line(std::string(kReeseSandModulusNotANumber) + default_integer(point.node));
    stop_run(run, 99);
  }
  set_soil_response(run, point, modulus);
}

void add_resistance(Run& run, const PyPoint& point, const ReeseSandCurve& current,
                    const ReeseSandCurve& previous) {
  if (resistance_over_whole_layer(run, point.layer)) {
    set_layer_resistance(run, point.layer,
                         reese_sand_resistance_above_head(current, first_layer_thickness(run)));
    return;
  }
  if (!point.first) {
    add_layer_resistance(run, point.layer,
                         reese_sand_resistance_share(previous, current, run.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(run, point.layer,
                         reese_sand_closing_share(current, distance_to_layer_bottom(run, point)));
  }
}

void write_parameters(Run& run, const PyPoint& point, const SandNode& node) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const ReeseSandParameters& in = node.parameters;
  const ReeseSandCurve& curve = node.curve;
  const bool cyclic = is_cyclic_loading(run);
  write_py_title(run, cyclic ? "p-y Curve in Sand Computed Using Reese Criteria for Cyclic "
                               "Loading Conditions"
                             : "p-y Curve in Sand Computed Using Reese Criteria for Static "
                               "Loading Conditions");
  write_py_integer_parameter(run, "Soil Layer Number", point.layer, {}, kTabbedLabelWidth);
  write_tabbed_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_tabbed_parameter(run, "Depth below ground surface", point.trueDepth, 3, units.length);
  write_py_slope_angles(run, kTabbedLabelWidth);
  write_tabbed_parameter(run, "Equivalent Depth (see note)", in.equivalentDepth, 3, units.length);
  write_tabbed_parameter(run, "Pile Diameter, b", in.width, 3, units.length);
  write_tabbed_parameter(run, "Angle of Friction", node.frictionDegrees, 3, "degrees");
  write_tabbed_parameter(run, "Avg. Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  write_tabbed_parameter(run, "kpy", in.k, 3, units.forcePerVolume);
  write_tabbed_parameter(run, "K active", curve.wedge.ka, 3);
  write_tabbed_parameter(run, "K passive", curve.wedge.kp, 3);
  write_tabbed_parameter(run, "K0", curve.wedge.k0, 3);
  const SandUltimate& ps = curve.resistance;
  write_tabbed_parameter(run, "Pst", ps.shallow, 3, units.forcePerLength);
  write_tabbed_parameter(run, "Psd", ps.deep, 3, units.forcePerLength);
  write_tabbed_parameter(
      run, ps.deep > ps.shallow ? "Ps = Pst (shallow controls)" : "Ps = Psd (deep controls)   ",
      ps.governing, 3, units.forcePerLength);
  write_tabbed_parameter(run, cyclic ? "A (cyclic)       " : "A (static)       ", curve.factorA, 4);
  write_tabbed_parameter(run, cyclic ? "B (cyclic)       " : "B (static)       ", curve.factorB, 4);
  write_tabbed_parameter(run, "C = pm/(ym^(1/n))      ", curve.parabola, 4);
  write_tabbed_parameter(run, "n = pm/(m ym)          ", curve.exponent, 4);
  write_tabbed_parameter(run, "m = (pu-pm)/(yu-ym)    ", curve.lineSlope, 4);
  write_tabbed_parameter(run, "yk = [c/(kx)]^(n/(n-1))", curve.yk, 4, units.length);
  write_tabbed_parameter(run, "pk                     ", curve.pk, 3, units.forcePerLength);
  write_tabbed_parameter(run, "ym = b/60              ", curve.ym, 4, units.length);
  write_tabbed_parameter(run, "pm = B ps              ", curve.intermediate, 3,
                         units.forcePerLength);
  write_tabbed_parameter(run, "yu = 3b/80             ", curve.yu, 4, units.length);
  write_tabbed_parameter(run, "pu = A Ps              ", curve.ultimate, 3, units.forcePerLength);
  write_tabbed_parameter(run, "Es,lim                 ", curve.initialSlope, 3,
                         units.forcePerLengthPerLength);
  write_tabbed_parameter(run, "p-multiplier           ", point.pMultiplier, 5);
  write_tabbed_parameter(run, "y-multiplier           ", point.yMultiplier, 5);
  run.files.report.line();
  write_equivalent_depth_note(run);
}

void write_table_header(Run& run) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  std::string header = std::string(9, ' ') + "y, " + units.length;
  pad_to_column(header, 26);
  header += "p, " + units.forcePerLength;
  run.files.report.line(header);
  run.files.report.line("----------------    -----------------");
}

void write_printed(Run& run, const PyPoint& point, const SandNode& node) {
  write_parameters(run, point, node);
  const ReeseSandPrintedCurve printed =
      reese_sand_printed_curve(node.curve, point.depth, point.pMultiplier, point.yMultiplier);
  const PyCurve& curve = printed.curve;
  PyPlotTexts texts;
  texts.line7 = "sand";
  texts.line8 = "sand";
  write_table_header(run);
  write_py_line7(run, curve.depth, curve.count, point.node, texts);
  for (int k = 1; k <= curve.count; ++k) {
    write_py_table_row(run, curve.y[k], curve.p[k], curve.marked[k]);
    write_py_line8(run, curve.y[k], curve.p[k], k, texts);
  }
  TextFile& report = run.files.report;
  if (printed.footnote) {
    report.line();
    report.line("* p value(s) computed using p = k * Eff x * y ");
  }
  report.line();
  if (node.defaultK) {
    report.line("The above p-y curve was computed using internal default values of k.");
    report.line();
  }
}

}  // namespace

void generate_sand(Run& run, int layer) {
  double slopeFactor = 0.0;
  SandWedge wedge;
  ReeseSandCurve previous;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    const SandNode node = evaluate_node(run, point, slopeFactor, wedge);
    if (is_print_mode(run)) {
      write_printed(run, point, node);
      return;
    }
    store_response(run, point, node.curve);
    add_resistance(run, point, node.curve, previous);
    mark_layer_curve(run, layer, node.curve.ultimate);
    previous = node.curve;
  });
}

}  // namespace korva
