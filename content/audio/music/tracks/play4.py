"""Play, easy pace: a relaxed tune in Bb. Flute over plucks, strings and brushes; then
electric piano with a reed counter-melody, a soft ride and glockenspiel on top."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compose as c  # noqa: E402


song = c.Song(tempo=116, key="Bb", swing=0.56, seed=91)
a = c.add_section(song, "Bb Gm | Eb F | Bb Gm | Cm F | Bb Gm | Eb F | Cm F | Bb Bb")
b = c.add_section(song, "Eb F | Dm Gm | Eb F | Bb Bb | Eb F | Dm Gm | Cm F7 | Bb Bb")
for bars in (a, b):
    c.bass(song, bars, "root5", octave=34)
    c.comp(song, bars, "arp", "pluck", 53, 72, 0.38, -0.25)
    c.pad(song, bars, "strings", 53, 69, 0.4)
c.groove(song, a, kick=(0,), backbeat=None, hats="shaker", velocity=0.8, fills=16)
c.groove(song, b, kick=(0, 2.5), backbeat="clap", hats="shaker", ride=True, velocity=0.7,
         fills=16)
tune = c.melody(song, a, "flute", 65, 84, 0.7, 0.1, seed=41)
c.double(song, tune, "glock", 12, 0.3, 0.35, every=2)
c.counter(song, range(a.start + 8, a.stop), "reed", 53, 69, 0.4, -0.3, seed=43)
tune = c.melody(song, b, "epiano", 65, 84, 0.7, 0.1, seed=42)
c.double(song, tune[len(tune) // 2:], "glock", 12, 0.35, -0.3)
c.counter(song, b, "reed", 53, 70, 0.45, -0.25, seed=44)
c.sprinkle(song, range(a.start, b.stop), "bell", 77, 89, 0.3, every=4, seed=9)
song.write(c.main_args(), echo=(0.388, 0.3, 0.12), reverb=0.18)
