"""Studies of many runs: `run_many` analyses a list of inputs on local threads or on a Dask
cluster and returns one `Result` per input, in input order.

An item is a path (str or os.PathLike) of an input file, an input text wrapped as `Text`, or a
model dict (the JSON model document as a dict, see read_model).
A run that fails is a `Result` whose outcome is 'failed' and whose `error_key` names the error;
it never stops the study. With a `dask.distributed.Client` the items travel to the workers in
chunks: input files are read here, so the workers need the korva package but not the files.
"""
import itertools
import json
import math
import os
import threading

import numpy as np

from . import Result, _engine
from .model import MODEL_NAME, document_text, read_input_bytes
from .rundata import run_data

__all__ = ["Text", "run_many"]

# What a Result keeps of its run: everything, everything but the three output texts, or the
# outcome and the summary of each load case only (no texts, no node arrays). Large studies keep
# less so that their results fit in memory and travel quickly between machines.
KEEP_CHOICES = ("all", "results", "summaries")

# Most runs in a Dask chunk, by what the results keep: a chunk's results travel in one message,
# kept to about 10 MB (a five-case run keeps about 180 kB in all, 40 kB without its texts, 2 kB in
# summaries), since every message is copied several times on its way and fresh memory for large
# ones is slow to come by; and a chunk lost with its worker is run again whole.
MAX_CHUNK = {"all": 50, "results": 100, "summaries": 250}
# Chunks per worker thread when the study is small enough: the last chunks to finish then leave
# little idle time on the other threads.
CHUNKS_PER_THREAD = 4

# An input file that cannot be read ends its run as the engine ends a run whose input data file
# cannot be opened: runtime error 18.
UNREADABLE_STATUS = 218
UNREADABLE_KEY = "RUN00018"


class Text:
    """An input text to analyse, as an item of `run_many`; `name` is the input file name the
    report prints (as in `run_text`).

    >>> korva.Text("KORVAP6", "a.inp")
    korva.Text(7 characters, name='a.inp')
    """

    __slots__ = ("text", "name")

    def __init__(self, text, name="input.inp"):
        if not isinstance(text, (str, bytes)):
            raise TypeError(f"korva.Text holds an input text (str or bytes), not a "
                            f"{type(text).__name__}")
        self.text = text
        self.name = str(name)

    def __getstate__(self):
        return (self.text, self.name)

    def __setstate__(self, state):
        self.text, self.name = state

    def __eq__(self, other):
        if not isinstance(other, Text):
            return NotImplemented
        return (self.text, self.name) == (other.text, other.name)

    def __hash__(self):
        return hash((self.text, self.name))

    def __repr__(self):
        return f"korva.Text({len(self.text)} characters, name={self.name!r})"


def _check_item(index, item):
    """Raises the TypeError of an item that is neither a path, a Text nor a model dict."""
    if isinstance(item, (Text, str, os.PathLike, dict)):
        return
    raise TypeError(f"run_many: item {index} is of type {type(item).__name__}; an item is the "
                    f"path of an input file (str or os.PathLike), an input text as korva.Text "
                    f"or a model dict")


def _model_text(index, model):
    """The model document text of a model dict; a dict that is no JSON data is a wrong item."""
    try:
        return document_text(model)
    except (TypeError, ValueError) as error:
        raise TypeError(f"run_many: item {index} is a dict that is not a model document "
                        f"({error})") from None


def _unreadable(path):
    text = f"**** Runtime Error No. 18 ****\n\nThe input data file {path} cannot be opened."
    message = f"\n\n{text}\n"
    return {"status": UNREADABLE_STATUS, "failed": True, "error_key": UNREADABLE_KEY,
            "error_text": text, "error_note": "", "error_line": None, "error_line_text": None,
            "warnings": [], "units": "general", "load_cases": [], "report": "", "plot": "",
            "message": message}


def _trimmed(data, keep):
    """The run's data without what `keep` leaves out (None in place of the texts)."""
    if keep == "all":
        return data
    data["report"] = data["plot"] = data["message"] = data["input_text"] = None
    if keep == "summaries":
        data["load_cases"] = [{"case": c["case"], "summary": c["summary"]}
                              for c in data["load_cases"]]
    return data


def _read_input(path):
    """The bytes of an input file (the engine reads its input as bytes), or None."""
    try:
        return read_input_bytes(path)
    except OSError:
        return None


def _run_item(index, item, keep):
    """Runs one item; an input file that cannot be read gives a failed Result."""
    portable = _portable(index, item, keep)
    if isinstance(portable, Result):
        return portable
    return Result(_trimmed(run_data(_engine.run_text(portable.text, portable.name)), keep))


def _packed_nodes(nodes):
    """True when a load case's node arrays can travel in a chunk's one buffer."""
    arrays = list(nodes.values())
    return bool(arrays) and all(
        isinstance(a, np.ndarray) and a.dtype == np.float64 and a.ndim == 1
        and len(a) == len(arrays[0]) for a in arrays)


def _pack(results):
    """A chunk's results for the journey to the caller. The node arrays of all its load cases
    travel as one array (pickled one by one, the dozens of small arrays of a run cost about a
    fifth of the run itself); each case keeps their offset, node count and names instead."""
    datas, arrays, offset, names = [], [], 0, {}
    for result in results:
        data = dict(result.__getstate__())
        cases = []
        for case in data["load_cases"]:
            nodes = case.get("nodes")
            if nodes is not None and _packed_nodes(nodes):
                count = len(next(iter(nodes.values())))
                keys = names.setdefault(tuple(nodes), tuple(nodes))
                case = dict(case, nodes=(offset, count, keys))
                arrays.extend(nodes.values())
                offset += count * len(keys)
            cases.append(case)
        data["load_cases"] = cases
        datas.append(data)
    return datas, (np.concatenate(arrays) if arrays else np.empty(0))


