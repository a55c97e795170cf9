#include "viewer/result_charts.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace korva::viewer {

namespace {

using NodeColumn = std::vector<double> NodeTable::*;

struct ProfileKind {
  const char* id;
  const char* quantity;
  NodeColumn column;
  std::string ResultUnits::*unit;
};

const ProfileKind kProfiles[] = {
    {"deflection", "Deflection", &NodeTable::deflection, &ResultUnits::length},
    {"moment", "Bending moment", &NodeTable::moment, &ResultUnits::moment},
    {"shear", "Shear force", &NodeTable::shear, &ResultUnits::force},
    {"soil-reaction", "Soil reaction", &NodeTable::soilReaction, &ResultUnits::forcePerLength},
    {"bending-stiffness", "Bending stiffness", &NodeTable::bendingStiffness,
     &ResultUnits::bendingStiffness},
};

std::string lower_first(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

ChartGroup profile_group(const PlotData& plot, const ReportSummary& summary,
                         const ResultUnits& units) {
  ChartGroup group{"profiles", "Pile response along the pile", {}};
  if (plot.loadCases.empty() || plot.numNodes == 0) return group;
  for (const ProfileKind& kind : kProfiles) {
    Chart chart;
    chart.id = kind.id;
    chart.title = std::string(kind.quantity) + " versus depth";
    chart.xCaption = with_unit(kind.quantity, units.*kind.unit);
    chart.yCaption = with_unit("Depth below pile head", units.length);
    chart.depthDownward = true;
    for (const LoadCaseRecords& loadCase : plot.loadCases) {
      chart.series.push_back(
          {load_case_name(loadCase, summary), loadCase.nodes.*kind.column, loadCase.nodes.depth});
    }
    group.charts.push_back(std::move(chart));
  }
  return group;
}

ChartGroup py_group(const PlotData& plot, const ResultUnits& units) {
  ChartGroup group{"py-curves", "p-y curves at the requested depths", {}};
  Chart chart;
  chart.id = "py-curves";
  chart.title = "p-y curves";
  chart.xCaption = with_unit("Lateral deflection y", units.length);
  chart.yCaption = with_unit("Soil resistance p", units.forcePerLength);
  for (const PyCurveRecord& curve : plot.pyCurves) {
    if (curve.y.empty()) continue;
    std::string name = fmt::format("{:.6g} {}", curve.depth, units.length);
    if (!curve.criterion.empty()) name += " (" + curve.criterion + ")";
    chart.series.push_back({"Depth " + name, curve.y, curve.p});
  }
  if (!chart.series.empty()) group.charts.push_back(std::move(chart));
  return group;
}

ChartGroup section_group(const PlotData& plot, const ResultUnits& units) {
  ChartGroup group{"sections", "Moment-curvature and bending stiffness of the sections", {}};
  std::map<int, std::vector<const MomentCurvatureCurve*>> bySection;
  for (const MomentCurvatureCurve& curve : plot.momentCurvature) {
    if (!curve.curvature.empty()) bySection[curve.section].push_back(&curve);
  }
  for (const auto& [section, curves] : bySection) {
    Chart moment;
    moment.id = fmt::format("moment-curvature-{}", section);
    moment.title = fmt::format("Section {}: bending moment versus curvature", section);
    moment.xCaption = with_unit("Curvature", units.curvature);
    moment.yCaption = with_unit("Bending moment", units.sectionMoment);
    Chart stiffness;
    stiffness.id = fmt::format("stiffness-curvature-{}", section);
    stiffness.title = fmt::format("Section {}: bending stiffness versus curvature", section);
    stiffness.xCaption = moment.xCaption;
    stiffness.yCaption = with_unit("Bending stiffness EI", units.sectionStiffness);
    for (const MomentCurvatureCurve* curve : curves) {
      const std::string name = fmt::format("Thrust {:.6g} {}", curve->thrust, units.sectionForce);
      if (curve->nominalCapacity > 0.0 && std::isfinite(curve->nominalCapacity)) {
        moment.markers.push_back(
            {curve->nominalCapacity,
             fmt::format("Mn = {:.6g} {}", curve->nominalCapacity, units.sectionMoment),
             moment.series.size()});
      }
      moment.series.push_back({name, curve->curvature, curve->moment});
      stiffness.series.push_back({name, curve->curvature, curve->stiffness});
    }
    group.charts.push_back(std::move(moment));
    group.charts.push_back(std::move(stiffness));
  }
  return group;
}

ChartGroup length_group(const PlotData& plot, const ReportSummary& summary,
                        const ResultUnits& units) {
  ChartGroup group{"length", "Pile-head deflection versus pile length", {}};
  Chart chart;
  chart.id = "deflection-vs-length";
  chart.title = "Pile-head deflection versus pile length";
  chart.xCaption = with_unit("Pile length", units.length);
  chart.yCaption = with_unit("Pile-head deflection", units.length);
  for (const LoadCaseRecords& loadCase : plot.loadCases) {
    if (loadCase.lengthCurve.empty()) continue;
    Series s{load_case_name(loadCase, summary), {}, {}};
    for (const LengthPoint& p : loadCase.lengthCurve) {
      s.x.push_back(p.length);
      s.y.push_back(p.headDeflection);
    }
    chart.series.push_back(std::move(s));
  }
  if (!chart.series.empty()) group.charts.push_back(std::move(chart));
  return group;
}

ChartGroup stiffness_group(const PlotData& plot, const ResultUnits& units) {
  ChartGroup group{"stiffness", "Pile-head stiffness matrix", {}};
  if (plot.stiffness.empty()) return group;
  struct Term {
    const char* name;
    double StiffnessLevel::*value;
    bool byRotation;
    std::string ResultUnits::*unit;
  };
  const Term terms[] = {
      {"K22", &StiffnessLevel::k22, false, &ResultUnits::forcePerLength},
      {"K32", &StiffnessLevel::k32, false, &ResultUnits::momentPerLength},
      {"K23", &StiffnessLevel::k23, true, &ResultUnits::forcePerRotation},
      {"K33", &StiffnessLevel::k33, true, &ResultUnits::momentPerRotation},
  };
  for (const Term& term : terms) {
    Chart chart;
    chart.id = lower_first(term.name);
    chart.title = fmt::format("{} versus pile-head {}", term.name,
                              term.byRotation ? "rotation" : "deflection");
    chart.xCaption = term.byRotation ? with_unit("Pile-head rotation", units.rotation)
                                     : with_unit("Pile-head deflection", units.length);
    chart.yCaption = with_unit(term.name, units.*term.unit);
    Series s{term.name, {}, {}};
    for (const StiffnessLevel& level : plot.stiffness) {
      s.x.push_back(std::fabs(term.byRotation ? level.headRotation : level.headDeflection));
      s.y.push_back(level.*term.value);
    }
    chart.series.push_back(std::move(s));
    group.charts.push_back(std::move(chart));
  }
  return group;
}

}  // namespace

std::string load_case_name(const LoadCaseRecords& loadCase, const ReportSummary& summary) {
  if (loadCase.lrfd || summary.lrfd) return fmt::format("LRFD case {}", loadCase.number);
  for (const SummaryRow& row : summary.rows) {
    if (row.loadCase == loadCase.number) {
      return fmt::format("Case {} (type {})", loadCase.number, row.loadType);
    }
  }
  return fmt::format("Case {}", loadCase.number);
}

std::vector<ChartGroup> build_chart_groups(const PlotData& plot, const ReportSummary& summary) {
  const ResultUnits units = result_units(plot.header.unitSystem);
  std::vector<ChartGroup> groups;
  for (ChartGroup group :
       {profile_group(plot, summary, units), py_group(plot, units), section_group(plot, units),
        length_group(plot, summary, units), stiffness_group(plot, units)}) {
    if (!group.charts.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace korva::viewer
