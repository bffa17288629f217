#!/usr/bin/python3
"""chord_check.py WAV: finds the loudest quarter second of a 16-bit stereo
capture (read directly, as the file may still be growing) and prints its
loudness and the three strongest frequencies of the second from there, in Hz.
Exits 1 unless that second is loud (RMS above 0.05) and holds the story
chord's three notes, 110, 220 and 223 Hz."""
import sys

import numpy as np

RATE = 44100
CHORD = (110.0, 220.0, 223.0)


def main(path):
    try:
        wav = open(path, "rb")
    except OSError:
        print("nothing captured yet")
        return 1
    with wav:
        wav.seek(44)
        data = np.frombuffer(wav.read(), dtype="<i2")
    left = data[0:len(data) // 2 * 2:2] / 32768.0
    window = RATE // 4
    if len(left) < RATE + window:
        print("only %d frames captured" % len(left))
        return 1
    starts = range(0, len(left) - RATE, window)
    loudness = [np.sqrt(np.mean(left[s:s + window] ** 2)) for s in starts]
    best = int(np.argmax(loudness))
    second = left[starts[best]:starts[best] + RATE]
    spectrum = np.abs(np.fft.rfft(second * np.hanning(len(second))))
    frequencies = np.fft.rfftfreq(len(second), 1.0 / RATE)
    # The strongest bins, neighbours of a stronger bin left out.
    peaks = [k for k in range(1, len(spectrum) - 1)
             if spectrum[k] >= spectrum[k - 1] and spectrum[k] >= spectrum[k + 1]]
    peaks.sort(key=lambda k: -spectrum[k])
    strongest = sorted(float(frequencies[k]) for k in peaks[:3])
    print("loudness %.3f at %.2f s, strongest %s Hz"
          % (loudness[best], starts[best] / RATE, " ".join("%.0f" % f for f in strongest)))
    heard = loudness[best] > 0.05 and all(
        any(abs(f - note) <= 1.5 for f in strongest) for note in CHORD)
    return 0 if heard else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
