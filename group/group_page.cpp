/*
 * Builds the self-contained HTML results page of a pile group from its model and analysed load
 * cases. group_page sets the unit labels once. For each load case it writes the loads and the
 * cap's movement, then an SVG elevation from elevation, which lays the force_arrows arrows over
 * the piles. It follows that with the head table from head_table and two depth charts per pile
 * from chart. Every helper indexes a case's piles with the same i as group.piles, so each case
 * must hold one result per pile, in the same order.
 */
#include "group/group_page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewer/chart.hpp"

namespace korva::group {

namespace {

// The drawing keeps 80 px margins left and right and 50 px above the head level, so the piles get
// 480 by 280 px.
constexpr double kElevationWidth = 640.0, kElevationHeight = 360.0;

// At each head, an arrow along the force the cap puts on the pile (its axial force and shear
// together), the largest 50 px long.
template <typename ToX>
std::string force_arrows(const GroupModel& group, const CapCaseResult& c, const ToX& sx,
                         double headLevel) {
  double largest = 0.0;
  std::vector<std::pair<double, double>> forces;
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const double b = group.piles[i].batter;
    const PileHeadResult& h = c.piles[i];
    // Each force is turned from the pile's axes (shear across, axial along) into drawing axes by
    // the batter b: x = V cos b + N sin b, z = -V sin b + N cos b, with z downward as in the SVG.
    forces.emplace_back(h.shear * std::cos(b) + h.axialForce * std::sin(b),
                        -h.shear * std::sin(b) + h.axialForce * std::cos(b));
    largest = std::max(largest, std::hypot(forces.back().first, forces.back().second));
  }
  std::string svg;
  if (largest <= 0.0) return svg;
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const double x = sx(group.piles[i].position);
    // Lengths are proportional to the resultant: with a largest of 200, a vertical pile carrying
    // axial 100 and no shear gets dx 0 and dz 25 px.
    const double dx = 50.0 * forces[i].first / largest, dz = 50.0 * forces[i].second / largest;
    svg += fmt::format(
        "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" class=\"force\" "
        "marker-end=\"url(#arrow)\"><title>pile {}: axial force {:.4g}, shear {:.4g}, moment "
        "{:.4g}</title></line>\n",
        x, headLevel, x + dx, headLevel + dz, i + 1, c.piles[i].axialForce, c.piles[i].shear,
        c.piles[i].moment);
  }
  return svg;
}

