"""While Buy is held and buys level after level, what the purchases add and spend rises as one text each, which tells
the whole of the hold so far, rather than one text per purchase stacked into a smear by the card."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

FIRST = "Panels/WidgetBusinessMapEven"
RISES = ("FlyoffTextUpIncrease", "FlyoffTextUpDecrease")


def rising(game, kind):
    return [thing["text"] for thing in game.dump() if f"/{kind}" in thing["path"] and thing["text"]]


class HeldBuyRise(driver.PlayTest):
    def test_a_hold_rises_one_running_total(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("wait 2")
            level = int(game.text(f"{FIRST}/Card/Milestone/Level"))
            game.do(f"hold {FIRST}/Card/Buy 3.5", "screenshot held.png")
            bought = int(game.text(f"{FIRST}/Card/Milestone/Level")) - level
            self.assertGreater(bought, 2, "the hold bought level after level")
            # What the first business's levels cost is counted on no card, so no spending rises here.
            for kind in RISES:
                texts = rising(game, kind)
                self.assertLessEqual(len(texts), 1, f"{kind}: {texts}")
            self.assertEqual(rising(game, "FlyoffTextUpIncrease"), [f"+{bought}"])


if __name__ == "__main__":
    unittest.main()
