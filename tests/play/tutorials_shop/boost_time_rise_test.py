"""The time that the first boost adds rises from the time left, and stops short under the line that says what the boost
does: on a small window and a larger one, in English and in German, the rising text never lies over that line."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

LINE = {"en-US": "on every profit in town", "de-DE": "auf jeden Gewinn der Stadt"}
ADDED = {"en-US": "of boost", "de-DE": "Schub"}


class BoostTimeRise(driver.PlayTest):
    def test_the_time_added_keeps_under_what_the_boost_does(self):
        for size in ("360x640", "540x960"):
            for locale in ("en-US", "de-DE"):
                with self.subTest(size=size, locale=locale), driver.Game(
                        "--scene", "Stage/TutorialsProfitBoost", "--size", size, "--locale", locale, program="stage",
                        data=f"data_{size}_{locale}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                    game.do(*driver.FREE_BOOST)
                    risen, over = [], []
                    for _ in range(60):
                        things = game.dump()
                        lines = [thing["rect"] for thing in things if thing["text"] == LINE[locale]]
                        for thing in things:
                            if "/FlyoffManager/" in thing["path"] and ADDED[locale] in thing["text"]:
                                risen.append(thing["text"])
                                over += [(thing["text"], thing["rect"], line) for line in lines
                                         if driver.overlaps(thing["rect"], line)]
                        game.do("wait 0.05")
                    self.assertTrue(risen, "the time added rose")
                    self.assertEqual(over, [])


if __name__ == "__main__":
    unittest.main()
