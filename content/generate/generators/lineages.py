"""Each lineage's scenery, vehicle and icons."""

from collections.abc import Iterator

from generate.drawing.canvas import Canvas, Point
from generate.drawing.colour import PAPER
from generate.drawing.iso import Box
from generate.drawing.lettering import write
from generate.figures.landscape import CITIES, GROUND_TILE, LOT_BED, Landscape
from generate.figures.vehicles import HEADINGS, Vehicle
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.world import World, world_names

subjects = world_names

# Road pieces run on past their picture's edge, which cuts them off upright so that they join.
_STRAIGHT: list[Point] = [(x, -x / 2) for x in range(-225, 226, 30)]
_ARM: list[Point] = [(x, x / 2) for x in range(345, 74, -30)]
_BEND: list[Point] = [*_ARM, (52, 23), (42, 8), (42, -8), (52, -23), *((x, -y) for x, y in reversed(_ARM))]


def generate(sources: Sources, name: str) -> Outputs:
    world, studio = World(sources, name), Studio(sources)
    for index, (lineage, row) in enumerate(world.lineages.items()):
        landscape, vehicle, motif = Landscape(studio, row), Vehicle.of(studio, row), studio.motif(row)
        for piece, picture in _scenery(landscape):
            yield world.art_path("scenery", f"{lineage}/{piece}"), picture
        # The main world's later cities have a ground, a road and lots of their own.
        for city in range(1, CITIES if world.is_main else 1):
            later = Landscape(studio, row, city)
            for piece, picture in _ground_and_road(later):
                yield world.art_path("scenery", f"{lineage}/City{city:02}/{piece}"), picture
            canvas = Canvas(2 * LOT_BED[0] + 40, 2 * LOT_BED[1] + 40)
            later.draw_lot_bed(canvas)
            yield world.art_path("scenery", f"{lineage}/City{city:02}/Lot"), canvas.svg()
        for heading in HEADINGS:
            for suffix, look in (("", vehicle), ("_Boost", vehicle.boosted())):
                yield world.art_path("vehicles", f"T_Transport{lineage}_{heading}{suffix}"), look.picture(heading)
        yield world.art_path("icons", f"SpriteVehicle{index:02}"), vehicle.picture("DownRight")
        if index == 0:
            yield world.art_path("icons", "SpriteVehicleProfitBoost"), vehicle.boosted().picture("DownRight")
        yield world.art_path("icons", f"IconCurrency{lineage}"), motif.icon()
        yield world.art_path("icons", f"Icon_LineageContinent{index:02}"), _island(landscape)
        yield world.art_path("icons", f"IconQuest_UnknownBusiness_{lineage}"), _unknown_business(landscape)
        yield world.art_path("icons", f"IconQuestTrade_{lineage}"), _trade(landscape)


def _scenery(landscape: Landscape) -> Iterator[tuple[str, str]]:
    yield from _ground_and_road(landscape)

    canvas = Canvas(400, 220)
    landscape.draw_pond(canvas)
    yield "Pond", canvas.svg()

    for index, prop in enumerate(landscape.prop_names):
        canvas = Canvas(180, 240, (90, 200))
        landscape.draw_prop(canvas, prop)
        yield f"Prop{index:02}", canvas.svg()


def _ground_and_road(landscape: Landscape) -> Iterator[tuple[str, str]]:
    canvas = Canvas(GROUND_TILE, GROUND_TILE, (0, 0))
    landscape.draw_ground(canvas)
    yield "Ground", canvas.svg()

    for name, size, pivot, line, flip in (
        ("RoadRising", (240, 256), None, _STRAIGHT, False),
        ("RoadFalling", (240, 256), None, _STRAIGHT, True),
        ("RoadBendLeft", (280, 376), (40, 188), _BEND, False),
        ("RoadBendRight", (280, 376), (240, 188), _BEND, True),
    ):
        canvas = Canvas(*size, pivot)
        with canvas.at(0, 0, flip=flip):
            landscape.draw_road(canvas, line)
        yield name, canvas.svg()


def _island(landscape: Landscape) -> str:
    canvas = Canvas(128, 128, (64, 84))
    Box.around(0, 0, 30, -12, 0).draw(canvas, landscape.ground.darker(2.4), landscape.ground)
    for prop, place in zip(landscape.prop_names[1::-1], ((24, 2, 0.34), (-12, 8, 0.5))):
        with canvas.at(*place):
            landscape.draw_prop(canvas, prop)
    return canvas.svg()


def _trade(landscape: Landscape) -> str:
    """Two arrows that pass each other, in the lineage's colour: the quest to trade its currency up."""
    canvas = Canvas(128, 128)
    canvas.circle(0, 0, 54, landscape.accent.darker(1.2))
    canvas.path("M-36-20H14V-30L38-14L14 2V-8H-36Z", PAPER, grow=2)
    canvas.path("M36 8H-14V-2L-38 14L-14 30V20H36Z", PAPER, grow=2)
    return canvas.svg()


def _unknown_business(landscape: Landscape) -> str:
    canvas = Canvas(128, 128)
    canvas.path("M0-50L50-10H40V50H-40V-10H-50Z", landscape.accent.darker(1.2), grow=6)
    write(canvas, "?", 0, 10, 1.3, PAPER)
    return canvas.svg()
