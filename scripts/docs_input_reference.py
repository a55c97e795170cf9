"""Writes the manual's reference of the keyword input format, line by line and field by field.

    python3 scripts/docs_input_reference.py OUT.md     writes the page
    python3 scripts/docs_input_reference.py --check    exits 1 when the layout below and the model's
                                                       schema do not name the same members, or when
                                                       the page's field help is not up to date
    python3 scripts/docs_input_reference.py --page-fields
                                                       writes server/page/fields.js, the help that
                                                       korva serve's tables and editor show

What each field means, its units, its allowed values and its limits come from the one source the
JSON Schema of the model document is written from (scripts/model_schema.py); this file adds only
where each field stands in the keyword file (the keyword writer, jsonmodel/keyword_writer.cpp,
writes the same order). Every member of the schema must have its place here, and every place here
must name a member of the schema: the check fails otherwise.
"""
import argparse
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import model_schema  # noqa: E402

# Members of the document that have no field of their own in the keyword file.
DOCUMENT_ONLY = {
    "/format": "always \"korva-model\" (the keyword file starts with KORVAP6 instead)",
    "/formatVersion": "always 1",
}


def line(what, *members, note=""):
    return (what, list(members), note)


def rows(what, *members, note=""):
    """One row of several values, separated by blanks or commas."""
    return (what, list(members), note)


