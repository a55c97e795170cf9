/*
 * Renders a chart of line series and horizontal marker values as one SVG string of fixed width.
 * render_svg collects the finite data range and widens a flat one. layout_chart then chooses the
 * ticks, the margins and the legend grid, and two Axis values map data to pixels for every drawing
 * step. The parts are appended in painting order, so later ones cover earlier ones: frame and
 * grid, captions, marker lines, series, marker labels, legend, then an empty readout. Text widths
 * are estimated from a table of character widths, since no font is measured.
 */
#include "viewer/chart.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "viewer/number_text.hpp"
#include "viewer/page_units.hpp"

namespace korva::viewer {

namespace {

constexpr double kWidth = 520.0;
constexpr double kPlotHeight = 300.0;
// The taller plot area, used for charts whose y axis runs downward.
constexpr double kProfileHeight = 460.0;
constexpr double kTop = 44.0, kBottom = 52.0;
constexpr double kCaptionBand = 28.0;  // left of the y tick labels: the rotated y caption
constexpr double kTickGap = 8.0;       // between a y tick label and the frame
constexpr double kLabelGap = 12.0;     // least space between neighbouring x tick labels
constexpr double kEdge = 6.0;          // least space between a label and the chart's edge
constexpr double kMinRight = 18.0;
constexpr double kTickFont = 11.0, kLegendFont = 11.0, kMarkerFont = 11.0;
constexpr double kLegendRow = 18.0;
constexpr double kLegendSwatch = 22.0;  // the line and the gap before a legend name
constexpr double kLegendGap = 16.0;     // between legend entries of one row
constexpr size_t kLegendColumnsMost = 3;

constexpr std::array<const char*, 10> kPalette = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                                  "#9467bd", "#8c564b", "#e377c2", "#17becf",
                                                  "#7f7f7f", "#bcbd22"};

// Series i and the markers of series i share colour i; past ten series the colours repeat.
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
  // Empty until a finite value is added, since low starts at infinity.
  bool empty() const { return low > high; }
  // A quantity that hardly changes (the stiffness of an elastic pile) is drawn over a tenth of
  // its size rather than over the noise of its last digits.
  void widen_flat() {
    const double size = std::max(std::fabs(low), std::fabs(high));
    // Example: 100 to 100.05 differs by less than 0.10005, so the range becomes about 95.02 to
    // 105.03. When both ends are zero the size is zero and nothing changes; axis_ticks pads that
    // case instead.
    if (high - low < 1e-3 * size) {
      const double middle = 0.5 * (low + high);
      low = middle - 0.05 * size;
      high = middle + 0.05 * size;
    }
  }
};

// Em widths of characters of a sans-serif font, rounded up.
double char_width(unsigned char c) {
  if (c >= '0' && c <= '9') return 0.64;
  if (std::string_view(".,:;'|!il ").find(static_cast<char>(c)) != std::string_view::npos) {
    return 0.34;
  }
  if (std::string_view("-()[]frtjI").find(static_cast<char>(c)) != std::string_view::npos) {
    return 0.44;
  }
  if (std::string_view("mwMW").find(static_cast<char>(c)) != std::string_view::npos) return 1.0;
  if (c >= 'A' && c <= 'Z') return 0.78;
  return 0.66;
}

// Maps data values to the plot area.
struct Axis {
  double low, high, pixelLow, pixelHigh;
  // When pixelLow is the larger pixel, the axis runs upward on the page, as ordinary y axes do.
  double at(double v) const { return pixelLow + (v - low) / (high - low) * (pixelHigh - pixelLow); }
};

