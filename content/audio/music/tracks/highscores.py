"""High scores: a bright little march in D with bells and marimba."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=120, key="D", seed=51)
a = c.add_section(song, "D G | A D | Bm G | A A7 | D G | A D | G A | D D")
bars = range(a.start, a.stop)
c.bass(song, bars, "bounce")
c.comp(song, bars, "offbeat", "epiano", 57, 74, 0.45, -0.2)
c.drums(song, bars, "march", 0.8)
c.melody(song, bars, "marimba", 69, 88, 0.8, 0.1, seed=17)
c.sprinkle(song, bars, "bell", 81, 93, 0.35, every=2, seed=5)
song.write(c.main_args(), echo=(0.375, 0.25, 0.12), reverb=0.15)
