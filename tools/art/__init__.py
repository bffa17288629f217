"""Generators for the game's pixel art; run tools/make_art.py to rebuild assets/."""
