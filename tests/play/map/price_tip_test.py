"""The price of a level, shown while a business's buy button is held, keeps its title clear of its rows and both inside
its box, in both languages, on a small window, where their letters are larger, and on a middling one."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "Panels/WidgetBusinessMapOdd"


class PriceTip(driver.PlayTest):
    def test_the_title_stands_clear_of_the_rows(self):
        for locale in ("en-US", "de-DE"):
            for size in ("360x640", "540x960"):
                with self.subTest(locale=locale, size=size), driver.Game(
                        "--scene", "Stage/ThirdBusiness", "--size", size, "--locale", locale, program="stage",
                        data=f"data_{locale}_{size}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                    game.do("wait-for HUDBottom 40", "wait 6", f"hold {CARD}/Card/Buy 0.5",
                            f"screenshot price_{locale}_{size}.png")
                    things = game.dump()
                    box = [thing["rect"] for thing in things if thing["path"].endswith(f"{CARD}/Price")]
                    title = [thing for thing in things if thing["path"].endswith(f"{CARD}/Price/Title")]
                    rows = [thing["rect"] for thing in things if f"{CARD}/Price/Cost/Rows/" in thing["path"]
                            and thing["path"].endswith(("/Enough", "/Short"))]
                    self.assertTrue(box and title and rows, "the price shows")
                    self.assertEqual(title[0]["text"], {"en-US": "Price of a level", "de-DE": "Stufenpreis"}[locale])
                    for rect in [title[0]["rect"], *rows]:
                        self.assertTrue(driver.inside(rect[:2], box[0])
                                        and driver.inside((rect[0] + rect[2], rect[1] + rect[3]), box[0]), rect)
                    self.assertEqual([row for row in rows if driver.overlaps(title[0]["rect"], row)], [],
                                     f"the title at {title[0]['rect']} runs into the rows")


if __name__ == "__main__":
    unittest.main()
