"""Play, easy pace: a relaxed tune in Bb with pad, plucks, flute and brushes."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=104, key="Bb", swing=0.56, seed=91)
a = c.add_section(song, "Bb Gm | Eb F | Bb Gm | Cm F | Bb Gm | Eb F | Cm F | Bb Bb")
b = c.add_section(song, "Eb F | Dm Gm | Eb F | Bb Bb | Eb F | Dm Gm | Cm F7 | Bb Bb")
for bars in (a, b):
    c.bass(song, bars, "root5", octave=34)
    c.comp(song, bars, "arp", "pluck", 53, 72, 0.38, -0.25)
    c.pad(song, bars, "pad", 53, 69, 0.35)
    c.drums(song, bars, "brush", 0.8)
c.melody(song, a, "flute", 65, 84, 0.7, 0.1, seed=41)
c.melody(song, b, "epiano", 65, 84, 0.7, 0.1, seed=42)
song.write(c.main_args(), echo=(0.433, 0.3, 0.12), reverb=0.18)
