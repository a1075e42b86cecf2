#!/usr/bin/python3
"""Checks of the committed sound bank made by make_sounds.py and make_music.py.

    /usr/bin/python3 -m unittest tools/test_make_sounds.py

They read the files in assets/sounds as they are (regenerating is not part of
the run), with sox measuring them; without sox they are skipped. The composition
check needs python3-mido, which Debian's python sees and pyenv's does not.
"""
import array
import glob
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import sound_bank as sb  # noqa: E402

HAVE_SOX = shutil.which("sox") is not None
try:
    import mido  # noqa: F401
    HAVE_MIDO = True
except ImportError:
    HAVE_MIDO = False

SRC = os.path.join(sb.ROOT, "src")


def code_names(namespace):
    """The names the code asks for, from its one list (src/presentation/SoundNames.h)."""
    with open(os.path.join(SRC, "presentation", "SoundNames.h")) as f:
        text = f.read()
    block = re.search(r"namespace %s \{(.*?)\}  // namespace" % namespace, text, re.S).group(1)
    return re.findall(r'inline constexpr const char\* \w+ = "([^"]+)";', block)


FIXED = code_names("Sounds")
VOICED = code_names("Voices")
TRACKS = code_names("Tracks")
# Cries that are drawn out on purpose; every other effect is a short blip.
LONG_KINDS = {"death": 1.0, "powershout": 1.0, "bossdeath": 1.7}
QUIET_KINDS = {"ui", "pickup"}


def names_asked_for():
    """Every name the game can ask for: the fixed and voiced ones, the names that
    templates and clip events carry, and the literal names in the code."""
    wanted = set(FIXED) | set(VOICED) | {"F" + n for n in VOICED}
    sound_field = re.compile(r'"(?:_breakSound|_hitSound|_dropSound)":\s*"([^"]+)"')
    event = re.compile(r'"function":\s*"PlaySFX",\s*"string":\s*"([^"]+)"')
    for path in glob.glob(os.path.join(sb.ASSETS, "**", "*.json"), recursive=True):
        if path.startswith(os.path.join(sb.ASSETS, "sounds")):
            continue
        with open(path) as f:
            text = f.read()
        wanted |= set(sound_field.findall(text)) | set(event.findall(text))
    effects, music = set(), set(TRACKS)
    call = re.compile(r'\b(PlaySFX|PlaySound|PlayMusic)\("([^"]+)"\)')
    for path in glob.glob(os.path.join(SRC, "**", "*.[ch]*"), recursive=True):
        if "/tests/" in path:
            continue
        with open(path, errors="replace") as f:
            for kind, name in call.findall(f.read()):
                (music if kind == "PlayMusic" else effects).add(name)
    return wanted | effects, music


def rel(clip):
    return os.path.join(sb.ASSETS, clip)


def info(path, flag):
    return subprocess.run(["sox", "--i", flag, path], capture_output=True, text=True, check=True).stdout.strip()


def fundamental(path):
    """Median pitch in Hz of a voice, by autocorrelation of short windows of a
    low-passed copy at 8 kHz (enough for a voice's fundamental)."""
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-", "lowpass", "900",
                          "rate", "8000"], capture_output=True, check=True).stdout
    x = array.array("h")
    x.frombytes(raw)
    pitches = []
    win = 320
    for start in range(0, len(x) - win - 140, 160):
        seg = x[start:start + win + 140]
        if sum(v * v for v in seg[:win]) < win * 300 ** 2:
            continue  # a gap or a breath, no pitch to speak of
        # The difference function of YIN, normalised by its running mean: the first
        # dip under the threshold is the period (lags 60..500 Hz).
        running, found, best = 0.0, None, (0.4, None)
        for lag in range(1, 134):
            d = sum((seg[i] - seg[i + lag]) ** 2 for i in range(0, win, 2))
            running += d
            norm = d * lag / running if running else 1.0
            if lag >= 16 and norm < 0.2:
                found = lag
                break
            if lag >= 16 and norm < best[0]:
                best = (norm, lag)  # a rough voice: take its deepest dip
        found = found or best[1]
        if found:
            pitches.append(8000.0 / found)
    return statistics.median(pitches) if pitches else None


