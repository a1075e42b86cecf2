#!/usr/bin/python3
"""Makes every sound effect of assets/sounds/Names.json and writes the bank.

    /usr/bin/python3 tools/make_sounds.py
    /usr/bin/python3 tools/make_sounds.py --list  # only records what a run writes

Debian's python (it needs nothing beyond the standard library here, but the sound
tools are run the same way throughout), with sox and espeak-ng installed
(scripts/install-deps.sh). Writes assets/sounds/effects/<Name><n>.ogg for each
variant of each effect and assets/sounds/Bank.json, and deletes the files an
earlier run wrote that this one does not (tools/generated.py). --list makes
nothing and only rewrites that record, for sounds made before it was kept.

Everything is built from sox's synthesiser: hits are noise bursts over a falling
sine thump, shaped by fades and filters; swings and whooshes are noise swept
through band-passes; breaks are crackles over a thud; metal rings with
inharmonic partials; the UI blips are short tones. Voices start as espeak-ng
words and are cut, pitched, filtered and enveloped by sox into grunts. sox runs
with -R, so the same list gives the same files. Each effect is then levelled to
about -18 dBFS RMS with its peak under -1 dBFS (a soft limiter takes the
sharpest hits down to fit).
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import sound_bank as sb  # noqa: E402

RATE = 44100
TARGET_RMS = -18.0
UI_RMS = -21.0  # blips sit a little under the fight so the menus are not shrill
PEAK_CEILING = -1.5  # under -1 dBFS with room for the encoder's overshoot
OGG_QUALITY = "4"


def sox(*args):
    subprocess.run(["sox", "-R", "-V1"] + [str(a) for a in args], check=True)


class Parts:
    """Scratch files of one effect: layers synthesised, shaped and mixed."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0
        # Long noise beds, so each variant can cut its burst from another place.
        self.beds = {}
        for colour in ("whitenoise", "pinknoise", "brownnoise"):
            path = os.path.join(tmp, colour + ".wav")
            sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, "synth", 6, colour, "gain", -3)
            self.beds[colour] = path

    def new(self):
        self.n += 1
        return os.path.join(self.tmp, "p%d.wav" % self.n)

    def tone(self, dur, wave, *fx):
        """wave is what sox's synth plays, such as ("sine", "150:50")."""
        out = self.new()
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", dur, *wave, *fx)
        return out

    def noise(self, colour, offset, dur, *fx):
        out = self.new()
        sox(self.beds[colour], out, "trim", offset, dur, *fx)
        return out

    def mix(self, *layers, fx=()):
        """layers: (path, volume, delay in s)."""
        out = self.new()
        args = []
        for path, vol, delay in layers:
            if delay:
                shifted = self.new()
                sox(path, shifted, "pad", delay)
                path = shifted
            args += ["-v", vol, path]
        if len(layers) == 1:
            sox(*args, out, *fx)
        else:
            sox("-m", *args, out, *fx)
        return out

    def sweep(self, colour, offset, dur, freqs, width, *fx):
        """Noise through a band-pass whose centre walks through freqs: overlapping
        windows of fixed filters, each faded in and out, mixed into one sweep."""
        n = len(freqs)
        step = dur / n
        layers = []
        for i, f in enumerate(freqs):
            start = max(0.0, (i - 0.5) * step)
            length = min(dur - start, 2 * step)
            part = self.noise(colour, offset + start, length, "sinc", "%d-%d" % (f * (1 - width), f * (1 + width)),
                              "fade", "h", length / 2, length, length / 2)
            layers.append((part, 1.0, start))
        return self.mix(*layers, fx=fx)

    def voice(self, voice, pitch, speed, words, *fx):
        raw = self.new()
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, words], check=True)
        out = self.new()
        # Cut the silence on both sides so the grunt lands with the blow and its
        # fade falls on the voice, not on a gap.
        sox(raw, out, "rate", RATE, "silence", 1, 0.003, "0.5%", "reverse", "silence", 1, 0.003, "0.5%", "reverse",
            *fx)
        return out


