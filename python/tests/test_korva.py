"""Tests of the korva Python module: results equal to the plot file's records, outcomes of
failing and warned runs, and a sweep from several Python threads."""
import concurrent.futures
import json
import os
import pathlib
import subprocess
import tempfile
import unittest

import numpy as np

import korva

SOURCE = pathlib.Path(os.environ["KORVA_SOURCE_DIR"])
MAIN_EXAMPLE = SOURCE / "examples" / "soft_clay_elastic_pile.inp"


def plot_records(plot_text, label):
    """The numeric fields of every record whose label starts with `label`."""
    records = []
    for line in plot_text.splitlines():
        at = line.find(label)
        if at < 0:
            continue
        records.append([float(v) for v in line[:at].split()])
    return records


def printed_values(report):
    """The numbers of the report's "label<to column 56>= value unit" lines, by label."""
    values = {}
    for line in report.splitlines():
        fields = line[57:].split()
        if line[55:57] == "= " and fields:
            try:
                values[line[:55].strip()] = float(fields[0])
            except ValueError:
                pass
    return values


def node_records(plot_text):
    """Line 10 records (depth, y, M, V, p, EI), split into load cases by their node number."""
    cases = []
    for line in plot_text.splitlines():
        at = line.find("Line 10(")
        if at < 0:
            continue
        node = int(line[at + 8:line.index(")", at)])
        if node == 1:
            cases.append([])
        cases[-1].append([float(v) for v in line[:at].split()])
    return [np.array(case) for case in cases]


def report_node_tables(report_text):
    """The rows of every node table of the report (depth, y, M, V, S, stress, EI, p, Es*h, W)."""
    tables, rows = [], None
    for line in report_text.splitlines():
        if line.startswith("---------- ----------"):
            rows = []
        elif rows is not None and line.strip():
            rows.append([float(v) for v in line.split()])
        elif rows is not None:
            tables.append(np.array(rows))
            rows = None
    return tables


REPORT_COLUMNS = ["depth", "deflection", "moment", "shear", "slope", "stress", "stiffness",
                  "soil_reaction", "spring_force", "distributed_load"]