S = "/sections/*"
E = "/sections/*/elastic"
CONCRETE = [
    line("compressive strength f'c", f"{S}/concrete/compressiveStrength"),
    line("maximum coarse aggregate size", f"{S}/concrete/maxAggregateSize"),
    line("`Use default concrete tensile strength`, or `Override concrete tensile strength` "
         "followed by a line with the tensile strength", f"{S}/concrete/tensileStrength"),
    line("`Use internal stress-strain curve for concrete`, or `Input stress-strain curve for "
         "concrete` followed by the number of points and a row `k, strain, stress` for each",
         f"{S}/concrete/stressStrainCurve/*/strain", f"{S}/concrete/stressStrainCurve/*/stress"),
]
REBAR = [
    line("`No rebar`; or `Rebar Arrangement Same As Section Above` / `Rebar Arrangement Not Same "
         "As Section Above`, then the pattern", f"{S}/rebar/sameAsSectionAbove"),
    line("`Rebar in circle` or `Rebar in noncircular pattern`", note="(decides which follows)"),
    line("yield stress of the bars", f"{S}/rebar/yieldStress"),
    line("elastic modulus of the bars", f"{S}/rebar/elasticModulus"),
    line("in circle: six lines, one value each: positions, bars per bundle, bar diameter, "
         "bar area, cover, cage offset",
         f"{S}/rebar/circle/positions", f"{S}/rebar/circle/barsPerBundle",
         f"{S}/rebar/circle/barDiameter", f"{S}/rebar/circle/barArea",
         f"{S}/rebar/circle/cover", f"{S}/rebar/circle/cageOffset"),
    line("noncircular: the number of bars, then a row `k, size code, diameter, area, x, y` for "
         "each", f"{S}/rebar/bars/*/sizeCode", f"{S}/rebar/bars/*/diameter",
         f"{S}/rebar/bars/*/area", f"{S}/rebar/bars/*/x", f"{S}/rebar/bars/*/y"),
]
STRANDS = [
    line("`Autoposition strands` or `Manually-positioned strands`",
         note="(decides which follows)"),
    line("strand type (0 to 5)", f"{S}/strands/strandType"),
    line("autopositioned: size code, number of strands, initial prestressing force, fraction "
         "lost, cover, pattern (one a line)", f"{S}/strands/autoPositioned/sizeCode",
         f"{S}/strands/autoPositioned/count", f"{S}/strands/initialPrestressForce",
         f"{S}/strands/prestressLossFraction", f"{S}/strands/autoPositioned/cover",
         f"{S}/strands/autoPositioned/pattern"),
    line("manually positioned: number of strands, initial prestressing force, fraction lost (one "
         "a line), then a row `k, strand type, size code, x, y` for each",
         f"{S}/strands/positions/*/sizeCode", f"{S}/strands/positions/*/x",
         f"{S}/strands/positions/*/y"),
]
ELASTIC = [
    line("cross-sectional shape (1 to 6)", f"{E}/shape"),
    line("elastic modulus", f"{E}/elasticModulus"),
    line("type 12 only: plastic moment (H piles: once; other shapes: top, then bottom)",
         f"{E}/plasticMoment", f"{E}/top/plasticMoment", f"{E}/bottom/plasticMoment"),
    line("H piles (shapes 4 and 5): flange width, section depth, flange thickness, web thickness, "
         "area, moment of inertia (one a line)", f"{E}/flangeWidth", f"{E}/sectionDepth",
         f"{E}/flangeThickness", f"{E}/webThickness", f"{E}/area", f"{E}/inertia"),
    line("other shapes, each value at the top and then at the bottom of the section: width "
         "(rectangular) or diameter; section depth (rectangular); wall thickness (pipe); area; "
         "moment of inertia", f"{E}/top/width", f"{E}/bottom/width", f"{E}/top/diameter",
         f"{E}/bottom/diameter", f"{E}/top/sectionDepth", f"{E}/bottom/sectionDepth",
         f"{E}/top/wallThickness", f"{E}/bottom/wallThickness", f"{E}/top/area",
         f"{E}/bottom/area", f"{E}/top/inertia", f"{E}/bottom/inertia"),
    line("embedded pole (shape 6): diameter of the drilled hole", f"{E}/drilledHoleDiameter"),
]
SECTION_TYPE_ROWS = [
    line("type 0, rectangular concrete: section depth, width", f"{S}/depth", f"{S}/width"),
    line("types 1 to 10: diameter (or width across flats for types 7 to 10)", f"{S}/diameter"),
    line("type 2 and 3: casing wall thickness, yield stress, elastic modulus",
         f"{S}/casing/wallThickness", f"{S}/casing/yieldStress", f"{S}/casing/elasticModulus"),
    line("type 3 (and -3, void core): core outside diameter, wall thickness, yield stress, "
         "elastic modulus", f"{S}/core/outsideDiameter", f"{S}/core/wallThickness",
         f"{S}/core/yieldStress", f"{S}/core/elasticModulus"),
    line("type 4, steel pipe: wall thickness, yield stress, elastic modulus",
         f"{S}/wallThickness", f"{S}/yieldStress", f"{S}/elasticModulus"),
    line("types 6, 8 and 10 (hollow): diameter of the void; types 7 and 8: corner chamfer",
         f"{S}/voidDiameter", f"{S}/cornerChamfer"),
    line("type 13, user-defined bending stiffness: width; the number of curves; for each, its "
         "axial thrust, its number of points and, one a line, moment and bending stiffness",
         f"{S}/userEi/*/axialThrust", f"{S}/userEi/*/points/*/moment",
         f"{S}/userEi/*/points/*/bendingStiffness"),
]

LAYER_END = "/soilLayers/*/top"  # the bottom row has the same members

