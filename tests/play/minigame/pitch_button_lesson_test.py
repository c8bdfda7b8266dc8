"""The lesson that points at the pitch button, which stands over the purchase-amount toggle beside a business's card:
its arrow comes up to the button from below, clear of the card's buy button and its price, and the toggle and the
bottom bar's button that it comes over fade out of its way. All through its bob it leaves every text in sight
readable, at a small, a middling and a large window, in both languages."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

NAME = "TutorialMiniGameButton_00"
ARROW = f"{NAME}/Interaction/Arrow/Bob/Sprite"


class PitchButtonLesson(driver.PlayTest):
    def test_the_arrow_leaves_the_texts_beside_the_button_readable(self):
        for locale in ("en-US", "de-DE"):
            for window in ((360, 640), (540, 960), (1080, 1920)):
                size = f"{window[0]}x{window[1]}"
                with self.subTest(locale=locale, size=size), driver.Game(
                        "--scene", "Stage/TutorialsMiniGameButton", "--size", size, "--locale", locale,
                        program="stage", data=f"data_{locale}_{window[0]}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.do(f"wait-for {NAME}/Interaction 60", "wait 1.5", f"screenshot pitch_{locale}_{window[0]}.png")
                    faults = set()
                    for _ in range(8):
                        things = game.dump()
                        faults |= set(driver.step_faults(things, NAME, window))
                        for arrow in [thing["rect"] for thing in things if thing["path"].endswith(ARROW)]:
                            faults |= {f"the arrow at {arrow} covers {path} at {rect}"
                                       for path, rect, _ in driver.texts_under(things, arrow)}
                        game.do("wait 0.08")
                    self.assertEqual(sorted(faults), [])
                    self.assertTrue(game.find(ARROW), "the arrow shows")


unittest.main()
