"""Play, later days: a brighter tune in A, walking bass, piano, flute and bells."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=126, key="A", swing=0.55, seed=81)
a = c.add_section(song, "A F#m | D E | A F#m | Bm E | A F#m | D E | Bm E | A A")
b = c.add_section(song, "D E | C#m F#m | D E | A A | D E | C#m F#m | Bm E7 | A A")
for bars in (a, b):
    c.bass(song, bars, "walk")
    c.comp(song, bars, "offbeat", "epiano", 57, 74, 0.45, -0.2)
    c.drums(song, bars, "light", 0.7)
c.melody(song, a, "flute", 69, 86, 0.7, 0.1, seed=31)
c.melody(song, b, "marimba", 69, 88, 0.75, 0.1, seed=32)
c.sprinkle(song, range(a.start, b.stop), "bell", 81, 93, 0.3, every=2, seed=7)
song.write(c.main_args(), echo=(0.357, 0.25, 0.12), reverb=0.15)
