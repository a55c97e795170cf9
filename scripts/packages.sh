# Debian packages, sourced by the other scripts.
# What building and running the korva command needs (scripts/example.sh): the compiler, CMake,
# Ninja and the libraries the program links (libcpp-httplib-dev: the HTTP server of korva serve,
# found through pkg-config).
KORVA_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libfmt-dev libcli11-dev nlohmann-json3-dev
  libcpp-httplib-dev"
# What the tests add (scripts/test.sh): GoogleTest and Google Benchmark; the Python module
# (pybind11, NumPy) with its tests (matplotlib, pandas and jsonschema: models and results as
# Python data; python3-distributed: the Python studies on a Dask cluster; python3-hypothesis: the
# property-based tests of model dicts; python3-venv,
# python3-pip, python3-setuptools and python3-wheel: the package installed by pip into a virtual
# environment); chromium: the browser tests of the HTML page and of the page of korva serve;
# nodejs: runs the browser test of korva serve.
KORVA_TEST_PACKAGES="libgtest-dev libbenchmark-dev python3-dev python3-pybind11 python3-numpy
  python3-matplotlib python3-pandas python3-jsonschema python3-distributed python3-hypothesis
  python3-venv
  python3-pip python3-setuptools python3-wheel chromium nodejs"
# Installed by korva_install_packages unless a script names others.
KORVA_PACKAGES="$KORVA_BUILD_PACKAGES $KORVA_TEST_PACKAGES"
# Added by scripts/docs.sh: the manual's Sphinx, its theme and its Markdown pages.
KORVA_DOCS_PACKAGES="python3-sphinx furo python3-myst-parser"
# Added by scripts/fuzz.sh only: Clang and its libFuzzer runtime.
KORVA_FUZZ_PACKAGES="clang libfuzzer-14-dev"
# Used by bench/startup.sh only: times whole processes (the script falls back to a loop of its own).
KORVA_BENCH_PACKAGES="hyperfine"

# Installs the missing packages when run as root (a fresh machine needs nothing else); the
# arguments, when given, are the packages to check instead of KORVA_PACKAGES. KORVA_APT_OPTIONS
# go to apt-get install (scripts/example.sh: --no-install-recommends).
korva_install_packages() {
  local missing=""
  for pkg in ${*:-$KORVA_PACKAGES}; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages:$missing (install them, or run this script as root)" >&2
    return 1
  fi
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${KORVA_APT_OPTIONS:-} $missing
}

# The Node.js packages of the browser test of korva serve (puppeteer-core), exactly as the lock
# file of tests/browser fixes them. Debian's npm is installed when there is no npm at all (a
# Node.js from elsewhere brings its own).
korva_install_browser_test_packages() {
  if ! command -v npm >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Missing npm (install the Debian package npm, or run this script as root)" >&2
      return 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm
  fi
  (cd tests/browser && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}
