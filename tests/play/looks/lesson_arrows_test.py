"""The lessons that point at the buttons above the bottom bar's right end, where the pitch button stands over the
purchase-amount toggle beside a business's card: all through its bob, each lesson's arrow leaves every text in sight
readable, at a small, a middling and a large window, in both languages. The arrow at the pitch button comes up to it
from below, clear of the card's buy button and its price; what an arrow comes over, the toggle, the pitch button or the
bar's next button, fades out of its way."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# The scene where each lesson comes, and the lesson.
LESSONS = [("Stage/TutorialsMiniGameButton", "TutorialMiniGameButton_00"),
           ("Stage/TutorialsShopToggle", "TutorialShop_00")]


class LessonArrows(driver.PlayTest):
    def test_the_arrows_leave_the_texts_beside_the_buttons_readable(self):
        for scene, name in LESSONS:
            arrow_path = f"{name}/Interaction/Arrow/Bob/Sprite"
            for locale in ("en-US", "de-DE"):
                for window in ((360, 640), (540, 960), (1080, 1920)):
                    size = f"{window[0]}x{window[1]}"
                    with self.subTest(lesson=name, locale=locale, size=size), driver.Game(
                            "--scene", scene, "--size", size, "--locale", locale, program="stage",
                            data=f"data_{name}_{locale}_{window[0]}") as game:
                        if locale in driver.CONSENT:
                            game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                        game.do(f"wait-for {name}/Interaction 60", "wait 1.5",
                                f"screenshot {name}_{locale}_{window[0]}.png")
                        faults = set()
                        for _ in range(8):
                            things = game.dump()
                            faults |= set(driver.step_faults(things, name, window))
                            for arrow in [thing["rect"] for thing in things if thing["path"].endswith(arrow_path)]:
                                faults |= {f"the arrow at {arrow} covers {path} at {rect}"
                                           for path, rect, _ in driver.texts_under(things, arrow)}
                            game.do("wait 0.08")
                        self.assertEqual(sorted(faults), [])
                        self.assertTrue(game.find(arrow_path), "the arrow shows")


unittest.main()
