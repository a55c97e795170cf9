#!/usr/bin/env bash
# Builds Korva twice (optimised, and with AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test in both builds (the Python module's tests in the optimised one), then the tests of
# concurrent runs under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
korva_install_packages
korva_install_browser_test_packages
jobs="$(nproc)"
# Everything on, also in a build folder that scripts/example.sh configured for the command alone.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TESTS=ON \
  -DKORVA_BENCHMARKS=ON -DKORVA_PYTHON=ON >/dev/null
ninja -C build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_SANITIZE=ON >/dev/null
ninja -C build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
# Runs on several threads at once, under ThreadSanitizer (the engine and those tests only).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_SANITIZE_THREAD=ON >/dev/null
ninja -C build-tsan -j "$jobs"
ctest --test-dir build-tsan --output-on-failure -j "$jobs"
