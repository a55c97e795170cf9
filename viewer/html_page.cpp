/*
 * Builds a run's results page as one self-contained HTML document. It holds a title taken from the
 * run's title lines, an elevation drawing when input data is present, a summary table of pile-head
 * responses, the chart groups and an LRFD table. Report and plot-file values are converted by a
 * PageUnits built from the plot header's unit system before significant_text formats them. The
 * page carries its own stylesheet, an error counter in the head, and a chart script at the end of
 * the body that checks which series the browser drew and shows pointer coordinates.
 */
#include "viewer/html_page.hpp"

#include <fmt/format.h>

#include "viewer/chart.hpp"
#include "viewer/elevation_svg.hpp"
#include "viewer/number_text.hpp"
#include "viewer/page_units.hpp"
#include "viewer/result_charts.hpp"

namespace korva::viewer {

namespace {

// tr.pass, tr.fail and tr.not-applicable match outcome_class. td.verdict matches the verdict cell
// of lrfd_row, and td.condition matches condition_cell.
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
td.condition { white-space: nowrap; }
tr.pass td.verdict { background: #d8f0d8; color: #145214; font-weight: 600; }
tr.fail td.verdict { background: #f8d0d0; color: #8a1010; font-weight: 600; }
tr.not-applicable td.verdict { color: #777; }
)";

// It sits in the head so that it counts errors from every later script, the chart script included,
// and records the count as data-script-errors on the html element.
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
  function text(v) { return v.toLocaleString('en-US', { maximumSignificantDigits: 4 }); }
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

using Q = PageQuantity;

// A value of the report or plot file in the page's unit, to four significant digits.
std::string cell(const PageUnits& units, Q quantity, double fileValue) {
  return "<td>" + significant_text(units.convert(quantity, fileValue)) + "</td>";
}

// Escaped, since the caption carries the unit name that PageUnits supplies.
std::string heading_cell(const std::string& quantity, const PageUnits& units, Q unit) {
  return "<th>" + escape_html(units.caption(quantity, unit)) + "</th>";
}

// The quantity of a pile-head condition by its symbol in the summary.
Q condition_quantity(const std::string& symbol) {
  // V and any symbol not listed here fall back to force.
  if (symbol == "y") return Q::kDeflection;
  if (symbol == "M") return Q::kMoment;
  if (symbol == "S") return Q::kRotation;
  if (symbol == "R") return Q::kRotationalStiffness;
  return Q::kForce;
}

// "V = 15 kips": symbol, value and unit in one cell, as these columns mix quantities.
std::string condition_cell(const std::string& symbol, double value, const PageUnits& units) {
  const Q quantity = condition_quantity(symbol);
  std::string text = symbol + " = " + significant_text(units.convert(quantity, value));
  const std::string unit = units.name(quantity);
  // A quantity without a known unit name shows only the symbol and the value.
  if (!unit.empty()) text += " " + unit;
  return "<td class=\"condition\">" + escape_html(text) + "</td>";
}

std::string summary_header(bool fromReport, const PageUnits& units) {
  std::string html = "<tr><th>Load case</th>";
  // With report rows the table has nine columns, adding load type, both head conditions and axial
  // load. From the plot file only the head shear is known, which gives six. summary_rows decides
  // by the same emptiness test, so the header and the rows agree.
  if (fromReport) {
    html += "<th>Load type</th><th>Pile-head condition 1</th><th>Pile-head condition 2</th>";
    html += heading_cell("Axial load", units, Q::kForce);
  } else {
    html += heading_cell("Pile-head shear", units, Q::kForce);
  }
  return html + heading_cell("Pile-head deflection", units, Q::kDeflection) +
         heading_cell("Maximum moment", units, Q::kMoment) +
         heading_cell("Maximum shear", units, Q::kForce) +
         heading_cell("Pile-head rotation", units, Q::kRotation) + "</tr>\n";
}

// The rows of the report's summary or, without a report, of plot record Line 13.
std::string summary_rows(const PlotData& plot, const SummaryTables& summary,
                         const PageUnits& units) {
  std::string html;
  for (const SummaryRow& row : summary.rows) {
    html += fmt::format("<tr><td>{}</td><td>{}</td>", row.loadCase, row.loadType) +
            condition_cell(row.symbol1, row.condition1, units) +
            condition_cell(row.symbol2, row.condition2, units) +
            cell(units, Q::kForce, row.axialLoad) +
            cell(units, Q::kDeflection, row.headDeflection) +
            cell(units, Q::kMoment, row.maxMoment) + cell(units, Q::kForce, row.maxShear) +
            cell(units, Q::kRotation, row.headRotation) + "</tr>\n";
  }
  // Report rows take precedence. Plot head responses are listed only when the report gave none,
  // numbered from 1 in file order.
  if (!summary.rows.empty()) return html;
  for (size_t c = 0; c < plot.headResponses.size(); ++c) {
    const HeadResponse& r = plot.headResponses[c];
    html += fmt::format("<tr><td>{}</td>", c + 1) + cell(units, Q::kForce, r.shear) +
            cell(units, Q::kDeflection, r.deflection) + cell(units, Q::kMoment, r.maxMoment) +
            cell(units, Q::kForce, r.maxShear) + cell(units, Q::kRotation, r.rotation) + "</tr>\n";
  }
  return html;
}

// Any outcome other than pass or fail maps to not-applicable; outcome_text follows the same cases.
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

// Cells follow the eleven header columns of lrfd_table_html in order. An absent capacity shows as
// Infinite and an absent fraction as N/A. The resistance factor and the fraction are ratios, so
// they skip unit conversion.
std::string lrfd_row(const LrfdRow& row, const PageUnits& units) {
  return fmt::format("<tr class=\"{}\"><td>{}</td><td>{}</td><td>{}</td>",
                     outcome_class(row.outcome), row.combination, row.section,
                     significant_text(row.resistanceFactor)) +
         (row.factoredCapacity ? cell(units, Q::kMoment, *row.factoredCapacity)
                               : "<td>Infinite</td>") +
         cell(units, Q::kMoment, row.momentDeveloped) +
         fmt::format("<td>{}</td><td class=\"verdict\">{}</td>",
                     row.fractionMobilized ? significant_text(*row.fractionMobilized) : "N/A",
                     outcome_text(row.outcome)) +
         cell(units, Q::kForce, row.maxShear) + cell(units, Q::kDeflection, row.headDeflection) +
         cell(units, Q::kRotation, row.headRotation) + "<td class=\"text\">" +
         escape_html(row.name) + "</td></tr>\n";
}

// Only kinds 1 and 2 have their own text; every other value, 0 included, gets the third.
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

std::string summary_table_html(const PlotData& plot, const SummaryTables& summary) {
  // No table is written when the plot file has no load cases, even if the report has summary rows.
  if (plot.loadCases.empty()) return {};
  const PageUnits units(plot.header.unitSystem);
  return "<section id=\"summary\"><h2>Summary of pile responses</h2>\n<table>\n" +
         summary_header(!summary.rows.empty(), units) + summary_rows(plot, summary, units) +
         "</table></section>\n";
}

std::string lrfd_table_html(const PlotData& plot, const SummaryTables& summary) {
  // No section is written without LRFD rows, and the verdict paragraph appears only when the
  // report gave a verdict.
  if (summary.lrfdRows.empty()) return {};
  const PageUnits units(plot.header.unitSystem);
  std::string html =
      "<section id=\"lrfd\"><h2>LRFD performance by load case combination</h2>\n<table>\n<tr>"
      "<th>Combination</th><th>Section</th><th>Resistance factor for moment</th>" +
      heading_cell("Factored moment capacity", units, Q::kMoment) +
      heading_cell("Maximum moment developed", units, Q::kMoment) +
      "<th>Fraction mobilized</th><th>Pass/fail</th>" +
      heading_cell("Maximum shear developed", units, Q::kForce) +
      heading_cell("Pile-head deflection", units, Q::kDeflection) +
      heading_cell("Pile-head rotation", units, Q::kRotation) +
      "<th>Load case combination</th></tr>\n";
  for (const LrfdRow& row : summary.lrfdRows) html += lrfd_row(row, units);
  html += "</table>\n";
  if (!summary.lrfdVerdict.empty()) html += "<p>" + escape_html(summary.lrfdVerdict) + "</p>\n";
  return html + "</section>\n";
}

std::string charts_html(const PlotData& plot, const SummaryTables& summary) {
  std::string html;
  // Each group becomes a section whose id serves as its anchor, with its charts side by side in a
  // wrapping flex box.
  for (const ChartGroup& group : build_chart_groups(plot, summary)) {
    html += fmt::format("<section id=\"{}\"><h2>{}</h2>\n<div class=\"charts\">\n", group.id,
                        escape_html(group.heading));
    for (const Chart& chart : group.charts) html += render_svg(chart);
    html += "</div></section>\n";
  }
  return html;
}

// The charts sit between the summary and the LRFD table.
std::string results_html(const PlotData& plot, const SummaryTables& summary) {
  return summary_table_html(plot, summary) + charts_html(plot, summary) +
         lrfd_table_html(plot, summary);
}

// Views of static string literals, so they stay valid for the whole program; they hold the same
// text that html_page embeds.
std::string_view page_style() {
  return kStyle;
}

std::string_view page_end_script() {
  return kChartScript;
}

std::string html_page(const PageContent& content) {
  const PageUnits units(content.plot.header.unitSystem);
  std::string title;
  // The first non-empty title line becomes the title, and the run name is used when there is none.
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
                      escape_html(content.runName), escape_html(units.system()),
                      escape_html(analysis_kind_text(content.plot.header.analysisKind)));
  // Later non-empty title lines follow as paragraphs.
  for (size_t k = 1; k < content.titleLines.size(); ++k) {
    if (!content.titleLines[k].empty()) {
      html += "<p class=\"run title\">" + escape_html(content.titleLines[k]) + "</p>\n";
    }
  }
  // The elevation appears only when input data was loaded.
  if (content.input) html += elevation_html(*content.input);
  html += results_html(content.plot, content.summary);
  // The script runs at the end of the body, when every chart exists. It counts a series as drawn
  // when its path has length or holds a single point, since one point draws with zero length. The
  // readout maps the pointer back: with data-plot 60 20 460 300 and y from 0 to 50, a pointer at y
  // 160 gives f = 0.5 and y = 25 whichever way the axis runs.
  html += std::string("<script>") + kChartScript + "</script>\n</body>\n</html>\n";
  return html;
}

}  // namespace korva::viewer
