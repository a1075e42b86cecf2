#!/usr/bin/python3
"""Composes the game's six music tracks and writes them with the bank.

    /usr/bin/python3 tools/make_music.py
    /usr/bin/python3 tools/make_music.py --list  # only records what a run writes

Debian's python, because it needs python3-mido (the pyenv python3 on PATH does
not see it), plus fluidsynth with fluid-soundfont-gm, sox and vorbis-tools
(scripts/install-deps.sh). Each track is written here as notes: a chord
progression, a bass line, a melody built from motifs over the chords, and a
General MIDI kit on channel 10. mido turns it into a MIDI file, fluidsynth plays
that with FluidR3_GM.sf2 into a WAV, sox levels it and oggenc encodes it to
assets/sounds/music/<Track>.ogg. Writes assets/sounds/Bank.json too, and deletes
the files an earlier run wrote that this one does not (tools/generated.py);
--list makes nothing and only rewrites that record.

A looped track is rendered twice in a row and only the second pass is kept, cut
at its bar lines: what rings over from the first pass (reverb, held notes) is
exactly what the loop's end carries into its start, so the seam does not click.
Melodies come from a random generator with a fixed seed per track, so the same
code gives the same notes.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

import mido

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import sound_bank as sb  # noqa: E402

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480
TARGET_RMS = -17.0
PEAK_CEILING = -1.5
OGG_QUALITY = "3"
DRUMS = 9  # channel 10 of General MIDI, counted from 0

# General MIDI kit notes.
KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE, TAMB = 36, 38, 39, 42, 46, 49, 51, 54
TOM_LOW, TOM_MID, TOM_HIGH = 45, 47, 50

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
        "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
CHORD = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
         "5": (0, 7, 12), "sus": (0, 5, 7), "dim": (0, 3, 6)}
MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)
PHRYGIAN = (0, 1, 3, 5, 7, 8, 10)


def chord(symbol, octave=3):
    """'Am7' -> (root midi note, intervals)."""
    name = symbol[:2] if len(symbol) > 1 and symbol[1] in "#b" else symbol[:1]
    return 12 * (octave + 1) + NOTE[name], CHORD[symbol[len(name):]]


class Song:
    def __init__(self, bpm, bars, seed, beats=4):
        self.bpm, self.bars, self.beats = bpm, bars, beats
        self.rng = random.Random(seed)
        self.notes = []  # (beat, length, channel, note, velocity)
        self.programs = {}

    def program(self, channel, number):
        self.programs[channel] = number

    def play(self, channel, beat, length, note, velocity):
        self.notes.append((beat, length, channel, int(note), max(1, min(127, int(velocity)))))

    def drums(self, bar, pattern, steps=16):
        """pattern maps a kit note to a string, one char per step: x hit, o soft, . rest."""
        step = self.beats / steps
        for note, hits in pattern.items():
            for i, c in enumerate(hits):
                if c != ".":
                    self.play(DRUMS, bar * self.beats + i * step, step, note, {"x": 105, "o": 70, "X": 122}[c])

    def seconds(self):
        return self.bars * self.beats * 60.0 / self.bpm

    def midi(self, passes, tail_beats):
        mid = mido.MidiFile(ticks_per_beat=TICKS)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        for ch, prog in sorted(self.programs.items()):
            track.append(mido.Message("program_change", channel=ch, program=prog, time=0))
        events = []
        span = self.bars * self.beats
        for p in range(passes):
            for beat, length, ch, note, vel in self.notes:
                start = round((beat + p * span) * TICKS)
                # A hair short, so a repeated note's off never lands after its next on.
                end = start + max(1, round(length * TICKS) - 8)
                events.append((start, 1, mido.Message("note_on", channel=ch, note=note, velocity=vel)))
                events.append((end, 0, mido.Message("note_off", channel=ch, note=note, velocity=0)))
        events.sort(key=lambda e: (e[0], e[1], e[2].channel, e[2].note))
        now = 0
        for t, _, msg in events:
            track.append(msg.copy(time=t - now))
            now = t
        end = round((passes * span + tail_beats) * TICKS)
        track.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))
        return mid


# --- writing parts ------------------------------------------------------------

def pad_chords(song, ch, progression, bars, velocity, octave=4, rhythm=None):
    """Held chords, or chords struck on the beats given in rhythm (beat, length)."""
    for bar in bars:
        root, iv = chord(progression[bar % len(progression)], octave)
        hits = rhythm or [(0, song.beats)]
        for beat, length in hits:
            for k in iv:
                song.play(ch, bar * song.beats + beat, length, root + k, velocity)


def bass_line(song, ch, progression, bars, pattern, velocity, octave=2):
    """pattern: (beat, length, interval above the root)."""
    for bar in bars:
        root, _ = chord(progression[bar % len(progression)], octave)
        for beat, length, iv in pattern:
            song.play(ch, bar * song.beats + beat, length, root + iv, velocity + (10 if beat == 0 else 0))


def scale_notes(key, scale, low, high):
    return [n for n in range(low, high + 1) if (n - key) % 12 in scale]


def motif(song, progression, first_bar, rhythm, key, scale, low, high, start=None):
    """A phrase of len(rhythm) bars: each bar opens on a tone of its chord near the
    last note, and the rest walk through the scale in small steps."""
    notes = scale_notes(key, scale, low, high)
    cur = start if start is not None else notes[len(notes) // 2]
    out = []
    for b, bar_rhythm in enumerate(rhythm):
        bar = first_bar + b
        root, iv = chord(progression[bar % len(progression)])
        tones = [n for n in notes if (n - root) % 12 in [k % 12 for k in iv]]
        for i, (beat, length) in enumerate(bar_rhythm):
            if i == 0:
                cur = min(tones, key=lambda n: (abs(n - cur), n))
            else:
                idx = notes.index(min(notes, key=lambda n: abs(n - cur)))
                idx += song.rng.choice((-2, -1, -1, 1, 1, 2))
                if idx < 0 or idx >= len(notes):
                    idx = max(0, min(len(notes) - 1, idx))
                cur = notes[idx]
            out.append((b * song.beats + beat, length, cur))
    return out


def place(song, ch, phrase, bar, velocity, transpose=0, accent=12):
    for beat, length, note in phrase:
        song.play(ch, bar * song.beats + beat, length, note + transpose, velocity + (accent if beat % 1 == 0 else 0))


# --- the tracks ---------------------------------------------------------------

def menu():
    # Calm and inviting: electric piano, a warm pad, a soft bass, a vibraphone tune.
    s = Song(92, 24, seed=11)
    s.program(0, 4)    # electric piano
    s.program(1, 89)   # warm pad
    s.program(2, 33)   # finger bass
    s.program(3, 11)   # vibraphone
    prog = ["Fmaj7", "Em7", "Dm7", "G7"] * 2
    bars = range(s.bars)
    pad_chords(s, 1, prog, bars, 45, octave=3)
    pad_chords(s, 0, prog, bars, 55, octave=4, rhythm=[(0, 1.5), (1.5, 1), (2.5, 1.5)])
    bass_line(s, 2, prog, bars, [(0, 1.5, 0), (1.5, 0.5, 7), (2, 1.5, 12), (3.5, 0.5, 7)], 70)
    r1 = [[(0, 1), (1, 0.5), (1.5, 1.5), (3, 1)], [(0, 2), (2, 1), (3, 1)]]
    r2 = [[(0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)], [(0, 3), (3, 1)]]
    a = motif(s, prog, 0, r1 * 2, NOTE["C"], MAJOR, 67, 84)
    b = motif(s, prog, 0, r2 * 2, NOTE["C"], MAJOR, 67, 86)
    for bar, phrase in ((8, a), (12, b), (16, a), (20, a)):
        place(s, 3, phrase, bar, 70)
    for bar in bars:
        fill = bar % 8 == 7
        s.drums(bar, {KICK: "x.......x.o.....", SNARE: "....o.......o..." if not fill else "....o.......o.oo",
                      HAT: "o.o.o.o.o.o.o.o.", RIDE: "x..............." if bar % 8 == 0 else "." * 16})
    return s


def game():
    # A driving street beat: synth bass on the eighths, stabbing guitar chords, a square lead.
    s = Song(125, 32, seed=23)
    s.program(0, 38)   # synth bass
    s.program(1, 29)   # overdriven guitar
    s.program(2, 80)   # square lead
    s.program(3, 50)   # synth strings
    prog = ["Am", "Am", "F", "G", "Am", "Am", "C", "G"]
    bars = range(s.bars)
    bass_line(s, 0, prog, bars, [(i * 0.5, 0.45, 12 if i in (3, 7) else 0) for i in range(8)], 88)
    pad_chords(s, 3, prog, bars, 42, octave=4)
    for bar in bars:
        root, iv = chord(prog[bar % 8], 3)
        for beat in (0, 1.5, 3):
            for k in (0, 7, 12):
                s.play(1, bar * 4 + beat, 0.4, root + k, 75)
    r1 = [[(0, 0.5), (0.5, 0.5), (1, 1), (2.5, 0.5), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 2)]]
    r2 = [[(0, 0.25), (0.25, 0.25), (0.5, 0.5), (1, 0.5), (2, 0.5), (2.5, 0.5), (3, 0.5)], [(0, 3), (3, 1)]]
    a = motif(s, prog, 0, r1 * 4, NOTE["A"], MINOR, 64, 81)
    b = motif(s, prog, 0, r2 * 4, NOTE["A"], MINOR, 67, 84)
    place(s, 2, a, 8, 80)
    place(s, 2, b, 16, 80)
    place(s, 2, a, 24, 80)
    for bar in bars:
        fill = bar % 8 == 7
        s.drums(bar, {KICK: "x...x...x...x.x.", SNARE: "....x.......x..." if not fill else "....x.......xoxx",
                      HAT: "xoxoxoxoxoxoxoxo", OPEN_HAT: "..............o." if not fill else "." * 16,
                      CRASH: "x..............." if bar % 8 == 0 else "." * 16,
                      CLAP: "....o.......o..." if bar >= 16 else "." * 16})
    return s


def boss():
    # Heavier and darker: low distorted riffs in E phrygian, strings and brass, a tom-heavy kit.
    s = Song(140, 40, seed=37)
    s.program(0, 30)   # distortion guitar
    s.program(1, 34)   # picked bass
    s.program(2, 48)   # strings
    s.program(3, 61)   # brass section
    s.program(4, 81)   # saw lead
    prog = ["Em", "Em", "F", "Em", "Em", "Em", "C", "B"]
    bars = range(s.bars)
    riff = [(0, 0.5, 0), (0.5, 0.5, 0), (1, 0.5, 12), (1.5, 0.5, 0), (2, 0.5, 1), (2.5, 0.5, 0), (3, 0.5, 7),
            (3.5, 0.5, 6)]
    bass_line(s, 1, prog, bars, riff, 90, octave=1)
    for bar in bars:
        root, _ = chord(prog[bar % 8], 2)
        for beat, length, iv in riff:
            for k in (0, 7):
                s.play(0, bar * 4 + beat, 0.45, root + iv + k, 82)
    pad_chords(s, 2, prog, bars, 55, octave=4)
    brass = [[(0, 1.5), (1.5, 0.5), (2, 2)], [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)]]
    a = motif(s, prog, 0, brass * 4, NOTE["E"], PHRYGIAN, 59, 76)
    lead_r = [[(0, 0.5), (0.5, 0.25), (0.75, 0.25), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)], [(0, 4)]]
    b = motif(s, prog, 0, lead_r * 4, NOTE["E"], PHRYGIAN, 64, 83)
    place(s, 3, a, 8, 85)
    place(s, 4, b, 16, 80)
    place(s, 3, a, 24, 85)
    place(s, 4, b, 32, 80)
    for bar in bars:
        fill = bar % 8 == 7
        s.drums(bar, {KICK: "x.x...x.x.x...x.", SNARE: "....X.......X..." if not fill else "....X...X.X.XXXX",
                      HAT: "x.x.x.x.x.x.x.x." if bar < 8 else "." * 16,
                      RIDE: "." * 16 if bar < 8 else "x.o.x.o.x.o.x.o.",
                      TOM_LOW: "..............x." if bar % 4 == 3 and not fill else "." * 16,
                      CRASH: "x..............." if bar % 8 == 0 else "." * 16})
    return s


def sp_boss():
    # The most intense: double-time kick, a choir over the strings, racing bass in C# minor.
    s = Song(156, 40, seed=41)
    s.program(0, 30)   # distortion guitar
    s.program(1, 38)   # synth bass
    s.program(2, 52)   # choir
    s.program(3, 81)   # saw lead
    s.program(4, 48)   # strings
    prog = ["C#m", "C#m", "A", "B", "C#m", "G#", "A", "G#"]
    bars = range(s.bars)
    bass_line(s, 1, prog, bars, [(i * 0.25, 0.22, (0, 0, 12, 0)[i % 4]) for i in range(16)], 85, octave=1)
    for bar in bars:
        root, _ = chord(prog[bar % 8], 2)
        for beat in (0, 0.75, 1.5, 2, 2.75, 3.5):
            for k in (0, 7, 12):
                s.play(0, bar * 4 + beat, 0.3, root + k, 85)
    pad_chords(s, 2, prog, bars, 60, octave=4)
    pad_chords(s, 4, prog, bars, 50, octave=5, rhythm=[(i * 0.5, 0.45) for i in range(8)])
    lead_r = [[(0, 0.25), (0.25, 0.25), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5)],
              [(0, 1), (1, 1), (2, 2)]]
    a = motif(s, prog, 0, lead_r * 4, NOTE["C#"], MINOR, 68, 88)
    b = motif(s, prog, 0, lead_r[::-1] * 4, NOTE["C#"], MINOR, 68, 88)
    for bar, phrase in ((8, a), (16, b), (24, a), (32, b)):
        place(s, 3, phrase, bar, 88)
    for bar in bars:
        fill = bar % 8 == 7
        s.drums(bar, {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....X.......X..." if not fill else "..X.X.X.XXXXXXXX",
                      HAT: "xxxxxxxxxxxxxxxx" if not fill else "." * 16,
                      CRASH: "x.......x......." if bar % 8 == 0 else "." * 16,
                      TOM_HIGH: "." * 16 if not fill else "............x...",
                      TOM_LOW: "." * 16 if not fill else "..............xx"})
    return s


def power_up():
    # Bright and urgent: a major key, synth brass stabs, a racing square arpeggio, four on the floor.
    s = Song(150, 40, seed=53)
    s.program(0, 62)   # synth brass
    s.program(1, 38)   # synth bass
    s.program(2, 80)   # square lead
    s.program(3, 81)   # saw arpeggio
    prog = ["D", "A", "Bm", "G", "D", "A", "G", "A"]
    bars = range(s.bars)
    bass_line(s, 1, prog, bars, [(i * 0.5, 0.45, 0 if i % 2 == 0 else 12) for i in range(8)], 85)
    pad_chords(s, 0, prog, bars, 70, octave=4, rhythm=[(0, 0.75), (1.5, 0.5), (2.5, 0.5), (3, 1)])
    for bar in bars:
        root, iv = chord(prog[bar % 8], 5)
        arp = [root + iv[i % len(iv)] + 12 * (i // len(iv) % 2) for i in range(16)]
        for i, n in enumerate(arp):
            s.play(3, bar * 4 + i * 0.25, 0.22, n, 55 + (15 if i % 4 == 0 else 0))
    r = [[(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 1.5), (3, 1)], [(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)]]
    a = motif(s, prog, 0, r * 4, NOTE["D"], MAJOR, 69, 88)
    for bar in (8, 24):
        place(s, 2, a, bar, 85)
    for bar in bars:
        fill = bar % 8 == 7
        s.drums(bar, {KICK: "x...x...x...x...", CLAP: "....x.......x..." if not fill else "....x...x.x.xxxx",
                      OPEN_HAT: "..x...x...x...x.", HAT: "x.x.x.x.x.x.x.x.", TAMB: "oooooooooooooooo",
                      CRASH: "x..............." if bar % 8 == 0 else "." * 16})
    return s


def game_over():
    # A short sad phrase: piano over strings, falling to the tonic of A minor.
    s = Song(72, 2, seed=67)
    s.program(0, 0)    # piano
    s.program(1, 48)   # strings
    s.program(2, 42)   # cello
    for beat, length, n in ((0, 1, 76), (1, 1, 74), (2, 1, 72), (3, 1, 71), (4, 1.5, 72), (5.5, 0.5, 71),
                            (6, 2, 69)):
        s.play(0, beat, length, n, 80)
    for beat, sym in ((0, "Am"), (2, "Dm"), (4, "E"), (6, "Am")):
        root, iv = chord(sym, 4)
        for k in iv:
            s.play(1, beat, 2, root + k - 12, 60)
        s.play(2, beat, 2, root - 24, 70)
    return s


TRACKS = {"Menu": menu, "Game": game, "Boss": boss, "SPBoss": sp_boss, "PowerUp": power_up,
          "GameOver": game_over}


# --- rendering ----------------------------------------------------------------

def run(*cmd):
    subprocess.run([str(c) for c in cmd], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def render(song, loop, tmp, name):
    mid_path = os.path.join(tmp, name + ".mid")
    # A loop plays its bars twice; a phrase gets two bars of room for its last notes to ring out.
    song.midi(2 if loop else 1, tail_beats=song.beats if loop else 2 * song.beats).save(mid_path)
    wav = os.path.join(tmp, name + "_raw.wav")
    # No chorus: its free-running wobble would differ between the passes and mark the seam.
    run("fluidsynth", "-ni", "-q", "-C", "0", "-R", "1", "-g", "0.5", "-r", RATE, "-F", wav, SOUND_FONT,
        mid_path)
    cut = os.path.join(tmp, name + "_cut.wav")
    if loop:
        period = round(song.seconds() * RATE)
        run("sox", "-R", wav, cut, "trim", "%ds" % period, "%ds" % period)
    else:
        length = song.seconds() + 1.5
        run("sox", "-R", wav, cut, "trim", 0, length, "fade", "q", 0, length, 1.5)
    return cut


def level_and_encode(wav, dest, tmp):
    s = sb.stats(wav)
    gain = min(TARGET_RMS - s["rms"], PEAK_CEILING - s["peak"])
    for _ in range(3):
        leveled = os.path.join(tmp, "leveled.wav")
        run("sox", "-R", wav, leveled, "gain", "%.2f" % gain)
        # A fixed stream serial: oggenc picks a random one, which would change the file at every run.
        run("oggenc", "-Q", "-s", 1, "-q", OGG_QUALITY, "-o", dest, leveled)
        peak = sb.stats(dest)["peak"]
        if peak <= -1.1:
            return
        gain -= peak + 1.2


def planned(names):
    """Every file a run writes, by its path under assets/."""
    return [clip for entry in names["music"] for clip in sb.music_clips(entry)] + [sb.BANK_FILE]


def main(argv):
    names = sb.load_names()
    out = generated.Outputs("make_music", sb.ASSETS)
    if "--list" in argv:
        for path in planned(names):
            out.file(path)
        out.finish()
        return
    tmp = tempfile.mkdtemp(prefix="pulp_music_")
    try:
        for entry in names["music"]:
            song = TRACKS[entry["name"]]()
            dest = out.file(sb.music_clips(entry)[0])
            level_and_encode(render(song, entry["loop"], tmp, entry["name"]), dest, tmp)
    finally:
        shutil.rmtree(tmp)
    sb.write_bank(names, out.file(sb.BANK_FILE))
    for path in out.finish():
        print("removed " + path)


if __name__ == "__main__":
    main(sys.argv[1:])
