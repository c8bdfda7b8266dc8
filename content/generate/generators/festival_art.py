"""What shows a festival before it is entered: its key art and banner, its emblem and rank badge, and the data asset
of its icon atlas. The pictures are drawn from the festival's own cities, so that each looks like the place it is."""

from random import Random
from xml.etree.ElementTree import Element

from generate.buildings.site import draw_building
from generate.data import xml_text
from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import GLOW, PAPER, WHITE
from generate.drawing.ornaments import glow, rays, sparkle
from generate.figures.landscape import Landscape
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.world import World, world_names


def subjects(sources: Sources) -> list[str]:
    return [name for name in world_names(sources) if name != "Main"]


def generate(sources: Sources, name: str) -> Outputs:
    world, studio = World(sources, name), Studio(sources)
    lineages = list(world.lineages.values())
    landscapes = [Landscape(studio, row) for row in lineages]
    # The first business of each city, in the order of the cities.
    firsts = [next(row for row in world.businesses.values() if world.lineage_of(row)["id"] == lineage["id"])
              for lineage in lineages]
    folder = f"Assets/DLC/Festivals/{name}/Art/Textures"
    atlas = f"{folder}/AtlasUI{name}/AtlasUI{name}"
    yield f"data/{atlas}.xml", xml_text(Element("Atlas", folders=atlas))
    yield f"art/{folder}/T_Festival00.svg", _key_art(studio, name, landscapes, firsts)
    yield f"art/{folder}/T_Festival01.svg", _banner(studio, landscapes, firsts, 1080, 360)
    yield f"art/{atlas}/SpriteBannerFestival00.svg", _banner(studio, landscapes, firsts, 640, 200)
    yield f"art/{atlas}/IconFestival.svg", _emblem(studio, landscapes[0], lineages[0])
    yield f"art/{atlas}/IconRank00.svg", _rank(landscapes[0])


def _key_art(studio: Studio, name: str, landscapes: list[Landscape], firsts: list) -> str:
    """1080 x 720: the cities side by side, each on its own ground, with their scenery in front."""
    canvas = Canvas(1080, 720)
    first = landscapes[0]
    canvas.rect(-540, -360, 1080, 720, 0, canvas.linear((0, -360), (0, 360), blend(first.water.lighter(1.2),
                                                                                      first.water)))
    glow(canvas, 0, -200, 420, GLOW, 0.45)
    rays(canvas, 0, -200, 640, WHITE, 0.18, 14)
    width = 1080 / len(landscapes)
    for index, landscape in enumerate(landscapes):
        left = -540 + index * width
        canvas.path(f"M{left - 40:g} 360V40Q{left + width / 2:g} -20 {left + width + 40:g} 40V360Z",
                    canvas.linear((0, 0), (0, 360), blend(landscape.ground.lighter(0.3), landscape.ground)))
    random = Random(name)
    for index, (landscape, business) in enumerate(zip(landscapes, firsts)):
        x = -540 + (index + 0.5) * width
        with canvas.at(x, 250, min(1.1, 1.6 / len(landscapes) + 0.35)):
            draw_building(canvas, studio, business, landscape)
        for side in (-1, 1):
            prop = random.choice(landscape.prop_names)
            with canvas.at(x + side * width * 0.36, 330, 0.9):
                landscape.draw_prop(canvas, prop)
    for x, y, size in ((-420, -250, 28), (-160, -300, 16), (220, -280, 22), (430, -200, 30), (40, -330, 14)):
        sparkle(canvas, x, y, size, opacity=0.85)
    return canvas.svg()


def _banner(studio: Studio, landscapes: list[Landscape], firsts: list, width: int, height: int) -> str:
    """A ribbon in the festival's colours with the motifs of its cities."""
    canvas = Canvas(width, height)
    first = landscapes[0]
    half_w, half_h = width / 2, height / 2
    canvas.path(f"M{-half_w:g} {-half_h * 0.7:g}H{half_w:g}L{half_w * 0.94:g} 0L{half_w:g} {half_h * 0.7:g}"
                f"H{-half_w:g}L{-half_w * 0.94:g} 0Z", first.accent.darker(1.6))
    canvas.rect(-half_w * 0.9, -half_h * 0.86, width * 0.9, height * 0.86, height * 0.2,
                canvas.linear((0, -half_h), (0, half_h), blend(first.accent.lighter(0.5), first.accent)))
    canvas.rect(-half_w * 0.86, -half_h * 0.7, width * 0.86, height * 0.7, height * 0.14, PAPER, 0.35, width=4)
    step = width * 0.8 / len(firsts)
    for index, business in enumerate(firsts):
        studio.motif(business).sticker(canvas, -width * 0.4 + step * (index + 0.5), 0, height / 150)
    return canvas.svg()


def _emblem(studio: Studio, landscape: Landscape, lineage) -> str:
    canvas = Canvas(128, 128)
    canvas.circle(0, 2, 60, landscape.accent.darker(1.8))
    canvas.circle(0, 0, 58, canvas.linear((0, -58), (0, 58), blend(landscape.ground.lighter(0.4), landscape.ground)))
    canvas.circle(0, 0, 50, PAPER, 0.5, width=4)
    studio.motif(lineage).sticker(canvas, 0, 0, 0.72)
    return canvas.svg()


def _rank(landscape: Landscape) -> str:
    canvas = Canvas(128, 128)
    star = "M0-58L16-20L58-18L25 8L36 50L0 26L-36 50L-25 8L-58-18L-16-20Z"
    canvas.path(star, landscape.accent.darker(1.8), grow=6)
    canvas.path(star, canvas.linear((0, -58), (0, 50), blend(landscape.accent.lighter(0.6), landscape.accent)))
    canvas.circle(0, 2, 14, WHITE, 0.5)
    return canvas.svg()
