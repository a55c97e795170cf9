"""Probability that the head of the main example's pile deflects more than a limit, by Monte
Carlo simulation on a Dask cluster.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/monte_carlo.py [--samples N]
        [--su-mean PSF] [--su-cov COV] [--shear-mean LB] [--shear-sd LB] [--limit IN]
        [--seed S] [--scheduler ADDRESS | --workers N] [--output PNG]

The pile is the 24 in steel pipe of examples/soft_clay_elastic_pile.inp under its first load case
(shear and moment at a free head, 50 kips of axial thrust), read once as a model dict and edited
for every sample. The undrained shear strength of its
two soft clay layers is lognormal: `--su-mean` is the mean strength at the top of the clay and
the whole profile scales with it (one random variable, fully correlated with depth). The head
shear is normal. Every sample is one run; the runs go to the Dask scheduler at `--scheduler`, or
to a LocalCluster of `--workers` processes on this machine. The program prints the probability
that the head deflection exceeds `--limit` with its 95 % confidence interval and writes a
histogram of the head deflections.
"""
import argparse
import copy
import math
import os
import pathlib
import time

import numpy as np

import korva

EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "soft_clay_elastic_pile.inp"
Z95 = 1.959963984540054  # two-sided 95 % quantile of the standard normal distribution


def sample_model(model, su_top_psf, shear_lb):
    """A copy of the example's model with the strengths of its clay layers scaled so that the
    top of the clay has `su_top_psf`, and one load case: `shear_lb` and no moment at the head."""
    sample = copy.deepcopy(model)
    scale = su_top_psf / model["soilLayers"][0]["top"]["undrainedShear"]
    for layer in sample["soilLayers"]:
        for end in ("top", "bottom"):
            layer[end]["undrainedShear"] *= scale
    first = sample["loading"]["loadCases"][0]
    first.update(condition1=float(shear_lb), condition2=0.0)
    sample["loading"]["loadCases"] = [first]
    return sample


def lognormal(rng, mean, cov, size):
    """Samples of a lognormal variable with the given mean and coefficient of variation."""
    sigma = math.sqrt(math.log1p(cov * cov))
    return rng.lognormal(math.log(mean) - 0.5 * sigma * sigma, sigma, size)


def wilson_interval(hits, n, z=Z95):
    """Wilson score interval of a binomial proportion (sound also near 0 and 1)."""
    p = hits / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def parse_arguments():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--samples", type=int, default=10000, help="number of runs (10000)")
    p.add_argument("--su-mean", type=float, default=400.0,
                   help="mean undrained strength at the top of the clay, psf (400)")
    p.add_argument("--su-cov", type=float, default=0.3,
                   help="coefficient of variation of the strength (0.3)")
    p.add_argument("--shear-mean", type=float, default=15000.0, help="mean head shear, lb")
    p.add_argument("--shear-sd", type=float, default=3000.0,
                   help="standard deviation of the head shear, lb (3000)")
    p.add_argument("--limit", type=float, default=0.5, help="head deflection limit, in (0.5)")
    p.add_argument("--seed", type=int, default=1, help="seed of the random numbers (1)")
    p.add_argument("--scheduler", metavar="ADDRESS",
                   help="a running Dask scheduler, e.g. tcp://10.0.0.5:8786 (default: a "
                        "LocalCluster on this machine)")
    p.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                   help="worker processes of the LocalCluster (default: every core)")
    p.add_argument("--output", default="monte_carlo.png", help="histogram PNG")
    args = p.parse_args()
    if args.samples < 1 or args.su_mean <= 0 or args.su_cov < 0 or args.shear_sd < 0:
        p.error("samples >= 1, su-mean > 0, su-cov >= 0 and shear-sd >= 0 are needed")
    return args


def connect(args):
    """A client of the scheduler given, or of a LocalCluster on the loopback interface."""
    from distributed import Client, LocalCluster

    if args.scheduler:
        return Client(args.scheduler), None
    cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, host="127.0.0.1",
                           dashboard_address="127.0.0.1:0",
                           worker_dashboard_address="127.0.0.1:0")
    return Client(cluster), cluster


def plot_histogram(deflections, args, probability, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(7, 4.5))
    ax.hist(deflections, bins=60, color="#4a7ab5", edgecolor="white", linewidth=0.4)
    ax.axvline(args.limit, color="#c0392b", linewidth=1.5,
               label=f"limit {args.limit:g} in: P(exceeded) = {probability:.4f}")
    ax.set_xlabel("head deflection (in)")
    ax.set_ylabel("samples")
    ax.set_title(f"24 in pipe pile in soft clay: {len(deflections)} samples, "
                 f"su mean {args.su_mean:g} psf (COV {args.su_cov:g}), "
                 f"V {args.shear_mean / 1000:g} \u00b1 {args.shear_sd / 1000:g} kips",
                 fontsize=9)
    ax.legend()
    ax.grid(True, alpha=0.3)
    fig.savefig(path, dpi=120, bbox_inches="tight")


def main():
    args = parse_arguments()
    rng = np.random.default_rng(args.seed)
    strengths = lognormal(rng, args.su_mean, args.su_cov, args.samples)
    shears = rng.normal(args.shear_mean, args.shear_sd, args.samples)
    model = korva.read_model(EXAMPLE)
    items = [sample_model(model, su, v) for su, v in zip(strengths, shears)]

    client, cluster = connect(args)
    try:
        start = time.perf_counter()
        results = korva.run_many(items, client=client, keep="summaries")
        seconds = time.perf_counter() - start
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    failed = [r for r in results if not r.ok]
    deflections = np.array([abs(r.load_cases[0]["summary"]["head_deflection"])
                            for r in results if r.ok])
    # A run that fails (most often the deflection grows past the input's largest allowed
    # deflection) counts as exceeding the limit.
    hits = int(np.count_nonzero(deflections > args.limit)) + len(failed)
    probability = hits / args.samples
    low, high = wilson_interval(hits, args.samples)
    print(f"{args.samples} runs in {seconds:.1f} s ({args.samples / seconds:.0f} runs/s), "
          f"{len(failed)} failed")
    if failed:
        keys = sorted({r.error_key for r in failed})
        print(f"failed runs (counted as exceeding the limit): {', '.join(keys)}")
    print(f"P(head deflection > {args.limit:g} in) = {probability:.4f}, "
          f"95 % confidence interval {low:.4f} to {high:.4f}")
    if len(deflections):
        plot_histogram(deflections, args, probability, args.output)
        print(f"histogram written to {args.output}")


if __name__ == "__main__":
    main()
