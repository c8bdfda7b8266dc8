"""What a truck carries stays in sight while the player is new to deliveries: from a fresh start, played by the test
player, on a small window in English and a middling one in German, no load's pill lies under the tip strip or under the
arrow of a hint; it steps out from under them."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

PILL = "/WidgetMapTransport/Bubble"
STRIP = "/HintBanner/Card"
ARROW = "/Prompt/Bob/Arrow"
LOOKS = 250


def covered_loads(things):
    """The loads under the strip or an arrow, on a map that no popup or lesson covers."""
    if any("/Popups/" in thing["path"] or "/Tutorials/" in thing["path"] for thing in things):
        return []
    covers = [thing for thing in things if thing["path"].endswith(STRIP)
              or ("/Hints/WidgetHint" in thing["path"] and thing["path"].endswith(ARROW))]
    return [(pill["rect"], cover["path"].split("/")[-2 if cover["path"].endswith(STRIP) else -4])
            for pill in things if pill["path"].endswith(PILL)
            for cover in covers if driver.overlaps(pill["rect"], cover["rect"])]


class TruckLoads(driver.PlayTest):
    def test_no_load_lies_under_the_tip_strip_or_an_arrow(self):
        for size, locale in (("360x640", "en-US"), ("540x960", "de-DE")):
            width, height = (int(side) for side in size.split("x"))
            with self.subTest(size=size, locale=locale), driver.Game("--size", size, "--locale", locale,
                                                                     data=f"data_{size}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for command in driver.ONBOARDING:
                    game.do(driver.moved(command, (width, height)))
                someone = player.Player(game, locale, width=width, photograph=False)
                looks, loads, found = [], [], []

                def look():
                    looks.append(1)
                    loads.extend(thing for thing in someone.shown if thing["path"].endswith(PILL))
                    found.extend(covered_loads(someone.shown))
                    return len(looks) >= LOOKS

                someone.play_until(look, minutes=30)
                self.assertGreater(len(loads), 20, "the trucks showed their loads")
                self.assertEqual(found, [])


if __name__ == "__main__":
    unittest.main()