class NamesTest(unittest.TestCase):
    def setUp(self):
        self.names = sb.load_names()
        self.effects = [e["name"] for e in self.names["effects"]]
        self.music = [m["name"] for m in self.names["music"]]

    def test_the_list_holds_every_name_the_game_asks_for_once(self):
        effects, music = names_asked_for()
        self.assertEqual(sorted(effects - set(self.effects)), [], "asked for but not in Names.json")
        self.assertEqual(sorted(music - set(self.music)), [])
        self.assertEqual(len(self.effects), len(set(self.effects)))
        self.assertEqual(sorted(self.music), sorted(TRACKS))
        for e in self.names["effects"]:
            self.assertGreaterEqual(e["variants"], 1, e["name"])
            self.assertTrue(0 < e["volume"] <= 1, e["name"])
        # Each voice comes as a pair, male plain and female with the prefix.
        for n in VOICED:
            male, female = (next(e for e in self.names["effects"] if e["name"] == x) for x in (n, "F" + n))
            self.assertEqual((male.get("voice"), female.get("voice"), male["kind"]), ("male", "female", female["kind"]))

    def test_the_bank_is_the_list_with_its_clips_and_nothing_else_lies_in_the_folders(self):
        with open(sb.BANK) as f:
            bank = json.load(f)
        self.assertEqual(bank, sb.bank(self.names))
        for section, names in (("effects", self.effects), ("music", self.music)):
            self.assertEqual([e["name"] for e in bank[section]], names)
        clips = {c for section in ("effects", "music") for e in bank[section] for c in e["clip"]}
        for clip in clips:
            self.assertTrue(os.path.isfile(rel(clip)), clip)
        on_disk = {os.path.relpath(p, sb.ASSETS) for d in (sb.EFFECTS_DIR, sb.MUSIC_DIR)
                   for p in glob.glob(os.path.join(sb.ASSETS, d, "*"))}
        self.assertEqual(on_disk, clips, "a stale or missing file in the sound folders")
        self.assertTrue(all(not e["loop"] for e in bank["effects"]))
        self.assertEqual([m["name"] for m in bank["music"] if not m["loop"]], ["GameOver"])

    def test_each_generator_records_exactly_what_it_writes(self):
        # A later run deletes from this record, so it must hold the files a run writes.
        import make_sounds
        wanted = {"make_sounds": make_sounds.planned(self.names)}
        if HAVE_MIDO:
            import make_music
            wanted["make_music"] = make_music.planned(self.names)
        for generator, files in wanted.items():
            with self.subTest(generator=generator):
                self.assertEqual(generated.read_manifest(generator), set(files),
                                 "run tools/%s.py (or with --list) and commit assets/.generated/" % generator)

    def test_a_run_drops_the_effects_it_no_longer_makes_and_keeps_the_rest(self):
        import make_sounds
        with tempfile.TemporaryDirectory() as assets:
            effects = os.path.join(assets, sb.EFFECTS_DIR)
            os.makedirs(effects)
            for name in ("Gone1.ogg", "ByHand.ogg"):
                open(os.path.join(effects, name), "w").close()
            os.makedirs(os.path.join(assets, generated.MANIFESTS))
            with open(generated.manifest_path("make_sounds", assets), "w") as f:
                f.write(sb.EFFECTS_DIR + "/Gone1.ogg\n")
            real, sb.ASSETS = sb.ASSETS, assets
            try:
                make_sounds.main(["--list"])  # records without making: no sox needed
            finally:
                sb.ASSETS = real
            self.assertEqual(sorted(os.listdir(effects)), ["ByHand.ogg"])
            self.assertEqual(generated.read_manifest("make_sounds", assets), set(make_sounds.planned(self.names)))

    def test_the_bank_fits_in_8_mb(self):
        total = sum(os.path.getsize(p) for d in (sb.EFFECTS_DIR, sb.MUSIC_DIR)
                    for p in glob.glob(os.path.join(sb.ASSETS, d, "*")))
        self.assertLess(total, 8 * 1024 * 1024)


