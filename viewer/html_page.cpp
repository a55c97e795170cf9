#include "viewer/html_page.hpp"

#include <fmt/format.h>

#include <cmath>

#include "viewer/chart.hpp"
#include "viewer/result_charts.hpp"
#include "viewer/result_units.hpp"

namespace korva::viewer {

namespace {

constexpr const char* kStyle = R"(
body { font-family: system-ui, sans-serif; margin: 24px; color: #222; background: #fff; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; border-bottom: 1px solid #ccc; padding-bottom: 4px; margin-top: 1.6em; }
p.run { color: #555; margin-top: 0; }
.charts { display: flex; flex-wrap: wrap; gap: 12px; }
svg.chart { border: 1px solid #ddd; background: #fff; }
svg.chart .chart-title { font-size: 14px; font-weight: 600; }
svg.chart .tick-label, svg.chart .legend text, svg.chart .marker-label { font-size: 11px; }
svg.chart .axis-caption { font-size: 12px; }
svg.chart .readout { font-size: 11px; fill: #333; }
svg.chart .grid { stroke: #eee; }
svg.chart .tick { stroke: #444; }
svg.chart .zero { stroke: #999; stroke-dasharray: 3 3; }
table { border-collapse: collapse; font-size: 0.9em; }
th, td { border: 1px solid #ccc; padding: 3px 8px; text-align: right; }
th { background: #f2f2f2; }
td.text { text-align: left; }
tr.pass td.verdict { background: #d8f0d8; color: #145214; font-weight: 600; }
tr.fail td.verdict { background: #f8d0d0; color: #8a1010; font-weight: 600; }
tr.not-applicable td.verdict { color: #777; }
)";

constexpr const char* kErrorWatch = R"(
window.korvaScriptErrors = 0;
window.addEventListener('error', function () {
  window.korvaScriptErrors += 1;
  document.documentElement.setAttribute('data-script-errors', String(window.korvaScriptErrors));
});
)";

// Marks every chart with the number of its series the browser drew, and shows the data
// coordinates under the pointer.
constexpr const char* kChartScript = R"(
(function () {
  function text(v) { return Math.abs(v) >= 1e5 || (v !== 0 && Math.abs(v) < 1e-3) ? v.toExponential(3) : v.toPrecision(4); }
  var charts = document.querySelectorAll('svg.chart');
  var complete = 0;
  charts.forEach(function (svg) {
    var paths = svg.querySelectorAll('path.series');
    var drawn = 0;
    paths.forEach(function (path) {
      var points = Number(path.getAttribute('data-points'));
      if (path.getAttribute('d') && (path.getTotalLength() > 0 || points === 1)) drawn += 1;
    });
    svg.setAttribute('data-drawn-series', String(drawn));
    if (drawn === paths.length && drawn > 0) complete += 1;
    var plot = svg.getAttribute('data-plot').split(' ').map(Number);
    var xLow = Number(svg.dataset.xLow), xHigh = Number(svg.dataset.xHigh);
    var yLow = Number(svg.dataset.yLow), yHigh = Number(svg.dataset.yHigh);
    var down = svg.dataset.yDown === '1';
    var readout = svg.querySelector('text.readout');
    svg.addEventListener('mousemove', function (event) {
      var point = svg.createSVGPoint();
      point.x = event.clientX;
      point.y = event.clientY;
      var q = point.matrixTransform(svg.getScreenCTM().inverse());
      if (q.x < plot[0] || q.x > plot[2] || q.y < plot[1] || q.y > plot[3]) { readout.textContent = ''; return; }
      var x = xLow + (q.x - plot[0]) / (plot[2] - plot[0]) * (xHigh - xLow);
      var f = (q.y - plot[1]) / (plot[3] - plot[1]);
      var y = down ? yLow + f * (yHigh - yLow) : yHigh - f * (yHigh - yLow);
      readout.textContent = text(x) + ', ' + text(y);
    });
    svg.addEventListener('mouseleave', function () { readout.textContent = ''; });
  });
  document.body.setAttribute('data-charts', String(charts.length));
  document.body.setAttribute('data-charts-drawn', String(complete));
  document.body.setAttribute('data-script', 'done');
})();
)";

std::string number(double v) {
  if (std::isnan(v)) return "Not-a-Number";
  return fmt::format("{:.6g}", v);
}

std::string heading_cell(const std::string& quantity, const std::string& unit) {
  return "<th>" + escape_html(with_unit(quantity, unit)) + "</th>";
}

std::string condition_unit(const std::string& symbol, const ResultUnits& units) {
  if (symbol == "V") return units.force;
  if (symbol == "y") return units.length;
  if (symbol == "M") return units.moment;
  if (symbol == "S") return units.rotation;
  if (symbol == "R") return units.momentPerRotation;
  return {};
}

std::string condition_cell(const std::string& symbol, double value, const ResultUnits& units) {
  std::string text = symbol + " = " + number(value);
  const std::string unit = condition_unit(symbol, units);
  if (!unit.empty()) text += " " + unit;
  return "<td>" + escape_html(text) + "</td>";
}

std::string summary_table(const PageContent& content, const ResultUnits& units) {
  const ReportSummary& summary = content.summary;
  std::string html = "<section id=\"summary\"><h2>Summary of pile responses</h2>\n<table>\n<tr>";
  html += "<th>Load case</th>";
  if (!summary.rows.empty()) {
    html += "<th>Load type</th><th>Pile-head condition 1</th><th>Pile-head condition 2</th>";
    html += heading_cell("Axial load", units.force);
  } else {
    html += heading_cell("Pile-head shear", units.force);
  }
  html += heading_cell("Pile-head deflection", units.length) +
          heading_cell("Maximum moment", units.moment) +
          heading_cell("Maximum shear", units.force) +
          heading_cell("Pile-head rotation", units.rotation) + "</tr>\n";
  if (!summary.rows.empty()) {
    for (const SummaryRow& row : summary.rows) {
      html += fmt::format(
          "<tr><td>{}</td><td>{}</td>{}{}<td>{}</td><td>{}</td><td>{}</td>"
          "<td>{}</td><td>{}</td></tr>\n",
          row.loadCase, row.loadType, condition_cell(row.symbol1, row.condition1, units),
          condition_cell(row.symbol2, row.condition2, units), number(row.axialLoad),
          number(row.headDeflection), number(row.maxMoment), number(row.maxShear),
          number(row.headRotation));
    }
  } else {
    for (size_t c = 0; c < content.plot.headResponses.size(); ++c) {
      const HeadResponse& r = content.plot.headResponses[c];
      html += fmt::format(
          "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", c + 1,
          number(r.shear), number(r.deflection), number(r.maxMoment), number(r.maxShear),
          number(r.rotation));
    }
  }
  return html + "</table></section>\n";
}

const char* outcome_class(LrfdRow::Outcome outcome) {
  switch (outcome) {
    case LrfdRow::Outcome::kPass:
      return "pass";
    case LrfdRow::Outcome::kFail:
      return "fail";
    default:
      return "not-applicable";
  }
}

const char* outcome_text(LrfdRow::Outcome outcome) {
  switch (outcome) {
    case LrfdRow::Outcome::kPass:
      return "Pass";
    case LrfdRow::Outcome::kFail:
      return "FAIL";
    default:
      return "N/A";
  }
}

std::string lrfd_table(const ReportSummary& summary, const ResultUnits& units) {
  std::string html =
      "<section id=\"lrfd\"><h2>LRFD performance by load case combination</h2>\n<table>\n<tr>"
      "<th>Combination</th><th>Section</th><th>Resistance factor for moment</th>";
  html += heading_cell("Factored moment capacity", units.moment) +
          heading_cell("Maximum moment developed", units.moment) +
          "<th>Fraction mobilized</th><th>Pass/fail</th>" +
          heading_cell("Maximum shear developed", units.force) +
          heading_cell("Pile-head deflection", units.length) +
          heading_cell("Pile-head rotation", units.rotation) +
          "<th>Load case combination</th></tr>\n";
  for (const LrfdRow& row : summary.lrfdRows) {
    html += fmt::format(
        "<tr class=\"{}\"><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>"
        "<td class=\"verdict\">{}</td><td>{}</td><td>{}</td><td>{}</td><td class=\"text\">{}</td>"
        "</tr>\n",
        outcome_class(row.outcome), row.combination, row.section, number(row.resistanceFactor),
        row.factoredCapacity ? number(*row.factoredCapacity) : "Infinite",
        number(row.momentDeveloped),
        row.fractionMobilized ? fmt::format("{:.4f}", *row.fractionMobilized) : "N/A",
        outcome_text(row.outcome), number(row.maxShear), number(row.headDeflection),
        number(row.headRotation), escape_html(row.name));
  }
  html += "</table>\n";
  if (!summary.lrfdVerdict.empty()) html += "<p>" + escape_html(summary.lrfdVerdict) + "</p>\n";
  return html + "</section>\n";
}

std::string analysis_kind_text(int kind) {
  switch (kind) {
    case 1:
      return "lateral analysis with the given bending stiffness";
    case 2:
      return "bending stiffness only";
    default:
      return "bending stiffness, then lateral analysis";
  }
}

}  // namespace

std::string html_page(const PageContent& content) {
  const ResultUnits units = result_units(content.plot.header.unitSystem);
  std::string title;
  for (const std::string& line : content.titleLines) {
    if (!line.empty()) {
      title = line;
      break;
    }
  }
  if (title.empty()) title = content.runName;
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<title>" + escape_html("Korva: " + title) + "</title>\n";
  html += std::string("<style>") + kStyle + "</style>\n";
  html += std::string("<script>") + kErrorWatch + "</script>\n</head>\n<body>\n";
  html += "<h1>" + escape_html(title) + "</h1>\n";
  html += fmt::format("<p class=\"run\">Run {} &middot; {} units &middot; {}</p>\n",
                      escape_html(content.runName), escape_html(units.system),
                      escape_html(analysis_kind_text(content.plot.header.analysisKind)));
  for (size_t k = 1; k < content.titleLines.size(); ++k) {
    if (!content.titleLines[k].empty()) {
      html += "<p class=\"run\">" + escape_html(content.titleLines[k]) + "</p>\n";
    }
  }
  html += results_html(content);
  html += std::string("<script>") + kChartScript + "</script>\n</body>\n</html>\n";
  return html;
}

std::string results_html(const PageContent& content) {
  const ResultUnits units = result_units(content.plot.header.unitSystem);
  std::string html;
  if (!content.plot.loadCases.empty()) html += summary_table(content, units);
  for (const ChartGroup& group : build_chart_groups(content.plot, content.summary)) {
    html += fmt::format("<section id=\"{}\"><h2>{}</h2>\n<div class=\"charts\">\n", group.id,
                        escape_html(group.heading));
    for (const Chart& chart : group.charts) html += render_svg(chart);
    html += "</div></section>\n";
  }
  if (!content.summary.lrfdRows.empty()) html += lrfd_table(content.summary, units);
  return html;
}

std::string_view page_style() { return kStyle; }

std::string_view chart_script() { return kChartScript; }

}  // namespace korva::viewer
