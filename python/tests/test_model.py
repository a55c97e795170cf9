"""Tests of models as dicts: every example's document valid under the published schema, edits of
the dict equal to the same edits of the keyword file, files written and read back, and results
as DataFrames equal to the NumPy arrays."""
import copy
import json
import os
import pathlib
import tempfile
import unittest

import jsonschema
import numpy as np

import korva

SOURCE = pathlib.Path(os.environ["KORVA_SOURCE_DIR"])
EXAMPLES = sorted((SOURCE / "examples").glob("*.inp"))
MAIN_EXAMPLE = SOURCE / "examples" / "soft_clay_elastic_pile.inp"


class Schema(unittest.TestCase):
    def test_the_package_schema_is_the_published_one(self):
        published = json.loads((SOURCE / "schema" / "korva-model.schema.json").read_text())
        self.assertEqual(korva.model_schema(), published)
        jsonschema.Draft202012Validator.check_schema(published)

    def test_every_example_converts_to_a_valid_document(self):
        validator = jsonschema.Draft202012Validator(korva.model_schema())
        for path in EXAMPLES:
            with self.subTest(example=path.name):
                errors = [e.message for e in validator.iter_errors(korva.read_model(path))]
                self.assertEqual(errors, [])

    def test_the_schema_refuses_what_the_engine_refuses(self):
        validator = jsonschema.Draft202012Validator(korva.model_schema())
        base = korva.read_model(MAIN_EXAMPLE)
        edits = {
            "unknown member": lambda m: m["options"].update(maxIteration=100),
            "missing member": lambda m: m["soilLayers"][1]["bottom"].pop("undrainedShear"),
            "wrong type": lambda m: m["options"].update(maxIterations="100"),
            "out of range": lambda m: m["options"].update(pileIncrements=39),
            "unknown soil type": lambda m: m["soilLayers"][0].update(soilType="SoftClayy"),
            "member of another type": lambda m: m["sections"][0].update(diameter=24.0),
        }
        for what, edit in edits.items():
            with self.subTest(what):
                model = copy.deepcopy(base)
                edit(model)
                self.assertFalse(validator.is_valid(model))
                with self.assertRaises(korva.ModelError):
                    korva.keyword_text(model)

    def test_every_property_has_a_description_and_objects_are_closed(self):
        def walk(node, where):
            if isinstance(node, dict):
                if "properties" in node:
                    self.assertIs(node.get("additionalProperties"), False, where)
                    for key, prop in node["properties"].items():
                        self.assertIn("description", prop, f"{where}/{key}")
                for key, value in node.items():
                    walk(value, f"{where}/{key}")
            elif isinstance(node, list):
                for i, value in enumerate(node):
                    walk(value, f"{where}/{i}")
        walk(korva.model_schema(), "")


def keyword_edit(text, old, new):
    assert text.count(old) == 1, old
    return text.replace(old, new)


class DictEdits(unittest.TestCase):
    """The same change made to the dict and to the keyword file gives the same run."""

    def assert_same_run(self, model, text):
        by_dict = korva.run(model)
        by_text = korva.run_text(text)
        self.assertTrue(by_dict.ok, by_dict.error_key)
        self.assertEqual(by_dict.plot, by_text.plot)
        self.assertEqual(by_dict.status, by_text.status)

    def test_soil_strength_pile_length_and_load(self):
        text = MAIN_EXAMPLE.read_text()
        model = korva.read_model(MAIN_EXAMPLE)
        model["soilLayers"][0]["bottom"]["undrainedShear"] = 750.0
        model["sections"][0]["length"] = 45.0
        model["loading"]["loadCases"][0]["condition1"] = 22000.0
        text = keyword_edit(text, "55.0, 600.0, 0.02", "55.0, 750.0, 0.02")
        text = keyword_edit(text, "11\n60.0\n", "11\n45.0\n")
        text = keyword_edit(text, "1, 1, 15000.0,", "1, 1, 22000.0,")
        self.assert_same_run(model, text)

    def test_a_layer_added_and_a_load_case_removed(self):
        text = MAIN_EXAMPLE.read_text()
        model = korva.read_model(MAIN_EXAMPLE)
        model["soilLayers"][1]["bottom"]["depth"] = 40.0
        model["soilLayers"].append({
            "soilType": "Sand",
            "top": {"depth": 40.0, "unitWeight": 60.0, "frictionAngle": 34.0, "pyModulus": 0.0},
            "bottom": {"depth": 80.0, "unitWeight": 62.0, "frictionAngle": 36.0,
                       "pyModulus": 0.0}})
        del model["loading"]["loadCases"][4]
        text = keyword_edit(text, "SOIL LAYERS\n2\n", "SOIL LAYERS\n3\n")
        text = keyword_edit(text, "1, 15.0, 70.0\n58.0, 600.0, 0.01\n62.0, 1200.0, 0.007\n",
                            "1, 15.0, 40.0\n58.0, 600.0, 0.01\n62.0, 1200.0, 0.007\n"
                            "5, 40.0, 80.0\n60.0, 34.0, 0.0\n62.0, 36.0, 0.0\n")
        text = keyword_edit(text, "LOADING\n5\n", "LOADING\n4\n")
        text = keyword_edit(text, "5, 5, 0.25, 0.0, 50000.0, 1\n", "")
        self.assert_same_run(model, text)


