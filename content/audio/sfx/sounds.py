"""The game's sound effects, one recipe per sound id.

    python3 sounds.py NAME OUT.wav   writes the sound NAME (the id without SOUND_, lower case)
    python3 sounds.py --check LIST   fails unless every id of LIST has a recipe and back

Every sound is layered from our own synthesis: envelopes over FM tones, struck-metal
partials, filtered and swept noise, and formant voices for the customers. Levels are
matched by scaling each sound's loudest 50 ms to its group's level (finish()); the groups
sit above the music (rendered at -20 dB RMS), so effects carry over it in play.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (adsr, curve, envelope, finish, fm, frames, glide, highpass,  # noqa: E402
                   line, metal, midi, mix, noise, partials, saturate, say, silence, svf,
                   sweep, tremolo, write_wav)

# Loudness of the loudest 50 ms, in dB of full scale, by kind of sound.
HOVER = -18.0    # hover ticks: the quietest, heard often
UI = -16.0       # clicks, picks and the decorator's taps
MACHINE = -16.0  # the machines' running sounds: steady, so their whole length is this loud
EVENT = -14.0    # things that happen in the bakery, the customers' voices
JINGLE = -13.0   # level results and rewards
AMBIENT = -17.0  # static and thunder

RECIPES = {}


def sound(level):
    def register(fn):
        RECIPES[fn.__name__] = (fn, level)
        return fn
    return register


# Instruments shared by several sounds ------------------------------------------------------

def bell(note, seconds=1.0, decay=0.5, bright=1.0, seed=0):
    """A round FM bell with a struck-metal shimmer on top."""
    f = midi(note)
    body = fm(seconds, f, ratio=1.4, index=lambda t: 2.2 * math.exp(-t / 0.08) + 0.3,
              amp=lambda t: math.exp(-t / decay))
    shimmer = metal(f * 2.0, seconds, decay * 0.5, bright, seed)
    return envelope(mix((0.0, body, 0.8), (0.0, shimmer, 0.35 * bright)), 0.0008)


def chime(note, seconds=0.8, decay=0.35):
    """A small glassy chime: sine carrier, ratio 3.5 modulator fading fast."""
    f = midi(note)
    depth = 1.6 * min(1.0, 1500.0 / f)  # high chimes get fewer sidebands (no aliasing)
    return envelope(fm(seconds, f, 3.5, lambda t: depth * math.exp(-t / 0.05) + 0.05,
                       amp=lambda t: math.exp(-t / decay)), 0.0008)


def marimba(note, seconds=0.5, decay=0.25):
    f = midi(note)
    wood = partials(seconds, [(f, 1.0, decay), (f * 3.93, 0.3, decay * 0.2),
                              (f * 9.2, 0.08, decay * 0.08)])
    knock = svf(noise(0.02, note), f * 4, 2.0, "band")
    return envelope(mix((0.0, wood, 1.0), (0.0, envelope(knock, 0.0005, decay=0.004), 0.3)),
                    0.001)


def brass(note, seconds, bright=1.0, vibrato=0.006, seed=0):
    """An FM brass note: ratio 1, the index rising with the loudness as a horn's does."""
    f = midi(note)
    a = min(0.04, seconds / 3)
    amp = line([(0, 0.0), (a, 1.0), (a + 0.08, 0.8), (seconds - 0.06, 0.75), (seconds, 0.0)])
    rng = random.Random(seed + note)
    wob = rng.uniform(0, 6.28)
    tone_ = fm(seconds, lambda t: f * (1 + vibrato * min(1.0, t / 0.2)
                                       * math.sin(2 * math.pi * 5.5 * t + wob)),
               1.0, lambda t: bright * 2.6 * amp(t), feedback=0.3, amp=amp)
    return svf(tone_, 5500, 0.7)


def steel_drum(note, seconds):
    f = midi(note)
    body = fm(seconds, f, 2.0, lambda t: 1.2 * math.exp(-t / 0.06) + 0.2,
              amp=lambda t: math.exp(-t / 0.35))
    ring = partials(seconds, [(f * 2.0, 0.3, 0.25), (f * 3.01, 0.15, 0.12)])
    return envelope(mix((0.0, body, 1.0), (0.0, ring, 1.0)), 0.002)


def thump(seconds=0.15, f0=140.0, f1=60.0):
    return envelope(glide(f0, f1, seconds), 0.001, decay=seconds / 4)


def tick(freq=3000.0, seed=0, decay=0.004):
    """A tiny mechanical tick: a burst of noise rung through a resonance."""
    return envelope(svf(noise(0.03, seed), freq, 6.0, "band"), 0.0003, decay=decay)


