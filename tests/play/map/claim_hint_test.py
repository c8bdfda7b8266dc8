"""The arrow of the hint that hangs under a done quest's claim, at the top of the map's range, where the short card of
the lot that waits for a rank stands under the band of quests: the card steps down out of the arrow's way, on a middling
and a large window, in English and German, and stays in sight, rather than lie under it with its "Opens at rank"."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

ARROW = "Hints/WidgetHintUp/Prompt/Bob/Arrow"
LOT = "WidgetBusinessMapUnavailable/ByRank"
PARTS = tuple(f"{LOT}/{part}" for part in ("Lock", "Caption", "Rank/Label"))


def shown(things, ends):
    return [(thing["path"], thing["rect"]) for thing in things for end in ends
            if thing["path"].endswith(end) and thing["rect"][2] > 0 and thing["rect"][3] > 0]


class ClaimHint(driver.PlayTest):
    def test_the_waiting_lot_s_card_makes_way_for_the_claim_s_arrow(self):
        for locale, size in (("en-US", "540x960"), ("de-DE", "540x960"), ("en-US", "1080x1920")):
            width, height = (int(side) for side in size.split("x"))
            with self.subTest(locale=locale, size=size), \
                    driver.Game("--scene", "Stage/MapRank2", "--size", size, "--locale", locale, program="stage",
                                data=f"data_{locale}_{width}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUD 60", "wait 8")
                game.close_popups()
                for _ in range(3):
                    game.do(f"drag {width // 2} {height // 3} {width // 2} {height * 5 // 6}", "wait 1")
                game.do(f"wait-for {ARROW} 30", f"screenshot arrow_{locale}_{width}.png")
                # Over a whole bob of the arrow, and its pop-in.
                for _ in range(10):
                    things = game.dump()
                    arrows = [rect for _, rect in shown(things, (ARROW,))]
                    self.assertEqual(len(arrows), 1, "the claim's arrow shows, and no other")
                    self.assertFalse([path for path, _ in shown(things, ("/Arrow/Bob/Sprite",))], "no lesson points")
                    lot = shown(things, PARTS)
                    self.assertEqual(len(lot), len(PARTS), "the lot's card is in sight")
                    self.assertEqual([(path, rect) for path, rect in lot if driver.overlaps(arrows[0], rect)], [])
                    game.do("wait 0.06")


if __name__ == "__main__":
    unittest.main()
