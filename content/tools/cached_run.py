#!/usr/bin/env python3
"""Makes one output file through a chain of commands, or copies it from the content cache.

    cached_run.py --out FILE --kind NAME --key PART... -- CMD ARG... [:: CMD ARG...]...

The key parts are files (counted by their contents) or plain words; they must name every
input that decides the output. The commands run in order when the cache has no entry, and
the output they made is then kept in the cache (see content_cache.py).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_cache  # noqa: E402


def main(argv):
    if "--" not in argv:
        sys.exit("cached_run: no command after --")
    split = argv.index("--")
    opts, command = argv[:split], argv[split + 1:]
    out = kind = None
    key = []
    i = 0
    while i < len(opts):
        if opts[i] == "--out":
            out = opts[i + 1]
            i += 2
        elif opts[i] == "--kind":
            kind = opts[i + 1]
            i += 2
        elif opts[i] == "--key":
            i += 1
            while i < len(opts) and not opts[i].startswith("--"):
                key.append(opts[i])
                i += 1
        else:
            sys.exit("cached_run: unknown option " + opts[i])
    if not out or not kind or not key or not command:
        sys.exit("cached_run: --out, --kind, --key and a command are needed")
    path = content_cache.entry(kind, content_cache.key_of(key + [os.path.basename(out)]),
                               os.path.splitext(out)[1])
    if content_cache.fetch(path, out):
        return 0
    steps, step = [], []
    for word in command:
        if word == "::":
            steps.append(step)
            step = []
        else:
            step.append(word)
    steps.append(step)
    for step in steps:
        if step:
            subprocess.run(step, check=True)
    if not os.path.isfile(out):
        sys.exit("cached_run: the commands did not make " + out)
    content_cache.store(path, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
