#!/usr/bin/env python3
"""Lays out the game's site afresh:
make_site.py --root SRC --program PROGRAM --out SITE --version V [--songs DIR]

PROGRAM holds the program (pilora.js, pilora.wasm) and the cut fonts
(fonts/, with fonts.json and the blank face unseen.ttf, which page.js
carries inside it); SITE gets them with the page, the pictures (each
also in copies of other widths, which the page draws where the screen shows
it at about that width), the icons, the sounds, the read-me as a UTF-8 page, the web app
manifest and the service worker, whose store is named after the version and a
digest of every file, so any change to the site is a new version to a browser
that has the old one.

The files that never change under their name carry a digest of their content
in it ("page.1f2e3d4c5b.js"), so a host may keep them for a year; the page
(index.html), the worker, the manifest, the read-me and the icons keep their
names. Each text file also gets a Brotli (.br) and a gzip (.gz) copy, which a
host sends to a browser that takes them (web/serve.py does).
"""
import argparse
import base64
import gzip
import hashlib
import html
import io
import json
import os
import shutil
import subprocess
import sys

import brotli
from PIL import Image

# The read-me of each language, as the page the game opens for it
# (web/web_host.cpp), and the page's words in that language.
READMES = [('ja', 'お読みください.txt', 'readme.html'), ('en', 'README-en.txt', 'readme-en.html')]
MANIFESTS = {
    'ja': ('manifest.webmanifest', '積み重なった画像を獲得してポイントを増やそう'),
    'en': ('manifest-en.webmanifest', "Take the stacked pictures to score points, but don't let any fall"),
}
# The browser fetches the one nearest its own icon size (144 px for Chrome on
# a desktop; on a phone, the launcher's, often 192) and decodes it on the
# page's thread while the page starts: offered no 144 px one, Chrome took the
# 256 px one, and decoding it took longer than any task after the first frame
# but the canvas's commit.
MANIFEST_ICONS = [48, 64, 128, 144, 192, 256, 512]
# The site's icons: the tab's (index.html asks for the 32 px one) and the manifest's.
ICONS = [32] + MANIFEST_ICONS
# The smaller copies of each picture, as parts of its plain file's width: a
# tile on a phone is a fifth of its plain file, which would otherwise be
# fetched, decoded and shrunk whole for every tile.
SMALLER = [0.25, 0.375, 0.5, 0.75]
# And between the plain file and the @2x one, for a picture drawn a little
# larger than its plain file (the background on a desktop's screen).
BETWEEN = [1.25, 1.5]
SMALLER_QUALITY = 85
# Text files sent compressed, where that is smaller.
COMPRESSED = ('.js', '.wasm', '.css', '.html', '.webmanifest', '.json', '.svg', '.txt')
DIGEST_LENGTH = 10


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def content_named(path, data):
    """path with a digest of data before its extension."""
    stem, ext = os.path.splitext(path)
    return '%s.%s%s' % (stem, hashlib.sha256(data).hexdigest()[:DIGEST_LENGTH], ext)


def smaller_copy(source, width, height):
    with Image.open(io.BytesIO(source)) as image:
        image = image.convert('RGB').resize((width, height), Image.LANCZOS)
        out = io.BytesIO()
        image.save(out, 'JPEG', quality=SMALLER_QUALITY, optimize=True)
        return out.getvalue()


def fill(text, blanks):
    for blank, value in blanks.items():
        if blank not in text:
            sys.exit('make_site: no %s to fill' % blank)
        text = text.replace(blank, value)
    return text


def readme_page(text, lang, title):
    """The read-me as a page of its own: UTF-8 said three ways (the server's
    type, the byte order's absence, the meta tag), so no browser guesses."""
    if text.startswith('\ufeff'):
        text = text[1:]
    return ('<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            '<title>%s</title>\n<style>\n'
            'body { margin: 1.5em; background: #ffffc0; color: #000; }\n'
            'pre { white-space: pre-wrap; font-family: "IPAPGothic", "Noto Sans CJK JP", sans-serif;'
            ' font-size: 16px; line-height: 1.6; }\n'
            '</style>\n</head>\n<body>\n<pre>%s</pre>\n</body>\n</html>\n'
            % (lang, html.escape(title), html.escape(text)))


def manifest(version, lang):
    return json.dumps({
        'name': 'pilora',
        'short_name': 'pilora',
        'description': MANIFESTS[lang][1],
        'lang': lang,
        'id': './',
        'start_url': './',
        'scope': './',
        'display': 'fullscreen',
        'orientation': 'any',
        'background_color': '#ffffc0',
        'theme_color': '#ffffc0',
        'version': version,
        'icons': [{'src': 'images/icon-%d.png' % size, 'sizes': '%dx%d' % (size, size),
                   'type': 'image/png', 'purpose': 'any'} for size in MANIFEST_ICONS],
    }, ensure_ascii=False, indent=2) + '\n'


def digest(files, templates):
    h = hashlib.sha256()
    for path in sorted(files):
        h.update(path.encode() + b'\0')
        h.update(files[path])
    for text in templates:
        h.update(text.encode())
    return h.hexdigest()[:12]


