"""Through the first rank, played by the test player from a fresh save, the game never points two ways at once: at
most one arrow, of a guided step or of a hint, shows at any moment that the player looks."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

ARROW = re.compile(r"(/Interaction\d*/Arrow|/Hints/WidgetHint\w*/Prompt/Bob/Arrow)$")


class OneArrow(driver.PlayTest):
    def test_no_two_arrows_through_the_first_rank(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            someone = player.Player(game, photograph=False)
            looks, doubles = [], []

            def past_the_first_rank():
                arrows = [thing["path"] for thing in someone.shown if ARROW.search(thing["path"])]
                looks.append(len(arrows))
                if len(arrows) > 1:
                    doubles.append(arrows)
                return (someone.rank() or 0) >= 2 and not someone.showing(*player.RANK_UP_VIEWS)

            someone.play_until(past_the_first_rank, minutes=20)
            self.assertIn(1, looks)
            self.assertEqual(doubles, [])


unittest.main()
