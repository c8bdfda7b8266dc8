"""The price of a level, shown while a business's buy button is held, keeps its title clear of its rows and both inside
its box, and stands in the room above the card, clear of the cards of the other businesses and of the lot above it, or,
for the topmost business, whose room above reaches the quest cards at the map's top, below it, clear of those too, in
both languages, on a small window, where their letters are larger and the cards taller, on a middling one and a large
one."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "Panels/WidgetBusinessMapOdd"
# The cards that the price must leave in sight: the businesses' and the lots' on the map, and the quests' over it.
OTHER_CARDS = re.compile(r"(WidgetBusinessMap\w*/Card|WidgetBusinessMapUnavailable/By\w+|WidgetMapNewBusinessVenture\w*"
                         r"/Card|QuestHUD/Grid/Quest\d+)$")


BUY = re.compile(r"WidgetBusinessMap(Even|Odd)/Card/Buy/(Default|Unavailable)$")
PRICE = re.compile(r"WidgetBusinessMap(Even|Odd)/Price$")


def covered_cards(things, price):
    """The cards that the price lies over: its own card stands wholly below or above it, any other that it reaches
    partly over it."""
    return [(thing["path"].split("/Panels/")[-1], thing["rect"]) for thing in things
            if OTHER_CARDS.search(thing["path"]) and driver.overlaps(thing["rect"], price)
            and thing["rect"][1] < price[1] + price[3]]


class PriceTip(driver.PlayTest):
    def test_the_title_stands_clear_of_the_rows_and_the_price_clear_of_the_other_cards(self):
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
                    self.assertEqual(covered_cards(things, box[0]), [], f"the price at {box[0]} covers other cards")
                    # The other businesses' prices, each held by the middle of its button in turn.
                    game.do("wait 3")
                    buttons = [thing["rect"] for thing in game.dump() if BUY.search(thing["path"])]
                    self.assertEqual(len(buttons), 3, "the three businesses' buttons are in sight")
                    for button in buttons:
                        x, y = driver.middle(button)
                        game.do(f"hold {round(x)} {round(y)} 0.5")
                        things = game.dump()
                        shown = [thing["rect"] for thing in things if PRICE.search(thing["path"])]
                        self.assertEqual(len(shown), 1, f"one price for the button at {button}")
                        self.assertEqual(covered_cards(things, shown[0]), [],
                                         f"the price at {shown[0]}, held at {button}, covers other cards")
                        game.do("wait 3")


if __name__ == "__main__":
    unittest.main()
