"""The scan of the engine's message keys finds a key however a stage issues it: copies of the
sources get a new error by each of the ways the engine issues one, and the scan must list it."""
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from engine_messages import ScanError, scan  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["model", "text", "report", "run", "output", "pile", "section", "pycurves", "lrfd",
           "lateral", "input", "engine", "jsonmodel"]


class ScanFindsEveryWay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = pathlib.Path(tempfile.mkdtemp())
        shutil.copy(ROOT / "CMakeLists.txt", cls.tree)
        for folder in FOLDERS:
            shutil.copytree(ROOT / folder, cls.tree / folder)
        cls.source = cls.tree / "lateral" / "load_case.cpp"
        cls.original = cls.source.read_text()
        cls.before = scan(cls.tree)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tree)

    def added(self, code):
        """The keys the scan finds once `code` is added to a source file, beyond those before."""
        self.source.write_text(self.original + "\nnamespace korva {\n" + code + "\n}\n")
        try:
            return set(scan(self.tree)) - set(self.before)
        finally:
            self.source.write_text(self.original)

    def test_each_way_of_issuing_a_key(self):
        cases = {
            "void f(Run& run) { fail_input(run, 42); }": {"INP00042"},
            "void f(Run& run) { fail_runtime(run, 77); }": {"RUN00077"},
            "constexpr int kNewSoilError = 43;\n"
            "void f(Run& run) { fail_input(run, kNewSoilError); }": {"INP00043"},
            "[[noreturn]] void fail_new(Run& run, double x, int number) {\n"
            "  fail_runtime(run, number);\n}\n"
            "void f(Run& run) { fail_new(run, 1.0, 78); }": {"RUN00078"},
            'void f(Run& run) { fail_run(run, "RUN00079", 279); }': {"RUN00079"},
            "void f(Run& run) { stop_run(run, 250); }": {"code 250"},
            "void f(Run& run) { record_warning(run, -kNewWarning); }\n"
            "constexpr int kNewWarning = 390;": {"W390"},
        }
        for code, keys in cases.items():
            with self.subTest(code=code):
                self.assertEqual(self.added(code), keys)

    def test_a_code_it_cannot_resolve_stops_the_scan(self):
        with self.assertRaises(ScanError):
            self.added("void f(Run& run, int i) { fail_input(run, i * 2); }")


if __name__ == "__main__":
    unittest.main()
