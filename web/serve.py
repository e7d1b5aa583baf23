#!/usr/bin/env python3
"""Serves the game's site on this machine: serve.py SITE [--port N] [--quiet]

A plain static server on 127.0.0.1 (port 0 picks a free one), with the types
the page needs from any host: application/wasm for the program, so the browser
compiles it while it downloads, application/manifest+json for the manifest,
and UTF-8 for the texts. Prints the address on its first line, then serves
until it is stopped.
"""
import argparse
import functools
import http.server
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


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False

    def end_headers(self):
        # The worker script is always asked afresh, so a new version is seen
        # at the next visit; the rest the service worker keeps.
        if self.path.split('?')[0].endswith('/sw.js'):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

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
