"""The catalogue tools on small source trees: what extract-texts.py finds in
C++, what its --check reports, how it keeps a translation in line, and the
table po-to-cpp.py makes. Run: python3 -m unittest tests/tools/test_catalogue.py
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import pocatalogue as pc  # noqa: E402

WORDS = r'''
// комментарий: "не текст"
namespace obj {
inline constexpr Text cell{"place", "камера"};
inline constexpr Text camera{"object", "камера"};
}
constexpr Text kLong{"",
    "Гракс сказал: \"стой\"\n" "и "
    "ушёл."};  /* "и это не текст" */
constexpr Text kEscapes[] = {{"", "\x41\101\u0416"}, {"spoken", "%1 и %2"}};
const HeroBlow kRows[] = {{head, head, 6, 4, {"", "Удар."}, kMiss}};
struct Picture { const char* control; Text words; };
const Picture kPictures[] = {{"picMutant", {"", "Удар."}}};
'''

OTHER = r'''
constexpr Text kMore{"", "Ещё."};
'''


def tree(files):
    root = Path(tempfile.mkdtemp())
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return root


def extract_texts(root, *args):
    return subprocess.run([sys.executable, str(TOOLS / "extract-texts.py"), "--root", str(root), *args],
                          capture_output=True, text=True)


def translate(po_text, translations):
    po = pc.read_po(po_text, "en.po")
    for e in po.entries:
        e.translation = translations.get(e.source, "")
    return pc.write_po(po.entries, po.header, po.header_comments, po.obsolete)


ENGLISH = {"камера": "cell", "Гракс сказал: \"стой\"\nи ушёл.": "Grax said “halt”\nand left.",
           "AAЖ": "AAZh", "%1 и %2": "%1 and %2", "Удар.": "A blow.", "Ещё.": "More."}


class Extraction(unittest.TestCase):
    def test_texts_are_found_joined_and_decoded(self):
        root = tree({"world/words.h": WORDS, "world/a.cpp": OTHER, "engine/b.cpp": "int x;\n"})
        entries = pc.extract(root)
        self.assertEqual([e.key for e in entries], [
            ("", "Ещё."),
            ("place", "камера"), ("object", "камера"),
            ("", "Гракс сказал: \"стой\"\nи ушёл."),
            ("", "AAЖ"), ("spoken", "%1 и %2"), ("", "Удар."),
        ])
        self.assertEqual(entries[0].references, ["world/a.cpp"])
        # One entry for a text written twice, one reference for its file.
        self.assertEqual(entries[-1].references, ["world/words.h"])

    def test_russian_outside_a_text_is_an_error(self):
        root = tree({"world/x.cpp": 'const char* kWord = "слово";\nconstexpr Text k{"", "да"};\n'})
        with self.assertRaises(pc.CatalogueError) as caught:
            pc.extract(root)
        self.assertIn("world/x.cpp:1", str(caught.exception))

    def test_a_po_file_reads_back_what_was_written(self):
        entries = [pc.Entry("ctx", "a \"quoted\"\nline " * 12, ["world/a.cpp"], "перевод\n", True, ["note"])]
        po = pc.read_po(pc.write_po(entries, "Language: en\n", ["top"]), "x.po")
        self.assertEqual(po.header, "Language: en\n")
        self.assertEqual(po.header_comments, ["top"])
        (e,) = po.entries
        self.assertEqual((e.context, e.source, e.translation, e.fuzzy, e.comments, e.references),
                         ("ctx", "a \"quoted\"\nline " * 12, "перевод\n", True, ["note"], ["world/a.cpp"]))


class Check(unittest.TestCase):
    def setUp(self):
        self.root = tree({"world/words.h": WORDS, "world/a.cpp": OTHER, "po/en.po": 'msgid ""\nmsgstr "Language: en\\n"\n'})
        self.assertEqual(extract_texts(self.root).returncode, 0)
        self.en = self.root / "po" / "en.po"
        self.en.write_text(translate(self.en.read_text(encoding="utf-8"), ENGLISH), encoding="utf-8")

    def check(self):
        run = extract_texts(self.root, "--check")
        return run.returncode, run.stderr

    def edit_en(self, old, new):
        text = self.en.read_text(encoding="utf-8")
        self.assertIn(old, text)
        self.en.write_text(text.replace(old, new, 1), encoding="utf-8")

    def test_a_finished_catalogue_passes(self):
        self.assertEqual(self.check(), (0, ""))

    def test_each_fault_is_reported(self):
        cases = {
            "stale pot": (lambda: (self.root / "world/a.cpp").write_text(OTHER + 'constexpr Text k2{"", "Новое."};\n',
                                                                         encoding="utf-8"),
                          "po/grax.pot is out of date"),
            "empty": (lambda: self.edit_en('msgstr "More."', 'msgstr ""'), 'empty translation of "Ещё."'),
            "fuzzy": (lambda: self.edit_en('msgid "Ещё."', '#, fuzzy\nmsgid "Ещё."'), 'fuzzy translation of "Ещё."'),
            "missing": (lambda: self.edit_en('#: world/a.cpp\nmsgid "Ещё."\nmsgstr "More."\n', ''), 'no entry for "Ещё."'),
            "no such text": (lambda: self.edit_en('msgid "Ещё."', 'msgid "Ещё!"'), '"Ещё!" matches no text'),
            "placeholder": (lambda: self.edit_en('"%1 and %2"', '"%1 and %1"'), "placeholders differ"),
            "Russian left": (lambda: self.edit_en('"A blow."', '"A удар."'), "Cyrillic left"),
            "context": (lambda: self.edit_en('msgctxt "object"', 'msgctxt "objekt"'), 'no entry for [object] "камера"'),
        }
        for name, (spoil, message) in cases.items():
            with self.subTest(name):
                self.setUp()
                spoil()
                status, errors = self.check()
                self.assertEqual(status, 1, errors)
                self.assertIn(message, errors)

    def test_an_update_keeps_translations_and_sets_aside_what_is_gone(self):
        self.edit_en('msgid "Ещё."', '# a translator\'s note\nmsgid "Ещё."')
        (self.root / "world/a.cpp").write_text('constexpr Text k2{"", "Новое."};\n', encoding="utf-8")
        self.assertEqual(extract_texts(self.root).returncode, 0)
        po = pc.read_po(self.en.read_text(encoding="utf-8"), "en.po")
        by_source = {e.source: e for e in po.entries}
        self.assertEqual(by_source["Новое."].translation, "")
        self.assertEqual(by_source["камера"].translation, "cell")
        self.assertEqual([(e.source, e.translation, e.comments) for e in po.obsolete],
                         [("Ещё.", "More.", ["a translator's note"])])
        status, errors = self.check()
        self.assertEqual(status, 1)
        self.assertEqual(errors.strip().splitlines(), ['po/en.po:' + str(by_source["Новое."].line)
                                                       + ': empty translation of "Новое."'])
        # The text comes back: so does its translation.
        (self.root / "world/a.cpp").write_text(OTHER, encoding="utf-8")
        self.assertEqual(extract_texts(self.root).returncode, 0)
        self.assertEqual(self.check(), (0, ""))


class Table(unittest.TestCase):
    def test_the_table_holds_finished_entries_sorted_and_escaped(self):
        root = tree({})
        po = pc.write_po([pc.Entry("", "б", [], "b"), pc.Entry("", "а\\\"?\n", [], "a \\ \"q\"?\n\t"),
                          pc.Entry("x", "а\\\"?\n", [], "ax"), pc.Entry("", "в", [], "", False),
                          pc.Entry("", "г", [], "g", True)], "Language: en\n")
        (root / "en.po").write_text(po, encoding="utf-8")
        out = root / "catalogues.cpp"
        run = subprocess.run([sys.executable, str(TOOLS / "po-to-cpp.py"), str(out), str(root / "en.po")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        code = out.read_text(encoding="utf-8")
        strings = [t[1].text for t in pc._tokens(code, "catalogues.cpp") if t[0] == "str"]
        # Rows of context, source, translation, then the language's name.
        self.assertEqual(strings, ["", "а\\\"?\n", "a \\ \"q\"?\n\t", "x", "а\\\"?\n", "ax", "", "б", "b", "en"])
        self.assertIn('{"en", k_en, 3}', code)


if __name__ == "__main__":
    unittest.main()
