#!/usr/bin/python3
"""stamp_lines.py OUT STAMPS: copies standard input (the game's output) to the
file OUT as it comes, and writes each line to the file STAMPS after the time
its end came, "SECONDS LINE": the monotonic clock (clock_gettime's
CLOCK_MONOTONIC), read as soon as the bytes were there."""
import os
import sys
import time

with open(sys.argv[1], "wb", buffering=0) as out, open(sys.argv[2], "wb", buffering=0) as stamps:
    pending = b""
    while True:
        chunk = os.read(0, 65536)
        now = time.monotonic()
        if not chunk:
            break
        out.write(chunk)
        *lines, pending = (pending + chunk).split(b"\n")
        for line in lines:
            stamps.write(b"%.6f %s\n" % (now, line))
    if pending:
        stamps.write(b"%.6f %s\n" % (time.monotonic(), pending))
