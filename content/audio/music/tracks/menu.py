"""Main menu: a warm, unhurried waltz in F. Flute over electric piano and strings, a
glockenspiel echoing it; then marimba with a reed counter-melody and a soft ride."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=132, key="F", beats_per_bar=3, seed=11)
a = c.add_section(song, "F C | Dm Bb | F Gm | C C7 | F C | Dm Bb | Gm C | F F")
b = c.add_section(song, "Bb F | Gm C | Am Dm | Gm C | Bb F | Gm C | Bb C | F F")
for bars in (a, b):
    c.bass(song, bars, "waltz")
    c.comp(song, bars, "waltz", "epiano", 57, 72, 0.5, -0.15)
    c.drums(song, bars, "waltz", 0.8)
c.pad(song, a, "strings", 53, 69, 0.35)
c.groove(song, b, kick=(), backbeat=None, hats=None, ride=True, velocity=0.6, fills=8)
tune = c.melody(song, a, "flute", 65, 84, 0.75, 0.1, seed=4)
c.double(song, tune[len(tune) // 2:], "glock", 12, 0.4, 0.35)
tune = c.melody(song, b, "marimba", 65, 84, 0.7, 0.1, seed=9)
c.double(song, tune, "glock", 12, 0.3, -0.3, every=2)
c.counter(song, b, "reed", 53, 70, 0.45, -0.25, seed=10)
c.sprinkle(song, range(a.start, b.stop), "bell", 77, 89, 0.35, every=4, seed=2)
song.write(c.main_args(), echo=(0.34, 0.3, 0.18), reverb=0.18)
