#!/usr/bin/env python3
"""Lists the function definitions of the engine's own code that take the whole run record
(`Run&` or `const Run&` in their parameter list), and checks their number against a ceiling.

The run record is meant to be reached only where a stage is entered and sequenced; every other
function takes the data it reads and returns, or fills, the data it produces. Tests, benchmarks,
fuzzing, the Python module and the examples are not counted.

Usage: run_functions.py [--max N] [--list] [ROOT]
Prints the count (and with --list every definition as file:line: head); exits 1 when the count
is above N.
"""

import argparse
import os
import re
import sys

SKIPPED = {"tests", "bench", "fuzz", "python", "examples", "docs", "scripts", "schema"}
SUFFIXES = (".cpp", ".hpp", ".h", ".cc")

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\'')
# A function or lambda head: a name (or a lambda's closing bracket), its parameter list, optional
# qualifiers and trailing return type, a constructor's initialisers, then the opening brace.
HEAD = re.compile(
    r"(?P<name>[A-Za-z_~][\w:~]*|\])\s*\((?P<params>[^(){};]*(?:\([^(){};]*\)[^(){};]*)*)\)"
    r"\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:mutable\s*)?(?:->\s*[\w:<>&*\s]+?)?"
    r"(?::[^;{}]*?)?\{"
)
RUN_PARAMETER = re.compile(r"(?:^|[(,\s])(?:const\s+)?(?:korva::)?Run\s*&")
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype"}


def blanked(text):
    """The text with comments and string literals replaced by blanks of the same lines."""
    def keep_lines(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    return STRING.sub(keep_lines, COMMENT.sub(keep_lines, text))


def definitions(root):
    for folder in sorted(os.listdir(root)):
        top = os.path.join(root, folder)
        if folder in SKIPPED or folder.startswith((".", "build")) or not os.path.isdir(top):
            continue
        for directory, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if not d.startswith((".", "build", "node_modules")))
            for name in sorted(files):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = blanked(source.read())
                for match in HEAD.finditer(text):
                    if match.group("name") in KEYWORDS:
                        continue
                    if RUN_PARAMETER.search(match.group("params")):
                        line = text.count("\n", 0, match.start()) + 1
                        head = " ".join(match.group(0).split())[:120]
                        yield os.path.relpath(path, root), line, head


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--max", type=int, default=None)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    found = list(definitions(os.path.abspath(args.root)))
    if args.list:
        for path, line, head in found:
            print(f"{path}:{line}: {head}")
    print(f"{len(found)} function definitions take the run record")
    if args.max is not None and len(found) > args.max:
        print(f"more than the {args.max} allowed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
