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
        def play(game, size, name):
            for command in driver.ONBOARDING:
                game.do(driver.moved(command, size))
            someone = player.Player(game, name.split("_")[1], width=size[0], photograph=False)
            looks, loads, found = [], [], []

            def look():
                looks.append(1)
                loads.extend(thing for thing in someone.shown if thing["path"].endswith(PILL))
                found.extend(covered_loads(someone.shown))
                return len(looks) >= LOOKS

            someone.play_until(look, minutes=30)
            self.assertGreater(len(loads), 20, "the trucks showed their loads")
            self.assertEqual(found, [])

        driver.fresh_games(self, (((360, 640), "en-US"), ((540, 960), "de-DE")), play)

if __name__ == "__main__":
    unittest.main()
