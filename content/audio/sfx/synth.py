"""Small synthesis kit for the game's sound effects (Python 3 standard library only).

Signals are lists of floats at RATE samples a second, mono, nominally in -1..1.
"""

import math
import random
import struct
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


def frames(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * frames(seconds)


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# Sources --------------------------------------------------------------------------------

def glide(f0, f1, seconds, harmonics=(1.0,), vibrato=0.0, vibrato_rate=6.0, curve="exp"):
    """A tone whose pitch moves from f0 to f1, built from the given harmonic amplitudes."""
    n = frames(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** x if curve == "exp" else f0 + (f1 - f0) * x
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * vibrato_rate * i / RATE)
        phase += f / RATE
        p = TWO_PI * phase
        out[i] = sum(a * math.sin(k * p) for k, a in enumerate(harmonics, 1) if a and k * f < 18000)
    return out


def tone(freq, seconds, harmonics=(1.0,), vibrato=0.0, vibrato_rate=6.0):
    return glide(freq, freq, seconds, harmonics, vibrato, vibrato_rate)


def partials(seconds, parts):
    """Inharmonic bells and clangs: parts are (frequency, amplitude, decay seconds)."""
    n = frames(seconds)
    out = [0.0] * n
    for f, a, decay in parts:
        if f >= 18000:
            continue
        w = TWO_PI * f / RATE
        k = math.exp(-1.0 / (decay * RATE))
        g = a
        for i in range(n):
            out[i] += g * math.sin(w * i)
            g *= k
    return out


def fm_bell(freq, seconds, ratio=3.5, index=1.5, decay=0.8):
    n = frames(seconds)
    out = [0.0] * n
    wc = TWO_PI * freq / RATE
    wm = wc * ratio
    for i in range(n):
        t = i / RATE
        ix = index * math.exp(-t / 0.12) + 0.1
        out[i] = math.sin(wc * i + ix * math.sin(wm * i)) * math.exp(-t / decay)
    return out


def pluck(freq, seconds, brightness=1.0):
    n = frames(seconds)
    out = [0.0] * n
    for k in range(1, 12):
        f = freq * k
        if f > 16000:
            break
        a = (1.0 if k == 1 else 0.8 / k) * brightness ** (k - 1)
        w = TWO_PI * f / RATE
        d = math.exp(-(2.0 + 1.2 * k ** 1.3) / RATE)
        g = a
        for i in range(n):
            out[i] += g * math.sin(w * i + 0.1 * k)
            g *= d
    return out


def noise(seconds, seed=1):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


# Filters --------------------------------------------------------------------------------

def lowpass(x, cutoff):
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, low, high):
    return highpass(lowpass(x, high), low)


def resonator(x, freq, q=8.0):
    """A two-pole resonance at freq: rings noise into a pitched squeak or hum."""
    r = math.exp(-math.pi * freq / (q * RATE))
    c = 2.0 * r * math.cos(TWO_PI * freq / RATE)
    y1 = y2 = 0.0
    out = []
    gain = (1.0 - r)
    for v in x:
        y = gain * v + c * y1 - r * r * y2
        y2, y1 = y1, y
        out.append(y)
    return out


# Shaping --------------------------------------------------------------------------------

def envelope(x, attack=0.005, decay=None, release=0.02, hold=None):
    """Attack ramp, optional exponential decay (time constant), release ramp at the end."""
    n = len(x)
    a = max(1, frames(attack))
    r = max(1, frames(release))
    out = list(x)
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if decay is not None:
            t = i / RATE
            if hold is None or t > hold:
                g *= math.exp(-(t - (hold or 0.0)) / decay)
        if i >= n - r:
            g *= (n - i) / r
        out[i] *= g
    return out


def curve(x, points):
    """Gain over time by straight lines through (seconds, gain) points."""
    out = list(x)
    for i in range(len(out)):
        t = i / RATE
        g = points[-1][1]
        for (t0, g0), (t1, g1) in zip(points, points[1:]):
            if t0 <= t <= t1:
                g = g0 + (g1 - g0) * (t - t0) / (t1 - t0) if t1 > t0 else g1
                break
        if t < points[0][0]:
            g = points[0][1]
        out[i] *= g
    return out


def tremolo(x, rate, depth):
    return [v * (1.0 - depth * 0.5 * (1.0 + math.sin(TWO_PI * rate * i / RATE)))
            for i, v in enumerate(x)]


def scale(x, gain):
    return [v * gain for v in x]


def mix(*layers):
    """Layers are (start seconds, signal, gain); the result is long enough for all."""
    n = max(frames(start) + len(sig) for start, sig, _ in layers)
    out = [0.0] * n
    for start, sig, gain in layers:
        o = frames(start) if start > 0 else 0
        for i, v in enumerate(sig):
            out[o + i] += v * gain
    return out


def echo(x, delay, feedback, repeats=4):
    layers = [(0.0, x, 1.0)]
    for k in range(1, repeats + 1):
        layers.append((delay * k, x, feedback ** k))
    return mix(*layers)


# Output ---------------------------------------------------------------------------------

def loudest_rms(x, window=0.05):
    """RMS of the loudest window: how loud the sound feels at its peak."""
    w = frames(window)
    if len(x) <= w:
        return math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    best = 0.0
    step = w // 4
    acc = [0.0]
    for v in x:
        acc.append(acc[-1] + v * v)
    for i in range(0, len(x) - w, step):
        best = max(best, acc[i + w] - acc[i])
    return math.sqrt(best / w)


def finish(x, level_db=-14.0, peak=0.7, fade_in=0.002, fade_out=0.01, lead=0.005):
    """Short fades at both ends (no clicks), then the loudest window scaled to level_db,
    never letting the peak pass `peak` of full scale. A few milliseconds of silence lead
    in, so the encoder's ringing before a sharp attack stays quiet at the first sample."""
    x = [0.0] * (frames(lead) if lead > 0 else 0) + list(x)
    n = len(x)
    fi = frames(fade_in) if fade_in > 0 else 0
    fo = frames(fade_out) if fade_out > 0 else 0
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    rms = loudest_rms(x)
    top = max(abs(v) for v in x) or 1.0
    gain = min(10.0 ** (level_db / 20.0) / (rms or 1.0), peak / top)
    return [v * gain for v in x]


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
                               for v in x))
