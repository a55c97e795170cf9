"""Runs per second of the Python module on the main example, on one thread and on a thread pool,
and its per-run overhead over the engine alone (the in-memory run of bench/run_bench.cpp).

    PYTHONPATH=build/python python3 bench/python_throughput.py [COUNT] [THREADS]
"""
import concurrent.futures
import json
import pathlib
import subprocess
import sys
import time

import korva

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXT = (ROOT / "examples" / "soft_clay_elastic_pile.inp").read_text()


def engine_alone_seconds():
    """CPU time of one in-memory run of the engine itself, from the C++ benchmark."""
    out = subprocess.run([str(ROOT / "build" / "korva_bench"),
                          "--benchmark_filter=BM_RunSoftClayInMemory$",
                          "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    runs = json.loads(out)["benchmarks"]
    median = next(b for b in runs if b["aggregate_name"] == "median")
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[median["time_unit"]]
    return median["cpu_time"] * scale


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    threads = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    single = min(200, count)
    start = time.process_time()
    for _ in range(single):
        korva.run_text(TEXT)
    module = (time.process_time() - start) / single
    alone = engine_alone_seconds()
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
