/*
 * Turns a run's plot records into the chart groups shown on the page, with every value and axis
 * unit converted by one PageUnits built from the unit system in the plot header.
 * build_chart_groups calls five group builders in a fixed order: pile profiles, p-y curves,
 * section moment-curvature, deflection versus length and head stiffness. It keeps only the groups
 * that produced at least one chart. Each builder fills Chart objects with captions, unit names and
 * Series of converted x and y vectors. Load case series take their legend names from
 * load_case_name, which looks the case up in the summary tables.
 */
#include "viewer/result_charts.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "viewer/number_text.hpp"

namespace korva::viewer {

namespace {

using NodeColumn = std::vector<double> NodeTable::*;

// One profile chart: its chart id, the quantity's caption, the NodeTable column that holds its
// values, and the page quantity used to convert those values and name their unit.
struct ProfileKind {
  const char* id;
  const char* quantity;
  NodeColumn column;
  PageQuantity unit;
};

// Each entry becomes one chart in profile_group, in this order; an entry added here adds a chart,
// provided its column is a std::vector<double> member of NodeTable.
const ProfileKind kProfiles[] = {
    {"deflection", "Deflection", &NodeTable::deflection, PageQuantity::kDeflection},
    {"moment", "Bending moment", &NodeTable::moment, PageQuantity::kMoment},
    {"shear", "Shear force", &NodeTable::shear, PageQuantity::kForce},
    {"soil-reaction", "Soil reaction", &NodeTable::soilReaction, PageQuantity::kSoilReaction},
    {"bending-stiffness", "Bending stiffness", &NodeTable::bendingStiffness,
     PageQuantity::kBendingStiffness},
};

// Lowers only the first character, so stiffness term "K22" gets chart id "k22"; the unsigned char
// cast keeps std::tolower defined for bytes above 127, and an empty string comes back unchanged.
std::string lower_first(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// "12.5 ft": a value with its page unit, for legends and marker labels.
std::string value_text(const PageUnits& units, PageQuantity quantity, double fileValue) {
  // Converts the file value before formatting it; a quantity whose unit name is empty gives the
  // bare number with no trailing space.
  std::string text = significant_text(units.convert(quantity, fileValue));
  const std::string unit = units.name(quantity);
  return unit.empty() ? text : text + " " + unit;
}

// Five charts, one per kProfiles entry, each plotting the quantity across and depth down, with one
// series per load case in the plot's order.
ChartGroup profile_group(const PlotData& plot, const SummaryTables& summary,
                         const PageUnits& units) {
  ChartGroup group{"profiles", "Pile response along the pile", {}};
  // With no load case or no nodes there is nothing to plot, and build_chart_groups drops the empty
  // group.
  if (plot.loadCases.empty() || plot.numNodes == 0) return group;
  for (const ProfileKind& kind : kProfiles) {
    Chart chart;
    chart.id = kind.id;
    chart.title = std::string(kind.quantity) + " versus depth";
    chart.xCaption = kind.quantity;
    chart.xUnit = units.name(kind.unit);
    chart.yCaption = "Depth below pile head";
    chart.yUnit = units.name(PageQuantity::kDepth);
    chart.depthDownward = true;
    for (const LoadCaseRecords& loadCase : plot.loadCases) {
      // The member pointer picks this chart's column of the load case's node table; x and y both
      // come from that table, one entry per node.
      chart.series.push_back({load_case_name(loadCase, summary),
                              units.convert(kind.unit, loadCase.nodes.*kind.column),
                              units.convert(PageQuantity::kDepth, loadCase.nodes.depth)});
    }
    group.charts.push_back(std::move(chart));
  }
  return group;
}

// One chart with a series per p-y curve; the group stays empty when no curve has points.
ChartGroup py_group(const PlotData& plot, const PageUnits& units) {
  ChartGroup group{"py-curves", "p-y curves at the requested depths", {}};
  Chart chart;
  chart.id = "py-curves";
  chart.title = "p-y curves";
  chart.xCaption = "Lateral deflection y";
  chart.xUnit = units.name(PageQuantity::kDeflection);
  chart.yCaption = "Soil resistance p";
  chart.yUnit = units.name(PageQuantity::kSoilReaction);
  for (const PyCurveRecord& curve : plot.pyCurves) {
    // A curve with no deflections is left out rather than drawn as an empty series.
    if (curve.y.empty()) continue;
    std::string name = "Depth " + value_text(units, PageQuantity::kDepth, curve.depth);
    if (!curve.criterion.empty()) name += " (" + curve.criterion + ")";
    chart.series.push_back({name, units.convert(PageQuantity::kDeflection, curve.y),
                            units.convert(PageQuantity::kSoilReaction, curve.p)});
  }
  if (!chart.series.empty()) group.charts.push_back(std::move(chart));
  return group;
}

ChartGroup section_group(const PlotData& plot, const PageUnits& units) {
  ChartGroup group{"sections", "Moment-curvature and bending stiffness of the sections", {}};
  // Keyed by section number, so sections come out in ascending order; within a section the curves
  // keep their record order, one per thrust.
  std::map<int, std::vector<const MomentCurvatureCurve*>> bySection;
  // An elastic section's records hold placeholder values of no meaning, not a curve.
  for (const MomentCurvatureCurve& curve : plot.momentCurvature) {
    // Curves without curvature points are skipped as well, so a section whose curves are all
    // elastic or empty gets no charts.
    if (!curve.curvature.empty() && curve.kind != MomentCurvatureCurve::Kind::kElastic) {
      bySection[curve.section].push_back(&curve);
    }
  }
  // Each section yields two charts on the same curvature axis, moment and stiffness, with one
  // series per thrust in both.
  for (const auto& [section, curves] : bySection) {
    Chart moment;
    moment.id = fmt::format("moment-curvature-{}", section);
    moment.title = fmt::format("Section {}: bending moment versus curvature", section);
    moment.xCaption = "Curvature";
    moment.xUnit = units.name(PageQuantity::kCurvature);
    moment.yCaption = "Bending moment";
    moment.yUnit = units.name(PageQuantity::kSectionMoment);
    Chart stiffness;
    stiffness.id = fmt::format("stiffness-curvature-{}", section);
    stiffness.title = fmt::format("Section {}: bending stiffness versus curvature", section);
    stiffness.xCaption = moment.xCaption;
    stiffness.xUnit = moment.xUnit;
    stiffness.yCaption = "Bending stiffness EI";
    stiffness.yUnit = units.name(PageQuantity::kSectionStiffness);
    for (const MomentCurvatureCurve* curve : curves) {
      const std::string name =
          "Thrust " + value_text(units, PageQuantity::kSectionThrust, curve->thrust);
      // A capacity is marked only when it is positive and finite; zero, negative, infinite or NaN
      // capacities give no marker.
      if (curve->nominalCapacity > 0.0 && std::isfinite(curve->nominalCapacity)) {
        // The marker's last field is the series count before this curve's series is pushed, so it
        // is the index of the series added just below; for a section's second thrust it is 1.
        moment.markers.push_back(
            {units.convert(PageQuantity::kSectionMoment, curve->nominalCapacity),
             "Mn = " + value_text(units, PageQuantity::kSectionMoment, curve->nominalCapacity),
             moment.series.size()});
      }
      const std::vector<double> curvature =
          units.convert(PageQuantity::kCurvature, curve->curvature);
      moment.series.push_back(
          {name, curvature, units.convert(PageQuantity::kSectionMoment, curve->moment)});
      stiffness.series.push_back(
          {name, curvature, units.convert(PageQuantity::kSectionStiffness, curve->stiffness)});
    }
    group.charts.push_back(std::move(moment));
    group.charts.push_back(std::move(stiffness));
  }
  return group;
}

// One chart of pile-head deflection against pile length, with a series for each load case that has
// length points.
ChartGroup length_group(const PlotData& plot, const SummaryTables& summary,
                        const PageUnits& units) {
  ChartGroup group{"length", "Pile-head deflection versus pile length", {}};
  Chart chart;
  chart.id = "deflection-vs-length";
  chart.title = "Pile-head deflection versus pile length";
  chart.xCaption = "Pile length";
  chart.xUnit = units.name(PageQuantity::kDepth);
  chart.yCaption = "Pile-head deflection";
  chart.yUnit = units.name(PageQuantity::kDeflection);
  for (const LoadCaseRecords& loadCase : plot.loadCases) {
    // Cases without length points add no series, so a series' index need not equal its load case's
    // index.
    if (loadCase.lengthCurve.empty()) continue;
    Series s{load_case_name(loadCase, summary), {}, {}};
    for (const LengthPoint& p : loadCase.lengthCurve) {
      s.x.push_back(units.convert(PageQuantity::kDepth, p.length));
      s.y.push_back(units.convert(PageQuantity::kDeflection, p.headDeflection));
    }
    chart.series.push_back(std::move(s));
  }
  if (!chart.series.empty()) group.charts.push_back(std::move(chart));
  return group;
}

// Four charts, one per head stiffness term, each a single series over the stiffness levels in
// record order; the group is empty when there are no levels.
ChartGroup stiffness_group(const PlotData& plot, const PageUnits& units) {
  ChartGroup group{"stiffness", "Pile-head stiffness matrix", {}};
  if (plot.stiffness.empty()) return group;
  // A matrix term: its name, the StiffnessLevel member holding it, whether it is plotted against
  // head rotation instead of head deflection, and its page quantity.
  struct Term {
    const char* name;
    double StiffnessLevel::*value;
    bool byRotation;
    PageQuantity unit;
  };
  const Term terms[] = {
      {"K22", &StiffnessLevel::k22, false, PageQuantity::kLateralStiffness},
      {"K32", &StiffnessLevel::k32, false, PageQuantity::kMomentPerDeflection},
      {"K23", &StiffnessLevel::k23, true, PageQuantity::kForcePerRotation},
      {"K33", &StiffnessLevel::k33, true, PageQuantity::kRotationalStiffness},
  };
  for (const Term& term : terms) {
    const PageQuantity along =
        term.byRotation ? PageQuantity::kRotation : PageQuantity::kDeflection;
    Chart chart;
    chart.id = lower_first(term.name);
    chart.title = fmt::format("{} versus pile-head {}", term.name,
                              term.byRotation ? "rotation" : "deflection");
    chart.xCaption = term.byRotation ? "Pile-head rotation" : "Pile-head deflection";
    chart.xUnit = units.name(along);
    chart.yCaption = term.name;
    chart.yUnit = units.name(term.unit);
    Series s{term.name, {}, {}};
    for (const StiffnessLevel& level : plot.stiffness) {
      const double head = term.byRotation ? level.headRotation : level.headDeflection;
      // The absolute head value is plotted, so a level with head deflection -0.02 lands at 0.02 on
      // the x axis, the same place as +0.02.
      s.x.push_back(units.convert(along, std::fabs(head)));
      s.y.push_back(units.convert(term.unit, level.*term.value));
    }
    chart.series.push_back(std::move(s));
    group.charts.push_back(std::move(chart));
  }
  return group;
}

}  // namespace

// LRFD naming wins when either the case or the summary is marked LRFD; otherwise the first summary
// row with the same case number supplies the load type, and a case with no row gets only its
// number.
std::string load_case_name(const LoadCaseRecords& loadCase, const SummaryTables& summary) {
  if (loadCase.lrfd || summary.lrfd) return fmt::format("LRFD case {}", loadCase.number);
  for (const SummaryRow& row : summary.rows) {
    if (row.loadCase == loadCase.number) {
      return fmt::format("Case {} (type {})", loadCase.number, row.loadType);
    }
  }
  return fmt::format("Case {}", loadCase.number);
}

std::vector<ChartGroup> build_chart_groups(const PlotData& plot, const SummaryTables& summary) {
  const PageUnits units(plot.header.unitSystem);
  std::vector<ChartGroup> groups;
  // The builders run in this order, which is the order of the groups on the page; each group is
  // copied out of the list and moved into the result only if it has a chart.
  for (ChartGroup group :
       {profile_group(plot, summary, units), py_group(plot, units), section_group(plot, units),
        length_group(plot, summary, units), stiffness_group(plot, units)}) {
    if (!group.charts.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace korva::viewer
