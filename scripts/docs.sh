#!/usr/bin/env bash
# Builds the manual into build/docs/html: docs/ is copied to build/docs/src, the generated pages
# (input reference, message catalogue, verification tables) are written beside it, and Sphinx
# builds the site with every warning an error. Nothing is loaded from the network.
# The pages generated from the engine need it built: the program (message catalogue), the tests
# (verification tables) and the Python package (its API reference); the build in build/ is
# configured when missing and brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
korva_install_packages $KORVA_PACKAGES $KORVA_DOCS_PACKAGES
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$(nproc)" korva_cli korva_tests korva_python
out=build/docs
rm -rf "$out/src"
mkdir -p "$out/src"
cp -r docs/. "$out/src/"
/usr/bin/python3 scripts/docs_input_reference.py "$out/src/reference/input-fields.md"
/usr/bin/python3 scripts/message_catalogue.py --korva build/korva --tests build/korva_tests \
  "$out/src/reference/messages.md"
/usr/bin/python3 scripts/docs_verification.py --tests build/korva_tests "$out/src/verification/tables.md"
KORVA_SOURCE_DIR="$PWD" KORVA_PYTHON_DIR="$PWD/build/python" /usr/bin/python3 -m sphinx -E -W --keep-going -q -b html \
  "$out/src" "$out/html"

# Offline: no page may load a script, a style sheet, a font or a picture from elsewhere (links a
# reader follows are allowed).
if grep -rlE '<script[^>]+src="(https?:)?//|<link[^>]+rel="stylesheet"[^>]+href="(https?:)?//|<img[^>]+src="(https?:)?//|url\((https?:)?//' \
    --include='*.html' --include='*.css' "$out/html"; then
  echo "the manual loads something from the network (files above)" >&2
  exit 1
fi
echo "manual: $out/html/index.html"
