#!/usr/bin/env python3
"""Checks that the folders of the C++ code stand in floors: no folder includes a folder that
includes it back, directly or through others.

The numerical folders (KORVA_NUMERICAL_DIRS in CMakeLists.txt: the pile model, the sections and
the p-y curves) stand below the run record and the output files: a file of theirs that includes
run/ or output/ is an error, so that they take the data they use and nothing reaches the whole run.

Every folder holding C++ files counts, the engine's (KORVA_ENGINE_DIRS in CMakeLists.txt) and the
layers above it (the command line, the viewer, the Python module, tests, benchmarks, fuzzing and
any layer added later). A folder depends on another when one of its files has an
`#include "other/..."` line. Besides the cycles, an engine folder that includes a folder outside
the engine is an error: the layers above talk to the engine, never the other way round.

Usage: check_floors.py [ROOT]   (default: the repository holding this script)
Prints the floors from the ground up and exits 0, or prints every cycle with the include lines
that make it and exits 1.
"""

import os
import re
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def skipped(name):
    return name.startswith(".") or name.startswith("build")


def source_files(root):
    for folder in sorted(os.listdir(root)):
        top = os.path.join(root, folder)
        if skipped(folder) or not os.path.isdir(top):
            continue
        for directory, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if not skipped(d))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield folder, os.path.relpath(os.path.join(directory, name), root)


def folder_includes(root):
    """Edges folder -> included folder, each with the include lines that make it."""
    edges = defaultdict(list)
    folders = set()
    for folder, rel in source_files(root):
        folders.add(folder)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                target = match.group(1).split("/")[0]
                if target != folder and os.path.isdir(os.path.join(root, target)):
                    edges[(folder, target)].append(f"{rel}:{number}: {line.strip()}")
    return folders, edges


RUN_RECORD_FOLDERS = ("run", "output")


def cmake_folder_list(root, variable):
    path = os.path.join(root, "CMakeLists.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as text:
        match = re.search(r"set\(\s*" + variable + r"\s+([^)]*)\)", text.read())
    return set(match.group(1).split()) if match else set()


def engine_folders(root):
    return cmake_folder_list(root, "KORVA_ENGINE_DIRS")


def numerical_folders(root):
    return cmake_folder_list(root, "KORVA_NUMERICAL_DIRS")


def strongly_connected(folders, edges):
    """Tarjan's algorithm; returns the components of more than one folder."""
    successors = defaultdict(list)
    for a, b in edges:
        successors[a].append(b)
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(successors[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(folders):
        if v not in index:
            visit(v)
    return found


def shortest_cycle(component, edges):
    """A shortest cycle through the folders of a component, as a list that ends where it starts."""
    best = None
    for start in component:
        previous, frontier = {start: None}, [start]
        while frontier and best_len(best) > len(previous):
            step = []
            for a in frontier:
                for b in sorted(t for (f, t) in edges if f == a and t in component):
                    if b == start:
                        path = [a]
                        while previous[path[-1]] is not None:
                            path.append(previous[path[-1]])
                        cycle = list(reversed(path)) + [start]
                        if len(cycle) < best_len(best):
                            best = cycle
                    elif b not in previous:
                        previous[b] = a
                        step.append(b)
            frontier = step
    return best


def best_len(cycle):
    return len(cycle) if cycle else float("inf")


def floors(folders, edges):
    """Floor of each folder: 1 + the highest floor it includes (0 for a folder that includes none)."""
    height = {}

    def floor_of(v):
        if v not in height:
            height[v] = 1 + max((floor_of(b) for a, b in edges if a == v), default=-1)
        return height[v]

    by_floor = defaultdict(list)
    for v in folders:
        by_floor[floor_of(v)].append(v)
    return [sorted(by_floor[f]) for f in sorted(by_floor)]


def check(root):
    folders, edges = folder_includes(root)
    engine = engine_folders(root)
    problems = []
    for component in strongly_connected(folders, edges):
        cycle = shortest_cycle(component, edges)
        lines = [f"folders that include each other: {' '.join(component)}",
                 f"shortest cycle: {' -> '.join(cycle)}"]
        for a, b in zip(cycle, cycle[1:]):
            where = edges[(a, b)]
            lines.append(f"  {a} -> {b}:")
            lines.extend(f"    {w}" for w in where[:3])
            if len(where) > 3:
                lines.append(f"    ... and {len(where) - 3} more")
        problems.append("\n".join(lines))
    numerical = numerical_folders(root)
    for (a, b), where in sorted(edges.items()):
        if a in numerical and b in RUN_RECORD_FOLDERS:
            problems.append(f"numerical folder {a} includes {b}, which holds the whole run:\n"
                            + "\n".join(f"    {w}" for w in where))
        if a in engine and b not in engine:
            problems.append(f"engine folder {a} includes {b}, a layer above the engine:\n"
                            + "\n".join(f"    {w}" for w in where))
    return folders, edges, problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))
    folders, edges, problems = check(root)
    if problems:
        print("\n\n".join(problems))
        print(f"\n{len(problems)} problem(s): the folders no longer stand in floors")
        return 1
    print("floors from the ground up (a folder includes only folders on lower floors):")
    for number, floor in enumerate(floors(folders, edges)):
        print(f"  {number}: {' '.join(floor)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
