"""Writes the manual's catalogue of every input error, runtime error and warning.

    python3 scripts/message_catalogue.py [--korva build/korva [--tests build/korva_tests]] OUT.md
    python3 scripts/message_catalogue.py --check [--korva build/korva]

The keys come from the engine's sources (scripts/engine_messages.py); what each one means and how
to fix the input comes from docs/messages.toml; the warnings' texts come from the engine's warning
table (output/warning_texts.cpp). With --korva, the program is run over the bundled examples, the
regression inputs and the fuzzing seeds, and the first text each error key gave is shown as the
report wrote it; with --tests as well, the test program is run first to gather the input texts its
tests analyse (KORVA_COLLECT_INPUTS), and those are run too.

--check exits 1 when a key of the engine has no entry in docs/messages.toml, when an entry names a
key the engine cannot issue, or (with --korva) when a run ends with a key the scan did not find.
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import tomllib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from engine_messages import scan  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
NOTES = ROOT / "docs" / "messages.toml"
KIND_TITLES = {"input": "Input errors", "runtime": "Runtime errors",
               "stop": "Runs that end without a key", "warning": "Warnings"}
KIND_INTROS = {
    "input": "An input error stops the run before the analysis: the input is wrong or "
             "inconsistent. Key `INP` + five digits; `korva` exits with status 1, `KGO` returns "
             "100 + the number.",
    "runtime": "A runtime error stops the run during the analysis, or at the start when the "
               "files cannot be opened. Key `RUN` + five digits; `korva` exits with status 1, "
               "`KGO` returns 200 + the number.",
    "stop": "A few conditions end the run with a return value and no message key: `korva` "
            "reports the failed run with the return value, `KGO` returns it.",
    "warning": "A warning does not stop the run: its text is written where it arises and once "
               "more in the summary of warnings at the end of the report. `korva` names the codes "
               "on its last line and exits with status 0; `KGO` returns the negated code (-300 "
               "when several kinds were raised).",
}
BLOCK_START = re.compile(r"^\s*(\*{3,5} ?(Input Data Error|Runtime Error|INPUT ERROR|Error)|"
                         r"INPUT ERROR|Problem:)")


def corpus(collected=None):
    for folder, pattern in [("examples", "*.inp"), ("tests/regressions", "*.inp"),
                            ("fuzz/seeds", "*")]:
        yield from sorted((ROOT / folder).glob(pattern))
    if collected:
        yield from sorted(pathlib.Path(collected).iterdir())


def collect_test_inputs(tests, folder):
    """Runs the engine's tests with KORVA_COLLECT_INPUTS so that every input text they analyse
    is kept in `folder` (the server's and the concurrency tests add nothing and are left out)."""
    env = dict(os.environ, KORVA_COLLECT_INPUTS=str(folder))
    subprocess.run([str(tests), "--gtest_filter=-Server*:*Concurren*:*Browser*"], env=env,
                   capture_output=True, timeout=1800)


def shown_name(path):
    try:
        return path.relative_to(ROOT)
    except ValueError:
        return f"a test input ({path.name})"


def warning_texts():
    """{code: [lines]} from the engine's warning table."""
    source = (ROOT / "output" / "warning_texts.cpp").read_text()
    arrays = {}
    for m in re.finditer(r"constexpr std::array<std::string_view, \d+> (k\w+) = \{(.*?)\};",
                         source, re.S):
        arrays[m.group(1)] = [bytes(s, "utf-8").decode("unicode_escape")
                              for s in re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2))]
    return {int(code): arrays[name]
            for code, name in re.findall(r"WarningText\{(\d+), (k\w+)\}", source)}


def error_block(report_text):
    """The error's own lines of a failed run's report: from its heading to the closing line."""
    lines = report_text.splitlines()
    end = next((i for i, l in enumerate(lines) if "ended prematurely" in l), len(lines))
    start = end
    for i in range(end - 1, -1, -1):
        if BLOCK_START.match(lines[i]):
            start = i
            if "Error" in lines[i] or "ERROR" in lines[i]:
                break
    block = [l.rstrip() for l in lines[start:end]]
    while block and not block[-1]:
        block.pop()
    return block


