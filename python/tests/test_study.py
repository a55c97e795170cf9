"""Tests of korva.run_many: on local threads and on a Dask LocalCluster (loopback only), every
result equal to a sequential run and in input order, also when a worker process is killed in the
middle of a study; failed runs as results; pickling; the errors of wrong arguments."""
import copy
import logging
import os
import pathlib
import pickle
import signal
import subprocess
import sys
import threading
import time
import unittest

import numpy as np

import korva

SOURCE = pathlib.Path(os.environ["KORVA_SOURCE_DIR"])
EXAMPLES = SOURCE / "examples"
MAIN_EXAMPLE = EXAMPLES / "soft_clay_elastic_pile.inp"
MAIN_TEXT = MAIN_EXAMPLE.read_text()
MAIN_CASES = """5
1, 1, 15000.0, 0.0, 50000.0, 1
2, 2, 15000.0, 0.0, 50000.0, 1
3, 3, 15000.0, 1.0E9, 50000.0, 1
4, 4, 0.5, 0.0, 50000.0, 1
5, 5, 0.25, 0.0, 50000.0, 1
"""


def one_case(shear_lb):
    """The main example with load case 1 only, under a head shear of `shear_lb`."""
    assert MAIN_CASES in MAIN_TEXT
    return MAIN_TEXT.replace(MAIN_CASES, f"1\n1, 1, {shear_lb}, 0.0, 50000.0, 1\n")


# An input error (load type 7 does not exist) and a run raising warning 302.
INPUT_ERROR_TEXT = MAIN_TEXT.replace("5, 5, 0.25,", "5, 7, 0.25,")
WARNING_TEXT = MAIN_TEXT.replace("1, 0.0, 15.0\n55.0, 400.0, 0.02\n55.0, 600.0, 0.02\n",
                                 "5, 0.0, 15.0\n110.0, 15.0, 50.0\n110.0, 15.0, 50.0\n")
MISSING_FILE = "/nonexistent/pile.inp"


def model_dicts():
    """The main example as a model dict with a stronger upper clay and a larger first shear, and
    one the engine refuses (a load type that does not exist)."""
    edited = korva.read_model(MAIN_EXAMPLE)
    edited["soilLayers"][0]["bottom"]["undrainedShear"] = 750.0
    edited["loading"]["loadCases"][0]["condition1"] = 22000.0
    refused = copy.deepcopy(edited)
    refused["loading"]["loadCases"][1]["loadType"] = "twist"
    return edited, refused


def mixed_items():
    """Paths (str and pathlib), texts, model dicts, input errors, warnings and a file that is
    not there."""
    edited, refused = model_dicts()
    return [str(MAIN_EXAMPLE), korva.Text(one_case(8000.0), "first.inp"),
            korva.Text(INPUT_ERROR_TEXT), EXAMPLES / "si_soft_clay_pipe.inp", edited,
            MISSING_FILE, korva.Text(one_case(12000.0)), korva.Text(WARNING_TEXT, "warned.inp"),
            refused, str(EXAMPLES / "lrfd_drilled_shaft.inp"), korva.Text(one_case(16000.0))]


def run_sequentially(item):
    """What one item gives when analysed on its own by korva.run or korva.run_text."""
    if isinstance(item, korva.Text):
        return korva.run_text(item.text, item.name)
    return korva.run(item)  # a path or a model dict


def expected_results(items):
    results = []
    for item in items:
        if not isinstance(item, dict) and str(item) == MISSING_FILE:
            results.append(None)  # korva.run raises; run_many gives a failed result
        else:
            results.append(run_sequentially(item))
    return results


def undated(report):
    return [line for line in report.splitlines() if "Date:" not in line]