def crackle(seconds, seed, count, low=1500, high=7000, size=0.02):
    """Scattered little grains of band-passed noise (paper, crumbs, frying)."""
    rng = random.Random(seed)
    layers = [(0.0, silence(seconds), 0.0)]
    for _ in range(count):
        g = envelope(svf(noise(size * (0.5 + rng.random()), rng.randint(1, 10 ** 6)),
                         rng.uniform(low, high), 2.5, "band"), 0.0005, decay=size / 3)
        layers.append((rng.random() * (seconds - size * 1.5), g, 0.3 + 0.7 * rng.random()))
    return mix(*layers)


def coins(count, seed, spacing=0.05, note=100):
    """A few coins landing on each other: bright metal clinks at scattered pitches."""
    rng = random.Random(seed)
    layers = []
    at = 0.0
    for i in range(count):
        n = note + rng.choice([0, 2, 3, 5, 7])
        layers.append((at, metal(midi(n), 0.35, 0.12, 0.9, seed + i), 0.6 * (0.85 ** i)))
        at += spacing * (0.6 + 0.8 * rng.random())
    return mix(*layers)


def arpeggio(notes, step, voice, tail=0.6):
    return mix(*[(i * step, voice(n, step + tail), 1.0) for i, n in enumerate(notes)])


def cymbal(seconds, seed, swell=False):
    hiss = svf(noise(seconds, seed), 7000, 0.8, "high")
    ring = metal(1100, seconds, seconds * 0.6, 1.0, seed)
    body = mix((0.0, hiss, 0.7), (0.0, ring, 0.15))
    if swell:
        return curve(body, [(0, 0.0), (seconds * 0.85, 1.0), (seconds, 0.0)])
    return envelope(body, 0.001, decay=seconds / 3)


# Loading screen -------------------------------------------------------------------------

@sound(EVENT)
def cakeready():
    sparkle = curve(svf(noise(1.2, 3), 9000, 2.0, "band"), [(0, 0), (0.1, 1), (1.2, 0)])
    return mix((0.0, bell(88, 1.3, 0.5), 0.7), (0.16, bell(93, 1.2, 0.55), 0.9),
               (0.0, chime(100, 1.0, 0.3), 0.25), (0.0, sparkle, 0.05))


# The bakery's machines --------------------------------------------------------------------

@sound(UI)
def timer():
    # A wind-up kitchen timer running out: its clapper rattles a small bell.
    strike = [(i * 0.055, metal(midi(96), 0.2, 0.09, 0.7, i), 0.92 ** i) for i in range(7)]
    clack = [(i * 0.055, tick(2500, i), 0.2) for i in range(7)]
    return mix(*(strike + clack))


@sound(EVENT)
def cookie_ready():
    # The small oven's timer "ding" over a warm two-note marimba.
    return mix((0.0, marimba(79, 0.5), 0.8), (0.1, marimba(84, 0.6), 0.9),
               (0.1, bell(96, 0.8, 0.35, 0.6), 0.35), (0.0, tick(2200, 4), 0.3))


def squeak(seconds, f0, f1, seed, q=22.0):
    """A hinge: noise rung through a resonance whose pitch wavers as the door moves."""
    rng = random.Random(seed)
    wobble = [rng.uniform(-1, 1) for _ in range(12)]
    base = sweep([(0, f0), (seconds, f1)])

    def pitch(t):
        k = t / seconds * 11
        j = int(k)
        w = wobble[j] + (wobble[j + 1] - wobble[j]) * (k - j)
        return base(t) * (1 + 0.05 * w)
    buzz = fm(seconds, pitch, 1.0, 0.8, amp=lambda t: 1.0)
    scrape = svf(noise(seconds, seed), pitch, q, "band")
    return mix((0.0, scrape, 1.0), (0.0, buzz, 0.12))


@sound(EVENT)
def cookie_dooropen():
    hinge = curve(squeak(0.24, 1300, 1700, 5), [(0, 0.0), (0.03, 0.6), (0.12, 1.0), (0.24, 0.0)])
    latch = mix((0.0, tick(3500, 6, 0.006), 0.6), (0.0, thump(0.15, 200, 90), 0.7))
    return mix((0.0, hinge, 1.0), (0.21, latch, 1.0))


