"""Play, busier days: a bouncy tune in G with plucked arpeggios and woodblocks."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=120, key="G", seed=71)
a = c.add_section(song, "G Em | C D | G Em | Am D | G Em | C D | Am D | G G")
b = c.add_section(song, "C D | Bm Em | C D | G G | C D | Bm Em | Am D7 | G G")
for bars in (a, b):
    c.bass(song, bars, "root5")
    c.comp(song, bars, "arp", "pluck", 55, 74, 0.4, -0.25)
    c.drums(song, bars, "wood", 0.8)
c.melody(song, a, "marimba", 67, 86, 0.75, 0.15, seed=21)
c.melody(song, b, "flute", 67, 84, 0.65, 0.1, seed=22)
c.sprinkle(song, range(a.start, b.stop), "bell", 79, 91, 0.3, every=4, seed=6)
song.write(c.main_args(), echo=(0.375, 0.25, 0.1), reverb=0.15)
