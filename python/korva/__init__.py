"""Lateral analysis of single piles and drilled shafts by the p-y method.

run(path) analyses an input file and run_text(text) an input text; both return a Result.
run(model) analyses a model dict (see read_model, write_model and model_schema).
Nothing is written to disk: the report, plot and message texts are attributes of the Result.
Values are in the run's internal units: pounds and inches (US customary) or kilonewtons and
meters (SI); Result.units_of(name) names the unit of each quantity. A load case is addressed by
its position in Result.load_cases (0, 1, ...) everywhere; its number in the input is its 'case'.
The engine runs without the interpreter lock, so threads analyse on every core.
"""
import errno
import os
import stat

from . import _engine
from .frames import ResultFrames, unit_of
from .rundata import plain, run_data
from .model import ModelError, _engine_call, keyword_text, model_schema, read_model, run_model, write_model

__version__ = _engine.version

__all__ = ["Result", "Text", "run", "run_many", "run_text", "ModelError", "read_model",
           "write_model", "model_schema", "keyword_text", "GroupResult", "run_group"]


class _PlainData:
    """An outcome held as one dict of plain data (numbers, texts, lists and arrays), so that it
    pickles and crosses processes."""

    __slots__ = ("_data",)

    def __init__(self, data):
        self._data = data

    def __getstate__(self):
        return self._data

    def __setstate__(self, data):
        self._data = data


