"""Play, busier days: a bouncy tune in G. Marimba over plucked arpeggios and wood blocks;
then flute with a string counter-melody, clap and tambourine; glockenspiel on top."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=124, key="G", seed=71)
a = c.add_section(song, "G Em | C D | G Em | Am D | G Em | C D | Am D | G G")
b = c.add_section(song, "C D | Bm Em | C D | G G | C D | Bm Em | Am D7 | G G")
for bars in (a, b):
    c.bass(song, bars, "root5")
    c.comp(song, bars, "arp", "pluck", 55, 74, 0.4, -0.25)
c.drums(song, a, "wood", 0.8)
c.groove(song, a, kick=(), backbeat=None, hats="shaker", velocity=0.6, fills=0)
c.groove(song, range(a.stop - 1, a.stop), kick=(), backbeat=None, hats=None, velocity=0.8,
         fills=1)
c.groove(song, b, kick=(0, 1.5, 2), backbeat="clap", tambourine=True, velocity=0.8)
tune = c.melody(song, a, "marimba", 67, 86, 0.75, 0.15, seed=21)
c.double(song, tune, "glock", 12, 0.35, 0.35, every=2)
c.counter(song, range(a.start + 8, a.stop), "reed", 55, 71, 0.4, -0.3, seed=23)
tune = c.melody(song, b, "flute", 67, 84, 0.65, 0.1, seed=22)
c.double(song, tune[len(tune) // 2:], "glock", 12, 0.4, -0.3)
c.counter(song, b, "strings", 55, 72, 0.55, -0.2, seed=24)
c.sprinkle(song, range(a.start, b.stop), "bell", 79, 91, 0.3, every=4, seed=6)
song.write(c.main_args(), echo=(0.363, 0.25, 0.1), reverb=0.15)
