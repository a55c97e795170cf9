// The korva Python module: runs analyses from Python and hands back their results as Python
// objects and NumPy arrays. The engine runs without the interpreter lock, so that threads of a
// Python program run analyses on every core at once.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/run.hpp"
#include "engine/run_results.hpp"

namespace py = pybind11;

namespace {

// What a run left in memory besides its results: the three output texts.
struct PythonRun {
  korva::RunResults results;
  std::string report, plot, message;
};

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

PythonRun analyse_text(const std::string& text, const korva::FileNames& names) {
  PythonRun out;
  {
    const py::gil_scoped_release unlocked;
    korva::Run run;
    const std::string_view input = text;
    out.results = korva::analyse_and_collect(run, korva::RunSource{&names, &input});
    out.report = run.files.report.text();
    out.plot = run.files.plot.text();
    out.message = run.files.message.text();
  }
  return out;
}

korva::FileNames names_for(const std::string& inputName) {
  const std::filesystem::path input(inputName);
  const std::string stem = (input.parent_path() / input.stem()).string();
  return {inputName, stem + ".out", stem + ".plt", stem + ".msg"};
}

PythonRun run_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw py::value_error("cannot read the input file " + path);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return analyse_text(text, names_for(path));
}

PythonRun run_text(const std::string& text, const std::string& name) {
  return analyse_text(text, names_for(name));
}

py::array_t<double> array_of(const std::vector<double>& values) {
  return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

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

py::dict nodes_of(const korva::NodeResults& n) {
  py::dict d;
  d["depth"] = array_of(n.depth);
  d["deflection"] = array_of(n.deflection);
  d["slope"] = array_of(n.slope);
  d["moment"] = array_of(n.moment);
  d["shear"] = array_of(n.shear);
  d["soil_reaction"] = array_of(n.soilReaction);
  d["stiffness"] = array_of(n.stiffness);
  d["stress"] = array_of(n.stress);
  d["distributed_load"] = array_of(n.distributedLoad);
  return d;
}

}  // namespace

PYBIND11_MODULE(korva, m) {
  m.doc() =
      "Lateral analysis of single piles and drilled shafts by the p-y method.\n\n"
      "run(path) analyses an input file and run_text(text) an input text; both return a Result. "
      "Nothing is written to disk: the report, plot and message texts are attributes of the "
      "Result. Values are in the run's internal units: pounds and inches (US customary) or "
      "kilonewtons and meters (SI).";

  py::class_<PythonRun>(m, "Result", "The outcome and results of one run.")
      .def_property_readonly(
          "status", [](const PythonRun& r) { return r.results.status; },
          "Return value of the run: 0 normal end, 101-199 input error, 201-299 runtime error, "
          "a negated warning code (-300 for several kinds) for a normal end with warnings.")
      .def_property_readonly(
          "ok", [](const PythonRun& r) { return !r.results.failed(); },
          "True when the analysis ended normally (warnings included).")
      .def_property_readonly(
          "outcome",
          [](const PythonRun& r) {
            if (r.results.failed()) return std::string("failed");
            return std::string(r.results.warnings.empty() ? "normal" : "warnings");
          },
          "'normal', 'warnings' or 'failed'.")
      .def_property_readonly(
          "error_key", [](const PythonRun& r) { return r.results.errorKey; },
          "Message key of the error that ended the run ('INP00055', 'RUN00009'), or ''.")
      .def_property_readonly(
          "warnings", [](const PythonRun& r) { return r.results.warnings; },
          "Codes of the warnings raised in the run, ascending.")
      .def_property_readonly(
          "units", [](const PythonRun& r) { return units_name(r.results.unitSystem); },
          "'US', 'SI' or 'general'.")
      .def_property_readonly(
          "load_cases",
          [](const PythonRun& r) {
            py::list cases;
            for (const korva::CaseResults& c : r.results.cases) {
              py::dict d;
              d["case"] = c.caseNumber;
              d["summary"] = summary_of(c.summary);
              d["nodes"] = nodes_of(c.nodes);
              cases.append(d);
            }
            return cases;
          },
          "One dict per analysed load case: 'case' (its number), 'summary' (head deflection, "
          "slope, moment and shear, largest moment and shear with their depths, ...) and "
          "'nodes' (NumPy arrays over the nodes from the head to the tip: depth, deflection, "
          "slope, moment, shear, soil_reaction, stiffness, stress, distributed_load).")
      .def_readonly("report", &PythonRun::report, "Text of the report.")
      .def_readonly("plot", &PythonRun::plot, "Text of the plot file.")
      .def_readonly("message", &PythonRun::message, "Text of the message file.")
      .def("__repr__", [](const PythonRun& r) {
        return "<korva.Result status=" + std::to_string(r.results.status) +
               " load_cases=" + std::to_string(r.results.cases.size()) + ">";
      });

  m.def("run", &run_file, py::arg("path"), "Analyses the input file at `path`.");
  m.def("run_text", &run_text, py::arg("text"), py::arg("name") = "input.inp",
        "Analyses an input text; `name` is the input file name the report prints.");
}
