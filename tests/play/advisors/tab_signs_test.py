"""The advisors button of the bottom bar shows one sign at a time: how many advisors are new while the player has not
looked at them, and once the collection has been seen, how many can be upgraded."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIGN = re.compile(r"/HUDBottom/.*/Buttons/Advisors/.*Badge/Label$")


def signs(game):
    return [thing["text"] for thing in game.dump() if SIGN.search(thing["path"]) and thing["text"]]


class TabSigns(driver.PlayTest):
    def test_one_sign_on_the_advisors_button(self):
        with driver.Game("--size", "540x960", "--scene", "Stage/Advisors", program="stage", data="data",
                         allowed_errors=[r"MAT_AdvisorQuest"]) as game:
            # A new business brings new advisors, some of whom can be upgraded at once.
            game.do("wait 12", "tap WidgetMapNewBusinessVenture/Interaction/Card/Unlock", "wait 4", "tap 270 500",
                    "wait 2", "tap 270 500", "wait 3")
            game.ask("tap OptionA/Card/Cost")
            game.do("wait 8", "screenshot map.png")
            shown = signs(game)
            self.assertEqual(len(shown), 1, shown)
            self.assertRegex(shown[0], r"^\d+ new$")
            game.do("tap Buttons/Advisors", "wait-for Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection 10",
                    "wait 2", "screenshot collection.png")
            shown = signs(game)
            self.assertEqual(len(shown), 1, shown)
            self.assertRegex(shown[0], r"^\d+$")


if __name__ == "__main__":
    unittest.main()
