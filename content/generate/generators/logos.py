"""Each business's logo and its icon. A logo carries no lettering: the business's name, in the player's language, is
shown beside it, and a name spelt in one language would contradict it in another."""

from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import PAPER, SKY, Colour, parse_colour
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.table import Row
from generate.world import World, world_names

subjects = world_names

# The middle of the plaque.
_CENTRE = 35


def generate(sources: Sources, name: str) -> Outputs:
    world, studio = World(sources, name), Studio(sources)
    for business, row in world.businesses.items():
        yield world.art_path("logos", f"Logo{business}"), _logo(studio, row)
        yield world.art_path("icons", f"Icon{business}"), studio.motif(row).icon()


def _logo(studio: Studio, business: Row) -> str:
    canvas, colour = Canvas(640, 240), _house_colour(studio, business)
    canvas.rect(-240, -88, 550, 192, 48, colour.darker(2.2))
    canvas.rect(-240, -98, 550, 192, 48, canvas.linear((0, -98), (0, 94), blend(colour.lighter(0.6), colour)))
    canvas.rect(-228, -86, 526, 168, 38, PAPER, 0.6, width=3)
    motif = studio.motif(business)
    for side in (-1, 1):
        motif.sticker(canvas, _CENTRE + side * 180, 0, 0.8, side * 12)
    motif.sticker(canvas, _CENTRE, -4, 1.35, -4)
    return canvas.svg()


def _house_colour(studio: Studio, business: Row) -> Colour:
    """The building's first colour that the pale rim stands out on."""
    names = [token.partition(":")[2] for token in business["building"].split()]
    with business.blamed("building"):
        colours = [parse_colour(name, studio.palette) for name in names if name]
    return next((colour for colour in colours if colour.brightness < 0.82), SKY)

