"""Where the fighters' content goes and how it is written: compact JSON, one file per
resource path, and the collector that holds a build's files until they are flushed."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

CLIPS = "animation/clips/fighter"
CONTROLLER = "animation/FighterController"
MOVES = "moves"


def _num(v):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    v = round(v, 3)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


def _clean(o):
    if isinstance(o, dict):
        return {k: _clean(v) for k, v in o.items()}
    if isinstance(o, (list, tuple)):
        return [_clean(v) for v in o]
    return _num(o)


def dumps(o, indent=0, width=110):
    """JSON with small objects and lists kept on one line, so clips read key by key."""
    flat = json.dumps(o, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(o, (dict, list)) or not o:
        return flat
    pad = " " * (indent + 2)
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width) for v in o]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


class Output:
    """The files of one build, by resource path, as the text that will be written."""

    def __init__(self):
        self.written = {}
        self.pictures = {}   # resource path -> PNG bytes (assets/<path>.png)

    def write(self, path, obj):
        """path is a resource path ("moves/punches/JabCross"); the file is assets/<path>.json."""
        text = dumps(_clean(obj)) + "\n"
        if path in self.written and self.written[path] != text:
            raise SystemExit("two different contents for " + path)
        self.written[path] = text

    def picture(self, path, png):
        if path in self.pictures and self.pictures[path] != png:
            raise SystemExit("two different pictures for " + path)
        self.pictures[path] = png

    def flush(self, generator, assets=ASSETS):
        """Writes every file and drops what the generator's last run wrote and this one did not."""
        import generated
        out = generated.Outputs(generator, assets)
        for path, text in sorted(self.written.items()):
            with open(out.file(path + ".json"), "w") as f:
                f.write(text)
        for path, png in sorted(self.pictures.items()):
            with open(out.file(path + ".png"), "wb") as f:
                f.write(png)
        return out.finish()
