#!/usr/bin/python3
"""sound_compare.py onset WAV SECONDS: exits 0 once WAV (16-bit stereo,
44100 Hz, maybe still growing) holds SECONDS of sound after its first
audible sample (onset-last: after the first after the last half second of
silence).
sound_compare.py same A B [first|last [SECONDS]]: compares the two captures
from their first audible sample on (with "last": from the first after the
last half second of silence, where the level's music begins), over the
shorter length, at most SECONDS (default four); exits 0 when they are equal
sample for sample, and prints where they differ and both loudnesses.
sound_compare.py loudness A B [last]: the same, but exits 0 when their
loudness (RMS) differs by at most 1 %."""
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


def last_onset(frames):
    loud = np.nonzero(np.abs(frames).max(axis=1) >= AUDIBLE)[0]
    if len(loud) == 0:
        return None
    # Loud frames that follow half a second or more of quiet ones.
    after_gap = loud[1:][np.diff(loud) > RATE // 2]
    return int(after_gap[-1]) if len(after_gap) else None


def main(argv):
    if argv[1] in ("onset", "onset-last"):
        frames = samples(argv[2])
        start = onset(frames) if argv[1] == "onset" else last_onset(frames)
        return 0 if start is not None and len(frames) - start >= float(argv[3]) * RATE else 1
    a, b = samples(argv[2]), samples(argv[3])
    find = last_onset if argv[4:5] == ["last"] else onset
    seconds = float(argv[5]) if len(argv) > 5 else 4.0
    sa, sb = find(a), find(b)
    if sa is None or sb is None:
        print("silent: %s" % (argv[2] if sa is None else argv[3]))
        return 1
    a, b = a[sa:], b[sb:]
    n = min(len(a), len(b), int(seconds * RATE))
    a, b = a[:n], b[:n]
    rms = lambda x: float(np.sqrt(np.mean((x / 32768.0) ** 2)))
    differ = np.nonzero((a != b).any(axis=1))[0]
    print("%d frames compared, loudness %.4f and %.4f, %d frames differ"
          % (n, rms(a), rms(b), len(differ)))
    if argv[1] == "loudness":
        return 0 if abs(rms(a) - rms(b)) <= 0.01 * max(rms(a), rms(b)) else 1
    if len(differ):
        print("first difference at frame %d" % differ[0])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
