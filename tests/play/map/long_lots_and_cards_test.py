"""At every rank from the first to the ninth, with every business built that the first city opens by then, the cards
on the map keep off each other: neither the card of the lot that waits for a rank, nor a business's card, nor a quest's
card covers another at the top of the map's range, where the lot shows, and the businesses' cards keep off each other
where the map opens too, on a small, a middling and a large window, in English and German."""

import re
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = re.compile(r"(WidgetBusinessMap\w*/Card|WidgetBusinessMapUnavailable/ByRank|WidgetMapNewBusinessVenture\w*/Card"
                  r"|QuestHUD/Grid/Quest\d+)$")
SIZES = ("360x640", "540x960", "1080x1920")
LOCALES = ("en-US", "de-DE")
RANKS = range(1, 10)


def cards(things):
    return [(thing["path"].split("/Screens/ScreenMap/")[-1], thing["rect"]) for thing in things
            if CARD.search(thing["path"])]


def covered(shown):
    return [(a, b) for i, a in enumerate(shown) for b in shown[i + 1:] if driver.overlaps(a[1], b[1])]


def look(rank, locale, size):
    """The cards that cover one another where the map opens and at the top of its range, and the lot's card there."""
    data = Path(f"data_{rank}_{locale}")
    here = Path(f"data_{rank}_{locale}_{size}")
    shutil.copytree(data, here)
    width, height = (int(side) for side in size.split("x"))
    found = []
    with driver.Game("--size", size, "--locale", locale, "--now", "2027-01-05T13:00:00Z", data=here) as game:
        game.do("wait-for HUD 60", "wait 5")
        game.close_popups()
        game.do("wait 2", f"screenshot open_{rank}_{locale}_{size}.png")
        # Where the map opens after a new rank, at the foot of its range, the cards above pass under the quests as on
        # any scroll; the businesses' cards still keep off each other.
        found.append(("where it opens", covered([card for card in cards(game.dump()) if "QuestHUD" not in card[0]])))
        for _ in range(3):
            game.do(f"drag {width // 2} {height // 3} {width // 2} {height * 5 // 6}", "wait 1")
        game.do("wait 2", f"screenshot top_{rank}_{locale}_{size}.png")
        shown = cards(game.dump())
        found.append(("at the top", covered(shown)))
        found.append(("lot shown", [path for path, _ in shown if "WidgetBusinessMapUnavailable" in path]))
    return found


class LotsAndCards(driver.PlayTest):
    def play_up_to(self, ranks):
        for rank in ranks:
            for locale in LOCALES:
                with driver.Game("--scene", f"Stage/MapRank{rank}", "--size", "540x960", "--locale", locale,
                                 program="stage", data=f"data_{rank}_{locale}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                    game.do("wait-for HUD 60", "wait 8")

    def assert_clear(self, cases):
        for rank, locale, size in cases:
            found = look(rank, locale, size)
            with self.subTest(rank=rank, locale=locale, size=size):
                for where, faults in found:
                    if where == "lot shown":
                        self.assertTrue(faults, "the waiting lot's card is in sight at the top of the range")
                    else:
                        self.assertEqual(faults, [], where)

    def test_the_lot_the_businesses_and_the_quests_keep_off_each_other(self):
        self.play_up_to(RANKS)
        self.assert_clear([(rank, locale, size) for rank in RANKS for locale in LOCALES for size in SIZES])


if __name__ == "__main__":
    unittest.main()