// The group in elevation: the cap and each pile along its batter to its tip, numbered at its
// head (piles at one position share a label). The horizontal scale may be larger than the
// vertical one so that a narrow group stays readable; the caption says by how much.
std::string elevation(const GroupModel& group, const CapCaseResult* loadCase) {
  // left and right start at 0, so position 0 is always inside the span. deepest is each pile's
  // vertical reach, length times cos(batter).
  double left = 0.0, right = 0.0, deepest = 0.0;
  for (const GroupPile& p : group.piles) {
    const double length = group.types[p.type].length;
    const double tip = p.position + length * std::sin(p.batter);
    left = std::min({left, p.position, tip});
    right = std::max({right, p.position, tip});
    deepest = std::max(deepest, length * std::cos(p.batter));
  }
  // The 1e-9 floors keep the scales finite with no piles or a zero span. Depth fills 280 px, and
  // the span aims for 480 px while staying between zScale and 8 zScale. Example: deepest 20 gives
  // zScale 14; a span of 3 wants 160 px per unit, is capped at 112, and the caption reports 8.0
  // times.
  const double zScale = (kElevationHeight - 80.0) / std::max(deepest, 1e-9);
  const double xScale = std::max(
      zScale, std::min((kElevationWidth - 160.0) / std::max(right - left, 1e-9), 8.0 * zScale));
  const auto sx = [&](double x) { return 80.0 + (x - left) * xScale; };
  const auto sz = [&](double z) { return 50.0 + z * zScale; };
  std::string svg = fmt::format(
      "<figure><svg class=\"elevation\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" "
      "role=\"img\" aria-label=\"The group in elevation\"><defs><marker id=\"arrow\" "
      "viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"6\" markerHeight=\"6\" "
      "orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"#c33\"/></marker></defs>\n",
      kElevationWidth, kElevationHeight);
  // The cap reaches 20 px past the outermost head or tip on each side.
  svg += fmt::format("<rect x=\"{:.1f}\" y=\"30\" width=\"{:.1f}\" height=\"20\" class=\"cap\"/>\n",
                     sx(left) - 20.0, (right - left) * xScale + 40.0);
  std::vector<std::pair<double, std::string>> labels;
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const GroupPile& p = group.piles[i];
    const double length = group.types[p.type].length;
    svg += fmt::format(
        "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" class=\"pile\">"
        "<title>pile {}</title></line>\n",
        sx(p.position), sz(0.0), sx(p.position + length * std::sin(p.batter)),
        sz(length * std::cos(p.batter)), i + 1);
    // Heads are grouped only when their positions are exactly equal, so piles 2 and 5 at one x are
    // labelled "2,5".
    const auto same = std::find_if(labels.begin(), labels.end(),
                                   [&](const auto& l) { return l.first == p.position; });
    if (same == labels.end()) {
      labels.emplace_back(p.position, std::to_string(i + 1));
    } else {
      same->second += "," + std::to_string(i + 1);
    }
  }
  // Arrows are drawn after the pile lines and before the labels, so they lie over the piles.
  if (loadCase != nullptr) svg += force_arrows(group, *loadCase, sx, sz(0.0));
  for (const auto& [position, text] : labels) {
    svg += fmt::format("<text x=\"{:.1f}\" y=\"24\" class=\"head\">{}</text>\n", sx(position) - 8.0,
                       text);
  }
  // The scale ratio is reported only above 1.01, so a ratio that differs from 1 by rounding alone
  // gives no note.
  svg += fmt::format(
      "</svg><figcaption>Elevation{}; piles numbered at their heads{}.</figcaption>"
      "</figure>\n",
      xScale > zScale * 1.01
          ? fmt::format(", horizontal scale {:.1f} times the vertical", xScale / zScale)
          : std::string(),
      loadCase != nullptr ? "; arrows: the forces of the cap on the piles' heads" : "");
  return svg;
}

// Each pile's head forces and displacements in the load case, in its axes.
std::string head_table(const CapCaseResult& c, const char* force, const char* moment,
                       const char* length) {
  // Headings take the unit labels. Rows follow c.piles in order, numbered from 1, and the last two
  // columns come from the summary of each pile's lateral run.
  std::string t = fmt::format(
      "<table class=\"heads\"><tr><th>pile</th><th>p-multiplier</th><th>axial force, {0}</th>"
      "<th>shear, {0}</th><th>moment, {1}</th><th>lateral deflection, {2}</th>"
      "<th>axial displacement, {2}</th><th>largest moment, {1}</th><th>at depth, {2}</th></tr>\n",
      force, moment, length);
  for (size_t i = 0; i < c.piles.size(); ++i) {
    const PileHeadResult& p = c.piles[i];
    t += fmt::format(
        "<tr><td>{}</td><td>{:.3f}</td><td>{:.4g}</td><td>{:.4g}</td><td>{:.4g}</td>"
        "<td>{:.4g}</td><td>{:.4g}</td><td>{:.4g}</td><td>{:.4g}</td></tr>\n",
        i + 1, p.pMultiplier, p.axialForce, p.shear, p.moment, p.lateralDeflection,
        p.axialDisplacement, p.lateral.summary.maxMoment, p.lateral.summary.maxMomentDepth);
  }
  return t + "</table>\n";
}

constexpr double kChartWidth = 180.0, kChartHeight = 220.0;

