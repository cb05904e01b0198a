#!/usr/bin/python3
"""Writes the game's resource ids from the resource list.

    resource_ids.py LIST OUT.h OUT.cpp

LIST (content/resources.list, read as manifest.py reads it): every id gets the number of its
position among the ids of the list, so the groups keep the list's order; pictures marked
by-name get no id. OUT.h declares the enumeration ResourceId, one global per id in namespace
Res, the tables of the globals and of the names, and one fetch routine per group; OUT.cpp
defines them. A fetch routine asks the resource manager for its group's ids in byte order of
their names, then, for a group with pictures drawn by name, takes those. The lookups over
these tables are kept by hand in game/base/ResourceLookups.cpp.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from manifest import ListError, read_list  # noqa: E402

# id prefix -> (type of the global, its initial value, the manager's call)
KINDS = {"FONT_": ("Lark::Font*", "nullptr", "RequireFont"),
         "IMAGE_": ("Lark::Image*", "nullptr", "RequireImage"),
         "SOUND_": ("int", "0", "RequireSound")}

HEADER_TOP = """\
// Generated from content/resources.list by content/tools/resource_ids.py: edit the list.
//
// The game's fixed resources. Every image, font and sound of the manifest
// "properties/resources.xml", but the pictures drawn by name, has one id here, named by its
// id string, and one global in namespace Res holding the loaded object (a font or image
// pointer, or the int id under which the sound manager plays a sound). The globals only
// borrow what the framework's resource manager owns; each group's fetch routine fills them
// once the group is loaded. The lookups are declared in ResourceLookups.h.
#pragma once

#include "game/base/ResourceLookups.h"
"""

HEADER_TABLES = """
// Entry i is the address of id i's global.
extern void* const gResourceTable[RESOURCE_ID_MAX];
// Entry i is id i's string.
extern const char* const gResourceNames[RESOURCE_ID_MAX];

// Copy each group's loaded objects out of the manager into the globals, visiting the ids in
// byte order of their names. False, with the globals from the failing id on unchanged, when
// the manager throws Lark::ResourceManagerException for one of them."""

SOURCE_TOP = """\
// Generated from content/resources.list by content/tools/resource_ids.py: edit the list.
#include "game/base/ResourceIds.h"

#include "lark/graphics/DDImage.h"
#include "lark/graphics/Font.h"
#include "lark/resources/ResourceManager.h"
"""


def kind_of(rid):
    return next(KINDS[p] for p in KINDS if rid.startswith(p))


def fetch_name(group):
    return "Fetch" + "".join(ch for ch in group if ch.isalnum()) + "Group"


def groups_of(entries):
    """[(group, [(id number, id string)], has pictures drawn by name)] in list order."""
    out, number = [], 0
    for e in entries:
        if not out or out[-1][0] != e.group:
            out.append((e.group, [], False))
        if e.by_name:
            out[-1] = out[-1][:2] + (True,)
        else:
            out[-1][1].append((number, e.rid))
            number += 1
    return out


def ids_of(entries):
    return [e.rid for e in entries if not e.by_name]


def header(entries):
    lines = [HEADER_TOP, "// The ids of one group are contiguous:"]
    lines += ['//   "%s" %d-%d' % (g, ids[0][0], ids[-1][0])
              for g, ids, _ in groups_of(entries) if ids]
    lines.append("enum ResourceId : int {")
    lines += ["  %s, // %d" % (rid, n) for n, rid in enumerate(ids_of(entries))]
    lines += ["  RESOURCE_ID_MAX // the count; also the answer for a name that is no id",
              "};", "", "// The resource globals, one per id. All start null (0).",
              "namespace Res {"]
    lines += ["extern %s %s;" % (kind_of(rid)[0], rid) for rid in ids_of(entries)]
    lines.append("} // namespace Res")
    lines.append(HEADER_TABLES)
    lines += ["bool %s(Lark::ResourceManager* manager);" % fetch_name(g)
              for g, _, _ in groups_of(entries)]
    return "\n".join(lines) + "\n"


def source(entries):
    ids = ids_of(entries)
    lines = [SOURCE_TOP, "namespace Res {"]
    lines += ["%s %s = %s;" % (kind_of(rid)[0], rid, kind_of(rid)[1]) for rid in ids]
    lines += ["} // namespace Res", "", "void* const gResourceTable[RESOURCE_ID_MAX] = {"]
    lines += ["    &Res::%s," % rid for rid in ids]
    lines += ["};", "", "const char* const gResourceNames[RESOURCE_ID_MAX] = {"]
    lines += ['    "%s",' % rid for rid in ids]
    lines.append("};")
    for group, group_ids, named in groups_of(entries):
        lines += ["", "bool %s(Lark::ResourceManager* manager) {" % fetch_name(group),
                  "  try {"]
        # Byte order of the names: the manager's error names the first missing one.
        for rid in sorted((rid for _, rid in group_ids), key=lambda r: r.encode()):
            lines.append('    Res::%s = manager->%s("%s");' % (rid, kind_of(rid)[2], rid))
        lines += ["  } catch (const Lark::ResourceManagerException&) {",
                  "    return false;", "  }"]
        if named:
            lines.append('  FetchNamedPictures(manager, "%s");' % group)
        lines += ["  return true;", "}"]
    return "\n".join(lines) + "\n"


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so what includes it is not rebuilt."""
    try:
        with open(path) as fh:
            if fh.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".tmp", "w") as fh:
        fh.write(text)
    os.replace(path + ".tmp", path)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    try:
        entries = read_list(argv[0])
    except ListError as e:
        sys.exit(str(e))
    if not ids_of(entries):
        sys.exit("%s: no resource ids" % argv[0])
    seen = {}
    for group, _, _ in groups_of(entries):
        name = fetch_name(group)
        if name in seen:
            sys.exit("%s: groups %r and %r both give %s" % (argv[0], seen[name], group, name))
        seen[name] = group
    write_if_changed(argv[1], header(entries))
    write_if_changed(argv[2], source(entries))


if __name__ == "__main__":
    main(sys.argv[1:])