@sound(EVENT)
def cookie_start():
    # The knob clicks, the burner catches with a soft whoomp and settles into a purr.
    knob = mix((0.0, tick(2800, 9, 0.005), 0.8), (0.05, tick(2000, 10, 0.004), 0.5))
    whoomp = curve(svf(noise(0.55, 11), sweep([(0, 150), (0.12, 1400), (0.55, 300)]), 1.2),
                   [(0, 0.0), (0.09, 1.0), (0.25, 0.45), (0.55, 0.0)])
    purr = curve(svf(noise(0.55, 12), 400, 0.9), [(0, 0.0), (0.2, 0.5), (0.55, 0.0)])
    return mix((0.0, knob, 1.0), (0.07, whoomp, 1.6), (0.07, thump(0.3, 110, 55), 0.5),
               (0.15, purr, 0.8))


@sound(EVENT)
def trash():
    # A crumple into the bin, the lid's clang.
    crumple = curve(crackle(0.35, 13, 40, 800, 5000, 0.025), [(0, 1.0), (0.35, 0.3)])
    lid = envelope(partials(0.6, [(523, 0.6, 0.2), (1187, 0.4, 0.12), (2041, 0.3, 0.08),
                                  (3310, 0.2, 0.05), (4870, 0.1, 0.03)]), 0.001)
    return mix((0.0, crumple, 1.0), (0.0, thump(0.2, 120, 50), 0.8), (0.22, lid, 0.5),
               (0.22, thump(0.15, 180, 80), 0.4))


@sound(EVENT)
def cash():
    # The drawer slides out on its rollers, coins clink, the register's bell rings.
    slide = curve(svf(noise(0.14, 21), sweep([(0, 900), (0.14, 2600)]), 2.5, "band"),
                  [(0, 0.0), (0.02, 1.0), (0.14, 0.2)])
    return mix((0.0, tick(3000, 20, 0.006), 0.5), (0.0, slide, 0.6),
               (0.1, bell(98, 0.9, 0.35), 0.8), (0.1, bell(103, 0.8, 0.3, 0.7, 3), 0.5),
               (0.18, coins(4, 22), 0.45))


@sound(EVENT)
def customer_arrives():
    # The shop door's bell on its spring: ding-dong with a little jingle.
    jingle = mix(*[(0.02 * i, metal(midi(104 + (i % 3)), 0.3, 0.08, 0.8, 30 + i), 0.25)
                   for i in range(5)])
    return mix((0.0, bell(88, 0.9, 0.45, 0.7), 1.0), (0.28, bell(84, 1.0, 0.5, 0.7, 1), 0.9),
               (0.0, jingle, 1.0))


@sound(EVENT)
def cakeoven_dooropen():
    hinge = curve(squeak(0.3, 650, 850, 7, 18.0), [(0, 0.0), (0.05, 0.5), (0.16, 1.0), (0.3, 0.2)])
    clunk = envelope(partials(0.3, [(180, 1, 0.06), (410, 0.5, 0.04), (1130, 0.2, 0.02)]), 0.001)
    heat = curve(svf(noise(0.5, 8), sweep([(0, 300), (0.2, 1200), (0.5, 500)]), 0.8),
                 [(0, 0.0), (0.08, 1.0), (0.5, 0.0)])
    return mix((0.0, hinge, 1.0), (0.26, clunk, 0.8), (0.26, thump(0.2, 110, 50), 0.6),
               (0.28, heat, 0.6))


@sound(EVENT)
def wrong_zeri():
    # A short, friendly "uh-uh" buzzer: two low FM notes with a hollow, nasal edge.
    def buzz(note, seconds):
        return adsr(fm(seconds, midi(note), 2.0, 1.6, feedback=0.4), 0.006, 0.05, 0.8, 0.04)
    return svf(mix((0.0, buzz(52, 0.12), 0.7), (0.14, buzz(47, 0.2), 0.7)), 1900, 0.8)


@sound(UI)
def select():
    # A crisp button click: a tick and a short wooden body.
    body = envelope(fm(0.06, 900, 2.0, lambda t: 1.5 * math.exp(-t / 0.01)), 0.0005, decay=0.012)
    return mix((0.0, tick(4000, 3, 0.003), 0.8), (0.0, body, 0.7))


@sound(UI)
def pickup():
    # Lifting a cake: a soft rising bloop and the swish of the hand.
    bloop = envelope(fm(0.14, sweep([(0, 380), (0.14, 900)]), 1.0,
                        lambda t: 0.8 * math.exp(-t / 0.05)), 0.004, release=0.05)
    swish = curve(svf(noise(0.12, 5), sweep([(0, 1500), (0.12, 4500)]), 1.0, "band"),
                  [(0, 0.0), (0.04, 1.0), (0.12, 0.0)])
    return mix((0.0, bloop, 1.0), (0.0, swish, 0.25))


