#!/usr/bin/env python3
"""Replaces the all-classes message catalogue headers by the one-class headers a file uses.

A catalogue header (messages/common/CommonMessage.h, games/rummy/messages/RummyMessage.h, ...)
includes every class of its catalogue; the generator also writes one header per class
(<catalogue>/<Class>.h) and one of identifiers (<catalogue>Ids.h). A file that includes a
catalogue pays for parsing and instantiating every class. This script:

  * finds the files that include a catalogue header, directly or through other files of the
    tree (whose own catalogue include goes);
  * gives each of them the one-class headers of the classes it names (Catalogue::Class, through
    a namespace alias, or bare after `using namespace Catalogue;`) and the identifiers header
    where it names what that one declares (`ids::`, `MessageConstants`, `allClasses()`, ...);
  * drops the catalogue include, except in files that name most of a catalogue's classes (a
    registry, a decoder table) or that are listed with --keep.

Run it from the repository root after a build has generated the message headers:

    tools/one_class_includes.py --generated build/ci/generated [--dry-run]

It rewrites only include lines, then clang-format sorts them. Standard library only.
"""

import argparse
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def catalogues(generated):
    """{namespace: (catalogue header, ids header, {class: header})} from the generated tree."""
    found = {}
    for header in generated.rglob("*.h"):
        folder = header.with_suffix("")
        if not folder.is_dir() or not (header.parent / (header.stem + "Ids.h")).exists():
            continue
        rel = header.relative_to(generated).as_posix()
        base = rel[: -len(".h")]
        classes = {h.stem: f"{base}/{h.name}" for h in folder.glob("*.h")}
        # What the identifiers header declares beside the forward declarations: the ids
        # namespace, the constants and the class look-ups.
        ids_text = (header.parent / (header.stem + "Ids.h")).read_text()
        ids_names = set(re.findall(r"^(?:namespace|struct)\s+(\w+)", ids_text, flags=re.M))
        ids_names |= set(re.findall(r"^[\w:<>*, ]+?[\s*&](\w+)\(", ids_text, flags=re.M))
        found[header.stem] = (rel, base + "Ids.h", classes, ids_names - {header.stem, "CommonLibrary"})
    return found


def tracked_sources(root):
    out = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, capture_output=True, text=True,
                         check=True).stdout
    return [root / line for line in out.splitlines() if line]


def strip_comments_and_strings(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r'R"\((.*?)\)"|"(?:\\.|[^"\\\n])*"', '""', text, flags=re.S)


def names_used(code, namespace, classes, ids_names):
    """The classes of the namespace the code names, and whether it names its identifiers."""
    prefixes = [re.escape(namespace)]
    for alias in re.findall(r"namespace\s+(\w+)\s*=\s*:?:?" + re.escape(namespace) + r"\s*;", code):
        prefixes.append(re.escape(alias))
    qualified = r"(?<![\w:])(?:::)?(?:" + "|".join(prefixes) + r")::(\w+)"
    used = set(re.findall(qualified, code))
    if re.search(r"using\s+namespace\s+:?:?" + re.escape(namespace) + r"\s*;", code):
        used |= set(re.findall(r"\b(\w+)\b", code)) & set(classes)
    wants_ids = bool(used & ids_names)
    return {c for c in used if c in classes}, wants_ids


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--generated", required=True, type=pathlib.Path,
                        help="the build's generated folder (build/ci/generated)")
    parser.add_argument("--root", default=".", type=pathlib.Path, help="the repository root")
    parser.add_argument("--keep", action="append", default=[],
                        help="a file (from the root) that keeps its catalogue includes")
    parser.add_argument("--dry-run", action="store_true", help="list what would change, change nothing")
    args = parser.parse_args()
    root = args.root.resolve()
    cats = catalogues(args.generated.resolve())
    if not cats:
        sys.exit(f"no message catalogues under {args.generated}: build first")
    catalogue_headers = {rel: ns for ns, (rel, _, _, _) in cats.items()}

    files = tracked_sources(root)
    rel_of = {f: f.relative_to(root).as_posix() for f in files}
    includes = {}
    for f in files:
        includes[rel_of[f]] = [m.group(1) for m in map(INCLUDE.match, f.read_text().splitlines()) if m]

    # Which files see a catalogue, directly or through headers of the tree.
    sees = {rel for rel, inc in includes.items() if any(i in catalogue_headers for i in inc)}
    while True:
        more = {rel for rel, inc in includes.items() if rel not in sees and any(i in sees for i in inc)}
        if not more:
            break
        sees |= more

    keep = set(args.keep)
    changed = []
    for f in files:
        rel = rel_of[f]
        if rel not in sees:
            continue
        text = f.read_text()
        code = strip_comments_and_strings(text)
        lines = text.splitlines(keepends=True)
        present = set(includes[rel])
        wanted = []
        dropping = set()
        for ns, (catalogue, ids, classes, ids_names) in cats.items():
            used, wants_ids = names_used(code, ns, classes, ids_names)
            if catalogue in present and (rel in keep or len(used) * 2 > len(classes)):
                continue
            if catalogue in present:
                dropping.add(catalogue)
            if wants_ids:
                wanted.append(ids)
            wanted += sorted(classes[c] for c in used)
        wanted = [w for w in dict.fromkeys(wanted) if w not in present and w != rel]
        if not wanted and not dropping:
            continue
        out, placed = [], False
        for line in lines:
            m = INCLUDE.match(line)
            if m and m.group(1) in dropping:
                if not placed:
                    out += [f'#include "{w}"\n' for w in wanted]
                    placed = True
                continue
            out.append(line)
        if not placed:
            # After the last project include, or the first include of any kind.
            last = max((i for i, l in enumerate(out) if INCLUDE.match(l)), default=None)
            if last is None:
                last = max((i for i, l in enumerate(out) if l.lstrip().startswith("#include")), default=None)
            if last is None:
                print(f"{rel}: names message classes but has no include to put them after", file=sys.stderr)
                continue
            out[last + 1 : last + 1] = [f'#include "{w}"\n' for w in wanted]
        changed.append(rel)
        print(f"{rel}: -{len(dropping)} catalogue, +{len(wanted)} one-class")
        if not args.dry_run:
            f.write_text("".join(out))
    if changed and not args.dry_run:
        subprocess.run(["clang-format", "-i", *changed], cwd=root, check=True)
    print(f"{len(changed)} files {'would change' if args.dry_run else 'changed'}")


if __name__ == "__main__":
    main()
