"""When a business's level lands on the quest that asks for it, the quest card's bar flashes: the flash lies on the bar
itself, not as a band across the card's text above it, on a small window in German and a middling one in English."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

QUEST = "QuestHUD/Grid/Quest00"
BUY = "tap Panels/WidgetBusinessMapEven/Card/Buy"


def rect_of(things, end):
    found = [thing["rect"] for thing in things if thing["path"].endswith(end) and thing["rect"][2] > 0]
    return found[0] if found else None


class QuestFlash(driver.PlayTest):
    def test_the_flash_of_a_quest_s_bar_lies_on_the_bar(self):
        driver.fresh_games(self, (((360, 640), "de-DE"), ((540, 960), "en-US")), self.to_the_flash)

    def to_the_flash(self, game, size, name):
        # The guided start up to the first level bought under the quest for the first business's levels.
        commands = driver.ONBOARDING
        for command in commands[:commands.index(BUY) + 1]:
            game.do(driver.moved(command, size))
        for _ in range(60):
            things = game.dump()
            flash = rect_of(things, f"{QUEST}/Progress/Flash")
            if flash:
                break
            game.do("wait 0.05")
        else:
            self.fail("the quest's bar never flashed")
        game.do(f"screenshot flash_{name}.png")
        bar = rect_of(things, f"{QUEST}/Progress")
        # A pixel of rounding at each edge.
        self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(flash, bar)), f"the flash at {flash}, the bar at {bar}")


if __name__ == "__main__":
    unittest.main()
