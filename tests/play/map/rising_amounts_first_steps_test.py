"""From a fresh start, through the guided first steps and on until the trucks carry the first deliveries, looked at
every tenth of a second while the guided steps wait: no rising amount shows half under a lesson's card or arrow,
which may open or bob onto one that rises already, nor by the arrow of a hint, nor stands on the load that a truck
shows beside its business; and
while the player looks at the city not opened yet, whose card covers the map where the first business goes on
producing, nothing that business makes shows over that card or its investor."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402
from long_rising_amounts_test import GOODS, covered  # noqa: E402

LOOK_EVERY = 0.1
# Steps of the test player after the guided start: the second business opens and its trucks carry a few loads.
STEPS = 70
TABS = "WidgetLineageTabBar05/Tabs/Row"
# How long the player looks at the city not opened yet, in seconds: the first business makes its goods a few times.
ON_THE_LOCKED_CITY = 15


class RisingAmountsFirstSteps(driver.PlayTest):
    maxDiff = None

    def test_no_amount_lies_under_a_lesson_or_on_a_truck_load(self):
        def play(game, window, name):
            found = set()
            for command in driver.ONBOARDING:
                command = driver.moved(command, window)
                verb, *words = command.split()
                if verb != "wait":
                    game.do(command)
                    continue
                left = float(words[0])
                while left > 0:
                    game.do(f"wait {min(LOOK_EVERY, left):.2f}")
                    left -= LOOK_EVERY
                    found.update(covered(game.dump()))
            game.do(f"tap {TABS}/Tab01", "wait-for WidgetLineageLocked/Card/Progress/Bar 10")
            made = 0
            for _ in range(int(ON_THE_LOCKED_CITY / LOOK_EVERY)):
                game.do(f"wait {LOOK_EVERY}")
                things = game.dump()
                found.update(covered(things))
                made += any(GOODS.search(thing["path"]) for thing in things)
            self.assertTrue(made, "the first business made nothing while the city not opened yet was shown")
            game.do(f"tap {TABS}/Tab00", "wait-gone WidgetLineageLocked/Card 10")
            someone = player.Player(game, name.split("_")[1], width=window[0], photograph=False)
            steps = []

            def look():
                found.update(covered(someone.shown))
                steps.append(1)
                return len(steps) >= STEPS

            someone.play_until(look, minutes=15)
            self.assertEqual(sorted(found), [])

        driver.fresh_games(self, (((360, 640), "de-DE"), ((540, 960), "en-US")), play)

if __name__ == "__main__":
    unittest.main()
