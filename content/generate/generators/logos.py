"""Each business's logos, one lettered in each language, and its icon.

`LogoBusiness00_00` spells the English name; `LogoBusiness00_00_German` spells the German one, and the choice of a
venture shows the logo of the player's language when there is one.
"""

from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import INK, PAPER, SKY, Colour, parse_colour
from generate.drawing.lettering import text_width, write_title
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.table import Row
from generate.world import World, world_names

subjects = world_names

# The language part of a language's id, after its brand tag.
GERMAN = "German"
# The sticker stands at the plate's left; a motif reaches 60 from its middle, and its die-cut edge 8.5 further. The
# lettering, its dark outline included, keeps a gap from that reach, and from the pale rim inside the plate's right end.
_STICKER_X, _STICKER_SCALE = -206, 1.8
_TEXT_LEFT = _STICKER_X + (60 + 8.5) * _STICKER_SCALE + 20
_TEXT_RIGHT = 280
# How far a letter's outline reaches past its strokes, at a scale of 1.
_OUTLINE = 19 / 2
_TEXT_WIDTH = _TEXT_RIGHT - _TEXT_LEFT
_TEXT_X = (_TEXT_LEFT + _TEXT_RIGHT) / 2
_LARGEST_SCALE = 1.25


def generate(sources: Sources, name: str) -> Outputs:
    world, studio = World(sources, name), Studio(sources)
    for business, row in world.businesses.items():
        yield world.art_path("logos", f"Logo{business}"), _logo(studio, row, "name")
        yield world.art_path("logos", f"Logo{business}_{GERMAN}"), _logo(studio, row, "name_de")
        yield world.art_path("icons", f"Icon{business}"), studio.motif(row).icon()


def _logo(studio: Studio, business: Row, column: str) -> str:
    canvas, colour = Canvas(640, 240), _house_colour(studio, business)
    canvas.rect(-240, -88, 550, 192, 48, colour.darker(2.2))
    canvas.rect(-240, -98, 550, 192, 48, canvas.linear((0, -98), (0, 94), blend(colour.lighter(0.6), colour)))
    canvas.rect(-228, -86, 526, 168, 38, PAPER, 0.6, width=3)
    studio.motif(business).sticker(canvas, _STICKER_X, -2, _STICKER_SCALE, -6)
    lines = business.parse(column, _lines)
    for index, line in enumerate(lines):
        scale = min(_LARGEST_SCALE, _TEXT_WIDTH / (text_width(line) + 2 * _OUTLINE))
        write_title(canvas, line, _TEXT_X, 72 * (index - (len(lines) - 1) / 2) - 4, scale, PAPER,
                    colour.mix(INK, 0.72))
    return canvas.svg()


def _house_colour(studio: Studio, business: Row) -> Colour:
    """The building's first colour that pale letters stand out on."""
    names = [token.partition(":")[2] for token in business["building"].split()]
    with business.blamed("building"):
        colours = [parse_colour(name, studio.palette) for name in names if name]
    return next((colour for colour in colours if colour.brightness < 0.82), SKY)


def _lines(name: str) -> list[str]:
    # A sign holds a name whole: its soft hyphens, where a narrow label may break it, go.
    name = name.replace("\\-", "")
    words = name.split()
    breaks = [[" ".join(words[:count]), " ".join(words[count:])] for count in range(1, len(words))]
    return min(breaks or [[name]], key=lambda lines: max(map(text_width, lines)))
