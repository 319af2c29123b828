#!/usr/bin/env python3
"""Every line the game tells a listener, through a real speech server with
the desktop's own symbol tables: no symbol may be read out by name.

The replay tool plays each script in every language the game has and prints
what a screen reader is told after each command. Each distinct line goes,
whole, to a private speech-dispatcher (its own socket, configuration and
runtime folders) set as a screen reader sets it: punctuation "most", the
line's language, Debian's symbol tables for that language, the same table
files in the same order. Its only voice is a generic module whose
"synthesizer" is the shell's printf appending what reaches it to a file, so
the file holds exactly what a real voice would have been asked to say.

A word there that the line does not have (letters and digits; «дефис»,
«кавычка», "em dash", "semi") is a symbol named aloud. Every such line is
reported, with the words added, and the run fails. A word of the line that
does not arrive means the harness lost text and fails the run too.

A line is sent whole, a newline in it included: the game hands a screen
reader each line as one announcement, and the speech server gets it as one
utterance, its newlines plain whitespace (named only at the "char" level).

Before the game's lines, a check of the check: in each language a plain
line must come back unchanged, and the same words joined by a hyphen or an
em dash must be flagged, or the run fails.

usage: speech_symbols.py GRAX_REPLAY SCRIPT...
       speech_symbols.py --named OUT GRAX_REPLAY SCRIPT...
         writes the characters the tables name at "most" in each language,
         found by asking the server about every entry of the tables
Exits 77 (skipped) where speech-dispatcher, its generic module or a
language's symbol tables are missing.
"""

import collections
import difflib
import glob
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unicodedata

SKIP = 77
LOCALE_DATA = "/usr/share/speech-dispatcher/locale"
MODULE_DIRS = ["/usr/lib/speech-dispatcher-modules", "/usr/lib/*/speech-dispatcher-modules",
               "/usr/libexec/speech-dispatcher-modules"]
# The table files a desktop's speech server loads, in the order it loads them
# (Debian's speechd.conf, which Orca relies on).
TABLES = ["gender-neutral.dic", "font-variants.dic", "symbols.dic", "emojis.dic", "orca.dic", "orca-chars.dic"]
LEVEL = "most"  # Orca's default punctuation level
WAIT = 30.0  # seconds for the server to start or to answer; a loaded machine is slow

# Words: runs of letters and digits, as a voice reads them.
WORD = re.compile(r"[^\W_]+")


class HarnessError(Exception):
    pass


def words(text):
    return [w.casefold() for w in WORD.findall(text)]


def compare(sent, heard):
    """The words heard that the line does not have, and the line's words that
    were not heard, each as a Counter. The server reads a text in its
    compatibility form (NFKC: «№» as "No", «…» as "..."), so the line is
    compared in that form too: what is left is what the tables added."""
    said = collections.Counter(words(unicodedata.normalize("NFKC", sent)))
    got = collections.Counter(words(heard))
    return got - said, said - got


# --- what the game tells ---------------------------------------------------

def languages(replay):
    """The languages the replay tool plays in, from the `lang` line of its
    usage."""
    usage = subprocess.run([replay, "--help"], capture_output=True, encoding="utf-8", check=True).stdout
    found = re.search(r"^\s*lang\s+(\S+)", usage, re.M)
    if not found:
        raise HarnessError("the replay tool's usage lists no languages:\n" + usage)
    return found.group(1).split("|")


def unescape(told):
    r"""A `told: ` line back to the text: \n a newline, \\ a backslash."""
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), told)


def told_lines(replay, scripts, lang, scratch):
    """Every distinct line a listener is told while the scripts are played
    in `lang`, in the order first told. Each script has a save slot of its
    own."""
    lines = {}
    for script in scripts:
        config = tempfile.mkdtemp(prefix="config-", dir=scratch)
        with open(script, encoding="utf-8") as f:
            text = "lang %s\n%s" % (lang, f.read())
        run = subprocess.run([replay, "--told"], input=text, capture_output=True, encoding="utf-8",
                             env=dict(os.environ, XDG_CONFIG_HOME=config))
        if run.returncode != 0:
            raise HarnessError("%s in %s ended with status %d: %s" % (os.path.basename(script), lang, run.returncode,
                                                                     run.stderr.strip()))
        # Only a newline ends a line: a paragraph separator is part of one.
        told = [unescape(line[len("told: "):]) for line in run.stdout.split("\n") if line.startswith("told: ")]
        if not told:
            raise HarnessError("%s in %s: the replay tool told nothing" % (os.path.basename(script), lang))
        for line in told:
            lines.setdefault(line.strip(), None)
    lines.pop("", None)
    return list(lines)


