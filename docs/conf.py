"""Sphinx configuration of the Korva manual (built by scripts/docs.sh, offline)."""
import os
import pathlib
import sys

DOCS = pathlib.Path(__file__).resolve().parent
# The repository: docs/ is built from a copy in build/docs/src, so scripts/docs.sh names it.
ROOT = pathlib.Path(os.environ.get("KORVA_SOURCE_DIR", DOCS.parent))
# The Python API pages document the built package: build/python (or KORVA_PYTHON_DIR).
sys.path.insert(0, os.environ.get("KORVA_PYTHON_DIR", str(ROOT / "build" / "python")))

project = "Korva"
author = "the Korva developers"
copyright = "2026, the Korva developers"
release = (ROOT / "CMakeLists.txt").read_text().split("project(korva VERSION ")[1].split()[0]
version = release

extensions = ["myst_parser", "sphinx.ext.autodoc", "sphinx.ext.doctest"]
source_suffix = {".rst": "restructuredtext", ".md": "markdown"}
myst_enable_extensions = ["colon_fence"]
myst_heading_anchors = 3
exclude_patterns = ["_build"]

html_theme = "furo"
html_title = f"Korva {release} manual"
# Nothing from the network: the theme's assets are all local and the equations are written as
# text, so no formula renderer is loaded from elsewhere.
html_permalinks = True
autodoc_member_order = "bysource"
autodoc_typehints = "description"
nitpicky = False
