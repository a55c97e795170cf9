#include "viewer/chart.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korva::viewer {

namespace {

constexpr double kWidth = 520.0;
constexpr double kPlotHeight = 300.0;
constexpr double kProfileHeight = 460.0;
constexpr double kLeft = 86.0, kRight = 18.0, kTop = 44.0, kBottom = 52.0;
constexpr double kLegendRow = 18.0;
constexpr size_t kLegendNameFits = 18;  // characters of a name that fit a third of the width

constexpr std::array<const char*, 10> kPalette = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                                  "#9467bd", "#8c564b", "#e377c2", "#17becf",
                                                  "#7f7f7f", "#bcbd22"};

const char* colour(size_t index) {
  return kPalette[index % kPalette.size()];
}

struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void add(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool empty() const { return low > high; }
};

std::string tick_text(double v) {
  if (std::fabs(v) < 1e-300) return "0";
  return fmt::format("{:.6g}", v);
}

// Maps data values to the plot area.
struct Axis {
  double low, high, pixelLow, pixelHigh;
  double at(double v) const { return pixelLow + (v - low) / (high - low) * (pixelHigh - pixelLow); }
};

std::string series_path(const Series& s, const Axis& xAxis, const Axis& yAxis) {
  std::string d;
  bool drawing = false;
  const size_t n = std::min(s.x.size(), s.y.size());
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) {
      drawing = false;
      continue;
    }
    d += fmt::format("{}{:.2f},{:.2f}", drawing ? " L" : (d.empty() ? "M" : " M"), xAxis.at(s.x[i]),
                     yAxis.at(s.y[i]));
    drawing = true;
  }
  return d;
}

}  // namespace

