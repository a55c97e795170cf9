"""Results as pandas DataFrames: the summary of every load case, and the node table of one; and
the units of every quantity of the results."""

__all__ = ["ResultFrames", "unit_of"]

SUMMARY_COLUMNS = [
    "load_type", "condition1", "condition2", "axial_load", "head_deflection", "head_slope",
    "head_moment", "head_shear", "max_moment", "max_moment_depth", "max_shear",
    "max_shear_depth", "max_stress", "iterations", "zero_deflection_points"]
NODE_COLUMNS = ["depth", "deflection", "slope", "moment", "shear", "soil_reaction", "stiffness",
                "stress", "distributed_load"]


# The units of the engine's solution: pounds and inches, kilonewtons and meters; general units
# have no names (rotations are radians in every system).
_UNITS = {
    "US": {"length": "in", "force": "lb", "moment": "in-lb", "force_per_length": "lb/in",
           "bending_stiffness": "lb-in^2", "stress": "psi", "rotation": "rad",
           "rotational_stiffness": "in-lb/rad"},
    "SI": {"length": "m", "force": "kN", "moment": "kN-m", "force_per_length": "kN/m",
           "bending_stiffness": "kN-m^2", "stress": "kPa", "rotation": "rad",
           "rotational_stiffness": "kN-m/rad"},
}
_GENERAL = {"rotation": "rad"}

# The kind of every quantity of the results; None: a count or a code, without a unit.
_KINDS = {
    "depth": "length", "deflection": "length", "slope": "rotation", "moment": "moment",
    "shear": "force", "soil_reaction": "force_per_length", "stiffness": "bending_stiffness",
    "stress": "stress", "distributed_load": "force_per_length",
    "load_type": None, "axial_load": "force", "head_deflection": "length",
    "head_slope": "rotation", "head_moment": "moment", "head_shear": "force",
    "max_moment": "moment", "max_moment_depth": "length", "max_shear": "force",
    "max_shear_depth": "length", "max_stress": "stress", "iterations": None,
    "zero_deflection_points": None,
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
        soil_reaction, stiffness, stress, distributed_load (frame.attrs["units"] maps every
        column to its unit).

        >>> korva.run("examples/soft_clay_elastic_pile.inp").nodes_frame(0).shape
        (101, 9)
        """
        import pandas as pd
        nodes = self.load_cases[i]["nodes"]
        frame = pd.DataFrame({key: nodes[key] for key in NODE_COLUMNS})
        frame.attrs["units"] = {key: unit_of(key, self.units) for key in NODE_COLUMNS}
        return frame
