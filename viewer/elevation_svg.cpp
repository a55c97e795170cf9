/*
 * Draws the pile in its soil as one fixed-size inline SVG from a run's input JSON. A depth scale
 * is built from the pile length and the layer depths, and it maps depths to vertical units.
 * Separate functions then append, as SVG text, the layers, the ground line, the pile sections, the
 * depth axis and the head loads. elevation_html calls them in that order and defines the arrowhead
 * marker that the load arrows name by id. Numbers missing from the JSON read as zero and absent
 * strings as empty, so partial input still draws.
 */
#include "viewer/elevation_svg.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "viewer/chart.hpp"

namespace korva::viewer {

namespace {

using Json = nlohmann::ordered_json;

// The page gives width and height equal to the viewBox, so one SVG unit is one pixel.
constexpr double kWidth = 320, kHeight = 540;
// Depths use the band from kTop down to kHeight - kBottom, that is 56 to 524. The space above
// holds the depth caption and the head-load arrows, and the space left of kLeft holds the tick
// labels.
constexpr double kLeft = 52, kRight = kWidth - 8, kTop = 56, kBottom = 16;
// The pile axis sits right of centre, and the widest section is drawn this many units wide
// whatever its real size.
constexpr double kPileX = 190, kPileWidest = 34;

// A number, or the first element of an array that starts with a number; anything else counts as
// zero.
double number_of(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_array() && !value.empty() && value[0].is_number()) return value[0].get<double>();
  return 0;
}

// Missing members and non-objects read as zero, so callers cannot tell an absent value from a
// zero.
double member(const Json& object, const char* name) {
  return object.is_object() && object.contains(name) ? number_of(object[name]) : 0;
}

std::string text_of(const Json& object, const char* name) {
  return object.is_object() && object.contains(name) && object[name].is_string()
             ? object[name].get<std::string>()
             : std::string();
}

// The fill of a layer by its criterion: clays brown, sands yellow, rock grey, the rest pale.
std::string_view fill_of(std::string_view criterion) {
  if (criterion == "SoftClay" || criterion == "SoftClyJ") return "#cdb99a";
  if (criterion.starts_with("StfCly")) return "#a98d66";
  if (criterion == "Sand" || criterion == "API Sand") return "#f0da94";
  if (criterion == "Liq Sand") return "#e6d6b0";
  if (criterion == "WeakRock" || criterion == "Vuggy LS" || criterion == "MassRock") {
    return "#b4b4b4";
  }
  if (criterion == "Frz Soil") return "#dcf0fb";
  // Any criterion not matched above, including an empty one, gets the pale default.
  return "#d9ccaa";
}

// The width of a section across the pile: its diameter, else its width.
double width_of(const Json& section) {
  const double diameter = member(section, "diameter");
  const double width = member(section, "width");
  // A section with no positive diameter or width gives 1, which keeps its ratio to the widest
  // section finite.
  return diameter > 0 ? diameter : (width > 0 ? width : 1);
}

// Picks 1, 2, 5 or 10 times a power of ten so that the range spans at most about eight steps. For
// a range of 37, rough is 4.625, the power is 1 and the step is 5. depth_scale keeps the range at
// least 1, so log10 sees a positive number.
double nice_step(double range) {
  const double rough = range / 8;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double k : {1.0, 2.0, 5.0, 10.0}) {
    if (k * power >= rough) return k * power;
  }
  return 10 * power;
}

// Up to six significant digits with trailing zeros dropped, e.g. 12.5, or 1e+06 for a million.
std::string shown(double value) {
  return fmt::format("{:.6g}", value);
}

struct Scale {
  double zMin, zMax, perUnit;
  // Depth grows downward, and zMin lands on kTop.
  double y(double z) const { return kTop + (z - zMin) * perUnit; }
};

// The range covers the ground at depth 0, the pile tip and every layer boundary, and it is at
// least 1 wide. For a 50-long pile with layers down to 60, perUnit is 468 / 60 = 7.8, so depth 30
// maps to y = 56 + 234 = 290.
Scale depth_scale(const Json& input) {
  std::vector<double> depths = {0, member(input, "pileLength")};
  for (const Json& layer : input.value("layers", Json::array())) {
    depths.push_back(member(layer, "topDepth"));
    depths.push_back(member(layer, "bottomDepth"));
  }
  const double zMin = *std::min_element(depths.begin(), depths.end());
  const double zMax = std::max(*std::max_element(depths.begin(), depths.end()), zMin + 1);
  return {zMin, zMax, (kHeight - kTop - kBottom) / (zMax - zMin)};
}

