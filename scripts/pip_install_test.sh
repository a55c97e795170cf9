#!/usr/bin/env bash
# The Python package as a user installs it: pip builds it from the sources (setuptools writes only
# into build/pip) and installs it into a fresh virtual environment made with
# --system-site-packages (Debian's pybind11 and NumPy), without the network; the installed package
# then analyses the main example from another folder. Exit 77 (skipped) when the interpreter has
# no venv module.
#   bash scripts/pip_install_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1"
work="$2"
python="${KORVA_PYTHON:-/usr/bin/python3}"
if ! "$python" -c "import venv, ensurepip" 2>/dev/null; then
  echo "skipped: $python has no venv module (Debian: python3-venv)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
"$python" -m venv --system-site-packages "$work/venv"
# KORVA_CMAKE_ARGS from the caller go to the CMake configuration too.
launcher=""
if command -v ccache >/dev/null 2>&1; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
KORVA_CMAKE_ARGS="$launcher ${KORVA_CMAKE_ARGS:-}" "$work/venv/bin/python" -m pip install --no-index \
  --no-build-isolation "$source_dir"
cd "$work"
unset PYTHONPATH
"$work/venv/bin/python" - "$source_dir/examples/soft_clay_elastic_pile.inp" "$work/venv" <<'PY'
import pathlib
import sys

import korva

example, venv = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
where = pathlib.Path(korva.__file__).resolve()
assert venv in where.parents, f"korva imported from {where}, not from the environment"
result = korva.run(example)
assert result.ok and len(result.load_cases) == 5, result
assert f"({korva.__version__})" in result.report, korva.__version__
assert korva.model_schema()["title"], "the schema is not installed with the package"
print(f"korva {korva.__version__} installed in {where.parent}: {result!r}")
PY
"$work/venv/bin/python" -m pip show korva | grep -x "Version: $("$work/venv/bin/python" -c 'import korva; print(korva.__version__)')"
