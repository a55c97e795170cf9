#!/usr/bin/env python3
"""Checks the JSON Schema of the results document: the schema is a valid draft 2020-12 schema,
every member it describes has a description, and the results document of every bundled example
(written by `korva INPUT --json`) validates against it.

Usage: check_results_schema.py KORVA ROOT
Exits 0, or prints every failure and exits 1.
"""

import json
import os
import subprocess
import sys
import tempfile

import jsonschema


def undescribed(schema, at="$"):
    """Paths of the members and items of `schema` that have no description."""
    missing = []
    if isinstance(schema, dict):
        for name, member in schema.get("properties", {}).items():
            if "description" not in member:
                missing.append(f"{at}.{name}")
            missing += undescribed(member, f"{at}.{name}")
        for key in ("items", "additionalProperties"):
            if isinstance(schema.get(key), dict):
                if "description" not in schema[key] and "$ref" not in schema[key]:
                    missing.append(f"{at}[{key}]")
                missing += undescribed(schema[key], f"{at}[{key}]")
        for name, member in schema.get("$defs", {}).items():
            if "description" not in member:
                missing.append(f"{at}.$defs.{name}")
            missing += undescribed(member, f"{at}.$defs.{name}")
    return missing


def main():
    korva, root = sys.argv[1], sys.argv[2]
    with open(os.path.join(root, "schema", "korva-results.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    failures = [f"no description: {path}" for path in undescribed(schema)]
    validator = jsonschema.Draft202012Validator(schema)
    examples = sorted(n for n in os.listdir(os.path.join(root, "examples")) if n.endswith(".inp"))
    with tempfile.TemporaryDirectory() as work:
        for name in examples:
            subprocess.run([korva, os.path.join(root, "examples", name), "--json", "-o", work],
                           check=False, capture_output=True)
            path = os.path.join(work, name[:-4] + ".json")
            if not os.path.exists(path):
                failures.append(f"{name}: no results document")
                continue
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
            for error in validator.iter_errors(document):
                failures.append(f"{name}: {'/'.join(map(str, error.path))}: {error.message[:200]}")
    for failure in failures:
        print(failure)
    print(f"{len(examples)} documents checked, {len(failures)} failures")
    return 1 if failures or not examples else 0


if __name__ == "__main__":
    sys.exit(main())
