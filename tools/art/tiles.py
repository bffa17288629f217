"""The 128 x 128 tile atlas: 8 x 8 cells of 16 x 16 pixels.

Top row: grass-topped earth, earth, stone, white block, panel with a lit
window, panel with a dark window, two empty cells. Bottom row: three flame
frames. Every other cell stays transparent. The block cells are drawn to wrap
seamlessly, because the game puts them side by side without a seam; the black
border around solid areas comes from the separate outline picture.
"""

from PIL import Image

from . import palette as p
from .pixmap import parse, render

CELL = 16

PALETTE = {
    "L": p.GRASS_LIGHT, "g": p.GRASS, "G": p.GRASS_DARK,
    "l": p.EARTH_LIGHT, "m": p.EARTH, "d": p.EARTH_DARK,
    "S": p.STONE_LIGHT, "s": p.STONE, "t": p.STONE_DARK, "#": p.MORTAR,
    "W": p.WHITE, "w": p.WHITE_FACE, "v": p.WHITE_SHADE,
    "P": p.PANEL_LIGHT, "q": p.PANEL, "Q": p.PANEL_DARK, "k": p.FRAME,
    "y": p.WINDOW_LIT, "Y": p.WINDOW_GLOW, "n": p.WINDOW_DARK, "N": p.WINDOW_SHEEN,
    "o": p.FLAME_ORANGE, "f": p.FLAME_YELLOW, "c": p.FLAME_CORE, "r": p.FLAME_RED,
}

EARTH = """
    mmmmmmmdmmmmmmmm
    mmlmmmmmmmmmmdmm
    mmmmmmmmmmmmmmmm
    mmmmmllmmmmmmmml
    dmmmmlldmmmmmmmm
    mmmmmmddmmlmmmmm
    mmmlmmmmmmmdmmmm
    mmmmmmmmmmmmmmmm
    mmmmmmmmdmmmmmmm
    mlmmmmmmmmmmmllm
    mmmmmmlmmmmmmlld
    mmmmmmmmmmmmmmdd
    mmmmdmmmmmmmmmmm
    mmmmmmmmmlmmmmmm
    mldmmmmmmmmmmmdm
    mmmmmmmdmmmmmmmm
"""

# Grass over the earth picture: '.' lets the earth below show through, so the
# two cells continue into each other.
GRASS_TOP = """
    LLLLLLLLLLLLLLLL
    gLggLgggggLggLgg
    gggggggggggggggg
    gggGgggggGgggggG
    GgGGGgGgGGGgGgGG
    .G..G.G..G.G..G.
    ......G.........
"""


def over(top, base):
    """Rows of `top` laid over `base`, '.' being see-through."""
    top, base = parse(top), parse(base)
    rows = []
    for index, row in enumerate(base):
        if index < len(top):
            row = "".join(b if t == "." else t for t, b in zip(top[index], row))
        rows.append(row)
    return rows


GRASS = over(GRASS_TOP, EARTH)

STONE = """
    SSSSSSS#SSSSSSS#
    Sssssst#Sssssst#
    sssstst#ssssstt#
    ################
    SSS#SSSSSSS#SSSS
    sst#Sssssst#Ssss
    stt#ssssstt#ssss
    ################
    SSSSSSS#SSSSSSS#
    Ssstsst#Sssssst#
    ssssstt#sssstst#
    ################
    SSS#SSSSSSS#SSSS
    sst#Ssstsst#Ssss
    stt#ssssstt#ssts
    ################
"""

WHITE_BLOCK = """
    WWWWWWWWWWWWWWWv
    WWwwwwwwwwwwwwvv
    WwWwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wwwwwwwwwwwwwwvv
    Wvvvvvvvvvvvvvvv
    vvvvvvvvvvvvvvvv
"""

LIT_WINDOW = """
    PPPPPPPPPPPPPPPQ
    PkqqqqqqqqqqqqkQ
    PqqqqqqqqqqqqqqQ
    PqqkkkkkkkkkkqqQ
    PqqkYYYyykyyyPqQ
    PqqkYYyyykyyyPqQ
    PqqkYyyyykyyyPqQ
    PqqkkkkkkkkkkPqQ
    PqqkyyyyykyyyPqQ
    PqqkyyyyykyyYPqQ
    PqqkyyyyykyYYPqQ
    PqqkPPPPPPPPPPqQ
    PqqqqqqqqqqqqqqQ
    PqqqqqqqqqqqqqqQ
    PkqqqqqqqqqqqqkQ
    QQQQQQQQQQQQQQQQ
"""

DARK_WINDOW = """
    PPPPPPPPPPPPPPPQ
    PkqqqqqqqqqqqqkQ
    PqqqqqqqqqqqqqqQ
    PqqkkkkkkkkkkqqQ
    PqqkNnnnnknnnPqQ
    PqqknNnnnknnnPqQ
    PqqknnNnnknnnPqQ
    PqqkkkkkkkkkkPqQ
    PqqknnnnnkNnnPqQ
    PqqknnnnnknNnPqQ
    PqqknnnnnknnNPqQ
    PqqkPPPPPPPPPPqQ
    PqqqqqqqqqqqqqqQ
    PqqqqqqqqqqqqqqQ
    PkqqqqqqqqqqqqkQ
    QQQQQQQQQQQQQQQQ
"""

FLAMES = [
    """
    ................
    ........r.......
    .......rr.......
    .......ror......
    ......rorr...r..
    ..r...rofor..rr.
    ..rr.rrofor.ror.
    .ror.roffor.ror.
    .roorrofcforoor.
    .rofoofccffofor.
    rofffffccfffffor
    rofcfffcccfcffor
    rofccccccccccfor
    .rfcccccccccfor.
    .rrfffffffffffr.
    ..rrrrrrrrrrrr..
    """,
    """
    ................
    ....r...........
    ....rr......r...
    ...ror.....rr...
    ...ror....ror...
    ..rofor...rofr..
    ..rofor..rrofr..
    .roffor.roffor..
    .rofcforrofcfor.
    .rofcffoofccfor.
    roffccffffccffor
    rofcccfcccccffor
    roffcccccccccfor
    .rfcccccccccfor.
    .rrfffffffffffr.
    ..rrrrrrrrrrrr..
    """,
    """
    ................
    ..........r.....
    .r........rr....
    .rr......ror....
    .ror.....ror....
    .ror....rofor...
    rofor...rofor...
    rofor..roffor.r.
    roffor.rofcforr.
    .rofforroccffor.
    roffcfffcccffor.
    rofccfffccccffor
    roffcccccccccfor
    .rfcccccccccfor.
    .rrfffffffffffr.
    ..rrrrrrrrrrrr..
    """,
]

TOP_ROW = [GRASS, EARTH, STONE, WHITE_BLOCK, LIT_WINDOW, DARK_WINDOW]


def make_tiles():
    atlas = Image.new("RGBA", (8 * CELL, 8 * CELL), (0, 0, 0, 0))
    for column, cell in enumerate(TOP_ROW):
        atlas.paste(render(cell, PALETTE), (column * CELL, 0))
    for column, cell in enumerate(FLAMES):
        atlas.paste(render(cell, PALETTE), (column * CELL, 7 * CELL))
    return atlas
