#!/usr/bin/env python3
"""Synthesises the game's sound effects into resources/Audios/<name>.wav.

Every sound is made here from oscillators, noise and envelopes: the game ships no recorded audio.
Output is 16-bit PCM mono at 44.1 kHz, peak-normalised to about -3 dBFS, with short fades at both
ends so nothing clicks. The noise uses a fixed seed, so a rerun writes identical bytes.

Rerun from the repository root (Python 3 standard library only):

    python3 tools/gen_sounds.py            # writes resources/Audios/*.wav
    python3 tools/gen_sounds.py --out DIR  # writes somewhere else
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK_DBFS = -3.0
FADE_IN_SECONDS = 0.003
FADE_OUT_MIN_SECONDS = 0.008
FADE_OUT_SHARE = 0.15
SEED = 20240611

TAU = 2.0 * math.pi


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def mix_into(dest, src, start=0.0, gain=1.0):
    """Adds src into dest at a start time, growing dest when needed."""
    offset = seconds(start)
    end = offset + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[offset + i] += v * gain
    return dest


def envelope_exp(n, attack, decay_rate):
    """Fast linear attack, then exponential decay (decay_rate in 1/s)."""
    a = max(1, seconds(attack))
    out = []
    for i in range(n):
        t = i / RATE
        rise = min(1.0, i / a)
        out.append(rise * math.exp(-decay_rate * max(0.0, t - attack)))
    return out


def tone(duration, freq_at, partials=((1.0, 1.0),), attack=0.003, decay=8.0, vibrato=(0.0, 0.0)):
    """An additive tone whose pitch may glide: freq_at(t) gives Hz at time t.

    partials are (multiple, amplitude) pairs; higher partials decay faster, as in struck bells.
    """
    n = seconds(duration)
    env = envelope_exp(n, attack, decay)
    vib_rate, vib_depth = vibrato
    phases = [0.0] * len(partials)
    out = []
    for i in range(n):
        t = i / RATE
        f = freq_at(t) * (1.0 + vib_depth * math.sin(TAU * vib_rate * t))
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phases[k] += TAU * f * mult / RATE
            s += amp * math.sin(phases[k]) * math.exp(-decay * (mult - 1.0) * 0.35 * t)
        out.append(s * env[i])
    return out


def constant(freq):
    return lambda t: freq


def glide(f0, f1, duration, curve=1.0):
    """Exponential pitch glide from f0 to f1 over duration (then holds f1)."""

    def freq_at(t):
        x = min(1.0, t / duration) ** curve
        return f0 * (f1 / f0) ** x

    return freq_at


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Biquad:
    """RBJ cookbook biquad: enough filtering for noise colouring."""

    def __init__(self, kind, freq, q):
        w = TAU * freq / RATE
        alpha = math.sin(w) / (2.0 * q)
        cw = math.cos(w)
        if kind == "lowpass":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif kind == "highpass":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        elif kind == "bandpass":
            b0, b1, b2 = alpha, 0.0, -alpha
        else:
            raise ValueError("unknown filter kind: " + kind)
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (a1 / a0, a2 / a0)
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, samples):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        out = []
        for x in samples:
            y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
            self.x2, self.x1 = self.x1, x
            self.y2, self.y1 = self.y1, y
            out.append(y)
        return out


def noise(rng, duration):
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds(duration))]


def shaped(samples, env):
    return [s * e for s, e in zip(samples, env)]


def soft_clip(samples, drive):
    norm = math.tanh(drive)
    return [math.tanh(s * drive) / norm for s in samples]


# --- the sounds -----------------------------------------------------------------------------------


def make_button(rng):
    # A soft, short tick: a damped mid tone with a falling pitch and a tiny filtered transient.
    body = tone(0.07, glide(1500.0, 700.0, 0.03), ((1.0, 1.0), (2.0, 0.15)), attack=0.001, decay=70.0)
    click = Biquad("bandpass", 3500.0, 1.2).run(noise(rng, 0.012))
    click = shaped(click, envelope_exp(len(click), 0.0005, 400.0))
    return mix_into(body, click, 0.0, 0.5)


def make_eat(rng):
    # A round "plop": the pitch jumps upward like a water drop, with a bright second partial.
    pop = tone(0.085, glide(420.0, 1100.0, 0.045, curve=0.7), ((1.0, 1.0), (2.0, 0.22), (3.0, 0.06)),
               attack=0.002, decay=45.0)
    tick = Biquad("bandpass", 5000.0, 2.0).run(noise(rng, 0.006))
    tick = shaped(tick, envelope_exp(len(tick), 0.0003, 700.0))
    return mix_into(pop, tick, 0.0, 0.25)


def make_coin(rng):
    # The two-tone chime: a short low note, then a ringing fifth-plus above it.
    bell = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (4.0, 0.05))
    first = tone(0.09, constant(note_hz(83)), bell, attack=0.002, decay=18.0)  # B5
    second = tone(0.42, constant(note_hz(88)), bell, attack=0.002, decay=9.0)  # E6
    out = silence(0.5)
    mix_into(out, first, 0.0, 0.8)
    mix_into(out, second, 0.075, 1.0)
    return out


def make_over(rng):
    # A low descending buzz over a soft thud: clearly "that went wrong", never harsh.
    dur = 0.85
    n = seconds(dur)
    phase = 0.0
    buzz = []
    for i in range(n):
        t = i / RATE
        f = 210.0 * (70.0 / 210.0) ** min(1.0, t / 0.75)
        phase += TAU * f / RATE
        # Band-limited saw from a few partials keeps the buzz warm.
        s = sum(math.sin(k * phase) / k for k in range(1, 7))
        wobble = 0.75 + 0.25 * math.sin(TAU * 9.0 * t)
        buzz.append(s * wobble)
    buzz = Biquad("lowpass", 900.0, 0.8).run(buzz)
    env = [min(1.0, i / seconds(0.01)) * (1.0 - i / n) ** 1.4 for i in range(n)]
    buzz = shaped(buzz, env)
    thud = tone(0.3, glide(120.0, 45.0, 0.2), ((1.0, 1.0), (2.0, 0.2)), attack=0.002, decay=14.0)
    out = mix_into(buzz, thud, 0.0, 1.3)
    return soft_clip(out, 1.2)


def make_broken(rng):
    # A crunchy shatter: a filtered noise burst followed by scattered glassy grains.
    out = silence(0.42)
    burst = noise(rng, 0.22)
    burst = Biquad("highpass", 900.0, 0.7).run(burst)
    burst = Biquad("lowpass", 7000.0, 0.7).run(burst)
    mix_into(out, shaped(burst, envelope_exp(len(burst), 0.001, 22.0)), 0.0, 1.0)
    for _ in range(14):
        start = rng.uniform(0.005, 0.3)
        grain = noise(rng, rng.uniform(0.008, 0.025))
        grain = Biquad("bandpass", rng.uniform(2500.0, 8000.0), 4.0).run(grain)
        grain = shaped(grain, envelope_exp(len(grain), 0.0005, 180.0))
        mix_into(out, grain, start, rng.uniform(0.6, 1.4) * (1.0 - start * 2.2))
    knock = tone(0.08, glide(180.0, 90.0, 0.06), attack=0.001, decay=50.0)
    return mix_into(out, knock, 0.0, 0.7)


def chime(midi, duration, decay):
    return tone(duration, constant(note_hz(midi)), ((1.0, 1.0), (2.0, 0.3), (3.0, 0.1), (4.0, 0.04)),
                attack=0.004, decay=decay, vibrato=(5.5, 0.002))


def make_win(rng):
    # A bright major arpeggio that lands on a held chord: a short fanfare.
    out = silence(1.25)
    steps = [(72, 0.00), (76, 0.11), (79, 0.22), (84, 0.33)]  # C5 E5 G5 C6
    for midi, start in steps:
        mix_into(out, chime(midi, 0.35, 9.0), start, 0.7)
    for midi in (72, 76, 79, 84):
        mix_into(out, chime(midi, 0.8, 3.8), 0.46, 0.42)
    mix_into(out, chime(91, 0.6, 5.0), 0.46, 0.18)  # a sparkle on top
    return out


def make_bonus(rng):
    # A fast rising pentatonic run over two octaves, sparkling grains on top.
    out = silence(1.55)
    scale = [0, 2, 4, 7, 9]
    notes = [72 + 12 * (i // 5) + scale[i % 5] for i in range(11)]
    for i, midi in enumerate(notes):
        start = i * 0.075
        mix_into(out, chime(midi, 0.45, 7.0), start, 0.35 + 0.03 * i)
    mix_into(out, chime(96, 0.75, 4.0), 0.83, 0.45)
    mix_into(out, chime(91, 0.7, 4.0), 0.83, 0.3)
    for _ in range(22):
        start = rng.uniform(0.05, 1.05)
        f = rng.uniform(3000.0, 6500.0)
        sparkle = tone(0.08, constant(f), attack=0.001, decay=55.0)
        mix_into(out, sparkle, start, rng.uniform(0.04, 0.1))
    return out


def make_buy(rng):
    # A party popper: a soft noise pop, then a quick rising major third with paper-like sparkles.
    out = silence(0.75)
    pop = Biquad("bandpass", 1800.0, 0.9).run(noise(rng, 0.05))
    mix_into(out, shaped(pop, envelope_exp(len(pop), 0.0008, 90.0)), 0.0, 1.0)
    thump = tone(0.07, glide(260.0, 110.0, 0.05), attack=0.001, decay=60.0)
    mix_into(out, thump, 0.0, 0.6)
    mix_into(out, chime(84, 0.3, 12.0), 0.05, 0.5)  # C6
    mix_into(out, chime(88, 0.55, 6.5), 0.13, 0.6)  # E6
    mix_into(out, chime(91, 0.5, 7.0), 0.13, 0.25)  # G6
    for _ in range(16):
        start = rng.uniform(0.03, 0.55)
        grain = Biquad("bandpass", rng.uniform(3500.0, 9000.0), 5.0).run(noise(rng, 0.012))
        grain = shaped(grain, envelope_exp(len(grain), 0.0005, 260.0))
        mix_into(out, grain, start, rng.uniform(0.15, 0.35) * (1.0 - start))
    return out


SOUNDS = [
    ("button", make_button),
    ("eat", make_eat),
    ("coin", make_coin),
    ("over", make_over),
    ("broken", make_broken),
    ("win", make_win),
    ("bonus", make_bonus),
    ("buy", make_buy),
]


# --- output -------------------------------------------------------------------------------------


def finish(samples):
    """Removes DC, fades both ends and normalises the peak to PEAK_DBFS."""
    mean = sum(samples) / len(samples)
    samples = [s - mean for s in samples]
    n = len(samples)
    fade_in = seconds(FADE_IN_SECONDS)
    for i in range(min(fade_in, n)):
        samples[i] *= i / fade_in
    # The tail fade is long enough that a ringing note dies away instead of being cut.
    fade_out = max(seconds(FADE_OUT_MIN_SECONDS), int(n * FADE_OUT_SHARE))
    for i in range(min(fade_out, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    peak = max(abs(s) for s in samples) or 1.0
    gain = 10.0 ** (PEAK_DBFS / 20.0) / peak
    return [s * gain for s in samples]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, v)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Synthesise the game's sound effects.")
    parser.add_argument("--out", default=os.path.join(root, "resources", "Audios"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS:
        rng = random.Random("%d:%s" % (SEED, name))
        samples = finish(make(rng))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print("%-8s %5d ms  %s" % (name, round(1000 * len(samples) / RATE), os.path.relpath(path, root)))


if __name__ == "__main__":
    main()