std::vector<double> axis_ticks(double low, double high, int targetCount) {
  if (!(high > low)) {
    const double pad = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  const double rough = (high - low) / std::max(targetCount - 1, 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  const double first = std::floor(low / step + 1e-9) * step;
  const double last = std::ceil(high / step - 1e-9) * step;
  std::vector<double> ticks;
  for (double t = first; t <= last + step * 0.5; t += step) {
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
  }
  return ticks;
}

std::string escape_html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string render_svg(const Chart& chart) {
  Range xr, yr;
  for (const Series& s : chart.series) {
    for (double v : s.x) xr.add(v);
    for (double v : s.y) yr.add(v);
  }
  for (const Marker& m : chart.markers) yr.add(m.value);
  if (xr.empty()) xr.add(0.0);
  if (yr.empty()) yr.add(0.0);
  const std::vector<double> xt = axis_ticks(xr.low, xr.high);
  const std::vector<double> yt = axis_ticks(yr.low, yr.high);

  const double plotHeight = chart.depthDownward ? kProfileHeight : kPlotHeight;
  // Three legend entries a row, or two when a name is too long for a third of the width.
  size_t legendColumns = 3;
  for (const Series& s : chart.series) {
    if (s.name.size() > kLegendNameFits) legendColumns = 2;
  }
  const size_t legendRows = (chart.series.size() + legendColumns - 1) / legendColumns;
  const double height = kTop + plotHeight + kBottom + legendRows * kLegendRow + 6.0;
  const double right = kWidth - kRight;
  const double bottom = kTop + plotHeight;
  const Axis xAxis{xt.front(), xt.back(), kLeft, right};
  const Axis yAxis = chart.depthDownward ? Axis{yt.front(), yt.back(), kTop, bottom}
                                         : Axis{yt.front(), yt.back(), bottom, kTop};

  std::string svg = fmt::format(
      "<svg class=\"chart\" data-chart=\"{}\" data-series-count=\"{}\" viewBox=\"0 0 {} {:.0f}\" "
      "width=\"{}\" height=\"{:.0f}\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
      "data-x-low=\"{}\" data-x-high=\"{}\" data-y-low=\"{}\" data-y-high=\"{}\" "
      "data-plot=\"{} {} {} {}\" data-y-down=\"{}\">\n",
      escape_html(chart.id), chart.series.size(), kWidth, height, kWidth, height, xAxis.low,
      xAxis.high, yAxis.low, yAxis.high, kLeft, kTop, right, bottom, chart.depthDownward ? 1 : 0);
  svg += fmt::format("<title>{}</title>\n", escape_html(chart.title));
  svg += fmt::format(
      "<text class=\"chart-title\" x=\"{}\" y=\"20\" text-anchor=\"middle\">{}</text>\n",
      kWidth / 2, escape_html(chart.title));
  svg += fmt::format(
      "<rect class=\"frame\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" "
      "stroke=\"#444\"/>\n",
      kLeft, kTop, right - kLeft, plotHeight);
  for (double t : xt) {
    const double px = xAxis.at(t);
    svg += fmt::format(
        "<line class=\"grid\" x1=\"{0:.2f}\" y1=\"{1}\" x2=\"{0:.2f}\" y2=\"{2}\"/>"
        "<line class=\"tick\" x1=\"{0:.2f}\" y1=\"{2}\" x2=\"{0:.2f}\" y2=\"{3}\"/>"
        "<text class=\"tick-label\" x=\"{0:.2f}\" y=\"{4}\" text-anchor=\"middle\">{5}</text>\n",
        px, kTop, bottom, bottom + 5, bottom + 18, tick_text(t));
  }
  for (double t : yt) {
    const double py = yAxis.at(t);
    svg += fmt::format(
        "<line class=\"grid\" x1=\"{1}\" y1=\"{0:.2f}\" x2=\"{2}\" y2=\"{0:.2f}\"/>"
        "<line class=\"tick\" x1=\"{3}\" y1=\"{0:.2f}\" x2=\"{1}\" y2=\"{0:.2f}\"/>"
        "<text class=\"tick-label\" x=\"{4}\" y=\"{5:.2f}\" text-anchor=\"end\">{6}</text>\n",
        py, kLeft, right, kLeft - 5, kLeft - 8, py + 4, tick_text(t));
  }
  if (xAxis.low < 0.0 && xAxis.high > 0.0) {
    svg +=
        fmt::format("<line class=\"zero\" x1=\"{0:.2f}\" y1=\"{1}\" x2=\"{0:.2f}\" y2=\"{2}\"/>\n",
                    xAxis.at(0.0), kTop, bottom);
  }
  if (yAxis.low < 0.0 && yAxis.high > 0.0) {
    svg +=
        fmt::format("<line class=\"zero\" x1=\"{1}\" y1=\"{0:.2f}\" x2=\"{2}\" y2=\"{0:.2f}\"/>\n",
                    yAxis.at(0.0), kLeft, right);
  }
  svg += fmt::format(
      "<text class=\"axis-caption\" x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n",
      (kLeft + right) / 2, bottom + 36, escape_html(chart.xCaption));
  svg += fmt::format(
      "<text class=\"axis-caption\" transform=\"translate(16 {}) rotate(-90)\" "
      "text-anchor=\"middle\">{}</text>\n",
      (kTop + bottom) / 2, escape_html(chart.yCaption));
  for (size_t k = 0; k < chart.markers.size(); ++k) {
    const Marker& m = chart.markers[k];
    const double py = yAxis.at(m.value);
    // Labels of neighbouring markers alternate above and below their lines.
    const double labelY = k % 2 == 0 ? py - 4 : py + 12;
    svg += fmt::format(
        "<line class=\"marker\" data-value=\"{4}\" x1=\"{0}\" y1=\"{1:.2f}\" x2=\"{2}\" "
        "y2=\"{1:.2f}\" stroke=\"{3}\" stroke-dasharray=\"6 4\"/>"
        "<text class=\"marker-label\" x=\"{5}\" y=\"{6:.2f}\" text-anchor=\"end\" fill=\"{3}\">"
        "{7}</text>\n",
        kLeft, py, right, colour(m.seriesIndex), m.value, right - 4, labelY, escape_html(m.label));
  }
  for (size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    svg += fmt::format(
        "<path class=\"series\" data-series=\"{}\" data-points=\"{}\" fill=\"none\" "
        "stroke=\"{}\" stroke-width=\"1.8\" d=\"{}\"/>\n",
        escape_html(s.name), std::min(s.x.size(), s.y.size()), colour(i),
        series_path(s, xAxis, yAxis));
  }
  for (size_t i = 0; i < chart.series.size(); ++i) {
    const double lx = kLeft + static_cast<double>(i % legendColumns) * (right - kLeft) /
                                  static_cast<double>(legendColumns);
    const double ly = bottom + kBottom + static_cast<double>(i / legendColumns) * kLegendRow;
    svg += fmt::format(
        "<g class=\"legend\"><line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" "
        "stroke=\"{3}\" stroke-width=\"3\"/><text x=\"{4:.1f}\" y=\"{5:.1f}\">{6}</text></g>\n",
        lx, ly, lx + 18, colour(i), lx + 22, ly + 4, escape_html(chart.series[i].name));
  }
  svg += "<text class=\"readout\" x=\"" + fmt::format("{}", right - 4) + "\" y=\"" +
         fmt::format("{}", kTop + 14) + "\" text-anchor=\"end\"></text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace korva::viewer