KEYWORD_SECTIONS = [
    ("TITLE", "Five lines of free text that head the report.", [
        line("lines 1 to 5: one title line each (blank lines allowed)", "/title/*"),
    ]),
    ("OPTIONS", "Sixteen labelled lines in this order (a seventeenth with ComputeInteraction "
     "YES). The label and its word are separated by blanks; the words are written as shown "
     "(case matters).", [
        line("1 `Units USCS` / `Units SI` / `Units GENERAL`", "/options/units"),
        line("2 `UseLRFD YES` / `NO`", "/options/useLrfd"),
        line("3 `ComputeKmatrix YES` / `NO`", "/options/computeStiffnessMatrix"),
        line("4 `UseTipShear YES` / `NO`", "/options/useTipShear"),
        line("5 `UseSoilMovement YES` / `NO`", "/options/useSoilMovement"),
        line("6 `UsePYModifiers YES` / `NO`", "/options/usePyModifiers"),
        line("7 `ComputeEIOnly YES` / `NO`", "/options/computeEiOnly"),
        line("8 `Loading STATIC` / `CYCLIC` in columns 9 to 14, the number of cycles in columns "
             "15 to 20", "/options/cyclicLoading", "/options/numberOfCycles"),
        line("9 `MaxIter N`", "/options/maxIterations"),
        line("10 `MaxDefl X`", "/options/maxAllowableDeflection"),
        line("11 `Tolerance X` (0: the default, 1E-5 in or 2.54E-7 m)",
             "/options/convergenceTolerance"),
        line("12 `Increments N`", "/options/pileIncrements"),
        line("13 `PrintSummaryOnly YES` / `NO`", "/options/printSummaryOnly"),
        line("14 `PrintInc N`", "/options/printingIncrement"),
        line("15 `PrintPYCurves YES` / `NO`", "/options/printPyCurves"),
        line("16 `ComputeInteraction YES` / `NO`", "/options/computeInteraction"),
        line("17 (with ComputeInteraction YES) `Code AASHTO` / `ACI318` / `Eurocode2`",
             "/options/interactionCode"),
    ]),
    ("SECTIONS", "The pile's sections from the head down, one value a line: the number of "
     "sections (up to 20), then for each its number, its type and its length, followed by the "
     "lines of its type below; concrete sections (types 0 to 3 and 5 to 10) then give their "
     "concrete, types 0 to 3 their rebar and types 5 to 10 their strands.", [
        line("number of sections", note="(the length of /sections)"),
        line("section number (1, 2, ...)", note="(its position)"),
        line("section type: 0 to 14, -3", f"{S}/type"),
        line("length of the section along the pile", f"{S}/length"),
        *SECTION_TYPE_ROWS, *ELASTIC, *CONCRETE, *REBAR, *STRANDS,
    ]),
    ("SOIL LAYERS", "The layers from the top down (up to 40): the number of layers, then for "
     "each a row `soil type, top depth, bottom depth`, a row of the properties at its top and a "
     "row of the same properties at its bottom. The properties a row holds depend on the soil "
     "type (table below); frozen soil (17) has no property rows.", [
        line("number of layers", note="(the length of /soilLayers)"),
        rows("soil type (1 to 17), depth of the top, depth of the bottom",
             "/soilLayers/*/soilType", f"{LAYER_END}/depth", "/soilLayers/*/bottom/depth"),
        rows("properties at the top, in the order of the table below",
             *[f"{LAYER_END}/{m}" for m in model_schema.SOIL_PROPERTIES
               if m not in ("depth", "pyCurve")]),
        rows("properties at the bottom, the same members", note="(/soilLayers/*/bottom/...)"),
        rows("user p-y curves (14): the row holds the number of points; a row `y, p` follows "
             "for each", f"{LAYER_END}/pyCurve/*/y", f"{LAYER_END}/pyCurve/*/p"),
    ]),
    ("PILE BATTER AND SLOPE", "Two values, one a line.", [
        line("ground slope angle", "/pileBatterAndSlope/groundSlopeAngle"),
        line("pile batter angle", "/pileBatterAndSlope/pileBatterAngle"),
    ]),
    ("GROUP EFFECT FACTORS", "Also GROUPEFF. The number of rows, then a row for each.", [
        rows("`k, depth, p-multiplier, y-multiplier`", "/groupEffectFactors/*/depth",
             "/groupEffectFactors/*/pMultiplier", "/groupEffectFactors/*/yMultiplier"),
    ]),
    ("TIP SHEAR", "The number of points, then a row for each; the first is (0, 0).", [
        rows("`k, displacement, shear force`", "/tipShear/*/displacement",
             "/tipShear/*/shearForce"),
    ]),
    ("SOIL MOVEMENTS", "After OPTIONS, with UseSoilMovement YES. The number of points (2 to "
     "100), then a row for each.", [
        rows("`k, depth, soil movement`", "/soilMovements/*/depth", "/soilMovements/*/movement"),
    ]),
    ("AXIAL THRUST LOADS", "With ComputeEIOnly YES, in place of LOADING: the number of thrusts, "
     "then a row for each.", [
        rows("`k, axial thrust`", "/axialThrustLoads/*"),
    ]),
    ("LOADING", "The number of load cases, a row for each, then the number of distributed-load "
     "points and a row for each.", [
        rows("`k, load type (1 to 5), condition 1, condition 2, axial thrust, deflection versus "
             "length` (the last: 0 computes it, 1 does not)", "/loading/loadCases/*/loadType",
             "/loading/loadCases/*/condition1", "/loading/loadCases/*/condition2",
             "/loading/loadCases/*/axialLoad", "/loading/loadCases/*/deflectionVsLength"),
        rows("`k, depth, load per length`", "/loading/distributedLoads/*/depth",
             "/loading/distributedLoads/*/intensity"),
    ]),
    ("LRFD LOADS", "With UseLRFD YES: the number of loads (1 to 100), then for each a row and "
     "its distributed-load points.", [
        rows("`k, LRFD load type (1 to 13), horizontal force, moment, axial force, number of "
             "distributed points (0 or 2 to 50)`", "/lrfdLoads/*/loadType",
             "/lrfdLoads/*/horizontalForce", "/lrfdLoads/*/moment", "/lrfdLoads/*/axialForce"),
        rows("`p, depth, load per length`", "/lrfdLoads/*/distributedLoads/*/depth",
             "/lrfdLoads/*/distributedLoads/*/load"),
    ]),
    ("LRFD FACTORS AND CASES", "With UseLRFD YES: the number of combinations (1 to 100), then for "
     "each a row of factors and a line with its name.", [
        rows("`k`, the load factors of DL, LL, EQ, IM, W, HW, Ice, Hs, Lr, Rn, Sn, Tm, Sp, the "
             "resistance factor for flexure and the one for shear",
             *[f"/lrfdCombinations/*/loadFactors/{name}" for _, name in model_schema.LRFD_TYPES],
             "/lrfdCombinations/*/resistanceFactorFlexure",
             "/lrfdCombinations/*/resistanceFactorShear"),
        line("name of the combination", "/lrfdCombinations/*/name"),
    ]),
    ("DEPTHS OF PRINTED P-Y CURVES", "After OPTIONS, with PrintPYCurves YES: the number of "
     "depths, then a row for each.", [
        rows("`k, depth below the pile head`", "/printedPyDepths/*"),
    ]),
]