@sound(UI)
def placedown():
    # A plate set on the counter: a soft knock and a short ceramic ring.
    body = envelope(glide(420, 260, 0.12, (1.0, 0.25)), 0.002, decay=0.035)
    knock = envelope(svf(noise(0.05, 4), 1100, 1.5), 0.0005, decay=0.01)
    ring = envelope(partials(0.2, [(2300, 0.4, 0.05), (3720, 0.25, 0.03), (5400, 0.1, 0.02)]),
                    0.0005)
    return mix((0.0, body, 1.0), (0.0, knock, 0.8), (0.0, ring, 0.25))


@sound(HOVER)
def highlight():
    # A faint glassy tick as the pointer passes over something.
    return mix((0.0, envelope(fm(0.06, 2100, 2.0, lambda t: math.exp(-t / 0.01)), 0.001,
                              decay=0.012), 1.0), (0.0, tick(6000, 7, 0.003), 0.25))


def motor(seconds, f0, f1, seed):
    """An icing pump's motor: a buzzy low tone with a little flutter, muffled by its case."""
    rng = random.Random(seed)
    flutter = rng.uniform(0, 6.28)
    f = sweep([(0, f0), (seconds, f1)])
    buzz = fm(seconds, lambda t: f(t) * (1 + 0.01 * math.sin(2 * math.pi * 7 * t + flutter)),
              1.0, 1.8, feedback=0.6)
    whine = fm(seconds, lambda t: f(t) * 8.02, 1.0, 0.3)
    return mix((0.0, svf(buzz, 1100, 0.9), 1.0), (0.0, whine, 0.06))


def squirt(seconds, seed, low=900, high=2400):
    """Icing pressed through a nozzle: wet noise through a resonance that wobbles with
    the flow, and little bubbling pops."""
    rng = random.Random(seed)
    rate = 9 + 3 * rng.random()
    centre = lambda t: (low + (high - low) * (0.5 + 0.5 * math.sin(2 * math.pi * rate * t)))
    wet = svf(noise(seconds, seed), centre, 5.0, "band")
    air = svf(noise(seconds, seed + 1), 5000, 0.8, "band")
    bubbles = crackle(seconds, seed + 2, int(18 * seconds), 600, 1800, 0.03)
    return mix((0.0, wet, 1.0), (0.0, air, 0.25), (0.0, bubbles, 0.5))


@sound(MACHINE)
def froster():
    return envelope(mix((0.0, motor(1.0, 95, 100, 1), 0.7), (0.0, squirt(1.0, 2), 0.8)),
                    0.06, release=0.15)


@sound(MACHINE)
def froster_begin():
    # The pump spins up and the icing starts to flow.
    m = motor(0.9, 50, 100, 3)
    s = curve(squirt(0.9, 4), [(0, 0.0), (0.4, 0.1), (0.9, 0.9)])
    return envelope(mix((0.0, m, 0.8), (0.0, s, 0.8)), 0.08, release=0.12)


@sound(MACHINE)
def froster_spray():
    return envelope(mix((0.0, motor(1.2, 100, 100, 5), 0.6), (0.0, squirt(1.2, 6), 0.9)),
                    0.03, release=0.12)


@sound(MACHINE)
def froster_end():
    # The pump runs down; the nozzle lets go with a small "plip".
    m = curve(motor(0.7, 100, 45, 7), [(0, 0.8), (0.7, 0.0)])
    s = curve(squirt(0.45, 8), [(0, 0.9), (0.45, 0.0)])
    plip = envelope(fm(0.08, sweep([(0, 500), (0.08, 1300)]), 1.0, 0.5), 0.001, decay=0.025)
    return mix((0.0, m, 1.0), (0.0, s, 1.0), (0.48, plip, 0.5))


@sound(MACHINE)
def decorator():
    # The decorating arm: a servo whirrs up, a ratchet ticks, the arm stops with a click.
    servo = fm(0.45, sweep([(0, 260), (0.45, 520)]), 2.0, 1.2, feedback=0.3,
               amp=line([(0, 0.0), (0.04, 1.0), (0.37, 1.0), (0.45, 0.0)]))
    servo = svf(tremolo(servo, 32.0, 0.35), 2200, 0.8)
    ratchet = mix(*[(0.03 + i * 0.045, tick(3200 + 150 * (i % 3), 40 + i, 0.004), 0.35)
                    for i in range(9)])
    return mix((0.0, servo, 0.8), (0.0, ratchet, 1.0), (0.47, tick(2200, 60, 0.008), 0.9),
               (0.47, thump(0.08, 300, 160), 0.4))


