"""Each world's advisors and investors."""

from generate.figures.characters import POSES, Wardrobe
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.world import World, suffix_of, world_names

subjects = world_names


def generate(sources: Sources, name: str) -> Outputs:
    world, studio = World(sources, name), Studio(sources)
    wardrobe = Wardrobe(studio)
    for advisor, row in world.advisors.items():
        motif = studio.motif(world.business_of(row) or row)
        yield world.art_path("advisors", f"T_{advisor}"), wardrobe.bust(wardrobe.look(row), motif)
    for lineage, row in world.investors.items():
        look, suffix = wardrobe.look(row), suffix_of(lineage)
        yield world.art_path("investors", f"T_VorskBust{suffix}"), wardrobe.bust(look)
        yield world.art_path("investors", f"T_Vorsk{suffix}"), wardrobe.full(look, "Wave")
        # Only the main world's investors take part in pitches.
        for pose in POSES if world.is_main else ():
            yield world.art_path("investors", f"T_Vorsk{suffix}_{pose}"), wardrobe.full(look, pose)
