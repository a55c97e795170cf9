"""A run's outcome as the engine hands it over: a dict whose larger parts (the load cases with
their node arrays, the p-y and moment-curvature curves, the section properties, the stiffness
matrix, deflection against length and the LRFD rows) are made Python objects the first time they
are read."""

PARTS = ("load_cases", "py_curves", "moment_curvature", "section_properties",
         "stiffness_matrix", "deflection_vs_length", "lrfd")


class RunData(dict):
    """The engine's dict of a run. A part not yet read is made from the engine's own results
    (under "_parts") when it is first looked up, and kept."""

    __slots__ = ()

    def __missing__(self, key):
        parts = dict.get(self, "_parts")
        if parts is None or key not in PARTS:
            raise KeyError(key)
        value = self[key] = getattr(parts, key)()
        return value

    def plain(self):
        """Every part made: the run as a plain dict of plain data, which pickles."""
        if "_parts" in self:
            for key in PARTS:
                self[key]  # noqa: B018 (made and kept by __missing__)
        return {key: value for key, value in self.items() if key != "_parts"}


def run_data(data):
    """The engine's dict of a run as a RunData (a dict without engine parts is left as it is)."""
    if isinstance(data, RunData) or "_parts" not in data:
        return data
    return RunData(data)


def plain(data):
    """`data` as a plain dict of plain data."""
    return data.plain() if isinstance(data, RunData) else data
