"""In German, the test player takes a fresh save through the first rank by taps alone, following the arrows and the
calls; the arrows and the tip banner are photographed. The longer road, to rank 11, is long_first_ranks_test.py."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402


def past_rank(game_player, rank):
    return lambda: (game_player.rank() or 0) >= rank and not game_player.showing(*player.RANK_UP_VIEWS)


class FirstRanks(driver.PlayTest):
    def start(self, game, locale):
        accept = player.WORDS[locale]["accept"]
        if accept:
            game.do(f'wait-for "{accept}" 10', f'tap "{accept}"')
        # The first start's film and its guided steps are followed by the player as everything else.
        game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
        return player.Player(game, locale)

    def test_the_first_rank_in_german(self):
        with driver.Game("--size", "540x960", "--locale", "de-DE") as game:
            someone = self.start(game, "de-DE")
            someone.play_until(past_rank(someone, 2), minutes=20)
            for view in ("WidgetHintUp", "HintBanner", "ScreenRewards"):
                self.assertIn(view, someone.seen)


unittest.main()
