"""Each business's building, and the empty lots."""

from generate.buildings.site import building_canvas, draw_building, draw_empty_lot
from generate.figures.landscape import Landscape
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.world import World, world_names

subjects = world_names


def generate(sources: Sources, name: str) -> Outputs:
    world, studio = World(sources, name), Studio(sources)
    landscapes = {lineage: Landscape(studio, row) for lineage, row in world.lineages.items()}
    for business, row in world.businesses.items():
        canvas = building_canvas()
        draw_building(canvas, studio, row, landscapes[world.lineage_of(row)["id"]])
        yield world.art_path("buildings", f"T_{business}"), canvas.svg()
    for index, landscape in enumerate(landscapes.values()):
        canvas = building_canvas()
        draw_empty_lot(canvas, landscape)
        yield world.art_path("buildings", f"T_EmptyLot{index:02}"), canvas.svg()
