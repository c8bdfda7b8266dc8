"""The trucks leave the city that the player built: after a rank-up with two or three businesses built, the scene shows
a building for each and none for the lot above them, none over another, under a farewell line and a city name that
nothing covers, in a small and a large window."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# The pictures of the city left behind: its buildings, or the city itself where it is drawn as one.
BUILDING = re.compile(r"/ScreenPrestige00/Scene/OldCity(/Building\d\d)?$")
WORDS = {"en-US": {"rank_up": "Rank up!", "title": "Time to rank up?", "confirm": "Rank up", "continue": "Onwards!"},
         "de-DE": {"rank_up": "Aufsteigen!", "title": "Zeit für den Aufstieg?", "confirm": "Aufsteigen",
                   "continue": "Weiter!"}}


def covered(things, label):
    """The buildings that lie over the label's text, and the label's rect."""
    labels = [thing for thing in things if thing["path"].endswith(f"/ScreenPrestige00/Scene/{label}") and thing["text"]]
    assert labels, f"{label} shows no text"
    rect = labels[0]["rect"]
    return [thing["path"].rsplit("/", 1)[1] for thing in things
            if BUILDING.search(thing["path"]) and driver.overlaps(thing["rect"], rect)]


class FarewellCity(driver.PlayTest):
    def play(self, scene, built, locale, size):
        words = WORDS[locale]
        with driver.Game("--scene", f"Stage/{scene}", "--size", size, "--locale", locale,
                         program="stage", data=f"data_{locale}_{size}") as game:
            if locale in driver.CONSENT:
                game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
            game.do(f'wait-for "{words["rank_up"]}" 60', "wait 1", f'tap "{words["rank_up"]}"',
                    f'wait-for "{words["title"]}" 5', "wait 1", f'tap "{words["confirm"]}"',
                    f'wait-gone "{words["title"]}" 5')
            # The rewards of the rank, one tap a card above the cards, until the board takes over.
            width, height = (int(side) for side in size.split("x"))
            tap = width // 2, height // 16
            for _ in range(20):
                if game.find("WidgetLeaderboard/Header/Title"):
                    break
                game.do("wait 1.5", f"tap {tap[0]} {tap[1]}")
            else:
                self.fail("the rewards never led to the board")
            game.do(f'wait-for "{words["continue"]}" 10', "wait 0.5", f'tap "{words["continue"]}"',
                    "wait-for ScreenPrestige00/Scene/Farewell/Card/Label 5", "wait 0.6",
                    f"screenshot farewell_{locale}_{size}.png")
            things = game.dump()
            buildings = [thing for thing in things if BUILDING.search(thing["path"])]
            # One for each business built, and none for the lot above them that was never built.
            self.assertEqual(len(buildings), built, [thing["path"] for thing in buildings])
            pairs = [(a["path"], b["path"]) for i, a in enumerate(buildings) for b in buildings[i + 1:]
                     if driver.overlaps(a["rect"], b["rect"])]
            self.assertEqual(pairs, [])
            self.assertEqual(covered(things, "Farewell/Card/Label"), [])
            game.do("wait 2.8", f"screenshot city_{locale}_{size}.png")
            self.assertEqual(covered(game.dump(), "City/Name"), [])

    def test_the_first_rank_up_in_a_small_window_in_english(self):
        self.play("ProgressionRankFullTwoBuilt", 2, "en-US", "360x640")

    def test_a_later_rank_up_in_a_large_window_in_german(self):
        self.play("ProgressionRankTwoFullThreeBuilt", 3, "de-DE", "1080x1920")


unittest.main()
