"""A 5 x 7 blocky letter set for the title artwork (only the letters it uses)."""

from .pixmap import parse

GLYPHS = {
    "A": """
        .###.
        #...#
        #...#
        #####
        #...#
        #...#
        #...#
    """,
    "D": """
        ####.
        #...#
        #...#
        #...#
        #...#
        #...#
        ####.
    """,
    "E": """
        #####
        #....
        #....
        ####.
        #....
        #....
        #####
    """,
    "I": """
        ###
        .#.
        .#.
        .#.
        .#.
        .#.
        ###
    """,
    "L": """
        #....
        #....
        #....
        #....
        #....
        #....
        #####
    """,
    "N": """
        #...#
        ##..#
        #.#.#
        #.#.#
        #..##
        #...#
        #...#
    """,
    "O": """
        .###.
        #...#
        #...#
        #...#
        #...#
        #...#
        .###.
    """,
    "P": """
        ####.
        #...#
        #...#
        ####.
        #....
        #....
        #....
    """,
    "R": """
        ####.
        #...#
        #...#
        ####.
        #.#..
        #..#.
        #...#
    """,
    "S": """
        .####
        #....
        #....
        .###.
        ....#
        ....#
        ####.
    """,
    "V": """
        #...#
        #...#
        #...#
        #...#
        .#.#.
        .#.#.
        ..#..
    """,
    "Z": """
        #####
        ....#
        ...#.
        ..#..
        .#...
        #....
        #####
    """,
    "-": """
        .......
        .......
        .......
        #######
        .......
        .......
        .......
    """,
    " ": """
        ...
        ...
        ...
        ...
        ...
        ...
        ...
    """,
}

HEIGHT = 7


def text_mask(text, spacing=1):
    """The text as a list of rows of booleans, one column gap between letters."""
    rows = [[] for _ in range(HEIGHT)]
    for index, letter in enumerate(text):
        glyph = parse(GLYPHS[letter])
        for y in range(HEIGHT):
            if index:
                rows[y].extend([False] * spacing)
            rows[y].extend(ch == "#" for ch in glyph[y])
    return rows
