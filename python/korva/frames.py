"""Results as pandas DataFrames: the summary of every load case, the node table of one, the
printed p-y curves, the moment-curvature curves, the properties of the sections, the pile-head
stiffness matrix, deflection against pile length and the LRFD rows; and the units of every
quantity of the results."""

from . import _engine

__all__ = ["ResultFrames", "unit_of"]

SUMMARY_COLUMNS = [
    "load_type", "condition1", "condition2", "axial_load", "head_deflection", "head_slope",
    "head_moment", "head_shear", "max_moment", "max_moment_depth", "max_shear",
    "max_shear_depth", "max_stress", "iterations", "zero_deflection_points"]
NODE_COLUMNS = ["depth", "deflection", "slope", "moment", "shear", "soil_reaction", "stiffness",
                "stress", "distributed_load", "spring_force", "soil_modulus"]

STIFFNESS_COLUMNS = ["shear", "moment", "k22", "k23", "k32", "k33", "head_deflection",
                     "head_rotation"]
# The columns a sliced section's moment-curvature points carry besides curvature and moment.
POINT_DETAIL_COLUMNS = ["neutral_axis", "max_compressive_strain", "max_tensile_strain",
                        "max_concrete_stress", "max_bar_stress", "max_casing_stress",
                        "max_core_stress", "messages"]
LENGTH_COLUMNS = ["case", "pile_length", "head_deflection", "max_moment", "max_shear"]
LRFD_COLUMNS = ["combination", "section", "resistance_factor", "factored_moment_capacity",
                "moment_developed", "fraction_mobilized", "outcome", "max_shear",
                "head_deflection", "head_rotation", "name"]


# The units of the engine's solution, by kind: pounds and inches, kilonewtons and meters; general
# units have no names (rotations are radians in every system). The engine's table of units names
# them, as it does for the results document.
_UNITS = _engine.unit_names()
_GENERAL = _UNITS["general"]

# The kind of every quantity of the results; None: a count or a code, without a unit.
_KINDS = {
    "depth": "length", "deflection": "length", "slope": "rotation", "moment": "moment",
    "shear": "force", "soil_reaction": "force_per_length", "stiffness": "bending_stiffness",
    "stress": "stress", "distributed_load": "force_per_length",
    "spring_force": "force_per_length", "soil_modulus": "soil_modulus",
    "load_type": None, "axial_load": "force", "head_deflection": "length",
    "head_slope": "rotation", "head_moment": "moment", "head_shear": "force",
    "max_moment": "moment", "max_moment_depth": "length", "max_shear": "force",
    "max_shear_depth": "length", "max_stress": "stress", "iterations": None,
    "zero_deflection_points": None,
    # p-y curves
    "y": "length", "p": "force_per_length",
    # moment-curvature curves (the section's units: kips and inches in US customary runs)
    "axial_thrust": "section_force", "nominal_moment_capacity": "section_moment",
    "section_moment": "section_moment", "section_stiffness": "section_stiffness",
    "curvature": "curvature", "neutral_axis": "length", "max_compressive_strain": None,
    "max_tensile_strain": None, "max_concrete_stress": "section_stress",
    "max_bar_stress": "section_stress", "max_casing_stress": "section_stress",
    "max_core_stress": "section_stress", "messages": None, "end": None,
    "unbalanced_curvature": "curvature",
    # section properties (the section's units; the section's length along the pile in feet or
    # meters)
    "section_type": None, "section_length": "section_length", "diameter": "length",
    "width": "length", "wall_thickness": "length", "core_diameter": "length",
    "core_wall_thickness": "length", "void_diameter": "length", "corner_chamfer": "length",
    "cover": "length", "cage_offset": "length", "bar_spacing": "length",
    "max_aggregate_size": "length", "gross_area": "section_area",
    "concrete_area": "section_area", "rebar_area": "section_area", "casing_area": "section_area",
    "core_area": "section_area", "steel_area": "section_area", "single_bar_area": "section_area",
    "steel_ratio": "percent", "inertia": "section_inertia", "casing_inertia": "section_inertia",
    "core_inertia": "section_inertia", "elastic_stiffness": "section_stiffness",
    "plastic_modulus": "section_modulus", "plastic_moment": "section_moment",
    "concrete_strength": "section_stress", "concrete_modulus": "section_stress",
    "rupture_modulus": "section_stress", "peak_strain": None, "fracture_strain": None,
    "bar_yield": "section_stress", "bar_modulus": "section_stress",
    "casing_yield": "section_stress", "casing_modulus": "section_stress",
    "strand_ultimate": "section_stress", "axial_capacity": "section_force",
    "tensile_capacity": "section_force", "cracking_load": "section_force", "core_filled": None,
    "strand_type": None, "num_bars": None,
    # pile-head stiffness matrix
    "k22": "force_per_length", "k23": "force_per_rotation", "k32": "moment_per_length",
    "k33": "rotational_stiffness", "head_rotation": "rotation",
    # deflection against pile length, LRFD rows
    "pile_length": "length", "resistance_factor": None, "factored_moment_capacity": "moment",
    "moment_developed": "moment", "fraction_mobilized": None, "case": None, "curve": None,
    "section": None, "thrust_number": None, "combination": None,
}