def decay(dur, times=3):
    """A fade to nothing over dur, repeated: each pass multiplies the slope, so
    three make a fast, percussive fall."""
    return ["fade", "t", 0.001, dur, dur - 0.001] * times


# --- the recipes: each returns a mono wav of one variant ---------------------

# sox's reverb mixes its wet signal in at full level, which holds a hit up
# instead of letting it fall: every use here turns the wet part down.
ROOM = ["reverb", 20, 50, 30, 100, 0, -10]

def hit(p, v, heavy=False):
    # The drive that gives the grit clips the layers' own fall flat, so the
    # mix gets its decay again after it.
    if heavy:
        thump = p.tone(0.42, ("sine", "%d:32" % (105 + 12 * v)), *decay(0.42, 2))
        body = p.noise("brownnoise", 0.4 + v, 0.32, "lowpass", 1100 + 200 * v, *decay(0.32, 3))
        crack = p.noise("whitenoise", 1.1 + v, 0.04, "bandpass", 1400 + 300 * v, "1q", *decay(0.04, 2))
        return p.mix((thump, 1.0, 0), (body, 0.8, 0), (crack, 0.6, 0.002),
                     fx=["overdrive", 10, "lowpass", 5000, *decay(0.45, 2), *ROOM, "trim", 0, 0.5])
    thump = p.tone(0.2, ("sine", "%d:55" % (150 + 25 * v)), *decay(0.2, 3))
    body = p.noise("pinknoise", 0.3 + 0.7 * v, 0.13, "lowpass", 1800 + 400 * v, *decay(0.13, 3))
    snap = p.noise("whitenoise", 2.0 + v, 0.018, "highpass", 2500, *decay(0.018, 2))
    return p.mix((thump, 1.0, 0), (body, 0.8, 0), (snap, 0.5, 0),
                 fx=["overdrive", 8, "lowpass", 6500, *decay(0.25, 1), "trim", 0, 0.25])


