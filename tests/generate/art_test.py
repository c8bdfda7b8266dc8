"""Checks the art and texts that the build made against what the game asks for."""

import csv
import os
import re
import unittest
from pathlib import Path
from xml.etree import ElementTree

from generate.pipeline.sources import ROOT, ContentError, Sources
from generate.studio import Studio
from generate.table import Row
from generate.world import World, art_path, world_names

GENERATED = Path(os.environ["GENERATED_DIR"])
ART = GENERATED / "art/Assets/Art"
DRAWN_BY_THE_LOADER = {"svg", "defs", "g", "path", "rect", "ellipse", "linearGradient", "radialGradient", "stop"}


class ArtTest(unittest.TestCase):
    def test_pictures_use_only_what_the_loader_draws(self) -> None:
        pictures = list((GENERATED / "art").rglob("*.svg"))
        self.assertTrue(pictures)
        for path in pictures:
            with self.subTest(path.name):
                text = path.read_text()
                tags = {element.tag.split("}")[1] for element in ElementTree.fromstring(text).iter()}
                self.assertLessEqual(tags, DRAWN_BY_THE_LOADER)
                self.assertLessEqual(set(re.findall(r"url\(#(\w+)\)", text)), set(re.findall(r' id="(\w+)"', text)))

    def test_every_main_business_has_its_own_building_logo_and_texts(self) -> None:
        with (GENERATED / "text/WorldMain.csv").open(encoding="utf-8") as file:
            texts = {row["KEY"] for row in csv.DictReader(file) if row["English"] and row["German"]}
        numbers = [f"{lineage:02}_{index:02}" for lineage in range(5) for index in range(11)]
        logos = ("Atlases/AtlasLogos/LogoBusiness{}.svg", "Atlases/AtlasLogos/LogoBusiness{}_German.svg")
        for name in ("Textures/Businesses/T_Business{}.svg", *logos):
            self.assertEqual(len({(ART / name.format(number)).read_text() for number in numbers}), len(numbers))
        keys = {f"{prefix}_BUSINESS_{number}" for number in numbers
                for prefix in ("DISPLAY_NAME", "DESCRIPTION_FLAVOR_TEXT_UNLOCK_ADVISOR")}
        keys |= {f"DISPLAY_NAME_CITY_LINEAGE_{lineage:02}_{rank:03}" for lineage in range(5) for rank in range(1, 42)}
        keys |= {"DISPLAY_NAME_ADVISOR_050", "DISPLAY_NAME_LINEAGE_04", "DISPLAY_NAME_VORSK_04"}
        self.assertEqual(keys - texts, set())

    def test_english_texts_write_a_percent_sign_against_its_number(self) -> None:
        # German puts a space before the sign, English does not: "Buy 10%" and its lesson must read alike.
        tables = [*(GENERATED / "text").glob("*.csv"), *(ROOT.parent / "text").glob("*.csv")]
        self.assertTrue(tables)
        for table in tables:
            with table.open(encoding="utf-8") as file:
                for row in csv.DictReader(file):
                    if row["KEY"].startswith("#"):
                        continue
                    with self.subTest(table=table.name, key=row["KEY"]):
                        self.assertNotRegex(row["English"], r"(\d|\})\s+%")

    def test_each_city_of_a_lineage_is_a_place_of_its_own_on_the_same_course(self) -> None:
        lots = {(ART / f"Textures/Businesses/T_EmptyLot{lineage:02}.svg").read_text() for lineage in range(5)}
        self.assertEqual(len(lots), 5, "each lineage's empty lots are its own")
        maps = GENERATED / "views/Assets/Prefabs/WorldObjects/Maps"
        sockets = _socket_positions()
        for lineage in range(5):
            with self.subTest(lineage=lineage):
                drawings, scenery, bends = [], [], []
                for city in range(3):
                    backdrop = ElementTree.parse(maps / f"WorldObjectMapLineage{lineage:02}_{city:02}.xml").getroot()
                    sprites = {sprite for part in ("Ground", "Road", "Lots") for sprite, _ in _sprites(backdrop, part)}
                    drawings.append({(GENERATED / "art" / f"{sprite}.svg").read_text() for sprite in sprites})
                    scenery.append(set(_sprites(backdrop, "Scenery")))
                    bends.append({place for sprite, place in _sprites(backdrop, "Road") if "RoadBend" in sprite})
                    # A later city lays a bed of its own under every lot, where the sockets stand.
                    beds = {place for _, place in _sprites(backdrop, "Lots")}
                    self.assertEqual(beds, set(sockets) if city else set(), f"city {city}")
                for city, drawn in enumerate(drawings):
                    self.assertEqual(len(drawn), 5 + (city > 0), f"city {city}: a ground, four road pieces, a lot bed")
                    for other in drawings[city + 1:]:
                        self.assertFalse(drawn & other, f"city {city} shares a drawing with a later one")
                    for other in scenery[city + 1:]:
                        self.assertLess(len(scenery[city] & other), len(scenery[city]) / 10,
                                        f"city {city}'s scenery stands where a later one's does")
                # The road keeps its course in every city: a bend by each socket, where its trucks set out.
                self.assertEqual(bends[0], bends[1])
                self.assertEqual(bends[0], bends[2])
                for (x, y), transport in sockets.items():
                    self.assertIn((x + transport, y), bends[0])

    def test_each_lineage_opens_with_a_building_of_a_shape_of_its_own(self) -> None:
        # The first business is what a city first shows of itself: its body is not another city's.
        businesses = World(Sources(), "Main").businesses
        shapes = [businesses[f"Business{lineage:02}_00"]["building"].split(":")[0] for lineage in range(5)]
        self.assertEqual(len(set(shapes)), 5, shapes)

    def test_every_lineage_has_the_icons_of_its_quests(self) -> None:
        sources = Sources()
        for name in world_names(sources):
            for lineage in World(sources, name).lineages:
                for icon in ("IconQuest_UnknownBusiness", "IconQuestTrade"):
                    with self.subTest(f"{icon}_{lineage}"):
                        self.assertTrue((GENERATED / art_path("icons", f"{icon}_{lineage}", name)).is_file())

    def test_a_bad_recipe_or_drawing_is_blamed_on_its_line(self) -> None:
        studio = Studio(Sources())
        for cell in ("shed", "shop:mauve"):
            with self.subTest(cell), self.assertRaisesRegex(ContentError, "some.table:7: building: "):
                studio.recipe(Row("some.table", 7, {"building": cell}), "building", {"shop"})
        for cell in ("red c 0 0", "mauve c 0 0 5", 'red M0 0"/>'):
            with self.subTest(cell), self.assertRaisesRegex(ContentError, "some.table:7: shapes: "):
                studio.drawing(Row("some.table", 7, {"shapes": cell}))


def _sprites(backdrop: ElementTree.Element, part: str) -> list[tuple[str, tuple[float, ...]]]:
    """The drawings of one part of a city's backdrop, each with where it stands."""
    found = backdrop.find(f"Object[@name='{part}']")
    return [(child.find("SpriteRenderer").get("sprite"),
             tuple(float(value) for value in child.get("position", "0,0").split(",")))
            for child in ([] if found is None else found.findall("Object"))]


def _socket_positions() -> dict[tuple[float, float], float]:
    """Each socket's place in the map's column, with how far along x its trucks' anchor lies from it."""
    column = ElementTree.parse(Path(__file__).resolve().parents[2] /
                               "content/views/Assets/Prefabs/UI/Map/WidgetLineageSocket.xml").getroot()
    sockets = {}
    for use in column.iter("Use"):
        x, y = (float(value) for value in use.get("position").split(","))
        sockets[(x, y)] = float(use.get("transport").split(",")[0])
    return sockets


if __name__ == "__main__":
    unittest.main()
