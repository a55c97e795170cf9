#!/usr/bin/env bash
# Builds the korva command and analyses the bundled example; the report lands beside the example.
# Installs only what the command needs (scripts/test.sh adds the packages of the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
KORVA_APT_OPTIONS=--no-install-recommends korva_install_packages $KORVA_BUILD_PACKAGES
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVA_TESTS=OFF -DKORVA_BENCHMARKS=OFF \
  -DKORVA_PYTHON=OFF >/dev/null
ninja -C build korva_cli
example="${1:-examples/soft_clay_elastic_pile.inp}"
./build/korva "$example" --html --json
