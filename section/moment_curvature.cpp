#include "section/moment_curvature.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "output/run_messages.hpp"
#include "run/run.hpp"
#include "section/materials.hpp"
#include "section/section_report.hpp"
#include "section/section_units.hpp"
#include "section/thrust_values.hpp"

namespace korva {

namespace {

constexpr int kMaxNeutralAxisIterations = 1000;
constexpr double kTensionStrainLimit = -0.005;

bool has_casing(int32_t shape) {
  return shape == kCircleWithCasing || shape == kCircleWithCasingAndCore || shape == kPipe;
}
bool has_core_tube(int32_t shape) {
  return shape == kRectangleWithCore || shape == kCircleWithCore ||
         shape == kCircleWithCasingAndCore;
}
bool has_core_concrete(int32_t shape) {
  return shape == kCircleWithCore || shape == kCircleWithCasingAndCore;
}

// Sums over the slices at curvature phi and neutral axis depth c. Without `detail` only the
// force is formed; with it also the moment and the per-component extremes.
struct SliceSums {
  double force = 0.0;
  double moment = 0.0;
  double maxConcreteStress = 0.0;
  double maxBarStress = 0.0;
  double maxCasingStress = 0.0;
  double maxCoreStress = 0.0;
  double minBarStrain = 0.0;
};

void keep_largest_magnitude(double& kept, double value) {
  if (std::fabs(value) > std::fabs(kept)) kept = value;
}

template <bool detail>
SliceSums sum_slices(SectionWork& work, double phi, double c) {
  const SectionSlices& s = work.slices;
  SectionMaterials& m = work.materials;
  const int32_t shape = s.shape;
  const bool concrete = shape != kPipe;
  const bool casing = has_casing(shape);
  const SectionCore& core = s.cores[0];
  const bool coreTube = has_core_tube(shape) && core.wallThickness > 0.0;
  const bool coreConcrete = has_core_concrete(shape) && s.totalCoreConcreteArea > 0.0;
  const bool hasBars = s.totalRebarArea > 0.0;
  const double prestrain = shape == kPipe ? 0.0 : m.concrete.prestressConcreteStrain;
  if (concrete && (c - s.depth) * phi + prestrain < m.concrete.epsT) m.concreteCracked = true;
  SliceSums sums;
  bool firstBar = true;
  for (int k = 1; k <= kNumSlices; ++k) {
    const auto i = static_cast<size_t>(k);
    const double eps = phi * (c - s.midDepth[i]);
    double force = 0.0;
    if (concrete) {
      const double sigma = concrete_stress(m.concrete, eps + prestrain, m.concreteCracked);
      force += sigma * s.concreteArea[i];
      if constexpr (detail) sums.maxConcreteStress = std::max(sums.maxConcreteStress, sigma);
      if (s.rebarArea[i] != 0.0) {
        const double bar = reinforcement_stress(m, eps, hasBars);
        force += bar * s.rebarArea[i];
        if constexpr (detail) {
          keep_largest_magnitude(sums.maxBarStress, bar);
          if (firstBar || eps < sums.minBarStrain) sums.minBarStrain = eps;
          firstBar = false;
        }
      }
      if (coreConcrete && s.coreConcreteArea[i] != 0.0) {
        force +=
            concrete_stress(m.concrete, eps + prestrain, m.concreteCracked) * s.coreConcreteArea[i];
      }
    }
    if (casing && s.casingArea[i] != 0.0) {
      const double sigma = steel_stress(m.casingModulus, m.casingYield, eps, m.steelYielded);
      force += sigma * s.casingArea[i];
      if constexpr (detail) keep_largest_magnitude(sums.maxCasingStress, sigma);
    }
    if (coreTube && s.coreSteelArea[i] != 0.0) {
      const double sigma = steel_stress(m.coreModulus, m.coreYield, eps, m.steelYielded);
      force += sigma * s.coreSteelArea[i];
      if constexpr (detail) keep_largest_magnitude(sums.maxCoreStress, sigma);
    }
    sums.force += force;
    if constexpr (detail) sums.moment += force * (s.depth / 2.0 - s.midDepth[i]);
  }
  return sums;
}

struct NeutralAxisTolerance {
  double delta;
  double tolerance;
};

NeutralAxisTolerance neutral_axis_tolerance(const Run& run) {
  if (section_si_units(run)) {
    return {static_cast<double>(2.54e-9F), static_cast<double>(2.54e-8F)};
  }
  return {static_cast<double>(1e-7F), static_cast<double>(1e-6F)};
}

[[noreturn]] void fail_neutral_axis(Run& run) {
  TextFile& report = run.files.report;
  report.blank_lines(2);
  report.line("**** Runtime Error No. 16 ****");
  report.line();
  report.line("Location of neutral axis was not found within 1,000 iterations.");
  fail_runtime(run, 16);
}

long long round_half_away(double v) {
  return std::llround(v);
}

char letter_t(const SectionWork& work, const CurvaturePoint& p, double minBarStrain) {
  const int32_t shape = work.slices.shape;
  if (shape == kPipe || shape == kPolygon || shape == kPolygonWithCore) return ' ';
  if (work.slices.totalRebarArea <= 0.0) return ' ';
  return minBarStrain < kTensionStrainLimit && p.maxCompressiveStrain < kNominalCapacityStrain
             ? 'T'
             : ' ';
}

// The compressed depth of a prestressed section is measured on its total concrete strain: the
// precompression moves the level of zero strain down from the neutral axis of the bending
// strains by prestrain / phi. At small curvatures that axis lies far outside the section, while
// the whole concrete is still compressed; only a truly thin compression zone counts.
bool tension_zone_too_small(const SectionWork& work, double phi, double c) {
  if (!is_prestressing(work.materials.reinforcementType) || work.slices.shape == kPipe) {
    return false;
  }
  const double prestrain = work.materials.concrete.prestressConcreteStrain;
  const double compressedDepth = phi > 0.0 ? c + prestrain / phi : c;
  return compressedDepth < 0.1 * work.slices.depth;
}

// Before the first point of a thrust: a tensile thrust beyond the cracking load cracks the
// concrete for the whole curve, and the strands then carry the thrust alone.
void prepare_thrust(SectionWork& work, double thrust, double strandPrestrain) {
  SectionMaterials& m = work.materials;
  m.concreteCracked = false;
  m.steelYielded = false;
  m.steelAboveServiceLimit = false;
  m.crackedByAxialTension = false;
  m.initialSteelStrain = strandPrestrain;
  if (work.slices.shape == kPipe) return;
  if (thrust < 0.0 && thrust < work.capacities.tensileCrackingLoad) {
    m.crackedByAxialTension = true;
    m.concreteCracked = true;
    const double stiffness = work.slices.totalRebarArea * m.barModulus;
    if (is_prestressing(m.reinforcementType) && stiffness > 0.0) {
      m.initialSteelStrain = thrust / stiffness;
    }
  }
}

}  // namespace

double section_axial_force(SectionWork& work, double phi, double c) {
  return sum_slices<false>(work, phi, c).force;
}

CurvaturePoint evaluate_point(SectionWork& work, double phi, double c) {
  const SliceSums sums = sum_slices<true>(work, phi, c);
  const bool pipe = work.slices.shape == kPipe;
  CurvaturePoint p{};
  p.curvature = phi;
  p.moment = sums.moment;
  p.stiffness = phi != 0.0 ? sums.moment / phi : 0.0;
  p.neutralAxis = c;
  p.maxCompressiveStrain = phi * c + (pipe ? 0.0 : work.materials.concrete.prestressConcreteStrain);
  p.maxTensileStrain = phi * (c - work.slices.depth);
  p.maxConcreteStress = sums.maxConcreteStress;
  p.maxBarStress = sums.maxBarStress;
  p.maxCasingStress = sums.maxCasingStress;
  p.maxCoreStress = sums.maxCoreStress;
  p.letters[0] = work.materials.concreteCracked ? 'C' : ' ';
  p.letters[1] = letter_t(work, p, sums.minBarStrain);
  p.letters[2] = tension_zone_too_small(work, phi, c) ? 'Z'
                 : work.materials.steelYielded        ? 'Y'
                                                      : ' ';
  return p;
}

double find_neutral_axis(Run& run, SectionWork& work, double phi, double thrust, double start,
                         long* forceEvaluations) {
  const NeutralAxisTolerance tol = neutral_axis_tolerance(run);
  const double depth = work.slices.depth;
  double c = std::fabs(start) > std::fabs(depth) ? depth / 2.0 : start;
  double bestC = c, bestResidual = 0.0;
  for (int iteration = 1; iteration < kMaxNeutralAxisIterations; ++iteration) {
    const double residual = section_axial_force(work, phi, c) - thrust;
    const double slope = (section_axial_force(work, phi, c + tol.delta) -
                          section_axial_force(work, phi, c - tol.delta)) /
                         (2.0 * tol.delta);
    if (forceEvaluations != nullptr) *forceEvaluations += 3;
    // A force that is not a number has no neutral axis; it is not accepted as one.
    if (!std::isfinite(residual) || !std::isfinite(slope)) break;
    if (iteration == 1 || std::fabs(residual) < bestResidual) {
      bestC = c;
      bestResidual = std::fabs(residual);
    }
    const double step = slope != 0.0 ? -residual / slope : 1e-8;
    c += step;
    if (std::fabs(step) > tol.tolerance) continue;
    if (std::fabs(residual) > bestResidual) {
      c = bestC;
      continue;
    }
    return c;
  }
  fail_neutral_axis(run);
}

double initial_curvature_increment(const Run& run, const SectionWork& work, double thrust) {
  const SectionSlices& s = work.slices;
  if (s.shape == kPipe) return pipe_strain_limit(work, thrust) / (s.depth / 2.0) / 80.0;
  const double b = s.nominalDepth;
  if (section_si_units(run)) {
    return 4.921259901994065e-5 /
           static_cast<double>(std::max(1LL, round_half_away(b / 0.0254 / 24.0)));
  }
  return 1.25e-6 / static_cast<double>(std::max(1LL, round_half_away(b / 24.0)));
}

double curvature_increment(double h, int j) {
  if (j < 40) return h;
  if (j < 80) return 2.0 * h;
  if (j < 120) return 8.0 * h;
  return 48.0 * h;
}

double curvature_of_point(double h, int j) {
  double phi = 0.0;
  for (int k = 1; k <= j; ++k) phi += curvature_increment(h, k);
  return phi;
}

double pipe_strain_limit(const SectionWork& work, double thrust) {
  const SectionMaterials& m = work.materials;
  const double d = work.slices.depth, t = work.slices.casingWallThickness;
  const double area = 0.25 * std::numbers::pi * (d * d - (d - 2.0 * t) * (d - 2.0 * t));
  return kPeakStrainFactor * m.casingYield / m.casingModulus - thrust / (area * m.casingModulus);
}

double nominal_moment_capacity(const SectionWork& work) {
  const int n = work.numPoints;
  if (n < 1) return 0.0;
  const auto& p = work.points;
  if (work.slices.shape == kPipe) return p[static_cast<size_t>(n)].moment;
  int l = n;
  for (int j = 2; j <= n; ++j) {
    if (p[static_cast<size_t>(j)].maxCompressiveStrain >= kNominalCapacityStrain) {
      l = j;
      break;
    }
  }
  const CurvaturePoint& hi = p[static_cast<size_t>(l)];
  if (!(hi.maxCompressiveStrain >= kNominalCapacityStrain) || !(hi.moment > 0.0)) return 0.0;
  // A curve whose first point is already past the strain is interpolated from the origin.
  const CurvaturePoint lo = l > 1 ? p[static_cast<size_t>(l - 1)] : CurvaturePoint{};
  return lo.moment + (hi.moment - lo.moment) * (kNominalCapacityStrain - lo.maxCompressiveStrain) /
                         (hi.maxCompressiveStrain - lo.maxCompressiveStrain);
}

CurveEnd compute_thrust_curve(Run& run, SectionWork& work, double thrust) {
  const double h = initial_curvature_increment(run, work, thrust);
  const bool pipe = work.slices.shape == kPipe;
  const double pipeLimit = pipe ? pipe_strain_limit(work, thrust) : 0.0;
  double phi = 0.0;
  double c = work.slices.depth / 2.0;
  work.numPoints = 0;
  for (int j = 1; j <= kMaxCurvaturePoints; ++j) {
    phi += curvature_increment(h, j);
    work.materials.steelYielded = false;
    work.materials.steelAboveServiceLimit = false;
    c = find_neutral_axis(run, work, phi, thrust, c);
    // The steel flags describe the accepted state, not the trials of the search.
    work.materials.steelYielded = false;
    work.materials.steelAboveServiceLimit = false;
    CurvaturePoint point = evaluate_point(work, phi, c);
    if (j > 1) {
      const CurvaturePoint& previous = work.points[static_cast<size_t>(j - 1)];
      if (previous.moment > point.moment) {
        point.moment = previous.moment;
        point.stiffness = point.moment / phi;
      }
    }
    work.points[static_cast<size_t>(j)] = point;
    work.numPoints = j;
    if (!(point.moment > 0.0)) return CurveEnd::kNonPositiveMoment;
    if (pipe) {
      const double strain =
          std::max(std::fabs(point.maxCompressiveStrain), std::fabs(point.maxTensileStrain));
      if (strain >= pipeLimit) return CurveEnd::kStrainLimit;
    } else {
      if (point.maxCompressiveStrain >= kCrushingStrain) return CurveEnd::kStrainLimit;
      if (tension_zone_too_small(work, phi, c)) return CurveEnd::kTensionZone;
    }
  }
  return CurveEnd::kPointLimit;
}

void compute_moment_curvature(Run& run, SectionWork& work) {
  const int section = work.section;
  select_thrust_values(run, work);
  write_results_header(run, work);
  BendingStiffnessTable& table = run.bendingStiffness;
  const double strandPrestrain = work.materials.initialSteelStrain;
  const double toLateral = section_us_units(run) ? 1000.0 : 1.0;
  for (int t = 1; t <= work.numThrustsUsed; ++t) {
    const double thrust = work.thrustsUsed[static_cast<size_t>(t)];
    prepare_thrust(work, thrust, strandPrestrain);
    write_thrust_header(run, work, thrust);
    const CurveEnd end = compute_thrust_curve(run, work, thrust);
    write_point_rows(run, work);
    if (end == CurveEnd::kPointLimit) write_too_many_points_warning(run);
    MomentCurvatureCurve& curve = table.curve(section, t);
    curve.thrust = thrust;
    curve.numPoints = work.numPoints;
    curve.nominalMomentCapacity = nominal_moment_capacity(work);
    curve.capacityForLateral = curve.nominalMomentCapacity * toLateral;
    for (int j = 1; j <= work.numPoints; ++j) {
      const auto k = static_cast<size_t>(j);
      curve.moment[k] = work.points[k].moment;
      curve.stiffness[k] = work.points[k].stiffness;
      curve.curvature[k] = work.points[k].curvature;
    }
  }
  for (int t = work.numThrustsUsed + 1; t <= kMaxEiThrusts; ++t) table.curve(section, t) = {};
  write_curve_plot_records(run, work);
  write_capacity_summary(run, work);
}

}  // namespace korva
