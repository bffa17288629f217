#!/usr/bin/python3
"""Writes the instrument patches (synthPatches/*.inl) and the pitch files
(pitches/*.txt) of the music. Run with /usr/bin/python3 from anywhere; the
outputs are committed.

Patch format (read line by line, lines counted from 1):
  lines 1-22   free text: the instrument's notes
  line 23      the parameter count, from character 26 up to the last one
  lines 24-25  free text
  lines 26-41  one value per line, the last two characters of each line are
               dropped before the number is read, so "0.5f, // name" reads 0.5
  "};"         ends the values

Values are the voice's own fields: times are fractions of the note,
noteLength is half the note in seconds, octave multiplies every pitch, the
four curve flags are on above 0.5.

Pitch files: the first eight lines are the pitch table, each TWICE the wanted
frequency in Hz; later lines are not read and hold the notes' names.
"""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def read_parameters():
    """The voice's parameter table (audio/VoiceParameter.h): name, lowest and
    highest value a patch may set, and the unit text of the value lines."""
    row = re.compile(r'^\s*\{"(\w+)", (-?[0-9.]+)f, (-?[0-9.]+)f, "([^"]*)", VoiceMapping::\w+\},$')
    table = []
    with open(os.path.join(ROOT, "audio", "VoiceParameter.h")) as f:
        for line in f:
            m = row.match(line)
            if m:
                table.append((m.group(1), float(m.group(2)), float(m.group(3)), m.group(4)))
    if len(table) != 16:
        raise SystemExit("audio/VoiceParameter.h: expected 16 parameter rows, found %d" % len(table))
    return table


PARAMETERS = read_parameters()

PATCHES = {
    "SeqBass.inl": (
        "Bass line: a round, punchy low note, an eighth note long at most.",
        [
            "Mostly sawtooth with some square for body, a low filter that the",
            "envelope flicks open for the attack, then closes again. Short",
            "(0.12 s) so every note stands apart; one octave below the table.",
        ],
        {
            "waveAmount": 0.35, "filterCutoff": 0.03, "filterRes": 0.25,
            "filterAttackCurve": 0, "filterReleaseCurve": 1,
            "filterAttackTime": 0.02, "filterReleaseTime": 0.6, "filterEnvAmount": 0.12,
            "attackCurve": 0, "releaseCurve": 1, "attackTime": 0.02, "releaseTime": 0.9,
            "noteLength": 0.06, "distGain": 1.6, "octave": 0.5, "detunedSawAmount": 0.0,
        },
    ),
    "SeqPad.inl": (
        "Pad: a soft, slow chord tone that changes once a bar.",
        [
            "Two sawtooths a hair apart for a slow chorus, a dark filter that",
            "opens a little as the note swells. Slow attack and release; the",
            "note lasts one bar (2 s), at the table's own pitch.",
        ],
        {
            "waveAmount": 0.0, "filterCutoff": 0.07, "filterRes": 0.1,
            "filterAttackCurve": 1, "filterReleaseCurve": 0,
            "filterAttackTime": 0.5, "filterReleaseTime": 0.5, "filterEnvAmount": 0.05,
            "attackCurve": 1, "attackTime": 0.35, "releaseCurve": 0, "releaseTime": 0.7,
            "noteLength": 0.98, "distGain": 0.5, "octave": 1.0, "detunedSawAmount": 0.9,
        },
    ),
    "SeqHi.inl": (
        "Melody: a bright, short lead for the notes picked at random.",
        [
            "Square wave through a lively filter with some resonance, a sharp",
            "pluck that decays fast. One octave above the table, 0.14 s long.",
        ],
        {
            "waveAmount": 0.8, "filterCutoff": 0.18, "filterRes": 0.35,
            "filterAttackCurve": 0, "filterReleaseCurve": 1,
            "filterAttackTime": 0.01, "filterReleaseTime": 0.7, "filterEnvAmount": 0.25,
            "attackCurve": 0, "releaseCurve": 1, "attackTime": 0.03, "releaseTime": 0.85,
            "noteLength": 0.07, "distGain": 0.9, "octave": 2.0, "detunedSawAmount": 0.0,
        },
    ),
    "SeqDuck.inl": (
        "Duck: a quacking blip (its pattern row is free for later tunes).",
        [
            "Square wave through a resonant filter that the envelope snaps",
            "shut: the falling formant sounds like a quack. Very short.",
        ],
        {
            "waveAmount": 1.0, "filterCutoff": 0.25, "filterRes": 0.7,
            "filterAttackCurve": 0, "filterReleaseCurve": 1,
            "filterAttackTime": 0.05, "filterReleaseTime": 0.9, "filterEnvAmount": -0.85,
            "attackCurve": 0, "releaseCurve": 1, "attackTime": 0.02, "releaseTime": 0.8,
            "noteLength": 0.05, "distGain": 0.8, "octave": 1.0, "detunedSawAmount": 0.0,
        },
    ),
    "Bom.inl": (
        "Bom: the deep, dramatic chord of the story pages and the epilogue.",
        [
            "Sawtooth with a detuned twin, a low filter that blooms open on",
            "the hit and closes over the long tail. 110, 220 and 223 Hz beat",
            "slowly against each other; the chord rings for 3.2 seconds.",
        ],
        {
            "waveAmount": 0.15, "filterCutoff": 0.05, "filterRes": 0.2,
            "filterAttackCurve": 0, "filterReleaseCurve": 1,
            "filterAttackTime": 0.03, "filterReleaseTime": 0.8, "filterEnvAmount": 0.1,
            "attackCurve": 0, "releaseCurve": 1, "attackTime": 0.01, "releaseTime": 0.95,
            "noteLength": 1.6, "distGain": 0.6, "octave": 1.0, "detunedSawAmount": 0.6,
        },
    ),
}

