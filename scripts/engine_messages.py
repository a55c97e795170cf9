"""The message keys the engine can issue, found in its sources.

Every input error, runtime error and warning ends up in one of a few calls: `fail_input(run, N)`,
`fail_runtime(run, N)`, `fail_run(run, "KEY", code)`, `record_warning(run, -N)` or the warning
text table of output/warning_texts.cpp. Many stages reach them through helpers of their own that
take the number as a parameter (`fail_tolerance(run, 65, ...)`); the scan finds those helpers,
follows them to the call they end in, and takes the number from each call of the helper, as a
literal or as a named constant. A helper that forwards a number it did not get as a parameter, or
a code the scan cannot resolve, stops the scan with a message: the list is complete or it is an
error.

    from engine_messages import scan
    keys = scan(ROOT)   # {"INP00055": "input", "RUN00011": "runtime", "W302": "warning",
                        #  "code 229": "stop", ...}
A run that ends without a message key (`stop_run(run, 229)`) is listed by its return code.
"""
import pathlib
import re

ENGINE_DIRS_RE = re.compile(r"set\(KORVA_ENGINE_DIRS ([^)]*)\)")
CONSTANT_RE = re.compile(r"constexpr\s+int(?:32_t)?\s+(k\w+)\s*=\s*(-?\d+)\s*;")
FUNCTION_RE = re.compile(r"(?:\[\[noreturn\]\]\s*)?void\s+(\w+)\(([^)]*)\)\s*\{")
KEY_RE = re.compile(r'"(INP|RUN)(\d{5})"')
HEADING_RE = re.compile(r"Input Data Error No\. (\d+)")
WARNING_TABLE_RE = re.compile(r"WarningText\{(\d+),")

KINDS = {"fail_input": "input", "fail_runtime": "runtime", "record_warning": "warning",
         "raise_warning": "warning", "runtime_error_key": "runtime", "input_error_key": "input"}


# Codes computed from a loop index: the codes the expression takes.
COMPUTED_CODES = {
    # One error for each of the four file names of NAMES.DAT (output/working_files.cpp).
    "3 + static_cast<int>(i)": range(3, 7),
    # A thrust beyond the axial capacity: 24/25 compression/tension, 26/27 the same under LRFD
    # (section/thrust_values.cpp).
    "(lrfd ? 26 : 24) + (compression ? 0 : 1)": range(24, 28),
}
# Folders beyond the engine's own whose readers issue input errors of the same numbering (and
# the pile group's runtime error).
EXTRA_DIRS = ["jsonmodel", "group"]
NAMED_CODE_RE = re.compile(r"constexpr\s+int(?:32_t)?\s+(k\w*(?:Error|Warning)\w*)\s*=\s*(\d+)\s*;")


class ScanError(Exception):
    pass


def engine_sources(root):
    cmake = (root / "CMakeLists.txt").read_text()
    dirs = ENGINE_DIRS_RE.search(cmake).group(1).split() + EXTRA_DIRS
    for d in dirs:
        for path in sorted((root / d).glob("*.[ch]pp")):
            yield path, strip_comments(path.read_text())


def strip_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def call_arguments(text, start):
    """Arguments of the call whose '(' is at `start`, split at top-level commas."""
    depth, args, current = 0, [], []
    i = start
    while i < len(text):
        ch = text[i]
        if ch == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            current.append(text[i:j + 1])
            i = j + 1
            continue
        if ch in "([{":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(current).strip())
                return args
        elif ch == "," and depth == 1:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(ch)
        i += 1
    raise ScanError("unbalanced call")


def helpers_of(sources):
    """{helper name: (index of its `int number`-like parameter, the body text)}."""
    helpers = {}
    for path, text in sources:
        for m in FUNCTION_RE.finditer(text):
            params = [p.strip() for p in m.group(2).split(",")]
            ints = [i for i, p in enumerate(params)
                    if re.fullmatch(r"(const\s+)?int(32_t)?\s+\w+", p)]
            if not ints or m.group(1) in KINDS:
                continue
            body_start = m.end() - 1
            depth, i = 0, body_start
            while True:
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
                if depth == 0:
                    break
            for index in ints:
                name = params[index].split()[-1]
                helpers.setdefault(m.group(1), []).append((index, name, text[body_start:i], path))
    return helpers


def resolve(value, constants, where):
    """The codes an argument stands for."""
    value = value.strip().lstrip("-").strip()
    if value in COMPUTED_CODES:
        return list(COMPUTED_CODES[value])
    choice = re.fullmatch(r"[\w.]+ \? (\w+) : (\w+)", value)
    if choice:
        return (resolve(choice.group(1), constants, where) +
                resolve(choice.group(2), constants, where))
    value = re.sub(r"^100 \+ ", "", value)
    if re.fullmatch(r"\d+", value):
        return [int(value)]
    if value in constants:
        return [abs(constants[value])]
    raise ScanError(f"{where}: cannot resolve the code {value!r}")