def compressed_copies(files):
    """The .br and .gz copies of the text files, where smaller."""
    copies = {}
    for path, data in files.items():
        if not path.endswith(COMPRESSED):
            continue
        br = brotli.compress(data, quality=11)
        gz = gzip.compress(data, compresslevel=9, mtime=0)
        if len(br) < len(data):
            copies[path + '.br'] = br
        if len(gz) < len(data):
            copies[path + '.gz'] = gz
    return copies


def write_site(out, files):
    """SITE holds exactly `files`: what an earlier layout left is gone."""
    if os.path.isdir(out):
        for name in os.listdir(out):
            target = os.path.join(out, name)
            if os.path.isdir(target) and not os.path.islink(target):
                shutil.rmtree(target)
            else:
                os.remove(target)
    for path, data in files.items():
        target = os.path.join(out, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, 'wb') as f:
            f.write(data)


def minified(script, name):
    """A script as the site sends it, minified by web/minify.cjs (Debian's
    node-terser, found where Debian puts node's modules)."""
    node = shutil.which('node')
    if node is None:
        sys.exit('make_site: node is needed to minify %s' % name)
    env = dict(os.environ)
    env['NODE_PATH'] = os.pathsep.join(p for p in (env.get('NODE_PATH'), '/usr/share/nodejs') if p)
    done = subprocess.run([node, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'minify.cjs')],
                          input=script, capture_output=True, env=env)
    if done.returncode != 0:
        sys.exit('make_site: %s could not be minified (is node-terser installed?): %s'
                 % (name, done.stderr.decode('utf-8', 'replace').strip()))
    return done.stdout


def copy_for(copies, width):
    """The copy of a picture the page draws `width` pixels wide with: the
    smallest at least that wide, else the widest (copyFor in page.js)."""
    for w, path in copies:
        if w >= width:
            return path
    return copies[-1][1]


