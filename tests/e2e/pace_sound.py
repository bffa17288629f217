#!/usr/bin/python3
"""Passes what an ALSA file device pipes to it (16-bit stereo WAV at 44100
frames per second) on to a file, no faster than real time. The pipe then
fills and holds the game's stream back, as a sound card would, instead of
letting it write minutes of sound a second.

  pace_sound.py FILE [SPEED]

SPEED (default 1) lets it run that many times faster than real time.
"""
import os
import sys
import time

BYTES_PER_SECOND = 44100 * 4
# How far ahead of real time the writer may get, besides the pipe's own
# buffer: about what a sound card's buffer holds.
AHEAD = 0.05


def main(path, speed):
    rate = BYTES_PER_SECOND * speed
    with open(path, "wb", buffering=0) as out:
        start = None
        passed = 0
        while True:
            data = os.read(0, 16384)
            if not data:
                break
            out.write(data)
            if start is None:
                start = time.monotonic()
            passed += len(data)
            ahead = passed / rate - (time.monotonic() - start)
            if ahead > AHEAD:
                time.sleep(ahead - AHEAD)


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1.0)