class Result(_PlainData, ResultFrames):
    """The outcome and results of one run: plain data, so a Result pickles.

    >>> import pickle
    >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
    >>> pickle.loads(pickle.dumps(r)).status == r.status
    True
    """

    __slots__ = ()

    def __init__(self, data):
        super().__init__(run_data(data))

    def __getstate__(self):
        return plain(self._data)

    def _part(self, key):
        """A part of the results ('py_curves', ...), empty for a run that has none."""
        try:
            return self._data[key]
        except KeyError:
            return []

    @property
    def status(self):
        """Return value of the run: 0 normal end, 101-199 input error, 201-299 runtime error,
        a negated warning code (-300 for several kinds) for a normal end with warnings.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> r.status
        0
        """
        return self._data["status"]

    @property
    def ok(self):
        """True when the analysis ended normally (warnings included).

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> r.ok
        True
        """
        return not self._data["failed"]

    @property
    def outcome(self):
        """'normal', 'warnings' or 'failed'.

        >>> korva.run_text("KORVAP6\\nOPTIONS\\nUnits SI\\nUseLRFD maybe\\n").outcome
        'failed'
        """
        if self._data["failed"]:
            return "failed"
        return "warnings" if self._data["warnings"] else "normal"

    @property
    def error_key(self):
        """Message key of the error that ended the run ('INP00055', 'RUN00009'), or ''.

        >>> korva.run_text("KORVAP6\\nOPTIONS\\nUnits SI\\nUseLRFD maybe\\n").error_key
        'INP00095'
        """
        return self._data["error_key"]

    @property
    def error_message(self):
        """The text of the error that ended the run, as the report gives it (problem and
        solution), with what helps to fix it that the report does not say (a misspelt header);
        '' when the run did not fail.

        >>> print(korva.run_text("KORVAP6\\nNONSENSE\\nEND\\n").error_message)
        ***** INPUT ERROR *****
        <BLANKLINE>
        The following line is unrecognized or is out-of-order
        <BLANKLINE>
        NONSENSE
        """
        text, note = self._data.get("error_text", ""), self._data.get("error_note", "")
        return f"{text}\n{note}" if note else text

    @property
    def error_line(self):
        """Number of the input line the error concerns (1-based), or None.

        >>> korva.run_text("KORVAP6\\nNONSENSE\\nEND\\n").error_line
        2
        """
        return self._data.get("error_line")

    @property
    def error_line_text(self):
        """Text of that input line (without trailing blanks), or None.

        >>> korva.run_text("KORVAP6\\nNONSENSE   \\nEND\\n").error_line_text
        'NONSENSE'
        """
        return self._data.get("error_line_text")

    def units_of(self, name, case=None):
        """The unit of a quantity of the results in this run's units: a node column ('depth',
        'moment', ...), a summary key ('head_deflection', 'max_moment', ...) or a key of the
        other parts ('y', 'p', 'k22', 'section_moment', 'curvature', 'pile_length', ...). The load's
        'condition1' and 'condition2' depend on the load type: give `case` (a position in
        load_cases). '' for counts and codes, and for lengths and forces in general units.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> r.units_of("max_moment"), r.units_of("condition2", case=1)
        ('in-lb', 'rad')
        """
        load_type = None
        if name in ("condition1", "condition2"):
            if case is None:
                raise ValueError(f"the unit of {name} depends on the load type: give case=")
            load_type = self.load_cases[case]["summary"]["load_type"]
        return unit_of(name, self.units, load_type)

    @property
    def warnings(self):
        """Codes of the warnings raised in the run, ascending.

        >>> korva.run("examples/lrfd_drilled_shaft.inp").warnings
        [400]
        """
        return list(self._data["warnings"])

    @property
    def warning_texts(self):
        """The text of each warning raised in the run, by code, as the report gives it (empty
        for a code without a text).

        >>> texts = korva.run("examples/lrfd_drilled_shaft.inp").warning_texts
        >>> list(texts), texts[400].splitlines()[0]
        ([400], '**** Warning - Failure for One or More LRFD Load Cases ****')
        """
        return dict(self._data.get("warning_texts", {}))

    @property
    def units(self):
        """'US', 'SI' or 'general'.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> r.units
        'US'
        """
        return self._data["units"]

    @property
    def load_cases(self):
        """One dict per analysed load case, in the order of analysis (load_cases[0] is the first;
        summary_frame() and nodes_frame(i) count the same way): 'case' (its number in the
        input), 'summary' (head deflection,
        slope, moment and shear, largest moment and shear with their depths, ...) and 'nodes'
        (NumPy arrays over the nodes from the head to the tip: depth, deflection, slope, moment,
        shear, soil_reaction p, stiffness EI, stress, distributed_load, spring_force (Es times
        the node's length of pile, as the report prints it) and soil_modulus Es (the secant
        p / y of the node's p-y curve: p = -Es (y - soil movement))). Units: units_of(key),
        e.g. lb/in^2 or kN/m^2 for soil_modulus.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> case = r.load_cases[0]
        >>> case["case"], round(case["summary"]["head_deflection"], 4)
        (1, 0.3985)
        >>> len(case["nodes"]["depth"])
        101
        """
        return self._data["load_cases"]

    @property
    def py_curves(self):
        """The p-y curves printed at the requested depths, one dict each from the head down:
        'depth' (below the pile head), 'criterion' (the layer's p-y criterion; '' for a depth
        that was rejected), 'layer' (the soil layer's number), NumPy arrays 'y' (deflection)
        and 'p' (soil reaction per length of pile), and the values the report states with the
        curve: 'parameters' maps each value's name, as the report labels it ('pu_s', 'Y50',
        'Cohesion, c', 'p-multiplier'...), to the value, and 'parameter_units' maps the same
        names to the unit the report gives it ('lbs/in', 'in', 'degrees'; '' for a pure
        number). Units of the curve: units_of('depth'), units_of('y'), units_of('p'): inches
        and lb/in in US runs, meters and kN/m in SI runs. The parameters are in their own
        units, which are those of the curve except where 'parameter_units' says otherwise
        (feet for the depths of the soft clay with J and user-input curves in US runs).

        >>> r = korva.run("examples/soft_clay_derived_analyses.inp")
        >>> [(c["depth"], c["criterion"], len(c["y"])) for c in r.py_curves]
        [(72.0, 'soft clay', 17), (180.0, 'soft clay', 17), (360.0, 'soft clay', 17)]
        >>> c = r.py_curves[0]
        >>> round(c["parameters"]["Y50"], 5), c["parameter_units"]["Y50"], c["layer"]
        (1.2, 'in', 1)
        >>> round(c["parameters"]["pu_s"], 3), c["parameter_units"]["pu_s"]
        (415.0, 'lbs/in')
        """
        return self._part("py_curves")

    @property
    def moment_curvature(self):
        """The moment-curvature curve of every pile section at every axial thrust, one dict
        each: 'section' and 'thrust_number' (from 1), 'kind' ('nonlinear', 'elastic' or
        'elastic-plastic'), 'axial_thrust', 'nominal_moment_capacity' (at a compressive strain
        of 0.003; a steel pipe's largest moment), and NumPy arrays 'curvature',
        'section_moment' and 'section_stiffness'.

        A section cut into slices also has, per point, the NumPy arrays 'neutral_axis' (depth
        from the compression edge), 'max_compressive_strain' and 'max_tensile_strain'
        (compression positive), 'max_concrete_stress', 'max_bar_stress', 'max_casing_stress'
        and 'max_core_stress' (a steel pipe's total stress is its casing stress), empty where
        the section has no such column, and 'messages' (the report's three run-message places:
        "C" cracked; "T"; "Z" or "Y" yielded; blank where none applies); 'end' tells why the curve ended ('complete',
        'point limit', or 'no equilibrium' with the 'unbalanced_curvature' no neutral axis
        balanced). These arrays are empty for elastic and input curves.

        All in the section's units, which units_of names ('axial_thrust', 'section_moment',
        'section_stiffness', 'curvature', 'neutral_axis', 'max_bar_stress'): kips, inches and
        ksi in US runs, kN, meters and kPa in SI runs; strains are unitless.

        >>> r = korva.run("examples/lrfd_drilled_shaft.inp")
        >>> c = r.moment_curvature[0]
        >>> c["section"], c["kind"], round(c["nominal_moment_capacity"]), r.units_of("section_moment")
        (1, 'nonlinear', 9792, 'in-kip')
        >>> len(c["curvature"]) == len(c["section_moment"]) == len(c["neutral_axis"])
        True
        >>> c["messages"][-1], c["end"], len(c["max_casing_stress"])
        ('C Y', 'complete', 0)
        """
        return self._part("moment_curvature")

    @property
    def section_properties(self):
        """The properties of every pile section cut into slices (not of elastic sections or
        sections given by moment-stiffness tables), one dict each in section order: 'section',
        'section_type' (the input's code), 'section_length' along the pile (feet or meters);
        dimensions 'diameter' (a prestressed pile's width), 'depth' and 'width' (rectangles),
        'wall_thickness' (casing or pipe), 'core_diameter', 'core_wall_thickness',
        'core_filled', 'void_diameter', 'corner_chamfer', 'cover', 'cage_offset',
        'bar_spacing' (clear, on a circular cage); areas 'gross_area', 'concrete_area',
        'rebar_area', 'casing_area', 'core_area', 'steel_area', 'single_bar_area' and
        'steel_ratio' (percent of the gross area); 'inertia', 'elastic_stiffness',
        'plastic_modulus' and 'plastic_moment' of a steel pipe, 'casing_inertia' and
        'core_inertia'; materials 'concrete_strength', 'concrete_modulus', 'rupture_modulus',
        'peak_strain', 'fracture_strain', 'max_aggregate_size', 'bar_yield', 'bar_modulus',
        'casing_yield', 'casing_modulus', 'strand_ultimate', 'strand_type'; 'num_bars' (bars or
        strands); the axial capacities 'axial_capacity', 'tensile_capacity' and
        'cracking_load' (tension negative); and 'bars', NumPy arrays 'diameter', 'area', 'x'
        and 'y' of the bars or strands as the computations place them; for a prestressed pile
        'prestress' (None otherwise), a dict of 'initial_force', 'loss_fraction',
        'effective_force', 'concrete_area', 'steel_area', 'concrete_stress', 'steel_stress',
        'concrete_strain', 'steel_strain' and the precast industry's estimates
        'axial_capacity', 'unfactored_axial_capacity', 'tensile_capacity' and
        'moment_capacity'. A value the shape has not is 0. The section's units, which units_of names: inches, sq. in., in^4, ksi and
        kips in US runs; meters, m^2, m^4, kPa and kN in SI runs.

        >>> r = korva.run("examples/steel_pipe_sand.inp")
        >>> p = r.section_properties[0]
        >>> round(p["gross_area"], 4), round(p["inertia"], 2), r.units_of("inertia")
        (36.9137, 2549.35, 'in^4')
        """
        return self._part("section_properties")

    @property
    def stiffness_matrix(self):
        """The pile-head stiffness matrix at each of its load levels (empty when the run did not
        compute it), one dict each: 'shear' imposed on the head held against rotation, 'moment'
        imposed on the head held against deflection, 'k22' (shear per deflection), 'k23' (shear
        per rotation), 'k32' (moment per deflection), 'k33' (moment per rotation),
        'head_deflection' and 'head_rotation'; in the run's units (units_of names them).

        >>> r = korva.run("examples/soft_clay_derived_analyses.inp")
        >>> len(r.stiffness_matrix), round(r.stiffness_matrix[0]["k22"]), r.units_of("k22")
        (10, 935986, 'lb/in')
        """
        return self._part("stiffness_matrix")

    @property
    def deflection_vs_length(self):
        """Head deflection against pile length for the load cases that ask for it, one dict
        per pile length tried: 'case' (the load case's number), 'pile_length',
        'head_deflection', 'max_moment' and 'max_shear'; in the run's units.

        >>> r = korva.run("examples/soft_clay_derived_analyses.inp")
        >>> p = r.deflection_vs_length[0]
        >>> p["case"], p["pile_length"], round(p["head_deflection"], 4)
        (1, 720.0, 0.3985)
        """
        return self._part("deflection_vs_length")

    @property
    def lrfd(self):
        """The LRFD performance rows, one per combination and pile section (empty without LRFD):
        'combination', 'section', 'resistance_factor', 'factored_moment_capacity' and
        'fraction_mobilized' (None for an elastic section, whose capacity is unlimited),
        'moment_developed', 'outcome' ('pass', 'fail' or 'not applicable'), 'max_shear',
        'head_deflection', 'head_rotation' and 'name'; moments and forces in the run's units.

        >>> rows = korva.run("examples/lrfd_drilled_shaft.inp").lrfd
        >>> [(row["combination"], row["outcome"]) for row in rows if row["outcome"] != "pass"]
        [(4, 'fail')]
        >>> round(rows[3]["fraction_mobilized"], 4)
        1.0618
        """
        return self._part("lrfd")

    def to_json(self):
        """The results document (JSON text) that `korva json` writes for the run, built from
        the run's results; None for a run without results (a failed run), and for a result a
        study kept without its texts.

        >>> import json
        >>> doc = json.loads(korva.run("examples/soft_clay_elastic_pile.inp").to_json())
        >>> doc["format"], doc["run"]["unitSystem"], len(doc["loadCases"])
        ('korva-results', 'US customary', 5)
        >>> korva.run_text("KORVAP6\\nNONSENSE\\nEND\\n").to_json() is None
        True
        """
        if "analysis_kind" not in self._data or self._data.get("input_text") is None:
            return None
        return _engine.results_document(plain(self._data))

    def _text(self, key):
        """The run's text `key` ('report', 'plot' or 'message'), or None when the run did not
        keep it. The engine holds each text until it is first read, as most hosts read few."""
        value = self._data[key]
        if value is not None and not isinstance(value, str):
            value = self._data[key] = str(value)
        return value

    @property
    def report(self):
        """Text of the report.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> "Summary of Pile Response(s)" in r.report
        True
        """
        return self._text("report")

    @property
    def plot(self):
        """Text of the plot file.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> r.plot.splitlines()[0][-31:]
        'Line 1 : ICOM, IUNITS, KYL, KXX'
        """
        return self._text("plot")

    @property
    def message(self):
        """Text of the message file.

        >>> r = korva.run("examples/soft_clay_elastic_pile.inp")
        >>> r.message.splitlines()[0]
        'Reading title data'
        """
        return self._text("message")

    def __repr__(self):
        return f"<korva.Result status={self.status} load_cases={len(self.load_cases)}>"


