#!/usr/bin/env python3
"""Keeps the game's catalogues in line with its sources.

  extract-texts.py [--root DIR]          rewrite po/grax.pot from the core's
      C++ (every Text{context, source} in engine/, world/, shell/ and web/) and bring each
      po/LANG.po in line with it: a new text gets an empty translation, a
      text gone from the game is kept at the end as obsolete (#~) for the
      translator, references follow the sources; translations, fuzzy flags
      and translator comments stay.
  extract-texts.py --check [--root DIR]  change nothing; exit 1 naming every
      problem: grax.pot out of date with the sources, or in a po/LANG.po an
      entry missing, empty, fuzzy, with other %1..%9 than its source, with
      Cyrillic left in it, or matching no text of the game.

Python 3, standard library only.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import pocatalogue as pc  # noqa: E402

POT_COMMENTS = [
    "The texts of «Гракс» that the player reads and hears, the Russian original.",
    "Made by tools/extract-texts.py from the sources: do not edit by hand.",
]
POT_HEADER = ("Project-Id-Version: grax\n"
              "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
              "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
              "Language-Team: LANGUAGE <LL@li.org>\n"
              "Language: \n"
              "MIME-Version: 1.0\n"
              "Content-Type: text/plain; charset=UTF-8\n"
              "Content-Transfer-Encoding: 8bit\n"
              "X-Source-Language: ru\n")


def pot_text(root):
    return pc.write_po(pc.extract(root), POT_HEADER, POT_COMMENTS)


def merged(po, sources):
    """`po` with the entries of `sources`, in their order."""
    have = {e.key: e for e in po.entries}
    old = {e.key: e for e in po.obsolete}
    entries = []
    for s in sources:
        t = have.get(s.key) or old.get(s.key)
        entries.append(pc.Entry(s.context, s.source, list(s.references),
                                t.translation if t else "", t.fuzzy if t else False,
                                list(t.comments) if t else []))
    wanted = {s.key for s in sources}
    gone = [e for e in po.entries + po.obsolete if e.key not in wanted and e.translation]
    for e in gone:
        e.references = []
    return entries, gone


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="change nothing, report what is out of date")
    parser.add_argument("--root", default=str(Path(__file__).resolve().parent.parent),
                        help="the source tree (default: the one this script is in)")
    args = parser.parse_args()
    root = Path(args.root)
    pot_path = root / "po" / "grax.pot"

    try:
        sources = pc.extract(root)
        pot = pc.write_po(sources, POT_HEADER, POT_COMMENTS)
        problems = []
        if args.check:
            current = pot_path.read_text(encoding="utf-8") if pot_path.exists() else None
            if current != pot:
                problems.append("po/grax.pot is out of date with the sources: run tools/extract-texts.py")
        else:
            pot_path.parent.mkdir(exist_ok=True)
            pot_path.write_text(pot, encoding="utf-8")
        for path in sorted((root / "po").glob("*.po")):
            rel = path.relative_to(root).as_posix()
            po = pc.read_po(path.read_text(encoding="utf-8"), rel)
            if args.check:
                problems += pc.problems_of(po, sources, rel, path.stem)
            else:
                entries, gone = merged(po, sources)
                path.write_text(pc.write_po(entries, po.header, po.header_comments, gone), encoding="utf-8")
    except pc.CatalogueError as e:
        print(f"extract-texts: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