def leaves(schema, pointer="", found=None):
    """{pointer: [member schemas]} of every member that holds a value, variants merged."""
    found = {} if found is None else found
    variants = schema.get("oneOf")
    if variants and all("properties" in v or "oneOf" in v for v in variants):
        for v in variants:
            leaves(v, pointer, found)
        return found
    kind = schema.get("type")
    if kind == "object" or "properties" in schema:
        for name, member in schema.get("properties", {}).items():
            leaves(member, f"{pointer}/{name}", found)
    elif kind == "array":
        leaves(schema["items"], f"{pointer}/*", found)
    else:
        found.setdefault(pointer, []).append(schema)
    return found


def layout_members():
    members = set()
    for _, _, lines in KEYWORD_SECTIONS:
        for _, pointers, _ in lines:
            members.update(pointers)
    return members


def schema_members():
    found = leaves(model_schema.SCHEMA)
    # The bottom of a layer has the members of its top, and stands in the row after it.
    return {p for p in found if not p.startswith("/soilLayers/*/bottom/") or p.endswith("/depth")}


PAGE_FIELDS = pathlib.Path(__file__).resolve().parent.parent / "server" / "page" / "fields.js"


def field_help(schemas, pointer):
    """One line of help for a member: its meaning, units and allowed values."""
    descriptions = list(dict.fromkeys(s.get("description", "") for s in schemas if s))
    description = " / ".join(d for d in descriptions if d)
    _, us, si = model_schema.field_label(pointer)
    parts = [RANGE_RE.sub("", description).strip()]
    if us:
        parts.append(f"Units: {us} (US customary), {si} (SI).")
    limit = "; ".join(dict.fromkeys(l for l in (limits(s) for s in schemas) if l))
    if limit:
        parts.append(f"Allowed: {limit}.")
    return " ".join(parts)


