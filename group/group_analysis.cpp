#include "group/group_analysis.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "group/lateral_pile.hpp"

namespace korva::group {

GroupError::GroupError(int caseNumber, std::vector<std::string> lines)
    : std::runtime_error(lines.empty() ? std::string("pile group error") : lines.front()),
      caseNumber_(caseNumber),
      lines_(std::move(lines)) {}

namespace {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

// p-multipliers of the leading, second and third (and later) rows at centre-to-centre spacings
// of 3 and 5 pile widths in the direction of loading; straight between, constant beyond.
constexpr Vector3 kMultipliersAt3Widths = {0.8, 0.4, 0.3};
constexpr Vector3 kMultipliersAt5Widths = {1.0, 0.85, 0.7};

double spacing_multiplier(size_t rank, double spacingInWidths) {
  const size_t r = std::min<size_t>(rank, 2);
  const double share = std::clamp((spacingInWidths - 3.0) / 2.0, 0.0, 1.0);
  return kMultipliersAt3Widths[r] + share * (kMultipliersAt5Widths[r] - kMultipliersAt3Widths[r]);
}

double group_lever_arm(const GroupModel& group) {
  double arm = 0.0;
  for (const GroupPile& p : group.piles) {
    arm = std::max({arm, std::abs(p.position), group.types[p.type].width});
  }
  return arm;
}

}  // namespace

std::vector<double> pile_multipliers(const GroupModel& group, double direction) {
  std::vector<double> multipliers(group.piles.size(), 1.0);
  if (group.rule == MultiplierRule::none) return multipliers;
  const double closeness = 1e-9 * group_lever_arm(group);
  // Rows from the leading one back: positions ordered against the direction of loading.
  std::vector<double> rows;
  for (const GroupPile& p : group.piles) rows.push_back(p.position);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end(),
                         [&](double a, double b) { return std::abs(a - b) <= closeness; }),
             rows.end());
  if (rows.size() < 2) return multipliers;
  if (direction >= 0.0) std::reverse(rows.begin(), rows.end());
  double spacing = std::abs(rows[1] - rows[0]);
  for (size_t k = 1; k + 1 < rows.size(); ++k) {
    spacing = std::min(spacing, std::abs(rows[k + 1] - rows[k]));
  }
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const GroupPile& pile = group.piles[i];
    const auto row = std::find_if(rows.begin(), rows.end(), [&](double x) {
      return std::abs(x - pile.position) <= closeness;
    });
    const auto rank = static_cast<size_t>(row - rows.begin());
    if (group.rule == MultiplierRule::given) {
      multipliers[i] = group.givenMultipliers[std::min(rank, group.givenMultipliers.size() - 1)];
    } else {
      multipliers[i] = spacing_multiplier(rank, spacing / group.types[pile.type].width);
    }
  }
  return multipliers;
}

namespace {

// The head displacements of a pile in its axes (lateral y, axial w, slope S) from the cap's
// displacements d = (u, v, theta): T d, with
//   y = u cos b - (v + theta x) sin b,  w = u sin b + (v + theta x) cos b,  S = -theta.
Matrix3 head_transform(const GroupPile& pile) {
  const double c = std::cos(pile.batter), s = std::sin(pile.batter), x = pile.position;
  return {{{c, -s, -x * s}, {s, c, x * c}, {0.0, 0.0, -1.0}}};
}

Vector3 times(const Matrix3& a, const Vector3& v) {
  Vector3 r{};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) r[i] += a[i][j] * v[j];
  }
  return r;
}

// Solves a x = b by elimination with partial pivoting; false when a is singular.
bool solve3(Matrix3 a, Vector3 b, Vector3& x) {
  double largest = 0.0;
  for (const Vector3& row : a) {
    for (const double v : row) largest = std::max(largest, std::abs(v));
  }
  for (size_t col = 0; col < 3; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < 3; ++r) {
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    }
    if (!(std::abs(a[pivot][col]) > 1e-12 * largest)) return false;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (size_t r = col + 1; r < 3; ++r) {
      const double f = a[r][col] / a[col][col];
      for (size_t c = col; c < 3; ++c) a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  for (size_t i = 3; i-- > 0;) {
    double sum = b[i];
    for (size_t j = i + 1; j < 3; ++j) sum -= a[i][j] * x[j];
    x[i] = sum / a[i][i];
  }
  return true;
}

// The response of one pile at given head displacements: its head forces in its axes
// f = (V, P, Mc) (Mc the moment that works through the slope, the engine's head moment with its
// sign turned) and the stiffness K = df / d(y, w, S) by forward differences.
struct PileState {
  bool ok = false;
  std::string failure;
  Vector3 force{};
  Matrix3 stiffness{};
  PileHeadResult result;
};

std::string first_line(const std::string& text) {
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find_first_not_of(" *") != std::string::npos &&
        line.find("****") == std::string::npos) {
      return line.substr(line.find_first_not_of(' '));
    }
    start = end + 1;
  }
  return text;
}

