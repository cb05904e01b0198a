"""Play, first days: a cosy shuffle in C. Flute over piano off-beats and a light shaker;
then marimba with a reed counter-melody, strings, clapped backbeat and tambourine; a
glockenspiel doubles the tune an octave up."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=116, key="C", swing=0.57, seed=61)
a = c.add_section(song, "C Am | F G | C Am | Dm G | C Am | F G | Dm G | C C")
b = c.add_section(song, "F G | Em Am | F G | C C | F G | Em Am | Dm G7 | C C")
for bars in (a, b):
    c.bass(song, bars, "bounce")
    c.comp(song, bars, "offbeat", "epiano", 55, 72, 0.5, -0.2)
c.groove(song, a, hats="shaker", velocity=0.75)
c.groove(song, b, backbeat="clap", tambourine=True, velocity=0.8)
tune = c.melody(song, a, "flute", 67, 84, 0.7, 0.1, seed=3)
c.double(song, tune[len(tune) // 2:], "glock", 12, 0.45, 0.35)
c.counter(song, range(a.start + 8, a.stop), "strings", 55, 71, 0.5, -0.3, seed=4)
tune = c.melody(song, b, "marimba", 67, 86, 0.75, 0.1, seed=8)
c.double(song, tune, "glock", 12, 0.35, -0.3, every=2)
c.counter(song, b, "reed", 55, 70, 0.45, -0.25, seed=5, motion="dotted")
c.pad(song, b, "strings", 52, 67, 0.35)
c.sprinkle(song, range(a.start, b.stop), "bell", 79, 91, 0.3, every=4, seed=1)
song.write(c.main_args(), echo=(0.388, 0.25, 0.12), reverb=0.15)
