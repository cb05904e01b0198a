"""The game's sound effects, one recipe per sound id.

    python3 sounds.py NAME OUT.wav   writes the sound NAME (the id without SOUND_, lower case)
    python3 sounds.py --check LIST   fails unless every id of LIST has a recipe and back

Every sound is made here from oscillators, noise and filters; levels are matched by scaling
each sound's loudest 50 ms to its group's level (finish()).
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (RATE, bandpass, curve, echo, envelope, finish, fm_bell, frames,  # noqa: E402
                   glide, highpass, lowpass, midi, mix, noise, partials, pluck, resonator,
                   scale, silence, tone, tremolo, write_wav)

# Loudness of the loudest 50 ms, in dB of full scale, by kind of sound.
UI = -19.0       # clicks and hovers: small, frequent
SOFT = -23.0     # hover ticks and constant machine sounds
EVENT = -15.0    # things that happen in the bakery
JINGLE = -14.0   # level results and rewards
AMBIENT = -21.0  # static, thunder, the oven's hum

RECIPES = {}


def sound(level):
    def register(fn):
        RECIPES[fn.__name__] = (fn, level)
        return fn
    return register


def ding(note, seconds=1.0, decay=0.5, bright=1.0):
    f = midi(note)
    return partials(seconds, [(f, 1.0, decay), (f * 2.0, 0.35 * bright, decay * 0.6),
                              (f * 2.76, 0.25 * bright, decay * 0.4),
                              (f * 5.4, 0.12 * bright, decay * 0.2)])


def marimba(note, seconds=0.5):
    f = midi(note)
    return envelope(partials(seconds, [(f, 1.0, 0.25), (f * 3.93, 0.3, 0.05),
                                       (f * 9.2, 0.08, 0.02)]), 0.001)


def thump(seconds=0.15, f0=140.0, f1=60.0):
    return envelope(glide(f0, f1, seconds), 0.001, decay=seconds / 4)


def rustle(seconds, seed, low=1500, high=7000, grains=30):
    rng = random.Random(seed)
    layers = [(0.0, silence(seconds), 0.0)]
    for _ in range(grains):
        g = envelope(bandpass(noise(0.02 + 0.03 * rng.random(), rng.randint(1, 10 ** 6)), low,
                              high), 0.002, decay=0.01)
        layers.append((rng.random() * (seconds - 0.05), g, 0.3 + 0.7 * rng.random()))
    return mix(*layers)


def arpeggio(notes, step, voice, tail=0.6):
    return mix(*[(i * step, voice(n, step + tail), 1.0) for i, n in enumerate(notes)])


# Loading screen -------------------------------------------------------------------------

@sound(EVENT)
def cakeready():
    return mix((0.0, ding(88, 1.3, 0.5), 0.8), (0.16, ding(93, 1.2, 0.55), 1.0),
               (0.0, fm_bell(midi(76), 1.2, 2.0, 1.0, 0.4), 0.25))


# The bakery's machines --------------------------------------------------------------------

@sound(UI)
def timer():
    # A kitchen timer's bell struck quickly a few times.
    strike = ding(96, 0.12, 0.05, 0.6)
    return mix(*[(i * 0.055, strike, 0.9 ** i) for i in range(7)])


@sound(EVENT)
def cookie_ready():
    return mix((0.0, marimba(79, 0.5), 1.0), (0.1, marimba(84, 0.6), 1.0),
               (0.1, ding(96, 0.6, 0.25, 0.5), 0.2))


@sound(EVENT)
def cookie_dooropen():
    squeak = envelope(resonator(noise(0.22, 5), 1400, 30), 0.02, release=0.06)
    squeak = curve(squeak, [(0, 0.3), (0.1, 1.0), (0.22, 0.4)])
    return mix((0.0, squeak, 3.0), (0.2, thump(0.15, 180, 90), 0.6))


@sound(EVENT)
def cookie_start():
    whoomp = envelope(lowpass(noise(0.5, 9), 500), 0.08, decay=0.18)
    click = envelope(tone(2200, 0.02), 0.0005, decay=0.004)
    return mix((0.0, click, 0.5), (0.03, whoomp, 1.4), (0.05, thump(0.3, 90, 55), 0.5))


@sound(EVENT)
def trash():
    clang = envelope(partials(0.6, [(523, 0.6, 0.2), (1187, 0.4, 0.12), (2041, 0.3, 0.08),
                                    (3310, 0.2, 0.05)]), 0.001)
    rattle = envelope(bandpass(noise(0.35, 12), 300, 2500), 0.003, decay=0.08)
    return mix((0.0, thump(0.2, 120, 50), 0.9), (0.0, rattle, 0.8), (0.12, clang, 0.5))


@sound(EVENT)
def cash():
    # The drawer's mechanism, then the register's bell.
    drawer = envelope(bandpass(noise(0.09, 21), 800, 5000), 0.002, decay=0.03)
    return mix((0.0, drawer, 0.8), (0.06, drawer, 0.6),
               (0.1, ding(98, 0.9, 0.35), 0.9), (0.1, ding(103, 0.8, 0.3), 0.6))


@sound(EVENT)
def customer_arrives():
    # The door's bell: ding-dong.
    return mix((0.0, ding(88, 0.9, 0.45, 0.7), 1.0), (0.28, ding(84, 1.0, 0.5, 0.7), 0.9))


@sound(EVENT)
def cakeoven_dooropen():
    creak = envelope(resonator(noise(0.3, 7), 700, 25), 0.03, release=0.08)
    creak = curve(creak, [(0, 0.2), (0.15, 1.0), (0.3, 0.5)])
    clunk = envelope(partials(0.3, [(180, 1, 0.06), (410, 0.5, 0.04), (1130, 0.2, 0.02)]), 0.001)
    return mix((0.0, creak, 3.0), (0.26, clunk, 0.8), (0.26, thump(0.2, 110, 50), 0.6))


@sound(EVENT)
def customer_lost():
    # A deflating "wah-wah".
    h = (1.0, 0.5, 0.3, 0.15, 0.08)
    a = envelope(glide(midi(67), midi(64), 0.3, h, 0.01, 5.0), 0.02, release=0.06)
    b = envelope(glide(midi(63), midi(57), 0.55, h, 0.015, 5.0), 0.02, release=0.2)
    return lowpass(mix((0.0, a, 0.8), (0.32, b, 0.8)), 2500)


@sound(EVENT)
def wrong_zeri():
    h = (1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14)
    a = envelope(tone(midi(52), 0.12, h), 0.004, release=0.03)
    b = envelope(tone(midi(47), 0.2, h), 0.004, release=0.08)
    return lowpass(mix((0.0, a, 0.7), (0.13, b, 0.7)), 1800)


@sound(UI)
def select():
    click = envelope(tone(1200, 0.07, (1.0, 0.3)), 0.0005, decay=0.015)
    return mix((0.0, click, 1.0), (0.0, envelope(highpass(noise(0.01, 3), 3000), 0.0002), 0.2))


@sound(UI)
def pickup():
    return envelope(glide(420, 880, 0.12, (1.0, 0.2)), 0.003, release=0.04)


@sound(UI)
def placedown():
    body = envelope(glide(520, 300, 0.12, (1.0, 0.25)), 0.002, decay=0.04)
    tap = envelope(lowpass(noise(0.05, 4), 1500), 0.001, decay=0.01)
    return mix((0.0, body, 1.0), (0.0, tap, 0.5))


@sound(SOFT)
def highlight():
    return envelope(tone(2100, 0.05, (1.0, 0.15)), 0.001, decay=0.012)


def motor(seconds, f0, f1, seed):
    buzz = glide(f0, f1, seconds, (1.0, 0.5, 0.33, 0.25, 0.2, 0.16))
    return lowpass(tremolo(buzz, 13.0, 0.3), 900)


def spray(seconds, seed):
    hiss = lowpass(bandpass(noise(seconds, seed), 2500, 8000), 7000)  # soft, not harsh
    return tremolo(hiss, 7.0, 0.25)


@sound(SOFT)
def froster():
    return envelope(mix((0.0, motor(1.0, 95, 100, 1), 0.8), (0.0, spray(1.0, 2), 0.5)),
                    0.08, release=0.15)


@sound(SOFT)
def froster_begin():
    m = motor(0.9, 55, 100, 3)
    h = curve(spray(0.9, 4), [(0, 0.0), (0.5, 0.1), (0.9, 0.6)])
    return envelope(mix((0.0, m, 0.8), (0.0, h, 0.6)), 0.1, release=0.05)


@sound(SOFT)
def froster_spray():
    return envelope(mix((0.0, motor(1.2, 100, 100, 5), 0.6), (0.0, spray(1.2, 6), 0.7)),
                    0.03, release=0.05)


@sound(SOFT)
def froster_end():
    m = curve(motor(0.7, 100, 50, 7), [(0, 0.8), (0.7, 0.0)])
    h = curve(spray(0.4, 8), [(0, 0.6), (0.4, 0.0)])
    plip = envelope(glide(600, 1200, 0.06), 0.001, decay=0.02)
    return mix((0.0, m, 1.0), (0.0, h, 1.0), (0.5, plip, 0.4))


@sound(SOFT)
def decorator():
    servo = glide(300, 520, 0.45, (1.0, 0.4, 0.2, 0.1), 0.01, 30.0)
    click = envelope(tone(1800, 0.03), 0.0005, decay=0.006)
    return mix((0.0, envelope(lowpass(servo, 1500), 0.03, release=0.08), 0.8),
               (0.47, click, 0.6), (0.52, click, 0.4))


@sound(UI)
def decorator_big():
    pop = envelope(glide(180, 520, 0.09), 0.001, release=0.03)
    return mix((0.0, pop, 1.0), (0.06, ding(96, 0.4, 0.15, 0.5), 0.25))


@sound(UI)
def decorator_small():
    return mix((0.0, envelope(glide(700, 1500, 0.05), 0.001, release=0.015), 0.8),
               (0.03, ding(101, 0.25, 0.08, 0.4), 0.3))


@sound(SOFT)
def cakeoven_work():
    # Plays in a loop while a cake bakes: two seconds that join end to start. Every hum
    # partial makes whole cycles in the loop, and the crackles and filters wrap around.
    seconds = 2.0
    n = frames(seconds)
    hum = partials(seconds, [(60, 0.6, 1e9), (120, 0.4, 1e9), (180, 0.15, 1e9),
                             (240, 0.05, 1e9)])
    hum = tremolo(hum, 1.5, 0.2)  # three whole wobbles
    air = noise(seconds, 31)
    air = lowpass(air + air, 700)[n:]
    rng = random.Random(32)
    crackle = [0.0] * n
    for _ in range(14):
        at = rng.randrange(n)
        grain = envelope(bandpass(noise(0.015, rng.randrange(10 ** 6)), 1500, 6000), 0.0005,
                         decay=0.003)
        g = 0.3 + 0.7 * rng.random()
        for i, v in enumerate(grain):
            crackle[(at + i) % n] += v * g
    return [h * 0.7 + a * 1.2 + c * 0.5 for h, a, c in zip(hum, air, crackle)]


# Customers ------------------------------------------------------------------------------

@sound(EVENT)
def customer_happy():
    return arpeggio([84, 88, 91], 0.07, lambda n, s: marimba(n, s), 0.35)


@sound(EVENT)
def customer_unhappy():
    h = (1.0, 0.3, 0.1)
    a = envelope(tone(midi(64), 0.18, h, 0.006, 5.0), 0.02, release=0.05)
    b = envelope(tone(midi(60), 0.3, h, 0.01, 5.0), 0.02, release=0.15)
    return lowpass(mix((0.0, a, 0.8), (0.18, b, 0.8)), 2000)


@sound(EVENT)
def customer_angry():
    h = (1.0, 0.6, 0.4, 0.3, 0.2, 0.15, 0.1)
    grumble = tremolo(glide(150, 105, 0.5, h), 14.0, 0.6)
    return envelope(lowpass(grumble, 1200), 0.02, release=0.12)


@sound(EVENT)
def customer_happyleaving():
    return arpeggio([79, 84, 88, 91], 0.08, lambda n, s: ding(n + 5, s, 0.3, 0.6), 0.5)


@sound(EVENT)
def customer_eat():
    bites = [envelope(lowpass(rustle(0.09, 40 + i, 600, 4000, 12), 3000), 0.003, release=0.02)
             for i in range(3)]
    return mix(*[(i * 0.16, b, 1.0) for i, b in enumerate(bites)])


@sound(EVENT)
def gcakeready():
    return mix((0.0, ding(91, 1.2, 0.55), 1.0), (0.0, fm_bell(midi(79), 1.0, 3.0, 0.8, 0.3), 0.2))


# Results and rewards ----------------------------------------------------------------------

def fanfare_voice(note, seconds):
    h = (1.0, 0.6, 0.35, 0.2, 0.1)
    return envelope(tone(midi(note), seconds, h, 0.004, 5.5), 0.015, release=0.08)


@sound(JINGLE)
def winlevel():
    run = [72, 76, 79, 84]
    notes = [(i * 0.13, fanfare_voice(n, 0.16), 0.6) for i, n in enumerate(run)]
    chord = [(0.55, fanfare_voice(n, 1.1), 0.45) for n in (76, 79, 84)]
    bells = [(0.55, ding(96, 1.4, 0.5), 0.3), (0.68, ding(100, 1.2, 0.45), 0.25)]
    base = [(0.55, marimba(48, 1.0), 0.7)]
    return lowpass(mix(*(notes + chord + bells + base)), 6000)


@sound(JINGLE)
def loselife():
    run = [(0.0, 72, 0.25), (0.28, 70, 0.25), (0.56, 67, 0.25), (0.84, 63, 0.9)]
    voice = [(t, envelope(tone(midi(n), s, (1.0, 0.3, 0.1), 0.008, 5.0), 0.02, release=0.15),
              0.7) for t, n, s in run]
    return lowpass(mix(*(voice + [(0.84, marimba(39, 0.9), 0.8)])), 3000)


@sound(EVENT)
def paper():
    return highpass(rustle(0.35, 50, 1200, 8000, 28), 800)


@sound(EVENT)
def wrap():
    swish = envelope(bandpass(noise(0.3, 61), 1500, 6000), 0.08, release=0.15)
    zip_ = tremolo(envelope(bandpass(noise(0.18, 62), 2500, 8000), 0.01, release=0.03), 45, 0.8)
    return mix((0.0, swish, 0.8), (0.28, zip_, 0.9), (0.48, ding(93, 0.3, 0.1, 0.4), 0.2))


@sound(EVENT)
def closed():
    # A handbell rung twice: the shop is closing.
    return mix((0.0, ding(79, 1.0, 0.45), 1.0), (0.35, ding(79, 1.0, 0.5), 0.8),
               (0.35, ding(74, 1.0, 0.5), 0.4))


@sound(UI)
def pop():
    return envelope(glide(300, 950, 0.05), 0.001, release=0.02)


@sound(JINGLE)
def level_buy():
    coins = [(i * 0.06, ding(100 + (i % 2) * 3, 0.2, 0.05, 0.9), 0.4) for i in range(4)]
    chime = [(0.25 + i * 0.07, ding(n, 0.7, 0.3, 0.5), 0.5) for i, n in enumerate((88, 91, 96))]
    return mix(*(coins + chime))


@sound(JINGLE)
def level_finish():
    # Ta-da.
    a = [(0.0, fanfare_voice(n, 0.12), 0.6) for n in (67, 71)]
    b = [(0.16, fanfare_voice(n, 0.9), 0.5) for n in (72, 76, 79)]
    return lowpass(mix(*(a + b + [(0.16, ding(96, 1.0, 0.4), 0.25)])), 6000)


@sound(AMBIENT)
def thunder():
    rumble = lowpass(lowpass(noise(2.6, 71), 180), 180)
    rumble = curve(rumble, [(0, 0.0), (0.08, 1.0), (0.4, 0.6), (0.7, 0.9), (2.6, 0.0)])
    crack = envelope(lowpass(noise(0.5, 72), 1200), 0.01, decay=0.12)
    return mix((0.0, rumble, 1.0), (0.05, crack, 0.25))


@sound(JINGLE)
def bakergoalreached():
    sweep = [(i * 0.04, ding(84 + 2 * i, 0.4, 0.15, 0.5), 0.3) for i in range(8)]
    chord = [(0.36, ding(n, 1.2, 0.5, 0.6), 0.45) for n in (84, 88, 91, 96)]
    return mix(*(sweep + chord))


# The TV set -------------------------------------------------------------------------------

@sound(AMBIENT)
def tv_noise():
    static = bandpass(noise(1.0, 81), 300, 9000)
    return envelope(tremolo(static, 50.0, 0.15), 0.03, release=0.1)


@sound(EVENT)
def tv_cartoon():
    up = glide(400, 1400, 0.35, (1.0, 0.1), 0.02, 8.0)
    down = glide(1400, 300, 0.45, (1.0, 0.1), 0.02, 8.0)
    boing = envelope(glide(90, 160, 0.3, (1.0, 0.5, 0.25), 0.08, 18.0), 0.003, release=0.1)
    return mix((0.0, envelope(up, 0.02), 0.5), (0.35, envelope(down, 0.002, release=0.05), 0.5),
               (0.8, boing, 0.8))


@sound(EVENT)
def tv_news():
    h = (1.0, 0.7, 0.5, 0.35, 0.2, 0.12)
    notes = [(0.0, 72, 0.12), (0.14, 72, 0.12), (0.28, 79, 0.6)]
    brass = [(t, envelope(tone(midi(n), s, h), 0.015, release=0.08), 0.6) for t, n, s in notes]
    low = [(0.28, envelope(tone(midi(60), 0.6, h), 0.02, release=0.1), 0.4)]
    return lowpass(mix(*(brass + low)), 3500)


@sound(EVENT)
def tv_food():
    sizzle = curve(highpass(rustle(1.0, 91, 2000, 9000, 120), 1500),
                   [(0, 0.0), (0.05, 1.0), (0.8, 0.8), (1.0, 0.0)])
    return mix((0.0, sizzle, 0.6), (0.6, ding(93, 0.7, 0.3, 0.5), 0.6))


# Shop reveals ------------------------------------------------------------------------------

def steel_drum(note, seconds):
    f = midi(note)
    return envelope(partials(seconds, [(f, 1.0, 0.35), (f * 2.0, 0.5, 0.25), (f * 3.0, 0.2, 0.1),
                                       (f * 4.02, 0.15, 0.05)]), 0.002)


@sound(JINGLE)
def revealbeach():
    waves = curve(lowpass(noise(1.8, 101), 900), [(0, 0.0), (0.6, 0.6), (1.2, 0.3), (1.8, 0.0)])
    tune = [(0.2 + i * 0.15, steel_drum(n, 0.6), 0.6) for i, n in enumerate((74, 79, 83, 86))]
    return mix(*([(0.0, waves, 0.5)] + tune))


@sound(JINGLE)
def revealcircus():
    oom = [(i * 0.3, marimba(n, 0.3), 0.8) for i, n in enumerate((48, 55, 48, 55))]
    h = (1.0, 0.6, 0.4, 0.25, 0.15)
    pah = [(0.15 + i * 0.3, envelope(tone(midi(n), 0.12, h), 0.01, release=0.04), 0.4)
           for i, n in enumerate((64, 67, 64, 67))]
    whistle = envelope(glide(700, 2000, 0.4, (1.0, 0.05), 0.01, 7.0), 0.02, release=0.1)
    return lowpass(mix(*(oom + pah + [(1.2, whistle, 0.35)])), 5000)


@sound(JINGLE)
def revealcasino():
    run = [(i * 0.05, ding(84 + (i * 5) % 17, 0.3, 0.1, 0.7), 0.35) for i in range(12)]
    coins = [(0.65 + i * 0.08, ding(103, 0.25, 0.06, 0.9), 0.3) for i in range(5)]
    chord = [(0.65, ding(n, 1.0, 0.45), 0.4) for n in (84, 88, 91)]
    return mix(*(run + coins + chord))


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
