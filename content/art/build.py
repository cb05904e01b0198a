#!/usr/bin/python3
"""Build pictures: templates -> OUT/svg/NAME.svg -> OUT/png/NAME.png (+ meta).

    build.py OUT [--stage DATA] [--no-merge] [--stamp FILE] [family ...]
    build.py OUT --merge-only                                  (default: every family)

OUT is a build folder; the source tree is never written.  For each family the
pictures' size, anchor and cel grid go to OUT/meta/FAMILY.json, and all families'
records are merged into OUT/png/meta.json (--no-merge skips that, for parallel
per-family runs followed by one --merge-only).  --stage DATA also copies each
rendered picture to DATA/images/NAME.png (only when it changed), which is how the
game's data folder gets them.  --stamp FILE touches FILE when done and writes FILE.d,
the list of sources the run read (template modules, helpers, overrides) for the build
tool, so that a family is redrawn when exactly one of its own sources changes.

A family is a module families/NAME.py with pictures() returning
{picture name: (Svg, info)}; the picture name is the file stem of the resource
(IMAGE_FOO_BAR -> "foo_bar"), info holds the anchor and, for strips, the cel grid
(cels, cel_w, cel_h).  Modules whose name starts with "_" are shared helpers.

An artist who wants to hand-edit a picture copies OUT/svg/NAME.svg to
overrides/NAME.svg and edits it there; build.py renders the override instead of the
generated file and says so.
"""
import importlib
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "families"))
sys.path.insert(0, os.path.join(os.path.dirname(ROOT), "tools"))
import content_cache  # noqa: E402


def all_families():
    names = []
    for f in sorted(os.listdir(os.path.join(ROOT, "families"))):
        if f.endswith(".py") and not f.startswith("_"):
            names.append(f[:-3])
    return names


def write_if_changed(path, text):
    """Writes text unless the file already holds it; True when written."""
    try:
        with open(path) as fh:
            if fh.read() == text:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w") as fh:
        fh.write(text)
    os.replace(tmp, path)
    return True


def newer(a, b):
    """True when file a is newer than file b, or b is missing."""
    try:
        return os.path.getmtime(a) > os.path.getmtime(b)
    except OSError:
        return True


def render(out, job):
    name, svg_text = job
    src = os.path.join(out, "svg", name + ".svg")
    ovr = os.path.join(ROOT, "overrides", name + ".svg")
    png = os.path.join(out, "png", name + ".png")
    changed = write_if_changed(src, svg_text)
    use = ovr if os.path.exists(ovr) else src
    if changed or newer(use, png):
        os.makedirs(os.path.dirname(png), exist_ok=True)
        # The picture is a function of its SVG text alone: another build may have made it.
        with open(use, "rb") as f:
            cached = content_cache.entry("art", content_cache.key_of([f.read()]), ".png")
        if not content_cache.fetch(cached, png):
            tmp = png + ".tmp.png"
            subprocess.run(["rsvg-convert", "-o", tmp, use], check=True)
            os.replace(tmp, png)
            content_cache.store(cached, png)
    return name, use != src


def stage(out, data, names):
    for name in names:
        src = os.path.join(out, "png", name + ".png")
        dst = os.path.join(data, "images", name + ".png")
        if newer(src, dst):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst + ".tmp")
            os.replace(dst + ".tmp", dst)


def remove_dropped(out, data, old, new):
    """Deletes the outputs of pictures a family no longer makes."""
    for name in set(old) - set(new):
        paths = [os.path.join(out, "svg", name + ".svg"), os.path.join(out, "png", name + ".png")]
        if data:
            paths.append(os.path.join(data, "images", name + ".png"))
        for p in paths:
            if os.path.exists(p):
                os.remove(p)


def build_family(out, fam, data):
    mod = importlib.import_module(fam)
    jobs, meta = [], {}
    for name, (svg, info) in mod.pictures().items():
        jobs.append((name, svg.text()))
        info = dict(info or {})
        info.update(w=svg.w, h=svg.h, family=fam)
        meta[name] = info
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as ex:
        for name, overridden in ex.map(lambda j: render(out, j), jobs):
            if overridden:
                print("override used:", name)
    meta_path = os.path.join(out, "meta", fam + ".json")
    try:
        with open(meta_path) as fh:
            old = json.load(fh)
    except (OSError, ValueError):
        old = {}
    remove_dropped(out, data, old, meta)
    write_if_changed(meta_path, json.dumps(meta, indent=1, sort_keys=True) + "\n")
    if data:
        stage(out, data, meta)
    return len(jobs)


def merge(out):
    meta, owner = {}, {}
    folder = os.path.join(out, "meta")
    files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    live = set(all_families())
    for f in files:
        fam = f[:-5]
        if not f.endswith(".json") or fam not in live:
            continue
        with open(os.path.join(folder, f)) as fh:
            for name, info in json.load(fh).items():
                if name in owner:
                    sys.exit("build.py: picture %s is made by both %s and %s" % (name, owner[name], fam))
                owner[name] = fam
                meta[name] = info
    path = os.path.join(out, "png", "meta.json")
    if not write_if_changed(path, json.dumps(meta, indent=1, sort_keys=True) + "\n"):
        os.utime(path)  # the build tool compares times: the record is up to date
    return len(meta)


def write_stamp(stamp, fams):
    """Touches stamp and writes its dependency file: every module of this folder that was
    imported, the overrides of the pictures made, and the override folders (a new override
    changes its folder)."""
    deps = {os.path.abspath(__file__)}
    for mod in list(sys.modules.values()):
        f = getattr(mod, "__file__", None)
        if f and os.path.abspath(f).startswith(ROOT + os.sep):
            deps.add(os.path.abspath(f))
    ovr = os.path.join(ROOT, "overrides")
    for folder, _, files in os.walk(ovr):
        deps.add(folder)
        deps.update(os.path.join(folder, f) for f in files if f.endswith(".svg"))
    os.makedirs(os.path.dirname(os.path.abspath(stamp)), exist_ok=True)
    with open(stamp + ".d", "w") as fh:
        lines = [esc(os.path.abspath(stamp)) + ":"] + [esc(d) for d in sorted(deps)]
        fh.write(" \\\n  ".join(lines) + "\n")
    with open(stamp, "w") as fh:
        fh.write(" ".join(fams) + "\n")


def esc(path):
    return path.replace(" ", "\\ ")


def main(argv):
    if not argv or argv[0].startswith("-"):
        sys.exit(__doc__)
    out, rest = os.path.abspath(argv[0]), argv[1:]
    data, do_merge, merge_only, stamp, fams = None, True, False, None, []
    i = 0
    while i < len(rest):
        a = rest[i]
        if a == "--stage" and i + 1 < len(rest):
            data = os.path.abspath(rest[i + 1])
            i += 1
        elif a == "--stamp" and i + 1 < len(rest):
            stamp = rest[i + 1]
            i += 1
        elif a == "--no-merge":
            do_merge = False
        elif a == "--merge-only":
            merge_only = True
        elif a.startswith("-"):
            sys.exit("build.py: unknown option %s\n%s" % (a, __doc__))
        else:
            fams.append(a)
        i += 1
    if not merge_only:
        known = all_families()
        for fam in fams:
            if fam not in known:
                sys.exit("build.py: no family %s (families/%s.py)" % (fam, fam))
        count = 0
        for fam in fams or known:
            count += build_family(out, fam, data)
        print("rendered %d pictures" % count)
        if stamp:
            write_stamp(stamp, fams or known)
    if do_merge or merge_only:
        merge(out)


if __name__ == "__main__":
    main(sys.argv[1:])
