"""The field help of the input reference and of korva serve's page: the input errors a description
names are read as the numbers they say, and the check of the field table finds a member whose
symbol and units are missing or disagree with its description."""
import pathlib
import sys
import unittest
from unittest import mock

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import docs_input_reference as reference  # noqa: E402
import model_schema  # noqa: E402


def member(description):
    return [{"type": "number", "description": description}]


class InputErrorsOfDescriptions(unittest.TestCase):
    def test_numbers_lists_and_ranges(self):
        cases = [
            ("Length. Range: above 0 (input error 57).", ["57"]),
            ("Strength. Range: above 0 (input errors 12 to 14, 71); up to 1,250 psf (warnings).",
             ["12", "13", "14", "71"]),
            ("Angle. Range: above 0 (input errors 1, 8, 10); 20 to 48 expected (warnings 302, 303).",
             ["1", "8", "10"]),
            ("Rock. Range: above 0 (input errors 16 and 62).", ["16", "62"]),
            ("A factor with no error of its own; 0.25 to 0.5.", []),
        ]
        for description, numbers in cases:
            with self.subTest(description=description):
                found = reference.input_error_members({"/a/*/x": member(description)})
                self.assertEqual(sorted(found, key=int), sorted(numbers, key=int))
                for number in numbers:
                    self.assertEqual(found[number], ["/a/*/x"])

    def test_the_real_table_names_the_members_of_the_soil_errors(self):
        found = reference.input_error_members(reference.leaves(model_schema.SCHEMA))
        self.assertEqual(found["57"], ["/sections/*/length"])
        self.assertIn("/soilLayers/*/top/undrainedShear", found["71"])
        self.assertNotIn("302", found)


class FieldTableCheck(unittest.TestCase):
    def problems_with(self, labels, description):
        leaves = {"/soilLayers/*/top/cohesion": member(description)}
        with mock.patch.object(reference, "leaves", return_value=leaves), \
                mock.patch.object(model_schema, "FIELD_LABELS", labels), \
                mock.patch.object(model_schema, "FIELD_LABEL_OVERRIDES", {}), \
                mock.patch.object(model_schema, "CODED_MEMBERS", {}):
            return reference.label_problems()

    def test_agreeing_units_pass(self):
        labels = {"cohesion": ("c", ("psf", "kPa"))}
        self.assertEqual(self.problems_with(labels, "Cohesion c (psf / kPa)."), [])

    def test_units_that_disagree_with_the_description(self):
        labels = {"cohesion": ("c", ("psi", "kPa"))}
        self.assertEqual(self.problems_with(labels, "Cohesion c (psf / kPa)."), [
            "/soilLayers/*/top/cohesion: the field table gives psi / kPa, its description psf / kPa"])

    def test_a_member_without_symbol(self):
        self.assertEqual(self.problems_with({}, "Cohesion c (psf / kPa)."), [
            "/soilLayers/*/top/cohesion: no symbol and units in the field table (FIELD_LABELS)"])


class PageFields(unittest.TestCase):
    def test_header_parts_of_a_member(self):
        found = reference.leaves(model_schema.SCHEMA)
        field = reference.page_field("/soilLayers/*/top/unitWeight",
                                     found["/soilLayers/*/top/unitWeight"])
        self.assertEqual((field["symbol"], field["units"]), ("γ′", {"USCS": "pcf", "SI": "kN/m3"}))
        soil = reference.page_field("/soilLayers/*/soilType", found["/soilLayers/*/soilType"])
        self.assertEqual(soil["codes"][0], [1, "SoftClay"])
        self.assertEqual(len(soil["codes"]), 17)
        self.assertNotIn("units", soil)


if __name__ == "__main__":
    unittest.main()
