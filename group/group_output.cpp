/*
 * Formats the results of a pile group analysis in two forms: a text report (`group_report`) and a
 * JSON results document (`group_results_document`). Both take their unit labels from `units_of`
 * and show pile positions through `position_shown`, so a US customary group shows lengths in
 * inches and pounds but pile positions in feet. The report lists the piles, then each solved load
 * case with its cap movement and one row per pile head, and ends with either the runtime error's
 * lines or a normal ending. The JSON document carries the same data, plus each pile's slope and
 * node columns.
 */
#include "group/group_output.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace korva::group {

namespace {

struct Units {
  const char* length;
  const char* position;
  const char* force;
  const char* moment;
};

// Any unit system other than kSi gets the US customary labels.
Units units_of(const GroupModel& group) {
  if (group.unitSystem == kSi) return {"m", "m", "kN", "kN-m"};
  return {"in", "ft", "lb", "in-lb"};
}

// Positions are stored in inches under US customary and are divided by 12 to match the "ft" label
// of Units::position; for example, 120 in shows as 10.000 ft. SI positions are already in metres.
double position_shown(const GroupModel& group, double position) {
  return group.unitSystem == kSi ? position : position / 12.0;
}

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

// Piles are numbered from 1 in list order, and each pile's type name is found through its index
// into group.types.
void append_piles(std::string& out, const GroupModel& group, const Units& u) {
  out += fmt::format("Piles under the cap: {}\n\n", group.piles.size());
  out +=
      fmt::format("{:>5}  {:<20}{:>12}{:>12}  {}\n", "Pile", "Type", "Position", "Batter", "Head");
  out += fmt::format("{:>5}  {:<20}{:>12}{:>12}\n", "", "", u.position, "deg");
  for (size_t i = 0; i < group.piles.size(); ++i) {
    const GroupPile& p = group.piles[i];
    out += fmt::format("{:>5}  {:<20}{:>12.3f}{:>12.3f}  {}\n", i + 1, group.types[p.type].name,
                       position_shown(group, p.position), degrees(p.batter),
                       p.fixedHead ? "fixed" : "pinned");
  }
}

// Writes one solved case: the loads, the cap's u, v and theta, the iteration count and the
// out-of-balance forces in their H, V, M order. After that comes a row per pile with its head
// forces and displacements in the pile's axes and the maximum moment and its depth from the
// lateral run's summary.
void append_case(std::string& out, const CapCaseResult& c, size_t number, const Units& u) {
  out += fmt::format("\nLoad case {}: horizontal {:.4E} {}, vertical {:.4E} {}, moment {:.4E} {}\n",
                     number, c.load.horizontal, u.force, c.load.vertical, u.force, c.load.moment,
                     u.moment);
  out += fmt::format("  Cap horizontal displacement = {:>14.6E} {}\n", c.horizontal, u.length);
  out += fmt::format("  Cap vertical displacement   = {:>14.6E} {}\n", c.vertical, u.length);
  out += fmt::format("  Cap rotation                = {:>14.6E} rad\n", c.rotation);
  out += fmt::format("  Newton iterations           = {:>14}\n", c.iterations);
  out += fmt::format(
      "  Out of balance: horizontal {:.3E} {}, vertical {:.3E} {}, moment {:.3E} {}\n",
      c.outOfBalance[0], u.force, c.outOfBalance[1], u.force, c.outOfBalance[2], u.moment);
  out += fmt::format("\n{:>5}{:>8}{:>13}{:>13}{:>13}{:>13}{:>13}{:>13}{:>13}\n", "Pile", "p-mult",
                     "Axial force", "Shear", "Moment", "Lateral defl", "Axial displ", "Max moment",
                     "at depth");
  out += fmt::format("{:>5}{:>8}{:>13}{:>13}{:>13}{:>13}{:>13}{:>13}{:>13}\n", "", "", u.force,
                     u.force, u.moment, u.length, u.length, u.moment, u.length);
  for (size_t i = 0; i < c.piles.size(); ++i) {
    const PileHeadResult& p = c.piles[i];
    out += fmt::format(
        "{:>5}{:>8.3f}{:>13.4E}{:>13.4E}{:>13.4E}{:>13.4E}{:>13.4E}{:>13.4E}{:>13.4E}\n", i + 1,
        p.pMultiplier, p.axialForce, p.shear, p.moment, p.lateralDeflection, p.axialDisplacement,
        p.lateral.summary.maxMoment, p.lateral.summary.maxMomentDepth);
  }
}

}  // namespace