def run_corpus(korva, collected=None):
    """{key: (input name, lines of the text)} for the first run that ended with each key, and
    {warning code: input name} for the warnings raised."""
    errors, warnings = {}, {}
    with tempfile.TemporaryDirectory() as out:
        for path in corpus(collected):
            done = subprocess.run([str(korva), str(path), "-o", out], capture_output=True,
                                  text=True, errors="replace", timeout=120)
            last = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""
            key = re.search(r"failed with ((INP|RUN)\d{5})", last)
            stem = pathlib.Path(out) / path.stem
            if key and key.group(1) not in errors:
                report = stem.with_suffix(".out")
                text = report.read_text(errors="replace") if report.exists() else ""
                errors[key.group(1)] = (shown_name(path), error_block(text))
            raised = re.search(r"with warnings ([\d ]+);", last)
            for code in raised.group(1).split() if raised else []:
                warnings.setdefault(int(code), shown_name(path))
    return errors, warnings


def key_number(key):
    return int(re.sub(r"\D", "", key))


def literal(lines):
    body = "\n".join("    " + l if l else "" for l in lines)
    return body + "\n"


def write(out, keys, notes, runs):
    errors, warnings = runs
    texts = warning_texts()
    parts = ["# Error and warning catalogue\n",
             "Every message key the engine can issue, with what causes it and how to fix the "
             "input. This page is generated from the engine: the list of keys from its sources, "
             "the warnings' texts from its warning table, and the error texts from runs of the "
             "bundled examples, the regression inputs, the fuzzing seeds and the inputs of the "
             "test suite (a key that none of them reaches shows no text here; its report text "
             "names the values concerned). A test "
             "fails when the engine has a key this catalogue lacks.\n"]
    for kind in ["input", "runtime", "stop", "warning"]:
        parts.append(f"## {KIND_TITLES[kind]}\n\n{KIND_INTROS[kind]}\n")
        for key in sorted((k for k in keys if keys[k] == kind), key=key_number):
            note = notes.get(key, {})
            parts.append(f"### {key}: {note.get('title', '')}\n")
            if note.get("cause"):
                parts.append(f"**Cause.** {note['cause']}\n")
            if note.get("fix"):
                parts.append(f"**Fix.** {note['fix']}\n")
            if kind == "warning" and key_number(key) in texts:
                parts.append("The report's text:\n\n" + literal(
                    [l for l in texts[key_number(key)] if l][1:] or [""]))
            elif key in errors and errors[key][1]:
                name, block = errors[key]
                parts.append(f"The report's text, from a run of `{name}`:\n\n" + literal(block))
            if kind == "warning" and key_number(key) in warnings:
                parts.append(f"(Raised by `{warnings[key_number(key)]}`.)\n")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(parts))


def check(keys, notes, runs):
    problems = []
    for key in sorted(keys, key=key_number):
        if key not in notes:
            problems.append(f"{key}: the engine can issue it; docs/messages.toml has no entry")
        elif not all(notes[key].get(f) for f in ("title", "cause", "fix")):
            problems.append(f"{key}: its entry needs a title, a cause and a fix")
    for key in notes:
        if key not in keys:
            problems.append(f"{key}: docs/messages.toml has it; the engine cannot issue it")
    if runs:
        errors, warnings = runs
        for key in errors:
            if key not in keys:
                problems.append(f"{key}: a run ended with it, the scan of the sources missed it")
        for code in warnings:
            if f"W{code}" not in keys:
                problems.append(f"W{code}: a run raised it, the scan of the sources missed it")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", nargs="?", type=pathlib.Path)
    parser.add_argument("--korva", type=pathlib.Path)
    parser.add_argument("--tests", type=pathlib.Path)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    keys = scan(ROOT)
    notes = tomllib.loads(NOTES.read_text())
    with tempfile.TemporaryDirectory() as collected:
        if args.tests:
            collect_test_inputs(args.tests, collected)
        runs = run_corpus(args.korva, collected) if args.korva else None
    if args.check:
        problems = check(keys, notes, runs)
        for p in problems:
            print(p)
        print(f"{len(keys)} keys in the engine, {len(notes)} in the catalogue, "
              f"{len(problems)} problems")
        sys.exit(1 if problems else 0)
    write(args.out, keys, notes, runs or ({}, {}))


if __name__ == "__main__":
    main()
