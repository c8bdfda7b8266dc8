"""A player of rank 11 opens the game while a festival runs: the announcement, a look at the festival with its track,
entering it, playing there for a while, and leaving again for the city, which is as the player left it: the same
rank, the same businesses at the same levels, and at least the money they had."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

SIZE = ("--size", "540x960")
SOFT = "Soft/Label"
SUFFIXES = {"": 1, "K": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}


def amount(text):
    """A counter's number, as the HUD shortens it."""
    found = re.fullmatch(r"([\d.,]+)\s*([KMBT]?)", text.strip())
    assert found, f"not an amount: {text!r}"
    return float(found.group(1).replace(",", "")) * SUFFIXES[found.group(2)]


def city(game):
    """What the player sees of their city: the rank, and each business card's name and level."""
    things = game.dump()
    cards = sorted((thing["path"].rsplit("/", 1)[0], thing["text"]) for thing in things
                   if re.search(r"/Panels/.*/Card/(Name|Milestone/Level)$", thing["path"]))
    return {"rank": game.text("HUDTop/Frame/Rank/Label"), "cards": cards}


class FestivalVisit(driver.PlayTest):
    def test_the_announcement_the_track_a_visit_and_the_city_kept(self):
        # Two days before the festival begins, too early for it to be announced.
        with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-03T12:00:00Z", *SIZE,
                         program="stage") as game:
            game.do("wait-for HUDTop/Frame/Rank 60", "wait 20")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "11")

        with driver.Game("--now", "2027-01-06T12:00:00Z", *SIZE) as game:
            game.do('wait-for "Welcome back!" 60', "wait 1")
            game.past_greetings()
            game.do('wait-for "Festival time!" 30', "wait 1", "screenshot preview.png")
            # The city as it lies behind the announcement.
            before = city(game)
            soft_before = amount(game.text(SOFT))
            self.assertTrue(before["cards"], "no business shows on the map")
            game.do('tap "Take a look"', 'wait-for "Enter" 20',
                    "wait-for Track/List/View/Rows/WidgetFestivalRewardTier 20", "wait 3", "screenshot track.png")
            game.do('tap "Enter"', 'wait-for "Leave" 30', "wait-for TutorialFestival_00/Box 10", "wait 1.5",
                    'tap "Continue"', "wait-for TutorialFestival_01/Box 10", "wait 1.5", 'tap "Continue"',
                    "wait-gone TutorialFestival_01 5", "wait 2")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "1")
            someone = player.Player(game, "en-US", photograph=False)
            someone.play_until(lambda: someone.rank() == 2 and someone.showing("ScreenMap")
                               and not someone.showing(*player.RANK_UP_VIEWS), minutes=20)
            game.do("wait 2", "screenshot festival_played.png", 'tap "Leave"', 'wait-for "Leave the festival?" 10',
                    "wait 1", 'tap "Back to the town"', 'wait-gone "Leave" 30', "wait-for HUDTop/Frame/Rank 30",
                    "wait 3")
            game.past_greetings()
            game.do("screenshot city_again.png")
            self.assertEqual(city(game), before)
            self.assertGreaterEqual(amount(game.text(SOFT)), soft_before)


unittest.main()