@sound(UI)
def decorator_big():
    # A big decoration set on the cake: a round "plop" with a sparkle.
    plop = envelope(fm(0.12, sweep([(0, 170), (0.1, 560)]), 1.0,
                       lambda t: 1.2 * math.exp(-t / 0.03)), 0.001, release=0.04)
    return mix((0.0, plop, 1.0), (0.0, thump(0.1, 160, 90), 0.4),
               (0.06, chime(96, 0.45, 0.15), 0.3), (0.1, chime(103, 0.35, 0.1), 0.15))


@sound(UI)
def decorator_small():
    # A sprinkle dropped on: a little "plink" with a tick.
    plink = envelope(fm(0.07, sweep([(0, 700), (0.05, 1500)]), 1.0, 0.6), 0.001, release=0.02)
    return mix((0.0, plink, 0.8), (0.0, tick(5000, 61, 0.003), 0.3),
               (0.03, chime(101, 0.28, 0.08), 0.3))


@sound(MACHINE)
def cakeoven_work():
    # Plays in a loop while a cake bakes: two seconds that join end to start. The gas
    # burner's roar and the fan's hum make whole cycles in the loop; filters run over the
    # loop twice so their state wraps, and crackles wrap around.
    seconds = 2.0
    n = frames(seconds)
    hum = partials(seconds, [(60, 0.6, 1e9), (120, 0.4, 1e9), (180, 0.2, 1e9),
                             (240, 0.08, 1e9), (300, 0.04, 1e9)])
    hum = tremolo(hum, 1.5, 0.2)  # three whole wobbles
    fan = partials(seconds, [(415, 0.15, 1e9), (830, 0.05, 1e9)])
    roar_src = noise(seconds, 31)
    roar = svf(roar_src + roar_src, 520, 0.7)[n:]
    flame = svf(roar_src + roar_src, 1600, 1.5, "band")[n:]
    flame = tremolo(flame, 4.0, 0.4)  # eight whole flickers
    rng = random.Random(32)
    cr = [0.0] * n
    for _ in range(16):
        at = rng.randrange(n)
        grain = envelope(svf(noise(0.015, rng.randrange(10 ** 6)), rng.uniform(1800, 5000), 2.0,
                             "band"), 0.0005, decay=0.003)
        g = 0.3 + 0.7 * rng.random()
        for i, v in enumerate(grain):
            cr[(at + i) % n] += v * g
    return [h * 0.6 + f_ * 0.8 + r * 1.5 + fl * 0.6 + c * 0.6
            for h, f_, r, fl, c in zip(hum, fan, roar, flame, cr)]


# Customers ------------------------------------------------------------------------------
# Little cartoon voices: a glottal buzz through moving vowel formants, pitched like a
# small, cheerful customer.

@sound(EVENT)
def customer_happy():
    # A pleased "mm-hm!": a closed hum rising into a bright open vowel.
    v = say(0.5, sweep([(0, 260), (0.16, 250), (0.2, 320), (0.42, 420), (0.5, 400)]),
            [(0, "m"), (0.15, "m"), (0.22, "a"), (0.5, "e")],
            line([(0, 0), (0.03, 0.7), (0.13, 0.6), (0.17, 0.3), (0.22, 1.0), (0.4, 0.8),
                  (0.5, 0)]), shift=1.15, seed=70)
    return mix((0.0, v, 1.0), (0.25, chime(96, 0.4, 0.15), 0.12))


@sound(EVENT)
def customer_unhappy():
    # A doubtful "hmm-mm", falling.
    v = say(0.6, sweep([(0, 280), (0.2, 300), (0.3, 240), (0.6, 200)]),
            [(0, "m"), (0.12, "u"), (0.25, "m"), (0.6, "m")],
            line([(0, 0), (0.05, 0.9), (0.2, 0.8), (0.26, 0.5), (0.32, 0.8), (0.6, 0)]),
            breath=0.08, shift=1.1, seed=71)
    return v


@sound(EVENT)
def customer_angry():
    # An indignant "hmph! grr": a puff of breath, then a low, rough growl.
    hmph = say(0.18, sweep([(0, 300), (0.18, 230)]), [(0, "m"), (0.18, "u")],
               line([(0, 0), (0.02, 1.0), (0.12, 0.6), (0.18, 0)]), breath=0.25, shift=1.1,
               seed=72)
    puff = envelope(svf(noise(0.12, 73), 1500, 1.0, "band"), 0.005, decay=0.04)
    grr = say(0.5, sweep([(0, 190), (0.5, 150)]), [(0, "r"), (0.25, "a"), (0.5, "r")],
              line([(0, 0), (0.05, 1.0), (0.4, 0.8), (0.5, 0)]), breath=0.12, rough=0.6,
              shift=1.05, seed=74, vibrato=0.03, vibrato_rate=18.0)
    return mix((0.0, hmph, 0.9), (0.08, puff, 0.5), (0.22, saturate(grr, 1.8), 0.9))


