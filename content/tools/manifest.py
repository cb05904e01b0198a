#!/usr/bin/python3
"""Writes the resource manifest from the resource list.

    manifest.py LIST OUT.xml [--meta META.json]

LIST (content/resources.list): "[Group]" lines open a group; every other line is an id,
optionally followed by manifest attributes (name=value) for that resource, and by the word
"by-name" for a picture the game draws by name: it goes into the manifest but gets no id
(resource_ids.py), and such pictures come after every id.  The file of an id follows from
its name: IMAGE_FOO -> images/foo.png, SOUND_FOO -> sounds/foo.ogg (manifest path
"sounds/foo": the sound loader adds the extension), FONT_FOO -> fonts/foo.txt.  The cel
grid of an image ("rows", "cols") comes from the art meta (cels of cel_w x cel_h in a
w x h picture) unless the list gives it.  Every image is "nobits3d": with 3D on, its
32-bit pixels go once its textures hold it (they come back from the textures when read).
"""
import json
import os
import sys
from collections import namedtuple
from xml.sax.saxutils import quoteattr

KINDS = {"FONT_": ("Font", "fonts/", ".txt"), "IMAGE_": ("Image", "images/", ".png"),
         "SOUND_": ("Sound", "sounds/", ".ogg")}


def kind_of(rid):
    for prefix, kind in KINDS.items():
        if rid.startswith(prefix) and len(rid) > len(prefix):
            return prefix, kind
    return None, None


def file_of(rid):
    """The file of an id in the data folder."""
    prefix, (_, folder, ext) = kind_of(rid)
    return folder + rid[len(prefix):].lower() + ext


def path_of(rid):
    """The manifest path of an id: the file, but for sounds without its extension (the sound
    loader tries its extensions itself)."""
    path = file_of(rid)
    return path[:-len(".ogg")] if rid.startswith("SOUND_") else path


# One resource of the list: its group, id string, manifest attributes, and whether the game
# draws it by name instead of by id.
Entry = namedtuple("Entry", "group rid attrs by_name")
BY_NAME = "by-name"


class ListError(Exception):
    """A malformed resource list; the text names each problem with its file and line."""


def read_list(path):
    """[Entry] in list order; raises ListError with the problems found."""
    out, problems, group, seen, groups = [], [], None, set(), []
    named_from = None           # where the first picture drawn by name stands
    try:
        fh = open(path)
    except OSError as e:
        raise ListError("%s: cannot be read: %s" % (path, e.strerror)) from None
    with fh:
        for n, raw in enumerate(fh, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = "%s:%d: " % (path, n)
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1].strip()
                if not group or group in groups:
                    problems.append(where + "group %r empty or opened twice" % group)
                groups.append(group)
                continue
            words = line.split()
            rid, attrs = words[0], {}
            by_name = BY_NAME in words[1:]
            if group is None:
                problems.append(where + "%s comes before any [Group]" % rid)
            if kind_of(rid)[0] is None or not rid.replace("_", "").isalnum() or rid != rid.upper():
                problems.append(where + "%s is not FONT_, IMAGE_ or SOUND_ followed by a name" % rid)
            if rid in seen:
                problems.append(where + "%s listed twice" % rid)
            seen.add(rid)
            if by_name and not rid.startswith("IMAGE_"):
                problems.append(where + "%s: only pictures can be drawn by name" % rid)
            if by_name and named_from is None:
                named_from = rid
            if not by_name and named_from is not None:
                problems.append(where + "%s: an id after %s, a picture drawn by name (those come "
                                "last, so the ids keep their numbers)" % (rid, named_from))
            for w in words[1:]:
                if w == BY_NAME:
                    continue
                if "=" not in w:
                    problems.append(where + "%r is not name=value" % w)
                    continue
                k, v = w.split("=", 1)
                attrs[k] = v
            out.append(Entry(group, rid, attrs, by_name))
    if problems:
        raise ListError("\n".join(problems))
    return out


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--meta"):
        sys.exit(__doc__)
    try:
        entries = read_list(argv[0])
    except ListError as e:
        sys.exit(str(e))
    meta = {}
    if len(argv) == 4 and os.path.exists(argv[3]):
        with open(argv[3]) as fh:
            meta = json.load(fh)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Generated from content/resources.list by content/tools/manifest.py. -->",
             "<ResourceManifest>"]
    group = None
    for g, rid, attrs, _ in entries:
        if g != group:
            if group is not None:
                lines.append("  </Resources>")
            lines.append("  <Resources id=%s>" % quoteattr(g))
            group = g
        prefix, (element, _, _) = kind_of(rid)
        attrs = dict(attrs)
        m = meta.get(path_of(rid)[len("images/"):-len(".png")]) if element == "Image" else None
        if m and m.get("cel_h") and "rows" not in attrs and m["h"] // m["cel_h"] > 1:
            attrs["rows"] = str(m["h"] // m["cel_h"])
        if m and m.get("cel_w") and "cols" not in attrs and m["w"] // m["cel_w"] > 1:
            attrs["cols"] = str(m["w"] // m["cel_w"])
        if element == "Image":
            attrs.setdefault("nobits3d", "true")
        text = "    <%s id=%s path=%s" % (element, quoteattr(rid), quoteattr(path_of(rid)))
        for k in sorted(attrs):
            text += " %s=%s" % (k, quoteattr(attrs[k]))
        lines.append(text + "/>")
    if group is not None:
        lines.append("  </Resources>")
    lines.append("</ResourceManifest>")
    text = "\n".join(lines) + "\n"
    out = argv[1]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out + ".tmp", "w") as fh:
        fh.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main(sys.argv[1:])
