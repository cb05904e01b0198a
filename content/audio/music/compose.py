"""Composition helpers for the game's music loops (Python 3 standard library only).

A track script builds a Song from chord progressions and a few part generators (bass,
accompaniment, melody, drums, sprinkles) and writes a note list that tools/musicgen renders
into a seamless loop. Everything is deterministic: the same script gives the same notes.
"""

import random

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
QUALITIES = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10], "sus4": [0, 5, 7], "6": [0, 4, 7, 9], "add9": [0, 4, 7, 14],
    "dim": [0, 3, 6],
}

# Two-bar rhythms for melodies: (start beat, length in beats) within eight beats.
RHYTHMS = [
    [(0, 1), (1, 1), (2, 1.5), (3.5, 0.5), (4, 2), (6, 2)],
    [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1), (4, 3)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2), (4, 1), (5, 1), (6, 2)],
    [(0, 2), (2, 1), (3, 1), (4, 1.5), (5.5, 0.5), (6, 2)],
    [(0.5, 0.5), (1, 1), (2, 1), (3, 1), (4, 2.5), (7, 1)],
    [(0, 1), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5), (4, 3)],
]


def parse_chord(symbol):
    """'Bbmaj7' -> (pitch class of the root, intervals)."""
    root = NOTE_NAMES[symbol[0]]
    rest = symbol[1:]
    if rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    elif rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    return root % 12, QUALITIES[rest]


def bars_of(progression):
    """'F Dm | Bb C' -> one list of chord symbols per bar ('|' is only for reading)."""
    return [c for c in progression.replace("|", " ").split()]


