#include "group/axial_pile.hpp"

#include <algorithm>
#include <cmath>

namespace korva::group {

namespace {

// Solves the tridiagonal system (sub, diag, super) x = rhs in place (Thomas algorithm); the
// system is diagonally dominant, so no pivoting is needed.
std::vector<double> solve_tridiagonal(const std::vector<double>& sub, std::vector<double> diag,
                                      const std::vector<double>& super, std::vector<double> rhs) {
  const size_t n = diag.size();
  for (size_t i = 1; i < n; ++i) {
    const double factor = sub[i] / diag[i - 1];
    diag[i] -= factor * super[i - 1];
    rhs[i] -= factor * rhs[i - 1];
  }
  std::vector<double> x(n);
  x[n - 1] = rhs[n - 1] / diag[n - 1];
  for (size_t i = n - 1; i-- > 0;) x[i] = (rhs[i] - super[i] * x[i + 1]) / diag[i];
  return x;
}

double share_of_shaft(size_t node, size_t elements, double step) {
  return node == 0 || node == elements ? 0.5 * step : step;
}

// Spring stiffness of every node at the displacements w (tip spring added at the last node).
std::vector<double> secant_springs(const AxialPile& pile, const std::vector<double>& w,
                                   double step) {
  const size_t elements = pile.shaft.size() - 1;
  std::vector<double> springs(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    springs[i] = pile.shaft[i].secant(w[i]) * share_of_shaft(i, elements, step);
  }
  springs.back() += pile.tip.secant(w.back());
  return springs;
}

// The head force and the element forces from the springs' resistances (equilibrium from the tip
// up), which stay accurate however stiff the pile is against its springs.
AxialResponse finish(const AxialPile& pile, std::vector<double> w, double step, int iterations,
                     bool converged) {
  AxialResponse r;
  r.converged = converged;
  r.iterations = iterations;
  const size_t elements = w.size() - 1;
  r.axialForce.assign(elements, 0.0);
  double below = pile.tip.at(w[elements]);
  for (size_t node = elements; node > 0; --node) {
    below += pile.shaft[node].at(w[node]) * share_of_shaft(node, elements, step);
    r.axialForce[node - 1] = below;
  }
  r.headForce = below + pile.shaft[0].at(w[0]) * share_of_shaft(0, elements, step);
  r.displacement = std::move(w);
  return r;
}

}  // namespace

AxialResponse settle_head(const AxialPile& pile, double headDisplacement) {
  const size_t nodes = pile.shaft.size();
  const size_t elements = nodes - 1;
  const double step = pile.length / static_cast<double>(elements);
  const double link = pile.axialStiffness / step;
  std::vector<double> w(nodes, headDisplacement);
  const double scale = std::max(std::abs(headDisplacement), 1e-300);
  for (int iteration = 1; iteration <= kAxialIterationLimit; ++iteration) {
    const std::vector<double> springs = secant_springs(pile, w, step);
    // Unknowns: nodes 1..n; the head's displacement is given.
    const size_t n = elements;
    std::vector<double> sub(n, -link), diag(n), super(n, -link), rhs(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
      const size_t node = i + 1;
      diag[i] = (node == elements ? link : 2.0 * link) + springs[node];
    }
    rhs[0] = link * headDisplacement;
    const std::vector<double> x = solve_tridiagonal(sub, diag, super, rhs);
    double change = 0.0;
    for (size_t i = 0; i < n; ++i) {
      change = std::max(change, std::abs(x[i] - w[i + 1]));
      w[i + 1] = x[i];
    }
    if (change <= kAxialTolerance * scale) return finish(pile, std::move(w), step, iteration, true);
  }
  return finish(pile, std::move(w), step, kAxialIterationLimit, false);
}

AxialResponse load_head(const AxialPile& pile, double headForce) {
  if (headForce == 0.0) return settle_head(pile, 0.0);
  // Bracket the displacement: start from the stiffness at a small displacement and double.
  const double sign = headForce > 0.0 ? 1.0 : -1.0;
  double low = 0.0, lowForce = 0.0;
  double high = sign * 1e-6 * pile.length;
  AxialResponse r = settle_head(pile, high);
  while (r.converged && sign * (r.headForce - headForce) < 0.0 && std::abs(high) < pile.length) {
    if (sign * r.headForce > sign * lowForce) {
      low = high;
      lowForce = r.headForce;
    }
    high *= 2.0;
    r = settle_head(pile, high);
  }
  if (!r.converged || sign * (r.headForce - headForce) < 0.0) {
    r.converged = false;
    return r;
  }
  double highForce = r.headForce;
  // Secant steps that keep the bracket (the Illinois variant of the false position).
  int kept = 0;
  for (int k = 0; k < 200; ++k) {
    const double trial = high - (highForce - headForce) * (high - low) / (highForce - lowForce);
    r = settle_head(pile, trial);
    if (!r.converged) return r;
    const double miss = r.headForce - headForce;
    if (std::abs(miss) <= 1e-10 * std::abs(headForce)) return r;
    if (sign * miss > 0.0) {
      high = trial;
      highForce = r.headForce;
      if (kept == 1) lowForce = headForce + 0.5 * (lowForce - headForce);
      kept = 1;
    } else {
      low = trial;
      lowForce = r.headForce;
      if (kept == -1) highForce = headForce + 0.5 * (highForce - headForce);
      kept = -1;
    }
  }
  r.converged = false;
  return r;
}

}  // namespace korva::group
