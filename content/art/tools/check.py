#!/usr/bin/python3
"""Checks every rendered picture: size matches meta.json, strips divide into whole cels,
and nothing touches a canvas or cel edge (a sign of clipped outlines).  Exit 1 on problems.
    check.py OUT        (OUT: the folder build.py wrote)"""
import json, os, sys
from PIL import Image
if len(sys.argv) != 2:
    sys.exit("usage: check.py OUT")
ROOT = sys.argv[1]
meta = json.load(open(os.path.join(ROOT, "png", "meta.json")))
bad = 0
for name, m in sorted(meta.items()):
    im = Image.open(os.path.join(ROOT, "png", name + ".png"))
    if im.size != (m["w"], m["h"]):
        print("%s: size %s, meta says %sx%s" % (name, im.size, m["w"], m["h"])); bad += 1
    if m.get("opaque"):
        continue          # full-screen background: opaque by design
    if im.mode != "RGBA":
        print("%s: not RGBA (%s)" % (name, im.mode)); bad += 1; continue
    a = im.getchannel("A")
    ch = m.get("cel_h", im.height)
    if im.height % ch:
        print("%s: height %d is not a multiple of the cel height %d" % (name, im.height, ch)); bad += 1
    for k in range(im.height // ch):
        cel = a.crop((0, k * ch, im.width, (k + 1) * ch))
        w, h = cel.size
        edges = {"top": cel.crop((0, 0, w, 1)), "bottom": cel.crop((0, h - 1, w, h)),
                 "left": cel.crop((0, 0, 1, h)), "right": cel.crop((w - 1, 0, w, h))}
        free = m.get("edges_ok") or ()
        hit = [e for e, px in edges.items() if px.getextrema()[1] > 8
               and free is not True and e not in free]
        if hit:
            print("%s cel %d touches the %s edge" % (name, (im.height // ch) - 1 - k,
                                                     "/".join(hit)))
            bad += 1
print("%d pictures checked, %d problems" % (len(meta), bad))
sys.exit(1 if bad else 0)
