#!/usr/bin/env bash
# Builds the libFuzzer harness with Clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# a coverage-guided campaign on the whole engine for SECONDS seconds (default 120), one job.
# The seed corpus is examples/ and fuzz/seeds/ (inputs of the test suite); the growing corpus is
# kept in build-fuzz/corpus between campaigns, and any finding lands in build-fuzz/findings/.
# Exits non-zero when the campaign found anything.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
. scripts/packages.sh
KORVA_PACKAGES="$KORVA_PACKAGES $KORVA_FUZZ_PACKAGES" korva_install_packages
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C build-fuzz -j "$(nproc)" korva_fuzz
mkdir -p build-fuzz/corpus build-fuzz/findings
# Every run of the engine must end within a few seconds whatever its input; inputs are capped at
# 64 KiB so that extremely long lines and files are tried without drowning the campaign.
./build-fuzz/korva_fuzz build-fuzz/corpus examples fuzz/seeds \
  -dict=fuzz/korva.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/ \
  ${KORVA_FUZZ_OPTIONS:-}