@sound(EVENT)
def customer_lost():
    # The customer gives up: a long, falling "aww..." and a deflating tail.
    v = say(0.85, sweep([(0, 340), (0.15, 360), (0.85, 190)]),
            [(0, "a"), (0.4, "o"), (0.85, "u")],
            line([(0, 0), (0.05, 1.0), (0.6, 0.8), (0.85, 0)]), breath=0.1, shift=1.1,
            seed=75, vibrato=0.02, vibrato_rate=5.0)
    sag = envelope(glide(midi(63), midi(55), 0.5, (1.0, 0.4, 0.2)), 0.05, release=0.2)
    return mix((0.0, v, 1.0), (0.35, svf(sag, 1500, 0.7), 0.2))


@sound(EVENT)
def customer_happyleaving():
    # A cheerful "ooh-hoo!" on the way out, with a bright little chime.
    v = say(0.75, sweep([(0, 330), (0.18, 420), (0.3, 390), (0.42, 480), (0.75, 520)]),
            [(0, "u"), (0.2, "o"), (0.3, "u"), (0.45, "o"), (0.75, "o")],
            line([(0, 0), (0.04, 1.0), (0.24, 0.7), (0.3, 0.35), (0.36, 1.0), (0.62, 0.8),
                  (0.75, 0)]), shift=1.2, seed=76)
    bells = arpeggio([84, 88, 91, 96], 0.08, lambda n, s: chime(n, s, 0.25), 0.4)
    return mix((0.0, v, 1.0), (0.35, bells, 0.18))


@sound(EVENT)
def customer_eat():
    # Crunchy bites, a chew, and a contented "mmm!".
    def bite(seed):
        crunch = crackle(0.1, seed, 14, 800, 4500, 0.015)
        snap = envelope(svf(noise(0.04, seed + 1), 2500, 1.2, "band"), 0.0005, decay=0.008)
        return mix((0.0, snap, 0.8), (0.0, crunch, 1.0), (0.0, thump(0.08, 160, 90), 0.3))
    chew = [(i * 0.15, bite(80 + 3 * i), 1.0 - 0.15 * i) for i in range(3)]
    mmm = say(0.45, sweep([(0, 240), (0.2, 300), (0.45, 260)]), [(0, "m"), (0.45, "m")],
              line([(0, 0), (0.06, 1.0), (0.35, 0.8), (0.45, 0)]), breath=0.03, shift=1.1,
              seed=77, vibrato=0.02)
    return mix(*(chew + [(0.48, mmm, 0.8)]))


@sound(EVENT)
def gcakeready():
    # The big oven's "ding": a bright bell with a soft FM halo.
    return mix((0.0, bell(91, 1.2, 0.55), 1.0), (0.0, chime(79, 1.0, 0.3), 0.3),
               (0.0, tick(3000, 90, 0.005), 0.2))


# Results and rewards ----------------------------------------------------------------------

@sound(JINGLE)
def winlevel():
    run = [72, 76, 79, 84]
    notes = [(i * 0.13, brass(n, 0.16, 0.9), 0.5) for i, n in enumerate(run)]
    chord = [(0.55, brass(n, 1.1, 1.0, seed=i), 0.35) for i, n in enumerate((72, 76, 79, 84))]
    bells = [(0.55, bell(96, 1.4, 0.5), 0.3), (0.68, bell(100, 1.2, 0.45, seed=2), 0.25)]
    base = [(0.55, marimba(48, 1.0, 0.4), 0.7), (0.55, cymbal(1.2, 5), 0.15)]
    return mix(*(notes + chord + bells + base))


@sound(JINGLE)
def loselife():
    # A sad trombone, muted: each note bends down and the last one wobbles.
    run = [(0.0, 72, 0.25), (0.28, 70, 0.25), (0.56, 67, 0.25), (0.84, 63, 0.9)]
    voice = []
    for k, (t, n, s) in enumerate(run):
        f = midi(n)
        last = k == len(run) - 1
        amp = line([(0, 0), (0.03, 1.0), (s - 0.08, 0.8), (s, 0)])
        horn = fm(s, lambda x, f=f, last=last: f * (1 - 0.03 * min(1.0, x / 0.2))
                  * (1 + (0.02 * math.sin(2 * math.pi * 6 * x) if last else 0.0)),
                  1.0, lambda x, amp=amp: 2.0 * amp(x), feedback=0.2, amp=amp)
        voice.append((t, svf(horn, sweep([(0, 900), (s * 0.4, 2200), (s, 700)]), 2.0), 0.7))
    return mix(*(voice + [(0.84, marimba(39, 0.9, 0.4), 0.8)]))


