"""A world is a folder of tables: tables/main, or tables/f00 to tables/f11 for the festivals."""

from functools import cached_property

from generate.pipeline.sources import Sources
from generate.table import Row, read_keyed_table, read_table

# Where each kind of art lies, for the main world and for a festival.
_FOLDERS = {
    "advisors": ("Art/Textures/Advisors", "Art/Advisors/AdvisorTextures/Advisors"),
    "backgrounds": ("Art/Textures/Texture", "Art/Textures"),
    "buildings": ("Art/Textures/Businesses", "Art/Textures/Businesses"),
    "icons": ("Art/Atlases/AtlasIcons", "Art/Textures/AtlasUI{0}/AtlasUI{0}"),
    "investors": ("Art/Textures/Vorsks", "Art/Textures/Vorsks"),
    "logos": ("Art/Atlases/AtlasLogos", "Art/Textures/AtlasUI{0}/AtlasUI{0}"),
    "packs": ("Art/Textures/Products", "Art/Textures"),
    "scenery": ("Art/Textures/Scenery", "Art/Textures/Scenery"),
    "vehicles": ("Art/Textures/Transports", "Art/Textures/Transports"),
}


def world_names(sources: Sources, having: str = "lineages") -> list[str]:
    """Those that have that table."""
    return [path.split("/")[1].capitalize() for path in sources.glob(f"tables/*/{having}.table")]


def suffix_of(lineage_id: str) -> str:
    """Lineage00 -> 00, LineageF01_02 -> F01_02."""
    return lineage_id.removeprefix("Lineage")


def slot_id(lineage_id: str, position: int) -> str:
    return f"BusinessSlot{suffix_of(lineage_id)}_{position:02}"


def art_path(kind: str, name: str, world: str = "Main") -> str:
    main, festival = _FOLDERS[kind]
    folder = main if world == "Main" else f"DLC/Festivals/{world}/{festival.format(world)}"
    return f"art/Assets/{folder}/{name}.svg"


class World:
    """Tables are read on first use, so a job depends only on those it needs."""

    def __init__(self, sources: Sources, name: str) -> None:
        self.name = name
        self._sources = sources

    @property
    def is_main(self) -> bool:
        return self.name == "Main"

    def table(self, name: str, key: str = "id") -> dict[str, Row]:
        return read_keyed_table(self._sources, f"tables/{self.name.lower()}/{name}.table", key)

    def rows(self, name: str) -> list[Row]:
        return read_table(self._sources, f"tables/{self.name.lower()}/{name}.table")

    @cached_property
    def chains(self) -> dict[str, Row]:
        """By lineage."""
        return self.table("chains", "lineage")

    @cached_property
    def lineages(self) -> dict[str, Row]:
        return self.table("lineages")

    @cached_property
    def investors(self) -> dict[str, Row]:
        """By lineage."""
        return self.table("investors", "lineage")

    @cached_property
    def businesses(self) -> dict[str, Row]:
        return self.table("businesses")

    @cached_property
    def advisors(self) -> dict[str, Row]:
        return self.table("advisors")

    def lineage_of(self, business: Row) -> Row:
        lineage = business["id"].replace("Business", "Lineage")[:-3]
        if lineage not in self.lineages:
            raise business.error(f"the world has no {lineage}")
        return self.lineages[lineage]

    def business_of(self, advisor: Row) -> Row | None:
        return advisor.lookup("business", self.businesses) if advisor.get("business") else None

    def art_path(self, kind: str, name: str) -> str:
        return art_path(kind, name, self.name)
