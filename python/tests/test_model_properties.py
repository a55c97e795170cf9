"""Property-based tests of the model functions: dicts mutated from valid models (values of the
wrong type, members removed and added, huge and non-finite numbers, deep nesting) either run, or
give a failed Result or a korva.ModelError with its key; never a crash, a hang or another
exception. And inputs beyond the largest input (16 MiB), whatever they are, refused with
INP00040 by every function that reads a file or a text."""
import copy
import datetime
import json
import math
import os
import pathlib
import re
import signal
import sys
import tempfile
import threading
import time
import unittest

from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import korva

SOURCE = pathlib.Path(os.environ["KORVA_SOURCE_DIR"])
BASES = [korva.read_model(SOURCE / "examples" / name)
         for name in ("minimal_pile.inp", "soft_clay_elastic_pile.inp", "user_ei_shaft.inp",
                      "lrfd_drilled_shaft.inp")]
KEY = re.compile(r"^(INP|RUN)\d{5}$")
INPUT_KEY = re.compile(r"^INP\d{5}$")
# More examples locally: KORVA_HYPOTHESIS_EXAMPLES=2000.
EXAMPLES = int(os.environ.get("KORVA_HYPOTHESIS_EXAMPLES", "60"))
PROPERTIES = settings(max_examples=EXAMPLES, derandomize=True, database=None,
                      deadline=datetime.timedelta(seconds=30),
                      suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large])


def _member_names(schema):
    names, pending = set(), [schema]
    while pending:
        item = pending.pop()
        if isinstance(item, dict):
            names.update(item.get("properties", {}))
            pending.extend(item.values())
        elif isinstance(item, list):
            pending.extend(item)
    return sorted(names)


MEMBER_NAMES = _member_names(korva.model_schema())
HUGE = [1e308, -1e308, math.inf, -math.inf, math.nan, 10**30 + 1, 2**31, -2**31 - 1, 2**63,
        -2**63 - 1, 2**64, 10**400, 5e-324, 1.0000000000000002e30, -0.0]
NESTING = [2, 63, 64, 65, 200, 900]
JSON_VALUES = st.recursive(
    st.none() | st.booleans() | st.integers() | st.floats() | st.text(max_size=20),
    lambda inner: st.lists(inner, max_size=3) | st.dictionaries(st.text(max_size=10), inner,
                                                                max_size=3),
    max_leaves=8)


def _spots(model):
    """Every (container, key) of the model, found without recursion."""
    spots, pending = [], [model]
    while pending:
        container = pending.pop()
        keys = container.keys() if isinstance(container, dict) else range(len(container))
        for key in keys:
            spots.append((container, key))
            if isinstance(container[key], (dict, list)):
                pending.append(container[key])
    return spots


def _nested(value, depth, draw):
    for _ in range(depth):
        value = [value] if draw(st.booleans()) else {"x": value}
    return value


def _mutate(model, draw):
    spots = _spots(model)  # drawn by index: a drawn container would be shown, deep nesting and all
    container, key = spots[draw(st.integers(0, len(spots) - 1))]
    kind = draw(st.sampled_from(["replace", "remove", "add", "huge", "nest"]))
    if kind == "replace":
        container[key] = draw(JSON_VALUES)
    elif kind == "remove":
        del container[key]
    elif kind == "add":
        target = container[key]
        value = draw(JSON_VALUES)
        if isinstance(target, dict):
            target[draw(st.sampled_from(MEMBER_NAMES) | st.text(max_size=8))] = value
        elif isinstance(target, list):
            target.append(value)
        else:
            container[key] = [target, value]
    elif kind == "huge":
        container[key] = draw(st.sampled_from(HUGE))
    else:
        container[key] = _nested(container[key], draw(st.sampled_from(NESTING)), draw)


@st.composite
def mutated_models(draw):
    model = copy.deepcopy(draw(st.sampled_from(BASES)))
    for _ in range(draw(st.integers(1, 3))):
        _mutate(model, draw)
    return model


def _document_file(model, folder):
    """The model written as a file by Python's own json (its recursion allowed deep enough for
    the deepest nesting drawn)."""
    limit = sys.getrecursionlimit()
    sys.setrecursionlimit(20000)
    try:
        text = json.dumps(model)
    finally:
        sys.setrecursionlimit(limit)
    path = pathlib.Path(folder) / "model.json"
    path.write_text(text)
    return path


