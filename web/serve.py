#!/usr/bin/env python3
"""Serves the game's site on this machine: serve.py SITE [--port N] [--quiet]

A plain static server on 127.0.0.1 (port 0 picks a free one), doing what the
page needs from any host: application/wasm for the program, so the browser
compiles it while it downloads, application/manifest+json for the manifest,
and UTF-8 for the texts; a text file's Brotli or gzip copy (FILE.br, FILE.gz,
which web/make_site.py writes) to a browser that takes it; a year's cache for
a file whose name carries a digest of its content, and none for the others
(the page, sw.js), so a new version is seen at the next visit. Prints the
address on its first line, then serves until it is stopped.
"""
import argparse
import email.utils
import functools
import http.server
import os
import re
import sys

TYPES = {
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.woff2': 'font/woff2',
    '.mp3': 'audio/mpeg',
    '.jpg': 'image/jpeg',
    '.png': 'image/png',
}


# The copies a browser may be sent instead, best first.
ENCODINGS = [('br', '.br'), ('gzip', '.gz')]
# "page.1f2e3d4c5b.js": web/make_site.py's names for files that never change.
CONTENT_NAMED = re.compile(r'\.[0-9a-f]{10}\.[A-Za-z0-9]+$')
YEAR = 365 * 24 * 60 * 60


def accepted_encodings(header):
    """The codings an Accept-Encoding header takes (a q of 0 refuses one)."""
    taken = set()
    for part in (header or '').split(','):
        coding, _, params = part.strip().partition(';')
        q = re.search(r'q=([0-9.]+)', params)
        if coding and not (q and float(q.group(1)) == 0):
            taken.add(coding.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False
    # Connections kept open between requests, as any web host keeps them: a
    # new connection for each of the first frame's files costs a round trip.
    protocol_version = 'HTTP/1.1'

    def request_path(self):
        return self.path.split('?', 1)[0].split('#', 1)[0]

    def end_headers(self):
        if CONTENT_NAMED.search(self.request_path()):
            self.send_header('Cache-Control', 'public, max-age=%d, immutable' % YEAR)
        else:
            # The page, the worker and the files named as they always are
            # are asked afresh each time (a 304 when unchanged).
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.request_path().endswith('/'):
            path = os.path.join(path, 'index.html')
        if os.path.isfile(path) and not path.endswith(tuple(s for _, s in ENCODINGS)):
            taken = accepted_encodings(self.headers.get('Accept-Encoding'))
            for coding, suffix in ENCODINGS:
                if coding in taken and os.path.isfile(path + suffix):
                    return self.send_encoded(path, path + suffix, coding)
        return super().send_head()

    def send_encoded(self, path, encoded, coding):
        try:
            f = open(encoded, 'rb')
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', coding)
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that leaves mid-file is no fault of the site's.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--quiet', action='store_true')
    args = parser.parse_args(argv[1:])
    Handler.quiet = args.quiet
    handler = functools.partial(Handler, directory=args.site)
    server = Server(('127.0.0.1', args.port), handler)
    host, port = server.server_address[:2]
    print('http://%s:%d/' % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main(sys.argv)
