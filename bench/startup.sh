#!/usr/bin/env bash
# Start-up of the korva command, whole process, as ratios to a C++ program that prints one line
# (built here with the compiler and flags that built korva's main, from compile_commands.json):
# medians of RUNS runs each (rounded up to fives), the three programs timed alternately.
#   korva --help
#   korva examples/minimal_pile.inp        (its outputs written to a scratch folder)
# Then COUNT copies of the main example: one process each, one at a time and two at a time,
# against one `korva DIR -j 2`.
#   bash bench/startup.sh [RUNS] [COUNT]     (after the build: build/korva; BUILD=dir for another)
# hyperfine (Debian's package, installed when run as root) times the runs; without it a small
# loop of posix_spawn and waitpid in Python does, which adds its own cost to every program alike.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-60}"
count="${2:-1000}"
build="${BUILD:-build}"
korva="$PWD/$build/korva"
[ -x "$korva" ] || { echo "no $korva: build korva first" >&2; exit 1; }

. scripts/packages.sh
if ! command -v hyperfine >/dev/null 2>&1; then
  KORVA_PACKAGES="$KORVA_BENCH_PACKAGES" korva_install_packages || true
fi

base=/dev/shm
[ -d "$base" ] || base="${TMPDIR:-/tmp}"
dir="$(mktemp -d "$base/korva-startup.XXXXXX")"
trap 'rm -rf "$dir"' EXIT

# The one-line program, compiled and linked as korva's main is (without its warnings, includes
# and definitions, which change nothing in the program).
cat >"$dir/one_line.cpp" <<'EOF'
#include <iostream>
int main() { std::cout << "one line\n"; }
EOF
read -r -a compile < <(python3 - "$build/compile_commands.json" <<'EOF'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("cli/main.cpp"):
        words = entry.get("arguments") or shlex.split(entry["command"])
        keep, skip = [], False
        for word in words:
            if skip:
                skip = False
            elif word in ("-o", "-c"):
                skip = True
            elif not word.startswith(("-I", "-D", "-W")):
                keep.append(word)
        print(" ".join(keep))
        break
EOF
)
linkFlags="$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:STRING=//p' "$build/CMakeCache.txt")"
# shellcheck disable=SC2086
"${compile[@]}" $linkFlags "$dir/one_line.cpp" -o "$dir/one_line"
echo "one-line program: ${compile[*]} $linkFlags"

mkdir -p "$dir/minimal"
baseline="$dir/one_line"
help_run="$korva --help"
minimal_run="$korva examples/minimal_pile.inp -o $dir/minimal"

# The median and the fastest time in seconds of each command line, RUNS runs each. hyperfine
# times one command's runs after the other's, so it is called in rounds of 5 runs each, every
# round in another order: a busy spell of a shared machine then falls on every command alike.
times() {
  if command -v hyperfine >/dev/null 2>&1; then
    local round=0 commands=("$@")
    for ((done = 0; done < runs; done += 5)); do
      round=$((round + 1))
      hyperfine -N --style none --warmup 1 --runs 5 --export-json "$dir/round$round.json" \
        "${commands[@]}" >/dev/null 2>&1
      commands=("${commands[@]:1}" "${commands[0]}")
    done
    python3 - "$#" "$@" "$dir"/round*.json <<'EOF'
import json, statistics, sys
count = int(sys.argv[1])
commands, rounds = sys.argv[2:2 + count], sys.argv[2 + count:]
times = {c: [] for c in commands}
for name in rounds:
    for result in json.load(open(name))["results"]:
        times[result["command"]].extend(result["times"])
for c in commands: print(statistics.median(times[c]), min(times[c]))
EOF
  else
    python3 - "$runs" "$@" <<'EOF'
import os, shlex, statistics, sys, time
runs, commands = int(sys.argv[1]), sys.argv[2:]
devnull = os.open(os.devnull, os.O_WRONLY)
actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
def once(argv):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    os.waitpid(pid, 0)
    return time.perf_counter() - start
times = {c: [] for c in commands}
for c in commands:
    for _ in range(5): once(shlex.split(c))
for _ in range(runs):  # interleaved, so that a busy moment of the machine hits all alike
    for c in commands: times[c].append(once(shlex.split(c)))
for c in commands: print(statistics.median(times[c]), min(times[c]))
EOF
  fi
}

mapfile -t measured < <(times "$baseline" "$help_run" "$minimal_run")
python3 - "${measured[@]}" <<'EOF'
import sys
rows = [tuple(map(float, line.split())) for line in sys.argv[1:]]
base_median, base_min = rows[0]
names = ("one-line C++ program", "korva --help", "korva examples/minimal_pile.inp")
print(f"{'program':<34} {'median ms':>10} {'ratio':>6} {'fastest ms':>11} {'ratio':>6}")
for name, (median, fastest) in zip(names, rows):
    print(f"{name:<34} {median * 1e3:10.2f} {median / base_median:6.2f} "
          f"{fastest * 1e3:11.2f} {fastest / base_min:6.2f}")
EOF

# COUNT files: one process each against one batch process.
mkdir -p "$dir/many"
for i in $(seq 1 "$count"); do cp examples/soft_clay_elastic_pile.inp "$dir/many/run$i.inp"; done
elapsed() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  python3 -c "print(f'{$end - $start:.2f}')"
}
each1=$(elapsed sh -c "ls '$dir/many'/*.inp | xargs -n 1 -P 1 '$korva'")
each2=$(elapsed sh -c "ls '$dir/many'/*.inp | xargs -n 1 -P 2 '$korva'")
batch=$(elapsed "$korva" "$dir/many" -j 2)
echo "$count copies of examples/soft_clay_elastic_pile.inp:"
echo "  one process each, one at a time:  $each1 s"
echo "  one process each, two at a time:  $each2 s"
echo "  korva DIR -j 2:                   $batch s"