# --- the speech server ---------------------------------------------------------

SPEECHD_CONF = """\
LogLevel 3
LogDir "{log}"
DefaultModule capture
AddModule "capture" "sd_generic" "capture.conf"
DefaultLanguage "{lang}"
SymbolsPreproc "char"
{tables}
# The module writes rather than plays; this only has to start without a
# sound server.
AudioOutputMethod "libao"
"""

# printf is bash's own: the module puts the text between the single quotes,
# each quote in it escaped, and nothing else runs. Chunks as long as any
# line and no sentence delimiter: each line reaches it whole, in one piece,
# never cut inside a character.
MODULE_CONF = """\
Debug 0
GenericExecuteSynth "printf %s '$DATA' >> {capture}"
GenericMaxChunkLength 1000000
GenericDelimiters ""
{languages}
DefaultVoice "capture"
"""


def generic_module():
    for pattern in MODULE_DIRS:
        for folder in sorted(glob.glob(pattern)):
            if os.access(os.path.join(folder, "sd_generic"), os.X_OK):
                return folder
    return None


class SpeechServer:
    """A private speech-dispatcher whose voice writes what it is given to a
    file, and one client connection to it."""

    def __init__(self, folder, langs):
        self.folder = folder
        self.capture = os.path.join(folder, "heard")
        self.log = os.path.join(folder, "log")
        self.proc = None
        self.sock = None
        self.stream = None
        self.lang = None
        self.langs = langs
        self.events = []

    def start(self, modules):
        conf = os.path.join(self.folder, "conf")
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(os.path.join(conf, "modules"))
        os.makedirs(runtime, 0o700)
        os.makedirs(self.log)
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(log=self.log, lang=self.langs[0],
                                        tables="\n".join('SymbolsPreprocFile "%s"' % t for t in TABLES)))
        voices = "".join('GenericLanguage "%s" "%s" "utf-8"\nAddVoice "%s" "MALE1" "capture"\n' % (l, l, l)
                         for l in self.langs)
        with open(os.path.join(conf, "modules", "capture.conf"), "w") as f:
            f.write(MODULE_CONF.format(capture=self.capture, languages=voices.rstrip("\n")))
        open(self.capture, "wb").close()
        path = os.path.join(runtime, "speechd.sock")
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=conf, HOME=self.folder)
        self.proc = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-m", modules,
                                      "-L", self.log, "-S", path, "-P", os.path.join(runtime, "pid")],
                                     env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(self.log, "stderr"), "w"))
        deadline = time.monotonic() + WAIT
        while True:
            if self.proc.poll() is not None:
                raise HarnessError("speech-dispatcher ended at start (status %d)" % self.proc.returncode)
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(path)
                break
            except OSError:
                self.sock.close()
                self.sock = None
                if time.monotonic() > deadline:
                    raise HarnessError("speech-dispatcher did not open its socket within %d s" % WAIT)
                time.sleep(0.05)
        self.sock.settimeout(WAIT)
        self.stream = self.sock.makefile("rwb")
        self.command("SET self CLIENT_NAME user:grax:speech-symbols")
        self.command("SET self PUNCTUATION " + LEVEL)
        self.command("SET self NOTIFICATION end on")
        self.command("SET self NOTIFICATION cancel on")

    def stop(self):
        if self.stream is not None:
            try:
                self.stream.write(b"QUIT\r\n")
                self.stream.flush()
            except OSError:
                pass
            self.stream.close()
            self.sock.close()
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def log_tail(self):
        out = []
        for name in sorted(os.listdir(self.log)):
            with open(os.path.join(self.log, name), errors="replace") as f:
                out.append("--- %s\n%s" % (name, "".join(f.readlines()[-15:])))
        return "\n".join(out)

    # SSIP: a reply is lines "NNN-..." ending with one "NNN ...". Events
    # (7NN: message id, client id, event) may come between a command and its
    # reply; they are kept for say().
    def block(self):
        lines = []
        while True:
            try:
                raw = self.stream.readline()
            except socket.timeout:
                raise HarnessError("speech-dispatcher did not answer within %d s" % WAIT)
            if not raw:
                raise HarnessError("speech-dispatcher closed the connection")
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            lines.append(line)
            if len(line) >= 4 and line[3] == " ":
                return lines

    def command(self, text, expect="2"):
        self.stream.write(text.encode() + b"\r\n")
        self.stream.flush()
        while True:
            lines = self.block()
            if not lines[-1].startswith("7"):
                break
            self.events.append(lines)
        if not lines[-1].startswith(expect):
            raise HarnessError("speech-dispatcher refused %r: %s" % (text, " / ".join(lines)))
        return lines

    def say(self, text, lang):
        """What reached the voice for `text` said in `lang`."""
        if lang != self.lang:
            self.command("SET self LANGUAGE " + lang)
            self.lang = lang
        start = os.path.getsize(self.capture)
        self.command("SPEAK", expect="230")
        # A line of the data (ended by CR LF) that starts with a dot is sent
        # with one more.
        data = ("." if text.startswith(".") else "") + text.replace("\r\n.", "\r\n..")
        queued = self.command(data + "\r\n.", expect="225")
        msg = queued[0][4:]
        while True:
            event = self.events.pop(0) if self.events else self.block()
            if event[0][4:] != msg:
                continue
            if event[-1][:3] == "702":
                break
            if event[-1][:3] == "703":
                raise HarnessError("speech-dispatcher cancelled %r" % text)
        with open(self.capture, "rb") as f:
            f.seek(start)
            heard = f.read()
        try:
            return heard.decode("utf-8")
        except UnicodeDecodeError as e:
            raise HarnessError("the voice got broken UTF-8 for %r: %s" % (text, e))


