"""Comics: a storybook tune in G, harp-like arpeggios under a flute, no drums: strings
hold the chords, a reed answers the tune, a glockenspiel sparkles an octave up."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=92, key="G", seed=31)
a = c.add_section(song, "G D | Em C | G Am | D D7 | G D | Em C | Am D | G G")
bars = a
c.bass(song, bars, "long", octave=40, velocity=0.7)
c.comp(song, bars, "arp", "pluck", 55, 76, 0.45, -0.2)
c.pad(song, bars, "strings", 55, 71, 0.45)
tune = c.melody(song, bars, "flute", 67, 86, 0.7, 0.15, seed=7)
c.double(song, tune, "glock", 12, 0.3, 0.35, every=2)
c.counter(song, range(a.start + 8, a.stop), "reed", 55, 70, 0.4, -0.3, seed=9)
c.groove(song, bars, kick=(), backbeat=None, hats="shaker", eighths=False, velocity=0.5,
         fills=0)
c.sprinkle(song, bars, "bell", 79, 91, 0.3, every=2, seed=8)
song.write(c.main_args(), echo=(0.49, 0.3, 0.15), reverb=0.22)
