"""Career shop: a light swing for browsing. Marimba over a walking bass, piano and wood
blocks; then flute with a reed counter-melody, clap, tambourine and glockenspiel."""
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
c.drums(song, a, "wood", 0.8)
c.groove(song, b, backbeat="clap", tambourine=True, velocity=0.75, fills=8)
tune = c.melody(song, a, "marimba", 67, 86, 0.75, 0.15, seed=5)
c.double(song, tune[len(tune) // 2:], "glock", 12, 0.35, 0.35, every=2)
c.counter(song, range(a.start + 8, a.stop), "strings", 55, 71, 0.45, -0.3, seed=6)
tune = c.melody(song, b, "flute", 67, 84, 0.65, 0.1, seed=12, rests=0.2)
c.double(song, tune, "glock", 12, 0.35, -0.3)
c.counter(song, b, "reed", 55, 70, 0.45, -0.25, seed=13, motion="dotted")
c.sprinkle(song, range(a.start, b.stop), "bell", 79, 91, 0.3, every=4, seed=3)
song.write(c.main_args(), echo=(0.39, 0.25, 0.12), reverb=0.15)
