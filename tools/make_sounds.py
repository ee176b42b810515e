#!/usr/bin/env python3
"""Synthesises the short sounds and the background tune of Cat Hall.

Standard library only. Writes 16-bit mono WAV files, the masters of the game's sounds, into
tools/sounds/ (scripts/encode-sounds.sh makes the MP3 files the artwork plays from them):

  btnplay      the start button: a bright rising chime
  menu_click   a soft wooden click
  getitem_0-3  four short happy pickup sparkles
  bgm1         a calm music-box and marimba tune with a soft bass; it loops without a seam

Usage:  python3 tools/make_sounds.py [output folder]
The same input always gives the same files (the noise uses a fixed seed).
"""
import math
import os
import random
import struct
import sys
import wave

FX_RATE = 44100     # the short sounds
BGM_RATE = 22050    # the tune (keeps the file small)
TAU = 2 * math.pi


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    semis = names[pitch[0]] + (1 if pitch.endswith("#") else 0) + 12 * (octave - 4)
    return 440.0 * 2 ** (semis / 12)


# ------------------------------------------------------------------ voices
# Each voice returns a list of samples (floats around -1..1) at the given rate.

def bell(freq, dur, rate, bright=1.0):
    """A small bell or chime: a few slightly stretched partials, the high ones dying first."""
    partials = [(1.0, 1.0, 3.2), (2.0, 0.45 * bright, 5.5), (3.01, 0.25 * bright, 8.0),
                (4.17, 0.16 * bright, 11.0), (5.43, 0.08 * bright, 15.0)]
    return _additive(freq, dur, rate, partials, attack=0.002)


def music_box(freq, dur, rate):
    """A music-box tine: a pure tone with a glassy overtone and a soft ping."""
    partials = [(1.0, 1.0, 2.2), (3.0, 0.12, 6.0), (5.98, 0.10, 14.0), (9.9, 0.04, 30.0)]
    return _additive(freq, dur, rate, partials, attack=0.003)


def marimba(freq, dur, rate):
    """A wooden bar: a warm fundamental with the bar's fourth-harmonic knock."""
    partials = [(1.0, 1.0, 4.5), (3.93, 0.30, 16.0), (9.2, 0.06, 40.0)]
    return _additive(freq, dur, rate, partials, attack=0.004)


def soft_bass(freq, dur, rate):
    """A round plucked bass."""
    partials = [(1.0, 1.0, 2.6), (2.0, 0.30, 5.0), (3.0, 0.08, 9.0)]
    return _additive(freq, dur, rate, partials, attack=0.008)


def _additive(freq, dur, rate, partials, attack):
    n = int(dur * rate)
    out = [0.0] * n
    na = max(1, int(attack * rate))
    release = max(1, int(0.03 * rate))  # always end on silence
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= rate / 2.2:
            continue
        w = TAU * f / rate
        k = math.exp(-decay / rate)
        env = amp
        for i in range(n):
            out[i] += env * math.sin(w * i)
            env *= k
    for i in range(min(na, n)):
        out[i] *= i / na
    for i in range(min(release, n)):
        out[n - 1 - i] *= i / release
    return out


def mix_into(buf, samples, start, gain=1.0, wrap=False):
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def normalise(buf, peak):
    m = max(abs(v) for v in buf) or 1.0
    return [v * peak / m for v in buf]


def fade_out(buf, rate, seconds):
    n = min(len(buf), int(seconds * rate))
    for i in range(n):
        buf[len(buf) - 1 - i] *= (i / n) ** 2
    return buf