std::string layers_svg(const Json& input, const Scale& scale) {
  std::string svg;
  bool water = false;
  for (const Json& layer : input.value("layers", Json::array())) {
    const std::string criterion = text_of(layer, "criterion");
    const double top = scale.y(member(layer, "topDepth"));
    // A layer whose bottom lies above its top draws with zero height rather than a negative one.
    const double height = std::max(0.0, scale.y(member(layer, "bottomDepth")) - top);
    svg += fmt::format(
        "<rect class=\"layer\" x=\"{}\" y=\"{:.2f}\" width=\"{}\" height=\"{:.2f}\" fill=\"{}\" "
        "stroke=\"#8a7a60\" stroke-width=\"0.5\"><title>{}</title></rect>\n",
        kLeft, top, kRight - kLeft, height, fill_of(criterion), escape_html(criterion));
    // Only layers at least 12 tall get a label. Its baseline is halfway down but never more than
    // 16 below the layer top.
    if (height >= 12) {
      svg += fmt::format("<text x=\"{}\" y=\"{:.2f}\" text-anchor=\"end\">{}</text>\n", kRight - 4,
                         top + std::min(height / 2 + 4, 16.0), escape_html(criterion));
    }
    // The water line is drawn once, at the top of the first layer whose criterion is exactly
    // StfClyBW.
    if (!water && criterion == "StfClyBW") {
      water = true;
      svg += fmt::format(
          "<line class=\"water\" x1=\"{}\" y1=\"{:.2f}\" x2=\"{}\" y2=\"{:.2f}\" "
          "stroke=\"#1f77b4\" "
          "stroke-dasharray=\"6 3\"/><text x=\"{}\" y=\"{:.2f}\" fill=\"#1f5f94\">water "
          "table</text>\n",
          kLeft, top, kRight, top, kLeft + 8, top - 3);
    }
  }
  return svg;
}

// The ground surface through the pile, tilted by the ground slope.
std::string ground_svg(const InputSummary& summary, const Scale& scale) {
  const Json layers = summary.input.value("layers", Json::array());
  if (layers.empty()) return {};
  // The ground depth is the top of the first layer as listed, not necessarily the shallowest.
  const double ground = scale.y(member(layers[0], "topDepth"));
  const double rise = std::tan(summary.groundSlopeDegrees * std::numbers::pi / 180);
  // The line passes through the ground depth at the pile's x. SVG y grows downward, so a positive
  // slope lifts the right end. At 10 degrees the rise is about 0.176: the left end, 138 left of
  // the pile, sits about 24 lower, and the right end, 122 right of it, about 21.5 higher.
  std::string svg = fmt::format(
      "<line class=\"ground\" x1=\"{}\" y1=\"{:.2f}\" x2=\"{}\" y2=\"{:.2f}\" "
      "stroke=\"#4b3b22\" stroke-width=\"2\"/>\n",
      kLeft, ground - (kLeft - kPileX) * rise, kRight, ground - (kRight - kPileX) * rise);
  if (summary.groundSlopeDegrees != 0) {
    svg += fmt::format("<text x=\"{}\" y=\"{:.2f}\" text-anchor=\"end\">slope {}°</text>\n",
                       kRight - 4, ground - 6, shown(summary.groundSlopeDegrees));
  }
  return svg;
}

// The sections from the head down, turned about the head by the batter.
std::string pile_svg(const InputSummary& summary, const Scale& scale) {
  const Json sections = summary.input.value("sections", Json::array());
  // Starting at 1 keeps the divisor below positive even when no section has a width.
  double widest = 1;
  for (const Json& section : sections) widest = std::max(widest, width_of(section));
  // One group turns every section by the negated batter about the head point at depth 0. The
  // batter label is added after the group closes, so it stays upright.
  std::string svg = fmt::format("<g class=\"pile\" transform=\"rotate({} {} {:.2f})\">\n",
                                shown(-summary.pileBatterDegrees), kPileX, scale.y(0));
  double z = 0;
  for (const Json& section : sections) {
    const double length = std::max(0.0, member(section, "length"));
    // Diameters 36 and 24 draw 34 and about 22.7 wide. The floor of 4 keeps very thin sections
    // visible.
    const double w = std::max(4.0, width_of(section) / widest * kPileWidest);
    svg += fmt::format(
        "<rect class=\"section\" x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"{:.2f}\" "
        "fill=\"#7a8a99\" stroke=\"#2f3b46\"/>\n",
        kPileX - w / 2, scale.y(z), w, length * scale.perUnit);
    // Sections stack end to end from the head, so their order in the input is their order down the
    // pile.
    z += length;
  }
  svg += "</g>\n";
  if (summary.pileBatterDegrees != 0) {
    svg += fmt::format("<text x=\"{}\" y=\"{:.2f}\">batter {}°</text>\n", kPileX + 22,
                       scale.y(0) + 30, shown(summary.pileBatterDegrees));
  }
  return svg;
}

