"""In German on a small phone's window the long names of a festival's businesses break at a seam of their words where a
quest's objective holds them on several lines, rather than shrink: in every festival world the quests that the player
meets first read in capitals at least 9 pixels tall, and name the business that the player built."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
sys.path.insert(0, str(Path(__file__).resolve().parent))
from festival_worlds import WORLDS, a_day_into_its_next_run, visible  # noqa: E402

READABLE = 9
QUESTS = "Quests/QuestHUD/Grid/"
CARD_NAME = "Panels/WidgetBusinessMapEven/Card/Name"
LESSONS = ("TutorialFestival_00/Box", "TutorialFestival_01/Box")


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
