"""In German on a small phone's window the long names of a festival's businesses break at a seam of their words where a
quest's objective holds them on several lines, rather than shrink: in every festival world the quests that the player
meets first read in capitals at least 9 pixels tall, and name the business that the player built."""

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
READABLE = 9
CALENDAR = driver.BUILD / "generated/data/Managers/Festival/FestivalScheduleManager_Default.xml"
RUN = re.compile(r'm_world_type="(F\d\d)" m_table="\d+" m_date_start_string="([^"]+)"')
QUESTS = "Quests/QuestHUD/Grid/"
CARD_NAME = "Panels/WidgetBusinessMapEven/Card/Name"
LESSONS = ("TutorialFestival_00/Box", "TutorialFestival_01/Box")


def a_day_into_its_next_run(world):
    start = datetime.strptime(driver.START, "%Y-%m-%dT%H:%M:%SZ")
    for name, text in RUN.findall(CALENDAR.read_text(encoding="utf-8")):
        date = datetime.strptime(text.replace("AM", " AM").replace("PM", " PM"), "%m/%d/%Y %I %p")
        if name == world and date > start:
            return (date + timedelta(days=1)).strftime("%Y-%m-%dT%H:%M:%SZ")
    raise AssertionError(f"the calendar never runs {world}")


def visible(text):
    """A text as it reads: a soft hyphen shows only where a line breaks at it."""
    return text.replace("\u00ad", "").replace("\n", " ")


class FestivalNamesInGerman(driver.PlayTest):
    def test_the_quests_of_every_world_read_at_full_size(self):
        for world, cities in WORLDS.items():
            with self.subTest(world=world), driver.Game(
                    "--size", "360x640", "--locale", "de-DE", "--scene", f"Stage/Festivals/World{world}", "--now",
                    a_day_into_its_next_run(world), program="stage", data=f"data_{world}") as game:
                game.do('wait-for "Akzeptieren" 60', 'tap "Akzeptieren"',
                        f"wait-for WidgetLineageTabBar{cities:02}/Tabs/Row/Tab00 60",
                        "wait-for Quests/QuestHUD/Festival/Label 20", "wait 2")
                # The festival's welcome and how it is played speak first.
                for lesson in LESSONS:
                    if game.find(lesson):
                        game.do('tap "Weiter"', "wait 1.5")
                game.do("wait 2", f"screenshot quests_{world}.png")
                things = game.dump()
                name = visible(game.text(CARD_NAME))
                objectives = [thing for thing in things
                              if QUESTS in thing["path"] and thing["path"].endswith("/Description")]
                self.assertEqual(len(objectives), 3, "the three quests are in view")
                self.assertTrue([thing for thing in objectives if name in visible(thing["text"])],
                                f"a quest to grow {name}")
                self.assertEqual([(visible(thing["text"]), round(thing["letters"], 1)) for thing in objectives
                                  if thing["letters"] < READABLE], [])


unittest.main()