class StudyAssertions(unittest.TestCase):
    def assert_same_run(self, got, want, index, texts=True, nodes=True):
        where = f"item {index}"
        self.assertEqual((got.status, got.outcome, got.error_key, got.warnings, got.units),
                         (want.status, want.outcome, want.error_key, want.warnings, want.units),
                         where)
        self.assertEqual(len(got.load_cases), len(want.load_cases), where)
        for g, w in zip(got.load_cases, want.load_cases):
            self.assertEqual((g["case"], g["summary"]), (w["case"], w["summary"]), where)
            if nodes:
                self.assertEqual(g["nodes"].keys(), w["nodes"].keys(), where)
                for key in w["nodes"]:
                    np.testing.assert_array_equal(g["nodes"][key], w["nodes"][key], where)
            else:
                self.assertNotIn("nodes", g, where)
        if texts:
            self.assertEqual((got.plot, got.message), (want.plot, want.message), where)
            self.assertEqual(undated(got.report), undated(want.report), where)
        else:
            self.assertEqual((got.report, got.plot, got.message), (None, None, None), where)

    def assert_missing_file_result(self, result, texts=True, nodes=True):
        self.assertEqual((result.status, result.ok, result.outcome, result.error_key),
                         (218, False, "failed", "RUN00018"))
        self.assertEqual(result.load_cases, [])
        if texts:
            self.assertIn(f"The input data file {MISSING_FILE} cannot be opened.",
                          result.message)
        else:
            self.assertIsNone(result.message)

    def assert_study(self, items, results, want, **kept):
        self.assertEqual(len(results), len(items))
        for index, (got, expected) in enumerate(zip(results, want)):
            if expected is None:
                self.assert_missing_file_result(got, **kept)
            else:
                self.assert_same_run(got, expected, index, **kept)


class LocalStudy(StudyAssertions):
    @classmethod
    def setUpClass(cls):
        cls.items = mixed_items()
        cls.want = expected_results(cls.items)

    def test_the_mix_of_items_is_what_the_test_means(self):
        outcomes = [(r.outcome, r.error_key) if r else "unreadable" for r in self.want]
        self.assertEqual(outcomes, [("normal", ""), ("normal", ""), ("failed", "INP00082"),
                                    ("normal", ""), ("normal", ""), "unreadable",
                                    ("normal", ""), ("warnings", ""), ("failed", "INP00082"),
                                    ("warnings", ""), ("normal", "")])
        # the edited dict is analysed as edited: its first head shear is 22 kips
        self.assertEqual(self.want[4].load_cases[0]["summary"]["condition1"], 22000.0)

    def test_threads_give_sequential_results_in_input_order(self):
        for threads in (1, 2, 3, 16):
            with self.subTest(threads=threads):
                self.assert_study(self.items, korva.run_many(self.items, threads=threads),
                                  self.want)

    def test_default_threads_and_any_iterable(self):
        self.assert_study(self.items, korva.run_many(iter(self.items)), self.want)

    def test_kept_parts(self):
        self.assert_study(self.items, korva.run_many(self.items, keep="results"), self.want,
                          texts=False)
        self.assert_study(self.items, korva.run_many(self.items, keep="summaries"), self.want,
                          texts=False, nodes=False)

    def test_empty_list(self):
        self.assertEqual(korva.run_many([]), [])

    def test_wrong_item_type_names_its_index(self):
        for bad, type_name in ((3.5, "float"), (b"KORVAP6", "bytes"), (None, "NoneType"),
                               (["a.inp"], "list")):
            with self.subTest(bad=bad):
                items = [str(MAIN_EXAMPLE), korva.Text(MAIN_TEXT), bad]
                with self.assertRaisesRegex(TypeError, rf"item 2 is of type {type_name}\b"):
                    korva.run_many(items)

    def test_dict_that_is_no_json_data(self):
        edited, _ = model_dicts()
        edited["title"] = {"a set"}
        with self.assertRaisesRegex(TypeError, r"item 1 is a dict that is not a model document"):
            korva.run_many([korva.Text(MAIN_TEXT), edited], threads=1)

    def test_wrong_arguments(self):
        for kwargs in ({"keep": "nodes"}, {"threads": 0}, {"chunk_size": 0}):
            with self.subTest(**kwargs), self.assertRaises(ValueError):
                korva.run_many([korva.Text(MAIN_TEXT)], **kwargs)
        with self.assertRaises(TypeError):
            korva.Text(12)

    def test_results_and_texts_pickle(self):
        results = korva.run_many(self.items)
        for index, result in enumerate(results):
            copy = pickle.loads(pickle.dumps(result))
            if self.want[index] is None:
                self.assert_missing_file_result(copy)
            else:
                self.assert_same_run(copy, self.want[index], index)
        text = korva.Text(MAIN_TEXT, "main.inp")
        self.assertEqual(pickle.loads(pickle.dumps(text)), text)

    def test_first_runs_on_two_threads_of_a_fresh_interpreter(self):
        # The first arrays made on two threads at once once deadlocked the module.
        script = ("import sys, korva\n"
                  "rs = korva.run_many([korva.Text(sys.stdin.read())] * 2, threads=2)\n"
                  "print(*[r.outcome for r in rs])\n")
        done = subprocess.run([sys.executable, "-c", script], input=MAIN_TEXT, text=True,
                              capture_output=True, timeout=120, check=True)
        self.assertEqual(done.stdout.split(), ["normal", "normal"])


