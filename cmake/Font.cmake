# The game's font comes from a Debian font package; it is copied beside the
# executable under the name the game looks for, with its licence.