def run(path):
    """Analyses the input file at `path` (str or os.PathLike, any format), or a model dict.
    Raises FileNotFoundError (or another OSError) when the file cannot be read, and TypeError
    for an argument of another type; a run that fails is a Result whose outcome is 'failed'.

    >>> korva.run("examples/soft_clay_elastic_pile.inp")
    <korva.Result status=0 load_cases=5>
    """
    if isinstance(path, dict):
        return Result(run_model(path))
    if not isinstance(path, (str, os.PathLike)):
        raise TypeError(f"korva.run takes the path of an input file (str or os.PathLike) or a "
                        f"model dict, not {type(path).__name__}")
    name = os.fspath(path)
    if not isinstance(name, str):
        raise TypeError(f"korva.run takes a path as str, not {type(name).__name__}")
    _check_readable(name)
    return Result(_engine.run_file(name))


def _check_readable(name):
    """Raises the OSError that says why the file `name` cannot be read. Asked of the system
    rather than tried: opening a FIFO would take its writer's data from the run."""
    mode = os.stat(name).st_mode  # FileNotFoundError
    if stat.S_ISDIR(mode):
        raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), name)
    if not os.access(name, os.R_OK):
        raise PermissionError(errno.EACCES, os.strerror(errno.EACCES), name)


def run_text(text, name="input.inp"):
    """Analyses an input text; `name` is the input file name the report prints.

    >>> import pathlib
    >>> text = pathlib.Path("examples/minimal_pile.inp").read_text()
    >>> korva.run_text(text, "minimal.inp").outcome
    'normal'
    """
    if not isinstance(text, (str, bytes)):
        raise TypeError(f"korva.run_text takes the input text as str or bytes, not "
                        f"{type(text).__name__}")
    return Result(_engine.run_text(text, name))