def write_wav(path, buf, rate):
    data = struct.pack("<%dh" % len(buf), *(max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


# ------------------------------------------------------------------ short sounds

def btnplay():
    """Four bell notes climbing a C major chord, with a shimmer on top."""
    rate = FX_RATE
    buf = [0.0] * int(1.1 * rate)
    for k, name in enumerate(["C6", "E6", "G6", "C7"]):
        mix_into(buf, bell(note_hz(name), 0.95 - 0.05 * k, rate), int(k * 0.06 * rate), 0.8 + 0.1 * k)
    mix_into(buf, music_box(note_hz("E7"), 0.7, rate), int(0.24 * rate), 0.35)
    mix_into(buf, music_box(note_hz("G7"), 0.6, rate), int(0.30 * rate), 0.25)
    return normalise(fade_out(buf, rate, 0.25), 0.8), rate


def menu_click():
    """A soft, short wooden tick: a damped knock and a breath of filtered noise."""
    rate = FX_RATE
    n = int(0.07 * rate)
    rnd = random.Random(7)
    buf = [0.0] * n
    low = 0.0
    for i in range(n):
        t = i / rate
        knock = math.sin(TAU * 1150 * t) * math.exp(-t * 140) + 0.6 * math.sin(TAU * 320 * t) * math.exp(-t * 90)
        low += (rnd.uniform(-1, 1) - low) * 0.25     # a gentle low-pass on the noise
        buf[i] = knock + 0.35 * low * math.exp(-t * 220)
    for i in range(int(0.001 * rate)):
        buf[i] *= i / (0.001 * rate)
    return normalise(fade_out(buf, rate, 0.02), 0.55), rate


def getitem_0():
    """Plink-plink: two music-box notes a fifth apart."""
    rate = FX_RATE
    buf = [0.0] * int(0.42 * rate)
    mix_into(buf, music_box(note_hz("A6"), 0.40, rate), 0)
    mix_into(buf, music_box(note_hz("E7"), 0.34, rate), int(0.075 * rate), 0.9)
    return normalise(fade_out(buf, rate, 0.12), 0.8), rate


def getitem_1():
    """A quick sparkling arpeggio up a G major chord."""
    rate = FX_RATE
    buf = [0.0] * int(0.48 * rate)
    for k, name in enumerate(["G6", "B6", "D7", "G7"]):
        mix_into(buf, bell(note_hz(name), 0.40 - 0.04 * k, rate, bright=0.6), int(k * 0.045 * rate), 1.0 - 0.12 * k)
    return normalise(fade_out(buf, rate, 0.14), 0.8), rate


def getitem_2():
    """A little rising 'bloop' that lands on a bell."""
    rate = FX_RATE
    buf = [0.0] * int(0.52 * rate)
    n = int(0.12 * rate)
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = 700 * (1800 / 700) ** (t / 0.12) * (1 + 0.01 * math.sin(TAU * 30 * t))
        phase += TAU * f / rate
        env = math.sin(math.pi * i / n) ** 0.8
        buf[i] += 0.6 * env * math.sin(phase)
    mix_into(buf, bell(note_hz("C7"), 0.40, rate, bright=0.7), int(0.11 * rate), 0.9)
    return normalise(fade_out(buf, rate, 0.15), 0.8), rate


def getitem_3():
    """Ding-da-ding: a twinkle down and up, doubled a hair apart for shine."""
    rate = FX_RATE
    buf = [0.0] * int(0.58 * rate)
    for k, name in enumerate(["E7", "C7", "G7"]):
        f = note_hz(name)
        start = int(k * 0.085 * rate)
        mix_into(buf, music_box(f, 0.42, rate), start, 0.8)
        mix_into(buf, music_box(f * 1.004, 0.42, rate), start, 0.5)
    return normalise(fade_out(buf, rate, 0.16), 0.8), rate


# ------------------------------------------------------------------ the tune

BPM = 100
BEAT = 60.0 / BPM

# One chord per half bar (two beats): 16 bars of 4/4. The last bar's G leads back into the first C.
CHORDS = [
    "C", "C", "Am", "Am", "F", "F", "G", "G",
    "C", "C", "Am", "Am", "Dm", "G", "C", "C",
    "F", "F", "G", "G", "Em", "Em", "Am", "Am",
    "Dm", "Dm", "G", "G", "C", "F", "G", "G",
]
CHORD_NOTES = {
    "C": ("C3", "G3", ["C4", "E4", "G4"]),
    "Am": ("A2", "E3", ["A3", "C4", "E4"]),
    "F": ("F2", "C3", ["F3", "A3", "C4"]),
    "G": ("G2", "D3", ["G3", "B3", "D4"]),
    "Dm": ("D3", "A3", ["D4", "F4", "A4"]),
    "Em": ("E3", "B3", ["E4", "G4", "B4"]),
}

# The melody: (note or None for a rest, length in beats), four beats a bar.
MELODY = [
    ("E5", 1), ("G5", .5), ("A5", .5), ("G5", 1), ("E5", 1),
    ("C5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("A4", 1),
    ("A4", .5), ("C5", .5), ("F5", 1), ("E5", .5), ("F5", .5), ("A5", 1),
    ("G5", 1.5), ("F5", .5), ("E5", 1), ("D5", 1),
    ("E5", 1), ("G5", .5), ("A5", .5), ("G5", 1), ("C6", 1),
    ("B5", .5), ("A5", .5), ("E5", 1), ("A5", 1), ("G5", 1),
    ("F5", 1), ("A5", 1), ("G5", .5), ("F5", .5), ("D5", 1),
    ("E5", .5), ("D5", .5), ("C5", 2), (None, 1),
    ("A5", 1), ("C6", 1), ("A5", .5), ("G5", .5), ("F5", 1),
    ("G5", 1), ("B5", 1), ("D6", 1), ("B5", 1),
    ("E5", .5), ("G5", .5), ("B5", 1), ("G5", 1), ("E5", 1),
    ("A5", 1.5), ("G5", .5), ("E5", 1), ("C5", 1),
    ("D5", .5), ("F5", .5), ("A5", 1), ("F5", .5), ("A5", .5), ("D6", 1),
    ("B5", 1), ("A5", .5), ("G5", .5), ("D5", 2),
    ("E5", 1), ("G5", 1), ("F5", .5), ("A5", .5), ("C6", 1),
    ("B5", 1), ("A5", .5), ("G5", .5), ("F5", 1), ("D5", 1),
]


def bgm1():
    rate = BGM_RATE
    beats = len(CHORDS) * 2
    assert abs(sum(d for _, d in MELODY) - beats) < 1e-9, "the melody must fill the tune exactly"
    n = int(round(beats * BEAT * rate))
    dry = [0.0] * n
    cache = {}

    def voice(kind, name, dur):
        key = (kind, name, dur)
        if key not in cache:
            cache[key] = kind(note_hz(name), dur, rate)
        return cache[key]

    def at(beat):
        return int(round(beat * BEAT * rate))

    # every note rings on past the end of the loop into its start, so the loop has no seam
    beat = 0.0
    for name, length in MELODY:
        if name:
            mix_into(dry, voice(music_box, name, 1.6), at(beat), 0.55, wrap=True)
        beat += length
    for half, chord in enumerate(CHORDS):
        root, fifth, triad = CHORD_NOTES[chord]
        b0 = half * 2
        mix_into(dry, voice(soft_bass, root, 1.4), at(b0), 0.42, wrap=True)
        mix_into(dry, voice(soft_bass, fifth, 0.9), at(b0 + 1.5), 0.22, wrap=True)
        # the marimba rocks gently on the off-beats
        pattern = [triad[1], triad[2]] if half % 2 == 0 else [triad[2], triad[0]]
        for k, name in enumerate(pattern):
            mix_into(dry, voice(marimba, name, 0.8), at(b0 + 0.5 + k), 0.20, wrap=True)
    # a little room: two soft echoes, also wrapped round the loop
    wet = list(dry)
    for delay, gain in ((0.23, 0.22), (0.46, 0.10), (0.71, 0.05)):
        d = int(delay * rate)
        for i in range(n):
            wet[i] += gain * dry[i - d]       # negative indices wrap round: the end feeds the start
    # A few milliseconds of fade at both ends: the wrapped loop already meets itself, and a player that
    # leaves a gap between two passes then hears no click either.
    edge = int(0.006 * rate)
    for i in range(edge):
        k = math.sin(0.5 * math.pi * i / edge) ** 2
        wet[i] *= k
        wet[n - 1 - i] *= k
    return normalise(wet, 0.6), rate


SOUNDS = {
    "btnplay": btnplay,
    "menu_click": menu_click,
    "getitem_0": getitem_0,
    "getitem_1": getitem_1,
    "getitem_2": getitem_2,
    "getitem_3": getitem_3,
    "bgm1": bgm1,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        buf, rate = make()
        path = os.path.join(out, name + ".wav")
        write_wav(path, buf, rate)
        print(f"{name}.wav  {len(buf) / rate:.2f} s")


if __name__ == "__main__":
    main()