# The two conditions at the pile head of each load type.
_CONDITION_KINDS = {
    1: ("force", "moment"),                # shear and moment
    2: ("force", "rotation"),              # shear and slope (2: fixed head, slope 0)
    3: ("force", "rotational_stiffness"),  # shear and rotational restraint
    4: ("length", "moment"),               # deflection and moment
    5: ("length", "rotation"),             # deflection and slope
}


def unit_of(name, units, load_type=None):
    """The unit of quantity `name` in a run of `units` ('US', 'SI' or 'general')."""
    if name in ("condition1", "condition2"):
        kinds = _CONDITION_KINDS.get(load_type)
        kind = kinds[0 if name == "condition1" else 1] if kinds else None
    elif name in _KINDS:
        kind = _KINDS[name]
    else:
        raise KeyError(f"{name!r} is not a quantity of the results; they are "
                       f"{', '.join(_KINDS)}, condition1 and condition2")
    if kind is None:
        return ""
    return _UNITS.get(units, _GENERAL).get(kind, "")


class ResultFrames:
    """DataFrame views of a Result's load cases (pandas is imported when first used)."""

    __slots__ = ()

    def summary_frame(self):
        """One row per analysed load case, indexed as load_cases (0, 1, ...), with the case's
        number in the input in the column 'case' and the summary keys as further columns
        (head_deflection, max_moment, ...), in the run's internal units (units_of names them;
        frame.attrs["units"] maps every column to its unit).

        >>> frame = korva.run("examples/soft_clay_elastic_pile.inp").summary_frame()
        >>> frame.shape, round(frame.loc[0, "max_moment"]), frame.attrs["units"]["max_moment"]
        ((5, 16), 1150241, 'in-lb')
        """
        import pandas as pd
        cases = self.load_cases
        rows = [[case["case"]] + [case["summary"][key] for key in SUMMARY_COLUMNS]
                for case in cases]
        frame = pd.DataFrame(rows, columns=["case"] + SUMMARY_COLUMNS,
                             index=pd.RangeIndex(len(cases)))
        frame.attrs["units"] = {key: ("" if key in ("case", "condition1", "condition2")
                                      else unit_of(key, self.units)) for key in frame.columns}
        return frame

    def nodes_frame(self, i):
        """The node table of load case `i` (its position in load_cases, as the index of
        summary_frame), from the head to the tip: depth, deflection, slope, moment, shear,
        soil_reaction, stiffness, stress, distributed_load, spring_force, soil_modulus
        (frame.attrs["units"] maps every column to its unit).

        >>> frame = korva.run("examples/soft_clay_elastic_pile.inp").nodes_frame(0)
        >>> frame.shape, frame.attrs["units"]["soil_modulus"]
        ((101, 11), 'lb/in^2')
        """
        import pandas as pd
        nodes = self.load_cases[i]["nodes"]
        frame = pd.DataFrame({key: nodes[key] for key in NODE_COLUMNS})
        frame.attrs["units"] = {key: unit_of(key, self.units) for key in NODE_COLUMNS}
        return frame

    def _table_frame(self, rows, columns):
        import pandas as pd
        frame = pd.DataFrame([[row[key] for key in columns] for row in rows], columns=columns)
        frame.attrs["units"] = {key: self._unit_or_blank(key) for key in columns}
        return frame

    def _unit_or_blank(self, key):
        return unit_of(key, self.units) if key in _KINDS else ""

    def py_curves_frame(self):
        """The printed p-y curves in one long table: a row per point with the curve's position
        in py_curves ('curve'), its 'depth' and 'criterion', and the point's 'y' and 'p'.

        >>> frame = korva.run("examples/soft_clay_derived_analyses.inp").py_curves_frame()
        >>> frame.shape, list(frame.groupby("curve").size()), frame.attrs["units"]["p"]
        ((51, 5), [17, 17, 17], 'lb/in')
        """
        rows = [{"curve": k, "depth": c["depth"], "criterion": c["criterion"], "y": y, "p": p}
                for k, c in enumerate(self.py_curves) for y, p in zip(c["y"], c["p"])]
        return self._table_frame(rows, ["curve", "depth", "criterion", "y", "p"])

    def moment_curvature_frame(self):
        """The moment-curvature curves in one long table: a row per point with 'section',
        'thrust_number', 'kind', 'axial_thrust', the point's 'curvature', 'section_moment'
        and 'section_stiffness', and for sections cut into slices the columns of
        POINT_DETAIL_COLUMNS (NaN, or '' for 'messages', where a curve has no such column); the
        section's units (frame.attrs["units"]).

        >>> frame = korva.run("examples/lrfd_drilled_shaft.inp").moment_curvature_frame()
        >>> sorted(frame["thrust_number"].unique()) == list(range(1, 7))
        True
        >>> frame.attrs["units"]["curvature"], frame.attrs["units"]["max_bar_stress"]
        ('rad/in', 'ksi')
        >>> frame["max_casing_stress"].isna().all()
        True
        """
        columns = ["section", "thrust_number", "kind", "axial_thrust"]
        points = ["curvature", "section_moment", "section_stiffness"]

        def detail(c, key, j):
            values = c.get(key, ())
            return values[j] if j < len(values) else ("" if key == "messages" else float("nan"))

        rows = [{**{key: c[key] for key in columns}, **{key: c[key][j] for key in points},
                 **{key: detail(c, key, j) for key in POINT_DETAIL_COLUMNS}}
                for c in self.moment_curvature for j in range(len(c["curvature"]))]
        return self._table_frame(rows, columns + points + POINT_DETAIL_COLUMNS)

    def section_properties_frame(self):
        """The properties of the sections cut into slices, a row per section with the keys of
        section_properties but 'bars' and 'prestress' (frame.attrs["units"] maps every column
        to its unit).

        >>> frame = korva.run("examples/si_units.inp").section_properties_frame()
        >>> list(frame["section"]), frame.attrs["units"]["gross_area"]
        ([1, 2], 'm^2')
        """
        rows = [{key: value for key, value in p.items() if key not in ("bars", "prestress")}
                for p in self.section_properties]
        columns = list(rows[0]) if rows else ["section"]
        return self._table_frame(rows, columns)

    def stiffness_frame(self):
        """The pile-head stiffness matrix, a row per load level (see stiffness_matrix).

        >>> korva.run("examples/soft_clay_derived_analyses.inp").stiffness_frame().shape
        (10, 8)
        """
        return self._table_frame(self.stiffness_matrix, STIFFNESS_COLUMNS)

    def deflection_vs_length_frame(self):
        """Head deflection against pile length, a row per length tried (see
        deflection_vs_length).

        >>> frame = korva.run("examples/soft_clay_derived_analyses.inp").deflection_vs_length_frame()
        >>> list(frame["case"].unique()), frame.attrs["units"]["pile_length"]
        ([1, 2], 'in')
        """
        return self._table_frame(self.deflection_vs_length, LENGTH_COLUMNS)

    def lrfd_frame(self):
        """The LRFD performance rows (see lrfd); an empty frame without LRFD.

        >>> frame = korva.run("examples/lrfd_drilled_shaft.inp").lrfd_frame()
        >>> frame.shape, list(frame["outcome"]).count("fail")
        ((6, 11), 1)
        """
        return self._table_frame(self.lrfd, LRFD_COLUMNS)