def _unpack(packed):
    """The Results of a packed chunk; their node arrays are views of the chunk's one array."""
    datas, buffer = packed
    if not buffer.flags.writeable:
        buffer = buffer.copy()
    for data in datas:
        for case in data["load_cases"]:
            if isinstance(case.get("nodes"), tuple):
                offset, count, keys = case["nodes"]
                case["nodes"] = {key: buffer[offset + i * count:offset + (i + 1) * count]
                                 for i, key in enumerate(keys)}
    return [Result(data) for data in datas]


def _run_chunk(items, keep):
    """Runs a chunk of items one after the other on a Dask worker; its results packed."""
    return _pack([_run_item(index, item, keep) for index, item in enumerate(items)])


def _run_on_threads(items, threads, keep):
    """Runs the items on `threads` threads, each taking the next item not yet taken; the engine
    runs without the interpreter lock, so the threads run on every core at once."""
    results = [None] * len(items)
    taken = itertools.count()  # next() of a count is atomic under the interpreter lock
    errors = []

    def work():
        try:
            for index in iter(taken.__next__, None):
                if index >= len(items) or errors:
                    return
                results[index] = _run_item(index, items[index], keep)
        except BaseException as error:  # noqa: B902 - handed to the calling thread
            errors.append(error)

    workers = [threading.Thread(target=work, name=f"korva-run-{i}", daemon=True)
               for i in range(min(threads, len(items)))]
    for worker in workers:
        worker.start()
    try:
        for worker in workers:
            worker.join()
    except BaseException as interrupt:  # Ctrl-C: the threads take no further item
        errors.append(interrupt)
        raise
    if errors:
        raise errors[0]
    return results


def _portable(index, item, keep):
    """The item as a worker on another machine can run it: an input file becomes its text, so
    that the workers need not see the caller's files, and a model dict its document text; an
    input file that cannot be read, its Result."""
    if isinstance(item, Text):
        return item
    if isinstance(item, dict):
        return Text(_model_text(index, item), MODEL_NAME)
    path = os.fspath(item)
    text = _read_input(path)
    if text is None:
        return Result(_trimmed(_unreadable(path), keep))
    return Text(text, path)


def _default_chunk_size(count, threads, keep):
    return max(1, min(MAX_CHUNK[keep], math.ceil(count / (CHUNKS_PER_THREAD * threads))))


def _run_on_client(client, items, chunk_size, keep):
    from distributed import as_completed

    portable = [_portable(index, item, keep) for index, item in enumerate(items)]
    pending = [i for i, p in enumerate(portable) if not isinstance(p, Result)]
    results = [p if isinstance(p, Result) else None for p in portable]
    if not pending:
        return results
    threads = sum(client.nthreads().values()) or 1
    size = chunk_size or _default_chunk_size(len(pending), threads, keep)
    starts = range(0, len(pending), size)
    chunks = [[portable[i] for i in pending[s:s + size]] for s in starts]
    # pure=False: every chunk is its own task, even when two chunks hold the same inputs
    futures = client.map(_run_chunk, chunks, keep=keep, pure=False)
    start_of = {f.key: s for f, s in zip(futures, starts)}
    for future, packed in as_completed(futures, with_results=True):
        s = start_of[future.key]
        for offset, result in enumerate(_unpack(packed)):
            results[pending[s + offset]] = result
        future.release()
    return results


def run_many(items, client=None, threads=None, chunk_size=None, *, keep="all"):
    """Analyses every item and returns one Result per item, in input order.

    :param items: paths of input files (str or os.PathLike), input texts wrapped as
        korva.Text and model dicts (as read_model gives them; run as korva.run runs them).
    :param client: a dask.distributed.Client; the items then run in chunks on its workers
        (each worker needs the korva package). Without a client they run on local threads.
    :param threads: local threads (default: every core); ignored with a client.
    :param chunk_size: items per Dask task (default: about four chunks per worker thread, at
        most 50 items each when all is kept, 100 for 'results', 250 for 'summaries').
    :param keep: 'all' (default), 'results' (no report, plot or message texts: those attributes
        are None) or 'summaries' (also no node arrays: each load case keeps 'case' and
        'summary').

    A run that fails is a Result with outcome 'failed' and its error key, never an exception;
    an input file that cannot be read fails with runtime error 18 ('RUN00018'), a model the
    engine refuses with its input error. An item of another type raises a TypeError naming its
    index before anything runs (a dict that is no JSON data, when its turn comes).

    >>> items = ["examples/soft_clay_elastic_pile.inp", korva.Text("no input", "x.inp")]
    >>> [(r.outcome, r.error_key) for r in korva.run_many(items, threads=2)]
    [('normal', ''), ('failed', 'INP00080')]
    """
    items = list(items)
    for index, item in enumerate(items):
        _check_item(index, item)
    if keep not in KEEP_CHOICES:
        raise ValueError(f"run_many: keep is one of {', '.join(KEEP_CHOICES)}, not {keep!r}")
    if chunk_size is not None and chunk_size < 1:
        raise ValueError("run_many: chunk_size is at least 1")
    if not items:
        return []
    if client is not None:
        return _run_on_client(client, items, chunk_size, keep)
    if threads is None:
        threads = os.cpu_count() or 1
    if threads < 1:
        raise ValueError("run_many: threads is at least 1")
    return _run_on_threads(items, threads, keep)