class MainExample(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = korva.run(str(MAIN_EXAMPLE))
        # The same input analysed by the command, which writes the plot file to disk.
        cls.dir = tempfile.TemporaryDirectory()
        subprocess.run([os.environ["KORVA_CLI"], str(MAIN_EXAMPLE), "-o", cls.dir.name],
                       check=True, capture_output=True)
        cls.plot = (pathlib.Path(cls.dir.name) / "soft_clay_elastic_pile.plt").read_text()

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_outcome(self):
        r = self.result
        self.assertEqual((r.status, r.ok, r.outcome, r.error_key, r.warnings, r.units),
                         (0, True, "normal", "", [], "US"))
        self.assertEqual([c["case"] for c in r.load_cases], [1, 2, 3, 4, 5])

    def test_summaries_equal_the_line13_records(self):
        records = plot_records(self.plot, "Line 13:")
        self.assertEqual(len(records), 5)
        for case, record in zip(self.result.load_cases, records):
            s = case["summary"]
            # head shear, head deflection, largest moment, largest shear (E15.7 fields)
            np.testing.assert_allclose(
                [s["head_shear"], s["head_deflection"], s["max_moment"], s["max_shear"]],
                record[:4], rtol=1e-6, atol=1e-9)

    def test_node_tables_equal_the_line10_records(self):
        cases = node_records(self.plot)
        self.assertEqual(len(cases), 5)
        for case, records in zip(self.result.load_cases, cases):
            n = case["nodes"]
            self.assertEqual(len(n["deflection"]), 101)
            columns = np.column_stack([n["depth"], n["deflection"], n["moment"], n["shear"],
                                       n["soil_reaction"], n["stiffness"]])
            self.assertEqual(columns.shape, records.shape)
            # internal units on both sides: inches and pounds
            for column in range(columns.shape[1]):
                scale = np.abs(records[:, column]).max()
                np.testing.assert_allclose(columns[:, column], records[:, column], rtol=1e-6,
                                           atol=1e-6 * scale)

    def test_node_columns_equal_the_reports_node_tables(self):
        tables = report_node_tables(self.result.report)
        self.assertEqual(len(tables), 5)
        for case, table in zip(self.result.load_cases, tables):
            n = case["nodes"]
            # every fifth node (PrintInc 5), to the report's few digits (as few as three)
            columns = np.column_stack([n[key][::5] for key in REPORT_COLUMNS])
            self.assertEqual(columns.shape, table.shape)
            for column, key in enumerate(REPORT_COLUMNS):
                scale = np.abs(table[:, column]).max()
                np.testing.assert_allclose(columns[:, column], table[:, column], rtol=5e-3,
                                           atol=1e-4 * scale, err_msg=key)

    def test_soil_modulus_forms_the_spring_forces_and_soil_reactions(self):
        for case in self.result.load_cases:
            n = case["nodes"]
            h = n["depth"][1] - n["depth"][0]
            tributary = np.full(len(n["depth"]), h)
            tributary[[0, -1]] = h / 2.0
            self.assertTrue((n["soil_modulus"] >= 0.0).all())
            self.assertGreater(n["soil_modulus"].max(), 0.0)
            np.testing.assert_allclose(n["spring_force"], n["soil_modulus"] * tributary,
                                       rtol=1e-12)
            np.testing.assert_allclose(n["soil_reaction"], -n["soil_modulus"] * n["deflection"],
                                       rtol=1e-9, atol=1e-15)

    def test_outputs_kept_in_memory(self):
        self.assertIn("The analysis ended normally.", self.result.report)
        self.assertEqual(plot_records(self.result.plot, "Line 13:"),
                         plot_records(self.plot, "Line 13:"))


class Outcomes(unittest.TestCase):
    def test_input_error(self):
        text = MAIN_EXAMPLE.read_text().replace("5, 5, 0.25,", "5, 7, 0.25,")
        r = korva.run_text(text)
        self.assertEqual((r.status, r.ok, r.outcome, r.error_key), (182, False, "failed",
                                                                     "INP00082"))
        self.assertEqual(r.load_cases, [])

    def test_warning(self):
        text = MAIN_EXAMPLE.read_text().replace(
            "1, 0.0, 15.0\n55.0, 400.0, 0.02\n55.0, 600.0, 0.02\n",
            "5, 0.0, 15.0\n110.0, 15.0, 50.0\n110.0, 15.0, 50.0\n")
        r = korva.run_text(text)
        self.assertEqual((r.status, r.outcome, r.warnings), (-302, "warnings", [302]))
        # The warning's text is the one the report prints where it arose.
        text = r.warning_texts[302]
        self.assertTrue(text.startswith("**** Warning"), text)
        self.assertIn(text, r.report)

    def test_arguments_that_are_not_input_files(self):
        with self.assertRaises(FileNotFoundError):
            korva.run("/nonexistent/pile.inp")
        with self.assertRaises(FileNotFoundError):
            korva.run(pathlib.Path("/nonexistent/pile.inp"))
        with self.assertRaises(IsADirectoryError):
            korva.run(SOURCE / "examples")
        for wrong in (42, None, b"pile.inp", ["pile.inp"]):
            with self.assertRaises(TypeError):
                korva.run(wrong)
        with self.assertRaises(TypeError):
            korva.run_text(42)
        # A study keeps going: a missing file is a failed Result with its text.
        [missing] = korva.run_many(["/nonexistent/pile.inp"])
        self.assertEqual((missing.outcome, missing.error_key, missing.error_line),
                         ("failed", "RUN00018", None))
        self.assertEqual(missing.error_message, "**** Runtime Error No. 18 ****\n\n"
                         "The input data file /nonexistent/pile.inp cannot be opened.")

    def test_failed_run_gives_its_text_and_line(self):
        lines = MAIN_EXAMPLE.read_text().splitlines()
        cases = [
            (10, "UseLFRD NO", "INP00095",
             "INPUT ERROR - Unrecognized command for LRFD analysis option"),
            (40, "SOIL LAYER", "INP00099",
             "***** INPUT ERROR *****\n\nThe following line is unrecognized or is "
             "out-of-order\n\nSOIL LAYER"),
        ]
        for number, line, key, message in cases:
            edited = lines[:number - 1] + [line] + lines[number:]
            for r in (korva.run_text("\n".join(edited) + "\n"),
                      korva.run_many([korva.Text("\n".join(edited) + "\n")])[0]):
                self.assertEqual((r.outcome, r.error_key, r.error_line, r.error_line_text),
                                 ("failed", key, number, line))
                self.assertEqual(r.error_message, message)
        normal = korva.run(MAIN_EXAMPLE)
        self.assertEqual((normal.error_message, normal.error_line, normal.error_line_text),
                         ("", None, None))

    def test_misspelt_header_is_named(self):
        r = korva.run_text(MAIN_EXAMPLE.read_text().replace("KORVAP6", "KORVA6", 1))
        self.assertEqual(r.error_key, "INP00081")
        self.assertTrue(r.error_message.endswith(
            'The first word of the file, "KORVA6", is probably a misspelling of the header '
            '"KORVAP6": the file was read as the format without a header, whose first line is '
            'the title.'), r.error_message)

    def test_version_is_the_one_the_report_prints(self):
        self.assertRegex(korva.__version__, r"^\d+\.\d+\.\d+$")
        self.assertIn(f"Version 6 ({korva.__version__})", korva.run(MAIN_EXAMPLE).report)


class Units(unittest.TestCase):
    def test_every_quantity_has_its_unit(self):
        us = korva.run(MAIN_EXAMPLE)
        si = korva.run(SOURCE / "examples" / "si_soft_clay_pipe.inp")
        self.assertEqual(si.units, "SI")
        expected = {
            "depth": ("in", "m"), "deflection": ("in", "m"), "slope": ("rad", "rad"),
            "moment": ("in-lb", "kN-m"), "shear": ("lb", "kN"),
            "soil_reaction": ("lb/in", "kN/m"), "stiffness": ("lb-in^2", "kN-m^2"),
            "stress": ("psi", "kPa"), "distributed_load": ("lb/in", "kN/m"),
            "spring_force": ("lb/in", "kN/m"), "soil_modulus": ("lb/in^2", "kN/m^2"),
            "axial_load": ("lb", "kN"), "head_deflection": ("in", "m"),
            "max_moment_depth": ("in", "m"), "max_stress": ("psi", "kPa"),
            "iterations": ("", ""), "load_type": ("", ""),
            "gross_area": ("in^2", "m^2"), "inertia": ("in^4", "m^4"),
            "plastic_modulus": ("in^3", "m^3"), "max_bar_stress": ("ksi", "kPa"),
            "section_length": ("ft", "m"), "steel_ratio": ("percent", "percent"),
            "max_tensile_strain": ("", ""),
        }
        for name, (us_unit, si_unit) in expected.items():
            self.assertEqual((us.units_of(name), si.units_of(name)), (us_unit, si_unit), name)
        self.assertEqual(us.nodes_frame(0).attrs["units"]["moment"], "in-lb")
        self.assertEqual(si.summary_frame().attrs["units"]["head_deflection"], "m")
        with self.assertRaises(KeyError):
            us.units_of("head_deflexion")

    def test_head_conditions_follow_the_load_type(self):
        # The main example has one load case of each type, 1 to 5, in that order.
        r = korva.run(MAIN_EXAMPLE)
        types = [case["summary"]["load_type"] for case in r.load_cases]
        self.assertEqual(types, [1, 2, 3, 4, 5])
        conditions = [(r.units_of("condition1", case=i), r.units_of("condition2", case=i))
                      for i in range(5)]
        self.assertEqual(conditions, [("lb", "in-lb"), ("lb", "rad"), ("lb", "in-lb/rad"),
                                      ("in", "in-lb"), ("in", "rad")])
        with self.assertRaises(ValueError):
            r.units_of("condition1")
        # Node depths are in inches: the 60 ft pile ends at 720 in.
        self.assertAlmostEqual(r.load_cases[0]["nodes"]["depth"][-1], 720.0)


class ResultParts(unittest.TestCase):
    """The parts beyond the load cases: the same numbers as the results document of the run,
    which holds to its schema for every example."""

    @classmethod
    def setUpClass(cls):
        import jsonschema
        schema = json.loads((SOURCE / "schema" / "korva-results.schema.json").read_text())
        cls.validator = jsonschema.Draft202012Validator(schema)

    def test_every_example_document_validates_and_holds_the_parts(self):
        out = tempfile.TemporaryDirectory()
        self.addCleanup(out.cleanup)
        for example in sorted((SOURCE / "examples").glob("*.inp")):
            r = korva.run(example)
            # The document made from the Result is the one korva INPUT --json writes.
            subprocess.run([os.environ["KORVA_CLI"], str(example), "--json", "-o", out.name],
                           check=True, capture_output=True)
            self.assertEqual(r.to_json(), (pathlib.Path(out.name) / (example.stem + ".json"))
                             .read_text(), example.name)
            document = json.loads(r.to_json())
            errors = [e.message for e in self.validator.iter_errors(document)]
            self.assertEqual(errors, [], example.name)
            self.assertEqual(len(r.py_curves), len(document["pyCurves"]), example.name)
            for curve, printed in zip(r.py_curves, document["pyCurves"]):
                self.assertEqual((curve["depth"], curve["criterion"]),
                                 (printed["depth"], printed["criterion"]))
                np.testing.assert_array_equal(curve["p"], printed["p"])
            self.assertEqual([(c["section"], c["thrust_number"], c["kind"])
                              for c in r.moment_curvature],
                             [(c["section"], c["thrustNumber"], c["kind"])
                              for c in document["momentCurvature"]], example.name)
            self.assertEqual([row["k33"] for row in r.stiffness_matrix],
                             [row["K33"] for row in document["stiffnessMatrix"]])
            self.assertEqual([row["outcome"] for row in r.lrfd],
                             [row["outcome"] for row in document["lrfdPerformance"]])
            lengths = [p["headDeflection"] for case in document["loadCases"]
                       for p in case["deflectionVsLength"]]
            self.assertEqual([p["head_deflection"] for p in r.deflection_vs_length], lengths)

    def test_parts_against_the_plot_records(self):
        r = korva.run(SOURCE / "examples" / "soft_clay_derived_analyses.inp")
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([os.environ["KORVA_CLI"], str(SOURCE / "examples" /
                            "soft_clay_derived_analyses.inp"), "-o", out], check=True,
                           capture_output=True)
            plot = (pathlib.Path(out) / "soft_clay_derived_analyses.plt").read_text()
        # Line 14: V, M, K22, K23, K32, K33, ytop, theta (E15.7: 8 significant digits)
        matrix = r.stiffness_frame().to_numpy(dtype=float)
        np.testing.assert_allclose(matrix, plot_records(plot, "Line 14:"), rtol=1e-7)
        points = [[c["y"][k], c["p"][k]] for c in r.py_curves for k in range(len(c["y"]))]
        np.testing.assert_allclose(points, plot_records(plot, "Line 8("), rtol=1e-7, atol=1e-12)

    def test_section_parts_equal_the_report(self):
        """A cased shaft with a filled core: its properties and every column of its first
        curve's points are the numbers the report prints beside them."""
        r = korva.run(SOURCE / "examples" / "cased_shaft_filled_core.inp")
        lines = r.report.splitlines()
        printed = printed_values(r.report)
        p = r.section_properties[0]
        for key, label in [("casing_inertia", "Moment of Inertia of Steel Casing"),
                           ("core_inertia", "Moment of Inertia of Steel Core"),
                           ("concrete_area", "Area of Concrete"),
                           ("casing_area", "Cross-sectional Area of Steel Casing"),
                           ("core_area", "Cross-sectional Area of Steel Core"),
                           ("steel_area", "Area of All Steel (Casing, Core, and Bars)"),
                           ("bar_spacing", "Edge-to-Edge Bar Spacing"),
                           ("concrete_modulus", "Modulus of Elasticity of Concrete"),
                           ("cracking_load", "Tensile Load for Cracking of Concrete")]:
            self.assertAlmostEqual(p[key], printed[label], delta=1e-3, msg=key)
        self.assertEqual((p["core_filled"], p["num_bars"], len(p["bars"]["x"])), (True, 10, 10))

        first = next(i for i, line in enumerate(lines)
                     if line.startswith("Axial Thrust Force = "))
        rows = []
        for line in lines[first + 6:]:
            if not line.strip():
                break
            rows.append(line)
        c = r.moment_curvature[0]
        keys = ["curvature", "section_moment", "section_stiffness", "neutral_axis",
                "max_compressive_strain", "max_tensile_strain", "max_concrete_stress",
                "max_bar_stress", "max_casing_stress", "max_core_stress"]
        table = [[float(row[k:k + 14]) for k in range(0, 140, 14)] for row in rows]
        np.testing.assert_allclose(table, np.column_stack([c[key] for key in keys]),
                                   rtol=1e-3, atol=1e-6)
        self.assertEqual([row[142:].rstrip() for row in rows],
                         [m.rstrip() for m in c["messages"]])
        self.assertEqual(c["end"], "complete")
        frame = r.moment_curvature_frame()
        self.assertEqual(len(frame), sum(len(c["curvature"]) for c in r.moment_curvature))

        # A prestressed pile's prestress and the capacity estimates drawn from it.
        r = korva.run(SOURCE / "examples" / "prestressed_square_pile_sand.inp")
        printed = printed_values(r.report)
        prestress = r.section_properties[0]["prestress"]
        self.assertAlmostEqual(prestress["effective_force"],
                               printed["Effective Prestressing Force"], delta=1e-3)
        self.assertAlmostEqual(prestress["moment_capacity"],
                               next(v for k, v in printed.items()
                                    if k.startswith("Nom. Moment Capacity")), delta=1e-3)

    def test_parts_made_when_read_or_pickled_are_the_same(self):
        # The parts are made from the engine's results when first read; a Result pickled before
        # any was read carries them all, equal to those of a Result read part by part.
        import pickle
        example = SOURCE / "examples" / "soft_clay_derived_analyses.inp"
        unread = pickle.loads(pickle.dumps(korva.run(example)))
        read = korva.run(example)
        for part in ("py_curves", "moment_curvature", "section_properties", "stiffness_matrix",
                     "deflection_vs_length", "lrfd"):
            self.assertEqual(repr(getattr(unread, part)), repr(getattr(read, part)), part)
        self.assertEqual(len(unread.load_cases), len(read.load_cases))
        for a, b in zip(unread.load_cases, read.load_cases):
            self.assertEqual(a["summary"], b["summary"])
            for key in b["nodes"]:
                np.testing.assert_array_equal(a["nodes"][key], b["nodes"][key])
        self.assertEqual((unread.report, unread.plot), (read.report, read.plot))
        self.assertEqual(unread.to_json(), read.to_json())

    def test_a_failed_run_has_no_parts(self):
        r = korva.run_text("KORVAP6\nNONSENSE\nEND\n")
        self.assertEqual((r.to_json(), r.py_curves, r.lrfd, len(r.lrfd_frame())), (None, [], [], 0))


def with_length(text, feet):
    """The main example with its section length and the bottom of its deepest layer set."""
    return text.replace("11\n60.0\n", f"11\n{feet}\n").replace("1, 15.0, 70.0", "1, 15.0, 200.0")


class ThreadedSweep(unittest.TestCase):
    def test_threads_give_the_results_of_sequential_runs(self):
        text = MAIN_EXAMPLE.read_text()
        lengths = [20.0, 30.0, 40.0, 60.0, 80.0, 100.0, 120.0, 150.0]
        sequential = [korva.run_text(with_length(text, L)) for L in lengths]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            threaded = list(pool.map(lambda L: korva.run_text(with_length(text, L)), lengths))
        for a, b in zip(sequential, threaded):
            self.assertTrue(a.ok)
            self.assertEqual([c["summary"]["head_deflection"] for c in a.load_cases],
                             [c["summary"]["head_deflection"] for c in b.load_cases])
        # a longer pile is never more flexible at its head under the same load (case 1)
        deflections = [r.load_cases[0]["summary"]["head_deflection"] for r in sequential]
        self.assertGreater(deflections[0], deflections[-1])


if __name__ == "__main__":
    unittest.main()
