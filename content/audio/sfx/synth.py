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


def svf(x, cutoff, q=0.707, mode="low"):
    """A state-variable filter (low, band, high or notch) whose cutoff may move: a number,
    or a function of the time in seconds evaluated every 32 samples. Stays stable at any
    cutoff below half the sample rate."""
    moving = callable(cutoff)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * len(x)
    a1 = a2 = a3 = 0.0
    for i, v0 in enumerate(x):
        if i % 32 == 0 or i == 0:
            fc = cutoff(i / RATE) if moving else cutoff
            g = math.tan(math.pi * min(max(fc, 10.0), 0.45 * RATE) / RATE)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1 * k  # unity gain at the centre
        elif mode == "high":
            out[i] = v0 - k * v1 - v2
        else:
            out[i] = v0 - k * v1
    return out


# Values that move over time --------------------------------------------------------------

def sweep(points):
    """A function of time through (seconds, value) points, exponential between them: for
    filter cutoffs and pitches that move."""
    def at(t):
        if t <= points[0][0]:
            return points[0][1]
        for (t0, v0), (t1, v1) in zip(points, points[1:]):
            if t <= t1:
                x = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                return v0 * (v1 / v0) ** x
        return points[-1][1]
    return at


def line(points):
    """A function of time through (seconds, value) points, straight between them."""
    def at(t):
        if t <= points[0][0]:
            return points[0][1]
        for (t0, v0), (t1, v1) in zip(points, points[1:]):
            if t <= t1:
                return v0 + (v1 - v0) * ((t - t0) / (t1 - t0) if t1 > t0 else 1.0)
        return points[-1][1]
    return at


# FM and struck metal -------------------------------------------------------------------

def fm(seconds, freq, ratio=1.0, index=1.0, feedback=0.0, amp=None):
    """Two-operator FM: a carrier at freq (a number or a function of time) modulated by an
    operator at ratio times it. index (number or function of time) sets the brightness;
    amp (function of time) the loudness; feedback roughens the modulator."""
    n = frames(seconds)
    out = [0.0] * n
    fx = freq if callable(freq) else (lambda t, f=freq: f)
    ix = index if callable(index) else (lambda t, v=index: v)
    ax = amp if amp is not None else (lambda t: 1.0)
    pc = pm = 0.0
    last = 0.0
    f = fx(0.0)
    i_now = ix(0.0)
    a_now = ax(0.0)
    for i in range(n):
        if i % 16 == 0:
            t = i / RATE
            f = fx(t)
            i_now = ix(t)
            a_now = ax(t)
        pc += f / RATE
        pm += f * ratio / RATE
        m = math.sin(TWO_PI * pm + feedback * last)
        last = m
        out[i] = a_now * math.sin(TWO_PI * pc + i_now * m)
    return out


def metal(freq, seconds, decay=0.4, bright=1.0, seed=0):
    """A struck piece of metal: inharmonic partials of a small bar or bell, the high ones
    dying first, with a slight random detune per strike."""
    rng = random.Random(seed)
    ratios = (1.0, 2.76, 5.40, 8.93, 13.34)
    parts = []
    for k, r in enumerate(ratios):
        f = freq * r * (1.0 + rng.uniform(-0.004, 0.004))
        parts.append((f, (0.9 ** k) * (bright ** k) / (1 + 0.6 * k), decay / (1 + 1.3 * k)))
    return partials(seconds, parts)


# Voices ------------------------------------------------------------------------------

# Formants (frequency, bandwidth, gain) of the vowels a small cartoon customer says.
VOWELS = {
    "a": ((850, 90, 1.0), (1250, 100, 0.55), (2900, 140, 0.28), (3900, 180, 0.12)),
    "e": ((480, 70, 1.0), (2000, 110, 0.45), (2800, 140, 0.3), (3700, 180, 0.1)),
    "i": ((300, 60, 1.0), (2400, 120, 0.35), (3100, 150, 0.3), (3900, 180, 0.1)),
    "o": ((520, 70, 1.0), (900, 90, 0.6), (2700, 140, 0.15), (3600, 180, 0.06)),
    "u": ((340, 60, 1.0), (780, 80, 0.35), (2500, 140, 0.1), (3500, 180, 0.04)),
    "m": ((260, 60, 1.0), (1100, 200, 0.06), (2300, 200, 0.04), (3300, 250, 0.02)),
    "r": ((500, 90, 1.0), (1300, 110, 0.5), (1700, 140, 0.3), (3300, 200, 0.08)),
}


