#!/usr/bin/env bash
# Builds Korva and analyses the bundled example; the report lands beside the example.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
korva_install_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build korva_cli
example="${1:-examples/soft_clay_elastic_pile.inp}"
./build/korva "$example" --html --json
