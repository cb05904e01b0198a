"""Career shop: a light swing for browsing, walking bass under marimba and piano."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=116, key="C", swing=0.6, seed=21)
a = c.add_section(song, "C Am7 | Dm7 G7 | C Am7 | Dm7 G7 | Em7 Am7 | Dm7 G7 | C6 Am7 | Dm7 G7")
b = c.add_section(song, "Fmaj7 Fmaj7 | Em7 Am7 | Dm7 G7 | C6 C6")
c.bass(song, a, "walk")
c.bass(song, b, "walk")
c.comp(song, range(a.start, b.stop), "offbeat", "epiano", 55, 72, 0.5, -0.2)
c.drums(song, range(a.start, b.stop), "wood", 0.8)
c.melody(song, a, "marimba", 67, 86, 0.75, 0.15, seed=5)
c.melody(song, b, "flute", 67, 84, 0.65, 0.1, seed=12, rests=0.2)
c.sprinkle(song, range(a.start, b.stop), "bell", 79, 91, 0.3, every=4, seed=3)
song.write(c.main_args(), echo=(0.39, 0.25, 0.12), reverb=0.15)