def say(seconds, pitch, vowels, loud=None, breath=0.06, rough=0.0, shift=1.0, seed=1,
        vibrato=0.012, vibrato_rate=5.5):
    """A formant voice: a glottal buzz at pitch (Hz, or a function of time) through the
    resonances of a vowel that moves through `vowels`, (seconds, vowel) points. loud is a
    function of time (gain); breath mixes in aspiration; rough adds a growl (the pulse
    train wobbling at half its pitch, as in a grumble); shift scales the formants (a
    smaller head, higher formants)."""
    rng = random.Random(seed)
    n = frames(seconds)
    px = pitch if callable(pitch) else (lambda t, f=pitch: f)
    lx = loud if loud is not None else (lambda t: 1.0)
    # The source: a band-limited sawtooth (polyBLEP) with a soft tilt, plus breath.
    src = [0.0] * n
    phase = 0.0
    jitter = 0.0
    sub = 0.0
    tilt = 0.0
    for i in range(n):
        t = i / RATE
        if i % 64 == 0:
            jitter += (rng.uniform(-1, 1) - jitter) * 0.3
        f = px(t) * (1.0 + vibrato * math.sin(TWO_PI * vibrato_rate * t) + 0.006 * jitter)
        dt = f / RATE
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
            sub = 1.0 - sub
        v = 2.0 * phase - 1.0
        if phase < dt:
            x = phase / dt
            v -= x + x - x * x - 1.0
        elif phase > 1.0 - dt:
            x = (phase - 1.0) / dt
            v -= x * x + x + x + 1.0
        if rough:
            v *= 1.0 - rough * sub
        tilt += (v - tilt) * 0.35
        src[i] = (tilt + breath * rng.uniform(-1, 1)) * lx(t)
    # The vowel track: formant sets between the points, straight lines between them.
    def formant(j):
        pts = [(at, VOWELS[v][j]) for at, v in vowels]
        def value(t, field):
            if t <= pts[0][0]:
                return pts[0][1][field]
            for (t0, a), (t1, b) in zip(pts, pts[1:]):
                if t <= t1:
                    x = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                    return a[field] + (b[field] - a[field]) * x
            return pts[-1][1][field]
        return value
    out = [0.0] * n
    for j in range(4):
        value = formant(j)
        band = svf(src, lambda t: value(t, 0) * shift,
                   q=max(1.0, value(0.0, 0) / value(0.0, 1)), mode="band")
        gains = [value(i / RATE, 2) for i in range(0, n, 256)]
        for i, v in enumerate(band):
            out[i] += v * gains[i >> 8]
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


def adsr(x, attack=0.01, decay=0.1, sustain=0.7, release=0.1):
    """Attack to full, decay to the sustain level, hold, release to zero at the end."""
    n = len(x)
    a, d, r = max(1, frames(attack)), max(1, frames(decay)), max(1, frames(release))
    out = list(x)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r:
            g *= (n - i) / r
        out[i] *= g
    return out


def saturate(x, drive=1.5):
    """Soft clipping: thickens a tone and tames its peaks."""
    k = math.tanh(drive)
    return [math.tanh(drive * v) / k for v in x]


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


def limit(x, ceiling, hold=0.003, release=0.06):
    """A look-ahead peak limiter: the gain dips just before a peak that would pass the
    ceiling and recovers smoothly, so nothing clips and nothing audibly pumps."""
    n = len(x)
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    h = max(1, frames(hold))
    # The lowest gain needed within `hold` either side of each sample.
    window = [1.0] * n
    for i, g in enumerate(need):
        if g < 1.0:
            for j in range(max(0, i - h), min(n, i + h)):
                if g < window[j]:
                    window[j] = g
    k = math.exp(-1.0 / (release * RATE))
    out = [0.0] * n
    g = 1.0
    for i in range(n):
        w = window[i]
        g = w if w < g else w + (g - w) * k
        out[i] = x[i] * g
    return out


def finish(x, level_db=-14.0, peak=0.7, fade_in=0.002, fade_out=0.01, lead=0.005):
    """Short fades at both ends (no clicks), then the loudest window scaled to level_db;
    a peak that would pass `peak` of full scale is held down by the limiter. A few
    milliseconds of silence lead in, so the encoder's ringing before a sharp attack stays
    quiet at the first sample."""
    x = [0.0] * (frames(lead) if lead > 0 else 0) + list(x)
    n = len(x)
    fi = frames(fade_in) if fade_in > 0 else 0
    fo = frames(fade_out) if fade_out > 0 else 0
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    target = 10.0 ** (level_db / 20.0)
    for _ in range(3):
        rms = loudest_rms(x) or 1.0
        x = [v * target / rms for v in x]
        if max(abs(v) for v in x) <= peak:
            break
        x = limit(x, peak * 0.97)
    top = max(abs(v) for v in x) or 1.0
    if top > peak:
        x = [v * peak / top for v in x]
    return x


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
                               for v in x))
