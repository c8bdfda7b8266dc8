"""The arrow of the hint at a business card's information button, where the card's advisor can be raised, comes from
the side where the card leaves room: on a card to the right of its building it points at the button from the left, and
stands clear of the card's name, level and price rather than over the business's name, at each window and in both
languages."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

ARROW = "Hints/WidgetHintRight/Prompt/Bob/Arrow"
CARD = "Panels/WidgetBusinessMapEven/Card/"
INFO = CARD + "Info/Default"


class InfoHint(driver.PlayTest):
    def test_the_arrow_at_the_information_button_leaves_the_card_s_words_in_sight(self):
        for locale in ("en-US", "de-DE"):
            for size in ("360x640", "540x960", "1080x1920"):
                width = int(size.split("x")[0])
                with self.subTest(locale=locale, size=size), \
                        driver.Game("--scene", "Stage/HintAtInfo", "--size", size, "--locale", locale,
                                    program="stage", data=f"data_{locale}_{width}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                    game.do("wait-for HUD 60", f"wait-for {ARROW} 30", "wait 0.5",
                            f"screenshot info_{locale}_{width}.png")
                    # Over a whole bob of the arrow; what the game does meanwhile may take the hint away for a
                    # moment, until it is asked for again.
                    looks = 0
                    for _ in range(20):
                        things = game.dump()
                        game.do("wait 0.06")
                        arrows = [thing["rect"] for thing in things if thing["path"].endswith(ARROW)]
                        infos = [thing["rect"] for thing in things if thing["path"].endswith(INFO)]
                        if not arrows:
                            continue
                        looks += 1
                        self.assertEqual(len(infos), 1, "the information button shows")
                        arrow, info = arrows[0], infos[0]
                        self.assertLessEqual(arrow[0] + arrow[2], info[0] + info[2] // 2, "it points from the left")
                        self.assertTrue(arrow[1] < info[1] + info[3] and info[1] < arrow[1] + arrow[3],
                                        "level with the button")
                        covered = [(thing["path"], thing["text"]) for thing in things
                                   if CARD in thing["path"] and thing["text"].strip()
                                   and driver.overlaps(arrow, thing["rect"])]
                        self.assertEqual(covered, [])
                    self.assertGreaterEqual(looks, 10, "the arrow stays")


if __name__ == "__main__":
    unittest.main()