class MutatedModels(unittest.TestCase):
    def check_result(self, result):
        self.assertIsInstance(result, korva.Result)
        if result.ok:
            self.assertEqual(result.error_key, "")
        else:
            self.assertRegex(result.error_key, KEY)
            self.assertGreater(result.status, 100)

    def check_refusal(self, error):
        self.assertRegex(error.key, INPUT_KEY)
        self.assertTrue(error.lines)

    @PROPERTIES
    @given(mutated_models())
    def test_run_and_run_many_give_results(self, model):
        self.check_result(korva.run(model))
        results = korva.run_many([model, model], threads=2)
        self.assertEqual(len(results), 2)
        for result in results:
            self.check_result(result)
        self.assertEqual(results[0].error_key, results[1].error_key)

    @PROPERTIES
    @given(mutated_models())
    def test_write_and_read_refuse_with_a_key(self, model):
        with tempfile.TemporaryDirectory() as folder:
            for suffix in (".json", ".inp"):
                try:
                    korva.write_model(model, pathlib.Path(folder) / f"out{suffix}")
                except korva.ModelError as error:
                    self.check_refusal(error)
            try:
                read = korva.read_model(_document_file(model, folder))
            except korva.ModelError as error:
                self.check_refusal(error)
            else:
                self.assertIsInstance(read, dict)


class DeepNesting(unittest.TestCase):
    def test_models_nested_too_deep_are_refused_with_input_error_41(self):
        model = copy.deepcopy(BASES[0])
        deep = []
        for _ in range(100_000):  # far beyond Python's own recursion limit
            deep = [deep]
        model["title"] = deep
        with self.assertRaises(korva.ModelError) as refused:
            korva.keyword_text(model)
        self.assertEqual(refused.exception.key, "INP00041")
        self.assertEqual(refused.exception.lines[0], "Problem:  The document nests arrays and "
                         "objects more than 64 levels deep.")
        for result in (korva.run(model), *korva.run_many([model], threads=1)):
            self.assertEqual((result.status, result.error_key), (141, "INP00041"))

    def test_a_model_that_holds_itself_is_refused(self):
        model = copy.deepcopy(BASES[0])
        model["options"]["self"] = model
        self.assertEqual(korva.run(model).error_key, "INP00041")


class WorkBound(unittest.TestCase):
    def test_a_model_dict_keeps_the_work_bound_of_every_run(self):
        slowest = korva.read_model(SOURCE / "tests" / "regressions" / "slowest_load_cases.inp")
        result = korva.run(slowest)
        self.assertEqual((result.status, result.error_key), (232, "RUN00032"))


class _EndlessFifo:
    """A FIFO whose writer writes until the reader closes its end."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path = path
        self.thread = threading.Thread(target=self._write, daemon=True)
        self.thread.start()

    def _write(self):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            try:
                fd = os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError:
                time.sleep(0.005)
        else:
            return
        os.set_blocking(fd, True)
        block = b"x" * 65536
        try:
            while True:
                os.write(fd, block)
        except OSError:
            pass
        finally:
            os.close(fd)

    def join(self):
        self.thread.join(timeout=60)


class InputsBeyondTheLimit(unittest.TestCase):
    def setUp(self):
        signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def sources(self):
        """(what, path, FIFO or None) of every kind of input beyond the limit, made afresh."""
        folder = pathlib.Path(self.folder.name)
        regular = folder / "regular.inp"
        regular.write_bytes(b"KORVAP6\n" + b"x" * (16 * 1024 * 1024 - 7))
        sparse = folder / "sparse.inp"
        with open(sparse, "wb") as f:
            f.truncate(4 << 30)
        yield "regular file", regular, None
        yield "/dev/zero", pathlib.Path("/dev/zero"), None
        yield "sparse file", sparse, None
        fifo_path = folder / "fifo.inp"
        fifo = _EndlessFifo(fifo_path)
        yield "FIFO", fifo_path, fifo

    def test_run_read_model_and_run_many_refuse_them_with_input_error_40(self):
        for call in ("run", "read_model", "run_many"):
            for what, path, fifo in self.sources():
                with self.subTest(call=call, source=what):
                    if call == "run":
                        result = korva.run(path)
                        self.assertEqual((result.status, result.error_key), (140, "INP00040"))
                    elif call == "run_many":
                        (result,) = korva.run_many([path], threads=1)
                        self.assertEqual((result.status, result.error_key), (140, "INP00040"))
                    else:
                        with self.assertRaises(korva.ModelError) as refused:
                            korva.read_model(path)
                        self.assertEqual(refused.exception.key, "INP00040")
                    if fifo:
                        fifo.join()
                        os.unlink(path)

    def test_run_text_refuses_a_text_beyond_the_limit(self):
        result = korva.run_text("KORVAP6\n" + " " * (16 * 1024 * 1024))
        self.assertEqual((result.status, result.error_key), (140, "INP00040"))
        result = korva.run_text("KORVAP6\n" + " " * (16 * 1024 * 1024 - 8))
        self.assertNotEqual(result.error_key, "INP00040")


if __name__ == "__main__":
    unittest.main()
