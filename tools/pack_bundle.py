#!/usr/bin/env python3
"""Packs asset folders into bundle files (the engine's bundle format) and writes catalogues.

  pack_bundle.py bundle SOURCE_DIR OUT_FILE [EXTRA_DIR...]
      SOURCE_DIR is assets/<name>/: bundle.txt (version, depends, sprite and spriteset lines,
      '#' comments) and images/, sounds/, data/ whose files become resources named by file stem.
      Each EXTRA_DIR (pictures drawn at build time) adds its images/, sounds/ and data/ the same
      way; a name given twice is an error.
  pack_bundle.py catalogue NAME OUT_FILE BUNDLE_FILE...
      A bundle holding one entry line (name, hash, dependencies) per bundle file.

Python 3 standard library only; output is byte-for-byte reproducible.
"""
import hashlib
import os
import re
import sys

MAGIC = b"cardbundle 1\n"
NAME_RE = re.compile(r"^[A-Za-z0-9_\-][A-Za-z0-9_.\-]*$")
KINDS = (("image", "images", (".png", ".jpg", ".jpeg")), ("sound", "sounds", None), ("data", "data", None))


def die(msg):
    sys.stderr.write("pack_bundle: " + msg + "\n")
    sys.exit(1)


def check_name(name, what):
    if not NAME_RE.match(name) or len(name) > 128:
        die("bad %s name %r" % (what, name))


def build(name, version, depends, resources, extra_lines):
    head = ["name " + name, "version " + version]
    if depends:
        head.append("depends " + " ".join(depends))
    for kind, rname, data in resources:
        head.append("resource %s %s %d" % (kind, rname, len(data)))
    head.extend(extra_lines)
    head.append("end")
    content = ("\n".join(head) + "\n").encode() + b"".join(d for _, _, d in resources)
    return MAGIC + b"hash " + hashlib.sha256(content).hexdigest().encode() + b"\n" + content


def write(out_file, data):
    os.makedirs(os.path.dirname(os.path.abspath(out_file)), exist_ok=True)
    tmp = out_file + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, out_file)


def pack_bundle(src, out_file, extra_dirs=()):
    name = os.path.basename(os.path.normpath(src))
    check_name(name, "bundle")
    version, depends, extra = "1", [], []
    with open(os.path.join(src, "bundle.txt"), encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "version" and len(words) == 2:
                version = words[1]
            elif words[0] == "depends":
                for d in words[1:]:
                    check_name(d, "dependency")
                depends.extend(words[1:])
            elif words[0] in ("sprite", "spriteset"):
                extra.append(" ".join(words))
            elif words[0] == "remote" and len(words) == 1:
                pass  # where the bundle is served from is the build's business, not the file's
            else:
                die("%s/bundle.txt: cannot read %r" % (src, line))
    resources = []
    for kind, folder, exts in KINDS:
        seen = set()
        for d in [os.path.join(s, folder) for s in (src,) + tuple(extra_dirs)]:
            if os.path.isdir(d):
                read_folder(d, kind, exts, seen, resources)
    write(out_file, build(name, version, depends, resources, extra))


def read_folder(d, kind, exts, seen, resources):
    for fn in sorted(os.listdir(d)):
        path = os.path.join(d, fn)
        if not os.path.isfile(path) or fn.startswith("."):
            continue
        stem, ext = os.path.splitext(fn)
        if exts and ext.lower() not in exts:
            die("%s: not an image" % path)
        check_name(stem, kind)
        if stem in seen:
            die("%s: a second %s named %s" % (d, kind, stem))
        seen.add(stem)
        with open(path, "rb") as f:
            resources.append((kind, stem, f.read()))


def read_head(path):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\n")
    if lines[0] + b"\n" != MAGIC or not lines[1].startswith(b"hash "):
        die(path + ": not a bundle")
    name, depends = None, []
    for line in lines[2:]:
        words = line.decode().split()
        if words == ["end"]:
            break
        if words[0] == "name":
            name = words[1]
        elif words[0] == "depends":
            depends.extend(words[1:])
    return name, lines[1][5:].decode(), depends


def pack_catalogue(name, out_file, bundle_files):
    check_name(name, "catalogue")
    entries = []
    for path in sorted(bundle_files):
        bname, bhash, deps = read_head(path)
        entries.append(" ".join(["entry", bname, bhash] + deps))
    write(out_file, build(name, "1", [], [], entries))


def main(argv):
    if len(argv) >= 4 and argv[1] == "bundle":
        pack_bundle(argv[2], argv[3], argv[4:])
    elif len(argv) >= 4 and argv[1] == "catalogue":
        pack_catalogue(argv[2], argv[3], argv[4:])
    else:
        die(__doc__)


if __name__ == "__main__":
    main(sys.argv)