@sound(EVENT)
def paper():
    # A paper bag rustling.
    rustle = crackle(0.35, 50, 45, 1500, 8000, 0.02)
    brush = curve(svf(noise(0.35, 51), 3500, 0.8, "band"), [(0, 0), (0.05, 1), (0.35, 0)])
    return highpass(mix((0.0, rustle, 1.0), (0.0, brush, 0.25)), 700)


@sound(EVENT)
def wrap():
    # Wrapping paper folded round, the ribbon pulled tight, a little chime.
    swish = curve(svf(noise(0.3, 61), sweep([(0, 1500), (0.3, 5000)]), 1.5, "band"),
                  [(0, 0), (0.08, 1.0), (0.3, 0.0)])
    folds = crackle(0.3, 63, 18, 2000, 6000, 0.02)
    zip_ = tremolo(envelope(svf(noise(0.18, 62), sweep([(0, 2500), (0.18, 6000)]), 2.0, "band"),
                            0.01, release=0.03), 45, 0.8)
    return mix((0.0, swish, 0.8), (0.0, folds, 0.5), (0.28, zip_, 0.9),
               (0.48, chime(93, 0.35, 0.12), 0.25))


@sound(EVENT)
def closed():
    # A handbell rung twice: the shop is closing.
    return mix((0.0, bell(79, 1.0, 0.45), 1.0), (0.35, bell(79, 1.0, 0.5, seed=1), 0.8),
               (0.35, bell(74, 1.0, 0.5, seed=2), 0.4))


@sound(UI)
def pop():
    # A bubble popping: a quick upward blip and a short puff that fades away.
    blip = fm(0.09, sweep([(0, 320), (0.04, 1000), (0.09, 1100)]), 1.0,
              lambda t: 0.7 * math.exp(-t / 0.02), amp=lambda t: math.exp(-t / 0.025))
    puff = svf(noise(0.06, 81), 3000, 1.0, "band")
    return mix((0.0, envelope(blip, 0.001, release=0.03), 1.0),
               (0.0, envelope(puff, 0.0005, decay=0.008, release=0.02), 0.35))


@sound(JINGLE)
def level_buy():
    chime_ = [(0.25 + i * 0.07, bell(n, 0.7, 0.3, 0.5, i), 0.5) for i, n in enumerate((88, 91, 96))]
    return mix(*([(0.0, coins(5, 82, 0.06), 1.0)] + chime_))


@sound(JINGLE)
def level_finish():
    # Ta-da.
    a = [(0.0, brass(n, 0.12, 0.9, seed=i), 0.5) for i, n in enumerate((67, 71))]
    b = [(0.16, brass(n, 0.9, 1.0, seed=i), 0.4) for i, n in enumerate((72, 76, 79))]
    return mix(*(a + b + [(0.16, bell(96, 1.0, 0.4), 0.25), (0.16, cymbal(0.9, 6), 0.12)]))


@sound(AMBIENT)
def thunder():
    rumble = svf(svf(noise(2.6, 71), 180, 0.9), 220, 0.7)
    rumble = curve(rumble, [(0, 0.0), (0.08, 1.0), (0.4, 0.6), (0.7, 0.9), (2.6, 0.0)])
    crack = envelope(svf(noise(0.5, 72), sweep([(0, 3000), (0.5, 500)]), 0.7), 0.005,
                     decay=0.1)
    return mix((0.0, rumble, 1.0), (0.05, crack, 0.35))


@sound(JINGLE)
def bakergoalreached():
    sweep_ = [(i * 0.04, chime(84 + 2 * i, 0.4, 0.15), 0.3) for i in range(8)]
    chord = [(0.36, bell(n, 1.2, 0.5, 0.6, i), 0.4) for i, n in enumerate((84, 88, 91, 96))]
    shine = curve(svf(noise(1.0, 85), 9000, 1.5, "band"), [(0, 0), (0.4, 1), (1.0, 0)])
    return mix(*(sweep_ + chord + [(0.0, shine, 0.08)]))


# The TV set -------------------------------------------------------------------------------

@sound(AMBIENT)
def tv_noise():
    static = svf(svf(noise(1.0, 81), 300, 0.7, "high"), 8000, 0.7)
    crackles = crackle(1.0, 82, 25, 2000, 8000, 0.006)
    return envelope(mix((0.0, tremolo(static, 50.0, 0.15), 1.0), (0.0, crackles, 0.5)),
                    0.03, release=0.1)


