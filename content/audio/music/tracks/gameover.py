"""Game over: a gentle rainy-day piece in D minor that still ends on a major chord. Bells
over electric piano and strings, a low reed answering, a glockenspiel like raindrops."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=76, key="D", mode=c.MINOR, seed=41)
a = c.add_section(song, "Dm Bb | F C | Gm Dm | Bb A7 | Dm Bb | F C | Gm A7 | D D")
bars = a
c.bass(song, bars, "long", octave=38, velocity=0.7)
c.comp(song, bars, "halves", "epiano", 57, 72, 0.45, -0.15)
c.pad(song, bars, "strings", 53, 69, 0.45)
tune = c.melody(song, bars, "bell", 69, 86, 0.55, 0.2, seed=13, rests=0.3)
c.counter(song, bars, "reed", 50, 65, 0.35, -0.3, seed=14)
c.sprinkle(song, bars, "glock", 81, 93, 0.3, every=1, seed=15)
c.groove(song, bars, kick=(), backbeat=None, hats="shaker", velocity=0.4, fills=0)
song.write(c.main_args(), echo=(0.59, 0.35, 0.2), reverb=0.25, level=(-21.5, 0.55))
