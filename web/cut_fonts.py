#!/usr/bin/env python3
"""Cuts the game's fonts to the glyphs it draws, as WOFF2 web fonts.

  cut_fonts.py OUT -- GLYPH COMMAND...

The glyph command (tools/game_glyphs) prints a line per face the browser is
given: its family, a tab, the characters drawn in it; then "@first-frame", a
tab and the family of each face a new game's first frame sets text in. Each is cut from the
file Debian ships it in, and a character that face lacks goes to the next
face that has it.
Writes OUT/<face>.woff2 and OUT/fonts.json, the list the page loads:
[{"family", "file", "unicodeRange", "firstFrame"}], in the order the page
should try them; the page waits for the first frame's faces only. Writes
OUT/unseen.ttf too, the blank face of the words only a screen reader reads.
Needs fontTools and, for WOFF2, Brotli (Debian's python3-fonttools and python3-brotli).
"""
import json
import os
import shutil
import struct
import subprocess
import sys

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables.DefaultTable import DefaultTable

# The faces the page names (web/web_fonts.h), as Debian
# ships them, each with the faces that stand in for a character it lacks:
# family, file, the package that brings it.
IPA_P_GOTHIC = ('IPAPGothic', '/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf', 'fonts-ipafont-gothic')
REGGAE_ONE = ('Reggae One', '/usr/share/fonts/truetype/reggae/ReggaeOne-Regular.ttf', 'fonts-reggae')
FACES = {
    'IPAPGothic': [IPA_P_GOTHIC],
    'Reggae One': [REGGAE_ONE],
}


def glyphs_by_kind(command):
    out = subprocess.run(command, check=True, capture_output=True).stdout.decode('utf-8')
    kinds = {}
    first = set()
    for line in out.splitlines():
        if not line.strip():
            continue
        kind, _, chars = line.partition('\t')
        if kind == '@first-frame':
            first.add(chars)
            continue
        if kind not in FACES:
            sys.exit('cut_fonts: the glyph command names a face with no file: %r' % kind)
        kinds[kind] = set(chars)
    if not kinds:
        sys.exit('cut_fonts: the glyph command printed no glyphs')
    if not first <= set(kinds):
        sys.exit('cut_fonts: the first frame draws in a face with no glyphs: %r' % sorted(first - set(kinds)))
    return kinds, first


def unicode_range(chars):
    """CSS's unicode-range, runs of code points joined."""
    codes = sorted(ord(c) for c in chars)
    runs = []
    for code in codes:
        if runs and code == runs[-1][1] + 1:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    return ', '.join('U+%X' % a if a == b else 'U+%X-%X' % (a, b) for a, b in runs)


def cut(source, chars, target):
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['*']  # kerning and the vertical forms stay as the face has them
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.hinting = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    subset.save_font(font, target, options)


def unseen_face(target):
    """A face of one blank glyph for every character of the Basic Multilingual
    Plane. The page sets the words said to a screen reader in it: they are
    laid out though never seen, and in a face lacking a character the browser
    would search the system's fonts for it, a long wait in the first layout.
    A cmap of format 13 maps the whole range to the one glyph in 12 bytes;
    the plane alone, as a browser reads what a face covers character by
    character."""
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(['.notdef', 'blank'])
    fb.setupCharacterMap({0x20: 'blank'})  # replaced below
    fb.setupGlyf({name: TTGlyphPen(None).glyph() for name in ('.notdef', 'blank')})
    fb.setupHorizontalMetrics({'.notdef': (500, 0), 'blank': (500, 0)})
    fb.setupHorizontalHeader(ascent=880, descent=-120)
    fb.setupNameTable({'familyName': 'pilora-unseen', 'styleName': 'Regular'})
    fb.setupOS2(sTypoAscender=880, sTypoDescender=-120, usWinAscent=880, usWinDescent=120)
    fb.setupPost()
    # One encoding record (Windows, Unicode full repertoire) and its subtable:
    # format, reserved, length, language, one group: first, last, glyph.
    subtable = struct.pack('>HHIII', 13, 0, 28, 0, 1) + struct.pack('>III', 0, 0xFFFF, 1)
    cmap = DefaultTable('cmap')
    cmap.data = struct.pack('>HHHHI', 0, 1, 3, 10, 12) + subtable
    fb.font['cmap'] = cmap
    fb.font.save(target)


def main(argv):
    if '--' not in argv or argv.index('--') != 2:
        sys.exit(__doc__)
    out = argv[1]
    kinds, first = glyphs_by_kind(argv[3:])

    # What each face draws: the characters of its kinds that no earlier face of
    # the same kind has.
    wanted = {}
    first_files = set()
    for kind, chars in kinds.items():
        left = set(chars)
        for family, path, package in FACES[kind]:
            if not os.path.isfile(path):
                sys.exit('cut_fonts: %s is missing (Debian package %s)' % (path, package))
            cmap = TTFont(path, lazy=True).getBestCmap()
            has = {c for c in left if ord(c) in cmap}
            if has:
                wanted.setdefault((family, path), set()).update(has)
                if kind in first:
                    first_files.add((family, path))
            left -= has
        if left:
            print('cut_fonts: no face of %s has %s; the browser draws them with its own fonts'
                  % (kind, ''.join(sorted(left))))

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    fonts = []
    order = [face[0] for kind in FACES.values() for face in kind]
    for (family, path), chars in sorted(wanted.items(), key=lambda item: order.index(item[0][0])):
        name = family.lower().replace(' ', '-') + '.woff2'
        cut(path, chars, os.path.join(out, name))
        fonts.append({'family': family, 'file': 'fonts/' + name, 'unicodeRange': unicode_range(chars),
                      'firstFrame': (family, path) in first_files})
        print('cut_fonts: %s: %d characters of %s, %d bytes'
              % (name, len(chars), os.path.basename(path), os.path.getsize(os.path.join(out, name))))
    unseen_face(os.path.join(out, 'unseen.ttf'))
    with open(os.path.join(out, 'fonts.json'), 'w', encoding='utf-8') as f:
        json.dump(fonts, f, ensure_ascii=False, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main(sys.argv)
