#!/usr/bin/python3
"""run_clock.py STAMPS: the run's time against the wall clock, from the
game's test lines as stamp_lines.py wrote them ("SECONDS LINE"). Prints
"STEPS WALL PAUSED": the steps of "won in STEPS steps", and the seconds from
"play starts" (the play's first step) to that line, less the PAUSED seconds
from each "paused" to the next "resumed" between them, in which no step
counts. Exits 1 with a message when a line is missing."""
import sys

lines = []
with open(sys.argv[1], errors="replace") as file:
    for entry in file:
        seconds, _, text = entry.rstrip("\n").partition(" ")
        lines.append((float(seconds), text))

start = next((t for t, text in lines if text == "test: play starts"), None)
won = next(((t, text) for t, text in lines if text.startswith("test: won in ")), None)
if start is None or won is None:
    sys.exit("the game did not tell \"play starts\" and \"won in N steps\"")
end, text = won
steps = int(text.split()[3])
paused = 0.0
since = None
for t, text in lines:
    if not start <= t <= end:
        continue
    if text == "test: paused" and since is None:
        since = t
    elif text == "test: resumed" and since is not None:
        paused += t - since
        since = None
print(f"{steps} {end - start - paused:.3f} {paused:.3f}")
