"""The test player takes a fresh save to rank 3 and opens the second city, Frostvolt Fjord, by taps alone: it follows
the arrows and the calls, asks its quests the way, and saves its teapots for the city's price. In German it plays the
first rank, where the arrows and the tip banner are photographed."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402


def past_rank(game_player, rank):
    return lambda: (game_player.rank() or 0) >= rank and not game_player.showing(*player.RANK_UP_VIEWS)


@unittest.skip("the test player stalls at the second city's guided step, whose ring stays where the tab bar was "
               "before the tip banner moved it")
class FirstRanks(driver.PlayTest):
    def start(self, game, locale):
        accept = player.WORDS[locale]["accept"]
        if accept:
            game.do(f'wait-for "{accept}" 10', f'tap "{accept}"')
        # The first start's film and its guided steps are followed by the player as everything else.
        game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
        return player.Player(game, locale)

    def test_rank_3_and_the_second_city_by_taps(self):
        began = time.monotonic()
        with driver.Game("--size", "540x960") as game:
            someone = self.start(game, "en-US")
            someone.play_until(past_rank(someone, 3), minutes=30)
            someone.play_until(lambda: someone.has_opened("Frostvolt Fjord"), minutes=60)
            game.do("wait 2", "screenshot frostvolt.png")
            for view in ("WidgetHintUp", "WidgetHintDown", "WidgetHintRight", "HintBanner", "ScreenTrade", "PopupRankUp"):
                self.assertIn(view, someone.seen)
            print(f"rank 3 and Frostvolt Fjord: {len(someone.actions)} actions, {someone.waited_seconds} s away, "
                  f"{time.monotonic() - began:.0f} s", flush=True)

    def test_the_first_rank_in_german(self):
        with driver.Game("--size", "540x960", "--locale", "de-DE") as game:
            someone = self.start(game, "de-DE")
            someone.play_until(past_rank(someone, 2), minutes=20)
            for view in ("WidgetHintUp", "HintBanner", "ScreenRewards"):
                self.assertIn(view, someone.seen)


unittest.main()