def missing_tables(lang):
    return not os.path.isfile(os.path.join(LOCALE_DATA, lang, "symbols.dic"))


# --- the check of the check --------------------------------------------------

def a_word(lines):
    for line in lines:
        for w in WORD.findall(line):
            if len(w) >= 3 and w.isalpha():
                return w
    raise HarnessError("no word of three letters in the told lines")


def self_check(server, lang, word):
    """A plain line comes back as it was sent; the same words joined by a
    hyphen or an em dash come back with a symbol's name added."""
    faults = []
    plain = "%s %s" % (word, word)
    heard = server.say(plain, lang)
    if heard != plain:
        faults.append("%s: %r came back as %r" % (lang, plain, heard))
    for joined in ("%s-%s" % (word, word), "%s \u2014 %s" % (word, word)):
        added, lost = compare(joined, server.say(joined, lang))
        if not added or lost:
            faults.append("%s: %r was not caught naming its symbol (added %s, lost %s)"
                          % (lang, joined, dict(added), dict(lost)))
    return faults


# --- the characters the tables name ---------------------------------------------

def table_entries(lang):
    """Every symbol the speech server's tables for `lang` define (the
    language's own, then the fallbacks it loads), each once."""
    seen = {}
    for folder in (lang, "en", "base"):
        for table in TABLES:
            path = os.path.join(LOCALE_DATA, folder, table)
            if not os.path.isfile(path):
                continue
            section = None
            with open(path, encoding="utf-8-sig") as f:
                for line in f:
                    line = line.rstrip("\n")
                    if line.endswith(":") and "\t" not in line and not line.startswith("#"):
                        section = line[:-1]
                        continue
                    if section != "symbols" or not line or line.startswith("#") or "\t" not in line:
                        continue
                    ident = line.split("\t")[0]
                    ident = {"\\0": "\0", "\\t": "\t", "\\n": "\n", "\\v": "\v", "\\f": "\f", "\\r": "\r",
                             "\\#": "#", "\\\\": "\\"}.get(ident, ident)
                    # The complex ones are contexts, probed below through their character.
                    if " " in ident.strip() and len(ident) > 1:
                        continue
                    # A NUL cannot be sent; invisible ones (a soft hyphen) are asked about too.
                    if ident and ident != "\0" and ident not in seen:
                        seen[ident] = table
    return seen


# Where a character may stand in a text, and how the probe shows it.
CONTEXTS = [("between words", "{w} {c} {w}"), ("in a word", "{w}{c}{w}"), ("after a word", "{w}{c} {w}"),
            ("before a word", "{w} {c}{w}"), ("at the end", "{w}{c}"), ("before a digit", "{w} {c}5")]


def named(server, lang, word):
    """Yields (symbol, what it is read as, where) for every table entry the
    server names at the level in `lang`. An emoji is named wherever it
    stands, and there are thousands: they are asked about last, and only
    between words."""
    entries = table_entries(lang)
    for symbol in sorted(entries, key=lambda s: entries[s] == "emojis.dic"):
        # The server reads a text in its compatibility form (NFKC): one that
        # becomes letters or digits there (™, №, ½) would run into the words
        # around it, so it is asked about between words only.
        alone = entries[symbol] == "emojis.dic" or WORD.search(unicodedata.normalize("NFKC", symbol))
        contexts = CONTEXTS[:1] if alone else CONTEXTS
        readings = collections.OrderedDict()
        for where, form in contexts:
            text = form.format(w=word, c=symbol)
            heard = server.say(text, lang)
            # Its compatibility form (™ as "TM", ² as "2") is no name.
            added, _ = compare(text, heard)
            if added:
                readings.setdefault(added_in_order(text, heard), []).append(where)
        for reading, where in readings.items():
            yield symbol, reading, [] if len(where) == len(contexts) else ["only " + ", ".join(where)]


