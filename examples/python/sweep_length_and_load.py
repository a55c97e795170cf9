"""Head deflection of the main example's pile against its length, for several head shears.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/sweep_length_and_load.py
        [--output PNG]

Every run is the example's model, read once as a dict and edited (pile length, depth of the
soil, head shear), analysed in memory on a thread pool.
"""
import argparse
import concurrent.futures
import copy
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import korva  # noqa: E402

EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "soft_clay_elastic_pile.inp"
LENGTHS_FT = [10, 12.5, 15, 17.5, 20, 25, 30, 35, 40, 50, 60, 80]
SHEARS_LB = [5000.0, 10000.0, 15000.0, 20000.0]


def variant(model, length_ft, shear_lb):
    """The example with its pile `length_ft` long and load case 1 under `shear_lb`."""
    model = copy.deepcopy(model)
    model["sections"][0]["length"] = length_ft
    model["soilLayers"][-1]["bottom"]["depth"] = 100.0  # soil below the longest pile
    model["loading"]["loadCases"][0]["condition1"] = shear_lb
    return model


def head_deflection(model):
    result = korva.run(model)
    if not result.ok:
        return float("nan")
    return result.summary_frame().loc[0, "head_deflection"]  # the first load case


def parse_arguments(argv=None):
    parser = argparse.ArgumentParser(
        description="Head deflection of the main example's pile against its length, for "
                    "several head shears, as a PNG plot.")
    parser.add_argument("--output", default="sweep_length_and_load.png", metavar="PNG",
                        help="the plot written (default: %(default)s)")
    return parser.parse_args(argv)


def main():
    args = parse_arguments()
    model = korva.read_model(EXAMPLE)
    jobs = [(L, V) for V in SHEARS_LB for L in LENGTHS_FT]
    with concurrent.futures.ThreadPoolExecutor() as pool:
        deflections = list(pool.map(lambda job: head_deflection(variant(model, *job)), jobs))
    fig, ax = plt.subplots(figsize=(7, 4.5))
    for i, shear in enumerate(SHEARS_LB):
        ys = deflections[i * len(LENGTHS_FT):(i + 1) * len(LENGTHS_FT)]
        ax.plot(LENGTHS_FT, ys, marker="o", label=f"V = {shear / 1000:g} kips")
    ax.set_xlabel("pile length (ft)")
    ax.set_ylabel("head deflection (in)")
    ax.set_title("24 in pipe pile in soft clay: head deflection against length")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.savefig(args.output, dpi=120, bbox_inches="tight")
    print(f"{len(jobs)} runs; plot written to {args.output}")


if __name__ == "__main__":
    main()
