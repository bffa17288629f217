#!/usr/bin/python3
"""Checks that the generators in tools/ still make the committed files.

Copies the tree as git knows it (committed and new files, no build trees)
into a scratch folder, runs every tools/make_*.py there with Debian's Python,
and compares what they leave with the tree:
  - every file must be byte for byte the same, except that
  - a PNG may differ in its bytes (the encoder's choices vary between zlib
    and PIL versions) if its pixels are exactly the same, and
  - a JPEG may differ if its size matches and no channel of any pixel is off
    by more than JPEG_TOLERANCE (decoders and encoders round differently
    between libjpeg versions);
  - no generator may make a file that is not committed.
Prints each difference and exits 1 when there is one.

Run with /usr/bin/python3 (python3-pil):  /usr/bin/python3 tools/check_assets.py
"""

import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JPEG_TOLERANCE = 2


def tree_files():
    listing = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        cwd=ROOT, check=True, capture_output=True).stdout
    names = [n for n in listing.decode().split("\0") if n]
    return sorted(n for n in names if os.path.isfile(os.path.join(ROOT, n)))


def snapshot(folder):
    files = {}
    for base, dirs, names in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in names:
            path = os.path.join(base, name)
            files[os.path.relpath(path, folder)] = path
    return files


def same_image(committed, made, tolerance):
    with Image.open(committed) as a, Image.open(made) as b:
        if a.size != b.size or a.mode != b.mode:
            return False, "size or mode %s %s vs %s %s" % (a.size, a.mode, b.size, b.mode)
        difference = ImageChops.difference(a.convert("RGBA"), b.convert("RGBA"))
        worst = max(high for _, high in difference.getextrema())
        if worst > tolerance:
            return False, "pixels differ by up to %d (allowed %d)" % (worst, tolerance)
    return True, ""


def compare(name, committed, made):
    """None when the made file matches the committed one, else the reason."""
    with open(committed, "rb") as a, open(made, "rb") as b:
        if a.read() == b.read():
            return None
    extension = os.path.splitext(name)[1].lower()
    if extension == ".png":
        same, why = same_image(committed, made, 0)
    elif extension in (".jpg", ".jpeg"):
        same, why = same_image(committed, made, JPEG_TOLERANCE)
    else:
        same, why = False, "bytes differ"
    return None if same else why


def main():
    generators = sorted(n for n in os.listdir(os.path.join(ROOT, "tools"))
                        if n.startswith("make_") and n.endswith(".py"))
    problems = []
    with tempfile.TemporaryDirectory(prefix="zarnovel-assets-") as scratch:
        for name in tree_files():
            target = os.path.join(scratch, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, name), target)
        before = snapshot(scratch)
        for generator in generators:
            run = subprocess.run(["/usr/bin/python3", os.path.join(scratch, "tools", generator)],
                                 cwd=scratch, capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("%s failed (status %d):\n%s" % (generator, run.returncode,
                                                                run.stdout + run.stderr))
        after = snapshot(scratch)
        for name in sorted(after):
            if name not in before:
                problems.append("%s: made by a generator but not committed" % name)
                continue
            why = compare(name, os.path.join(ROOT, name), after[name])
            if why:
                problems.append("%s: not what the generators make: %s" % (name, why))
    if problems:
        print("Generated files out of date (run the generators and commit the result):")
        for problem in problems:
            print("  " + problem)
        return 1
    print("Assets: %d generators reproduce the committed files" % len(generators))
    return 0


if __name__ == "__main__":
    sys.exit(main())
