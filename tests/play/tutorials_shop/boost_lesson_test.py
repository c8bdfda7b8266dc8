"""The text of the first profit boost stands under the screen's card, above the bar at the window's foot: it leaves the
boost's picture with its badge and caption in sight, what the screen says of the boost, and the button that starts it,
in both languages and at a small, a middling and a large window."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

LESSON = "TutorialProfitBoost_01"
CARD = "ScreenProfitBoost/Frame/SafeArea/BetweenBars/Body/Card/"
SHOWN = tuple(CARD + part for part in ("Hero/Disc", "Hero/Rocket", "Hero/Badge", "Hero/Caption", "Inactive/Caption",
                                       "Inactive/Text", "Delta")) + (
    f"{LESSON}/Offer/Free/Boost/Default", "ScreenProfitBoost/Frame/SafeArea/Header/Titles/Title")


class BoostLesson(driver.PlayTest):
    def test_the_text_covers_nothing_of_the_card(self):
        for locale in ("en-US", "de-DE"):
            for size in ("360x640", "540x960", "1080x1920"):
                window = [int(side) for side in size.split("x")]
                with self.subTest(locale=locale, size=size), \
                        driver.Game("--scene", "Stage/TutorialsProfitBoost", "--size", size, "--locale", locale,
                                    program="stage", data=f"data_{locale}_{size}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.do(f"wait-for {LESSON[:-1]}0/Interaction/Boost 20", "wait 1",
                            f"tap {LESSON[:-1]}0/Interaction/Boost", f"wait-for {LESSON}/Box 10", "wait 1.5",
                            f"screenshot boost_{locale}_{size}.png")
                    things = game.dump()
                    box = [thing["rect"] for thing in things if thing["path"].endswith(f"{LESSON}/Box")][0]
                    shown = {path: thing["rect"] for thing in things for path in SHOWN
                             if thing["path"].endswith(path) and thing["rect"][2] > 0}
                    self.assertEqual(set(shown), set(SHOWN))
                    self.assertEqual([(path, rect) for path, rect in shown.items() if driver.overlaps(rect, box)], [])
                    self.assertTrue(driver.inside(box[:2], [0, 0, *window])
                                    and driver.inside((box[0] + box[2], box[1] + box[3]), [0, 0, *window]), box)
                    letters = [thing["letters"] for thing in things if thing["path"].endswith(f"{LESSON}/Box/Text")]
                    self.assertGreaterEqual(min(letters), 9)
                    self.assertEqual(driver.step_faults(things, LESSON, window), [])


if __name__ == "__main__":
    unittest.main()
