"""Runs per second of korva.run_many on local threads and on a Dask LocalCluster of as many
single-threaded worker processes, measured back to back on the same inputs, for a one-case and a
five-case model (the main example with its first load case only, and the whole main example).

    PYTHONPATH=build/python /usr/bin/python3 bench/study_throughput.py [COUNT] [CORES] [ROUNDS]
        [KEEP]

COUNT runs per measurement (10000), CORES threads and worker processes (2), ROUNDS alternations
of local and cluster (2; the best of each is kept), KEEP what the results keep ('all').
The load average before each measurement is printed: other programs on the machine slow both.
The CPU time of a run counts every process of the study (this one, and the cluster's nannies and
workers), so that it says what the cluster costs even when other programs share the cores.
"""
import math
import os
import pathlib
import sys
import time

import korva

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIVE_CASES = (ROOT / "examples" / "soft_clay_elastic_pile.inp").read_text()
LOAD_CASES = """5
1, 1, 15000.0, 0.0, 50000.0, 1
2, 2, 15000.0, 0.0, 50000.0, 1
3, 3, 15000.0, 1.0E9, 50000.0, 1
4, 4, 0.5, 0.0, 50000.0, 1
5, 5, 0.25, 0.0, 50000.0, 1
"""
ONE_CASE = FIVE_CASES.replace(LOAD_CASES, "1\n1, 1, 15000.0, 0.0, 50000.0, 1\n")


def cpu_seconds():
    """CPU time of this process and of its children (the LocalCluster's nannies and workers)."""
    import psutil

    me = psutil.Process()
    total = 0.0
    for process in [me] + me.children(recursive=True):
        try:
            times = process.cpu_times()
        except psutil.NoSuchProcess:
            continue
        total += times.user + times.system
    return total


def measure(items, keep, **where):
    """Runs per second and CPU milliseconds per run (every process of the study counted)."""
    cpu = cpu_seconds()
    start = time.perf_counter()
    results = korva.run_many(items, keep=keep, **where)
    seconds = time.perf_counter() - start
    cpu = cpu_seconds() - cpu
    assert len(results) == len(items) and all(r.ok for r in results)
    return len(items) / seconds, 1e3 * cpu / len(items)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    cores = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    keep = sys.argv[4] if len(sys.argv) > 4 else "all"
    assert ONE_CASE != FIVE_CASES
    from distributed import Client, LocalCluster

    cluster = LocalCluster(n_workers=cores, threads_per_worker=1, host="127.0.0.1",
                           dashboard_address="127.0.0.1:0",
                           worker_dashboard_address="127.0.0.1:0")
    client = Client(cluster)
    try:
        korva.run_many([korva.Text(ONE_CASE)] * (4 * cores), client=client)  # workers warm
        for label, text in (("one-case", ONE_CASE), ("five-case", FIVE_CASES)):
            items = [korva.Text(text)] * count
            best = {"local": 0.0, "cluster": 0.0}
            cpu = {"local": math.inf, "cluster": math.inf}
            for _ in range(rounds):
                for where, kwargs in (("local", {"threads": cores}),
                                      ("cluster", {"client": client})):
                    load = os.getloadavg()[0]
                    r, ms = measure(items, keep, **kwargs)
                    best[where] = max(best[where], r)
                    cpu[where] = min(cpu[where], ms)
                    print(f"{label} {where}: {r:.0f} runs/s, {ms:.3f} ms CPU a run "
                          f"(load average {load:.1f})", flush=True)
            print(f"{label}, {count} runs, keep={keep}: local threads {best['local']:.0f} runs/s "
                  f"({cpu['local']:.3f} ms CPU a run), LocalCluster {best['cluster']:.0f} runs/s "
                  f"({cpu['cluster']:.3f} ms CPU a run): "
                  f"{100 * best['cluster'] / best['local']:.0f} % of the local throughput, "
                  f"{100 * cpu['local'] / cpu['cluster']:.0f} % of its CPU efficiency", flush=True)
    finally:
        client.close()
        cluster.close()


if __name__ == "__main__":
    main()
