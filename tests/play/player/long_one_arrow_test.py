"""Through the first hour, from a fresh start's first guided step on and then played by the test player, the game never
points two ways at once: at most one arrow, of a guided step or of a hint, shows at any moment that the player looks."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

# The picture of a guided step's arrow, and that of a hint's.
ARROW = re.compile(r"(/Interaction\d*/Arrow/Bob/Sprite|/Hints/WidgetHint\w*/Prompt/Bob/Arrow)$")


# The player looks about every second and a half.
STEPS_IN_AN_HOUR = 2400


def arrows(things):
    return [thing["path"] for thing in things if ARROW.search(thing["path"]) and thing["rect"][2] > 0]


class OneArrow(driver.PlayTest):
    def test_no_two_arrows_through_the_first_hour(self):
        with driver.Game("--size", "540x960") as game:
            looks, doubles = [], []

            def look(things):
                shown = arrows(things)
                looks.append(len(shown))
                if len(shown) > 1:
                    doubles.append(shown)

            # The first start's own steps, one look after each command: the choice of the first business among them.
            for command in driver.ONBOARDING:
                game.do(command)
                look(game.dump())
            someone = player.Player(game, photograph=False)
            steps = []

            def an_hour_played():
                look(someone.shown)
                steps.append(1)
                return len(steps) >= STEPS_IN_AN_HOUR

            someone.play_until(an_hour_played, minutes=61)
            self.assertGreaterEqual(someone.rank() or 0, 3, "the first hour reaches rank 3")
            self.assertIn(1, looks)
            self.assertEqual(doubles, [])


unittest.main()