std::string series_path(const Series& s, const Axis& xAxis, const Axis& yAxis) {
  std::string d;
  bool drawing = false;
  const size_t n = std::min(s.x.size(), s.y.size());
  for (size_t i = 0; i < n; ++i) {
    // A missing or infinite point breaks the line: the next finite point starts a new subpath with
    // M instead of continuing with L.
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

double widest(const std::vector<std::string>& texts, double fontSize) {
  double width = 0.0;
  for (const std::string& t : texts) width = std::max(width, text_width(t, fontSize));
  return width;
}

// Where everything goes: the plot area between the margins, the ticks of both axes, and the
// legend's columns.
struct Layout {
  AxisTicks xTicks, yTicks;
  std::vector<std::string> xLabels, yLabels;
  double left = 0.0, right = 0.0, top = kTop, bottom = 0.0;
  size_t legendColumns = 1, legendRows = 0;
  double height = 0.0;
};

// The x ticks: as many as fit side by side without touching, between margins wide enough for
// the half labels at both ends.
void place_x_ticks(const Range& xr, Layout& layout, double leftFromY) {
  // Fewer ticks are tried until the widest label plus kLabelGap fits between neighbours. If even
  // two ticks do not fit, the layout of the last try stays.
  for (int target = 6; target >= 2; --target) {
    layout.xTicks = axis_ticks(xr.low, xr.high, target);
    layout.xLabels = tick_labels(layout.xTicks);
    // The left margin must hold the y labels with their caption band, and also half of the first x
    // label, which is centred on the frame's edge.
    layout.left = std::max(leftFromY, text_width(layout.xLabels.front(), kTickFont) / 2 + kEdge);
    layout.right =
        kWidth - std::max(kMinRight, text_width(layout.xLabels.back(), kTickFont) / 2 + kEdge);
    const double spacing =
        (layout.right - layout.left) / static_cast<double>(layout.xTicks.values.size() - 1);
    if (spacing >= widest(layout.xLabels, kTickFont) + kLabelGap) return;
  }
}

Layout layout_chart(const Chart& chart, const Range& xr, const Range& yr) {
  Layout layout;
  layout.yTicks = axis_ticks(yr.low, yr.high);
  layout.yLabels = tick_labels(layout.yTicks);
  place_x_ticks(xr, layout, kCaptionBand + widest(layout.yLabels, kTickFont) + kTickGap);
  layout.bottom = kTop + (chart.depthDownward ? kProfileHeight : kPlotHeight);

  double nameWidth = 0.0;
  for (const Series& s : chart.series) {
    nameWidth = std::max(nameWidth, text_width(s.name, kLegendFont));
  }
  const double entry = kLegendSwatch + nameWidth + kLegendGap;
  // The last entry needs no trailing gap, hence the added kLegendGap. Example: a 440 pixel plot
  // with 60 pixel names gives entries of 98 pixels, and 456 / 98 = 4, which is clamped to 3
  // columns; five series then take two rows.
  layout.legendColumns =
      std::clamp<size_t>(static_cast<size_t>((layout.right - layout.left + kLegendGap) / entry), 1,
                         kLegendColumnsMost);
  layout.legendRows = (chart.series.size() + layout.legendColumns - 1) / layout.legendColumns;
  // The kBottom band under the plot holds the x tick labels and caption; the legend rows come
  // after it.
  layout.height = layout.bottom + kBottom + static_cast<double>(layout.legendRows) * kLegendRow;
  return layout;
}

// Baselines of the marker labels (right-aligned at the plot's right edge): above their lines
// where there is room, else below, else under the label before, so that none overlap.
std::vector<double> marker_baselines(const std::vector<double>& lines, const Layout& layout) {
  constexpr double kAscent = 10.0, kDescent = 3.0;
  std::vector<size_t> order(lines.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Labels are placed from the top of the page downward, so each one need only clear the label
  // before it.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lines[a] < lines[b]; });
  std::vector<double> baselines(lines.size());
  double freeFrom = layout.top;  // the lowest pixel taken by a label placed so far
  for (size_t k : order) {
    const double above = lines[k] - 4.0;
    const double below = lines[k] + 4.0 + kAscent;
    // Example with top 44 and lines at pixels 100 and 105: the first label fits above at 96 (its
    // top at 86), leaving freeFrom at 99. The second would reach up to 91, so it goes below at
    // 119, which already clears 110.
    double baseline = above - kAscent >= freeFrom + 1.0 ? above : below;
    baseline = std::max(baseline, freeFrom + 1.0 + kAscent);
    baselines[k] = baseline;
    freeFrom = baseline + kDescent;
  }
  return baselines;
}

std::string frame_and_grid(const Layout& l, const Axis& xAxis, const Axis& yAxis) {
  std::string svg = fmt::format(
      "<rect class=\"frame\" x=\"{:.2f}\" y=\"{}\" width=\"{:.2f}\" height=\"{}\" fill=\"none\" "
      "stroke=\"#444\"/>\n",
      l.left, l.top, l.right - l.left, l.bottom - l.top);
  for (size_t i = 0; i < l.xTicks.values.size(); ++i) {
    svg += fmt::format(
        "<line class=\"grid\" x1=\"{0:.2f}\" y1=\"{1}\" x2=\"{0:.2f}\" y2=\"{2}\"/>"
        "<line class=\"tick\" x1=\"{0:.2f}\" y1=\"{2}\" x2=\"{0:.2f}\" y2=\"{3}\"/>"
        "<text class=\"tick-label\" data-axis=\"x\" x=\"{0:.2f}\" y=\"{4}\" "
        "text-anchor=\"middle\">{5}</text>\n",
        xAxis.at(l.xTicks.values[i]), l.top, l.bottom, l.bottom + 5, l.bottom + 18, l.xLabels[i]);
  }
  // Y labels are right-aligned kTickGap left of the frame and lowered 4 pixels to sit centred on
  // their tick.
  for (size_t i = 0; i < l.yTicks.values.size(); ++i) {
    svg += fmt::format(
        "<line class=\"grid\" x1=\"{1:.2f}\" y1=\"{0:.2f}\" x2=\"{2:.2f}\" y2=\"{0:.2f}\"/>"
        "<line class=\"tick\" x1=\"{3:.2f}\" y1=\"{0:.2f}\" x2=\"{1:.2f}\" y2=\"{0:.2f}\"/>"
        "<text class=\"tick-label\" data-axis=\"y\" x=\"{4:.2f}\" y=\"{5:.2f}\" "
        "text-anchor=\"end\">{6}</text>\n",
        yAxis.at(l.yTicks.values[i]), l.left, l.right, l.left - 5, l.left - kTickGap,
        yAxis.at(l.yTicks.values[i]) + 4, l.yLabels[i]);
  }
  // A zero line is drawn only when zero lies strictly inside the axis, not on its frame.
  if (xAxis.low < 0.0 && xAxis.high > 0.0) {
    svg +=
        fmt::format("<line class=\"zero\" x1=\"{0:.2f}\" y1=\"{1}\" x2=\"{0:.2f}\" y2=\"{2}\"/>\n",
                    xAxis.at(0.0), l.top, l.bottom);
  }
  if (yAxis.low < 0.0 && yAxis.high > 0.0) {
    svg += fmt::format(
        "<line class=\"zero\" x1=\"{1:.2f}\" y1=\"{0:.2f}\" x2=\"{2:.2f}\" y2=\"{0:.2f}\"/>\n",
        yAxis.at(0.0), l.left, l.right);
  }
  return svg;
}

std::string captions(const Chart& chart, const Layout& l) {
  // The y caption is turned a quarter turn and centred in the caption band left of the tick
  // labels. A tick exponent moves into the unit of either caption.
  return fmt::format(
      "<text class=\"axis-caption\" data-axis=\"x\" x=\"{:.2f}\" y=\"{}\" "
      "text-anchor=\"middle\">{}</text>\n"
      "<text class=\"axis-caption\" data-axis=\"y\" transform=\"translate(16 {}) rotate(-90)\" "
      "text-anchor=\"middle\">{}</text>\n",
      (l.left + l.right) / 2, l.bottom + 36,
      escape_html(axis_caption(chart.xCaption, chart.xUnit, l.xTicks.exponent)),
      (l.top + l.bottom) / 2,
      escape_html(axis_caption(chart.yCaption, chart.yUnit, l.yTicks.exponent)));
}

// The dashed marker lines go under the series; their labels over them, on a white ground.
std::string marker_lines(const Chart& chart, const Layout& l, const Axis& yAxis) {
  std::string svg;
  for (const Marker& m : chart.markers) {
    svg += fmt::format(
        "<line class=\"marker\" data-value=\"{}\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
        "y2=\"{:.2f}\" stroke=\"{}\" stroke-dasharray=\"6 4\"/>\n",
        plain_number(m.value), l.left, yAxis.at(m.value), l.right, yAxis.at(m.value),
        colour(m.seriesIndex));
  }
  return svg;
}

std::string marker_labels(const Chart& chart, const Layout& l, const Axis& yAxis) {
  std::vector<double> lines;
  for (const Marker& m : chart.markers) lines.push_back(yAxis.at(m.value));
  const std::vector<double> baselines = marker_baselines(lines, l);
  std::string svg;
  for (size_t k = 0; k < chart.markers.size(); ++k) {
    // The white ground is two pixels wider than the label and spans 11 pixels above to 3 below the
    // baseline, matching the ascent and descent used to place it.
    const double width = text_width(chart.markers[k].label, kMarkerFont) + 4.0;
    svg += fmt::format(
        "<rect class=\"marker-back\" x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"14\" "
        "fill=\"#fff\" fill-opacity=\"0.85\"/>"
        "<text class=\"marker-label\" x=\"{:.2f}\" y=\"{:.2f}\" text-anchor=\"end\" "
        "fill=\"{}\">{}</text>\n",
        l.right - 2 - width, baselines[k] - 11.0, width, l.right - 4, baselines[k],
        colour(chart.markers[k].seriesIndex), escape_html(chart.markers[k].label));
  }
  return svg;
}

std::string legend(const Chart& chart, const Layout& l) {
  std::string svg;
  // Columns split the plot width evenly, so entries line up whatever the lengths of their names.
  const double columnWidth = (l.right - l.left) / static_cast<double>(l.legendColumns);
  for (size_t i = 0; i < chart.series.size(); ++i) {
    const double lx = l.left + static_cast<double>(i % l.legendColumns) * columnWidth;
    const double ly = l.bottom + kBottom + static_cast<double>(i / l.legendColumns) * kLegendRow;
    svg += fmt::format(
        "<g class=\"legend\"><line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" "
        "stroke=\"{3}\" stroke-width=\"3\"/><text x=\"{4:.1f}\" y=\"{5:.1f}\">{6}</text></g>\n",
        lx, ly, lx + 18, colour(i), lx + kLegendSwatch, ly + 4, escape_html(chart.series[i].name));
  }
  return svg;
}

}  // namespace

AxisTicks axis_ticks(double low, double high, int targetCount) {
  // A degenerate range is padded: a single value of zero becomes -1 to 1, and any other value is
  // widened by a tenth of its size each way.
  if (!(high > low)) {
    const double pad = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  const double rough = (high - low) / std::max(targetCount - 1, 1);
  int power = static_cast<int>(std::floor(std::log10(rough)));
  double factor = 10.0;
  // The rough step is rounded up to 1, 2, 2.5 or 5 times a power of ten, and 10 becomes 1 of the
  // next power. Example: 0 to 37 with a target of six gives a rough step of 7.4, rounded to 10,
  // and ticks 0 to 40. Likewise 0 to 1.2 gives 0.24, rounded to 0.25, with two decimals.
  for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (f * std::pow(10.0, power) >= rough * (1.0 - 1e-12)) {
      factor = f;
      break;
    }
  }
  if (factor == 10.0) {
    factor = 1.0;
    ++power;
  }
  AxisTicks ticks;
  ticks.step = factor * std::pow(10.0, power);
  // The small tolerances keep a bound that falls on a step, but is blurred by rounding, from
  // adding an extra tick.
  const double first = std::floor(low / ticks.step + 1e-9);
  const double last = std::ceil(high / ticks.step - 1e-9);
  for (double k = first; k <= last + 0.5; k += 1.0) {
    const double t = k * ticks.step;
    // A tick that should be zero but carries rounding residue is set to exactly zero.
    ticks.values.push_back(std::fabs(t) < ticks.step * 1e-9 ? 0.0 : t);
  }
  double largest = 0.0;
  for (double t : ticks.values) largest = std::max(largest, std::fabs(t));
  // Very small or very large ticks are written with a power of ten that is a multiple of three.
  // Example: ticks 0 to 2e9 by 5e8 give exponent 9 and one decimal, so the labels read 0.0 to 2.0.
  if (largest < 1e-3 || largest >= 1e9) {
    ticks.exponent = 3 * static_cast<int>(std::floor((std::log10(largest) + 1e-9) / 3.0));
  }
  ticks.decimals = std::max(0, ticks.exponent - power + (factor == 2.5 ? 1 : 0));
  return ticks;
}

std::vector<std::string> tick_labels(const AxisTicks& ticks) {
  const double scale = std::pow(10.0, -ticks.exponent);
  std::vector<std::string> labels;
  for (double t : ticks.values) labels.push_back(grouped_fixed(t * scale, ticks.decimals));
  return labels;
}

std::string axis_caption(const std::string& quantity, const std::string& unit, int exponent) {
  std::string scaled = unit;
  // The power of ten goes before the unit, or stands alone when there is no unit.
  if (exponent != 0) scaled = power_of_ten(exponent) + (unit.empty() ? "" : " " + unit);
  return with_unit(quantity, scaled);
}

double text_width(const std::string& text, double fontSize) {
  double ems = 0.0;
  for (unsigned char c : text) {
    if (c < 0x80) {
      ems += char_width(c);
    } else if ((c & 0xC0) != 0x80) {
      ems += 0.72;  // the first byte of any other character
    }
  }
  return ems * fontSize;
}

std::string escape_html(const std::string& text) {
  std::string out;
  // Both quote marks are escaped as well, so the result fits inside attribute values as well as
  // text.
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
  // Marker values widen the y range, so every marker line falls inside the plot.
  for (const Marker& m : chart.markers) yr.add(m.value);
  // A chart with no finite data still gets an axis, padded around zero by axis_ticks.
  if (xr.empty()) xr.add(0.0);
  if (yr.empty()) yr.add(0.0);
  xr.widen_flat();
  yr.widen_flat();
  const Layout l = layout_chart(chart, xr, yr);
  // The axes span the outermost ticks rather than the data, so the frame's edges fall on ticks.
  const Axis xAxis{l.xTicks.values.front(), l.xTicks.values.back(), l.left, l.right};
  // On a downward chart the lowest value is at the top of the plot.
  const Axis yAxis = chart.depthDownward
                         ? Axis{l.yTicks.values.front(), l.yTicks.values.back(), l.top, l.bottom}
                         : Axis{l.yTicks.values.front(), l.yTicks.values.back(), l.bottom, l.top};

  std::string svg = fmt::format(
      "<svg class=\"chart\" data-chart=\"{}\" data-series-count=\"{}\" viewBox=\"0 0 {} {:.0f}\" "
      "width=\"{}\" height=\"{:.0f}\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
      "data-x-low=\"{}\" data-x-high=\"{}\" data-y-low=\"{}\" data-y-high=\"{}\" "
      "data-plot=\"{:.2f} {:.2f} {:.2f} {:.2f}\" data-y-down=\"{}\">\n",
      escape_html(chart.id), chart.series.size(), kWidth, l.height, kWidth, l.height,
      plain_number(xAxis.low), plain_number(xAxis.high), plain_number(yAxis.low),
      plain_number(yAxis.high), l.left, l.top, l.right, l.bottom, chart.depthDownward ? 1 : 0);
  svg += fmt::format("<title>{}</title>\n", escape_html(chart.title));
  svg += fmt::format(
      "<text class=\"chart-title\" x=\"{}\" y=\"20\" text-anchor=\"middle\">{}</text>\n",
      kWidth / 2, escape_html(chart.title));
  svg += frame_and_grid(l, xAxis, yAxis);
  svg += captions(chart, l);
  svg += marker_lines(chart, l, yAxis);
  for (size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    svg += fmt::format(
        "<path class=\"series\" data-series=\"{}\" data-points=\"{}\" fill=\"none\" "
        "stroke=\"{}\" stroke-width=\"1.8\" d=\"{}\"/>\n",
        escape_html(s.name), std::min(s.x.size(), s.y.size()), colour(i),
        series_path(s, xAxis, yAxis));
  }
  svg += marker_labels(chart, l, yAxis);
  svg += legend(chart, l);
  // Written empty, at the top right corner of the plot.
  svg += fmt::format("<text class=\"readout\" x=\"{:.2f}\" y=\"{}\" text-anchor=\"end\"></text>\n",
                     l.right - 4, kTop + 14);
  svg += "</svg>\n";
  return svg;
}

}  // namespace korva::viewer