@unittest.skipUnless(HAVE_SOX, "sox is not installed")
class EffectsTest(unittest.TestCase):
    def test_every_effect_decodes_is_short_mono_and_levelled(self):
        for e in sb.load_names()["effects"]:
            low, high = (-24.0, -15.0) if e["kind"] in QUIET_KINDS else (-21.0, -15.0)
            for clip in sb.effect_clips(e):
                path = rel(clip)
                with self.subTest(clip=clip):
                    self.assertEqual((info(path, "-c"), info(path, "-r")), ("1", "44100"))
                    s = sb.stats(path)
                    self.assertLess(s["peak"], -1.0)
                    self.assertTrue(low <= s["rms"] <= high, s)
                    self.assertGreater(s["length"], 0.05)
                    self.assertLessEqual(s["length"], LONG_KINDS.get(e["kind"], 0.6))

    def test_variants_differ(self):
        # Variants that are the same file would make the repetition they exist to hide.
        seen = {}
        for e in sb.load_names()["effects"]:
            for clip in sb.effect_clips(e):
                data = sb.samples(rel(clip)).tobytes()
                self.assertNotIn(data, seen, "%s sounds exactly like %s" % (clip, seen.get(data)))
                seen[data] = clip

    def test_female_voices_are_higher_than_male_ones(self):
        for n in ("Hurt", "EnemyKO", "PlayerDeath", "Jump"):
            male = fundamental(rel(sb.effect_clips({"name": n, "variants": 1})[0]))
            female = fundamental(rel(sb.effect_clips({"name": "F" + n, "variants": 1})[0]))
            with self.subTest(name=n, male=male, female=female):
                self.assertIsNotNone(male)
                self.assertIsNotNone(female)
                self.assertGreater(female, male * 1.4)


@unittest.skipUnless(HAVE_SOX, "sox is not installed")
class MusicTest(unittest.TestCase):
    def test_tracks_are_levelled_long_enough_and_loop_without_a_click(self):
        for m in sb.load_names()["music"]:
            path = rel(sb.music_clips(m)[0])
            with self.subTest(track=m["name"]):
                self.assertEqual(info(path, "-r"), "44100")
                s = sb.stats(path)
                self.assertLess(s["peak"], -1.0)
                self.assertTrue(-21.0 <= s["rms"] <= -15.0, s)
                if not m["loop"]:
                    self.assertTrue(5.0 <= s["length"] <= 10.0, s)
                    continue
                self.assertGreaterEqual(s["length"], 60.0)
                x = sb.samples(path)
                ch = sb.channels(path)
                for c in range(ch):
                    y = x[c::ch]
                    # The step from the last sample back to the first against the
                    # steps between neighbours around the seam.
                    near = list(y[-4096:]) + list(y[:4096])
                    steps = sorted(abs(b - a) for a, b in zip(near, near[1:]))
                    self.assertLessEqual(abs(y[0] - y[-1]), steps[int(0.99 * len(steps))], "channel %d" % c)
                    # And no drop-out: both ends carry the music, not a fade.
                    for part in (y[:4410], y[-4410:]):
                        self.assertGreater(max(abs(v) for v in part), 1000)


@unittest.skipUnless(HAVE_MIDO, "python3-mido is not available to this python")
class CompositionTest(unittest.TestCase):
    def test_every_track_has_drums_bass_and_a_tune_at_its_tempo(self):
        import make_music as mm
        tempo = {"Menu": (90, 100), "Game": (125, 135), "Boss": (135, 145), "SPBoss": (150, 170),
                 "PowerUp": (140, 170), "GameOver": (50, 100)}
        for name, make in mm.TRACKS.items():
            song = make()
            with self.subTest(track=name):
                lo, hi = tempo[name]
                self.assertTrue(lo <= song.bpm <= hi, song.bpm)
                tuned = [n for n in song.notes if n[2] != mm.DRUMS]
                self.assertTrue(any(n[3] < 48 for n in tuned), "no bass")
                self.assertTrue(any(n[3] >= 67 for n in tuned), "no tune")
                if name != "GameOver":
                    self.assertTrue(any(n[2] == mm.DRUMS for n in song.notes), "no drums")
                    self.assertGreaterEqual(song.seconds(), 60.0)


if __name__ == "__main__":
    unittest.main()