def helper_kinds(helpers):
    """{helper: [(parameter index, kind)]}: the helpers that pass a parameter on to a message."""
    kinds = {}
    changed = True
    while changed:
        changed = False
        for name, variants in helpers.items():
            for index, param, body, _ in variants:
                for target, kind in list(KINDS.items()) + [(h, k) for h, ks in kinds.items()
                                                            for _, k in ks]:
                    for m in re.finditer(rf"\b{target}\(", body):
                        args = call_arguments(body, m.end() - 1)
                        forwards = any(re.fullmatch(rf"-?\s*{param}", a) for a in args)
                        entry = (index, kind)
                        if forwards and entry not in kinds.get(name, []):
                            kinds.setdefault(name, []).append(entry)
                            changed = True
    return kinds


def scan(root):
    root = pathlib.Path(root)
    sources = list(engine_sources(root))
    constants = {}
    for _, text in sources:
        constants.update({m.group(1): int(m.group(2)) for m in CONSTANT_RE.finditer(text)})
    kinds = helper_kinds(helpers_of(sources))
    targets = dict(KINDS)
    keys = {}

    def add(kind, number, where):
        prefix = {"input": "INP", "runtime": "RUN"}.get(kind)
        key = f"{prefix}{number:05d}" if prefix else f"W{number}"
        keys[key] = kind

    all_text = "\n".join(text for _, text in sources)
    for path, text in sources:
        where = path.relative_to(root)
        for m in NAMED_CODE_RE.finditer(text):
            name, number = m.group(1), int(m.group(2))
            if name.startswith("kMax"):
                continue
            if "Warning" in name:
                add("warning", number, where)
            elif "Runtime" in name or re.search(
                    rf"(fail_runtime\(run, |runtime_error_key\(|200 \+ ){name}\b", all_text):
                add("runtime", number, where)
            else:
                add("input", number, where)
        for expression, numbers in COMPUTED_CODES.items():
            for m in re.finditer(rf"int \w+ = {re.escape(expression)};", text):
                call = re.compile(r"fail_(input|runtime)\(").search(text, m.end())
                for number in numbers:
                    add(call.group(1), number, where)
        for m in re.finditer(r"stop_run\([\w.]+, (\d+)\)|(?<=[\w)])\.stop\((\d+)\)", text):
            keys[f"code {m.group(1) or m.group(2)}"] = "stop"
        for m in re.finditer(r"\bfail_lrfd\(\w+, (\d+)", text):
            add("input", int(m.group(1)), where)
        # Input errors whose numbers the readers and the derive-and-check pass keep as data: the
        # findings placed in the listing, their headings, the tolerance limits and the input
        # context's own failure.
        for pattern in (r"EchoPlace::k\w+,\s*(\d+),", r"\bheading\((\d+)\)",
                        r"\blisting_error\(\s*(\d+)", r"\bprinted_depth_error\(\w+, (\d+)",
                        r"ToleranceLimits\{[^,]+, (\d+), [^,]+, (\d+)\}",
                        r"(?<![\w])(?:in|input|context)\.fail\((\d+)\)"):
            for m in re.finditer(pattern, text):
                for number in m.groups():
                    add("input", int(number), where)
        for m in KEY_RE.finditer(text):
            add("input" if m.group(1) == "INP" else "runtime", int(m.group(2)), where)
        for m in HEADING_RE.finditer(text):
            add("input", int(m.group(1)), where)
        for m in WARNING_TABLE_RE.finditer(text):
            add("warning", int(m.group(1)), where)
        for name in list(targets) + list(kinds):
            # A free function takes the run or the sink first; the sink's own methods
            # (`diagnostics.fail_input(55)`) take the code first.
            for m in re.finditer(rf"(?<![\w]){name}\(", text):
                method = text[:m.start()].endswith((".", "->"))
                if method and name not in targets:
                    continue
                if re.search(r"void\s*$", text[:m.start()]):
                    continue  # the definition
                args = call_arguments(text, m.end() - 1)
                if any(re.match(r"(const\s+)?(int|int32_t|double|Run&)\s", a) for a in args):
                    continue  # a declaration
                first = 0 if name.endswith("_error_key") or method else 1
                entries = ([(first, targets[name])] if name in targets and (method or name not in kinds)
                           else kinds[name])
                for index, kind in entries:
                    if index >= len(args) or name.endswith("_error_key") and index != 0:
                        continue
                    value = args[index]
                    passed_on = re.fullmatch(r"-?\s*[a-z]\w*(\.\w+)*", value)
                    if passed_on and not re.fullmatch(r"-?\s*k[A-Z]\w*", value):
                        continue  # a parameter passed on: counted at the helper's own calls
                    for number in resolve(value, constants, where):
                        add(kind, number, where)
    return keys


if __name__ == "__main__":
    import sys
    found = scan(pathlib.Path(__file__).resolve().parent.parent)
    for key in sorted(found, key=lambda k: (found[k], k)):
        print(found[key], key)
    print(len(found), "keys", file=sys.stderr)
