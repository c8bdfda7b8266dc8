"""In German on a small phone's window every business's name reads whole on its card on the map, in capitals at least 9
pixels tall, in every city of every festival world, a long name taking a second line; and a quest's objective that
names a business reads as a sentence, with no article capitalised in its middle."""

import csv
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
sys.path.insert(0, str(Path(__file__).resolve().parent))
from festival_worlds import WORLDS, a_day_into_its_next_run, visible  # noqa: E402

READABLE = 9
CARD_NAME = re.compile(r"/(WidgetBusinessMap(Even|Odd))/Card/Name$")
OBJECTIVE = re.compile(r"QuestHUD/Grid/Quest\d\d/Description$")
ARTICLE_INSIDE = re.compile(r"\s(Der|Die|Das|Den|Dem|Des)\s")
ARTICLE_FIRST = re.compile(r"(Der|Die|Das|Den|Dem|Des)\s")
# A name that opens a text or a sentence may well start with a capital.
SENTENCE_START = re.compile(r"(^|[.!?:]\s+)\{0\}")
LESSONS = ("TutorialFestival_00/Box", "TutorialFestival_01/Box")
TEXTS = driver.BUILD / "generated/text"
SOURCE_TEXTS = Path(__file__).resolve().parents[3] / "content/text"


def german_business_names(world):
    with open(TEXTS / f"World{world}.csv", encoding="utf-8", newline="") as table:
        return {row[2].replace("\\-", ""): row[0] for row in csv.reader(table)
                if row and row[0].startswith("DISPLAY_NAME_BUSINESS_")}


def cards(things):
    return [thing for thing in things if CARD_NAME.search(thing["path"]) and thing["text"]]


class BusinessCardsInGerman(driver.PlayTest):
    def test_every_name_on_its_card_reads_whole_at_full_size(self):
        for world, cities in WORLDS.items():
            names = german_business_names(world)
            with self.subTest(world=world), driver.Game(
                    "--size", "360x640", "--locale", "de-DE", "--scene", f"Stage/Festivals/Built/World{world}",
                    "--now", a_day_into_its_next_run(world), program="stage", data=f"data_{world}") as game:
                game.do('wait-for "Akzeptieren" 60', 'tap "Akzeptieren"',
                        f"wait-for WidgetLineageTabBar{cities:02}/Tabs/Row/Tab00 60", "wait 3")
                seen, small, objectives = {}, [], set()
                for city in range(cities):
                    for lesson in LESSONS:
                        if game.find(lesson):
                            game.do('tap "Weiter"', "wait 1.5")
                    game.close_popups()
                    game.do(f"tap WidgetLineageTabBar{cities:02}/Tabs/Row/Tab{city:02}", "wait 2")
                    game.close_popups()
                    # From the city's first business at the foot of the map up its road to the last.
                    game.do(*["drag 180 540 180 160", "wait 0.5"] * 5, "wait 1")
                    for _ in range(12):
                        things = game.dump()
                        objectives |= {visible(thing["text"]) for thing in things
                                       if OBJECTIVE.search(thing["path"]) and thing["text"]}
                        for card in cards(things):
                            name = visible(card["text"])
                            seen.setdefault(name, city)
                            if card["letters"] < READABLE:
                                small.append((name, round(card["letters"], 1)))
                        game.do("drag 180 260 180 520", "wait 1")
                game.do(f"screenshot cards_{world}.png")
                self.assertEqual(sorted(set(small)), [], "names under 9 px capitals")
                self.assertEqual(sorted(set(seen) - set(names)), [], "names cut or changed on their cards")
                for city in range(cities):
                    self.assertGreaterEqual(len([name for name in seen.values() if name == city]), 3,
                                            f"the businesses of city {city} were seen: {seen}")
                self.assertEqual([text for text in objectives if ARTICLE_INSIDE.search(text)], [])

    def test_texts_that_name_a_business_read_as_sentences(self):
        """Every German text with a place for a name, filled with each business's name: where the name stands inside a
        sentence, it does not start with a capitalised article."""
        templates = []
        for path in sorted(SOURCE_TEXTS.glob("*.csv")) + [TEXTS / "Tutorials.csv"]:
            with open(path, encoding="utf-8", newline="") as table:
                templates += [row[2] for row in csv.reader(table) if len(row) > 2 and "{0}" in row[2]]
        inside = [template for template in templates if SENTENCE_START.search(template) is None]
        self.assertIn("Baue {0} auf", inside)
        self.assertIn("Handle mit {0}", inside)
        wrong = sorted({template.replace("{0}", name) for world in ["Main", *WORLDS]
                        for name in german_business_names(world) if ARTICLE_FIRST.match(name)
                        for template in inside})
        self.assertEqual(wrong[:10], [], f"{len(wrong)} in all")


unittest.main()
