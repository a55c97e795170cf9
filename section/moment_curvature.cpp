#include "section/moment_curvature.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "diagnostics/diagnostics.hpp"
#include "section/materials.hpp"
#include "section/section_units.hpp"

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

NeutralAxisTolerance neutral_axis_tolerance(SectionUnits units) {
  if (section_si_units(units)) {
    return {static_cast<double>(2.54e-9F), static_cast<double>(2.54e-8F)};
  }
  return {static_cast<double>(1e-7F), static_cast<double>(1e-6F)};
}

[[noreturn]] void fail_neutral_axis(Diagnostics& diagnostics) {
  diagnostics.report_line("");
  diagnostics.report_line("");
  diagnostics.report_line("**** Runtime Error No. 16 ****");
  diagnostics.report_line("");
  diagnostics.report_line("Location of neutral axis was not found within 1,000 iterations.");
  diagnostics.fail_runtime(16);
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

namespace {

// Newton iteration with a central-difference slope from `start`, restarting from the depth with
// the smallest residual met so far. No value when it does not settle within the iteration count,
// when the force is not a number, or when a restart repeats the previous one: from the same depth
// in the same cracking state the iteration retraces the same steps, and would only cycle on
// until the count runs out.
std::optional<double> newton_neutral_axis(SectionWork& work, double phi, double thrust,
                                          double start, const NeutralAxisTolerance& tol,
                                          long* forceEvaluations) {
  const double depth = work.slices.depth;
  double c = std::fabs(start) > std::fabs(depth) ? depth / 2.0 : start;
  double bestC = c, bestResidual = 0.0;
  double restartC = std::numeric_limits<double>::quiet_NaN();
  bool restartCracked = false;
  for (int iteration = 1; iteration < kMaxNeutralAxisIterations; ++iteration) {
    const double residual = section_axial_force(work, phi, c) - thrust;
    const double slope = (section_axial_force(work, phi, c + tol.delta) -
                          section_axial_force(work, phi, c - tol.delta)) /
                         (2.0 * tol.delta);
    if (forceEvaluations != nullptr) *forceEvaluations += 3;
    // A force that is not a number has no neutral axis; it is not accepted as one.
    if (!std::isfinite(residual) || !std::isfinite(slope)) return std::nullopt;
    if (iteration == 1 || std::fabs(residual) < bestResidual) {
      bestC = c;
      bestResidual = std::fabs(residual);
    }
    const double step = slope != 0.0 ? -residual / slope : 1e-8;
    c += step;
    if (std::fabs(step) > tol.tolerance) continue;
    if (std::fabs(residual) > bestResidual) {
      if (bestC == restartC && work.materials.concreteCracked == restartCracked) break;
      restartC = bestC;
      restartCracked = work.materials.concreteCracked;
      c = bestC;
      continue;
    }
    return c;
  }
  return std::nullopt;
}

// The scan for a bracket covers the depths from every fibre stretched by 2 percent to every
// fibre compressed by 2 percent (all steel yielded, all concrete cracked or crushed). It moves out
// from the start in both directions with steps of the strain at the compression edge that double
// from 1e-7 up to 1e-4.
constexpr double kScanStrain = 0.02;
constexpr double kFirstScanStep = 1e-7;
constexpr double kLargestScanStep = 1e-4;
constexpr int kScanExtensions = 8;
constexpr int kPeakRefinements = 60;

// Unbalanced force at a depth, always from the cracking state the search started in, so that a
// trial depth never cracks the section for the next one; a force that is not a number stops the
// run.
class Unbalance {
 public:
  Unbalance(Diagnostics& diagnostics, SectionWork& work, double phi, double thrust,
            long* forceEvaluations)
      : diagnostics_(diagnostics),
        work_(work),
        phi_(phi),
        thrust_(thrust),
        cracked_(work.materials.concreteCracked),
        forceEvaluations_(forceEvaluations) {}
  ~Unbalance() { work_.materials.concreteCracked = cracked_; }
  Unbalance(const Unbalance&) = delete;
  Unbalance& operator=(const Unbalance&) = delete;

  double operator()(double c) {
    work_.materials.concreteCracked = cracked_;
    const double r = section_axial_force(work_, phi_, c) - thrust_;
    if (forceEvaluations_ != nullptr) ++*forceEvaluations_;
    if (!std::isfinite(r)) fail_neutral_axis(diagnostics_);
    return r;
  }

 private:
  Diagnostics& diagnostics_;
  SectionWork& work_;
  double phi_, thrust_;
  bool cracked_;
  long* forceEvaluations_;
};

// Depths a < b with r(a) < 0 <= r(b): the force passes the thrust between them.
struct Bracket {
  double a, b;
};

// Refines the largest unbalance of the scan, at `mid` between its scanned neighbours lo and hi
// (both short of the thrust), by golden-section search; a depth where the force reaches the
// thrust closes a bracket with lo.
std::optional<Bracket> bracket_at_peak(Unbalance& r, double lo, double mid, double hi) {
  const double g = 0.5 * (3.0 - std::sqrt(5.0));
  double a = lo, b = hi, rMid = r(mid);
  for (int k = 0; k < kPeakRefinements; ++k) {
    const bool left = mid - a > b - mid;
    const double x = left ? mid - g * (mid - a) : mid + g * (b - mid);
    const double rx = r(x);
    if (rx >= 0.0) return Bracket{lo, x};
    if (rx > rMid) {
      (left ? b : a) = mid;
      mid = x;
      rMid = rx;
    } else {
      (left ? a : b) = x;
    }
  }
  return std::nullopt;
}

// One direction of the scan: the last depth reached and its unbalance.
struct ScanFront {
  double c, r;
  bool open;
};

// The largest unbalance met by the scan and the depths scanned on either side of it.
struct ScanPeak {
  double c, r, below, above;
};

// Looks for the place nearest `start` where the force rises through the thrust. The force only
// falls by jumps (where concrete cracks or crushes), so a rise brackets a depth where it equals
// the thrust. When no scanned depth reaches the thrust, the peak of the force is refined before
// concluding that none does.
std::optional<Bracket> bracket_neutral_axis(Unbalance& r, double phi, double depth, double start) {
  double lo = -kScanStrain / phi;
  const double hi = std::fabs(depth) + kScanStrain / phi;
  double rLo = r(lo);
  for (int k = 0; k < kScanExtensions && rLo >= 0.0; ++k) {
    const double below = lo - std::fabs(lo);
    const double rBelow = r(below);
    if (rBelow < 0.0) return Bracket{below, lo};
    lo = below;
    rLo = rBelow;
  }
  if (rLo >= 0.0) return std::nullopt;
  const double c0 = std::clamp(start, lo, hi), r0 = r(c0);
  ScanFront up{c0, r0, c0 < hi}, down{c0, r0, c0 > lo};
  double step = kFirstScanStep / phi;
  ScanPeak peak{c0, r0, std::max(lo, c0 - step), std::min(hi, c0 + step)};
  while (up.open || down.open) {
    const double next = std::min(2.0 * step, kLargestScanStep / phi);
    if (up.open) {
      const double c = std::min(hi, up.c + step), rc = r(c);
      if (up.r < 0.0 && rc >= 0.0) return Bracket{up.c, c};
      if (rc > peak.r) peak = {c, rc, up.c, std::min(hi, c + next)};
      up = {c, rc, c < hi};
    }
    if (down.open) {
      const double c = std::max(lo, down.c - step), rc = r(c);
      if (rc < 0.0 && down.r >= 0.0) return Bracket{c, down.c};
      if (rc > peak.r) peak = {c, rc, std::max(lo, c - next), down.c};
      down = {c, rc, c > lo};
    }
    step = next;
  }
  if (peak.r >= 0.0 || peak.below >= peak.c || peak.above <= peak.c) return std::nullopt;
  return bracket_at_peak(r, peak.below, peak.c, peak.above);
}

// Bisection of a bracket down to the tolerance of the depth.
double bisect_neutral_axis(Unbalance& r, Bracket br, double tolerance) {
  while (br.b - br.a > tolerance) {
    const double mid = 0.5 * (br.a + br.b);
    if (mid <= br.a || mid >= br.b) break;
    (r(mid) < 0.0 ? br.a : br.b) = mid;
  }
  return 0.5 * (br.a + br.b);
}

}  // namespace

std::optional<double> bracketed_neutral_axis(SectionWork& work, double phi, double thrust,
                                             double start, Diagnostics& diagnostics,
                                             long* forceEvaluations) {
  Unbalance unbalance(diagnostics, work, phi, thrust, forceEvaluations);
  const std::optional<Bracket> bracket =
      bracket_neutral_axis(unbalance, phi, work.slices.depth, start);
  if (!bracket) return std::nullopt;
  return bisect_neutral_axis(unbalance, *bracket, neutral_axis_tolerance(work.units).tolerance);
}

std::optional<double> find_neutral_axis(SectionWork& work, double phi, double thrust, double start,
                                        Diagnostics& diagnostics, long* forceEvaluations) {
  const bool cracked = work.materials.concreteCracked;
  const NeutralAxisTolerance tol = neutral_axis_tolerance(work.units);
  if (const auto c = newton_neutral_axis(work, phi, thrust, start, tol, forceEvaluations)) {
    return c;
  }
  // The trials of the failed iteration do not crack the section.
  work.materials.concreteCracked = cracked;
  return bracketed_neutral_axis(work, phi, thrust, start, diagnostics, forceEvaluations);
}

double initial_curvature_increment(const SectionWork& work) {
  const SectionSlices& s = work.slices;
  if (s.shape == kPipe) return pipe_bending_strain_limit(work) / (s.depth / 2.0) / 80.0;
  const double b = s.nominalDepth;
  if (section_si_units(work.units)) {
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

double pipe_bending_strain_limit(const SectionWork& work) {
  const SectionMaterials& m = work.materials;
  return kPeakStrainFactor * m.casingYield / m.casingModulus;
}

double pipe_axial_strain(const SectionWork& work, double thrust) {
  const double d = work.slices.depth, t = work.slices.casingWallThickness;
  const double area = 0.25 * std::numbers::pi * (d * d - (d - 2.0 * t) * (d - 2.0 * t));
  return thrust / (area * work.materials.casingModulus);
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

CurveEnd compute_thrust_curve(SectionWork& work, double thrust, Diagnostics& diagnostics) {
  const double h = initial_curvature_increment(work);
  const bool pipe = work.slices.shape == kPipe;
  const double pipeLimit = pipe ? pipe_bending_strain_limit(work) : 0.0;
  const double axialStrain = pipe ? pipe_axial_strain(work, thrust) : 0.0;
  double phi = 0.0;
  double c = work.slices.depth / 2.0;
  work.numPoints = 0;
  work.unbalancedCurvature = 0.0;
  for (int j = 1; j <= kMaxCurvaturePoints; ++j) {
    phi += curvature_increment(h, j);
    work.materials.steelYielded = false;
    work.materials.steelAboveServiceLimit = false;
    const std::optional<double> axis = find_neutral_axis(work, phi, thrust, c, diagnostics);
    if (!axis) {
      work.unbalancedCurvature = phi;
      return CurveEnd::kNoEquilibrium;
    }
    c = *axis;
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
      // The strain that bending adds to the uniform strain of the thrust, at the fibre where it
      // is largest.
      const double strain = std::max(std::fabs(point.maxCompressiveStrain - axialStrain),
                                     std::fabs(point.maxTensileStrain - axialStrain));
      if (strain >= pipeLimit) return CurveEnd::kStrainLimit;
    } else {
      if (point.maxCompressiveStrain >= kCrushingStrain) return CurveEnd::kStrainLimit;
      if (tension_zone_too_small(work, phi, c)) return CurveEnd::kTensionZone;
    }
  }
  return CurveEnd::kPointLimit;
}

MomentCurvatureCurve tabulated_curve(const SectionWork& work, double thrust) {
  MomentCurvatureCurve curve;
  curve.thrust = thrust;
  curve.numPoints = work.numPoints;
  curve.nominalMomentCapacity = nominal_moment_capacity(work);
  curve.capacityForLateral =
      curve.nominalMomentCapacity * (section_us_units(work.units) ? 1000.0 : 1.0);
  for (int j = 1; j <= work.numPoints; ++j) {
    const auto k = static_cast<size_t>(j);
    curve.moment[k] = work.points[k].moment;
    curve.stiffness[k] = work.points[k].stiffness;
    curve.curvature[k] = work.points[k].curvature;
  }
  return curve;
}

ThrustCurve compute_curve_of_thrust(SectionWork& work, double thrust, double strandPrestrain,
                                    Diagnostics& diagnostics) {
  prepare_thrust(work, thrust, strandPrestrain);
  const CurveEnd end = compute_thrust_curve(work, thrust, diagnostics);
  return {end, tabulated_curve(work, thrust)};
}

}  // namespace korva
