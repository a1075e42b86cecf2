"""What every content generator shares: a list of the files it wrote, so that a run
deletes what an earlier run wrote and this one no longer does.

Each generator owns assets/.generated/<generator>.txt: the files it wrote on its
last run, one path under assets/ a line, sorted. At the end of a run the files
listed there and not written this time are deleted, then the list is rewritten.
A file that is not on the generator's own list is never touched, so hand-made
content (the render demo scene) and the other generators' files are safe, and a file
two generators write (the sound bank) stays while either still lists it. A
first run, with no list yet, deletes nothing.

    out = generated.Outputs("make_props")
    out.json("Props/Box", {...})      # or open(out.file("Props/Box.json"), "w") for other writers
    out.finish()
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
MANIFESTS = ".generated"


def manifest_path(generator, assets=ASSETS):
    return os.path.join(assets, MANIFESTS, generator + ".txt")


def read_manifest(generator, assets=ASSETS):
    """The files the generator's last run wrote; none if it has not run here before."""
    try:
        with open(manifest_path(generator, assets)) as f:
            return {line.strip() for line in f if line.strip()}
    except FileNotFoundError:
        return set()


def _inside(assets, path):
    """A listed path as a file under assets/, or None if the line points anywhere else."""
    if os.path.isabs(path) or path.split("/")[0] in ("", MANIFESTS):
        return None
    full = os.path.normpath(os.path.join(assets, path))
    if os.path.commonpath([full, os.path.normpath(assets)]) != os.path.normpath(assets):
        return None
    return full


class Outputs:
    """The files one run of a generator writes, by their paths under assets/ ("Props/Box.json")."""

    def __init__(self, generator, assets=ASSETS):
        self.generator, self.assets = generator, assets
        self.written = set()

    def file(self, path):
        """Records path as written by this run and returns the file to write, its folder made."""
        full = _inside(self.assets, path)
        if full is None:
            raise ValueError("not a path under assets/: " + path)
        self.written.add(os.path.relpath(full, self.assets).replace(os.sep, "/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def json(self, path, obj, indent=1):
        """Writes obj as the resource `path` ("Props/Box" is assets/Props/Box.json), recorded as written."""
        with open(self.file(path + ".json"), "w") as f:
            json.dump(obj, f, indent=indent)
            f.write("\n")

    def add(self, full):
        """Records a file already written, given by its own path (sound generators write through sox)."""
        return self.file(os.path.relpath(full, self.assets).replace(os.sep, "/"))

    def others(self):
        """The other generators that keep a list here."""
        try:
            names = os.listdir(os.path.join(self.assets, MANIFESTS))
        except FileNotFoundError:
            return []
        return sorted(n[:-4] for n in names if n.endswith(".txt") and n[:-4] != self.generator)

    def finish(self):
        """Deletes what the last run wrote and this one did not, writes the new list, and
        returns the paths deleted."""
        removed = []
        # A file another generator also writes (the sound bank) stays while that one lists it.
        others = set()
        for other in self.others():
            others |= read_manifest(other, self.assets)
        for path in sorted(read_manifest(self.generator, self.assets) - self.written - others):
            full = _inside(self.assets, path)
            if full is None or not os.path.isfile(full):
                continue
            os.remove(full)
            removed.append(path)
            # Folders the stale files leave empty go too, up to assets/ itself.
            folder = os.path.dirname(full)
            while folder != os.path.normpath(self.assets) and not os.listdir(folder):
                os.rmdir(folder)
                folder = os.path.dirname(folder)
        manifest = manifest_path(self.generator, self.assets)
        os.makedirs(os.path.dirname(manifest), exist_ok=True)
        with open(manifest, "w") as f:
            f.writelines(p + "\n" for p in sorted(self.written))
        return removed