def swing(p, v, low=False):
    dur = (0.26 if low else 0.17) + 0.02 * v
    lo, hi = (700, 1900) if low else (1500, 4200)
    hi += 250 * v
    freqs = [lo, (lo + hi) // 2, hi, hi, (lo + hi) // 2, lo]
    return p.sweep("pinknoise", 0.5 + 0.9 * v, dur, freqs, 0.35, "fade", "q", dur * 0.4, dur, dur * 0.5)


def whoosh(p, v):
    dur = 0.36 + 0.04 * v
    freqs = [400, 800, 1500, 2600 + 300 * v, 2200, 1400, 900]
    return p.sweep("pinknoise", 3.0 + 0.6 * v, dur, freqs, 0.3, "fade", "q", dur * 0.45, dur, dur * 0.5)


def drop(p, v):
    thud = p.tone(0.35, ("sine", "%d:30" % (90 + 10 * v)), *decay(0.35, 2))
    slap = p.noise("brownnoise", 1.5 + v, 0.2, "lowpass", 900, *decay(0.2, 3))
    bounce = p.tone(0.2, ("sine", "75:35"), *decay(0.2, 3))
    scuff = p.noise("pinknoise", 2.2 + v, 0.15, "bandpass", 1200, "0.7q", *decay(0.15, 2))
    return p.mix((thud, 1.0, 0), (slap, 0.8, 0), (bounce, 0.45, 0.13 + 0.03 * v), (scuff, 0.3, 0.02),
                 fx=["overdrive", 6, "lowpass", 3500, *decay(0.45, 1), "trim", 0, 0.5])


def block(p, v):
    thump = p.tone(0.16, ("sine", "%d:90" % (210 + 30 * v)), *decay(0.16, 3))
    leather = p.noise("pinknoise", 4.0 + v, 0.09, "bandpass", 650 + 150 * v, "1.2q", *decay(0.09, 2))
    return p.mix((thump, 0.9, 0), (leather, 1.0, 0), fx=["overdrive", 5, "lowpass", 2500, "trim", 0, 0.2])


def crackles(p, seed, count, span, lo, hi):
    # Splinters: short bright bursts strewn over span, each its own pitch.
    layers = []
    for i in range(count):
        t = span * ((seed * 7 + i * 37) % 100) / 100.0 * (i + 1) / count
        f = lo + (hi - lo) * ((seed * 13 + i * 29) % 100) / 100.0
        burst = p.noise("whitenoise", 0.05 * i + 0.3 * seed, 0.03, "bandpass", int(f), "1.5q", *decay(0.03, 2))
        layers.append((burst, 0.9 - 0.5 * i / count, t))
    return layers


def wood_break(p, v, barrel=False):
    thud = p.tone(0.4, ("sine", "%d:40" % (120 if barrel else 150)), *decay(0.4, 2))
    layers = [(thud, 1.0, 0)] + crackles(p, v + (5 if barrel else 0), 9, 0.3, 900, 3500)
    if barrel:
        # The hollow drum of the staves.
        ring = p.noise("pinknoise", 5.0, 0.5, "bandpass", 240, "6q", *decay(0.5, 2))
        boom = p.tone(0.5, ("sine", "185:150"), *decay(0.5, 2))
        layers += [(ring, 1.0, 0), (boom, 0.5, 0)]
    return p.mix(*layers, fx=["overdrive", 6, *ROOM, "trim", 0, 0.55])


def partials(p, base, ratios, dur, times=2):
    layers = []
    for i, r in enumerate(ratios):
        part = p.tone(dur / (1 + 0.4 * i), ("sine", base * r), *decay(dur / (1 + 0.4 * i), times))
        layers.append((part, 0.7 / (1 + 0.6 * i), 0))
    return layers


METAL = (1.0, 2.76, 5.4, 8.93)


def metal(p, v):
    knock = hit(p, v)
    ring = partials(p, 520 + 60 * v, METAL, 0.55)
    return p.mix((knock, 0.8, 0), *ring, fx=["trim", 0, 0.55])


def metal_drop(p, v):
    layers = []
    for k, (t, amp) in enumerate(((0, 1.0), (0.09 + 0.02 * v, 0.6), (0.18 + 0.03 * v, 0.35))):
        ping = p.mix(*partials(p, 900 + 170 * v + 80 * k, METAL, 0.18, 3))
        clack = p.noise("whitenoise", 3.3 + v + k, 0.01, "highpass", 1500, *decay(0.01, 1))
        layers += [(ping, amp, t), (clack, amp * 0.8, t)]
    return p.mix(*layers, fx=["trim", 0, 0.45])


def bat(p, v):
    knock = hit(p, v)
    bonk = p.mix(*partials(p, 380 + 40 * v, (1.0, 2.9), 0.16, 3))
    return p.mix((knock, 0.9, 0), (bonk, 0.9, 0), fx=["trim", 0, 0.3])


def blade(p, v):
    slash = swing(p, v + 2)
    knock = hit(p, v)
    ring = p.mix(*partials(p, 3100 + 200 * v, (1.0, 1.68), 0.22, 2))
    return p.mix((slash, 0.7, 0), (knock, 0.6, 0.1), (ring, 0.5, 0.1), fx=["trim", 0, 0.4])


def gun(p, v):
    crack = p.noise("whitenoise", 0.7, 0.012, "highpass", 800, *decay(0.012, 1))
    blast = p.noise("pinknoise", 1.9, 0.3, "lowpass", 3000, *decay(0.3, 3))
    thump = p.tone(0.25, ("sine", "95:40"), *decay(0.25, 2))
    shot = p.mix((crack, 1.0, 0), (blast, 0.9, 0), (thump, 0.9, 0), fx=["overdrive", 18, *decay(0.3, 2)])
    # The street answers: a short slap-back off the walls.
    return p.mix((shot, 1.0, 0), fx=["echo", 0.8, 0.8, 70, 0.3, 150, 0.15, "reverb", 30, 50, 60, 100, 0, -6,
                                     "trim", 0, 0.7])


def pickup(p, v):
    a = p.tone(0.09, ("sine", 1318.5), "fade", "t", 0.002, 0.09, 0.06)
    b = p.tone(0.22, ("sine", 1975.5), *decay(0.22, 2))
    sparkle = p.tone(0.22, ("sine", 3951), *decay(0.22, 3))
    return p.mix((a, 0.8, 0), (b, 0.8, 0.07), (sparkle, 0.2, 0.07), fx=["trim", 0, 0.3])


def ui(p, name):
    if name == "CharSelect":
        blip = p.tone(0.07, ("square", "900:1300"), "lowpass", 3000, "fade", "t", 0.002, 0.07, 0.05)
        return p.mix((blip, 0.8, 0))
    if name == "ButtonStart":
        notes = [p.tone(0.25 if i == 2 else 0.1, ("triangle", f), *decay(0.25 if i == 2 else 0.1, 2))
                 for i, f in enumerate((1046.5, 1318.5, 1568.0))]
        return p.mix(*[(n, 0.8, 0.07 * i) for i, n in enumerate(notes)], fx=["trim", 0, 0.4])
    pop = p.tone(0.14, ("sine", "700:1400"), "fade", "h", 0.01, 0.14, 0.1)
    return p.mix((pop, 0.8, 0))


# espeak-ng voices, words and pitches of the fighters. Male voices sit low,
# female high; each variant moves pitch, speed and the formants a little.
VOICES = {"male": {"voices": ("en+m3", "en+m1", "en+m7"), "pitch": 40, "semis": 0},
          "female": {"voices": ("en+f3", "en+f2", "en+f4"), "pitch": 70, "semis": 1}}
WORDS = {"hurt": ("ugh", "uh", "oof"), "ko": ("aargh", "waah"), "death": ("aaaah", "nooo"),
         "powershout": ("haaa",), "jump": ("hup", "hah"), "land": ("uh", "huh", "uf"),
         "roar": ("waaargh",)}
LENGTH = {"hurt": 0.3, "ko": 0.5, "death": 0.9, "powershout": 0.9, "jump": 0.22, "land": 0.18, "roar": 1.2}


def grunt(p, kind, voice, v, shift=0):
    # shift sets the player's cries apart from the enemies' of the same kind.
    v += shift
    cfg = VOICES[voice]
    words = WORDS[kind]
    length = LENGTH[kind]
    formant = (1.0, 1.06, 0.95)[v % 3]  # speed moves the formants with the pitch...
    semis = cfg["semis"] + (0, 1.5, -1)[v % 3]  # ...and pitch puts the fundamental where we want it
    cents = int(100 * semis - 1200 * math.log2(formant))
    fx = ["speed", formant, "pitch", cents, "highpass", 140, "lowpass", 3800 if voice == "male" else 5000,
          "overdrive", 6 if kind in ("ko", "roar", "powershout") else 3, "trim", 0, length]
    if kind == "death" or kind == "roar":
        fx += ["bend", "0.15,-400,%s" % (length - 0.2)]  # the voice sinks as the fighter goes down
    if kind == "powershout":
        fx += ["bend", "0.1,300,0.3", "reverb", 30, 50, 60, 100, 0, -6]
    fx += ["fade", "q", 0.008, length, length * (0.5 if kind in ("death", "powershout", "roar") else 0.35)]
    # Long cries are drawn out by speaking them slowly.
    rate = (85 if kind in ("death", "powershout", "roar") else 150) + 15 * v
    return p.voice(cfg["voices"][v % 3], cfg["pitch"] + 6 * v, rate, words[v % len(words)], *fx)


def land(p, voice, v):
    breath = grunt(p, "land", voice, v)
    foot = p.tone(0.12, ("sine", "%d:45" % (110 + 15 * v)), *decay(0.12, 3))
    scuff = p.noise("pinknoise", 5.2 + v, 0.08, "bandpass", 900, "0.8q", *decay(0.08, 2))
    return p.mix((foot, 1.0, 0), (scuff, 0.5, 0), (breath, 0.6, 0.01), fx=["trim", 0, 0.25])


def boss_death(p, v):
    roar = grunt(p, "roar", "male", 0)
    low = p.mix((roar, 1.0, 0), fx=["pitch", -500, "lowpass", 2500])
    boom = p.tone(1.4, ("sine", "70:25"), *decay(1.4, 2))
    hit_ = hit(p, 1, heavy=True)
    return p.mix((hit_, 0.9, 0), (boom, 0.9, 0.05), (low, 1.0, 0.05),
                 fx=["reverb", 40, 50, 80, 100, 0, -6, "trim", 0, 1.6])


def make(p, entry, v):
    kind, name = entry["kind"], entry["name"]
    voice = entry.get("voice")
    if kind == "land":
        return land(p, voice, v)
    if kind in WORDS:
        return grunt(p, kind, voice, v, shift=2 if "Player" in name else 0)
    recipes = {"hit": lambda: hit(p, v), "heavyhit": lambda: hit(p, v, heavy=True),
               "swing": lambda: swing(p, v, low=(name == "Kick")), "whoosh": lambda: whoosh(p, v),
               "drop": lambda: drop(p, v), "block": lambda: block(p, v),
               "break": lambda: wood_break(p, v, barrel=(name == "BarrelBreak")),
               "metal": lambda: metal(p, v), "metaldrop": lambda: metal_drop(p, v), "bat": lambda: bat(p, v),
               "blade": lambda: blade(p, v), "gun": lambda: gun(p, v), "pickup": lambda: pickup(p, v),
               "ui": lambda: ui(p, name), "bossdeath": lambda: boss_death(p, v)}
    return recipes[kind]()


# --- levelling ----------------------------------------------------------------

def level(p, src, target):
    """Peak-normalise, then squeeze the peaks with a fast look-ahead compressor
    until the RMS can reach the target without the peak passing the ceiling."""
    cur = p.new()
    sox(src, cur, "highpass", 30, "gain", "-n", -0.5)  # no DC or sub-rumble eating headroom
    for _ in range(6):
        s = sb.stats(cur)
        crest = s["peak"] - s["rms"]
        room = PEAK_CEILING - target
        if crest <= room:
            break
        squeeze = crest - room + 0.5
        nxt = p.new()
        # Above the threshold the level rises at half speed: peaks come down by squeeze.
        threshold = -2 * squeeze
        sox(cur, nxt, "compand", "0.0008,0.06", "-90,-90,%.1f,%.1f,0,%.1f" % (threshold, threshold, threshold / 2),
            0, 0, 0.002, "gain", "-n", -0.5)
        cur = nxt
    s = sb.stats(cur)
    out = p.new()
    gain = min(target - s["rms"], PEAK_CEILING - s["peak"])
    sox(cur, out, "gain", "%.2f" % gain)
    return out


def encode(p, wav, dest):
    """Ogg Vorbis; if the codec's ripple lifts the peak over the ceiling, take
    the difference off and encode again."""
    for _ in range(3):
        sox(wav, "-C", OGG_QUALITY, dest)
        peak = sb.stats(dest)["peak"]
        if peak <= -1.1:
            return
        lower = p.new()
        sox(wav, lower, "gain", "%.2f" % (-1.2 - peak))
        wav = lower


def planned(names):
    """Every file a run writes, by its path under assets/."""
    return [clip for entry in names["effects"] for clip in sb.effect_clips(entry)] + [sb.BANK_FILE]


def main(argv):
    names = sb.load_names()
    out = generated.Outputs("make_sounds", sb.ASSETS)
    if "--list" in argv:
        for path in planned(names):
            out.file(path)
        out.finish()
        return
    tmp = tempfile.mkdtemp(prefix="pulp_sounds_")
    try:
        p = Parts(tmp)
        for entry in names["effects"]:
            target = UI_RMS if entry["kind"] in ("ui", "pickup") else TARGET_RMS
            for v, clip in enumerate(sb.effect_clips(entry)):
                wav = make(p, entry, v)
                # Mono at the game's rate whatever the recipe's layers did.
                flat = p.new()
                sox(wav, "-c", 1, "-r", RATE, flat)
                encode(p, level(p, flat, target), out.file(clip))
    finally:
        shutil.rmtree(tmp)
    sb.write_bank(names, out.file(sb.BANK_FILE))
    for path in out.finish():
        print("removed " + path)


if __name__ == "__main__":
    main(sys.argv[1:])