// One quantity of one pile against depth, depth down.
std::string chart(const std::vector<double>& depth, const std::vector<double>& value,
                  const std::string& label) {
  // Empty or mismatched columns give no chart rather than a partial one.
  if (depth.empty() || depth.size() != value.size()) return {};
  // The range starts at 0 at both ends, so it always includes zero and the axis line falls inside
  // the chart. Example: values from -2 to 6 put zero at 10 + 2/8 × 160 = 50 px.
  double lo = 0.0, hi = 0.0;
  for (const double v : value) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // An all-zero column gets a range of 1, so the division below never divides by zero.
  if (hi - lo <= 0.0) hi = lo + 1.0;
  // Depths are scaled by the last entry, so the last node must be the deepest.
  const double bottom = std::max(depth.back(), 1e-9);
  std::string points;
  for (size_t k = 0; k < depth.size(); ++k) {
    const double x = 10.0 + (value[k] - lo) / (hi - lo) * (kChartWidth - 20.0);
    const double y = 20.0 + depth[k] / bottom * (kChartHeight - 30.0);
    points += fmt::format("{:.1f},{:.1f} ", x, y);
  }
  const double zero = 10.0 + (0.0 - lo) / (hi - lo) * (kChartWidth - 20.0);
  return fmt::format(
      "<svg class=\"chart\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" role=\"img\" "
      "aria-label=\"{2}\"><text x=\"4\" y=\"12\">{2}</text><line x1=\"{3:.1f}\" y1=\"20\" "
      "x2=\"{3:.1f}\" y2=\"{4}\" class=\"axis\"/><polyline points=\"{5}\" class=\"curve\"/></svg>",
      kChartWidth, kChartHeight, viewer::escape_html(label), zero, kChartHeight - 10.0, points);
}

// Classes used by the cap, pile, label, chart and force-arrow elements drawn above.
const char* kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222}table{border-collapse:collapse}"
    "td,th{padding:2px 8px;text-align:right;border-bottom:1px solid #ddd}"
    ".cap{fill:#bbb;stroke:#444}.pile{stroke:#225;stroke-width:3}.head{font-size:10px}"
    ".chart{border:1px solid #ddd;margin:2px}.chart text{font-size:11px}"
    ".curve{fill:none;stroke:#c33;stroke-width:1.5}.axis{stroke:#999}"
    ".force{stroke:#c33;stroke-width:2}";

}  // namespace

std::string group_page(const GroupModel& group, const GroupResults& results,
                       const std::string& inputName) {
  // Any unit system other than kSi gets the US customary labels.
  const bool si = group.unitSystem == kSi;
  const char* force = si ? "kN" : "lb";
  const char* length = si ? "m" : "in";
  const char* moment = si ? "kN-m" : "in-lb";
  std::string html = fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Pile group: "
      "{0}</title><style>{1}</style></head><body>\n<h1>Pile group: {0}</h1>\n",
      viewer::escape_html(inputName), kStyle);
  for (const std::string& line : group.title) html += "<p>" + viewer::escape_html(line) + "</p>\n";
  // With no load cases the page still shows the bare elevation, without arrows.
  if (results.cases.empty()) html += elevation(group, nullptr);
  for (size_t k = 0; k < results.cases.size(); ++k) {
    const CapCaseResult& c = results.cases[k];
    html += fmt::format(
        "<section class=\"load-case\"><h2>Load case {}</h2>\n<p>Loads: horizontal {:.4g} {}, "
        "vertical {:.4g} {}, moment {:.4g} {}. Cap: horizontal {:.4g} {}, vertical {:.4g} {}, "
        "rotation {:.4g} rad.</p>\n",
        k + 1, c.load.horizontal, force, c.load.vertical, force, c.load.moment, moment,
        c.horizontal, length, c.vertical, length, c.rotation);
    html += elevation(group, &c);
    html += head_table(c, force, moment, length);
    html += "<div class=\"charts\">\n";
    for (size_t i = 0; i < c.piles.size(); ++i) {
      const results::NodeColumns& n = c.piles[i].nodes;
      html += chart(n.depth, n.deflection, fmt::format("pile {} deflection, {}", i + 1, length));
      html += chart(n.depth, n.moment, fmt::format("pile {} moment, {}", i + 1, moment));
      html += "\n";
    }
    html += "</div></section>\n";
  }
  // When the results report a failure, the error section follows the cases written above it.
  if (results.failed()) {
    html += fmt::format("<section class=\"error\"><h2>Runtime error {}</h2>\n",
                        viewer::escape_html(results.errorKey));
    for (const std::string& line : results.errorLines)
      html += "<p>" + viewer::escape_html(line) + "</p>\n";
    html += "</section>\n";
  }
  html += "</body></html>\n";
  return html;
}

}  // namespace korva::group
