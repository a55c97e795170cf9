#include "lateral/fd_solver.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Reduces the pile rows from the tip to the head: afterwards y(i) = a(i) y(i-1) + b(i) y(i-2)
// + c(i) for every node i = 1..n.
//
// Interior row of node i (central differences, stiffness of nodes i-1, i, i+1):
//   R(i-1) y(i-2) + [-2R(i-1) - 2R(i) + Qh²] y(i-1) + [R(i-1) + 4R(i) + R(i+1) - 2Qh² + Es h⁴] y(i)
//   + [-2R(i) - 2R(i+1) + Qh²] y(i+1) + R(i+1) y(i+2) = W h⁴
// Node 1 takes the head stiffness for the imaginary node above it, R(0) = R(1).
// Tip row (zero moment and a shear equal to the tip shear force, mean stiffness of the last
// increment):
//   (Es h⁴ + R(n-1) + R(n) - 2Qh²) y(n) - 2(R(n-1) + R(n) - Qh²) y(n-1) + (R(n-1) + R(n)) y(n-2)
//   = W h⁴ - 2 Vt h³
// Row n-1 is the interior row with y(n+1) = 2y(n) - y(n-1) folded in.
void reduce_band(const PileEquations& eq, double tipShear, SolverWorkspace& ws) {
  const int n = eq.numNodes;
  const double h = eq.increment;
  const double h4 = h * h * h * h;
  const double qh2 = eq.axialLoad * h * h;
  const auto& r = eq.bendingStiffness;
  const auto& es = eq.soilModulus;
  const auto& w = eq.distributedLoad;
  auto& A = ws.a;
  auto& B = ws.b;
  auto& C = ws.c;

  {  // tip
    const double rr = r[n - 1] + r[n];
    const double diag = es[n] * h4 + rr - 2.0 * qh2;
    A[n] = 2.0 * (rr - qh2) / diag;
    B[n] = -rr / diag;
    C[n] = (w[n] * h4 - 2.0 * tipShear * h * h * h) / diag;
  }
  {  // node n-1
    const int i = n - 1;
    const double lower = -2.0 * r[i - 1] - 2.0 * r[i] + qh2;
    const double diag = r[i - 1] + 4.0 * r[i] - 2.0 * qh2 + es[i] * h4;
    const double upper = -2.0 * r[i] + qh2;
    const double pivot = diag + upper * A[n];
    A[i] = -(lower + upper * B[n]) / pivot;
    B[i] = -r[i - 1] / pivot;
    C[i] = (w[i] * h4 - upper * C[n]) / pivot;
  }
  for (int i = n - 2; i >= 1; --i) {
    const double rPrev = i > 1 ? r[i - 1] : r[1];
    const double rNext = r[i + 1];
    const double lower = -2.0 * rPrev - 2.0 * r[i] + qh2;
    const double diag = rPrev + 4.0 * r[i] + rNext - 2.0 * qh2 + es[i] * h4;
    // y(i+2) = a(i+2) y(i+1) + b(i+2) y(i) + c(i+2) turns the row into one of y(i-2)..y(i+1).
    const double upper = -2.0 * r[i] - 2.0 * rNext + qh2 + rNext * A[i + 2];
    const double diag2 = diag + rNext * B[i + 2];
    const double rhs = w[i] * h4 - rNext * C[i + 2];
    // then y(i+1) = a(i+1) y(i) + b(i+1) y(i-1) + c(i+1) leaves y(i-2)..y(i).
    const double pivot = diag2 + upper * A[i + 1];
    const double inv = 1.0 / pivot;
    A[i] = -(lower + upper * B[i + 1]) * inv;
    B[i] = -rPrev * inv;
    C[i] = (rhs - upper * C[i + 1]) * inv;
  }
}

using Row = std::array<double, kHeadUnknowns>;

// Columns of the head system.
enum HeadColumn { kY0 = 0, kYm1 = 1, kY1 = 2, kY2 = 3, kY3 = 4 };

void set_row(HeadSystem& hs, int row, const Row& f, double g) {
  hs.f[static_cast<size_t>(row)] = f;
  hs.g[static_cast<size_t>(row)] = g;
}

// Reduced row of node i: y(i) - a(i) y(i-1) - b(i) y(i-2) = c(i).
Row reduced_row(const SolverWorkspace& ws, int node) {
  Row f{};
  const int columnOf[] = {kYm1, kY0, kY1, kY2, kY3};  // node -1..3
  f[static_cast<size_t>(columnOf[node + 1])] = 1.0;
  f[static_cast<size_t>(columnOf[node])] -= ws.a[node];
  f[static_cast<size_t>(columnOf[node - 1])] -= ws.b[node];
  return f;
}

