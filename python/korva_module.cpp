// The korva Python module: runs analyses from Python and hands back their results as Python
// objects and NumPy arrays. The engine runs without the interpreter lock, so that threads of a
// Python program run analyses on every core at once.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/run_results.hpp"
#include "group/group_analysis.hpp"
#include "group/group_output.hpp"
#include "jsonmodel/model_document.hpp"
#include "results/result_units.hpp"
#include "run/run.hpp"
#include "text/bounded_read.hpp"
#include "viewer/input_summary.hpp"
#include "viewer/results_json.hpp"

namespace py = pybind11;

namespace {

// Raised to Python as korva._engine.ModelError.
struct ModelErrorText : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text a run wrote (its report, plot file or message file), kept as the engine left it and made
// a Python str only when it is read: a host running many analyses reads few of their texts, and a
// report and plot file together are some 100 kB.
struct OutputText {
  // Held as bytes; the __str__ binding makes the Python str, decoding them as UTF-8, each time it
  // is called.
  std::string text;
};

// What a run left in memory besides its results: the three output texts, and the input text and
// name, from which the results document reads the inputs that matter when it is asked for.
struct PythonRun {
  // result_dict moves results into RunParts and the three texts into OutputText objects; the input
  // text and name are copied into the dict.
  korva::RunResults results;
  std::string report, plot, message;
  std::string inputText, inputName;
};

// Any code other than the two named systems, including an unknown one, reads as "general".
const char* units_name(int32_t unitSystem) {
  switch (unitSystem) {
    case korva::kUsCustomary:
      return "US";
    case korva::kSi:
      return "SI";
    default:
      return "general";
  }
}

// The whole run happens inside the released-lock scope, and it uses only C++ objects: it runs the
// engine, takes the three texts and copies the input. The lock is held again when the scope
// closes, before out is returned.
PythonRun analyse_text(const std::string& text, const korva::FileNames& names) {
  PythonRun out;
  {
    const py::gil_scoped_release unlocked;
    korva::Run run;
    const std::string_view inputText = text;
    // A JSON model document goes to its own runner, and any other text goes to the keyword engine.
    // RunSource points at names and inputText, which live until this function returns.
    out.results = korva::jsonmodel::is_model_document_text(text)
                      ? korva::jsonmodel::run_model_document_text(run, inputText, names)
                      : korva::analyse_and_collect(run, korva::RunSource{&names, &inputText});
    out.report = run.files.report.take_text();
    out.plot = run.files.plot.take_text();
    out.message = run.files.message.take_text();
    out.inputText = text;
    out.inputName = names[korva::kInputFile];
  }
  return out;
}

// Output files share the directory and stem of the input. For example, "runs/pile1.inp" gives
// "runs/pile1.out", ".plt" and ".msg", and a name with no extension, "model", gives "model.out".
korva::FileNames names_for(const std::string& inputName) {
  const std::filesystem::path input(inputName);
  const std::string stem = (input.parent_path() / input.stem()).string();
  return {inputName, stem + ".out", stem + ".plt", stem + ".msg"};
}

// The package checks the path first and raises the OSError that names the cause; one that
// cannot be read here all the same raises OSError too.
PythonRun run_file(const std::string& path) {
  std::string text;  // at most one byte more than the largest input: a larger one is refused
  bool opened = false;
  {
    // A FIFO blocks until its writer opens it, which may be a thread of this program.
    const py::gil_scoped_release unlocked;
    opened = korva::read_file_bounded(path, text);
  }
  // The Python error is built from the current errno and the path, then raised through
  // error_already_set so that pybind11 passes it on unchanged.
  if (!opened) {
    PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
    throw py::error_already_set();
  }
  return analyse_text(text, names_for(path));
}

// The name only sets the file names through names_for; the text itself is what gets analysed.
PythonRun run_text(const std::string& text, const std::string& name) {
  return analyse_text(text, names_for(name));
}

py::array_t<double> array_of(const std::vector<double>& values) {
  // With no base object given, pybind11 copies the values into a new array, so the array outlives
  // the vector; an empty vector gives a length-0 array.
  return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

// take_load_cases reads several of these keys back, so renaming one breaks results_document.
py::dict summary_of(const korva::LoadCaseSummary& s) {
  py::dict d;
  d["load_type"] = s.loadType;
  d["condition1"] = s.condition1;
  d["condition2"] = s.condition2;
  d["axial_load"] = s.axialLoad;
  d["head_deflection"] = s.headDeflection;
  d["head_slope"] = s.headSlope;
  d["head_moment"] = s.headMoment;
  d["head_shear"] = s.headShear;
  d["max_moment"] = s.maxMoment;
  d["max_moment_depth"] = s.maxMomentDepth;
  d["max_shear"] = s.maxShear;
  d["max_shear_depth"] = s.maxShearDepth;
  d["max_stress"] = s.maxStress;
  d["iterations"] = s.iterations;
  d["zero_deflection_points"] = s.zeroDeflectionPoints;
  return d;
}

// load_case_tables takes back only depth, deflection, moment, shear, soil_reaction and stiffness
// from this dict.
py::dict nodes_of(const korva::results::NodeColumns& n) {
  py::dict d;
  d["depth"] = array_of(n.depth);
  d["deflection"] = array_of(n.deflection);
  d["slope"] = array_of(n.slope);
  d["moment"] = array_of(n.moment);
  d["shear"] = array_of(n.shear);
  d["soil_reaction"] = array_of(n.soilReaction);
  d["stiffness"] = array_of(n.bendingStiffness);
  d["stress"] = array_of(n.stress);
  d["distributed_load"] = array_of(n.distributedLoad);
  d["spring_force"] = array_of(n.springForce);
  d["soil_modulus"] = array_of(n.soilModulus);
  return d;
}

py::list py_curves_of(const korva::results::ResultTables& t) {
  py::list curves;
  for (const auto& c : t.pyCurves) {
    py::dict d;
    d["depth"] = c.depth;
    d["criterion"] = c.criterion;
    d["y"] = array_of(c.y);
    d["p"] = array_of(c.p);
    d["layer"] = c.layer;
    py::dict values, units;
    // Parameters are keyed by name, so a name that appears twice keeps its last value and unit.
    for (const auto& parameter : c.parameters) {
      values[py::str(parameter.name)] = parameter.value;
      units[py::str(parameter.name)] = parameter.unit;
    }
    d["parameters"] = values;
    d["parameter_units"] = units;
    curves.append(d);
  }
  return curves;
}

// Why a sliced section's curve ended, as the report tells it.
const char* curve_end_name(korva::results::SectionCurve::End end) {
  // Any End other than the two named ones reads as "complete".
  switch (end) {
    case korva::results::SectionCurve::End::kPointLimit:
      return "point limit";
    case korva::results::SectionCurve::End::kNoEquilibrium:
      return "no equilibrium";
    default:
      return "complete";
  }
}

// The columns a sliced section's curve prints beside each point (empty arrays for the others).
void add_point_detail(py::dict& d, const korva::results::SectionCurve& c) {
  d["neutral_axis"] = array_of(c.neutralAxis);
  d["max_compressive_strain"] = array_of(c.maxCompressiveStrain);
  d["max_tensile_strain"] = array_of(c.maxTensileStrain);
  d["max_concrete_stress"] = array_of(c.maxConcreteStress);
  d["max_bar_stress"] = array_of(c.maxBarStress);
  d["max_casing_stress"] = array_of(c.maxCasingStress);
  d["max_core_stress"] = array_of(c.maxCoreStress);
  d["messages"] = c.messages;
  d["end"] = curve_end_name(c.end);
  d["unbalanced_curvature"] = c.unbalancedCurvature;
}

py::list moment_curvature_of(const korva::results::ResultTables& t) {
  static constexpr const char* kKinds[] = {"nonlinear", "elastic", "elastic-plastic"};
  py::list curves;
  for (const auto& c : t.momentCurvature) {
    py::dict d;
    d["section"] = c.section;
    d["thrust_number"] = c.thrustNumber;
    // Indexed by the integer value of c.kind, so this array's order has to follow the enumerators.
    // take_curves maps the strings back and falls back to the nonlinear kind.
    d["kind"] = kKinds[static_cast<int>(c.kind)];
    d["axial_thrust"] = c.thrust;
    d["nominal_moment_capacity"] = c.nominalCapacity;
    d["curvature"] = array_of(c.curvature);
    d["section_moment"] = array_of(c.moment);
    d["section_stiffness"] = array_of(c.stiffness);
    add_point_detail(d, c);
    curves.append(d);
  }
  return curves;
}

// Turns the list of bars into four parallel arrays, where index i is the same bar in each.
py::dict bars_of(const std::vector<korva::results::SectionBar>& bars) {
  std::vector<double> diameter, area, x, y;
  for (const korva::results::SectionBar& bar : bars) {
    diameter.push_back(bar.diameter);
    area.push_back(bar.area);
    x.push_back(bar.x);
    y.push_back(bar.y);
  }
  py::dict d;
  d["diameter"] = array_of(diameter);
  d["area"] = array_of(area);
  d["x"] = array_of(x);
  d["y"] = array_of(y);
  return d;
}

py::object prestress_of(const std::optional<korva::results::SectionPrestress>& prestress) {
  // A section without prestress gives None rather than an empty dict.
  if (!prestress) return py::none();
  const korva::results::SectionPrestress& p = *prestress;
  py::dict d;
  d["initial_force"] = p.initialForce;
  d["loss_fraction"] = p.lossFraction;
  d["effective_force"] = p.effectiveForce;
  d["concrete_area"] = p.concreteArea;
  d["steel_area"] = p.steelArea;
  d["concrete_stress"] = p.concreteStress;
  d["steel_stress"] = p.steelStress;
  d["concrete_strain"] = p.concreteStrain;
  d["steel_strain"] = p.steelStrain;
  d["axial_capacity"] = p.axialCapacity;
  d["unfactored_axial_capacity"] = p.unfactoredAxialCapacity;
  d["tensile_capacity"] = p.tensileCapacity;
  d["moment_capacity"] = p.momentCapacity;
  return d;
}

py::list section_properties_of(const korva::results::ResultTables& t) {
  py::list sections;
  for (const korva::results::SectionProperties& p : t.sectionProperties) {
    py::dict d;
    d["section"] = p.section;
    d["section_type"] = p.sectionType;
    d["section_length"] = p.length;
    // The first pair fixes the element type as a name with a double, so every value listed must
    // convert to double; each entry becomes one key of d.
    for (const auto& [key, value] : {
             std::pair{"diameter", p.diameter},
             {"depth", p.depth},
             {"width", p.width},
             {"wall_thickness", p.wallThickness},
             {"core_diameter", p.coreDiameter},
             {"core_wall_thickness", p.coreWallThickness},
             {"void_diameter", p.voidDiameter},
             {"corner_chamfer", p.cornerChamfer},
             {"cover", p.cover},
             {"cage_offset", p.cageOffset},
             {"gross_area", p.grossArea},
             {"concrete_area", p.concreteArea},
             {"rebar_area", p.rebarArea},
             {"casing_area", p.casingArea},
             {"core_area", p.coreArea},
             {"steel_area", p.steelArea},
             {"single_bar_area", p.singleBarArea},
             {"steel_ratio", p.steelRatio},
             {"bar_spacing", p.barSpacing},
             {"inertia", p.inertia},
             {"casing_inertia", p.casingInertia},
             {"core_inertia", p.coreInertia},
             {"elastic_stiffness", p.elasticStiffness},
             {"plastic_modulus", p.plasticModulus},
             {"plastic_moment", p.plasticMoment},
             {"concrete_strength", p.concreteStrength},
             {"concrete_modulus", p.concreteModulus},
             {"rupture_modulus", p.ruptureModulus},
             {"peak_strain", p.peakStrain},
             {"fracture_strain", p.fractureStrain},
             {"max_aggregate_size", p.maxAggregateSize},
             {"bar_yield", p.barYield},
             {"bar_modulus", p.barModulus},
             {"casing_yield", p.casingYield},
             {"casing_modulus", p.casingModulus},
             {"strand_ultimate", p.strandUltimate},
             {"axial_capacity", p.axialCapacity},
             {"tensile_capacity", p.tensileCapacity},
             {"cracking_load", p.crackingLoad},
         }) {
      d[key] = value;
    }
    d["core_filled"] = p.coreFilled;
    d["strand_type"] = p.strandType;
    d["num_bars"] = p.numBars;
    d["bars"] = bars_of(p.bars);
    d["prestress"] = prestress_of(p.prestress);
    sections.append(d);
  }
  return sections;
}

py::list stiffness_matrix_of(const korva::results::ResultTables& t) {
  py::list rows;
  for (const auto& s : t.stiffness) {
    py::dict d;
    d["shear"] = s.shear;
    d["moment"] = s.moment;
    d["k22"] = s.k22;
    d["k23"] = s.k23;
    d["k32"] = s.k32;
    d["k33"] = s.k33;
    d["head_deflection"] = s.headDeflection;
    d["head_rotation"] = s.headRotation;
    rows.append(d);
  }
  return rows;
}

// Flattens the length curve of every load case into rows tagged with the case number;
// take_load_cases attaches them back by that number.
py::list deflection_vs_length_of(const korva::results::ResultTables& t) {
  py::list rows;
  for (const auto& c : t.loadCases) {
    for (const auto& p : c.lengthCurve) {
      py::dict d;
      d["case"] = c.number;
      d["pile_length"] = p.length;
      d["head_deflection"] = p.headDeflection;
      d["max_moment"] = p.maxMoment;
      d["max_shear"] = p.maxShear;
      rows.append(d);
    }
  }
  return rows;
}

py::object optional_number(const std::optional<double>& value) {
  // An empty optional becomes None, and a present one becomes a float.
  return value ? py::object(py::float_(*value)) : py::object(py::none());
}

py::list lrfd_of(const korva::results::SummaryTables& s) {
  static constexpr const char* kOutcomes[] = {"pass", "fail", "not applicable"};
  py::list rows;
  for (const auto& r : s.lrfdRows) {
    py::dict d;
    d["combination"] = r.combination;
    d["section"] = r.section;
    d["resistance_factor"] = r.resistanceFactor;
    d["factored_moment_capacity"] = optional_number(r.factoredCapacity);
    d["moment_developed"] = r.momentDeveloped;
    d["fraction_mobilized"] = optional_number(r.fractionMobilized);
    // Indexed by the outcome's integer value; take_matrix_and_lrfd maps the strings back, and any
    // other string reads as not applicable.
    d["outcome"] = kOutcomes[static_cast<int>(r.outcome)];
    d["max_shear"] = r.maxShear;
    d["head_deflection"] = r.headDeflection;
    d["head_rotation"] = r.headRotation;
    d["name"] = r.name;
    rows.append(d);
  }
  return rows;
}

// The name of every kind of unit in each unit system: {"US": {"length": "in", ...}, "SI": ...,
// "general": ...}.
py::dict unit_names() {
  py::dict systems;
  // Each system passes its own code to unit_name, and every entry of kUnitKinds becomes one key in
  // each system's dict.
  for (const auto& [system, code] :
       {std::pair{"US", 1}, std::pair{"SI", 2}, std::pair{"general", 3}}) {
    py::dict names;
    for (const korva::results::UnitKindNames& row : korva::results::kUnitKinds) {
      names[py::str(std::string(row.name))] =
          std::string(korva::results::unit_name(row.kind, code));
    }
    systems[system] = names;
  }
  return systems;
}

py::list load_cases_of(const korva::RunResults& results) {
  py::list cases;
  for (size_t i = 0; i < results.cases.size(); ++i) {
    const korva::CaseResults& c = results.cases[i];
    py::dict one;
    one["case"] = c.caseNumber;
    one["summary"] = summary_of(c.summary);
    // The nodes are fetched by the case's position in cases, not by its caseNumber.
    one["nodes"] = nodes_of(results.nodes(i));
    cases.append(one);
  }
  return cases;
}

// The results of a run held as the engine left them, each part made Python objects (lists,
// dicts and NumPy arrays) only when it is asked for: a host running many analyses often reads
// a few of a run's numbers, and making every array costs as much as a tenth of the run.
struct RunParts {
  // Each RunParts method builds new Python objects from results on every call.
  korva::RunResults results;
};

void define_run_parts(py::module_& m) {
  py::class_<RunParts>(m, "RunParts",
                       "The parts of a run's results, each made when first asked for.")
      .def("load_cases", [](const RunParts& p) { return load_cases_of(p.results); })
      .def("py_curves", [](const RunParts& p) { return py_curves_of(p.results.tables); })
      .def("moment_curvature",
           [](const RunParts& p) { return moment_curvature_of(p.results.tables); })
      .def("section_properties",
           [](const RunParts& p) { return section_properties_of(p.results.tables); })
      .def("stiffness_matrix",
           [](const RunParts& p) { return stiffness_matrix_of(p.results.tables); })
      .def("deflection_vs_length",
           [](const RunParts& p) { return deflection_vs_length_of(p.results.tables); })
      .def("lrfd", [](const RunParts& p) { return lrfd_of(p.results.summary); });
}

// The outcome of one run as a dict, which the package's `Result` wraps: plain values, the run's
// texts and, under "_parts", the results the package makes Python objects when they are read.
py::dict result_dict(PythonRun&& r) {
  // Every read of r.results happens before the move into "_parts", so that assignment must stay
  // after them. After this call, r has lost its results and texts, while inputText and inputName
  // are copied.
  py::dict d;
  d["status"] = r.results.status;
  d["failed"] = r.results.failed();
  d["error_key"] = r.results.errorKey;
  d["error_text"] = r.results.errorText;
  d["error_note"] = r.results.errorNote;
  // An error line of zero or less means no input line is known, and both keys are then None.
  d["error_line"] = r.results.inputErrorLine > 0 ? py::object(py::int_(r.results.inputErrorLine))
                                                 : py::object(py::none());
  d["error_line_text"] = r.results.inputErrorLine > 0
                             ? py::object(py::str(r.results.inputErrorLineText))
                             : py::object(py::none());
  d["warnings"] = r.results.warnings;
  py::dict warningTexts;
  // warnings and warningTexts are parallel, with one text per code. If a code appears twice, the
  // dict keeps its last text.
  for (size_t k = 0; k < r.results.warnings.size(); ++k) {
    warningTexts[py::int_(r.results.warnings[k])] = r.results.warningTexts[k];
  }
  d["warning_texts"] = warningTexts;
  d["units"] = units_name(r.results.unitSystem);
  // What the results document needs besides the parts.
  const korva::results::RunHeader& header = r.results.tables.header;
  d["analysis_kind"] = header.analysisKind;
  d["unit_system"] = header.unitSystem;
  // Only a value of 1 counts as computed.
  d["stiffness_matrix_computed"] = header.stiffnessMatrix == 1;
  d["lrfd_run"] = r.results.summary.lrfd;
  d["lrfd_verdict"] = r.results.summary.lrfdVerdict;
  d["num_sections"] = r.results.tables.numSections;
  d["input_text"] = r.inputText;
  d["input_name"] = r.inputName;
  // Stored by value in the Python object, so the results live as long as the dict entry or any
  // reference to it.
  d["_parts"] = RunParts{std::move(r.results)};
  d["report"] = OutputText{std::move(r.report)};
  d["plot"] = OutputText{std::move(r.plot)};
  d["message"] = OutputText{std::move(r.message)};
  return d;
}

// ---- The results document, from a result's dict -------------------------------------------------
// A Result is plain data (it pickles), so its document is made when asked for: the tables are
// taken back from the dict that result_dict made, and the inputs that matter from the input text.

std::vector<double> doubles(const py::handle& array) {
  // Takes any sequence of numbers, a NumPy array or a list; a value that does not convert raises a
  // cast error.
  return array.cast<std::vector<double>>();
}

template <typename T>
T item(const py::handle& dict, const char* key) {
  // A missing key raises Python's KeyError, and a value of the wrong type raises a cast error.
  return dict[key].cast<T>();
}

korva::results::LoadCaseTables load_case_tables(const py::handle& c, bool lrfd) {
  // Only the six node columns that the document uses are restored; the rest stay empty.
  korva::results::LoadCaseTables tables;
  tables.number = item<int>(c, "case");
  tables.lrfd = lrfd;
  const py::handle nodes = c["nodes"];
  tables.nodes.depth = doubles(nodes["depth"]);
  tables.nodes.deflection = doubles(nodes["deflection"]);
  tables.nodes.moment = doubles(nodes["moment"]);
  tables.nodes.shear = doubles(nodes["shear"]);
  tables.nodes.soilReaction = doubles(nodes["soil_reaction"]);
  tables.nodes.bendingStiffness = doubles(nodes["stiffness"]);
  return tables;
}

void take_load_cases(const py::dict& data, korva::results::ResultTables& tables,
                     korva::results::SummaryTables& summary) {
  // Indexed by a load type from 1 to 5, any other type uses index 0 with empty symbols; for
  // example, type 4 gives "y" and "M".
  static constexpr const char* kFirst[] = {"", "V", "V", "V", "y", "y"};
  static constexpr const char* kSecond[] = {"", "M", "S", "R", "M", "S"};
  for (const py::handle c : data["load_cases"]) {
    tables.loadCases.push_back(load_case_tables(c, summary.lrfd));
    const py::handle s = c["summary"];
    const int type = item<int>(s, "load_type");
    const int symbols = type >= 1 && type <= 5 ? type : 0;
    summary.rows.push_back({item<int>(c, "case"), type, kFirst[symbols], kSecond[symbols],
                            item<double>(s, "condition1"), item<double>(s, "condition2"),
                            item<double>(s, "axial_load"), item<double>(s, "head_deflection"),
                            item<double>(s, "max_moment"), item<double>(s, "max_shear"),
                            item<double>(s, "head_slope")});
    tables.headResponses.push_back({item<double>(s, "head_shear"),
                                    item<double>(s, "head_deflection"),
                                    item<double>(s, "max_moment"), item<double>(s, "max_shear"),
                                    item<double>(s, "head_slope")});
  }
  if (!tables.loadCases.empty()) {
    // The node count comes from the first case; with no cases it keeps its default.
    tables.numNodes = static_cast<int>(tables.loadCases.front().nodes.size());
  }
  // Each row goes to every case with its number, and a row whose case is absent is dropped.
  for (const py::handle p : data["deflection_vs_length"]) {
    for (korva::results::LoadCaseTables& c : tables.loadCases) {
      if (c.number != item<int>(p, "case")) continue;
      c.lengthCurve.push_back({item<double>(p, "pile_length"), item<double>(p, "head_deflection"),
                               item<double>(p, "max_moment"), item<double>(p, "max_shear")});
    }
  }
}

void take_curves(const py::dict& data, korva::results::ResultTables& tables) {
  for (const py::handle c : data["py_curves"]) {
    korva::results::PrintedPyCurve& curve = tables.pyCurves.emplace_back();
    curve.depth = item<double>(c, "depth");
    curve.criterion = item<std::string>(c, "criterion");
    curve.y = doubles(c["y"]);
    curve.p = doubles(c["p"]);
    // Curves with points are numbered by their 1-based position in the list, and empty ones get 0.
    // An empty curve still advances the count, so the curve after it keeps its own position.
    curve.number = curve.y.empty() ? 0 : static_cast<int>(tables.pyCurves.size());
  }
  for (const py::handle c : data["moment_curvature"]) {
    korva::results::SectionCurve& curve = tables.momentCurvature.emplace_back();
    const std::string kind = item<std::string>(c, "kind");
    // Any kind string other than the two named ones reads as nonlinear.
    curve.kind = kind == "elastic"           ? korva::results::SectionCurve::Kind::kElastic
                 : kind == "elastic-plastic" ? korva::results::SectionCurve::Kind::kElasticPlastic
                                             : korva::results::SectionCurve::Kind::kNonlinear;
    curve.section = item<int>(c, "section");
    curve.thrustNumber = item<int>(c, "thrust_number");
    curve.thrust = item<double>(c, "axial_thrust");
    curve.nominalCapacity = item<double>(c, "nominal_moment_capacity");
    curve.curvature = doubles(c["curvature"]);
    curve.moment = doubles(c["section_moment"]);
    curve.stiffness = doubles(c["section_stiffness"]);
  }
}

std::optional<double> optional_of(const py::handle& value) {
  // None gives an empty optional, and any other value must convert to double.
  if (value.is_none()) return std::nullopt;
  return value.cast<double>();
}

void take_matrix_and_lrfd(const py::dict& data, korva::results::ResultTables& tables,
                          korva::results::SummaryTables& summary) {
  for (const py::handle s : data["stiffness_matrix"]) {
    tables.stiffness.push_back(
        {item<double>(s, "shear"), item<double>(s, "moment"), item<double>(s, "k22"),
         item<double>(s, "k23"), item<double>(s, "k32"), item<double>(s, "k33"),
         item<double>(s, "head_deflection"), item<double>(s, "head_rotation")});
  }
  for (const py::handle r : data["lrfd"]) {
    korva::results::LrfdRow& row = summary.lrfdRows.emplace_back();
    row.combination = item<int>(r, "combination");
    row.section = item<int>(r, "section");
    row.resistanceFactor = item<double>(r, "resistance_factor");
    row.factoredCapacity = optional_of(r["factored_moment_capacity"]);
    row.momentDeveloped = item<double>(r, "moment_developed");
    row.fractionMobilized = optional_of(r["fraction_mobilized"]);
    const std::string outcome = item<std::string>(r, "outcome");
    // Any outcome other than "pass" or "fail" reads as not applicable.
    row.outcome = outcome == "pass"   ? korva::results::LrfdRow::Outcome::kPass
                  : outcome == "fail" ? korva::results::LrfdRow::Outcome::kFail
                                      : korva::results::LrfdRow::Outcome::kNotApplicable;
    row.maxShear = item<double>(r, "max_shear");
    row.headDeflection = item<double>(r, "head_deflection");
    row.headRotation = item<double>(r, "head_rotation");
    row.name = item<std::string>(r, "name");
  }
}

// The document's text as `korva INPUT --json` writes it; None for a run without results (it
// failed, or a keyword file without an OPTIONS section ran in no unit system).
py::object results_document(const py::dict& data) {
  const int kind = item<int>(data, "analysis_kind"), units = item<int>(data, "unit_system");
  // A failed run, or an analysis kind or unit system outside 1 to 3, gives None before any table
  // is read.
  if (item<bool>(data, "failed") || kind < 1 || kind > 3 || units < 1 || units > 3) {
    return py::none();
  }
  korva::viewer::ResultsContent content;
  // For example, "runs/pile1.inp" gives the run name "pile1" and the input file "pile1.inp".
  const std::filesystem::path input(item<std::string>(data, "input_name"));
  content.runName = input.stem().string();
  content.inputFile = input.filename().string();
  korva::results::ResultTables& tables = content.plot;
  tables.header = {kind, units, 0, item<bool>(data, "stiffness_matrix_computed") ? 1 : 0};
  tables.numSections = item<int>(data, "num_sections");
  // summary.lrfd is set before take_load_cases because each load case's tables copy it.
  content.summary.lrfd = item<bool>(data, "lrfd_run");
  content.summary.lrfdVerdict = item<std::string>(data, "lrfd_verdict");
  // result_dict does not set "load_cases", "py_curves", "moment_curvature", "stiffness_matrix",
  // "lrfd" or "deflection_vs_length". The dict passed here must carry them, in the form made by
  // the RunParts methods of the same names.
  take_load_cases(data, tables, content.summary);
  take_curves(data, tables);
  take_matrix_and_lrfd(data, tables, content.summary);
  // The input text is copied out of the dict while the lock is held, because the step that follows
  // reads only C++ strings.
  const std::string text = item<std::string>(data, "input_text");
  std::string document;
  {
    const py::gil_scoped_release unlocked;
    content.input = korva::viewer::input_summary_of_text(text);
    document = korva::viewer::results_json_text(content, 1) + "\n";
  }
  // The str is made after the lock is held again at the end of the scope.
  return py::str(document);
}

// A model document (any input text, for reading) converted under the engine's checks; a bad
// one raises ModelError whose message is the key, then the lines of the error text.
template <typename Convert>
std::string converted(Convert convert) {
  try {
    // The lock guard is destroyed when an exception leaves the try block, so the catch runs with
    // the lock held and can build the error. convert must touch no Python object.
    const py::gil_scoped_release unlocked;
    return convert();
  } catch (const korva::jsonmodel::ModelError& error) {
    // The message is the key followed by each error line on its own line; any other exception
    // passes through unchanged.
    std::string message = error.key();
    for (const std::string& line : error.lines()) message += "\n" + line;
    throw ModelErrorText(message);
  }
}

// The third key is named by the caller, such as "moment" or "rotation".
py::dict xyz(double horizontal, double vertical, const char* third, double value) {
  py::dict d;
  d["horizontal"] = horizontal;
  d["vertical"] = vertical;
  d[third] = value;
  return d;
}

py::dict pile_head_of(const korva::group::PileHeadResult& p) {
  py::dict d;
  d["p_multiplier"] = p.pMultiplier;
  d["axial_force"] = p.axialForce;
  d["shear"] = p.shear;
  d["moment"] = p.moment;
  d["lateral_deflection"] = p.lateralDeflection;
  d["slope"] = p.slope;
  d["axial_displacement"] = p.axialDisplacement;
  d["max_moment"] = p.lateral.summary.maxMoment;
  d["max_moment_depth"] = p.lateral.summary.maxMomentDepth;
  d["nodes"] = nodes_of(p.nodes);
  return d;
}

// A pile group document (JSON text) analysed in memory, its outcome and results as a dict; a bad
// document raises ModelError.
py::dict run_group(const std::string& text, const std::string& name) {
  namespace group = korva::group;
  // Declared outside the lambda so that both survive it. The lambda returns an empty string only
  // to fit converted, and a ModelError from reading or from analysis raises before any dict is
  // built.
  group::GroupModel model;
  group::GroupResults results;
  converted([&] {
    model = group::read_group_document_text(text);
    results = group::analyse_group(model);
    return std::string();
  });
  py::dict d;
  d["status"] = results.status;
  d["failed"] = results.failed();
  d["error_key"] = results.errorKey;
  d["error_lines"] = results.errorLines;
  d["units"] = units_name(model.unitSystem);
  d["report"] = group::group_report(model, results, name);
  py::list piles;
  for (const group::GroupPile& p : model.piles) {
    py::dict one;
    // p.type indexes model.types.
    one["type"] = model.types[p.type].name;
    one["position"] = p.position;
    one["batter"] = p.batter;
    // Any head that is not fixed is reported as "pinned".
    one["head"] = p.fixedHead ? "fixed" : "pinned";
    piles.append(one);
  }
  d["piles"] = piles;
  py::list cases;
  for (const group::CapCaseResult& c : results.cases) {
    py::dict one;
    one["load"] = xyz(c.load.horizontal, c.load.vertical, "moment", c.load.moment);
    one["cap"] = xyz(c.horizontal, c.vertical, "rotation", c.rotation);
    // The three components are horizontal, vertical and moment, in that order.
    one["out_of_balance"] = xyz(c.outOfBalance[0], c.outOfBalance[1], "moment", c.outOfBalance[2]);
    one["iterations"] = c.iterations;
    py::list heads;
    for (const group::PileHeadResult& p : c.piles) heads.append(pile_head_of(p));
    one["piles"] = heads;
    cases.append(one);
  }
  d["load_cases"] = cases;
  return d;
}

}  // namespace

PYBIND11_MODULE(_engine, m) {
  m.doc() =
      "The engine behind the korva package: each function runs one analysis in memory and "
      "returns its outcome and results as a dict.";
  // pybind11 looks NumPy's C interface up once, in a function-local static, on the first array
  // it makes. Made from two threads at once, that first lookup deadlocks (one thread waits for
  // the static while holding the interpreter lock, the other imports NumPy and needs the lock),
  // so the lookup is done here, while the module is imported.
  static_cast<void>(py::array_t<double>(0));
  // "6.0.26": the version the report prints, without its parentheses.
  const std::string_view version = korva::kVersionText;
  m.attr("version") = std::string(version.substr(1, version.size() - 2));
  define_run_parts(m);
  // The pickle state is a one-element tuple holding the text as a str.
  py::class_<OutputText>(m, "OutputText",
                         "A text of a run, held by the engine until str() makes it a str.")
      .def("__str__", [](const OutputText& t) { return py::str(t.text); })
      .def(py::pickle([](const OutputText& t) { return py::make_tuple(py::str(t.text)); },
                      [](const py::tuple& state) {
                        // Any other state shape makes unpickling raise.
                        if (state.size() != 1) throw std::runtime_error("OutputText: bad state");
                        return OutputText{state[0].cast<std::string>()};
                      }));
  // A path that cannot be read raises OSError through run_file before any analysis runs.
  m.def(
      "run_file", [](const std::string& path) { return result_dict(run_file(path)); },
      py::arg("path"), "Analyses the input file at `path`.");
  // With the default name, the report names the input "input.inp" and the output names become
  // "input.out", "input.plt" and "input.msg".
  m.def(
      "run_text",
      [](const std::string& text, const std::string& name) {
        return result_dict(run_text(text, name));
      },
      py::arg("text"), py::arg("name") = "input.inp",
      "Analyses an input text (any format, a JSON model document included); `name` is the "
      "input file name the report prints.");
  m.def("run_group", &run_group, py::arg("text"), py::arg("name") = "group.json",
        "Analyses a pile group document (JSON text); `name` is the file name the report prints.");
  m.def("unit_names", &unit_names,
        "The name of the unit of every kind of quantity in each unit system ('US', 'SI', "
        "'general').");
  // Takes a result's dict, which needs the plain keys of result_dict plus the part keys filled in
  // from "_parts".
  m.def("results_document", &results_document, py::arg("result"),
        "The results document (JSON text) of a result's dict, or None for a run without "
        "results.");
  m.attr("MAX_INPUT_BYTES") = korva::kMaxInputBytes;
  m.attr("MAX_JSON_NESTING") = korva::jsonmodel::kMaxJsonNesting;
  // Registered at import, so a ModelErrorText thrown through converted reaches Python as
  // ModelError, a subclass of ValueError.
  py::register_exception<ModelErrorText>(m, "ModelError", PyExc_ValueError);
  m.def(
      "read_model",
      [](const py::bytes& text) {
        // The bytes are copied into a std::string before the lock is released inside converted.
        const std::string input = text;
        return converted([&input] { return korva::jsonmodel::read_any_input(input).dump(); });
      },
      py::arg("text"),
      "The JSON model document (as JSON text) of an input text of any of the four formats.");
  m.def(
      "write_keyword",
      [](const std::string& document) {
        // Parsing and writing both run inside converted, so a ModelError from either step raises
        // ModelError.
        return converted([&document] {
          return korva::jsonmodel::write_keyword_text(korva::jsonmodel::parse_document(document));
        });
      },
      py::arg("document"), "The keyword input text of a JSON model document (JSON text).");
}
