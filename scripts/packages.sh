# Debian packages the build and the tests need (chromium: the browser test of the HTML page;
# pandas and jsonschema: the tests of models and results as Python data);
# sourced by the other scripts.
KORVA_PACKAGES="cmake ninja-build g++ libfmt-dev libcli11-dev libgtest-dev libbenchmark-dev
  python3-dev python3-pybind11 python3-numpy python3-matplotlib nlohmann-json3-dev chromium
  python3-pandas python3-jsonschema"
# Added by scripts/fuzz.sh only: Clang and its libFuzzer runtime.
KORVA_FUZZ_PACKAGES="clang libfuzzer-14-dev"

# Installs the missing packages when run as root (a fresh machine needs nothing else).
korva_install_packages() {
  local missing=""
  for pkg in $KORVA_PACKAGES; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages:$missing (install them, or run this script as root)" >&2
    return 1
  fi
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}
