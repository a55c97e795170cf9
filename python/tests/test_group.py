"""Tests of korva.run_group: the keys of its results against the report of the same group run
by the korva command, the cap's equilibrium from the returned head values, and its errors."""
import copy
import json
import math
import os
import pathlib
import subprocess
import tempfile
import unittest

import jsonschema
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import korva

SOURCE = pathlib.Path(os.environ["KORVA_SOURCE_DIR"])
EXAMPLE = SOURCE / "examples" / "pile_group_3x3.group.json"
# A small group (two piles, one load case) for the mutations, which run it many times.
SMALL = json.loads(EXAMPLE.read_text())
SMALL["piles"] = SMALL["piles"][::5]
SMALL["loadCases"] = SMALL["loadCases"][1:2]
LEAVES = []


def _leaves(value, path):
    if isinstance(value, dict):
        for key, item in value.items():
            _leaves(item, path + [key])
    elif isinstance(value, list):
        for index, item in enumerate(value):
            _leaves(item, path + [index])
    else:
        LEAVES.append(path)


_leaves(SMALL, [])
ODD_VALUES = st.sampled_from([None, True, "fixed", "curves", [], {}, 0, -1, 1e30, -1e30, 1e308,
                              float("inf"), 2**40, 0.5, -45.5, 45.0])


class RunGroupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.document = json.loads(EXAMPLE.read_text())
        cls.result = korva.run_group(cls.document)

    def test_cap_and_head_values_balance_the_loads(self):
        r = self.result
        self.assertTrue(r.ok)
        self.assertEqual(len(r.load_cases), len(self.document["loadCases"]))
        for case in r.load_cases:
            self.assertEqual(sorted(case["cap"]), ["horizontal", "rotation", "vertical"])
            h = v = m = 0.0
            for pile, head in zip(r.piles, case["piles"]):
                b, x = pile["batter"], pile["position"]
                horizontal = head["shear"] * math.cos(b) + head["axial_force"] * math.sin(b)
                vertical = -head["shear"] * math.sin(b) + head["axial_force"] * math.cos(b)
                h, v, m = h + horizontal, v + vertical, m + vertical * x + head["moment"]
                self.assertEqual(len(head["nodes"]["depth"]), len(head["nodes"]["moment"]))
                self.assertGreater(head["axial_displacement"], 0.0)
            scale = max(abs(case["load"]["horizontal"]), abs(case["load"]["vertical"]))
            self.assertAlmostEqual(h, case["load"]["horizontal"], delta=1e-6 * scale)
            self.assertAlmostEqual(v, case["load"]["vertical"], delta=1e-6 * scale)
            self.assertAlmostEqual(m, case["load"]["moment"], delta=1e-6 * scale * 72.0)

    def test_same_cap_displacements_as_the_command_and_from_a_path(self):
        with tempfile.TemporaryDirectory() as folder:
            done = subprocess.run([os.environ["KORVA_CLI"], str(EXAMPLE), "-o", folder],
                                  capture_output=True, text=True, check=False)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            results = json.loads(
                (pathlib.Path(folder) / "pile_group_3x3.group.results.json").read_text())
        from_path = korva.run_group(str(EXAMPLE))
        for mine, theirs, again in zip(self.result.load_cases, results["loadCases"],
                                       from_path.load_cases):
            for key in ("horizontal", "vertical", "rotation"):
                self.assertEqual(mine["cap"][key], theirs["cap"][key])
                self.assertEqual(mine["cap"][key], again["cap"][key])

    def test_example_follows_the_published_schema(self):
        schemas = {name: json.loads((SOURCE / "schema" / name).read_text())
                   for name in ("korva-group.schema.json", "korva-model.schema.json")}
        group = schemas["korva-group.schema.json"]
        jsonschema.Draft202012Validator.check_schema(group)
        resolver = jsonschema.RefResolver(base_uri=group["$id"], referrer=group, store={
            s["$id"]: s for s in schemas.values()})
        validator = jsonschema.Draft202012Validator(group, resolver=resolver)
        validator.validate(self.document)
        bad = copy.deepcopy(self.document)
        bad["model"]["loading"] = {"loadCases": []}
        bad["piles"][0]["head"] = "hinged"
        self.assertEqual(len(list(validator.iter_errors(bad))), 2)

    def test_bad_document_raises_model_error_and_overload_fails_its_case(self):
        bad = copy.deepcopy(self.document)
        bad["piles"][0]["head"] = "hinged"
        with self.assertRaises(korva.ModelError) as raised:
            korva.run_group(bad)
        self.assertEqual(raised.exception.key, "INP00037")
        heavy = copy.deepcopy(self.document)
        heavy["loadCases"] = [{"horizontal": 0.0, "vertical": 1.0e8, "moment": 0.0}]
        r = korva.run_group(heavy)
        self.assertFalse(r.ok)
        self.assertEqual((r.status, r.error_key), (240, "RUN00040"))
        self.assertIn("load case 1", r.error_lines[0])
        with self.assertRaises(TypeError):
            korva.run_group(42)


class RunGroupPropertiesTest(unittest.TestCase):
    @settings(max_examples=40, derandomize=True, database=None, deadline=None,
              suppress_health_check=[HealthCheck.too_slow])
    @given(st.lists(st.tuples(st.sampled_from(LEAVES), ODD_VALUES | st.floats(-1e7, 1e7)),
                    min_size=1, max_size=3))
    def test_mutated_groups_run_fail_or_raise_model_error(self, changes):
        document = copy.deepcopy(SMALL)
        for path, value in changes:
            target = document
            for step in path[:-1]:
                target = target[step]
            target[path[-1]] = value
        try:
            r = korva.run_group(document)
        except korva.ModelError as error:
            self.assertRegex(error.key, r"^INP\d{5}$")
            return
        self.assertIn(r.status, (0, 240))
        if not r.ok:
            self.assertEqual(r.error_key, "RUN00040")


if __name__ == "__main__":
    unittest.main()
