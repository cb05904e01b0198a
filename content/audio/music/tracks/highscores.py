"""High scores: a bright little march in D. Marimba and glockenspiel over piano, a
string counter-melody, snare, hats and tambourine."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=120, key="D", seed=51)
a = c.add_section(song, "D G | A D | Bm G | A A7 | D G | A D | G A | D D")
bars = a
c.bass(song, bars, "bounce")
c.comp(song, bars, "offbeat", "epiano", 57, 74, 0.45, -0.2)
c.groove(song, bars, tambourine=True, velocity=0.8)
tune = c.melody(song, bars, "marimba", 69, 88, 0.8, 0.1, seed=17)
c.double(song, tune, "glock", 12, 0.35, 0.35)
c.counter(song, bars, "strings", 57, 72, 0.45, -0.3, seed=18)
c.sprinkle(song, bars, "bell", 81, 93, 0.35, every=2, seed=5)
song.write(c.main_args(), echo=(0.375, 0.25, 0.12), reverb=0.15)
