"""The badge of a won advisor that works on its own stands beside the card, on a small, a middling and a large window
in both languages: inside the window, clear of the card's own badges and of the badge of new perks, and clear of the
card even as the card swells by a fifth when it levels up by itself. Through that swell, and the level pill's own as the
new level comes in, the card's rarity stays in front wherever it meets the pill under the card, so that it reads whole."""

import itertools
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "WidgetRewardAdvisor/Card"
# The card's swell as it levels up by itself, about its middle.
SWELL = 1.2
# The card's swell and the level's pill's at once: the card at its largest with the pill as it stands, and the pill at
# its largest, as the new level comes in, with the card a little short of its way back (it is back below 1.02 by then).
SWELLS = ((SWELL, 1), (1.05, 1.6))


def rect_of(things, end):
    found = [thing["rect"] for thing in things if thing["path"].endswith(end) and thing["rect"][2] > 0]
    return found[0] if found else None


def place_of(things, end):
    """Where a thing comes in what is visible, which lists the things in front first."""
    return next(index for index, thing in enumerate(things) if thing["path"].endswith(end) and thing["rect"][2] > 0)


def swollen(rect, swell=SWELL, about=None):
    """The rectangle grown by `swell` about the middle of `about`, its own by default."""
    centre_x, centre_y = driver.middle(about or rect)
    return [centre_x + (rect[0] - centre_x) * swell, centre_y + (rect[1] - centre_y) * swell, rect[2] * swell,
            rect[3] * swell]


class AutoBadge(driver.PlayTest):
    def test_the_badge_of_an_advisor_that_works_on_its_own_keeps_beside_the_card(self):
        for (width, height), locale in itertools.product(((360, 640), (540, 960), (1080, 1920)), ("de-DE", "en-US")):
            size = f"{width}x{height}"
            with self.subTest(locale, size=size), driver.Game("--size", size, "--locale", locale, "--scene",
                                                              "Stage/Rewards", program="stage",
                                                              data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for WidgetRewardTimeWarp/Card 60", "wait 1.5", "tap ScreenRewards/Next",
                        "wait-for WidgetRewardCrate/Name 30", "wait 1.5", "tap ScreenRewards/Next")
                seen = met = 0
                for card in range(4):
                    game.do("wait 2.5", f"screenshot card_{locale}_{size}_{card}.png")
                    things = game.dump()
                    card_rect, level, rarity = (rect_of(things, f"{CARD}/{end}") for end in ("Advisor", "Level",
                                                                                             "Advisor/Rarity"))
                    for card_swell, level_swell in SWELLS if card_rect and level and rarity else ():
                        if driver.overlaps(swollen(level, level_swell), swollen(rarity, card_swell, card_rect)):
                            self.assertLess(place_of(things, f"{CARD}/Advisor/Rarity"), place_of(things, f"{CARD}/Level"),
                                            f"the level at {level} over the rarity at {rarity}, card {card}, swells "
                                            f"{card_swell}, {level_swell}")
                            met += 1
                    badge = rect_of(things, f"{CARD}/Auto")
                    if badge:
                        seen += 1
                        self.assertTrue(driver.inside(badge[:2], [0, 0, width, height]) and
                                        driver.inside((badge[0] + badge[2], badge[1] + badge[3]),
                                                      [0, 0, width, height]), f"{badge} outside the window")
                        covered = {end: rect for end in ("Advisor", "NewPerks", "Level", "Amount")
                                   if (rect := rect_of(things, f"{CARD}/{end}"))
                                   and driver.overlaps(badge, swollen(rect) if end == "Advisor" else rect)}
                        self.assertEqual(covered, {}, f"the badge at {badge}, card {card}")
                    game.do("tap ScreenRewards/Next")
                self.assertGreater(seen, 0, "no advisor that works on its own")
                self.assertGreater(met, 0, "no swell where the level meets the rarity")


if __name__ == "__main__":
    unittest.main()