class GroupResult(_PlainData):
    """The outcome and results of a pile group under a rigid cap: plain data.

    load_cases[i]["cap"] holds the cap's "horizontal" and "vertical" displacement and its
    "rotation"; load_cases[i]["piles"][j] the head values of pile j in its own axes
    ("axial_force", "shear", "moment", "lateral_deflection", "axial_displacement", "slope"),
    its "p_multiplier", "max_moment" and "max_moment_depth", and its node arrays ("nodes").
    Values are in the run's internal units (pounds and inches, or kilonewtons and meters).

    >>> r = korva.run_group("examples/pile_group_3x3.group.json")
    >>> r.ok, len(r.piles), r.load_cases[0]["piles"][0]["p_multiplier"]
    (True, 9, 0.3)
    """

    __slots__ = ()

    status = property(lambda self: self._data["status"], doc="0, or 240 for a failed case")
    ok = property(lambda self: not self._data["failed"], doc="True when every case converged")
    error_key = property(lambda self: self._data["error_key"], doc="'RUN00040' or ''")
    error_lines = property(lambda self: self._data["error_lines"], doc="the error's text")
    units = property(lambda self: self._data["units"], doc="'US' or 'SI'")
    report = property(lambda self: self._data["report"], doc="the text of the group's report")
    piles = property(lambda self: self._data["piles"],
                     doc="each pile's type, position, batter (radians) and head")
    load_cases = property(lambda self: self._data["load_cases"],
                          doc="per load case: load, cap, out_of_balance, iterations, piles")

    def __repr__(self):
        return (f"<korva.GroupResult status={self.status} piles={len(self.piles)} "
                f"load_cases={len(self.load_cases)}>")


def run_group(document):
    """Analyses a pile group under a rigid cap: `document` is a group document as a dict, its
    JSON text, or the path of its file. A bad document raises ModelError; a load case whose cap
    cannot be brought to equilibrium ends the analysis with a GroupResult that is not ok.

    >>> r = korva.run_group("examples/pile_group_3x3.group.json")
    >>> sorted(r.load_cases[0]["cap"])
    ['horizontal', 'rotation', 'vertical']
    """
    import json
    name = "group.json"
    if isinstance(document, dict):
        text = json.dumps(document)
    elif isinstance(document, (str, os.PathLike)) and not str(document).lstrip().startswith("{"):
        name = os.fspath(document)
        _check_readable(name)
        with open(name, encoding="utf-8") as f:
            text = f.read()
        name = os.path.basename(name)
    elif isinstance(document, str):
        text = document
    else:
        raise TypeError(f"korva.run_group takes a group document as a dict, JSON text or path, "
                        f"not {type(document).__name__}")
    return GroupResult(_engine_call(_engine.run_group, text, name))


# Studies of many runs (imported last: the study module uses Result).
from .study import Text, run_many  # noqa: E402