def page_field(pointer, schemas):
    """What the page shows of a member: its column header, its help and its codes."""
    symbol, us, si = model_schema.field_label(pointer)
    descriptions = list(dict.fromkeys(s.get("description", "") for s in schemas if s))
    field = {"symbol": symbol, "help": field_help(schemas, pointer)}
    if us:
        field["units"] = {"USCS": us, "SI": si}
    limit = "; ".join(dict.fromkeys(l for l in (limits(s) for s in schemas) if l))
    if limit:
        field["range"] = limit
    default = "; ".join(dict.fromkeys(d for d in (default_of(x) for x in descriptions) if d))
    if default:
        field["default"] = default
    if pointer in model_schema.CODED_MEMBERS:
        field["codes"] = [[number, name] for number, name in model_schema.CODED_MEMBERS[pointer]]
    return field


def keyword_help():
    """{first word of a keyword line: (member, help)}: the OPTIONS labels and the section keywords."""
    found = leaves(model_schema.SCHEMA)
    words = {}
    for keyword, intro, lines in KEYWORD_SECTIONS:
        words[keyword] = f"{keyword}: {intro}"
        if keyword != "OPTIONS":
            continue
        for what, pointers, _ in lines:
            label = re.search(r"`(\w+)", what)
            if label and pointers:
                words[label.group(1)] = " ".join(
                    f"{p}: {field_help(found[p], p)}" for p in pointers)
    words["GROUPEFF"] = words["GROUP EFFECT FACTORS"]
    return words


def page_fields_text():
    import json
    found = leaves(model_schema.SCHEMA)
    fields = {p: page_field(p, s) for p, s in sorted(found.items())}
    names = dict(model_schema.SOIL_TYPES)
    layer_members = {names[t]: members for types, members in model_schema.LAYER_MEMBERS.items()
                     for t in types}
    errors = input_error_members(found)
    return ("// The help korva serve's page shows for a member of the model (over a column of the "
            "tables)\n// and for a keyword line of the input text: each member's symbol, units, "
            "meaning, range,\n// default and codes, and the members of a soil layer by its type. "
            "Written by\n// scripts/docs_input_reference.py --page-fields from the model's field "
            "table\n// (scripts/model_schema.py): do not edit.\n'use strict';\n\n"
            "window.korvaFields = " +
            json.dumps({"fields": fields, "keywords": keyword_help(),
                        "layerMembers": layer_members, "inputErrors": errors}, indent=1, ensure_ascii=False) + ";\n")


ERRORS_RE = re.compile(r"input errors? ([0-9][0-9, ]*(?:(?:to|and) [0-9]+)?(?:, [0-9]+)*)")


def input_error_members(found):
    """{input error number: [members]}: the members whose description names the input error that
    refuses a value of theirs, so that the page can mark the cell of a refused value."""
    errors = {}
    for pointer, schemas in sorted(found.items()):
        for schema in schemas:
            for named in ERRORS_RE.findall(schema.get("description", "")):
                numbers = set()
                for part in re.split(r",\s*|\s+and\s+", named):
                    bounds = [int(n) for n in re.findall(r"[0-9]+", part)]
                    if len(bounds) == 2 and " to " in part:
                        numbers.update(range(bounds[0], bounds[1] + 1))
                    else:
                        numbers.update(bounds)
                for number in numbers:
                    members = errors.setdefault(str(number), [])
                    if pointer not in members:
                        members.append(pointer)
    return errors


def check():
    problems = []
    if not PAGE_FIELDS.exists() or PAGE_FIELDS.read_text() != page_fields_text():
        problems.append(f"{PAGE_FIELDS} is not up to date: run python3 "
                        "scripts/docs_input_reference.py --page-fields")
    in_layout, in_schema = layout_members(), schema_members()
    for p in sorted(in_schema - in_layout - set(DOCUMENT_ONLY)):
        problems.append(f"{p}: a member of the model with no place in the keyword reference")
    for p in sorted(in_layout - in_schema):
        problems.append(f"{p}: a place in the keyword reference that names no member of the model")
    problems.extend(label_problems())
    return problems


