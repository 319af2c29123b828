#!/usr/bin/env python3
"""Turns the translations in po/*.po into the C++ table the core looks its
words up in: po-to-cpp.py OUTPUT.cpp CATALOGUE.po...

Each language is named by its file (po/en.po is "en"). Only finished entries
go in: an empty or fuzzy translation is left out, so the game shows the
Russian there rather than nothing; obsolete ones never go in. The entries
are sorted by source, then context, byte by byte, for a binary search.
Python 3, standard library only.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import pocatalogue as pc  # noqa: E402


def literal(text):
    """A C++ string literal of `text` in UTF-8. Octal escapes for control
    characters: a hexadecimal one would run on into a following digit."""
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append("\\%03o" % ord(ch))
        elif ch == "?":
            out.append("\\?")  # no trigraph, whatever the compiler's mode
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    output = Path(argv[0])
    blocks = []
    names = []
    try:
        for path in sorted(Path(p) for p in argv[1:]):
            language = path.stem
            po = pc.read_po(path.read_text(encoding="utf-8"), str(path))
            done = [e for e in po.entries if e.translation and not e.fuzzy]
            done.sort(key=lambda e: (e.source.encode("utf-8"), e.context.encode("utf-8")))
            var = "k_" + "".join(c if c.isalnum() else "_" for c in language)
            rows = "".join(f"    {{{literal(e.context)}, {literal(e.source)}, {literal(e.translation)}}},\n"
                           for e in done)
            if not rows:
                rows = '    {"", "", ""},\n'  # an array may not be empty; an empty source is never looked up
            blocks.append(f"const CatalogueEntry {var}[] = {{\n{rows}}};\n")
            names.append(f"    {{{literal(language)}, {var}, {len(done)}}},\n")
    except pc.CatalogueError as e:
        print(f"po-to-cpp: {e}", file=sys.stderr)
        return 2
    text = ("// Made by tools/po-to-cpp.py from po/*.po at build time: do not edit.\n"
            "#include <engine/catalogue.h>\n\n"
            "namespace {\n" + "\n".join(blocks) + "} // namespace\n\n"
            "const Catalogue builtInCatalogues[] = {\n" + "".join(names) + "    {nullptr, nullptr, 0},\n};\n")
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
