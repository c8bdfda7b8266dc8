"""A world is a folder of tables: tables/main, or tables/f00 to tables/f11 for the festivals.

A festival's folder holds what makes it a place of its own. The rules that it lacks are those of tables/festivals, in
the folder of its size (small, medium or large: two, three or four lineages) or else for every size. In a festival's
tables {W} stands for its name, so that `BusinessSlot{W}_00_00` names its first slot.
"""

import re
from functools import cached_property

from generate.pipeline.sources import ContentError, Sources
from generate.table import Row, read_table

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


FESTIVAL_RULES = "tables/festivals"
# By the number of lineages.
SIZES = {2: "small", 3: "medium", 4: "large"}


def world_names(sources: Sources, having: str = "lineages") -> list[str]:
    """Those that have that table."""
    return [path.split("/")[1].capitalize() for path in sources.glob(f"tables/*/{having}.table")]


def suffix_of(lineage_id: str) -> str:
    """Lineage00 -> 00, LineageF01_02 -> F01_02."""
    return lineage_id.removeprefix("Lineage")


def key_suffix_of(lineage_id: str) -> str:
    """Lineage00 -> 00, LineageF01_02 -> F_01_02: the suffix in snake case, whose festival letter stands alone once the
    word before it is gone, as the game builds the keys of a lineage's texts."""
    return re.sub(r"(?<=[A-Za-z])(?=[0-9])", "_", suffix_of(lineage_id))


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

    @cached_property
    def size(self) -> str:
        """small, medium or large for a festival."""
        count = len(self.lineages)
        if count not in SIZES:
            raise ContentError(f"{self.name}: a festival has 2, 3 or 4 lineages, not {count}")
        return SIZES[count]

    def table(self, name: str, key: str = "id") -> dict[str, Row]:
        rows: dict[str, Row] = {}
        for row in self.rows(name):
            if row[key] in rows:
                raise row.error(f"'{row[key]}' is already on line {rows[row[key]].line}")
            rows[row[key]] = row
        return rows

    def rows(self, name: str) -> list[Row]:
        path = f"tables/{self.name.lower()}/{name}.table"
        if self.is_main:
            return read_table(self._sources, path)
        if name not in ("lineages", "chains") and not self._sources.exists(path):
            path = f"{FESTIVAL_RULES}/{self.size}/{name}.table"
            if not self._sources.exists(path):
                path = f"{FESTIVAL_RULES}/{name}.table"
        return [Row(row.path, row.line, {column: cell.replace("{W}", self.name) for column, cell in row.cells.items()})
                for row in read_table(self._sources, path)]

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
