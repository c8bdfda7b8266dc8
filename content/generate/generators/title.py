"""The game's emblem, its name as a logo, and the picture behind the loading screen."""

from generate.buildings.site import draw_building
from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import GLOW, GOLD, INK, PAPER, SKY, WHITE, WOOD, Colour
from generate.drawing.iso import Box, floor, project
from generate.drawing.lettering import write_title
from generate.drawing.ornaments import cloud, glow, rays, sparkle
from generate.figures.landscape import Landscape
from generate.figures.vehicles import Vehicle
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.world import World

_FOLDER = "art/Assets/Art/Textures/Title"
_ISLAND = Box.around(0, 0, 330, -26, 0)
_TOWN = {"Business02_07": (-190, -190), "Business03_06": (190, -190), "Business01_09": (-190, 190),
         "Business00_00": (190, 190)}
_CLOUDS = ((-400, -760, 1.5, 0.5), (420, -600, 1.2, 0.45), (-470, -170, 1.3, 0.7), (470, -110, 1.0, 0.7),
           (-380, 700, 2.8, 0.85), (400, 640, 2.4, 0.85), (60, 930, 4.4, 1), (-440, 940, 3, 1), (480, 920, 3, 1))


def generate(sources: Sources) -> Outputs:
    yield f"{_FOLDER}/T_Emblem.svg", _emblem()
    yield f"{_FOLDER}/T_Title.svg", _title()
    yield f"{_FOLDER}/T_LoadingBackdrop.svg", _backdrop(Studio(sources), World(sources, "Main"))


def _emblem() -> str:
    """Three towers that rise like a bar chart, on a coin."""
    canvas = Canvas(512, 512)
    canvas.rect(-248, -248, 496, 496, 112, canvas.linear((0, -248), (0, 248), blend(SKY, INK.mix(SKY, 0.3))))
    rays(canvas, 0, 0, 250, WHITE, 0.7)
    canvas.circle(0, 12, 192, GOLD.darker(1.8))
    canvas.circle(0, 0, 192, canvas.linear((0, -192), (0, 192), blend(GOLD.lighter(), GOLD.darker(0.3))))
    canvas.circle(0, 0, 158, PAPER)
    for x, height, colour in ((-84, 70, "FF7B66"), (84, 196, "2F8FE8"), (0, 140, "2DB36B")):
        with canvas.at(x, 96 if x == 0 else 68):
            tower = Box.around(0, 0, 26, 0, height)
            tower.draw(canvas, Colour.from_hex(colour))
            for bay in (bay for z in range(24, height - 12, 32) for bay in tower.bays(z, 26)):
                with canvas.transformed(bay.matrix):
                    canvas.rect(-6, -8, 12, 16, 2, GLOW.darker(bay.shade / 2))
    sparkle(canvas, -128, -128, 52)
    return canvas.svg()


def _title() -> str:
    canvas = Canvas(900, 540)
    with canvas.at(0, 0, turn=-4):
        write_title(canvas, "Vorsk", 0, -112, 3.9, PAPER, INK)
        write_title(canvas, "Zuvo", 0, 106, 3.9, GOLD, INK)
    sparkle(canvas, 350, 70, 42, GLOW)
    sparkle(canvas, -350, 120, 28, GLOW)
    return canvas.svg()


def _backdrop(studio: Studio, world: World) -> str:
    """The top third and the bottom fifth stay free for the title and the progress bar."""
    canvas = Canvas(1080, 1920)
    sky = blend(SKY.darker(1.2), SKY.lighter(1.5), SKY.lighter(5))
    canvas.rect(-540, -960, 1080, 1920, 0, canvas.linear((0, -960), (0, 960), sky))
    rays(canvas, 0, 60, 1200, WHITE, 0.35, 14)
    glow(canvas, 0, 60, 640, GLOW, 0.7)
    for placement in _CLOUDS:
        cloud(canvas, *placement)
    with canvas.at(0, 170, 0.78):
        _town(canvas, studio, world)
    return canvas.svg()


def _town(canvas: Canvas, studio: Studio, world: World) -> None:
    home = world.lineages["Lineage00"]
    landscape = Landscape(studio, home)
    for inset, depth, shade in ((250, 480, 2.2), (170, 370, 1.6), (100, 260, 1), (44, 160, 0.4)):
        _ISLAND.slice(-depth, -76, -inset).sides(canvas, WOOD.darker(shade))
    _ISLAND.slice(-76, -26, -5).sides(canvas, WOOD.lighter(0.6))
    _ISLAND.draw(canvas, landscape.ground.darker(1.2), landscape.ground)
    with canvas.transformed(floor(0, 0)):
        for half_width, colour in ((56, landscape.verge), (44, landscape.road)):
            canvas.rect(-330, -half_width, 660, 2 * half_width, 0, colour)
            canvas.rect(-half_width, -330, 2 * half_width, 660, 0, colour)
        for start in (*range(-310, -60, 56), *range(62, 320, 56)):
            canvas.path(f"M{start} 0H{start + 24}M0 {start}V{start + 24}", WHITE, width=5)

    for index, (business, spot) in enumerate(_TOWN.items()):
        if index == len(_TOWN) - 1:
            with canvas.at(*project(256, 0)):
                Vehicle.of(studio, home).draw(canvas, "DownRight")
            with canvas.at(*project(0, 250)):
                Vehicle.of(studio, world.lineages["Lineage04"]).draw(canvas, "DownLeft")
        with canvas.at(*project(*spot, 12)):
            draw_building(canvas, studio, world.businesses[business], landscape)
