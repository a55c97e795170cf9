// Line charts as inline SVG: axes with ticks at round values, a title, axis captions with units,
// one path per series and a legend. Profiles along the pile put depth on the vertical axis,
// increasing downward. Margins and tick density follow the widths of the labels, so that no
// label leaves the chart or runs into another.
#pragma once

#include <string>
#include <vector>

namespace korva::viewer {

struct Series {
  std::string name;
  std::vector<double> x, y;
};

// A horizontal reference line at a value of the vertical axis (e.g. a moment capacity).
struct Marker {
  double value = 0.0;
  std::string label;
  size_t seriesIndex = 0;  // the marker takes this series' colour
};

struct Chart {
  std::string id;  // stable name of the chart within its page, e.g. "deflection"
  std::string title;
  std::string xCaption, yCaption;  // the quantities, e.g. "Bending moment"
  std::string xUnit, yUnit;        // their units, e.g. "kip-ft"; empty when not known
  bool depthDownward = false;
  std::vector<Series> series;
  std::vector<Marker> markers;
};

// Tick values of an axis: round steps of 1, 2, 2.5 or 5 times a power of ten covering a range.
// Labels show the values divided by 10^exponent (an exponent other than 0 only for axes whose
// values are all below 0.001 or reach 10^9, which the caption then names), with the decimals
// the step needs.
struct AxisTicks {
  std::vector<double> values;
  double step = 1.0;
  int exponent = 0;
  int decimals = 0;
};

AxisTicks axis_ticks(double low, double high, int targetCount = 6);

// The labels of the ticks: "1,500", "0.25", never an exponent field.
std::vector<std::string> tick_labels(const AxisTicks& ticks);

// "Bending moment (kip-ft)"; with an exponent "Rotation (10⁻⁶ rad)".
std::string axis_caption(const std::string& quantity, const std::string& unit, int exponent);

// Width in pixels of a line of text in the page's sans-serif font, estimated on the generous
// side from the widths of its characters.
double text_width(const std::string& text, double fontSize);

// The chart as an <svg> element.
std::string render_svg(const Chart& chart);

// Text safe inside HTML and SVG elements and attributes.
std::string escape_html(const std::string& text);

}  // namespace korva::viewer
