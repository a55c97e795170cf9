// The tables a run produces besides its node results, as plain data: the moment-curvature curves
// and properties of the sections, the p-y curves printed at requested depths, every load case's
// node columns, deflection against pile length and head response, the pile-head stiffness matrix,
// the summary of pile responses and the LRFD performance rows. Values are in the units the run
// writes them (see the results document's "units").
//
// The engine fills these tables while it runs (the moment-curvature curves and section
// properties only when a host asks for them) and writes the report's and plot file's sections of
// the printed p-y curves, node columns, summary, LRFD rows, stiffness matrix and deflection
// against length from them; the viewer fills the same tables from a run's files on disk. Either
// way the results document, the page and the Python module read them.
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

// One moment-curvature curve of a section at one axial thrust, in the section's units (kips and
// inches, or kN and meters): curvature, moment and bending stiffness of every point and the
// nominal moment capacity. For a section cut into slices the points also carry what the report
// prints beside them; those columns are empty for elastic and input curves (and for curves read
// back from a plot file).
struct SectionCurve {
  enum class Kind { kNonlinear, kElastic, kElasticPlastic };
  // The stress columns of a sliced section's points: a steel pipe has only its total stress,
  // a concrete section the extreme strains, concrete and bar stresses, and a cased shaft the
  // casing's (and core's) stress besides.
  enum class Columns { kConcrete, kPipe, kConcreteAndCasing, kConcreteCasingAndCore };
  // Why a sliced section's curve ended, where the report says so.
  enum class End { kComplete, kPointLimit, kNoEquilibrium };
  Kind kind = Kind::kNonlinear;
  int section = 0;
  int thrustNumber = 0;
  double thrust = 0.0;
  double nominalCapacity = 0.0;  // at a compressive strain of 0.003 (the last moment of a pipe)
  std::vector<double> moment, stiffness, curvature;

  Columns columns = Columns::kConcrete;
  // Per point: depth of the neutral axis from the compression edge, extreme strains
  // (compression positive), largest concrete, bar, casing and core stresses (ksi or kPa; a pipe's
  // total stress is its casing stress), and the run-message column as the report prints it
  // (three places: "C" cracked; "T"; "Z" or "Y" yielded; blank where none applies).
  std::vector<double> neutralAxis, maxCompressiveStrain, maxTensileStrain;
  std::vector<double> maxConcreteStress, maxBarStress, maxCasingStress, maxCoreStress;
  std::vector<std::string> messages;
  End end = End::kComplete;
  double unbalancedCurvature = 0.0;  // the curvature no neutral axis balanced (End::kNoEquilibrium)
};

// A bar or strand of a sliced section as the computations place it (section units).
struct SectionBar {
  double diameter = 0.0, area = 0.0, x = 0.0, y = 0.0;
};

// The prestress of a prestressed pile after losses and the capacity estimates of the precast
// industry's equations drawn from it (section units; strains compression positive).
struct SectionPrestress {
  double initialForce = 0.0, lossFraction = 0.0, effectiveForce = 0.0;
  double concreteArea = 0.0, steelArea = 0.0;
  double concreteStress = 0.0, steelStress = 0.0, concreteStrain = 0.0, steelStrain = 0.0;
  double axialCapacity = 0.0;            // Pn = (0.85 f'c - 0.60 f_pc) Ag
  double unfactoredAxialCapacity = 0.0;  // N = (0.33 f'c - 0.27 f_pc) Ag
  double tensileCapacity = 0.0;          // Nt = As fpu
  double momentCapacity = 0.0;           // Mn = k D As fpu
};

// The properties of a sliced pile section the report's section blocks give, in the section's
// units: lengths in inches or meters, areas in sq. in. or sq. m., stresses in ksi or kPa, forces
// in kips or kN, moments in in-kip or kN-m. A value the section's shape has not is 0.
struct SectionProperties {
  int section = 0;
  int sectionType = 0;  // the input's section type code
  double length = 0.0;  // along the pile, in the model's unit of depth (feet or meters)
  // Dimensions: diameter (outer, or a prestressed pile's width), depth and width of a rectangle,
  // wall thickness of the casing or pipe, outer diameter and wall of a steel core, inside
  // diameter of a hollow prestressed pile, corner chamfer, concrete cover over the bars or
  // strands and the offset of a bar cage.
  double diameter = 0.0, depth = 0.0, width = 0.0, wallThickness = 0.0;
  double coreDiameter = 0.0, coreWallThickness = 0.0, voidDiameter = 0.0, cornerChamfer = 0.0;
  double cover = 0.0, cageOffset = 0.0;
  bool coreFilled = false;
  // Areas, the steel ratio (percent of the gross area), the clear spacing of neighbouring bars
  // of a circular cage, and the elastic properties of steel pipes, casings and cores.
  double grossArea = 0.0, concreteArea = 0.0, rebarArea = 0.0, casingArea = 0.0, coreArea = 0.0;
  double steelArea = 0.0, singleBarArea = 0.0, steelRatio = 0.0, barSpacing = 0.0;
  double inertia = 0.0, casingInertia = 0.0, coreInertia = 0.0;
  double elasticStiffness = 0.0, plasticModulus = 0.0, plasticMoment = 0.0;
  // Materials: concrete strength, modulus, modulus of rupture (negative), strain at peak stress
  // and tensile strain at fracture, the largest aggregate; bar, casing (pipe) and core steel;
  // the ultimate strength of prestressing strands and their type code.
  double concreteStrength = 0.0, concreteModulus = 0.0, ruptureModulus = 0.0;
  double peakStrain = 0.0, fractureStrain = 0.0, maxAggregateSize = 0.0;
  double barYield = 0.0, barModulus = 0.0, casingYield = 0.0, casingModulus = 0.0;
  double strandUltimate = 0.0;
  int strandType = 0;
  int numBars = 0;  // bars or strands
  // Axial structural capacities: nominal in compression, in tension (negative) and the tensile
  // load that cracks the concrete (negative).
  double axialCapacity = 0.0, tensileCapacity = 0.0, crackingLoad = 0.0;
  std::vector<SectionBar> bars;
  std::optional<SectionPrestress> prestress;  // prestressed piles only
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
  std::vector<SectionProperties> sectionProperties;  // the sliced sections, in section order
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
