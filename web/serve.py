#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the web build's folder on 127.0.0.1, as a static server should:
the compressed copy where the browser accepts it (NAME.br for brotli before
NAME.gz for gzip), the types a browser needs (application/wasm for the
program's code), and caching: a year for a file asked for under its build's
name (NAME?v=BUILD, as the page names its files), none without revalidation
for the rest, the page among them.

Usage: serve.py [--port PORT] [--ready-file FILE] FOLDER
Port 0 takes a free one; the port chosen is written to FILE when given."""

import argparse
import functools
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
    ".copyright": "text/plain; charset=utf-8",
}


# The compressed copies beside a file, the smaller first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows: those it names
    with a weight above 0 (q=0 refuses one)."""
    accepted = set()
    for item in header.split(","):
        name, *parameters = (part.strip() for part in item.split(";"))
        weight = 1.0
        for parameter in parameters:
            key, _, value = parameter.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if name and weight > 0:
            accepted.add(name.lower())
    return accepted


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def end_headers(self):
        # Only a file found is kept: a missing one may be there next time.
        versioned = "v" in urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        self.send_header("Cache-Control", "public, max-age=31536000, immutable"
                         if versioned and getattr(self, "status", 0) == 200 else "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                break
        else:
            return super().send_head()
        extension = os.path.splitext(path)[1]
        body = open(path + suffix, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--ready-file")
    parser.add_argument("folder")
    arguments = parser.parse_args()
    handler = functools.partial(Handler, directory=arguments.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), handler)
    if arguments.ready_file:
        with open(arguments.ready_file + ".part", "w") as ready:
            ready.write(str(server.server_address[1]))
        os.replace(arguments.ready_file + ".part", arguments.ready_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
