"""A cache of generated content shared by every build folder on the machine.

Pictures, sounds and music are pure functions of their sources, yet every build flavour and
every checkout makes them again. Outputs are kept under a key made from the contents of the
inputs that decide them, so another build with the same inputs copies them instead.

The cache folder is $LARK_CONTENT_CACHE, else $XDG_CACHE_HOME/sugarloft/content (default
~/.cache); LARK_CONTENT_CACHE=off turns it off. Entries are written atomically, so
parallel builds may share it; a damaged or missing cache only costs the time to remake.
"""

import hashlib
import os
import shutil


def cache_dir():
    value = os.environ.get("LARK_CONTENT_CACHE", "")
    if value.lower() == "off":
        return None
    if value:
        return value
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "sugarloft", "content")


def key_of(parts):
    """A key from byte strings, text and file paths (a file counts by its contents)."""
    h = hashlib.sha256()
    for part in parts:
        if isinstance(part, bytes):
            data = part
        elif os.path.isfile(part):
            with open(part, "rb") as f:
                data = f.read()
        else:
            data = part.encode()
        h.update(len(data).to_bytes(8, "little"))
        h.update(data)
    return h.hexdigest()


def entry(kind, key, suffix):
    root = cache_dir()
    if root is None:
        return None
    return os.path.join(root, kind, key[:2], key + suffix)


def fetch(path, out):
    """Copies the cached entry to out; False when there is none."""
    if path is None or not os.path.isfile(path):
        return False
    tmp = out + ".cache.tmp"
    try:
        shutil.copyfile(path, tmp)
        os.replace(tmp, out)
        return True
    except OSError:
        return False


def store(path, made):
    """Keeps a made file under the entry; a cache that cannot be written is skipped."""
    if path is None:
        return
    try:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = "%s.%d.tmp" % (path, os.getpid())
        shutil.copyfile(made, tmp)
        os.replace(tmp, path)
    except OSError:
        pass