def label_problems():
    """Members with no symbol and units in the field table, or whose units there differ from the
    units their description names."""
    problems = []
    for p, schemas in sorted(leaves(model_schema.SCHEMA).items()):
        try:
            _, us, si = model_schema.field_label(p)
        except KeyError:
            problems.append(f"{p}: no symbol and units in the field table (FIELD_LABELS)")
            continue
        description = " / ".join(dict.fromkeys(s.get("description", "") for s in schemas))
        named = units(description)
        if named[0] and named != (us, si):
            problems.append(f"{p}: the field table gives {us} / {si}, its description "
                            f"{named[0]} / {named[1]}")
    for p in model_schema.CODED_MEMBERS:
        if p not in leaves(model_schema.SCHEMA):
            problems.append(f"{p}: a coded member that is no member of the model")
    return problems


UNITS_RE = re.compile(r"\(([^()]*?) / ([^()]*?)(?:;[^()]*)?\)")


def units(description):
    """The US customary and SI units a description names; none when it names several pairs
    (a field whose unit depends on another, as the head conditions of a load case)."""
    found = UNITS_RE.findall(description)
    return found[0] if len(found) == 1 else ("", "")


RANGE_RE = re.compile(r"Range: (.*?)\.(?:\s|$)")


def limits(schema):
    parts = []
    stated = RANGE_RE.search(schema.get("description", ""))
    if stated:
        parts.append(stated.group(1))
    if "minimum" in schema:
        parts.append(f"≥ {schema['minimum']}")
    if "maximum" in schema:
        parts.append(f"≤ {schema['maximum']}")
    for variant in schema.get("oneOf", []):
        if variant.get("type") == "integer" and "enum" in variant:
            parts.append("codes " + ", ".join(str(v) for v in variant["enum"]))
    if schema.get("type") == "boolean":
        parts.append("YES / NO")
    if "maxLength" in schema:
        parts.append(f"up to {schema['maxLength']} characters")
    return "; ".join(parts)


DEFAULT_RES = [re.compile(r"absent: ([^.;)]*)"), re.compile(r"(0): the default"),
               re.compile(r"\(0: (the default[^.;)]*)")]


def default_of(description):
    """What the field takes when it is left out or zero, as its description states it."""
    for pattern in DEFAULT_RES:
        m = pattern.search(description)
        if m:
            return "absent: " + m.group(1) if pattern is DEFAULT_RES[0] else "0: the default"
    return ""


def cell(text):
    return text.replace("|", "\\|").replace("\n", " ")


def field_rows(pointers, found):
    out = []
    for p in pointers:
        schemas = found.get(p, [])
        descriptions = []
        for s in schemas:
            d = s.get("description", "")
            if d and d not in descriptions:
                descriptions.append(d)
        description = " / ".join(descriptions)
        symbol, us, si = model_schema.field_label(p)
        limit = "; ".join(dict.fromkeys(l for l in (limits(s) for s in schemas) if l))
        default = "; ".join(dict.fromkeys(d for d in (default_of(x) for x in descriptions) if d))
        meaning = RANGE_RE.sub("", description).strip()
        out.append(f"| `{p}` | {cell(symbol)} | {cell(meaning)} | {cell(us)} | {cell(si)} "
                   f"| {cell(limit)} | {cell(default)} |")
    return out