PileState evaluate_pile(const GroupModel& group, size_t index, double multiplier,
                        const Vector3& head) {
  const GroupPile& pile = group.piles[index];
  const PileType& type = group.types[pile.type];
  PileState state;
  const double y = head[0], w = head[1], slope = head[2];
  const double hw = 1e-4 * std::max(std::abs(w), 1e-3 * type.width);
  double axial = 0.0, axialStepped = 0.0;
  if (!axial_head_force(pile.axial, w, axial) ||
      !axial_head_force(pile.axial, w + hw, axialStepped)) {
    state.failure = fmt::format("the axial response of pile {} does not converge", index + 1);
    return state;
  }
  const double hy = 1e-4 * std::max(std::abs(y), 1e-3 * type.width);
  const double hs = 1e-4 * std::max(std::abs(slope), 1e-5);
  std::vector<HeadCondition> conditions = {{y, slope}, {y + hy, slope}};
  if (pile.fixedHead) conditions.push_back({y, slope + hs});
  LateralRuns runs = run_lateral(type, pile.fixedHead, multiplier, axial, conditions);
  if (runs.failed() || runs.results.cases.size() != conditions.size()) {
    state.failure = fmt::format("the lateral run of pile {} ended with {}: {}", index + 1,
                                runs.results.errorKey.empty() ? "an error" : runs.results.errorKey,
                                first_line(runs.results.errorText));
    return state;
  }
  const auto& cases = runs.results.cases;
  const double sign = pile.fixedHead ? -1.0 : 0.0;  // a pinned head carries no moment
  const auto conjugate = [&](const CaseResults& c) { return sign * c.summary.headMoment; };
  state.force = {cases[0].summary.headShear, axial, conjugate(cases[0])};
  state.stiffness[0][0] = (cases[1].summary.headShear - state.force[0]) / hy;
  state.stiffness[2][0] = (conjugate(cases[1]) - state.force[2]) / hy;
  state.stiffness[1][1] = (axialStepped - axial) / hw;
  if (pile.fixedHead) {
    state.stiffness[0][2] = (cases[2].summary.headShear - state.force[0]) / hs;
    state.stiffness[2][2] = (conjugate(cases[2]) - state.force[2]) / hs;
  }
  state.ok = true;
  PileHeadResult& r = state.result;
  r.pMultiplier = multiplier;
  r.axialForce = axial;
  r.shear = cases[0].summary.headShear;
  r.moment = pile.fixedHead ? cases[0].summary.headMoment : 0.0;
  r.lateralDeflection = y;
  r.slope = pile.fixedHead ? slope : cases[0].summary.headSlope;
  r.axialDisplacement = w;
  r.lateral = cases[0];
  r.nodes = std::move(runs.results.tables.loadCases[0].nodes);
  return state;
}

// Every pile at the cap displacements d: the cap's out-of-balance forces and its stiffness.
struct CapState {
  bool ok = false;
  std::string failure;
  Vector3 outOfBalance{};
  Matrix3 stiffness{};
  std::vector<PileHeadResult> piles;
};

// The first pile that responds as pile i does: the same type, position, batter, head and
// p-multiplier (and so the same axial curves).
size_t first_alike(const GroupModel& group, const std::vector<double>& multipliers, size_t i) {
  const GroupPile& p = group.piles[i];
  for (size_t j = 0; j < i; ++j) {
    const GroupPile& q = group.piles[j];
    if (q.type == p.type && q.position == p.position && q.batter == p.batter &&
        q.fixedHead == p.fixedHead && multipliers[j] == multipliers[i]) {
      return j;
    }
  }
  return i;
}