def picture_preloads(listed, pictures):
    """Links that have a phone of a listed size fetch its first frame's
    pictures beside the program, as images of a low priority (page.js takes
    them with image elements); each only where the window is that size,
    so no other window fetches what it will not draw. `listed` is
    tools/first_pictures' output: a line per window, "412x823@1.75", then a
    tab, a file and the width it is drawn at for each picture."""
    windows = {}  # the site's file -> the media queries of the windows that draw it
    for line in listed.splitlines():
        if not line.strip():
            continue
        size, *drawn = line.split('\t')
        width, rest = size.split('x')
        height, ratio = rest.split('@')
        media = '(width: %dpx) and (height: %dpx) and (resolution: %gdppx)' % (int(width), int(height), float(ratio))
        for picture in drawn:
            name, drawn_width = picture.rsplit(' ', 1)
            if name not in pictures:
                sys.exit('make_site: the first frame draws %s, which the site lacks' % name)
            path = copy_for(pictures[name], int(drawn_width))
            windows.setdefault(path, [])
            if media not in windows[path]:
                windows[path].append(media)
    return ''.join('\n<link rel="preload" href="%s" as="image" fetchpriority="low" media="%s">'
                   % (html.escape(path), html.escape(', '.join(media)))
                   for path, media in sorted(windows.items()))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', required=True)
    parser.add_argument('--program', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--version', required=True)
    parser.add_argument('--songs', help='folder of the songs as the page plays them')
    parser.add_argument('--first-pictures',
                        help='the pictures first frames show in windows of given sizes (tools/first_pictures)')
    parser.add_argument('--stamp', help='touched when done')
    args = parser.parse_args(argv[1:])
    root, program, out = args.root, args.program, args.out
    page_dir = os.path.join(root, 'web', 'page')

    for name in ('pilora.js', 'pilora.wasm', 'fonts/fonts.json', 'fonts/unseen.ttf'):
        if not os.path.isfile(os.path.join(program, name)):
            sys.exit('make_site: %s/%s is missing: build the program and the fonts first' % (program, name))

    files = {}  # the site's path -> its bytes
    names = {}  # a content-named file's plain path -> its path in the site

    def put_named(path, data):
        names[path] = content_named(path, data)
        files[names[path]] = data
        return names[path]

    put_named('pilora.wasm', read(os.path.join(program, 'pilora.wasm')))
    put_named('pilora.js', minified(read(os.path.join(program, 'pilora.js')), 'pilora.js'))
    with open(os.path.join(program, 'fonts', 'fonts.json'), encoding='utf-8') as f:
        fonts = json.load(f)
    for font in fonts:
        font['name'] = font['file']  # what the page says when it fails
        font['file'] = put_named(font['file'], read(os.path.join(program, font['file'])))
    unseen_face = base64.b64encode(read(os.path.join(program, 'fonts', 'unseen.ttf'))).decode('ascii')

    # Every picture file the board may name, plain and @2x (the committed
    # JPEGs), and the smaller copies of each, made from the @2x file. The page
    # learns, for each file, every copy no wider than it, smallest first.
    images = os.path.join(root, 'assets', 'images')
    pictures = {}
    jpegs = sorted(name for name in os.listdir(images) if name.endswith('.jpg'))
    for name in jpegs:
        put_named('images/' + name, read(os.path.join(images, name)))
    for name in jpegs:
        if '@2x' in name:
            continue
        stem = name[:-len('.jpg')]
        plain = read(os.path.join(images, name))
        double_name = stem + '@2x.jpg'
        source = read(os.path.join(images, double_name)) if double_name in jpegs else plain
        with Image.open(io.BytesIO(plain)) as image:
            width, height = image.size
        copies = []
        for part in SMALLER:
            w, h = round(width * part), round(height * part)
            copies.append([w, put_named('images/%s-%d.jpg' % (stem, w), smaller_copy(source, w, h))])
        copies.append([width, names['images/' + name]])
        pictures[name] = copies
        if double_name in jpegs:
            larger = []
            for part in BETWEEN:
                w, h = round(width * part), round(height * part)
                larger.append([w, put_named('images/%s-%d.jpg' % (stem, w), smaller_copy(source, w, h))])
            pictures[double_name] = copies + larger + [[2 * width, names['images/' + double_name]]]
    for size in ICONS:
        name = 'images/icon-%d.png' % size
        files[name] = read(os.path.join(images, 'icon-%d.png' % size))
    sounds = {'lose3.mp3': os.path.join(root, 'assets', 'sounds', 'lose3.mp3')}
    if args.songs:
        for name in sorted(os.listdir(args.songs)):
            if name.endswith('.mp3'):
                sounds[name] = os.path.join(args.songs, name)
    for name, path in sorted(sounds.items()):
        put_named('sounds/' + name, read(path))

    for lang, readme_name, page in READMES:
        with open(os.path.join(root, 'assets', 'readme', readme_name), encoding='utf-8') as f:
            files[page] = readme_page(f.read(), lang, readme_name.rsplit('.', 1)[0]).encode('utf-8')
    for lang, (name, _) in MANIFESTS.items():
        files[name] = manifest(args.version, lang).encode('utf-8')

    with open(os.path.join(page_dir, 'page.js'), encoding='utf-8') as f:
        page_js = f.read()
    with open(os.path.join(page_dir, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    sound_names = {path: site_path for path, site_path in names.items() if path.startswith('sounds/')}
    with open(os.path.join(page_dir, 'fetch.js'), encoding='utf-8') as f:
        put_named('fetch.js', f.read().encode('utf-8'))
    put_named('page.js', minified(fill(page_js, {
        '__PILORA_VERSION__': args.version,
        '__PILORA_FONTS__': json.dumps(fonts, ensure_ascii=False),
        '__PILORA_UNSEEN_FACE__': json.dumps(unseen_face),
        '__PILORA_PROGRAM__': json.dumps(names['pilora.wasm']),
        '__PILORA_FETCHER__': json.dumps(names['fetch.js']),
        '__PILORA_PICTURES__': json.dumps(pictures, sort_keys=True),
        '__PILORA_SOUNDS__': json.dumps(sound_names, sort_keys=True),
    }).encode('utf-8'), 'page.js'))
    with open(os.path.join(page_dir, 'pilora.css'), encoding='utf-8') as f:
        style = f.read()

    with open(os.path.join(page_dir, 'index.html'), encoding='utf-8') as f:
        index = f.read()
    # The first frame's fonts are fetched with the program, not after the
    # page's script asks; the others only after the first frame.
    preloads = '\n'.join('<link rel="preload" href="%s" as="font" type="font/woff2" crossorigin>'
                         % html.escape(font['file']) for font in fonts if font.get('firstFrame', True))
    # The first frame's pictures, where the window is of a size listed, asked
    # for after the scripts and at a low priority: on a slow line the program
    # and the page's own script, which every step of the start waits for,
    # come first, and the program starts while the pictures come.
    pictures_first = ''
    if args.first_pictures:
        with open(args.first_pictures, encoding='utf-8') as f:
            pictures_first = picture_preloads(f.read(), pictures)
    files['index.html'] = fill(index, {
        '<!--@FONT_PRELOADS@-->': preloads,
        '\n<!--@PICTURE_PRELOADS@-->': pictures_first,
        # The style sheet is in the page: fetched apart, it held up the first paint.
        '<link rel="stylesheet" href="pilora.css">': '<style>\n%s</style>' % style,
        'href="pilora.wasm"': 'href="%s"' % names['pilora.wasm'],
        'src="pilora.js"': 'src="%s"' % names['pilora.js'],
        'src="page.js"': 'src="%s"' % names['page.js'],
    }).encode('utf-8')

    # The page itself is asked for as the folder and as index.html.
    listed = sorted(files)
    store = 'pilora-%s-%s' % (args.version, digest(files, [worker]))
    files['sw.js'] = fill(worker, {'__PILORA_STORE__': store,
                                   '__PILORA_FILES__': json.dumps(['./'] + listed, indent=2)}).encode('utf-8')
    files.update(compressed_copies(files))
    write_site(out, files)
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write(store + '\n')
    print('make_site: %s, %d files, store %s' % (out, len(listed) + 1, store))


if __name__ == '__main__':
    main(sys.argv)
