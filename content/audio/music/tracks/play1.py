"""Play, first days: a cosy shuffle in C, piano off-beats under flute and marimba."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=112, key="C", swing=0.57, seed=61)
a = c.add_section(song, "C Am | F G | C Am | Dm G | C Am | F G | Dm G | C C")
b = c.add_section(song, "F G | Em Am | F G | C C | F G | Em Am | Dm G7 | C C")
for bars in (a, b, ):
    c.bass(song, bars, "bounce")
    c.comp(song, bars, "offbeat", "epiano", 55, 72, 0.5, -0.2)
    c.drums(song, bars, "light", 0.75)
c.melody(song, a, "flute", 67, 84, 0.7, 0.1, seed=3)
c.melody(song, b, "marimba", 67, 86, 0.75, 0.1, seed=8)
c.sprinkle(song, range(a.start, b.stop), "bell", 79, 91, 0.3, every=4, seed=1)
song.write(c.main_args(), echo=(0.40, 0.25, 0.12), reverb=0.15)
