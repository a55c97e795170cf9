#!/usr/bin/env python3
"""Tests of check_floors.py: the repository passes, and copies of it with one include that breaks
the floors fail and name the include."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
CHECK = os.path.join(HERE, "check_floors.py")


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class RepositoryCopy(unittest.TestCase):
    """A copy of the repository's C++ files and CMakeLists.txt in a temporary folder."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for directory, dirs, files in os.walk(REPO):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
            for name in files:
                if name.endswith((".cpp", ".hpp", ".h")):
                    rel = os.path.relpath(os.path.join(directory, name), REPO)
                    os.makedirs(os.path.join(self.root, os.path.dirname(rel)), exist_ok=True)
                    shutil.copy(os.path.join(REPO, rel), os.path.join(self.root, rel))
        shutil.copy(os.path.join(REPO, "CMakeLists.txt"), self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def add_include(self, file, header):
        with open(os.path.join(self.root, file), "a", encoding="utf-8") as text:
            text.write(f'\n#include "{header}"\n')

    def test_the_copy_passes(self):
        code, out = run_check(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("0: diagnostics model results text", out)

    def test_ground_including_the_top_fails(self):
        self.add_include("model/codes.hpp", "engine/run_sequence.hpp")
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("folders that include each other:", out)
        self.assertIn("  model -> engine:", out)
        self.assertIn('model/codes.hpp', out)
        self.assertIn('#include "engine/run_sequence.hpp"', out)

    def test_two_subsystems_including_each_other_fail(self):
        self.add_include("pile/node_grid.cpp", "lateral/fd_solver.hpp")
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("  pile -> lateral:", out)
        self.assertIn("  lateral -> pile:", out)

    def test_engine_including_a_layer_above_fails(self):
        # A new layer above the engine, whose name the check has never seen.
        os.makedirs(os.path.join(self.root, "desktop"))
        with open(os.path.join(self.root, "desktop", "window.hpp"), "w", encoding="utf-8") as f:
            f.write('#pragma once\n#include "model/analysis_model.hpp"\n')
        self.add_include("input/input_file.cpp", "desktop/window.hpp")
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("engine folder input includes desktop, a layer above the engine", out)


    def test_numerical_folder_including_the_run_record_fails(self):
        self.add_include("pycurves/soft_clay.cpp", "run/run.hpp")
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("numerical folder pycurves includes run, which holds the whole run", out)
        self.assertIn('pycurves/soft_clay.cpp', out)


class SmallTrees(unittest.TestCase):
    def tree(self, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for path, text in files.items():
            os.makedirs(os.path.join(tmp.name, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(tmp.name, path), "w", encoding="utf-8") as f:
                f.write(text)
        return tmp.name

    def test_cycle_through_three_folders_names_all_of_them(self):
        root = self.tree({"a/a.hpp": '#include "b/b.hpp"\n', "b/b.hpp": '#include "c/c.hpp"\n',
                          "c/c.hpp": '  #  include "a/a.hpp"\n', "d/d.cpp": '#include "a/a.hpp"\n'})
        code, out = run_check(root)
        self.assertEqual(code, 1, out)
        self.assertIn("folders that include each other: a b c\n", out)
        self.assertNotIn(" d ", out)

    def test_own_folder_system_and_unknown_includes_are_no_edges(self):
        root = self.tree({"a/a.cpp": '#include "a/a.hpp"\n#include "a.hpp"\n#include <b/b.hpp>\n'
                                     '#include "fmt/format.h"\n// #include "b/b.hpp" in a comment\n',
                          "a/a.hpp": "", "b/b.hpp": '#include "a/a.hpp"\n'})
        code, out = run_check(root)
        self.assertEqual(code, 0, out)
        self.assertIn("  0: a\n  1: b\n", out)


if __name__ == "__main__":
    unittest.main()
