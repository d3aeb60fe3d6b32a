#!/usr/bin/env python3
"""Writes a minified page: the large page with its line breaks removed, one line.

usage: make_line_page.py SOURCE OUT BYTES

SOURCE is a page written by ../shared/fixtures/make_page.py; OUT receives its first BYTES bytes
without CR and LF (cut before a UTF-8 sequence that would not fit)."""
import sys

source, out, size = sys.argv[1], sys.argv[2], int(float(sys.argv[3]))
with open(source, 'rb') as f:
    data = f.read(size * 2).replace(b'\r', b'').replace(b'\n', b'')[:size]
data = data.decode('utf-8', 'ignore').encode('utf-8')  # drops a character cut in two
with open(out, 'wb') as f:
    f.write(data)