// The solved cases are written first and the error block after them, so a failed analysis still
// shows every case solved before the failure. The error block is chosen by failed(), which is true
// for any positive status.
std::string group_report(const GroupModel& group, const GroupResults& results,
                         const std::string& inputName) {
  const Units u = units_of(group);
  std::string out = "Korva pile group under a rigid cap\n\n";
  for (const std::string& line : group.title) out += line + "\n";
  out += fmt::format("\nInput file: {}\nUnits: {}\n", inputName,
                     group.unitSystem == kSi ? "SI" : "US customary");
  out += fmt::format(
      "Cap: x along the horizontal load, displacements down positive, rotation positive when "
      "the piles at positive x go down.\nHead forces and displacements are in each pile's axes; "
      "equilibrium tolerance {:.1E} of the loads.\n\n",
      kCapTolerance);
  append_piles(out, group, u);
  for (size_t k = 0; k < results.cases.size(); ++k) {
    append_case(out, results.cases[k], k + 1, u);
  }
  if (results.failed()) {
    out += fmt::format("\n**** Runtime Error ({}) ****\n\n", results.errorKey);
    for (const std::string& line : results.errorLines) out += line + "\n";
    out += fmt::format("\nThe analysis ended with runtime error {}.\n", results.errorKey);
  } else {
    out += "\nThe analysis ended normally.\n";
  }
  return out;
}

namespace {

// Each node column goes out as its own array under a fixed name, so all arrays share the run's
// node order.
Json node_arrays(const results::NodeColumns& n) {
  return {{"depth", n.depth},
          {"deflection", n.deflection},
          {"slope", n.slope},
          {"moment", n.moment},
          {"shear", n.shear},
          {"soilReaction", n.soilReaction},
          {"bendingStiffness", n.bendingStiffness}};
}

}  // namespace

// status, errorKey and error are always written; with no failure they hold 0 and whatever the
// results carry, by default an empty key and no lines. Depths share the displacement unit.
Json group_results_document(const GroupModel& group, const GroupResults& results,
                            const std::string& inputName) {
  const Units u = units_of(group);
  Json d = {{"format", kGroupResultsFormatName},
            {"formatVersion", 1},
            {"inputFile", inputName},
            {"title", group.title},
            {"units",
             {{"position", u.position},
              {"displacement", u.length},
              {"depth", u.length},
              {"force", u.force},
              {"moment", u.moment},
              {"rotation", "rad"},
              {"batter", "deg"}}},
            {"status", results.status},
            {"errorKey", results.errorKey},
            {"error", results.errorLines}};
  Json piles = Json::array();
  for (const GroupPile& p : group.piles) {
    // Only the position is converted to the shown unit; the type's length and width stay in the
    // lateral runs' units (in or m), which matches the "displacement" label and not "position".
    piles.push_back({{"type", group.types[p.type].name},
                     {"position", position_shown(group, p.position)},
                     {"batter", degrees(p.batter)},
                     {"head", p.fixedHead ? "fixed" : "pinned"},
                     {"length", group.types[p.type].length},
                     {"width", group.types[p.type].width}});
  }
  d["piles"] = piles;
  Json cases = Json::array();
  for (const CapCaseResult& c : results.cases) {
    Json heads = Json::array();
    for (const PileHeadResult& p : c.piles) {
      heads.push_back({{"pMultiplier", p.pMultiplier},
                       {"axialForce", p.axialForce},
                       {"shear", p.shear},
                       {"moment", p.moment},
                       {"lateralDeflection", p.lateralDeflection},
                       {"slope", p.slope},
                       {"axialDisplacement", p.axialDisplacement},
                       {"maxMoment", p.lateral.summary.maxMoment},
                       {"maxMomentDepth", p.lateral.summary.maxMomentDepth},
                       {"nodes", node_arrays(p.nodes)}});
    }
    // Cases appear in the order of results.cases, and their pile arrays follow the order of
    // group.piles, so pile k of a case is pile k of the "piles" array.
    cases.push_back(
        {{"load",
          {{"horizontal", c.load.horizontal},
           {"vertical", c.load.vertical},
           {"moment", c.load.moment}}},
         {"cap",
          {{"horizontal", c.horizontal}, {"vertical", c.vertical}, {"rotation", c.rotation}}},
         {"iterations", c.iterations},
         {"outOfBalance",
          {{"horizontal", c.outOfBalance[0]},
           {"vertical", c.outOfBalance[1]},
           {"moment", c.outOfBalance[2]}}},
         {"piles", heads}});
  }
  d["loadCases"] = cases;
  return d;
}

}  // namespace korva::group