class Files(unittest.TestCase):
    def test_written_models_read_back_equal(self):
        model = korva.read_model(SOURCE / "examples" / "lrfd_drilled_shaft.inp")
        with tempfile.TemporaryDirectory() as folder:
            for name in ("m.json", "m.inp"):
                path = pathlib.Path(folder) / name
                korva.write_model(model, path)
                self.assertEqual(korva.read_model(path), model)
            # A model document file runs as the file it was converted from.
            self.assertEqual(korva.run(pathlib.Path(folder) / "m.json").plot,
                             korva.run(SOURCE / "examples" / "lrfd_drilled_shaft.inp").plot)

    def test_older_formats_read_as_upgraded_models(self):
        model = korva.read_model(SOURCE / "examples" / "soft_clay_elastic_pile_v5.inp")
        self.assertEqual(model["sections"][0]["elastic"]["shape"], "circular")
        self.assertEqual([layer["soilType"] for layer in model["soilLayers"]],
                         ["SoftClay", "SoftClay"])

    def test_a_bad_model_is_refused_with_its_key(self):
        model = korva.read_model(MAIN_EXAMPLE)
        model["options"]["pileIncrements"] = 501
        with self.assertRaises(korva.ModelError) as caught:
            korva.write_model(model, "never-written.inp")
        self.assertEqual(caught.exception.key, "INP00056")
        self.assertIn("/options/pileIncrements is 501", caught.exception.lines[0])
        self.assertFalse(pathlib.Path("never-written.inp").exists())
        result = korva.run(model)
        self.assertEqual((result.ok, result.error_key, result.status), (False, "INP00056", 156))


class Frames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = korva.run(MAIN_EXAMPLE)

    def test_summary_frame_has_one_row_per_load_case(self):
        # Indexed as load_cases and nodes_frame are: by position; the input's numbers in 'case'.
        frame = self.result.summary_frame()
        self.assertEqual(list(frame.index), [0, 1, 2, 3, 4])
        self.assertEqual(list(frame["case"]), [c["case"] for c in self.result.load_cases])
        self.assertEqual(list(frame["case"]), [1, 2, 3, 4, 5])
        for column in ("head_deflection", "max_moment", "max_shear", "head_slope"):
            self.assertIn(column, frame.columns)
        for i, case in enumerate(self.result.load_cases):
            self.assertEqual(frame.iloc[i]["head_deflection"], case["summary"]["head_deflection"])
            self.assertEqual(frame.loc[i, "max_moment"], case["summary"]["max_moment"])
            self.assertEqual(frame.loc[i, "max_moment"],
                             self.result.nodes_frame(i)["moment"].abs().max()
                             * np.sign(case["summary"]["max_moment"]))

    def test_nodes_frame_is_the_node_table(self):
        for i, case in enumerate(self.result.load_cases):
            frame = self.result.nodes_frame(i)
            self.assertEqual(len(frame), 101)
            for column in ("depth", "deflection", "moment", "shear", "soil_reaction"):
                np.testing.assert_array_equal(frame[column].to_numpy(), case["nodes"][column])


if __name__ == "__main__":
    unittest.main()
