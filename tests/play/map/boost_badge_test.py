"""While a profit boost runs, each business card's rocket stands in a place of its own, on a small, a middling and a
large window in both languages: inside the card's sides, clear of the information button, of the milestone's reward,
of "New!", of the name, the face, the level's bar and the face's badges, so that it covers nothing and nothing covers
it."""

import itertools
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

BOOST = re.compile(r"(.*/Card)/Boost$")
# What the rocket keeps clear of on its own card.
NEIGHBOURS = ("Info", "Reward", "New", "Name", "Portrait", "Milestone", "Portrait/CanUpgrade", "Portrait/NeedsCards",
              "Buy", "Maturation")


def rect_of(things, path):
    found = [thing["rect"] for thing in things if thing["path"] == path and thing["rect"][2] > 0]
    return found[0] if found else None


class BoostBadge(driver.PlayTest):
    def test_the_rocket_of_a_running_boost_covers_nothing_on_its_card(self):
        for (width, height), locale in itertools.product(((360, 640), (540, 960), (1080, 1920)), ("de-DE", "en-US")):
            size = f"{width}x{height}"
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/TutorialsProfitBoost", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                game.do(*driver.FREE_BOOST, "wait-gone TutorialProfitBoost_01 5", "wait 1.5", "key Escape", "wait 2",
                        f"screenshot boost_{locale}_{size}.png")
                things = game.dump()
                seen = 0
                for thing in things:
                    found = BOOST.match(thing["path"])
                    if not found or thing["rect"][2] <= 0:
                        continue
                    seen += 1
                    card, badge = found.group(1), thing["rect"]
                    frame = rect_of(things, card)
                    self.assertTrue(frame[0] <= badge[0] and badge[0] + badge[2] <= frame[0] + frame[2],
                                    f"{card}: the rocket at {badge} past the card's sides {frame}")
                    # On the card's top edge, as "New!" stands: above the milestone's reward under the corner, which
                    # this scene's cards have not reached yet.
                    self.assertTrue(badge[1] <= frame[1] <= badge[1] + badge[3],
                                    f"{card}: the rocket at {badge} off the card's top edge {frame}")
                    covered = {end: rect for end in NEIGHBOURS if (rect := rect_of(things, f"{card}/{end}"))
                               and driver.overlaps(badge, rect)}
                    self.assertEqual(covered, {}, f"{card}: the rocket at {badge}")
                self.assertGreater(seen, 0, "no rocket of a running boost")


if __name__ == "__main__":
    unittest.main()
