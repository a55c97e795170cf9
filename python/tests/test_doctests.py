"""The examples in the package's docstrings, run as doctests from the repository's root (the
examples name files under examples/). They are the examples of the manual's API reference."""
import doctest
import os
import pathlib
import unittest

import korva
import korva.frames
import korva.model
import korva.study

SOURCE = pathlib.Path(os.environ.get("KORVA_SOURCE_DIR", pathlib.Path(__file__).parents[2]))


def load_tests(loader, tests, ignore):
    def set_up(test):
        test.globs["korva"] = korva
        test.globs["_cwd"] = os.getcwd()
        os.chdir(SOURCE)

    def tear_down(test):
        os.chdir(test.globs["_cwd"])

    for module in (korva, korva.frames, korva.model, korva.study):
        tests.addTests(doctest.DocTestSuite(module, setUp=set_up, tearDown=tear_down))
    return tests


class EveryPublicNameHasAnExample(unittest.TestCase):
    def test_docstrings_with_examples(self):
        names = [getattr(korva, name) for name in korva.__all__]
        names += [getattr(korva.Result, name) for name in dir(korva.Result)
                  if not name.startswith("_")]
        for item in names:
            with self.subTest(item=getattr(item, "__name__", repr(item))):
                doc = getattr(item, "__doc__", None) or ""
                self.assertIn(">>>", doc)


if __name__ == "__main__":
    unittest.main()
