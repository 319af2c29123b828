#!/usr/bin/env python3
"""Turns the ear's tables in po/*.ear into the C++ table the core reads:
ear-to-cpp.py OUTPUT.cpp LANG.ear...

Each language is named by its file (po/en.ear is "en"). A line is
`sound "SYMBOL" WHERE "HEARD"` or `say "WRITTEN" "HEARD"`; blank lines and
lines starting with # are skipped. A malformed line, a WHERE not known, or a
sound whose HEARD differs from its SYMBOL in length (UTF-16 units, which a
front end's offsets count) stops the build with the file and line.
Python 3, standard library only.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from importlib import import_module  # noqa: E402

literal = import_module("po-to-cpp").literal

WHERE = {"spaced": "Spaced", "inword": "InWord", "afterword": "AfterWord",
         "lineend": "LineEnd", "anywhere": "Anywhere"}
STRING = r'"((?:[^"\\]|\\.)*)"'
SOUND = re.compile(r'^sound\s+' + STRING + r'\s+(\w+)\s+' + STRING + r'\s*$')
SAY = re.compile(r'^say\s+' + STRING + r'\s+' + STRING + r'\s*$')


class EarError(Exception):
    pass


def unescaped(body, where):
    out, i = [], 0
    while i < len(body):
        if body[i] == "\\":
            if i + 1 >= len(body) or body[i + 1] not in '"\\':
                raise EarError(f"{where}: only \\\" and \\\\ are escapes")
            out.append(body[i + 1])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def utf16(text):
    return len(text.encode("utf-16-le")) // 2


def read_ear(path):
    sounds, says = [], []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path}:{number}"
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        m = SOUND.match(line)
        if m:
            symbol, place, heard = unescaped(m.group(1), where), m.group(2), unescaped(m.group(3), where)
            if place not in WHERE:
                raise EarError(f"{where}: where must be one of {', '.join(WHERE)}, not {place}")
            if not symbol:
                raise EarError(f"{where}: a sound needs a symbol")
            if utf16(symbol) != utf16(heard):
                raise EarError(f"{where}: {heard!r} is not as long as {symbol!r}")
            sounds.append((symbol, WHERE[place], heard))
            continue
        m = SAY.match(line)
        if m:
            written, heard = unescaped(m.group(1), where), unescaped(m.group(2), where)
            if not written:
                raise EarError(f"{where}: say needs a written form")
            says.append((written, heard))
            continue
        raise EarError(f"{where}: neither a sound nor a say line")
    return sounds, says


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = ["// Made by tools/ear-to-cpp.py from po/*.ear: do not edit.",
           '#include <world/eartable.h>', "", "namespace world {", ""]
    names = []
    try:
        for path in sorted(argv[2:]):
            language = Path(path).stem
            sounds, says = read_ear(path)
            ident = re.sub(r"\W", "_", language)
            out.append(f"static const EarSound sounds_{ident}[] = {{")
            out += [f"    {{{literal(s)}, EarWhere::{w}, {literal(h)}}}," for s, w, h in sounds]
            out.append("    {nullptr, EarWhere::Anywhere, nullptr},")
            out.append("};")
            out.append(f"static const EarPhrase says_{ident}[] = {{")
            out += [f"    {{{literal(w)}, {literal(h)}}}," for w, h in says]
            out.append("    {nullptr, nullptr},")
            out.append("};")
            names.append((language, ident))
    except (OSError, EarError) as e:
        print(f"ear-to-cpp.py: {e}", file=sys.stderr)
        return 1
    out.append("")
    out.append("const EarTable builtInEars[] = {")
    out += [f"    {{{literal(lang)}, sounds_{ident}, says_{ident}}}," for lang, ident in names]
    out.append("    {nullptr, nullptr, nullptr},")
    out.append("};")
    out.append("")
    out.append("} // namespace world")
    Path(argv[1]).write_text("\n".join(out) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
