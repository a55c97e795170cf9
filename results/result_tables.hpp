// The tables a run produces besides its node results, as plain data: the moment-curvature curves
// of the sections, the p-y curves printed at requested depths, every load case's node columns,
// deflection against pile length and head response, the pile-head stiffness matrix, the summary
// of pile responses and the LRFD performance rows. Values are in the units the run writes them
// (see the results document's "units").
//
// The engine fills these tables while it runs (the moment-curvature curves only when a host asks
// for them) and writes the report's and plot file's sections of the printed p-y curves, node
// columns, summary, LRFD rows, stiffness matrix and deflection against length from them; the viewer fills the same tables
// from a run's files on disk. Either way the results document, the page and the Python module
// read them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korva::results {

// How the run was made: analysis kind (1 lateral, 2 bending stiffness only, 3 both), unit system
// (1 US customary, 2 SI, 3 older format), the older-format option and the stiffness-matrix switch.
struct RunHeader {
  int analysisKind = 0;
  int unitSystem = 0;
  int olderFormatOption = 0;
  int stiffnessMatrix = 0;
};

// One moment-curvature curve of a section at one axial thrust.
struct SectionCurve {
  enum class Kind { kNonlinear, kElastic, kElasticPlastic };
  Kind kind = Kind::kNonlinear;
  int section = 0;
  int thrustNumber = 0;
  double thrust = 0.0;
  double nominalCapacity = 0.0;
  std::vector<double> moment, stiffness, curvature;
};

// A value the report states for a printed p-y curve: its name as the report labels it ("pu_s",
// "Cohesion, c"), the value in the unit the report gives it, that unit's text ("lbs/in"; empty for
// a pure number), and apart from these the field the line writes it in.
struct PyParameter {
  // kFieldTest: the value is a field test type (1 standard penetration, 2 cone penetration,
  // 3 dilatometer, 4 pressuremeter test), which the line names.
  enum class Field { kFixed, kInteger, kExponent, kFieldTest };
  std::string name;
  double value = 0.0;
  std::string unit;
  Field field = Field::kFixed;
  int decimals = 3;  // digits after the point (kFixed, kExponent)
};

// A note the report prints with a printed p-y curve.
enum class PyNote {
  // The row's deflection is below 0.00001 y50: the curve's initial slope, `value`, is used there.
  kSmallDeflection,
  // Sand criteria: the curve is formed at the equivalent depth, or, below rock, at the true depth.
  kEquivalentDepth,
  kBelowRock,
  // The initial modulus k is the internal default for the friction angle.
  kDefaultK,
  // Liquefied sand: the depth is beyond the 6 m the criterion was calibrated to.
  kDeeperThanRecommended,
  // Reese sand: the marked points' p is limited by the initial line k x y.
  kInitialLinePoints,
};
struct PyNoteAt {
  PyNote note = PyNote::kSmallDeflection;
  int afterRow = 0;  // the table row (1-based) it follows; 0 for a note of the whole curve
  double value = 0.0;
  std::string unit;  // the unit of `value` as the note writes it
};

// A p-y curve printed at a requested depth (no points when the depth was rejected).
struct PrintedPyCurve {
  int number = 0;  // the curve's place among the printed depths, 0 for a rejected depth
  double depth = 0.0;
  std::string criterion;  // the p-y criterion's name, "soft clay"; empty for a rejected depth
  std::vector<double> y, p;
  // What the report states with the curve; empty when only the plot file's records were read.
  int soilType = 0;     // the layer's soil type index, which selects the report's layout
  int layer = 0;        // soil layer number
  int curveNumber = 0;  // the number the plot file gives the curve (its place among the depths)
  bool cyclic = false;  // the report speaks of cyclic loading
  std::vector<PyParameter> parameters;
  std::vector<PyNoteAt> notes;
  std::vector<bool> marked;  // points the table marks with an asterisk, by point
};

// The node columns of one load case, from the pile head to the tip: every column of the report's
// node table, and the soil modulus behind its spring forces. Units (F force, L length): depth and
// deflection L, moment F-L, shear F, slope radians, total stress at the extreme fibre F/L^2,
// bending stiffness F-L^2, soil reaction p F/L, soil spring force Es*h F/L (Es times the node's
// tributary length: h, or h / 2 at the head and the tip), distributed lateral load F/L and soil
// modulus Es F/L^2 (the secant p / y of the node's p-y curve; p = -Es (y - soil movement)).
// A plot file holds the depth, deflection, moment, shear, soil reaction and bending stiffness
// only: read from one, the other columns stay empty.
struct NodeColumns {
  std::vector<double> depth, deflection, moment, shear, slope, stress, bendingStiffness,
      soilReaction, springForce, distributedLoad, soilModulus;
  size_t size() const { return depth.size(); }
};

// A point of head deflection versus pile length.
struct LengthPoint {
  double length = 0.0, headDeflection = 0.0, maxMoment = 0.0, maxShear = 0.0;
};

struct LoadCaseTables {
  int number = 0;
  bool lrfd = false;  // the case is an LRFD combination
  NodeColumns nodes;
  std::vector<LengthPoint> lengthCurve;
};

// Head shear, head deflection, largest moment and shear, head rotation of a load case.
struct HeadResponse {
  double shear = 0.0, deflection = 0.0, maxMoment = 0.0, maxShear = 0.0, rotation = 0.0;
};

// One load level of the pile-head stiffness matrix.
struct StiffnessRow {
  double shear = 0.0, moment = 0.0, k22 = 0.0, k23 = 0.0, k32 = 0.0, k33 = 0.0;
  double headDeflection = 0.0, headRotation = 0.0;
  // The head moment under the shear and the head shear under the moment (not in the plot file).
  double momentReaction = 0.0, shearReaction = 0.0;
};

// A row of the summary of pile responses: the load as analysed and the responses.
struct SummaryRow {
  int loadCase = 0;
  int loadType = 0;
  std::string symbol1, symbol2;  // "V" or "y"; "M", "S" or "R"
  double condition1 = 0.0, condition2 = 0.0;
  double axialLoad = 0.0, headDeflection = 0.0, maxMoment = 0.0, maxShear = 0.0;
  double headRotation = 0.0;
};

// A row of the LRFD performance table: one combination and one pile section.
struct LrfdRow {
  enum class Outcome { kPass, kFail, kNotApplicable };
  int combination = 0;
  int section = 0;
  double resistanceFactor = 0.0;
  std::optional<double> factoredCapacity;  // none for an elastic section (infinite capacity)
  double momentDeveloped = 0.0;
  std::optional<double> fractionMobilized;  // none for an elastic section
  Outcome outcome = Outcome::kNotApplicable;
  double maxShear = 0.0, headDeflection = 0.0, headRotation = 0.0;
  std::string name;  // name of the load case combination
};

struct ResultTables {
  RunHeader header;
  int numSections = 0;
  std::vector<SectionCurve> momentCurvature;
  std::vector<PrintedPyCurve> pyCurves;
  int numNodes = 0;
  std::vector<LoadCaseTables> loadCases;
  std::vector<HeadResponse> headResponses;
  std::vector<StiffnessRow> stiffness;
};

// The summary of pile responses and the LRFD performance table.
struct SummaryTables {
  std::vector<SummaryRow> rows;
  bool lrfd = false;  // the load cases are LRFD combinations
  std::vector<LrfdRow> lrfdRows;
  std::string lrfdVerdict;  // the sentence after the LRFD table
};

}  // namespace korva::results