CapState evaluate_cap(const GroupModel& group, const std::vector<double>& multipliers,
                      const CapLoad& load, const Vector3& d) {
  CapState cap;
  cap.outOfBalance = {-load.horizontal, -load.vertical, -load.moment};
  std::vector<PileState> states;
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const Matrix3 t = head_transform(group.piles[i]);
    Vector3 head = times(t, d);
    if (!group.piles[i].fixedHead) head[2] = 0.0;
    // Piles alike in type, place, batter, head and multiplier (the piles of a row across the
    // plane of loading) respond alike: each such pile is analysed once.
    const size_t twin = first_alike(group, multipliers, i);
    PileState pile = twin < i ? states[twin] : evaluate_pile(group, i, multipliers[i], head);
    if (!pile.ok) {
      cap.failure = pile.failure;
      return cap;
    }
    states.push_back(pile);
    // Cap forces T^T f and stiffness T^T K T.
    for (size_t a = 0; a < 3; ++a) {
      for (size_t k = 0; k < 3; ++k) cap.outOfBalance[a] += t[k][a] * pile.force[k];
    }
    for (size_t a = 0; a < 3; ++a) {
      for (size_t b = 0; b < 3; ++b) {
        double sum = 0.0;
        for (size_t k = 0; k < 3; ++k) {
          for (size_t l = 0; l < 3; ++l) sum += t[k][a] * pile.stiffness[k][l] * t[l][b];
        }
        cap.stiffness[a][b] += sum;
      }
    }
    cap.piles.push_back(std::move(pile.result));
  }
  cap.ok = true;
  return cap;
}

// The largest out-of-balance force or moment as a share of the load scale.
double imbalance(const Vector3& r, double forceScale, double arm) {
  return std::max({std::abs(r[0]), std::abs(r[1]), std::abs(r[2]) / arm}) / forceScale;
}

[[noreturn]] void fail_case(int caseNumber, const std::string& reason) {
  throw GroupError(caseNumber,
                   {fmt::format("Problem:  The cap of load case {} cannot be brought to "
                                "equilibrium: {}.",
                                caseNumber, reason),
                    "Solution: Check the loads against the capacity of the group, and the piles' "
                    "soil, sections and lengths."});
}

}  // namespace

CapCaseResult solve_cap_case(const GroupModel& group, const CapLoad& load, int caseNumber) {
  const std::vector<double> multipliers =
      pile_multipliers(group, load.horizontal >= 0.0 ? 1.0 : -1.0);
  const double arm = group_lever_arm(group);
  double scale =
      std::max({std::abs(load.horizontal), std::abs(load.vertical), std::abs(load.moment) / arm});
  if (scale == 0.0) scale = 1.0;
  Vector3 d{};
  CapState cap = evaluate_cap(group, multipliers, load, d);
  if (!cap.ok) fail_case(caseNumber, cap.failure);
  double error = imbalance(cap.outOfBalance, scale, arm);
  for (int iteration = 1;; ++iteration) {
    if (error <= kCapTolerance) {
      CapCaseResult result;
      result.load = load;
      result.horizontal = d[0];
      result.vertical = d[1];
      result.rotation = d[2];
      result.outOfBalance = cap.outOfBalance;
      result.iterations = iteration - 1;
      result.piles = std::move(cap.piles);
      return result;
    }
    if (iteration > kCapIterationLimit) {
      fail_case(caseNumber, fmt::format("after {} iterations the out-of-balance forces are still "
                                        "{:.3e} of the loads",
                                        kCapIterationLimit, error));
    }
    Vector3 step{};
    const Vector3 rhs = {-cap.outOfBalance[0], -cap.outOfBalance[1], -cap.outOfBalance[2]};
    if (!solve3(cap.stiffness, rhs, step)) {
      fail_case(caseNumber, "the piles give the cap no stiffness against one of its movements");
    }
    // Newton's step, halved while it does not reduce the out-of-balance forces.
    double share = 1.0;
    std::string lastFailure = "the out-of-balance forces do not decrease";
    for (int halving = 0;; ++halving) {
      const Vector3 trial = {d[0] + share * step[0], d[1] + share * step[1],
                             d[2] + share * step[2]};
      CapState next = evaluate_cap(group, multipliers, load, trial);
      if (next.ok && imbalance(next.outOfBalance, scale, arm) < error) {
        d = trial;
        cap = std::move(next);
        error = imbalance(cap.outOfBalance, scale, arm);
        break;
      }
      if (!next.ok) lastFailure = next.failure;
      if (halving == 12) {
        fail_case(caseNumber,
                  fmt::format("{} (out of balance by {:.3e} of the loads)", lastFailure, error));
      }
      share *= 0.5;
    }
  }
}

GroupResults analyse_group(const GroupModel& group) {
  GroupResults results;
  for (size_t k = 0; k < group.loads.size(); ++k) {
    try {
      results.cases.push_back(solve_cap_case(group, group.loads[k], static_cast<int>(k + 1)));
    } catch (const GroupError& e) {
      results.status = kCapEquilibriumStatus;
      results.errorKey = kCapEquilibriumKey;
      results.errorLines = e.lines();
      break;
    }
  }
  return results;
}

}  // namespace korva::group
