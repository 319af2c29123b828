"""The game's texts as gettext catalogues, shared by extract-texts.py and
po-to-cpp.py. Python 3, standard library only.

A text of the game is a brace pair of two string literals in the core's C++,
Text{context, source}: `{"place", "камера"}`, `constexpr Text k{"", "a" "b"}`;
the windows (shell/) keep theirs the same way.
Its Russian source is the msgid, its context the msgctxt (none when empty).
"""

import re
from dataclasses import dataclass, field
from pathlib import Path

# The folders whose C++ holds the game's texts, under the source tree.
SOURCE_DIRS = ("engine", "world", "shell", "web")
CYRILLIC = re.compile("[\u0400-\u04ff]")
PLACEHOLDER = re.compile(r"%[1-9]")


class CatalogueError(Exception):
    pass


# ---- the C++ side -------------------------------------------------------------

_SIMPLE_ESCAPES = {
    "n": b"\n", "t": b"\t", "r": b"\r", "a": b"\a", "b": b"\b", "f": b"\f",
    "v": b"\v", "\\": b"\\", "'": b"'", '"': b'"', "?": b"?",
}


def _unescape(body, where):
    """The bytes a C++ narrow string literal's body stands for (UTF-8)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        i += 1
        if i >= len(body):
            raise CatalogueError(f"{where}: a string literal ends in a backslash")
        e = body[i]
        if e in _SIMPLE_ESCAPES:
            out += _SIMPLE_ESCAPES[e]
            i += 1
        elif e in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i:]).group(0)
            out.append(int(digits, 8) & 0xFF)
            i += len(digits)
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 1:])
            if not m:
                raise CatalogueError(f"{where}: \\x without hexadecimal digits")
            out.append(int(m.group(0), 16) & 0xFF)
            i += 1 + len(m.group(0))
        elif e in "uU":
            n = 4 if e == "u" else 8
            digits = body[i + 1:i + 1 + n]
            if not re.fullmatch(f"[0-9a-fA-F]{{{n}}}", digits):
                raise CatalogueError(f"{where}: a bad \\{e} escape")
            out += chr(int(digits, 16)).encode("utf-8")
            i += 1 + n
        else:
            raise CatalogueError(f"{where}: unknown escape \\{e}")
    return bytes(out)


# Comments, then string and character literals (a raw string has no escapes),
# then the punctuation a text's braces need; anything else is skipped.
_TOKEN = re.compile(
    r"""(?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")
      | (?P<string>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")
      | (?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
      | (?P<punct>[{},])
      | (?P<word>[A-Za-z_0-9]+)
      | (?P<other>\S)""",
    re.VERBOSE | re.DOTALL,
)


@dataclass
class Literal:
    text: str
    line: int


def _tokens(code, path):
    """The tokens of `code` that matter: ('str', Literal), ('{'|'}'|',', line),
    ('other', line). Adjacent string literals are joined into one."""
    out = []
    line = 1
    pos = 0
    for m in _TOKEN.finditer(code):
        line += code.count("\n", pos, m.start())
        pos = m.start()
        where = f"{path}:{line}"
        if m.group("comment") or m.group("char"):
            continue
        if m.group("raw") is not None or m.group("string") is not None:
            if m.group("raw") is not None:
                data = m.group("rawbody").encode("utf-8")
            else:
                data = _unescape(m.group("body"), where)
            try:
                text = data.decode("utf-8")
            except UnicodeDecodeError:
                raise CatalogueError(f"{where}: a string literal that is not UTF-8")
            if out and out[-1][0] == "str":
                out[-1][1].text += text  # adjacent literals are one string
            else:
                out.append(("str", Literal(text, line)))
        elif m.group("punct"):
            out.append((m.group("punct"), line))
        else:
            out.append(("other", line))
    return out


@dataclass
class Entry:
    context: str
    source: str
    references: list = field(default_factory=list)  # files, in the order met
    translation: str = ""
    fuzzy: bool = False
    comments: list = field(default_factory=list)  # translator comments, without "# "
    line: int = 0  # where the entry starts in its .po, for messages

    @property
    def key(self):
        return (self.context, self.source)


def texts_in(code, path):
    """The Texts of one C++ file as (context, source, line), and the lines of
    Cyrillic literals that belong to no Text (a word the catalogue would miss)."""
    tokens = _tokens(code, path)
    found = []
    used = set()
    for i in range(len(tokens) - 4):
        kinds = [t[0] for t in tokens[i:i + 5]]
        if kinds == ["{", "str", ",", "str", "}"]:
            context, source = tokens[i + 1][1], tokens[i + 3][1]
            found.append((context.text, source.text, context.line))
            used.update((i + 1, i + 3))
    stray = [t[1].line for k, t in enumerate(tokens)
             if t[0] == "str" and k not in used and CYRILLIC.search(t[1].text)]
    return found, stray


def extract(root):
    """Every Text of the core under `root`, merged by (context, source), in
    the order of the files by path and of the texts within a file."""
    root = Path(root)
    entries = {}
    problems = []
    files = sorted(p for d in SOURCE_DIRS for p in (root / d).rglob("*")
                   if p.suffix in (".h", ".cpp") and p.is_file() and "node_modules" not in p.parts)
    for path in files:
        rel = path.relative_to(root).as_posix()
        found, stray = texts_in(path.read_text(encoding="utf-8"), rel)
        for line in stray:
            problems.append(f"{rel}:{line}: Russian text outside a Text{{context, source}}")
        for context, source, line in found:
            if not source:
                problems.append(f"{rel}:{line}: a Text with no source")
                continue
            entry = entries.setdefault((context, source), Entry(context, source))
            if rel not in entry.references:
                entry.references.append(rel)
    if problems:
        raise CatalogueError("\n".join(problems))
    return list(entries.values())


# ---- the .po side ---------------------------------------------------------------

def _po_escape(text):
    return (text.replace("\\", "\\\\").replace('"', '\\"')
            .replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r"))


_PO_UNESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "a": "\a",
                 "b": "\b", "f": "\f", "v": "\v"}


def _po_unescape(body, where):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in _PO_UNESCAPES:
                raise CatalogueError(f"{where}: a bad escape in a string")
            out.append(_PO_UNESCAPES[body[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _po_string(keyword, text, width=79):
    """`keyword "text"`, wrapped as gettext's tools wrap: after spaces and
    line breaks, each line at most `width` columns."""
    escaped = _po_escape(text)
    if len(keyword) + len(escaped) + 3 <= width and "\\n" not in escaped[:-2]:
        return f'{keyword} "{escaped}"\n'
    # Pieces that end after a space or an escaped line break.
    pieces = re.findall(r".*?(?: |\\n|$)", escaped)
    pieces = [p for p in pieces if p]
    lines = []
    current = ""
    for piece in pieces:
        if current and len(current) + len(piece) + 2 > width:
            lines.append(current)
            current = ""
        current += piece
        if current.endswith("\\n"):
            lines.append(current)
            current = ""
    if current:
        lines.append(current)
    return f'{keyword} ""\n' + "".join(f'"{line}"\n' for line in lines)


def write_po(entries, header, header_comments=(), obsolete=()):
    """A .po (or .pot) file's text: the header entry, then `entries`, then
    the obsolete entries kept for the translator (as #~ lines)."""
    out = []
    for c in header_comments:
        out.append(f"# {c}".rstrip() + "\n")
    out.append('msgid ""\n')
    out.append(_po_string("msgstr", header))
    for e in entries:
        out.append("\n")
        for c in e.comments:
            out.append(f"# {c}".rstrip() + "\n")
        if e.references:
            out.append("#: " + " ".join(e.references) + "\n")
        if e.fuzzy:
            out.append("#, fuzzy\n")
        if e.context:
            out.append(_po_string("msgctxt", e.context))
        out.append(_po_string("msgid", e.source))
        out.append(_po_string("msgstr", e.translation))
    for e in obsolete:
        out.append("\n")
        for c in e.comments:
            out.append(f"# {c}".rstrip() + "\n")
        block = ""
        if e.context:
            block += _po_string("msgctxt", e.context)
        block += _po_string("msgid", e.source) + _po_string("msgstr", e.translation)
        out.extend("#~ " + line + "\n" for line in block.splitlines())
    return "".join(out)


@dataclass
class PoFile:
    header: str
    header_comments: list
    entries: list  # active entries, header excluded
    obsolete: list


def read_po(text, path):
    """The entries of a .po file. Obsolete (#~) entries are kept apart; a
    msgid_plural or a broken entry is an error, as the game has no plurals."""
    entries = []
    obsolete = []
    header = None
    header_comments = []

    def fresh():
        return {"comments": [], "refs": [], "flags": set(), "fields": {}, "line": 0, "last": None}

    cur = fresh()
    obsolete_lines = []

    def finish(lineno):
        nonlocal header, cur
        f = cur["fields"]
        if not f and not cur["comments"] and not cur["refs"] and not cur["flags"]:
            cur = fresh()
            return
        if "msgid" not in f or "msgstr" not in f:
            raise CatalogueError(f"{path}:{cur['line'] or lineno}: an entry without msgid or msgstr")
        if f["msgid"] == "" and "msgctxt" not in f:
            if header is not None:
                raise CatalogueError(f"{path}:{cur['line']}: a second header")
            header = f["msgstr"]
            header_comments.extend(cur["comments"])
        else:
            entries.append(Entry(f.get("msgctxt", ""), f["msgid"], cur["refs"], f["msgstr"],
                                 "fuzzy" in cur["flags"], cur["comments"], cur["line"]))
        cur = fresh()

    lines = text.splitlines()
    for n, raw in enumerate(lines, 1):
        line = raw.strip()
        where = f"{path}:{n}"
        if line.startswith("#~"):
            # The translator's comments above an obsolete entry are its own.
            if not cur["fields"]:
                obsolete_lines.extend("# " + c for c in cur["comments"])
                cur = fresh()
            obsolete_lines.append(line[2:].strip())
            continue
        if not line:
            if obsolete_lines and obsolete_lines[-1]:
                obsolete_lines.append("")
            finish(n)
            continue
        if line.startswith("#"):
            if cur["fields"]:
                finish(n)
            if line.startswith("#:"):
                cur["refs"].extend(line[2:].split())
            elif line.startswith("#,"):
                cur["flags"].update(f.strip() for f in line[2:].split(","))
            elif line.startswith("#.") or line.startswith("#|"):
                pass
            else:
                cur["comments"].append(line[2:] if line.startswith("# ") else line[1:])
            continue
        m = re.fullmatch(r'(msgctxt|msgid|msgstr|msgid_plural|msgstr\[\d+\])\s+"(.*)"', line)
        if m:
            keyword = m.group(1)
            if keyword == "msgid_plural" or keyword.startswith("msgstr["):
                raise CatalogueError(f"{where}: plural forms are not used by the game")
            if keyword in cur["fields"] or (keyword == "msgctxt" and "msgid" in cur["fields"]):
                finish(n)
            if not cur["line"]:
                cur["line"] = n
            cur["fields"][keyword] = _po_unescape(m.group(2), where)
            cur["last"] = keyword
            continue
        m = re.fullmatch(r'"(.*)"', line)
        if m and cur["last"]:
            cur["fields"][cur["last"]] += _po_unescape(m.group(1), where)
            continue
        raise CatalogueError(f"{where}: cannot read this line")
    finish(len(lines) + 1)

    if obsolete_lines:
        old = read_po("\n".join(obsolete_lines), path + " (obsolete)")
        obsolete = old.entries
    seen = {}
    for e in entries:
        if e.key in seen:
            raise CatalogueError(f"{path}:{e.line}: the same text again (first at line {seen[e.key]})")
        seen[e.key] = e.line
    return PoFile(header or "", header_comments, entries, obsolete)


# Languages written in Cyrillic letters, in which Cyrillic is no leftover.
CYRILLIC_LANGUAGES = {"ru", "uk", "be", "bg", "sr", "mk", "kk", "ky", "tg", "mn"}


def problems_of(po, sources, path, language):
    """What keeps a translation from being finished: an entry missing, empty,
    fuzzy, with other placeholders than its source, with Russian left in it
    (in a language not written in Cyrillic), or one that matches no text of
    the game."""
    problems = []
    have = {e.key: e for e in po.entries}
    wanted = {e.key for e in sources}

    def name(key):
        context, source = key
        short = source if len(source) <= 50 else source[:50] + "…"
        return f'[{context}] "{short}"' if context else f'"{short}"'

    for e in sources:
        t = have.get(e.key)
        if t is None:
            problems.append(f"{path}: no entry for {name(e.key)}")
        elif not t.translation.strip():
            problems.append(f"{path}:{t.line}: empty translation of {name(e.key)}")
        elif t.fuzzy:
            problems.append(f"{path}:{t.line}: fuzzy translation of {name(e.key)}")
        else:
            if sorted(PLACEHOLDER.findall(t.translation)) != sorted(PLACEHOLDER.findall(e.source)):
                problems.append(f"{path}:{t.line}: placeholders differ from the source in {name(e.key)}")
            if CYRILLIC.search(t.translation) and language not in CYRILLIC_LANGUAGES:
                problems.append(f"{path}:{t.line}: Cyrillic left in the translation of {name(e.key)}")
    for t in po.entries:
        if t.key not in wanted:
            problems.append(f"{path}:{t.line}: {name(t.key)} matches no text of the game")
    return problems
