#!/usr/bin/env bash
# Builds the libFuzzer harnesses with Clang (AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs a coverage-guided campaign of each, one job each, one after the other, sharing SECONDS
# seconds (default 120) in the proportions below:
#   korva_fuzz          the whole engine on input texts                        3 parts
#   korva_model_fuzz    JSON model documents: read, run, written, read again   2 parts
#   korva_convert_fuzz  any input to keyword text and back to the model        2 parts
#   korva_serve_fuzz    korva serve's requests, in process, on a folder         2 parts
# Usage: scripts/fuzz.sh [SECONDS] [HARNESS...] (the harnesses named share all the seconds).
# Each harness keeps its growing corpus in build-fuzz/corpus/HARNESS between campaigns; its seeds
# are the examples, the inputs of the test suite (fuzz/seeds), the model documents converted
# from them (fuzz/model_seeds) or hand-written requests (fuzz/serve_seeds), and its dictionary is
# the words of the harness's format (fuzz/*.dict). A finding lands in build-fuzz/findings/HARNESS-*.
# Exits non-zero when a campaign found anything.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
shift || true
. scripts/packages.sh
KORVA_PACKAGES="$KORVA_PACKAGES $KORVA_FUZZ_PACKAGES" korva_install_packages
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null

declare -A parts=([korva_fuzz]=3 [korva_model_fuzz]=2 [korva_convert_fuzz]=2 [korva_serve_fuzz]=2)
declare -A seeds=([korva_fuzz]="examples fuzz/seeds"
                  [korva_model_fuzz]="fuzz/model_seeds"
                  [korva_convert_fuzz]="examples fuzz/seeds fuzz/model_seeds"
                  [korva_serve_fuzz]="fuzz/serve_seeds")
# Conversion reads every format: its dictionary holds the keyword words and the document's.
cat fuzz/korva.dict fuzz/model.dict >build-fuzz/convert.dict
declare -A dictionaries=([korva_fuzz]=fuzz/korva.dict [korva_model_fuzz]=fuzz/model.dict
                         [korva_convert_fuzz]=build-fuzz/convert.dict
                         [korva_serve_fuzz]=fuzz/serve.dict)
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(korva_fuzz korva_model_fuzz korva_convert_fuzz korva_serve_fuzz)
total_parts=0
for h in "${harnesses[@]}"; do total_parts=$((total_parts + ${parts[$h]})); done

ninja -C build-fuzz -j "$(nproc)" "${harnesses[@]}"
mkdir -p build-fuzz/findings
failed=0
for h in "${harnesses[@]}"; do
  share=$((seconds * ${parts[$h]} / total_parts))
  mkdir -p "build-fuzz/corpus/$h"
  echo "== $h: $share s"
  # Every run of the engine must end within a few seconds whatever its input; inputs are capped
  # at 64 KiB so that extremely long lines and files are tried without drowning the campaign.
  # shellcheck disable=SC2086
  "./build-fuzz/$h" "build-fuzz/corpus/$h" ${seeds[$h]} \
    -dict="${dictionaries[$h]}" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$h-" \
    ${KORVA_FUZZ_OPTIONS:-} || failed=1
done
exit "$failed"
