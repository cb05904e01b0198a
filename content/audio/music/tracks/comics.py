"""Comics: a storybook tune in G, harp-like arpeggios under a flute, no drums."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=92, key="G", seed=31)
a = c.add_section(song, "G D | Em C | G Am | D D7 | G D | Em C | Am D | G G")
bars = range(a.start, a.stop)
c.bass(song, bars, "long", octave=40, velocity=0.7)
c.comp(song, bars, "arp", "pluck", 55, 76, 0.45, -0.2)
c.pad(song, bars, "pad", 55, 71, 0.5)
c.melody(song, bars, "flute", 67, 86, 0.7, 0.15, seed=7)
c.sprinkle(song, bars, "bell", 79, 91, 0.3, every=2, seed=8)
song.write(c.main_args(), echo=(0.49, 0.3, 0.15), reverb=0.22)
