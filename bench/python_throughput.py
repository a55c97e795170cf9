"""Runs per second of the Python module on the main example, on one thread and on a thread pool,
and its per-run overhead over the engine alone (the in-memory run of bench/run_bench.cpp).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_throughput.py [COUNT] [THREADS]
"""
import concurrent.futures
import json
import pathlib
import statistics
import subprocess
import sys
import time

import korva

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXT = (ROOT / "examples" / "soft_clay_elastic_pile.inp").read_text()


ROUNDS = 7


def engine_alone_seconds():
    """CPU time of one in-memory run of the engine itself, from the C++ benchmark."""
    out = subprocess.run([str(ROOT / "build" / "korva_bench"),
                          "--benchmark_filter=BM_RunSoftClayInMemory$",
                          "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["cpu_time"] * scale


def module_seconds(count):
    """CPU time of one run through the module, over `count` runs."""
    start = time.process_time()
    for _ in range(count):
        korva.run_text(TEXT)
    return (time.process_time() - start) / count


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    threads = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    single = min(200, count)
    # The two are measured in turns and their medians compared, so that a machine whose load
    # changes during the measurement weighs on both alike.
    rounds = [(module_seconds(single), engine_alone_seconds()) for _ in range(ROUNDS)]
    module = statistics.median(m for m, _ in rounds)
    alone = statistics.median(a for _, a in rounds)
    print(f"one thread: {module * 1e3:.3f} ms CPU per run through the module, "
          f"{alone * 1e3:.3f} ms for the engine alone: overhead {100 * (module / alone - 1):.1f} %")
    start = time.perf_counter()
    with concurrent.futures.ThreadPoolExecutor(max_workers=threads) as pool:
        results = list(pool.map(lambda _: korva.run_text(TEXT).status, range(count)))
    wall = time.perf_counter() - start
    assert all(s == 0 for s in results)
    print(f"{count} runs on {threads} threads in {wall:.2f} s: {count / wall:.0f} runs/s")


if __name__ == "__main__":
    main()
