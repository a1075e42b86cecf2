#!/usr/bin/python3
"""What the two sound generators share: the list of names, the bank the game
loads, and the sox measurements both use to level what they make.

Run the generators with Debian's /usr/bin/python3, which sees python3-mido;
this module itself needs only the standard library and sox.
"""
import json
import os
import re
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
SOUNDS = os.path.join(ASSETS, "sounds")
NAMES = os.path.join(SOUNDS, "Names.json")
BANK = os.path.join(SOUNDS, "Bank.json")
BANK_FILE = "sounds/Bank.json"  # the bank's path under assets/, as the generators list it
EFFECTS_DIR = "sounds/effects"
MUSIC_DIR = "sounds/music"


def load_names():
    with open(NAMES) as f:
        return json.load(f)


def effect_clips(entry):
    # One clip numbered from 1 per variant, even when there is a single one, so a
    # name's files always sort together.
    return ["%s/%s%d.ogg" % (EFFECTS_DIR, entry["name"], i + 1) for i in range(entry["variants"])]


def music_clips(entry):
    return ["%s/%s.ogg" % (MUSIC_DIR, entry["name"])]


def clip_length(clip):
    """Seconds of a clip, as sox reads its header: a run without a sound device
    keeps a voice busy that long, as a device would."""
    out = subprocess.run(["sox", "--i", "-D", os.path.join(ROOT, "assets", clip)], capture_output=True, text=True,
                         check=True).stdout
    return round(float(out.strip()), 3)


def bank(names):
    """The bank follows from the list (and the clips' lengths), so either generator can write all of it."""
    def entry(e, loop, clips):
        return {"name": e["name"], "volume": e["volume"], "loop": loop, "clip": clips,
                "length": [clip_length(c) for c in clips]}
    return {"comment": "The sound bank the game loads: each name with its entry volume, loop flag and the "
                       "clips (paths under assets/) one of which is picked at random at each play, with their "
                       "lengths in seconds. Written by tools/make_sounds.py and tools/make_music.py from Names.json.",
            "effects": [entry(e, False, effect_clips(e)) for e in names["effects"]],
            "music": [entry(m, m["loop"], music_clips(m)) for m in names["music"]]}


def write_bank(names, path=BANK):
    with open(path, "w") as f:
        json.dump(bank(names), f, indent=1)
        f.write("\n")


def stats(path, *effects):
    """sox's own measurements of a file (after optional effects): peak and RMS in dBFS, length in s."""
    out = subprocess.run(["sox", path, "-n"] + list(effects) + ["stats"], capture_output=True, text=True,
                         check=True).stderr
    values = {}
    for key, label in (("peak", "Pk lev dB"), ("rms", "RMS lev dB"), ("length", "Length s")):
        m = re.search(r"^%s\s+(-?[\d.]+|-inf)" % re.escape(label), out, re.M)
        values[key] = float(m.group(1)) if m else float("-inf")
    return values


def samples(path):
    """The decoded samples as 16-bit integers, channels interleaved."""
    import array
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"],
                         capture_output=True, check=True).stdout
    a = array.array("h")
    a.frombytes(raw)
    return a


def channels(path):
    out = subprocess.run(["sox", "--i", "-c", path], capture_output=True, text=True, check=True).stdout
    return int(out.strip())
