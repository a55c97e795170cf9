"""Results as pandas DataFrames: the summary of every load case, and the node table of one."""

__all__ = ["ResultFrames"]

SUMMARY_COLUMNS = [
    "load_type", "condition1", "condition2", "axial_load", "head_deflection", "head_slope",
    "head_moment", "head_shear", "max_moment", "max_moment_depth", "max_shear",
    "max_shear_depth", "max_stress", "iterations", "zero_deflection_points"]
NODE_COLUMNS = ["depth", "deflection", "slope", "moment", "shear", "soil_reaction", "stiffness",
                "stress", "distributed_load"]


class ResultFrames:
    """DataFrame views of a Result's load cases (pandas is imported when first used)."""

    __slots__ = ()

    def summary_frame(self):
        """One row per analysed load case, indexed by the load case number, with the summary
        keys as columns (head_deflection, max_moment, ...), in the run's internal units.

        >>> frame = korva.run("examples/soft_clay_elastic_pile.inp").summary_frame()
        >>> frame.shape, round(frame.loc[1, "max_moment"])
        ((5, 15), 1150241)
        """
        import pandas as pd
        cases = self.load_cases
        rows = [[case["summary"][key] for key in SUMMARY_COLUMNS] for case in cases]
        index = pd.Index([case["case"] for case in cases], name="case")
        return pd.DataFrame(rows, columns=SUMMARY_COLUMNS, index=index)

    def nodes_frame(self, i):
        """The node table of load case `i` (0-based, as in load_cases), from the head to the
        tip: depth, deflection, slope, moment, shear, soil_reaction, stiffness, stress,
        distributed_load.

        >>> korva.run("examples/soft_clay_elastic_pile.inp").nodes_frame(0).shape
        (101, 9)
        """
        import pandas as pd
        nodes = self.load_cases[i]["nodes"]
        return pd.DataFrame({key: nodes[key] for key in NODE_COLUMNS})
