#!/usr/bin/python3
"""page_turns.py settled PAGES | figures PAGES SWAPS

PAGES is what tests/support/PageTimer.cpp printed: "SECONDS HASH" for each new
picture in the game's window. The title pages turn by themselves, the last
of them (the call to play) four turns after the first story line, and then
never again; before the first story line come the window's first picture and
maybe a blank one.

settled: exits 0 once the last page is there for sure: at least five
pictures, the last one shown for longer than any page was (a quarter more
than the longest of the last four turns).

figures: prints "SPEED FRAMES_A_SECOND SWAPS_A_STEP": the speed against the
designed pace (480 steps of 15 ms from the first story line to the last page,
the last five pictures), the frames drawn a second and a step between them
(SWAPS, from tests/support/SwapPacer.cpp: one monotonic time per swap).
Exits 1 with a message when the last five pictures are not evenly spaced
page turns (each of the four turns within 10 % of their mean)."""
import sys
import time

PAGE_STEPS = 120
STEP_SECONDS = 0.015


def times(path):
    with open(path) as file:
        return [float(line.split()[0]) for line in file if line.strip()]


def settled(pages):
    if len(pages) < 5:
        return False
    turns = [b - a for a, b in zip(pages[-5:], pages[-4:])]
    return time.monotonic() - pages[-1] > max(0.5, 1.25 * max(turns))


def figures(pages, swaps):
    if len(pages) < 5:
        sys.exit(f"only {len(pages)} pictures were seen, not the five pages")
    first, last = pages[-5], pages[-1]
    turns = [b - a for a, b in zip(pages[-5:], pages[-4:])]
    mean = sum(turns) / len(turns)
    if any(abs(turn - mean) > 0.1 * mean for turn in turns):
        sys.exit("the last five pictures are not the page turns: "
                 + ", ".join(f"{turn:.3f}" for turn in turns) + " s apart")
    span = last - first
    drawn = sum(1 for swap in swaps if first <= swap < last)
    speed = 4 * PAGE_STEPS * STEP_SECONDS / span
    print(f"{speed:.4f} {drawn / span:.1f} {drawn / (4 * PAGE_STEPS):.3f}")


if __name__ == "__main__":
    if sys.argv[1] == "settled":
        sys.exit(0 if settled(times(sys.argv[2])) else 1)
    figures(times(sys.argv[2]), times(sys.argv[3]))
