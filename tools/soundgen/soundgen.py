#!/usr/bin/env python3
"""Writes the game's sounds as 16-bit mono WAV files into assets/sounds/ (standard library only).

  python3 tools/soundgen/soundgen.py [OUT_DIR]     (default: assets/sounds next to this tool)

Every sound is synthesised from sines, filtered noise and envelopes; the noise comes from a seeded
generator of our own, so running the tool twice writes the same bytes and the committed files can be
checked against a fresh run.
"""
import math
import os
import struct
import sys
import wave

RATE = 48000  # frames per second, the mixer's own rate: clips play without resampling
TAU = 2 * math.pi


class Noise:
    """xorshift32: the same white noise on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0  # -1..1


def frames(seconds):
    return int(round(seconds * RATE))


def envelope(t, attack, decay):
    """A linear attack of `attack` seconds, then an exponential fall with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def sweep(length, f0, f1, curve):
    """Phases of a tone gliding from f0 to f1 Hz (exponentially, over `curve` seconds)."""
    phase, out = 0.0, []
    for i in range(frames(length)):
        t = i / RATE
        k = min(1.0, t / curve) if curve > 0 else 1.0
        f = f0 * (f1 / f0) ** k
        phase += TAU * f / RATE
        out.append(phase)
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` is a frequency in Hz or a function of the frame index."""
    y, out = 0.0, []
    for i, x in enumerate(samples):
        c = cutoff(i) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def noise(length, seed):
    n = Noise(seed)
    return [n.next() for _ in range(frames(length))]


def mix_into(buf, start, samples, gain=1.0, wrap=False):
    for i, s in enumerate(samples):
        j = start + i
        if wrap:
            j %= len(buf)
        elif j >= len(buf):
            break
        buf[j] += s * gain


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def fade_edges(samples, seconds=0.004):
    n = min(frames(seconds), len(samples) // 2)
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def note(freq, length, attack, decay, harmonics=(1.0,), vibrato=0.0, vib_rate=5.0):
    out, phase = [], 0.0
    for i in range(frames(length)):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(TAU * vib_rate * t))
        phase += TAU * f / RATE
        s = sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics))
        out.append(s * envelope(t, attack, decay))
    return out


def hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


# The sounds ---------------------------------------------------------------------------------------

def drip():
    # A drop landing on cloth: a short bloop gliding up, with a soft wet tick on top.
    length = 0.2
    phases = sweep(length, 380, 1250, 0.05)
    body = [math.sin(p) * envelope(i / RATE, 0.002, 0.045) for i, p in enumerate(phases)]
    tick = lowpass(noise(length, 11), 3500)
    mix_into(body, 0, [s * envelope(i / RATE, 0.0005, 0.006) for i, s in enumerate(tick)], 0.8)
    return body


def spray():
    # The dropper's nozzle: a hiss of bright noise, fast in, quick away.
    length = 0.35
    hiss = highpass(lowpass(noise(length, 23), 7000), 1800)
    return [s * envelope(i / RATE, 0.006, 0.07) for i, s in enumerate(hiss)]


def press():
    # The print station coming down: air let out (noise, its brightness falling) over a motor hum.
    length = 0.4
    n = len(noise(length, 31))
    air = lowpass(noise(length, 31), lambda i: 5000 * (1 - i / n) + 300)
    hum = [math.sin(p) for p in sweep(length, 170, 65, 0.35)]
    return [(0.7 * a + 0.5 * h) * envelope(i / RATE, 0.02, 0.12) for i, (a, h) in enumerate(zip(air, hum))]


def stamp():
    # The stamp meeting the garment: a low thump with a click.
    length = 0.32
    thump = [math.sin(p) * envelope(i / RATE, 0.001, 0.07) for i, p in enumerate(sweep(length, 140, 48, 0.08))]
    click = lowpass(noise(length, 41), 6000)
    mix_into(thump, 0, [s * envelope(i / RATE, 0.0003, 0.004) for i, s in enumerate(click)], 0.7)
    return thump


def bubbles(buf, count, seed, start, spread):
    n = Noise(seed)
    for _ in range(count):
        at = start + (n.next() * 0.5 + 0.5) * spread
        f0 = 280 + (n.next() * 0.5 + 0.5) * 300
        blip = [math.sin(p) * envelope(i / RATE, 0.002, 0.012) for i, p in enumerate(sweep(0.05, f0, f0 * 2.6, 0.03))]
        mix_into(buf, frames(at), blip, 0.35)


def splash_in():
    # Into the dye bath: a wash of noise that darkens as it settles, and bubbles.
    length = 0.9
    n = frames(length)
    wash = lowpass(noise(length, 53), lambda i: 6500 * math.exp(-4.0 * i / n) + 400)
    out = [s * envelope(i / RATE, 0.012, 0.22) for i, s in enumerate(wash)]
    bubbles(out, 7, 59, 0.08, 0.55)
    return out


def splash_out():
    # Out of the bath: water running off, brightening as she rises, then drips.
    length = 0.6
    n = frames(length)
    run = lowpass(noise(length, 61), lambda i: 900 + 4500 * i / n)
    out = [s * min(1.0, i / (0.25 * n)) * envelope(i / RATE, 0.0, 0.3) for i, s in enumerate(run)]
    bubbles(out, 4, 67, 0.25, 0.3)
    return out


def squeeze():
    # The walls of a narrow stretch closing in: a rubbery squeak rising a little.
    length = 0.3
    out, phase = [], 0.0
    for i in range(frames(length)):
        t = i / RATE
        f = 520 + 220 * (t / length) + 45 * math.sin(TAU * 28 * t)
        phase += TAU * f / RATE
        s = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)
        out.append(s * min(1.0, t / 0.02) * max(0.0, 1 - t / length) ** 1.5)
    return out


def whoosh():
    # The runner flying in: air rushing past, its brightness rising and falling with the flight.
    length = 0.9
    n = frames(length)
    air = lowpass(noise(length, 79), lambda i: 300 + 3200 * math.sin(math.pi * i / n) ** 2)
    return [s * math.sin(math.pi * i / n) ** 1.5 for i, s in enumerate(air)]


def tap():
    # A button: a short, dry tick.
    return note(1500, 0.05, 0.0008, 0.008, harmonics=(1.0, 0.0, 0.3))


def coin():
    # A coin counted: two bright notes, a fourth apart.
    out = [0.0] * frames(0.32)
    mix_into(out, 0, note(hz(14), 0.08, 0.001, 0.04, harmonics=(1.0, 0.25)))
    mix_into(out, frames(0.06), note(hz(19), 0.26, 0.001, 0.09, harmonics=(1.0, 0.25)))
    return out


BRASS = (1.0, 0.55, 0.35, 0.22, 0.12)


def win():
    # The level won: a rising arpeggio to a held, shimmering top note.
    out = [0.0] * frames(1.5)
    for k, semis in enumerate((3, 7, 10)):
        mix_into(out, frames(0.12 * k), note(hz(semis), 0.3, 0.01, 0.12, BRASS))
    mix_into(out, frames(0.36), note(hz(15), 1.1, 0.02, 0.45, BRASS, vibrato=0.006, vib_rate=6))
    mix_into(out, frames(0.36), note(hz(10), 1.1, 0.02, 0.45, BRASS), 0.5)
    return out


def lose():
    # The level lost: four falling notes, the last one sagging.
    out = [0.0] * frames(1.7)
    for k, semis in enumerate((-2, -3, -4)):
        mix_into(out, frames(0.28 * k), note(hz(semis), 0.3, 0.01, 0.15, (1.0, 0.0, 0.2)))
    mix_into(out, frames(0.84), note(hz(-5), 0.85, 0.01, 0.4, (1.0, 0.0, 0.2), vibrato=0.02, vib_rate=4))
    return out


def music_loop():
    # Four bars at 120 beats a minute (eight seconds) of C, A minor, F and G: a soft pad, a plucked
    # bass on beats one and three, a bell arpeggio in eighths and a faint off-beat hat. Notes that ring
    # past the end continue at the start, so the loop has no seam.
    beat = 0.5
    length = 16 * beat
    buf = [0.0] * frames(length)
    chords = [(-9, -5, -2), (-12, -9, -5), (-16, -12, -9), (-14, -10, -7)]  # C, Am, F, G around A4
    roots = [-33, -36, -40, -38]
    for bar, (chord, root) in enumerate(zip(chords, roots)):
        bar_start = bar * 4 * beat
        for semis in chord:
            pad = note(hz(semis), 4 * beat + 0.3, 0.25, 1.6, (1.0, 0.0, 0.12))
            mix_into(buf, frames(bar_start), fade_edges(pad, 0.2), 0.16, wrap=True)
        for b in (0, 2):
            pluck = note(hz(root), 1.2, 0.004, 0.3, (1.0, 0.5, 0.2))
            mix_into(buf, frames(bar_start + b * beat), pluck, 0.55, wrap=True)
        arp = [chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[1] + 12]
        for e in range(8):
            bell = note(hz(arp[e % 4]), 0.6, 0.002, 0.18, (1.0, 0.0, 0.0, 0.15))
            mix_into(buf, frames(bar_start + e * beat / 2), bell, 0.13, wrap=True)
    hat_noise = highpass(noise(0.06, 71), 6000)
    hat = [s * envelope(i / RATE, 0.001, 0.012) for i, s in enumerate(hat_noise)]
    for b in range(16):
        mix_into(buf, frames(b * beat + beat / 2), hat, 0.12, wrap=True)
    return buf


# (name, synthesis, peak, loops). Effects peak near -4.4 dBFS, since the mixer adds many of them; a
# loop keeps its edges as they are (a fade there would dip at every turn).
SOUNDS = [
    ("Drip", drip, 0.6, False),
    ("Spray", spray, 0.45, False),
    ("Press", press, 0.6, False),
    ("Stamp", stamp, 0.7, False),
    ("SplashIn", splash_in, 0.6, False),
    ("SplashOut", splash_out, 0.5, False),
    ("Squeeze", squeeze, 0.5, False),
    ("Tap", tap, 0.5, False),
    ("Whoosh", whoosh, 0.5, False),
    ("Coin", coin, 0.5, False),
    ("Win", win, 0.6, False),
    ("Lose", lose, 0.6, False),
    ("MusicLoop", music_loop, 0.5, True),
]


def write_wav(path, samples):
    pcm = bytearray()
    for s in samples:
        v = int(round(s * 32767))
        pcm += struct.pack("<h", max(-32767, min(32767, v)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(pcm))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make, peak, loops in SOUNDS:
        path = os.path.join(out, name + ".wav")
        samples = normalise(make(), peak)
        write_wav(path, samples if loops else fade_edges(samples, 0.002))
        print(os.path.relpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
