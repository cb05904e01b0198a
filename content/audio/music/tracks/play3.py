"""Play, later days: a brighter tune in A over a walking bass. Flute with piano and
hats; then marimba and glockenspiel, a reed counter-melody, strings and a ride cymbal."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=132, key="A", swing=0.55, seed=81)
a = c.add_section(song, "A F#m | D E | A F#m | Bm E | A F#m | D E | Bm E | A A")
b = c.add_section(song, "D E | C#m F#m | D E | A A | D E | C#m F#m | Bm E7 | A A")
for bars in (a, b):
    c.bass(song, bars, "walk")
    c.comp(song, bars, "offbeat", "epiano", 57, 74, 0.45, -0.2)
c.groove(song, a, velocity=0.7, tambourine=True)
c.groove(song, b, hats="shaker", backbeat="clap", ride=True, velocity=0.75)
tune = c.melody(song, a, "flute", 69, 86, 0.7, 0.1, seed=31)
c.double(song, tune[len(tune) // 2:], "glock", 12, 0.4, 0.35)
c.counter(song, range(a.start + 8, a.stop), "strings", 57, 73, 0.5, -0.3, seed=33)
tune = c.melody(song, b, "marimba", 69, 88, 0.75, 0.1, seed=32)
c.double(song, tune, "glock", 12, 0.35, -0.3, every=2)
c.counter(song, b, "reed", 57, 72, 0.45, -0.25, seed=34, motion="dotted")
c.pad(song, b, "strings", 54, 69, 0.35)
c.sprinkle(song, range(a.start, b.stop), "bell", 81, 93, 0.3, every=4, seed=7)
song.write(c.main_args(), echo=(0.341, 0.25, 0.12), reverb=0.15)
