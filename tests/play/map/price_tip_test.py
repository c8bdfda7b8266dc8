"""The price of a level, shown while a business's buy button is held, keeps its title clear of its rows and both inside
its box, and stands in the room above the card, clear of the other cards on the map (the lot's above it among them), in
both languages, on a small window, where their letters are larger and the cards taller, on a middling one and a large
one."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "Panels/WidgetBusinessMapOdd"
# The cards on the map that the price must leave in sight: the businesses', the lots' and the quests'.
OTHER_CARDS = re.compile(r"(WidgetBusinessMap\w*/Card|WidgetBusinessMapUnavailable/By\w+|WidgetMapNewBusinessVenture\w*"
                         r"/Card|QuestHUD/Grid/Quest\d+)$")


class PriceTip(driver.PlayTest):
    def test_the_title_stands_clear_of_the_rows_and_the_price_of_the_other_cards(self):
        for locale in ("en-US", "de-DE"):
            for size in ("360x640", "540x960", "1080x1920"):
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
                    # Its own card stands wholly below it; any other card that it reaches lies partly over it.
                    covered = [(thing["path"].split("/Panels/")[-1], thing["rect"]) for thing in things
                               if OTHER_CARDS.search(thing["path"]) and driver.overlaps(thing["rect"], box[0])
                               and thing["rect"][1] < box[0][1] + box[0][3]]
                    self.assertEqual(covered, [], f"the price at {box[0]} covers other cards")


if __name__ == "__main__":
    unittest.main()
