#!/usr/bin/python3
"""Turns every <text> element of the given SVG files into an outline <path>,
so that the picture no longer depends on the fonts of the machine drawing it.

    tools/outline-text.py assets/*.svg

A one-off tool, run by hand (needs python3-fonttools and the fonts the text
asks for); the build never runs it. Each caption is laid out the way Qt's SVG
module lays it out: glyph advances unhinted at font-size pixels, the font's
pair kerning for the text's script, runs of white space collapsed, the
baseline at y and text-anchor against the summed advances. Qt's SVG module
ignores letter-spacing, so this tool ignores it too and the pictures stay as
the game has always drawn them (--letter-spacing adds it between letters).
A comment before each path keeps the words.
"""

import re
import subprocess
import sys
from xml.sax.saxutils import unescape

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

TEXT = re.compile(r'<text\b([^>]*)>([^<]*)</text>', re.S)
ATTRIBUTE = re.compile(r'([\w:-]+)\s*=\s*"([^"]*)"')
# Attributes that only say how to lay out the words; all others are carried
# over to the path as they are.
LAYOUT = {'x', 'y', 'font-family', 'font-size', 'font-weight', 'font-style',
          'text-anchor', 'letter-spacing', 'word-spacing', 'xml:space'}


def number(value):
    text = f'{value:.3f}'.rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


class PathPen(BasePen):
    """Writes outlines as SVG path data in picture coordinates."""

    def __init__(self, glyph_set, origin, scale):
        super().__init__(glyph_set)
        self.origin = origin
        self.scale = scale
        self.commands = []

    def _point(self, pt):
        return (number(self.origin[0] + pt[0] * self.scale) + ',' +
                number(self.origin[1] - pt[1] * self.scale))

    def _moveTo(self, pt):
        self.commands.append('M' + self._point(pt))

    def _lineTo(self, pt):
        self.commands.append('L' + self._point(pt))

    def _qCurveToOne(self, pt1, pt2):
        self.commands.append('Q' + self._point(pt1) + ' ' + self._point(pt2))

    def _curveToOne(self, pt1, pt2, pt3):
        self.commands.append('C' + ' '.join(self._point(p) for p in (pt1, pt2, pt3)))

    def _closePath(self):
        self.commands.append('Z')

    _endPath = _closePath


class Font:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyph_set = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font['head'].unitsPerEm
        self.advances = self.font['hmtx'].metrics

    def kerning_lookups(self, script):
        if 'GPOS' not in self.font:
            return []
        table = self.font['GPOS'].table
        records = {r.ScriptTag: r.Script for r in table.ScriptList.ScriptRecord}
        found = records.get(script) or records.get('DFLT')
        if found is None or found.DefaultLangSys is None:
            return []
        lookups = []
        for index in found.DefaultLangSys.FeatureIndex:
            feature = table.FeatureList.FeatureRecord[index]
            if feature.FeatureTag == 'kern':
                lookups += feature.Feature.LookupListIndex
        return [table.LookupList.Lookup[i] for i in sorted(set(lookups))]

    def pair_adjustment(self, lookups, left, right):
        """The first x-advance adjustment a pair-positioning lookup gives."""
        total = 0
        for lookup in lookups:
            for sub in lookup.SubTable:
                kind = lookup.LookupType
                if kind == 9:
                    kind, sub = sub.ExtensionLookupType, sub.ExtSubTable
                if kind != 2:
                    continue
                if left not in sub.Coverage.glyphs:
                    continue
                value = None
                if sub.Format == 1:
                    pair_set = sub.PairSet[sub.Coverage.glyphs.index(left)]
                    for record in pair_set.PairValueRecord:
                        if record.SecondGlyph == right:
                            value = record.Value1
                            break
                    else:
                        continue
                else:
                    class1 = sub.ClassDef1.classDefs.get(left, 0)
                    class2 = sub.ClassDef2.classDefs.get(right, 0)
                    value = sub.Class1Record[class1].Class2Record[class2].Value1
                total += getattr(value, 'XAdvance', 0) or 0
                break  # a lookup applies its first matching subtable only
        return total


def font_file(family, bold, italic):
    style = ('Bold ' if bold else '') + ('Oblique' if italic else '')
    pattern = f'{family}:weight={200 if bold else 80}:slant={100 if italic else 0}'
    out = subprocess.run(['fc-match', '-f', '%{family}\n%{file}', pattern],
                         check=True, capture_output=True, text=True).stdout
    found_family, path = out.split('\n', 1)
    if family not in found_family.split(','):
        sys.exit(f'outline-text: no font "{family}" {style}on this machine (got {found_family})')
    return path


def script_of(text):
    for ch in text:
        code = ord(ch)
        if 0x0400 <= code <= 0x052F:
            return 'cyrl'
        if ch.isalpha() and code < 0x0250:
            return 'latn'
    return 'DFLT'


def outline(attributes, words, fonts, spaced):
    a = dict(ATTRIBUTE.findall(attributes))
    for name in a:
        if name in ('dx', 'dy', 'rotate', 'textLength', 'lengthAdjust') or name.startswith('style'):
            sys.exit(f'outline-text: cannot lay out a <text> with {name}')
    family = a.get('font-family', '').strip('\'" ')
    bold = a.get('font-weight', 'normal') in ('bold', 'bolder', '600', '700', '800', '900')
    italic = a.get('font-style', 'normal') in ('italic', 'oblique')
    key = (family, bold, italic)
    if key not in fonts:
        fonts[key] = Font(font_file(*key))
    font = fonts[key]
    size = float(a['font-size'])
    scale = size / font.units
    text = ' '.join(unescape(words, {'&quot;': '"', '&apos;': "'"}).split())

    glyphs = []
    for ch in text:
        if ord(ch) not in font.cmap:
            sys.exit(f'outline-text: "{ch}" is not in {family}')
        glyphs.append(font.cmap[ord(ch)])
    lookups = font.kerning_lookups(script_of(text))
    pens = []
    pen_x = 0
    for i, glyph in enumerate(glyphs):
        pens.append(pen_x)
        pen_x += font.advances[glyph][0]
        if i + 1 < len(glyphs):
            pen_x += font.pair_adjustment(lookups, glyph, glyphs[i + 1])
            if spaced:
                pen_x += float(a.get('letter-spacing', '0').removesuffix('px')) / scale
    width = pen_x * scale
    x = float(a.get('x', 0))
    y = float(a.get('y', 0))
    anchor = a.get('text-anchor', 'start')
    if anchor == 'middle':
        x -= width / 2
    elif anchor == 'end':
        x -= width

    commands = []
    for glyph, offset in zip(glyphs, pens):
        pen = PathPen(font.glyph_set, (x + offset * scale, y), scale)
        font.glyph_set[glyph].draw(pen)
        commands += pen.commands
    kept = ''.join(f' {name}="{value}"' for name, value in ATTRIBUTE.findall(attributes)
                   if name not in LAYOUT)
    return f'<!-- caption: {text} -->\n<path{kept} d="{"".join(commands)}"/>'


def main(paths):
    spaced = '--letter-spacing' in paths
    paths = [p for p in paths if p != '--letter-spacing']
    fonts = {}
    for path in paths:
        with open(path, encoding='utf-8') as f:
            source = f.read()
        result = TEXT.sub(lambda m: outline(m.group(1), m.group(2), fonts, spaced), source)
        if '<text' in result:
            sys.exit(f'outline-text: {path} has a <text> this tool cannot read')
        if result != source:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(result)
            print(path)


if __name__ == '__main__':
    main(sys.argv[1:])
