"""The whole rank-up: the full rank bar's button, the confirmation, the rank rewards card by card, the board's climb,
the trucks, the franchise plan and the map of the new rank."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402


def road_faults(things):
    """What of the trucks' scene lies wrongly over another, from a dump (front first): the cities' buildings stand on
    the road, and a truck that passes one drives in front of it."""
    shown = {thing["path"].split("/ScreenPrestige00/Scene/", 1)[1]: (index, thing["rect"])
             for index, thing in enumerate(things) if "/ScreenPrestige00/Scene/" in thing["path"]}
    cities = [name for name in shown if name == "NewCity" or re.fullmatch(r"OldCity/Building\d\d", name)]
    trucks = [name for name in shown if re.search(r"Truck\d\d$", name)]
    faults = [f"the road is over {city}" for city in cities if shown["Road"][0] < shown[city][0]]
    faults += [f"{truck} is behind {city}" for truck in trucks for city in cities
               if driver.overlaps(shown[truck][1], shown[city][1]) and shown[city][0] < shown[truck][0]]
    return faults if cities else ["no city is in sight"]


class RankUpChain(driver.PlayTest):
    def play(self, locale, words):
        with driver.Game("--scene", "Stage/ProgressionRankFull", "--size", "540x960", "--locale", locale,
                         program="stage") as game:
            if locale == "de-DE":
                game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.do(f'wait-for "{words["rank_up"]}" 60', "wait 1", f'tap "{words["rank_up"]}"',
                    f'wait-for "{words["title"]}" 5', "wait 1", f'tap "{words["confirm"]}"',
                    f'wait-gone "{words["title"]}" 5')
            # The rewards of the rank, one tap a card above the cards (a tap on a summary's advisor card opens the
            # advisor), until the board takes over.
            for card in range(20):
                if game.find("WidgetLeaderboard/Header/Title"):
                    break
                game.do("wait 1.5", f"screenshot reward_{card}_{locale}.png", "tap 270 60")
            else:
                self.fail("the rewards never led to the board")
            game.do(f'wait-for "{words["continue"]}" 10', "wait 0.5", f"screenshot board_{locale}.png")
            self.assertEqual(game.text("Landing/Row03/Name"), words["you"])
            game.do(f'tap "{words["continue"]}"', "wait 3.3", f"screenshot trucks_{locale}.png")
            self.assertEqual(road_faults(game.dump()), [])
            game.do("wait 3.7", f"screenshot franchise_{locale}.png", "wait 1.5")
            # The map scrolls through the new city under its welcome banner, then gives the HUD back.
            banner = game.text("WidgetWelcomeToLineage/Banner/Label")
            self.assertTrue(banner.startswith(words["welcome"]), banner)
            game.do(f"screenshot welcome_{locale}.png", 'wait-for "0 / 6" 15', "wait 1", f"screenshot map_{locale}.png")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "2")

    def test_the_chain_from_the_rank_bar_to_the_new_city(self):
        self.play("en-US", {"rank_up": "Rank up!", "title": "Time to rank up?", "confirm": "Rank up",
                            "continue": "Onwards!", "you": "You", "welcome": "Welcome to "})

    def test_in_german(self):
        self.play("de-DE", {"rank_up": "Aufsteigen!", "title": "Zeit für den Aufstieg?", "confirm": "Aufsteigen",
                            "continue": "Weiter!", "you": "Du", "welcome": "Willkommen in "})

    def test_a_later_board_tells_every_total_apart(self):
        # Three rank-ups in, the player's total and those around it are a little over a thousand.
        for locale in ("en-US", "de-DE"):
            with self.subTest(locale=locale), \
                    driver.Game("--scene", "Stage/ProgressionBoardRankFour", "--size", "360x640", "--locale", locale,
                                program="stage", data=f"data_board_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for WidgetLeaderboard/Continue/Default 60", "wait 0.5", f"screenshot board_4_{locale}.png")
                totals = [game.text(f"WidgetLeaderboard/{row}/Points/Label")
                          for row in [f"Top/Entry0{i}" for i in range(5)] + [f"Landing/Row0{i}" for i in range(7)]]
                self.assertEqual(len(set(totals)), len(totals), totals)


unittest.main()
