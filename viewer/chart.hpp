// Line charts as inline SVG: axes with ticks at round values, a title, axis captions with units,
// one path per series and a legend. Profiles along the pile put depth on the vertical axis,
// increasing downward.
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
  std::string xCaption, yCaption;
  bool depthDownward = false;
  std::vector<Series> series;
  std::vector<Marker> markers;
};

// Round tick values covering [low, high]: steps of 1, 2 or 5 times a power of ten.
std::vector<double> axis_ticks(double low, double high, int targetCount = 6);

// The chart as an <svg> element.
std::string render_svg(const Chart& chart);

// Text safe inside HTML and SVG elements and attributes.
std::string escape_html(const std::string& text);

}  // namespace korva::viewer
