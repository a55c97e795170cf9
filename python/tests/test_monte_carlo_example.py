"""Tests of examples/python/monte_carlo.py: its statistics against hand computation, and a short
run on a LocalCluster whose printed probability is the count of a local rerun of the same
samples."""
import importlib.util
import math
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

import numpy as np

import korva

SOURCE = pathlib.Path(os.environ["KORVA_SOURCE_DIR"])
SCRIPT = SOURCE / "examples" / "python" / "monte_carlo.py"


def load_example():
    spec = importlib.util.spec_from_file_location("monte_carlo", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Statistics(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.mc = load_example()

    def test_wilson_interval(self):
        # 10 of 100: p = 0.1, centre (0.1 + z^2/200) / (1 + z^2/100) = 0.11480, half width
        # z sqrt(0.0009 + z^2/40000) / (1 + z^2/100) = 0.05957
        low, high = self.mc.wilson_interval(10, 100)
        self.assertAlmostEqual(low, 0.05523, places=5)
        self.assertAlmostEqual(high, 0.17437, places=5)
        # none of 50: the interval starts at 0 and reaches z^2 / (n + z^2)
        low, high = self.mc.wilson_interval(0, 50)
        self.assertAlmostEqual(low, 0.0, places=12)
        self.assertAlmostEqual(high, 3.841459 / 53.841459, places=6)

    def test_lognormal_has_the_asked_mean_and_cov(self):
        rng = np.random.default_rng(7)
        x = self.mc.lognormal(rng, 400.0, 0.3, 400000)
        self.assertAlmostEqual(x.mean() / 400.0, 1.0, delta=0.003)
        self.assertAlmostEqual(x.std() / x.mean(), 0.3, delta=0.003)
        # ln x is normal with variance ln(1 + cov^2)
        self.assertAlmostEqual(np.log(x).std(), math.sqrt(math.log(1.09)), delta=0.002)

    def test_sample_model_scales_the_clay_and_keeps_one_case(self):
        model = korva.read_model(SOURCE / "examples" / "soft_clay_elastic_pile.inp")
        r = korva.run(self.mc.sample_model(model, 800.0, 20000.0))
        self.assertTrue(r.ok)
        self.assertEqual(len(r.load_cases), 1)
        self.assertEqual(r.load_cases[0]["summary"]["condition1"], 20000.0)
        self.assertEqual(model["loading"]["loadCases"][0]["condition1"], 15000.0)  # untouched
        base = korva.run(model)
        for strength in ("  800.000", " 2400.000"):  # 400 and 1200 psf doubled
            self.assertIn(strength, r.report)
            self.assertNotIn(strength, base.report)


class ShortRun(unittest.TestCase):
    def test_printed_probability_is_the_count_of_the_samples(self):
        samples, limit, seed = 300, 0.45, 11
        with tempfile.TemporaryDirectory() as tmp:
            png = pathlib.Path(tmp) / "hist.png"
            done = subprocess.run(
                [sys.executable, str(SCRIPT), "--samples", str(samples), "--limit", str(limit),
                 "--seed", str(seed), "--workers", "1", "--output", str(png)],
                capture_output=True, text=True, timeout=300, check=True)
            self.assertEqual(png.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        found = re.search(r"P\(head deflection > 0\.45 in\) = (\S+), 95 % confidence interval "
                          r"(\S+) to (\S+)", done.stdout)
        self.assertIsNotNone(found, done.stdout)
        self.assertIn(f"{samples} runs in", done.stdout)

        # the same samples, drawn in the same order, analysed here on local threads
        mc = load_example()
        rng = np.random.default_rng(seed)
        strengths = mc.lognormal(rng, 400.0, 0.3, samples)
        shears = rng.normal(15000.0, 3000.0, samples)
        model = korva.read_model(SOURCE / "examples" / "soft_clay_elastic_pile.inp")
        results = korva.run_many([mc.sample_model(model, su, v)
                                  for su, v in zip(strengths, shears)], keep="summaries")
        hits = sum(1 for r in results
                   if not r.ok or abs(r.load_cases[0]["summary"]["head_deflection"]) > limit)
        low, high = mc.wilson_interval(hits, samples)
        self.assertGreater(hits, 0)
        self.assertLess(hits, samples)
        self.assertEqual(found.groups(), (f"{hits / samples:.4f}", f"{low:.4f}", f"{high:.4f}"))


class ExampleArguments(unittest.TestCase):
    def test_help_prints_usage_and_writes_nothing(self):
        for script in sorted((SOURCE / "examples" / "python").glob("*.py")):
            with tempfile.TemporaryDirectory() as tmp:
                done = subprocess.run([sys.executable, str(script), "--help"], cwd=tmp,
                                      capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertTrue(done.stdout.startswith("usage: "), done.stdout)
                self.assertIn("--output", done.stdout)
                self.assertEqual(os.listdir(tmp), [], script.name)
            wrong = subprocess.run([sys.executable, str(script), "--no-such-option"],
                                   capture_output=True, text=True, timeout=60)
            self.assertEqual(wrong.returncode, 2, script.name)


if __name__ == "__main__":
    unittest.main()