@sound(EVENT)
def tv_cartoon():
    # A slide whistle up and down, then a springy boing.
    up = fm(0.35, sweep([(0, 400), (0.35, 1400)]), 1.0, 0.15)
    down = fm(0.45, sweep([(0, 1400), (0.45, 300)]), 1.0, 0.15)
    boing = fm(0.4, lambda t: 120 * (1 + 0.25 * math.sin(2 * math.pi * 16 * t)
                                     * math.exp(-t / 0.15)), 1.5, 2.0,
               amp=lambda t: math.exp(-t / 0.15))
    return mix((0.0, envelope(up, 0.02), 0.5), (0.35, envelope(down, 0.002, release=0.05), 0.5),
               (0.8, envelope(boing, 0.002, release=0.1), 0.8))


@sound(EVENT)
def tv_news():
    notes = [(0.0, 72, 0.12), (0.14, 72, 0.12), (0.28, 79, 0.6)]
    horns = [(t, brass(n, s, 1.0, seed=i), 0.6) for i, (t, n, s) in enumerate(notes)]
    low = [(0.28, brass(60, 0.6, 0.8, seed=9), 0.4), (0.28, cymbal(0.6, 88), 0.1)]
    return mix(*(horns + low))


@sound(EVENT)
def tv_food():
    sizzle = curve(highpass(crackle(1.0, 91, 140, 2000, 9000, 0.01), 1500),
                   [(0, 0.0), (0.05, 1.0), (0.8, 0.8), (1.0, 0.0)])
    hiss = curve(svf(noise(1.0, 92), 6000, 0.8, "band"), [(0, 0), (0.1, 1), (0.8, 0.7), (1, 0)])
    return mix((0.0, sizzle, 0.6), (0.0, hiss, 0.15), (0.6, bell(93, 0.7, 0.3, 0.5), 0.6))


# Shop reveals ------------------------------------------------------------------------------

@sound(JINGLE)
def revealbeach():
    waves = curve(svf(noise(1.8, 101), sweep([(0, 300), (0.6, 1400), (1.8, 500)]), 0.8),
                  [(0, 0.0), (0.6, 0.6), (1.2, 0.3), (1.8, 0.0)])
    tune = [(0.2 + i * 0.15, steel_drum(n, 0.6), 0.6) for i, n in enumerate((74, 79, 83, 86))]
    return mix(*([(0.0, waves, 0.5)] + tune))


@sound(JINGLE)
def revealcircus():
    oom = [(i * 0.3, marimba(n, 0.3), 0.8) for i, n in enumerate((48, 55, 48, 55))]
    pah = [(0.15 + i * 0.3, brass(n, 0.12, 0.9, seed=i), 0.35)
           for i, n in enumerate((64, 67, 64, 67))]
    whistle = envelope(fm(0.4, sweep([(0, 700), (0.4, 2000)]), 1.0, 0.1), 0.02, release=0.1)
    return mix(*(oom + pah + [(1.2, whistle, 0.35)]))


@sound(JINGLE)
def revealcasino():
    # Slot reels clatter, then a payout of coins and a bright chord.
    reels = [(i * 0.05, tick(2000 + 300 * (i % 4), 110 + i, 0.006), 0.4) for i in range(12)]
    run = [(i * 0.05, chime(84 + (i * 5) % 17, 0.3, 0.1), 0.3) for i in range(12)]
    chord = [(0.65, bell(n, 1.0, 0.45, 0.8, i), 0.4) for i, n in enumerate((84, 88, 91))]
    return mix(*(reels + run + chord + [(0.65, coins(6, 120, 0.07, 101), 0.8)]))


def render(name):
    fn, level = RECIPES[name]
    looped = name == "cakeoven_work"
    if looped:  # no fades: the end joins the start
        return finish(fn(), level, fade_in=0.0, fade_out=0.0, lead=0.0)
    return finish(fn(), level)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="ascii") as f:
            wanted = {line.split()[1][len("SOUND_"):].lower() for line in f
                      if line.strip() and not line.startswith("#")}
        missing = sorted(wanted - set(RECIPES))
        extra = sorted(set(RECIPES) - wanted)
        if missing or extra:
            sys.exit("sounds.py: no recipe for %s; recipes for no id: %s" % (missing, extra))
        return
    if len(sys.argv) != 3 or sys.argv[1] not in RECIPES:
        sys.exit("usage: sounds.py NAME OUT.wav (NAME one of %s)" % " ".join(sorted(RECIPES)))
    write_wav(sys.argv[2], render(sys.argv[1]))


if __name__ == "__main__":
    main()
