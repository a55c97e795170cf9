"""Writes the manual's verification tables from what the tests compute.

    python3 scripts/docs_verification.py --tests build/korva_tests OUT.md

Runs the tests that compare the engine with closed forms and independent computations, with
KORVA_VERIFICATION_DIR set so that each records its comparisons (tests/verification_record.hpp),
and lays the recorded rows out as tables. Every number on the page comes from that run; a test
that fails stops the page.
"""
import argparse
import csv
import os
import pathlib
import subprocess
import sys
import tempfile

TESTS = ("*BeamOnElasticFoundation*:MomentCurvature.*:"
         "RockAndStiffnessCriteriaRuns.ElasticSubgradeMatchesTheBeamOnElasticFoundation:"
         "HeadStiffness.LongElasticPileOnConstantModulusMatchesBeamOnElasticFoundation")

TABLES = [
    ("beam_on_elastic_foundation", "The finite-difference solution against the beam on an elastic "
     "foundation",
     "A long elastic pile (EI = 1×10¹⁰ lb-in², L = 1,000 in) on a constant soil modulus of "
     "1,000 lb/in² (λL ≈ 12.6), solved once by the finite-difference solver, against the "
     "closed-form semi-infinite beam on an elastic foundation (Hetényi 1946): a free head under "
     "a shear of 10,000 lb, a free head under a moment of 10⁶ in-lb, and a fixed head under "
     "10,000 lb. The error falls with the square of the increment, as central differences "
     "should."),
    ("whole_run", "A whole run against the beam on an elastic foundation",
     "A whole keyword-file run: a 24 in pipe pile (EI = 29×10⁶ × 2,549.4 lb-in²) 50 ft long "
     "in "
     "an elastic subgrade of 100 pci, head shear 10 kips; the report's values against the "
     "closed form y₀ = 2Vβ/k and M_max = (V/β) e^(-π/4) sin(π/4) at depth π/(4β)."),
    ("head_stiffness", "The pile-head stiffness matrix against the beam on an elastic foundation",
     "The stiffness-matrix analysis of a long elastic pile on a constant modulus against the "
     "inverse of the head flexibilities of the semi-infinite beam: K22 = k/λ, "
     "K23 = K32 = k/(2λ²), K33 = k/(2λ³)."),
    ("moment_curvature", "Moment-curvature against closed forms and an independent computation",
     "The sliced section's curves against the transformed section, against an independent strip "
     "integration with the same material laws, and against the elastic and plastic moments of a "
     "steel pipe (whose curve stops at 1.7 times the yield strain, short of the fully plastic "
     "moment)."),
]


def number(value):
    v = float(value)
    if v == 0.0:
        return "0"
    if abs(v) >= 1e9 or abs(v) < 1e-3:
        return f"{v:.5e}"
    return f"{v:,.6g}"


def difference(computed, reference):
    c, r = float(computed), float(reference)
    if r == 0.0:
        return f"{abs(c):.2e} (absolute)"
    return f"{100.0 * (c - r) / abs(r):+.3f} %"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--tests", type=pathlib.Path, required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, KORVA_VERIFICATION_DIR=folder)
        done = subprocess.run([str(args.tests), f"--gtest_filter={TESTS}", "--gtest_brief=1"],
                              env=env, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"the verification tests failed:\n{done.stdout}\n{done.stderr}")
        parts = ["# Verification tables\n",
                 "Generated when the manual is built: the tests below ran the engine and recorded "
                 "each comparison (`tests/verification_record.hpp`). The tests themselves "
                 "assert the tolerances; these tables show the values.\n"]
        for name, title, intro in TABLES:
            path = pathlib.Path(folder) / f"{name}.tsv"
            if not path.exists():
                sys.exit(f"no rows were recorded for {name}: the test did not run")
            parts.append(f"## {title}\n\n{intro}\n")
            parts.append("| case | quantity | Korva | reference | difference | unit |\n"
                         "| --- | --- | --- | --- | --- | --- |")
            with path.open() as rows:
                for case, quantity, computed, reference, unit in csv.reader(rows, delimiter="\t"):
                    parts.append(f"| {case} | {quantity} | {number(computed)} | "
                                 f"{number(reference)} | {difference(computed, reference)} | "
                                 f"{unit} |")
            parts.append("")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("\n".join(parts))


if __name__ == "__main__":
    main()