FORMAT_NOTES = [
    "",
    "Format: lines 1-22, 24 and 25 are not read. Line 23 holds the",
    "parameter count from its 27th character up to its last one. From line",
    "26 each line holds one value; its last two characters are dropped",
    "before the number is read, so the comments after the values are safe.",
    "The values are the voice's own fields (times as fractions of the note,",
    "noteLength as half the note in seconds, octave as a pitch multiplier,",
    "flags on above 0.5), in this order. A line starting with '}' ends them.",
    "",
    "Written by tools/make_patches.py; change the sound there.",
]


def write_patch(name, title, notes, values):
    lines = ["// " + name + " - " + title, "//"]
    lines += ["// " + n if n else "//" for n in notes + FORMAT_NOTES]
    if len(lines) > 22:
        raise SystemExit(name + ": too many comment lines")
    while len(lines) < 22:
        lines.append("//")
    count_line = "const int parameterCount = %d;" % len(PARAMETERS)
    assert count_line[26:-1].strip() == str(len(PARAMETERS))
    lines.append(count_line)
    lines.append("")
    lines.append("const float parameters[parameterCount] = {")
    for key, lowest, highest, unit in PARAMETERS:
        if not lowest <= values[key] <= highest:
            raise SystemExit("%s: %s = %g is outside %g to %g" % (name, key, values[key], lowest, highest))
        lines.append("    %.6ff, // %s: %s" % (values[key], key, unit))
    lines.append("};")
    assert set(values) == {p[0] for p in PARAMETERS}, name
    with open(os.path.join(ROOT, "synthPatches", name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


NOTE_HZ = {
    "C": 261.6256, "C#": 277.1826, "D": 293.6648, "D#": 311.1270, "E": 329.6276,
    "F": 349.2282, "F#": 369.9944, "G": 391.9954, "G#": 415.3047, "A": 440.0,
    "A#": 466.1638, "B": 493.8833,
}


def hz(note):
    name, octave = note[:-1], int(note[-1])
    return NOTE_HZ[name] * 2.0 ** (octave - 4)


# Each table is a pentatonic scale, so any notes the melody picks at random
# agree with each other and with the bass. The play state uses index 7 as the
# bass root (index 6 leads back to it at the end of the bar) and indexes 4, 5,
# 3, 2, 4, 5, 3, 6 as the pad's note of each bar; every instrument then moves
# the table by its own octave (bass one down, pad as written, melody one up).
PITCH_FILES = {
    "aMinorPentatonic.txt": ("A minor pentatonic", ["A3", "C4", "D4", "E4", "G4", "A4", "G3", "A3"]),
    "eMinorPentatonic.txt": ("E minor pentatonic", ["E3", "G3", "A3", "B3", "D4", "E4", "D3", "E3"]),
    "cMajorPentatonic.txt": ("C major pentatonic", ["C4", "D4", "E4", "G4", "A4", "C5", "A3", "C4"]),
    "dMinorPentatonic.txt": ("D minor pentatonic", ["D3", "F3", "G3", "A3", "C4", "D4", "C3", "D3"]),
    "gMajorPentatonic.txt": ("G major pentatonic", ["G3", "A3", "B3", "D4", "E4", "G4", "E3", "G3"]),
}


def write_pitches(name, title, notes):
    lines = ["%.4f" % (2.0 * hz(n)) for n in notes]
    lines.append("")
    lines.append("# %s. Only the eight lines above are read, each twice" % title)
    lines.append("# the frequency in Hz of the note: " + " ".join(notes) + ".")
    lines.append("# Written by tools/make_patches.py.")
    with open(os.path.join(ROOT, "pitches", name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for name, (title, notes, values) in PATCHES.items():
        write_patch(name, title, notes, values)
    for name, (title, notes) in PITCH_FILES.items():
        write_pitches(name, title, notes)


if __name__ == "__main__":
    main()