def write(out):
    found = leaves(model_schema.SCHEMA)
    parts = ["# Keyword input reference\n",
             "Every section, line and field of the keyword input format (`KORVAP6`). For each "
             "field: its member in the JSON model document (a JSON Pointer, `*` for every item "
             "of a list), its symbol (the header of its column in the tables of `korva serve`), "
             "what it means, its units in US customary and SI units, and its "
             "allowed values. This page is generated from the same source as the JSON Schema of "
             "the model document (`scripts/model_schema.py`), so the two cannot differ; a test "
             "fails when a member of the model has no place here.\n",
             "## Units\n",
             "The first line of OPTIONS chooses the unit system of every value in the file:\n",
             "- **US customary** (`Units USCS`): lengths along the pile (depths, section "
             "lengths, pile length) in feet; dimensions across the pile (diameters, thicknesses, "
             "covers, deflections, tolerances) in inches; forces in pounds; moments in "
             "inch-pounds; stresses and moduli in psi (soil strengths in psf, unit weights in "
             "pcf, subgrade moduli in pci).",
             "- **SI** (`Units SI`): lengths along the pile in meters; dimensions across it in "
             "millimetres; forces in kN; moments in kN-m; stresses and moduli in kPa (unit "
             "weights in kN/m³, subgrade moduli in kN/m³).",
             "- **General units** (`Units GENERAL`): any consistent set of the user's own. "
             "Nothing is converted, the report names no units, and what needs a unit of its "
             "own is refused: the defaults of k and ε50 of sand and clay (runtime error 13), "
             "liquefied sand (input error 72), the default k of cemented silt (73) and "
             "Piedmont residual soil (74). The convergence tolerance is not checked.\n",
             "In the tables below, a unit written `in / mm` is the US customary unit and the SI "
             "unit; where a field gives none, the value has no unit (a count, a code, a factor "
             "or an angle in degrees).\n",
             "## The file\n",
             "A text file whose first token is `KORVAP6`, then keyword sections in any order, "
             "closed by a line `END`. A keyword stands alone on its line, from the first column, "
             "in capitals as written here. Numeric lines are read list-directed: values "
             "separated by blanks or commas, a read continues on the next line when a line runs "
             "out, a slash ends a read, reals may be written 12, 12.5, 1.25E1 or 1.25D1, and "
             "counts are integers without a decimal point. Words after the values a line needs "
             "are not read. OPTIONS must come before SOIL MOVEMENTS and DEPTHS OF PRINTED P-Y "
             "CURVES; a lateral analysis needs SECTIONS, SOIL LAYERS and LOADING (or, with "
             "LRFD, LRFD LOADS and LRFD FACTORS AND CASES).\n"]
    for keyword, intro, lines in KEYWORD_SECTIONS:
        parts.append(f"## {keyword}\n\n{intro}\n")
        parts.append("| line | fields |\n| --- | --- |")
        for what, pointers, note in lines:
            names = ", ".join(f"`{p}`" for p in pointers) or note
            parts.append(f"| {cell(what)} | {names} |")
        parts.append("")
        pointers = [p for _, ps, _ in lines for p in ps]
        if pointers:
            parts.append("| member | symbol | meaning | US customary | SI | allowed values "
                         "| default |\n| --- | --- | --- | --- | --- | --- | --- |")
            parts.extend(field_rows(pointers, found))
            parts.append("")
        if keyword == "SOIL LAYERS":
            parts.append("Properties of a row by soil type (in this order):\n")
            parts.append("| soil type | properties |\n| --- | --- |")
            names = dict(model_schema.SOIL_TYPES)
            for types, members in model_schema.LAYER_MEMBERS.items():
                label = ", ".join(f"{t} `{names[t]}`" for t in types)
                parts.append(f"| {label} | {', '.join(members) or '(no row)'} |")
            parts.append("")
    parts.append("## Members of the document only\n")
    for p, what in DOCUMENT_ONLY.items():
        parts.append(f"- `{p}`: {what}.")
    parts.append("")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(parts))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", nargs="?", type=pathlib.Path)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--page-fields", action="store_true")
    args = parser.parse_args()
    if args.page_fields:
        PAGE_FIELDS.write_text(page_fields_text())
        print(f"written: {PAGE_FIELDS}")
        return
    if args.check:
        problems = check()
        for p in problems:
            print(p)
        print(f"{len(schema_members())} members in the model, {len(layout_members())} places in "
              f"the keyword reference, {len(problems)} problems")
        sys.exit(1 if problems else 0)
    write(args.out)


if __name__ == "__main__":
    main()