def scheduler_tasks_done(dask_scheduler):
    """Tasks whose results the scheduler holds (run on the scheduler by client.run_on_scheduler)."""
    return sum(1 for task in dask_scheduler.tasks.values() if task.state == "memory")


class ClusterStudy(StudyAssertions):
    """A LocalCluster of two worker processes on the loopback interface, one thread each."""

    @classmethod
    def setUpClass(cls):
        from distributed import Client, LocalCluster

        logging.getLogger("distributed").setLevel(logging.CRITICAL)
        cls.cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                   host="127.0.0.1", dashboard_address="127.0.0.1:0",
                                   worker_dashboard_address="127.0.0.1:0")
        cls.client = Client(cls.cluster)
        cls.items = mixed_items()
        cls.want = expected_results(cls.items)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def test_cluster_gives_sequential_results_in_input_order(self):
        for chunk_size in (None, 1, 2, 100):
            with self.subTest(chunk_size=chunk_size):
                results = korva.run_many(self.items, client=self.client, chunk_size=chunk_size)
                self.assert_study(self.items, results, self.want)

    def test_kept_parts_on_the_cluster(self):
        results = korva.run_many(self.items, client=self.client, keep="summaries", chunk_size=3)
        self.assert_study(self.items, results, self.want, texts=False, nodes=False)

    def test_empty_list_and_only_unreadable_files(self):
        self.assertEqual(korva.run_many([], client=self.client), [])
        results = korva.run_many([MISSING_FILE, MISSING_FILE], client=self.client)
        self.assertEqual(len(results), 2)
        for result in results:
            self.assert_missing_file_result(result)

    def test_wrong_item_type_with_a_client(self):
        with self.assertRaisesRegex(TypeError, r"item 1 is of type int\b"):
            korva.run_many([str(MAIN_EXAMPLE), 7], client=self.client)
        with self.assertRaisesRegex(TypeError, r"item 0 is a dict that is not a model document"):
            korva.run_many([{"title": {1.5}}], client=self.client)

    def test_killed_worker_loses_nothing(self):
        shears = [4000.0 + 500.0 * i for i in range(20)]
        distinct = [korva.Text(one_case(v), f"v{v:g}.inp") for v in shears]
        want = [run_sequentially(item) for item in distinct]
        items = distinct * 100  # 2000 runs in 200 chunks of 10
        pids = self.client.run(os.getpid)
        study = {}

        def run_study():
            study["results"] = korva.run_many(items, client=self.client, chunk_size=10,
                                              keep="results")

        runner = threading.Thread(target=run_study)
        runner.start()
        deadline = time.monotonic() + 120
        while self.client.run_on_scheduler(scheduler_tasks_done) == 0:
            self.assertLess(time.monotonic(), deadline, "no chunk finished")
            time.sleep(0.01)
        busy = [address for address, keys in self.client.processing().items() if keys]
        victim = pids[busy[0] if busy else next(iter(pids))]
        self.assertTrue(runner.is_alive(), "the study ended before a worker could be killed")
        os.kill(victim, signal.SIGKILL)
        runner.join(300)
        self.assertFalse(runner.is_alive())
        self.assertNotIn(victim, self.client.run(os.getpid).values())
        results = study["results"]
        self.assertEqual(len(results), len(items))
        for index, result in enumerate(results):
            self.assert_same_run(result, want[index % len(distinct)], index, texts=False)


if __name__ == "__main__":
    unittest.main()
