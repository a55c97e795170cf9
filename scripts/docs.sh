#!/usr/bin/env bash
# Builds the manual into build/docs/html: docs/ is copied to build/docs/src, the generated pages
# (input reference, message catalogue, verification tables) are written beside it, and Sphinx
# builds the site with every warning an error. Nothing is loaded from the network.
#   bash scripts/docs.sh            (the Python API pages need the module: ninja -C build korva_python)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
korva_install_packages $KORVA_DOCS_PACKAGES
out=build/docs
rm -rf "$out/src"
mkdir -p "$out/src"
cp -r docs/. "$out/src/"
/usr/bin/python3 scripts/docs_input_reference.py "$out/src/reference/input-fields.md"
/usr/bin/python3 scripts/message_catalogue.py --korva build/korva "$out/src/reference/messages.md"
/usr/bin/python3 scripts/docs_verification.py --korva build/korva "$out/src/verification/tables.md"
KORVA_PYTHON_DIR="$PWD/build/python" /usr/bin/python3 -m sphinx -W --keep-going -q -b html \
  "$out/src" "$out/html"
echo "manual: $out/html/index.html"