def added_in_order(sent, heard):
    """The runs of words heard where the line has none, in order (the names
    as a listener hears them: «точка с запятой», "em dash")."""
    said, got = words(unicodedata.normalize("NFKC", sent)), words(heard)
    runs = difflib.SequenceMatcher(None, said, got, autojunk=False).get_opcodes()
    return ", ".join(" ".join(got[j1:j2]) for op, _, _, j1, j2 in runs if op in ("insert", "replace"))


def codepoints(symbol):
    return " ".join("U+%04X" % ord(c) for c in symbol)


# --- the run ----------------------------------------------------------------------

def main(argv):
    sys.stdout.reconfigure(encoding="utf-8")
    named_out = None
    if argv[:1] == ["--named"]:
        named_out, argv = argv[1], argv[2:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    replay, scripts = argv[0], argv[1:]

    if not shutil.which("speech-dispatcher"):
        print("skipped: speech-dispatcher is missing (make deps installs it)")
        return SKIP
    modules = generic_module()
    if modules is None:
        print("skipped: speech-dispatcher's generic module (sd_generic) is missing")
        return SKIP

    langs = languages(replay)
    checked = [l for l in langs if not missing_tables(l)]
    for lang in langs:
        if lang not in checked:
            print("skipped %s: no symbol tables in %s/%s" % (lang, LOCALE_DATA, lang))
    if not checked:
        return SKIP

    scratch = tempfile.mkdtemp(prefix="grax-speech-")
    server = SpeechServer(os.path.join(scratch, "speechd"), checked)
    try:
        lines = {lang: told_lines(replay, scripts, lang, scratch) for lang in checked}
        server.start(modules)

        faults = []
        for lang in checked:
            faults += self_check(server, lang, a_word(lines[lang]))
        if faults:
            print("FAIL: the harness does not catch a named symbol:\n  " + "\n  ".join(faults))
            return 1

        if named_out is not None:
            with open(named_out, "w", encoding="utf-8") as out:
                out.write("# The characters speech-dispatcher's own tables name at punctuation level %r,\n"
                          "# found by asking it: LANG, the character, its code points, what it is read as\n"
                          "# (and, when not everywhere, where).\n" % LEVEL)
                for lang in checked:
                    for symbol, reading, where in named(server, lang, a_word(lines[lang])):
                        shown = symbol if symbol.isprintable() and not unicodedata.category(symbol[0]).startswith(
                            ("Z", "C", "M")) else ""
                        out.write("%s\t%s\t%s\t%s%s\n" % (lang, shown, codepoints(symbol), reading,
                                                          "".join("\t(%s)" % w for w in where)))
                        out.flush()
            print("written: %s" % named_out)
            return 0

        offending = []
        for lang in checked:
            for line in lines[lang]:
                heard = server.say(line, lang)
                added, lost = compare(line, heard)
                if lost:
                    faults.append("%s: words of the line never reached the voice (%s): %r became %r"
                                  % (lang, ", ".join(sorted(lost)), line, heard))
                if added:
                    offending.append((lang, line, added, heard))
        for lang in checked:
            print("%s: %d distinct lines told, %d name a symbol" % (lang, len(lines[lang]),
                                                                      sum(1 for o in offending if o[0] == lang)))
        if faults:
            print("FAIL: the harness lost text:\n  " + "\n  ".join(faults))
        for lang, line, added, heard in offending:
            # As the replay tool writes it: one line, a newline in it as \n.
            shown = line.replace("\\", "\\\\").replace("\n", "\\n")
            print("\nNAMED %s: %s\n  added: %s\n  heard: %s" % (lang, shown, added_in_order(line, heard),
                                                                " ".join(heard.split())))
        if faults or offending:
            if offending:
                print("\nFAIL: %d lines have a symbol read out by name at punctuation level %r"
                      % (len(offending), LEVEL))
            return 1
        print("ok: no symbol is read by name in %s" % ", ".join(checked))
        return 0 if checked == langs else SKIP
    except HarnessError as e:
        print("FAIL: %s" % e)
        if server.proc is not None:
            print(server.log_tail())
        return 1
    finally:
        server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
