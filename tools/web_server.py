#!/usr/bin/env python3
"""Serves the browser build's site folder as a web host should: the gzip copy web_site.py wrote
when the browser takes gzip, files whose address carries their hash (?v=) kept for a year, and the
page, its worker and its manifest checked anew on every visit.

usage: web_server.py SITE_DIR [PORT [ADDRESS]]   (port 8080, every address by default)
"""
import functools
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.js': 'text/javascript', '.data': 'application/octet-stream'}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    sent = 0  # bytes of every response so far, headers included, for the tests
    lock = threading.Lock()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        query = urllib.parse.urlsplit(self.path).query
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        packed = path + '.gz'
        use_gzip = 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(packed)
        body = packed if use_gzip else path
        stat = os.stat(body)
        if self.headers.get('If-Modified-Since') == self.date_time_string(int(os.stat(path).st_mtime)):
            self.send_response(304)
            self.caching(query)
            self.end_headers()
            return None
        f = open(body, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', self.date_time_string(int(os.stat(path).st_mtime)))
        if use_gzip:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.caching(query)
        self.end_headers()
        return f

    def caching(self, query):
        # A hashed address never changes its contents; everything else is asked about again.
        if query.startswith('v='):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            self.send_header('Cache-Control', 'no-cache')

    def end_headers(self):
        # The page's own files only; nothing is shared with other sites.
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)


class CountingWriter:
    def __init__(self, inner):
        self.inner = inner

    def write(self, data):
        with SiteHandler.lock:
            SiteHandler.sent += len(data)
        return self.inner.write(data)

    def __getattr__(self, name):
        return getattr(self.inner, name)


def serve(site, port=0, address='127.0.0.1'):
    """Starts a server on a thread of its own and returns it (its port is server_address[1])."""
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer((address, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    address = sys.argv[3] if len(sys.argv) > 3 else '0.0.0.0'
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        server.serve_forever()


if __name__ == '__main__':
    main()