class Song:
    def __init__(self, tempo, key, mode=MAJOR, beats_per_bar=4, swing=0.5, seed=1):
        self.tempo = tempo
        self.tonic = NOTE_NAMES[key[0]] + (-1 if key[1:] == "b" else 1 if key[1:] == "#" else 0)
        self.mode = mode
        self.beats_per_bar = beats_per_bar
        self.swing = swing  # where the off-beat eighth falls (0.5 straight)
        self.rng = random.Random(seed)
        self.notes = []
        self.chords = []  # one chord symbol per bar, the whole loop

    # Time -----------------------------------------------------------------------------
    def seconds(self, beat):
        whole = int(beat // 1)
        frac = beat - whole
        # Swing moves the off-beat eighth; other subdivisions scale around it.
        if frac <= 0.5:
            frac = frac / 0.5 * self.swing
        else:
            frac = self.swing + (frac - 0.5) / 0.5 * (1 - self.swing)
        return (whole + frac) * 60.0 / self.tempo

    def length_beats(self):
        return len(self.chords) * self.beats_per_bar

    # Notes ----------------------------------------------------------------------------
    def note(self, beat, beats, instrument, pitch, velocity, pan=0.0):
        start = self.seconds(beat)
        end = self.seconds(beat + beats)
        velocity *= 1.0 + self.rng.uniform(-0.06, 0.06)
        self.notes.append((start, max(0.02, end - start), instrument, pitch, velocity, pan))

    def chord_at(self, beat):
        bar = int(beat // self.beats_per_bar) % len(self.chords)
        return parse_chord(self.chords[bar])

    def scale_pitches(self, low, high):
        return [p for p in range(low, high + 1) if (p - self.tonic) % 12 in self.mode]

    def chord_pitches(self, beat, low, high):
        root, intervals = self.chord_at(beat)
        classes = {(root + i) % 12 for i in intervals}
        return [p for p in range(low, high + 1) if p % 12 in classes]

    # Output ---------------------------------------------------------------------------
    def write(self, path, echo=(0.0, 0.0, 0.0), reverb=0.15, level=(-20.0, 0.6), even=0.7,
              bright=6.0):
        length = self.seconds(self.length_beats())
        lines = ["# written by the track's composition script", "length %.6f" % length]
        if echo[2] > 0:
            lines.append("echo %.6f %.3f %.3f" % echo)
        lines.append("reverb %.3f" % reverb)
        lines.append("level %.2f %.3f" % level)
        lines.append("even %.2f" % even)
        lines.append("bright %.1f" % bright)
        # Every note comes 10 ms late, so the loop's first sample is not a drum's attack:
        # the seam falls in the hush just before the first beat.
        for start, dur, instrument, pitch, velocity, pan in sorted(self.notes):
            lines.append("note %.6f %.6f %s %d %.3f %.2f"
                         % ((start + 0.01) % length, dur, instrument, pitch, velocity, pan))
        with open(path, "w", encoding="ascii") as out:
            out.write("\n".join(lines) + "\n")


# Parts: each adds notes over a range of the song's bars. -----------------

def add_section(song, progression):
    """Appends bars of chords (one symbol a bar); returns the range of their indexes."""
    first = len(song.chords)
    song.chords.extend(bars_of(progression))
    return range(first, len(song.chords))


def bass(song, bars, style="root5", instrument="bass", octave=36, velocity=0.9):
    bpb = song.beats_per_bar
    for bar in bars:
        b0 = bar * bpb
        root, intervals = song.chord_at(b0)
        r = octave + (root - octave) % 12
        if r > octave + 7:
            r -= 12
        fifth = r + 7
        third = r + intervals[1]
        if style == "root5":
            song.note(b0, 1.5, instrument, r, velocity)
            song.note(b0 + 2, 1.5, instrument, fifth if bpb == 4 else r, velocity * 0.85)
        elif style == "bounce":
            for beat, pitch, length in ((0, r, 0.9), (1.5, r + 12, 0.4), (2, fifth, 0.9),
                                        (3.5, r, 0.4)):
                song.note(b0 + beat, length, instrument, pitch, velocity * (1 if beat == 0 else 0.8))
        elif style == "walk":
            next_root, _ = song.chord_at(b0 + bpb)
            target = octave + (next_root - octave) % 12
            approach = target - 1 if target > r else target + 1
            for beat, pitch in enumerate((r, third, fifth, approach)):
                song.note(b0 + beat, 0.9, instrument, pitch, velocity * (1 if beat == 0 else 0.8))
        elif style == "waltz":
            song.note(b0, 0.9, instrument, r, velocity)
        elif style == "long":
            song.note(b0, bpb - 0.2, instrument, r, velocity)


def comp(song, bars, style="arp", instrument="epiano", low=55, high=74,
         velocity=0.55, pan=0.0):
    bpb = song.beats_per_bar
    for bar in bars:
        b0 = bar * bpb
        tones = song.chord_pitches(b0, low, high)[:4]
        if style == "arp":
            order = tones + tones[-2:0:-1]
            for i in range(bpb * 2):
                song.note(b0 + i * 0.5, 0.6, instrument, order[i % len(order)],
                          velocity * (1.0 if i % 2 == 0 else 0.8), pan)
        elif style == "offbeat":
            for beat in range(bpb):
                for p in tones[:3]:
                    song.note(b0 + beat + 0.5, 0.35, instrument, p, velocity * 0.7, pan)
        elif style == "block":
            for p in tones[:4]:
                song.note(b0, bpb - 0.1, instrument, p, velocity, pan)
        elif style == "waltz":
            for beat in (1, 2):
                for p in tones[:3]:
                    song.note(b0 + beat, 0.7, instrument, p, velocity * 0.7, pan)
        elif style == "halves":
            for beat in range(0, bpb, 2):
                for p in tones[:3]:
                    song.note(b0 + beat, 1.8, instrument, p, velocity * (1 if beat == 0 else 0.8),
                              pan)


def pad(song, bars, instrument="pad", low=52, high=72, velocity=0.6, pan=0.0):
    comp(song, bars, "block", instrument, low, high, velocity, pan)


def melody(song, bars, instrument="flute", low=67, high=86, velocity=0.8,
           pan=0.0, seed=0, rests=0.0, end_long=True):
    """Phrases of two bars. The first eight bars go A A' B A'': a motif, the motif over the
    next chords, a contrasting phrase, the motif again; the next eight develop it: the
    motif turned upside down twice, a third phrase, and the motif closing on the key's
    tonic. Returns the notes played, (beat, beats, pitch, velocity), for doubling."""
    rng = random.Random(seed)
    bpb = song.beats_per_bar
    span = 2 * bpb
    scale = song.scale_pitches(low, high)
    rhythms = rng.sample(RHYTHMS, 3)
    if bpb != 4:
        rhythms = [[(s * bpb / 4, d * bpb / 4) for s, d in r] for r in rhythms]
    rhythm_a, rhythm_b, rhythm_c = rhythms
    steps_a = [rng.choice([-2, -1, -1, 1, 1, 2, 0]) for _ in rhythm_a]
    steps_b = [rng.choice([-3, -1, 1, 2, 3]) for _ in rhythm_b]
    steps_c = [rng.choice([-2, -1, 1, 2, 4]) for _ in rhythm_c]
    parts = {"A": (rhythm_a, steps_a), "I": (rhythm_a, [-v for v in steps_a]),
             "B": (rhythm_b, steps_b), "C": (rhythm_c, steps_c)}
    plan = ("A", "A", "B", "A", "I", "I", "C", "A")
    played = []
    pitch = scale[len(scale) // 2]
    phrases = len(bars) // 2
    for k in range(phrases):
        b0 = (bars.start + 2 * k) * bpb
        kind = plan[k % len(plan)]
        rhythm, steps = parts[kind]
        if k % 4 == 0:
            pitch = scale[len(scale) // 2 + rng.choice([-2, 0, 2])]
        last_phrase = k == phrases - 1
        for i, ((start, length), step) in enumerate(zip(rhythm, steps)):
            beat = b0 + start
            if rests and rng.random() < rests and i not in (0, len(rhythm) - 1):
                continue
            index = min(range(len(scale)), key=lambda j: abs(scale[j] - pitch))
            index = max(0, min(len(scale) - 1, index + step))
            candidate = scale[index]
            if start % 2 == 0:  # strong beats sit on a chord tone
                tones = song.chord_pitches(beat, low, high)
                if tones:
                    candidate = min(tones, key=lambda p: abs(p - candidate))
            final = last_phrase and i == len(rhythm) - 1
            if final and end_long:
                tonics = [p for p in scale if (p - song.tonic) % 12 == 0]
                candidate = min(tonics, key=lambda p: abs(p - candidate))
                length = span - start
            pitch = candidate
            accent = 1.0 if start % 2 == 0 else 0.85
            song.note(beat, length * 0.95, instrument, pitch, velocity * accent, pan)
            played.append((beat, length * 0.95, pitch, velocity * accent))
    return played


def double(song, played, instrument, transpose=12, velocity=0.5, pan=0.0, every=1):
    """Plays notes of a melody again on another instrument (e.g. a glockenspiel an
    octave up, the bright top of the arrangement); every=2 keeps every other note."""
    for i, (beat, beats, pitch, vel) in enumerate(played):
        if i % every == 0:
            song.note(beat, beats, instrument, pitch + transpose, velocity * vel, pan)


def counter(song, bars, instrument="reed", low=55, high=72, velocity=0.6, pan=-0.2,
            seed=0, motion="halves"):
    """A counter-melody under the tune: long chord tones moving by the smallest step to
    the next chord (thirds and sevenths preferred), with a passing note now and then."""
    rng = random.Random(seed)
    bpb = song.beats_per_bar
    pitch = None
    for bar in bars:
        b0 = bar * bpb
        if motion == "halves" and bpb == 4:
            slots = [(0, 2), (2, 2)]
        elif motion == "dotted" and bpb == 4:
            slots = [(0, 1.5), (1.5, 2.5)]
        else:
            slots = [(0, bpb)]
        for start, length in slots:
            root, intervals = song.chord_at(b0 + start)
            tones = song.chord_pitches(b0 + start, low, high)
            colour = [p for p in tones if (p - root) % 12 in (intervals[1] % 12, 10, 11)]
            if pitch is None:
                pitch = tones[len(tones) // 2]
            pool = colour if colour and rng.random() < 0.7 else tones
            near = sorted(pool, key=lambda p: (abs(p - pitch), p))
            choice = near[0] if near[0] != pitch or len(near) == 1 else near[1]
            if abs(choice - pitch) > 4 and rng.random() < 0.5 and length >= 2:
                # A passing note on the way.
                mid = song.scale_pitches(min(choice, pitch), max(choice, pitch))
                if len(mid) > 2:
                    song.note(b0 + start + length - 0.5, 0.45, instrument, mid[len(mid) // 2],
                              velocity * 0.8, pan)
                    length -= 0.5
            pitch = choice
            song.note(b0 + start, length * 0.96, instrument, pitch, velocity, pan)


def sprinkle(song, bars, instrument="bell", low=79, high=91, velocity=0.5,
             every=2, pan=0.3, seed=0):
    """A few high chord tones, one small figure every `every` bars."""
    rng = random.Random(seed)
    bpb = song.beats_per_bar
    for bar in bars[::every]:
        b0 = bar * bpb
        tones = song.chord_pitches(b0, low, high)
        if not tones:
            continue
        start = rng.choice([0, 0.5, 1, 2]) + (bpb - 1 if every > 1 else 0)
        figure = sorted(rng.sample(tones, min(3, len(tones))), reverse=rng.random() < 0.5)
        for i, p in enumerate(figure):
            song.note(b0 + start + i * 0.5, 1.0, instrument, p, velocity * (1 - 0.15 * i),
                      pan if i % 2 == 0 else -pan)


def drums(song, bars, style="light", velocity=1.0):
    bpb = song.beats_per_bar
    for bar in bars:
        b0 = bar * bpb
        if style == "light":
            song.note(b0, 0.5, "kick", 36, 0.8 * velocity)
            song.note(b0 + 2, 0.5, "kick", 36, 0.6 * velocity)
            for beat in (1, 3):
                song.note(b0 + beat, 0.5, "snare", 38, 0.55 * velocity)
            for e in range(8):
                song.note(b0 + e * 0.5, 0.2, "shaker", 70, (0.7 if e % 2 else 0.45) * velocity,
                          0.4)
        elif style == "wood":
            song.note(b0, 0.5, "kick", 36, 0.7 * velocity)
            for beat in (1, 3):
                song.note(b0 + beat, 0.3, "wood", 76, 0.5 * velocity, -0.3)
            for e in range(1, 8, 2):
                song.note(b0 + e * 0.5, 0.2, "hat", 70, 0.5 * velocity, 0.3)
        elif style == "brush":
            for e in range(bpb * 2):
                song.note(b0 + e * 0.5, 0.2, "shaker", 70, (0.6 if e % 2 else 0.35) * velocity,
                          0.3)
            song.note(b0, 0.5, "kick", 36, 0.45 * velocity)
        elif style == "waltz":
            song.note(b0, 0.5, "kick", 36, 0.6 * velocity)
            for beat in (1, 2):
                song.note(b0 + beat, 0.2, "hat", 70, 0.45 * velocity, 0.3)
        elif style == "march":
            song.note(b0, 0.5, "kick", 36, 0.8 * velocity)
            song.note(b0 + 2, 0.5, "kick", 36, 0.7 * velocity)
            for beat in (1, 3):
                song.note(b0 + beat, 0.5, "snare", 38, 0.5 * velocity)
            for e in range(8):
                song.note(b0 + e * 0.5, 0.2, "hat", 70, (0.5 if e % 2 else 0.35) * velocity, 0.3)


def groove(song, bars, kick=(0, 2), backbeat="snare", hats="hat", eighths=True,
           tambourine=False, ride=False, velocity=1.0, fills=8):
    """A fuller drum part: kick, backbeat (snare or clap on 2 and 4), eighth-note hats or
    shakers, a tambourine on the off-beats of 2 and 4, a ride on the beats; every `fills`
    bars the last bar ends with a short fill so the sections are heard to turn."""
    bpb = song.beats_per_bar
    for n, bar in enumerate(bars):
        b0 = bar * bpb
        fill = fills and (n + 1) % fills == 0
        for beat in kick:
            song.note(b0 + beat, 0.5, "kick", 36, 0.75 * velocity)
        if backbeat:
            for beat in range(1, bpb, 2):
                if not (fill and beat == bpb - 1):
                    song.note(b0 + beat, 0.5, backbeat, 38, 0.5 * velocity, 0.1)
        if hats:
            steps = bpb * 2 if eighths else bpb
            for e in range(steps):
                at = e * (0.5 if eighths else 1.0)
                song.note(b0 + at, 0.2, hats, 70, (0.55 if e % 2 else 0.4) * velocity, 0.35)
        if tambourine:
            for beat in range(1, bpb, 2):
                song.note(b0 + beat + 0.5, 0.2, "tambourine", 80, 0.45 * velocity, -0.4)
            song.note(b0 + bpb - 0.25, 0.2, "tambourine", 80, 0.3 * velocity, -0.4)
        if ride:
            for beat in range(bpb):
                song.note(b0 + beat, 0.5, "ride", 80, (0.5 if beat % 2 else 0.4) * velocity, 0.45)
        if fill:
            # Snare and wood blocks climbing through the last two beats.
            for i, at in enumerate((bpb - 2, bpb - 1.5, bpb - 1, bpb - 0.75, bpb - 0.5,
                                    bpb - 0.25)):
                kind = "snare" if i % 2 == 0 else "wood"
                song.note(b0 + at, 0.3, kind, 72 + 3 * i, (0.4 + 0.06 * i) * velocity,
                          -0.3 + 0.12 * i)


def main_args():
    import sys
    if len(sys.argv) != 2:
        sys.exit("usage: %s NOTES   write the track's note list" % sys.argv[0])
    return sys.argv[1]