// Assembles the head system. The first row of the shear types is the shear condition, whose
// pivot (2 - a) vanishes when the axial load reaches a = Qh²/EI = 2: the head system is then
// reported singular. Load types 4 and 5 move the known head deflection to the right-hand side.
void assemble_head(const PileEquations& eq, SolverWorkspace& ws) {
  HeadSystem& hs = ws.head;
  hs = HeadSystem{};
  const double h = eq.increment;
  const double ei = eq.bendingStiffness[1];
  const double a = eq.axialLoad * h * h / ei;
  const double c1 = eq.head.condition1;
  const double c2 = eq.head.condition2;
  const int type = eq.head.loadType;
  if (type == kDeflectionAndMoment || type == kDeflectionAndSlope) {
    const double yd = type == kDeflectionAndSlope ? c1 + eq.headSoilMovement : c1;
    hs.size = 4;
    // columns y(0), y(-1), y(2), y(3); the y(1) terms go to the right-hand side
    if (type == kDeflectionAndMoment) {
      set_row(hs, 0, {1.0, 0.0, 1.0, 0.0, 0.0}, c2 * h * h / ei + 2.0 * yd);
    } else {
      set_row(hs, 0, {-1.0, 0.0, 1.0, 0.0, 0.0}, 2.0 * h * c2);
    }
    set_row(hs, 1, {-ws.a[1], -ws.b[1], 0.0, 0.0, 0.0}, ws.c[1] - yd);
    set_row(hs, 2, {-ws.b[2], 0.0, 1.0, 0.0, 0.0}, ws.c[2] + ws.a[2] * yd);
    set_row(hs, 3, {0.0, 0.0, -ws.a[3], 1.0, 0.0}, ws.c[3] + ws.b[3] * yd);
    return;
  }
  hs.size = 5;
  set_row(hs, 0, {2.0 - a, -1.0, 0.0, -(2.0 - a), 1.0}, 2.0 * c1 * h * h * h / ei);
  if (type == kShearAndMoment) {
    set_row(hs, 1, {1.0, 0.0, -2.0, 1.0, 0.0}, c2 * h * h / ei);
  } else if (type == kShearAndSlope) {
    set_row(hs, 1, {-1.0, 0.0, 0.0, 1.0, 0.0}, 2.0 * h * c2);
  } else {
    // Rotational restraint M = Kθ S at the head: y(0) - 2y(1) + y(2) = c (y(2) - y(0)).
    const double c = c2 * h / (2.0 * ei);
    set_row(hs, 1, {1.0 + c, 0.0, -2.0, 1.0 - c, 0.0}, 0.0);
  }
  for (int node = 1; node <= 3; ++node) set_row(hs, node + 1, reduced_row(ws, node), ws.c[node]);
}

// Gaussian elimination without row exchange; every pivot but the last is tested.
SolveOutcome eliminate(HeadSystem& hs) {
  const int k = hs.size;
  auto f = hs.f;
  auto g = hs.g;
  for (int p = 0; p < k - 1; ++p) {
    const auto up = static_cast<size_t>(p);
    if (std::fabs(f[up][up]) < kSmallPivot) {
      return {SolveStatus::kSmallPivot, p + 1, f[up][up]};
    }
    for (int row = p + 1; row < k; ++row) {
      const auto ur = static_cast<size_t>(row);
      const double factor = f[ur][up] / f[up][up];
      if (factor == 0.0) continue;
      for (int col = p; col < k; ++col) {
        f[ur][static_cast<size_t>(col)] -= factor * f[up][static_cast<size_t>(col)];
      }
      g[ur] -= factor * g[up];
    }
  }
  for (int p = k - 1; p >= 0; --p) {
    const auto up = static_cast<size_t>(p);
    double sum = g[up];
    for (int col = p + 1; col < k; ++col)
      sum -= f[up][static_cast<size_t>(col)] * hs.yg[static_cast<size_t>(col)];
    hs.yg[up] = sum / f[up][up];
  }
  return {};
}

// Deflections of nodes -1 to 3 from the solution of the head system.
std::array<double, 5> head_deflections(const PileEquations& eq, const HeadSystem& hs) {
  if (hs.size == 4) {
    const int type = eq.head.loadType;
    const double yd =
        type == kDeflectionAndSlope ? eq.head.condition1 + eq.headSoilMovement : eq.head.condition1;
    return {hs.yg[1], hs.yg[0], yd, hs.yg[2], hs.yg[3]};
  }
  return {hs.yg[kYm1], hs.yg[kY0], hs.yg[kY1], hs.yg[kY2], hs.yg[kY3]};
}

