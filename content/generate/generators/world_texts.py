"""The names and flavour texts of each world."""

from collections.abc import Iterator
from math import lcm

from generate.pipeline.sources import Outputs, Sources
from generate.table import Row
from generate.text import Text, key_of, text_of, text_table
from generate.world import World, key_suffix_of, suffix_of, world_names

subjects = world_names


def generate(sources: Sources, name: str) -> Outputs:
    yield f"text/World{name}.csv", text_table(_texts(World(sources, name)))


def _texts(world: World) -> Iterator[Text]:
    for lineage, row in world.lineages.items():
        yield text_of(f"DISPLAY_NAME_{key_of(lineage)}", row, "name")
        yield text_of(f"DISPLAY_NAME_CURRENCY_{key_of(lineage)}", row, "product")
        yield text_of(f"DISPLAY_NAME_CURRENCY_{key_of(lineage)}_PLURAL", row, "products")
        if world.is_main:
            yield from _cities(row)
    for lineage, row in world.investors.items():
        yield text_of(f"DISPLAY_NAME_VORSK_{suffix_of(lineage)}", row, "name")
        yield text_of(f"DESCRIPTION_VORSK_INTRO_{key_suffix_of(lineage)}", row, "intro")
    for business, row in world.businesses.items():
        yield text_of(f"DISPLAY_NAME_{key_of(business)}", row, "name")
        yield text_of(f"DESCRIPTION_FLAVOR_TEXT_UNLOCK_ADVISOR_{key_of(business)}", row, "pitch")
    for advisor, row in world.advisors.items():
        yield text_of(f"DISPLAY_NAME_{key_of(advisor)}", row, "name")
        yield text_of(f"DESCRIPTION_FLAVOR_TEXT_{key_of(advisor)}", row, "flavour")


def _cities(lineage: Row) -> Iterator[Text]:
    stems, english, german = (lineage[column].split() for column in ("city_stems", "city_endings", "city_endings_de"))
    if len(english) != len(german):
        raise lineage.error("the languages differ in their number of city endings")
    for index in range(lcm(len(stems), len(english))):
        stem, ending = stems[index % len(stems)], index % len(english)
        key = f"DISPLAY_NAME_CITY_{key_of(lineage['id'])}_{index + 1:03}"
        yield Text(key, stem + english[ending].replace("_", " "), stem + german[ending].replace("_", " "))
