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


def read_input_bytes(path):
    """The bytes of the input file at `path`, read to one byte beyond the largest input a run
    takes (the engine refuses a larger input with INP00040; nothing further is read, so a file
    without end, such as /dev/zero or a FIFO, stops there)."""
    with open(path, "rb") as f:
        return f.read(_engine.MAX_INPUT_BYTES + 1)


def read_model(path):
    """The model of the input file at `path`, of any format (keyword, the two older formats or
    a JSON model document), as a dict. Older formats are upgraded to the keyword description.

    >>> m = korva.read_model("examples/soft_clay_elastic_pile.inp")
    >>> m["format"], m["options"]["units"], len(m["sections"])
    ('korva-model', 'USCS', 1)
    """
    return json.loads(_engine_call(_engine.read_model, read_input_bytes(path)))


def _nested_too_deep(value, limit):
    """Whether the dicts and lists of `value` nest more than `limit` levels deep; walked without
    recursion and stopped at the first level too deep (a dict that holds itself included)."""
    pending = [(value, 1)]
    while pending:
        item, depth = pending.pop()
        if isinstance(item, dict):
            children = item.values()
        elif isinstance(item, (list, tuple)):
            children = item
        else:
            continue
        if depth > limit:
            return True
        pending.extend((child, depth + 1) for child in children)
    return False


def document_text(model):
    """The JSON text of a model dict. A model nested deeper than the engine reads is given as a
    document of that nesting alone, which the engine refuses as it refuses the model's own text
    (INP00041), without writing the model's nesting out."""
    if not isinstance(model, dict):
        raise TypeError(f"a model is a dict, not {type(model).__name__}")
    limit = _engine.MAX_JSON_NESTING
    if _nested_too_deep(model, limit):
        return '{"nesting": ' + "[" * limit + "]" * limit + "}"
    return json.dumps(model)


def keyword_text(model):
    """The keyword input text of `model` (checked in full first).

    >>> m = korva.read_model("examples/soft_clay_elastic_pile.inp")
    >>> korva.keyword_text(m).splitlines()[:2]
    ['KORVAP6', 'TITLE']
    """
    return _engine_call(_engine.write_keyword, document_text(model))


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
    return _engine.run_text(document_text(model), name)
