"""Each festival world is a place of its own: a player some ranks into a running festival sees its first city, with
its tabs and countdown and no raw key; the German player reads the same cities in German."""

import re
import sys
import unittest
from datetime import datetime, timedelta
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# Each world, and how many cities it has.
WORLDS = {"F00": 3, "F01": 3, "F02": 3, "F03": 3, "F05": 3, "F06": 4, "F07": 4, "F08": 2, "F09": 2, "F10": 2,
          "F11": 2}
RAW_KEY = re.compile(r"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$")
CALENDAR = driver.BUILD / "generated/data/Managers/Festival/FestivalScheduleManager_Default.xml"
RUN = re.compile(r'm_world_type="(F\d\d)" m_table="\d+" m_date_start_string="([^"]+)"')


def a_day_into_its_next_run(world):
    """As the game's clock option writes it."""
    start = datetime.strptime(driver.START, "%Y-%m-%dT%H:%M:%SZ")
    for name, text in RUN.findall(CALENDAR.read_text(encoding="utf-8")):
        date = datetime.strptime(text.replace("AM", " AM").replace("PM", " PM"), "%m/%d/%Y %I %p")
        if name == world and date > start:
            return (date + timedelta(days=1)).strftime("%Y-%m-%dT%H:%M:%SZ")
    raise AssertionError(f"the calendar never runs {world}")


class WorldMaps(driver.PlayTest):
    def play(self, world, screenshot, *options):
        """The name of the business on the first city's card."""
        with driver.Game("--size", "540x960", "--scene", f"Stage/Festivals/World{world}", "--now",
                         a_day_into_its_next_run(world), *options, program="stage",
                         data=f"data_{world}{'_'.join(options)}") as game:
            tabs = f"WidgetLineageTabBar{WORLDS[world]:02}/Tabs/Row/Tab00"
            if "de-DE" in options:
                # A player in Germany is asked about the use of their data first.
                game.do("wait-for \"Akzeptieren\" 60", "tap \"Akzeptieren\"")
            game.do(f"wait-for {tabs} 60", "wait-for Quests/QuestHUD/Festival/Label 20", "wait 3")
            texts = [thing["text"] for thing in game.dump() if thing["text"]]
            self.assertFalse([text for text in texts if RAW_KEY.match(text)], "texts that show their key")
            self.assertTrue(game.text("Quests/QuestHUD/Festival/Label"), "the festival's countdown")
            game.do(f"screenshot {screenshot}")
            return game.text("Panels/WidgetBusinessMapEven/Card/Name")

    def test_every_world_shows_its_own_city(self):
        names = {world: self.play(world, f"map_{world}.png") for world in WORLDS}
        self.assertEqual(len(set(names.values())), len(WORLDS), names)

    def test_the_german_player_reads_the_cities_in_german(self):
        for world in ("F02", "F07"):
            with self.subTest(world=world):
                english = self.play(world, f"map_{world}_en.png")
                self.assertNotEqual(self.play(world, f"map_{world}_de.png", "--locale", "de-DE"), english)


unittest.main()