std::string axis_svg(const Scale& scale, const std::string& unit) {
  std::string svg =
      fmt::format("<line x1=\"{}\" y1=\"{:.2f}\" x2=\"{}\" y2=\"{:.2f}\" stroke=\"#555\"/>\n",
                  kLeft, scale.y(scale.zMin), kLeft, scale.y(scale.zMax));
  const double step = nice_step(scale.zMax - scale.zMin);
  // Ticks fall on multiples of the step, from the first at or above zMin. The 1e-9 lets a tick at
  // exactly zMax pass despite rounding.
  const double first = std::ceil(scale.zMin / step) * step;
  // At most a score of ticks, whatever the numbers (a step lost to rounding adds nothing).
  for (int k = 0; k <= 20 && first + k * step <= scale.zMax + 1e-9; ++k) {
    const double tick = first + k * step;
    svg += fmt::format(
        "<line x1=\"{}\" y1=\"{:.2f}\" x2=\"{}\" y2=\"{:.2f}\" stroke=\"#555\"/>"
        "<text x=\"{}\" y=\"{:.2f}\" text-anchor=\"end\">{}</text>\n",
        kLeft - 4, scale.y(tick), kLeft, scale.y(tick), kLeft - 6, scale.y(tick) + 4, shown(tick));
  }
  svg += fmt::format("<text x=\"4\" y=\"{}\">{}</text>\n", kTop - 8,
                     unit.empty() ? std::string("Depth") : "Depth (" + unit + ")");
  return svg;
}

// The shear (or deflection) and the axial load of the first load case at the pile head.
std::string head_load_svg(const Json& input, const Json& units, const Scale& scale) {
  const Json loads = input.value("loads", Json::array());
  if (loads.empty()) return {};
  const Json& load = loads[0];
  // Load types 4 and 5 are drawn as a head deflection and all other types as a shear. In both
  // cases only condition1 is shown.
  const int type = static_cast<int>(member(load, "loadType"));
  const double first = member(load, "condition1");
  const double head = scale.y(0);
  // A positive value starts the arrow 70 left of the pile and a negative one 70 right. The arrow
  // stops 4 short of the axis, and the label sits at its pile end on the tail side.
  const double direction = first < 0 ? -1 : 1;
  const double start = kPileX - direction * 70;
  const bool deflection = type == 4 || type == 5;
  const std::string label = fmt::format("{} = {} {}", deflection ? "y" : "V", shown(first),
                                        text_of(units, deflection ? "deflection" : "force"));
  std::string svg = fmt::format(
      "<g class=\"head-load\"><line x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" y2=\"{:.2f}\" "
      "stroke=\"#c62828\" stroke-width=\"2\" marker-end=\"url(#elevation-arrow)\"/>"
      "<text x=\"{:.2f}\" y=\"{:.2f}\" fill=\"#9b1c1c\" text-anchor=\"{}\">{}</text>",
      start, head, kPileX - direction * 4, head, kPileX - direction * 8, head - 6,
      direction > 0 ? "end" : "start", escape_html(label));
  // The vertical axial arrow ends 4 above the head and appears only when the axial load is
  // nonzero; the group closes either way.
  if (const double axial = member(load, "axialLoad"); axial != 0) {
    svg += fmt::format(
        "<line x1=\"{0}\" y1=\"{1:.2f}\" x2=\"{0}\" y2=\"{2:.2f}\" stroke=\"#c62828\" "
        "stroke-width=\"2\" marker-end=\"url(#elevation-arrow)\"/>"
        "<text x=\"{3}\" y=\"{4:.2f}\" fill=\"#9b1c1c\">P = {5} {6}</text>",
        kPileX, head - 46, head - 4, kPileX + 6, head - 36, shown(axial),
        escape_html(text_of(units, "force")));
  }
  return svg + "</g>\n";
}

}  // namespace

std::string elevation_html(const InputSummary& summary) {
  const Json& input = summary.input;
  // Nothing is drawn for non-object input or when both lists are empty, but a pile with no layers,
  // or layers with no pile, still draws.
  if (!input.is_object()) return {};
  if (input.value("sections", Json::array()).empty() &&
      input.value("layers", Json::array()).empty()) {
    return {};
  }
  const Scale scale = depth_scale(input);
  // The marker id must match the marker-end references in head_load_svg. auto-start-reverse lets
  // the one arrowhead follow each line's direction.
  std::string html =
      "<section id=\"elevation\"><h2>Pile and soil</h2>\n"
      "<svg class=\"elevation\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
      "aria-label=\"Elevation of the pile in its soil layers\" " +
      fmt::format("viewBox=\"0 0 {} {}\" width=\"{}\" height=\"{}\" ", kWidth, kHeight, kWidth,
                  kHeight) +
      "font-family=\"sans-serif\" font-size=\"11\">\n"
      "<defs><marker id=\"elevation-arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
      "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto-start-reverse\"><path d=\"M 0 0 L 10 5 "
      "L 0 10 z\" fill=\"#c62828\"/></marker></defs>\n";
  // SVG paints in document order, so the layers form the background and the axis and loads stay on
  // top of the pile.
  html += layers_svg(input, scale);
  html += ground_svg(summary, scale);
  html += pile_svg(summary, scale);
  html += axis_svg(scale, text_of(summary.units, "depth"));
  html += head_load_svg(input, summary.units, scale);
  return html + "</svg>\n</section>\n";
}

}  // namespace korva::viewer
