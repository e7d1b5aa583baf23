#!/usr/bin/env python3
"""Lays out the game's site: make_site.py --root SRC --out SITE --version V [--songs DIR]

SITE already holds the program (pilora.js, pilora.wasm) and the cut fonts
(fonts/, with fonts.json); this adds the page, the pictures, the icons, the
sounds, the read-me as a UTF-8 page, the web app manifest and the service
worker, whose store is named after the version and a digest of every file, so
any change to the site is a new version to a browser that has the old one.
"""
import argparse
import hashlib
import html
import json
import os
import shutil
import sys

ICONS = [32, 48, 64, 128, 256, 512]
# The read-me of each language, as the page the game opens for it
# (web/web_host.cpp), and the page's words in that language.
READMES = [('ja', 'お読みください.txt', 'readme.html'), ('en', 'README-en.txt', 'readme-en.html')]
MANIFESTS = {
    'ja': ('manifest.webmanifest', '積み重なった画像を獲得してポイントを増やそう'),
    'en': ('manifest-en.webmanifest', "Take the stacked pictures to score points, but don't let any fall"),
}
MANIFEST_ICONS = [48, 64, 128, 256, 512]


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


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


def site_files(out):
    files = []
    for folder, _, names in os.walk(out):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), out).replace(os.sep, '/')
            if path != 'sw.js':
                files.append(path)
    return sorted(files)


def digest(out, files, templates):
    h = hashlib.sha256()
    for path in files:
        h.update(path.encode() + b'\0')
        with open(os.path.join(out, path), 'rb') as f:
            h.update(f.read())
    for text in templates:
        h.update(text.encode())
    return h.hexdigest()[:12]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--version', required=True)
    parser.add_argument('--songs', help='folder of the songs as the page plays them')
    parser.add_argument('--stamp', help='touched when done')
    args = parser.parse_args(argv[1:])
    root, out = args.root, args.out
    page_dir = os.path.join(root, 'web', 'page')

    for name in ('pilora.js', 'pilora.wasm', 'fonts/fonts.json'):
        if not os.path.isfile(os.path.join(out, name)):
            sys.exit('make_site: %s/%s is missing: build the program and the fonts first' % (out, name))

    with open(os.path.join(out, 'fonts', 'fonts.json'), encoding='utf-8') as f:
        fonts = json.load(f)
    copy(os.path.join(page_dir, 'pilora.css'), os.path.join(out, 'pilora.css'))
    with open(os.path.join(page_dir, 'index.html'), encoding='utf-8') as f:
        index = f.read()
    # The fonts are fetched with the program, not after the page's script asks.
    preloads = '\n'.join('<link rel="preload" href="%s" as="font" type="font/woff2" crossorigin>'
                         % html.escape(font['file']) for font in fonts)
    with open(os.path.join(out, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(fill(index, {'<!--@FONT_PRELOADS@-->': preloads}))
    images = os.path.join(root, 'assets', 'images')
    # Every picture file the board may name, plain and @2x: the committed JPEGs.
    for name in sorted(os.listdir(images)):
        if name.endswith('.jpg'):
            copy(os.path.join(images, name), os.path.join(out, 'images', name))
    for size in ICONS:
        name = 'icon-%d.png' % size
        copy(os.path.join(images, name), os.path.join(out, 'images', name))
    sounds = os.path.join(root, 'assets', 'sounds')
    copy(os.path.join(sounds, 'lose3.mp3'), os.path.join(out, 'sounds', 'lose3.mp3'))
    if args.songs:
        for name in sorted(os.listdir(args.songs)):
            if name.endswith('.mp3'):
                copy(os.path.join(args.songs, name), os.path.join(out, 'sounds', name))

    for lang, readme_name, page in READMES:
        with open(os.path.join(root, 'assets', 'readme', readme_name), encoding='utf-8') as f:
            readme = f.read()
        with open(os.path.join(out, page), 'w', encoding='utf-8') as f:
            f.write(readme_page(readme, lang, readme_name.rsplit('.', 1)[0]))
    for lang, (name, _) in MANIFESTS.items():
        with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
            f.write(manifest(args.version, lang))

    with open(os.path.join(page_dir, 'page.js'), encoding='utf-8') as f:
        page_js = f.read()
    with open(os.path.join(page_dir, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    with open(os.path.join(out, 'page.js'), 'w', encoding='utf-8') as f:
        f.write(fill(page_js, {'__PILORA_VERSION__': args.version,
                               '__PILORA_FONTS__': json.dumps(fonts, ensure_ascii=False)}))

    # The page itself is asked for as the folder and as index.html.
    files = site_files(out)
    store = 'pilora-%s-%s' % (args.version, digest(out, files, [worker]))
    with open(os.path.join(out, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(fill(worker, {'__PILORA_STORE__': store,
                              '__PILORA_FILES__': json.dumps(['./'] + files, indent=2)}))
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write(store + '\n')
    print('make_site: %s, %d files, store %s' % (out, len(files) + 1, store))


if __name__ == '__main__':
    main(sys.argv)
