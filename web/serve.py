#!/usr/bin/python3
"""Serves the browser build's site on localhost only, as a web server would: each file gzipped
when the browser accepts it (from the FILE.gz scripts/web writes beside it), the wasm with its
own MIME type. Files named after their content (index.<digest>.js, assets-3.<digest>.bin: see
web/seal-site.py) are sent as immutable, kept by the browser for a year; everything else (the
page, sw.js, the manifest, the icons) must be revalidated on each use, and an unchanged one is
answered 304 from its ETag. So a second visit transfers only what changed.
Prints the address on its first line of output.

A service worker, and so playing offline and installing the web app, needs a secure origin:
https, or loopback (http://127.0.0.1 or http://localhost), which is why this serves 127.0.0.1
only. A real server must do the same with these headers over https.

Usage: serve.py SITE_DIR [PORT] [EXTRA_DIR]   (PORT 0 picks a free one; files missing from
SITE_DIR are looked up in EXTRA_DIR, which is how the browser test serves its scripts)
"""
import hashlib
import http.server
import os
import re
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".txt": "text/plain; charset=utf-8",
         ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png"}
# web/seal-site.py's content-addressed names: NAME.<16 hex digits>.EXT
ADDRESSED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.exists(path) and self.server.extra:
            rel = os.path.relpath(path, self.directory)
            if not rel.startswith(".."):
                path = os.path.join(self.server.extra, rel)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "not found")
            return None
        body = path
        encoded = False
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path + ".gz"):
            body = path + ".gz"
            encoded = True
        f = open(body, "rb")
        stat = os.fstat(f.fileno())
        tag = '"%s"' % hashlib.sha1(("%s %d %d" % (body, stat.st_size, stat.st_mtime_ns)).encode()).hexdigest()[:20]
        immutable = ADDRESSED.search(os.path.basename(path)) is not None
        if not immutable and self.headers.get("If-None-Match") == tag:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) >= 3 else 8640
    handler = lambda *a, **k: Handler(*a, directory=site, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.extra = os.path.abspath(sys.argv[3]) if len(sys.argv) == 4 else None
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
