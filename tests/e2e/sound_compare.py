#!/usr/bin/python3
"""sound_compare.py onset WAV SECONDS: exits 0 once WAV (16-bit stereo,
44100 Hz, maybe still growing) holds SECONDS of sound after its first
audible sample.
sound_compare.py same A B: compares the two captures from their first audible
sample on, over the shorter length; exits 0 when they are equal sample for
sample, and prints where they differ and both loudnesses."""
import sys

import numpy as np

RATE = 44100
AUDIBLE = 64  # about -54 dB of full scale, far above rounding noise


def samples(path):
    with open(path, "rb") as wav:
        wav.seek(44)
        data = np.frombuffer(wav.read(), dtype="<i2")
    return data[: len(data) // 2 * 2].reshape(-1, 2).astype(np.int32)


def onset(frames):
    loud = np.nonzero(np.abs(frames).max(axis=1) >= AUDIBLE)[0]
    return int(loud[0]) if len(loud) else None


def main(argv):
    if argv[1] == "onset":
        frames = samples(argv[2])
        start = onset(frames)
        return 0 if start is not None and len(frames) - start >= float(argv[3]) * RATE else 1
    a, b = samples(argv[2]), samples(argv[3])
    sa, sb = onset(a), onset(b)
    if sa is None or sb is None:
        print("silent: %s" % (argv[2] if sa is None else argv[3]))
        return 1
    a, b = a[sa:], b[sb:]
    n = min(len(a), len(b), 4 * RATE)
    a, b = a[:n], b[:n]
    rms = lambda x: float(np.sqrt(np.mean((x / 32768.0) ** 2)))
    differ = np.nonzero((a != b).any(axis=1))[0]
    print("%d frames compared, loudness %.4f and %.4f, %d frames differ"
          % (n, rms(a), rms(b), len(differ)))
    if len(differ):
        print("first difference at frame %d" % differ[0])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
