#!/usr/bin/env python3
"""Checks which shared libraries programs load, as ldd lists them (the whole tree, not only the
direct NEEDED entries): the korva program and libkorva.so load no HTTP, TLS or compression
library, so that a run and a host's KGO pay nothing for the server of `korva serve`.

    check_linked_libraries.py --without FILE... [--with FILE...]

--without: files that must load none of them. --with: files that must load an HTTP library, a
check that the listing is read right (korva-serve, which does serve)."""
import argparse
import re
import subprocess
import sys

# HTTP, TLS and compression libraries by their file names.
SERVER_LIBRARY = re.compile(
    r"^lib(cpp-httplib|httplib|curl|ssl|crypto|gnutls|z|brotli\w*|zstd|lzma|bz2)\.so")
HTTP_LIBRARY = re.compile(r"^lib(cpp-httplib|httplib)\.so")


def loaded_libraries(path):
    listing = subprocess.run(["ldd", path], capture_output=True, text=True, check=True).stdout
    return [line.split()[0] for line in listing.splitlines() if line.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--without", nargs="+", default=[])
    parser.add_argument("--with", dest="with_", nargs="+", default=[])
    args = parser.parse_args()
    failures = []
    for path in args.without:
        found = [name for name in loaded_libraries(path) if SERVER_LIBRARY.match(name)]
        if found:
            failures.append(f"{path} loads {', '.join(found)}")
    for path in args.with_:
        if not any(HTTP_LIBRARY.match(name) for name in loaded_libraries(path)):
            failures.append(f"{path} loads no HTTP library: the listing of ldd was not read right")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