// Stores the new deflections of nodes -1 to n + 1 and returns the largest change over nodes
// -1 to n.
double back_substitute(const PileEquations& eq, const SolverWorkspace& ws, Deflections& y) {
  const int n = eq.numNodes;
  double dYmax = 0.0;
  // A deflection that is not a number makes the largest change not a number too (std::fmax
  // would drop it), so that the iteration stops on it instead of reporting nonsense.
  const auto store = [&](int node, double value) {
    const double change = std::fabs(value - y.at(node));
    if (std::isnan(change) || change > dYmax) dYmax = std::isnan(dYmax) ? dYmax : change;
    y.at(node) = value;
  };
  const std::array<double, 5> head = head_deflections(eq, ws.head);
  for (int node = -1; node <= 3; ++node) store(node, head[static_cast<size_t>(node + 1)]);
  for (int i = 4; i <= n; ++i) store(i, ws.a[i] * y.at(i - 1) + ws.b[i] * y.at(i - 2) + ws.c[i]);
  y.at(n + 1) = 2.0 * y.at(n) - y.at(n - 1);
  return dYmax;
}

}  // namespace

void reset_solution(PileSolution& solution) {
  solution = PileSolution{};
}

double tip_shear_force(const TipShearCurve& curve, double tipDeflection) {
  const int count = curve.count;
  if (count <= 0 || tipDeflection == 0.0) return 0.0;
  const auto& ys = curve.displacement;
  const auto& vs = curve.shearForce;
  const double u = std::fabs(tipDeflection);
  double force = vs[static_cast<size_t>(count)];
  if (count > 1 && u < ys[static_cast<size_t>(count)]) {
    int k = 1;
    while (k < count - 1 && u > ys[static_cast<size_t>(k + 1)]) ++k;
    const double y0 = ys[static_cast<size_t>(k)], y1 = ys[static_cast<size_t>(k + 1)];
    const double v0 = vs[static_cast<size_t>(k)], v1 = vs[static_cast<size_t>(k + 1)];
    force = y1 == y0 ? v1 : v0 + (v1 - v0) * (u - y0) / (y1 - y0);
    // The first segment extended towards zero deflection stops at zero force: the tip never
    // pushes the pile along its own movement.
    if (u < y0 && force * v0 < 0.0) force = 0.0;
  }
  return tipDeflection < 0.0 ? -force : force;
}

SolveOutcome solve_beam_column(PileEquations& eq, PileSolution& solution, SolverWorkspace& ws) {
  const int n = eq.numNodes;
  if (n < kMinSolverNodes || n > kMaxNodes) return {SolveStatus::kInvalidGrid, 0, 0.0};
  eq.bendingStiffness[1] = eq.bendingStiffness[2];
  Deflections& y = solution.y;
  const double tipShear = eq.tipShear != nullptr ? tip_shear_force(*eq.tipShear, y.at(n)) : 0.0;

  reduce_band(eq, tipShear, ws);
  assemble_head(eq, ws);
  const SolveOutcome outcome = eliminate(ws.head);
  if (outcome.status != SolveStatus::kSolved) return outcome;

  solution.dYmax = back_substitute(eq, ws, y);
  solution.tipShearForce = tipShear;
  return outcome;
}

void fail_small_pivot(Diagnostics& diagnostics, const SolveOutcome& outcome,
                      const HeadSystem& head) {
  const std::string lines[] = {
      "**** Runtime Error No. 11 ****",
      "",
      "Problem:  Solution failed due to small pivot value.",
      "          Node number = " + default_integer(outcome.pivotRow),
      "          Pivot value = " + exponent_field(outcome.pivotValue, 12, 5),
      "",
      "Solution: This error usually occurs when a lateral bearing capacity failure occurs.  ",
      "          Reduce the load on the pile and repeat the analysis.",
      "          You may also consider increasing pile diameter or pile length.",
  };
  for (const std::string& line : lines) diagnostics.report_line(line);
  for (const std::string& line : lines) diagnostics.message_line(line);
  const auto blank_lines = [&](int count) {
    for (int i = 0; i < count; ++i) diagnostics.report_line("");
  };
  blank_lines(2);
  diagnostics.report_line("F Matrix ");
  blank_lines(1);
  for (const auto& row : head.f) {
    std::string text;
    for (const double v : row) text += exponent_field(v, 12, 4);
    diagnostics.report_line(text);
  }
  blank_lines(2);
  diagnostics.report_line("G Vector ");
  blank_lines(1);
  for (const double v : head.g) diagnostics.report_line(exponent_field(v, 12, 4));
  blank_lines(2);
  diagnostics.report_line("YG Vector");
  blank_lines(1);
  for (const double v : head.yg) diagnostics.report_line(exponent_field(v, 12, 4));
  diagnostics.fail_runtime(11);
}

void solve_pile_equations(Diagnostics& diagnostics, PileEquations& equations,
                          PileSolution& solution, SolverWorkspace& workspace) {
  const SolveOutcome outcome = solve_beam_column(equations, solution, workspace);
  if (outcome.status == SolveStatus::kSmallPivot)
    fail_small_pivot(diagnostics, outcome, workspace.head);
  if (outcome.status == SolveStatus::kInvalidGrid) {
    throw std::invalid_argument("pile solver called with an unsupported number of nodes");
  }
}

}  // namespace korva
