// The records of a plot file, read back into plain tables for charts and machine-readable output.
// Values are those of the file, in the units the engine writes them (see result_units.hpp).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korva::viewer {

// A plot file that cannot be read: missing, not written by Korva, malformed or ending early.
class PlotFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Line 1.
struct PlotHeader {
  int analysisKind = 0;
  int unitSystem = 0;
  int olderFormatOption = 0;
  int stiffnessMatrix = 0;
};

// Lines 4 and 5: one moment-curvature curve of a section at one axial thrust.
struct MomentCurvatureCurve {
  enum class Kind { kNonlinear, kElastic, kElasticPlastic };
  Kind kind = Kind::kNonlinear;
  int section = 0;
  int thrustNumber = 0;
  double thrust = 0.0;
  double nominalCapacity = 0.0;
  std::vector<double> moment, stiffness, curvature;
};

// Lines 7 and 8: a p-y curve at a requested depth (no points when the depth was rejected).
struct PyCurveRecord {
  int number = 0;  // curve number of the label, 0 for a rejected depth
  double depth = 0.0;
  std::string criterion;  // criterion text of Line 7
  std::vector<double> y, p;
};

// Line 10: the node table of one load case.
struct NodeTable {
  std::vector<double> depth, deflection, moment, shear, soilReaction, bendingStiffness;
  size_t size() const { return depth.size(); }
};

// Line 12: a point of head deflection versus pile length.
struct LengthPoint {
  double length = 0.0, headDeflection = 0.0, maxMoment = 0.0, maxShear = 0.0;
};

struct LoadCaseRecords {
  int number = 0;
  bool lrfd = false;  // the Line 11 label names an LRFD load case
  NodeTable nodes;
  std::vector<LengthPoint> lengthCurve;
};

// Line 13.
struct HeadResponse {
  double shear = 0.0, deflection = 0.0, maxMoment = 0.0, maxShear = 0.0, rotation = 0.0;
};

// Line 14: one load level of the pile-head stiffness matrix.
struct StiffnessLevel {
  double shear = 0.0, moment = 0.0, k22 = 0.0, k23 = 0.0, k32 = 0.0, k33 = 0.0;
  double headDeflection = 0.0, headRotation = 0.0;
};

struct PlotData {
  PlotHeader header;
  int numSections = 0;
  std::vector<MomentCurvatureCurve> momentCurvature;
  std::vector<PyCurveRecord> pyCurves;
  int numNodes = 0;
  std::vector<LoadCaseRecords> loadCases;
  std::vector<HeadResponse> headResponses;
  std::vector<StiffnessLevel> stiffness;
};

struct PlotReadOptions {
  // The run is known to have ended normally, so a file that stops before the first load case
  // comes from an input without load cases rather than from a run cut short.
  bool endedNormally = false;
};

// Reads a whole plot file; throws PlotFileError with a message that names the file and the record.
PlotData read_plot_file(const std::filesystem::path& path, PlotReadOptions options = {});
// The same for plot-file text; `name` is used in messages.
PlotData parse_plot_text(std::string_view text, std::string_view name,
                         PlotReadOptions options = {});

}  // namespace korva::viewer
