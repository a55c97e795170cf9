"""Models as dictionaries: the JSON model document of the engine, read from and written to any
input format, checked by the engine's own reader.

A model is a dict such as read_model() returns: {"format": "korva-model", "formatVersion": 1,
"title": [...], "options": {...}, "sections": [...], "soilLayers": [...], "loading": {...}, ...},
with values in the file's own units. model_schema() describes every member.
"""
import importlib.resources
import json
import pathlib

from . import _engine

__all__ = ["ModelError", "read_model", "write_model", "model_schema", "keyword_text"]


class ModelError(ValueError):
    """A model or input file the engine refuses: `key` is the input error's message key
    ('INP00036'), `lines` the lines of its text, which name the member by its JSON Pointer.

    >>> m = korva.read_model("examples/soft_clay_elastic_pile.inp")
    >>> m["options"]["maxIteration"] = 100
    >>> try:
    ...     korva.keyword_text(m)
    ... except korva.ModelError as error:
    ...     print(error.key, error.lines[0])
    INP00036 Problem:  /options/maxIteration is not a member of the options.
    """

    def __init__(self, key, lines):
        super().__init__(f"{key}: " + " ".join(line.strip() for line in lines))
        self.key = key
        self.lines = list(lines)


def _engine_call(function, *args):
    try:
        return function(*args)
    except _engine.ModelError as error:
        key, *lines = str(error).split("\n")
        raise ModelError(key, lines) from None


def read_model(path):
    """The model of the input file at `path`, of any format (keyword, the two older formats or
    a JSON model document), as a dict. Older formats are upgraded to the keyword description.

    >>> m = korva.read_model("examples/soft_clay_elastic_pile.inp")
    >>> m["format"], m["options"]["units"], len(m["sections"])
    ('korva-model', 'USCS', 1)
    """
    text = pathlib.Path(path).read_bytes()
    return json.loads(_engine_call(_engine.read_model, text))


def _document_text(model):
    if not isinstance(model, dict):
        raise TypeError(f"a model is a dict, not {type(model).__name__}")
    return json.dumps(model)


def keyword_text(model):
    """The keyword input text of `model` (checked in full first).

    >>> m = korva.read_model("examples/soft_clay_elastic_pile.inp")
    >>> korva.keyword_text(m).splitlines()[:2]
    ['KORVAP6', 'TITLE']
    """
    return _engine_call(_engine.write_keyword, _document_text(model))


def write_model(model, path):
    """Writes `model` to `path`: a JSON model document for '.json', keyword input for '.inp'.
    The model is checked by the engine's reader first; a bad one raises ModelError.

    >>> import pathlib, tempfile
    >>> m = korva.read_model("examples/soft_clay_elastic_pile.inp")
    >>> with tempfile.TemporaryDirectory() as folder:
    ...     korva.write_model(m, pathlib.Path(folder) / "pile.inp")
    ...     korva.read_model(pathlib.Path(folder) / "pile.inp") == m
    True
    """
    path = pathlib.Path(path)
    if path.suffix not in (".json", ".inp"):
        raise ValueError(f"a model is written to a .json or an .inp file, not {path.name}")
    keyword = keyword_text(model)
    if path.suffix == ".inp":
        path.write_text(keyword)
    else:
        path.write_text(json.dumps(model, indent=2) + "\n")


def model_schema():
    """The JSON Schema (draft 2020-12) of the model document, as a dict.

    >>> korva.model_schema()["title"]
    'Korva model document'
    """
    text = importlib.resources.files(__package__).joinpath("korva-model.schema.json").read_text()
    return json.loads(text)


# The input name a model dict's report prints unless another is given.
MODEL_NAME = "model.json"


def run_model(model, name=MODEL_NAME):
    """The result dict of `model` analysed in memory; `name` is the input name the report
    prints. A bad model ends the run with its input error, as a bad file does."""
    return _engine.run_text(_document_text(model), name)
